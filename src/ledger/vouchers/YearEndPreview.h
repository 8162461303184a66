#pragma once

#include "ledger/vouchers/engine/YearEnd.h"

class QTableWidget;
class Z_Price;
class QWidget;

// The preview of the year-end windows: the lines a run would take out, one
// grid row each (row number, account code and name, sub-heading code and
// name, debit, credit, project and cost-centre codes), and their totals:
// debit, credit and debit minus credit.
void FillYearEndPreview(QTableWidget *grid, const QList<YearEndLine> &lines, Z_Price *debit, Z_Price *credit,
                        Z_Price *difference);
QTableWidget *NewYearEndGrid(QWidget *form);
// The three locked amount boxes TxTBed, TxTBes and TxTMandeh.
Z_Price *NewTotalBox(QWidget *form, const char *name);
