#pragma once

#include <QtGlobal>

class Database;
class FaktorLineModel;
class QWidget;

// The return-line dialog of the purchase and sales returns (kinds 6 and 7):
// lines are picked from the party's earlier invoices and written into the
// editor's line grid. Nothing happens while no party is chosen.
void NewBarghashtLine(QWidget *owner, FaktorLineModel &grid, int kind, qint64 partyId);
void EditBarghashtLine(QWidget *owner, FaktorLineModel &grid, int kind, qint64 partyId, int row);

// The source-line picker over `owner`: the party's invoices of the source
// kind, then the chosen one's lines. The chosen line's id; 0 for none.
qint64 SelectBarghashtLine(QWidget *owner, Database &db, int kind, qint64 partyId);
