#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QList>
#include <QString>

class Database;
struct PostingContext;

// The voucher of a stock note (source 38): a pure function of the note's
// lines with their warehouses' accounts, and a thin step that writes its
// answer. The out lines credit their warehouses' inventory, the waste of a
// conversion note debits the raw material's waste account, the in lines
// debit their warehouses' inventory.

inline constexpr int SourceStockNote = 38;

// Stock-note kinds (A_Havale.Noe) and line directions (A_HavaleS.Noe_AH).
enum StockNoteKind { ConversionNote = 1, ProductionNote = 2 };
enum StockNoteDirection { NoteOut = 1, NoteIn = 2 };

// One note line as the posting reads it (AN_H_Havale).
struct NotePostingRow
{
    int direction = NoteOut;
    double quantity = 0;
    double unitCost = 0;                            // Price_M
    double waste = 0;                               // the note's Zayeat (counted on out lines)
    qint64 inventoryAccount = 0, inventoryLink = 0; // ID_H_Kharid, ID_SFH_Kharid
    qint64 wasteAccount = 0, wasteLink = 0;         // ID_H_Zayeat, ID_SFH_Zayeat
    qint64 projectId = 0;
};

// The lines of the note's voucher, debits first (in lines per warehouse in
// the order they first appear, then waste), then credits from the smallest.
// The credits are each rounded to rials; the debits share exactly what the
// credits hold (the waste rounded, the in warehouses rounded with the last
// taking what is left), so the voucher always balances. Lines of 0 are left
// out.
QList<AutoLine> NoteVoucherLines(const QList<NotePostingRow> &rows);

// The line text of a note's voucher lines (cut to 100 characters) and its
// header text, by kind.
QString NoteLineText(int kind, qint64 number, const QString &description);
QString NoteHeaderText(int kind);

// Reads the note's rows for the posting.
DbResult ReadNotePostingRows(Database &db, qint64 noteId, QList<NotePostingRow> *rows);

// The line writer registered for source 38.
DbResult WriteNoteVoucherLines(Database &db, const PostingContext &context);
