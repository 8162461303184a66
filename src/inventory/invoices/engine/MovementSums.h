#pragma once

#include "core/Sql.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <utility>

class Database;

// Stored sums of the stock movements, so that a sale reads a bounded number
// of rows per item however many lines the item has in the year:
//  - A_Kala_Rooz: per item and date, the signed quantity and value of the
//    counted lines of that day (invoice kinds 1 and 7 in, 2 and 6 out; note
//    lines 2 in, 1 out; value = signed Num_K x Price_M), and the same
//    without the day's sales;
//  - A_Kala_Mah: per item and month ('YYYY/MM'), the sums of its day rows.
// A row is there only while its day (month) has a counted line.
//
// Every road that writes, removes or re-dates movement lines (or changes
// their Price_M) calls SyncMovementSums with the (item, date) pairs it
// touched, the old ones and the new ones, inside its own transaction and
// before its commit. Nothing else writes the two tables.

// The signed quantity and value (Num_K x Price_M) of one movement line, in
// + and out -, as SQL over the line's own columns: invoice lines of kinds 1
// (purchase) and 7 (sales return) come in, 2 (sale) and 6 (purchase return)
// go out; note lines of Noe_AH 2 come in, 1 go out. Every reader and writer
// of the movements signs them with these.
// A line's value is rounded to four decimals (exact on PostgreSQL, whose
// NUMERIC sums are exact too), so that its sums are the same whatever the
// order they are added in.
inline constexpr char InvoiceLineQuantity[] = "CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END";
inline constexpr char InvoiceLineValue[] = "CASE WHEN Noe_FF IN (1, 7) THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) "
                                           "ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END";
inline constexpr char NoteLineQuantity[] = "CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END";
inline constexpr char NoteLineValue[] = "CASE WHEN Noe_AH = 2 THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) "
                                        "ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END";

// Quantities and values are kept to four decimals: `x` as a whole number
// of ten-thousandths, half away from zero, and back.
qint64 ToScaled(double x);
qint64 ToScaled(long double x);
double FromScaled(qint64 scaled);
// The whole-rial average of a value over a quantity, both scaled, half away
// from zero; -1 when there is none to take (no stock, or a negative value).
qint64 ScaledAverage(qint64 value, qint64 quantity);

// (item, date) pairs whose sums may have changed.
using MovementDays = QSet<std::pair<qint64, QString>>;

// Holds `items` until the transaction ends (HoldKeys), together
// with the items of the stored lines of the invoice or note `documentId` (0:
// none). Every road that writes movement lines, or checks the stock it takes
// out, holds all its items this way first, in one call and before anything
// else of the save: its stock check then reads what the saves before it
// committed, its sums are recomputed after theirs, and two saves never wait
// on each other in a circle.
enum class MovementDocument { Invoice, Note };
DbResult HoldItems(Database &db, const QList<qint64> &items, MovementDocument document = MovementDocument::Invoice,
                   qint64 documentId = 0);

// Recomputes the day row of every touched pair from that day's lines, and
// the month row of every touched month from its day rows: a row is right
// after it whatever it held before. Runs in the caller's transaction and
// holds the touched items (a road that did not hold them before).
DbResult SyncMovementSums(Database &db, const MovementDays &touched);

// Both tables again from every line (the upgrade's fill, books whose lines
// were written by plain statements). In its own transaction when none is
// open; saves that would write the sums wait until it ends.
DbResult RebuildMovementSums(Database &db);

// Adds the (item, date) pairs of an invoice's lines (`invoice`) or of a
// stock note's lines (`note`), as stored now, to `days`.
DbResult AddDocumentDays(Database &db, MovementDocument document, qint64 id, MovementDays &days);

// A road's changes of stock: per item and date, the signed quantity it
// adds (in +, out -).
using StockChanges = QHash<qint64, QMap<QString, double>>;

// Adds `sign` x the signed quantities of the counted lines of an invoice or
// a stock note, as stored now, to `changes`: -1 before a road rewrites or
// deletes them, +1 after it wrote them.
DbResult AddDocumentQuantities(Database &db, MovementDocument document, qint64 id, int sign, StockChanges &changes);

// After a road wrote its lines and brought the sums up to date, under the
// holds of its items: the first item whose stock, at a date where the
// road's changes together lower it, ends below zero (at that date or any
// later one). A stock already below zero that the road does not lower is
// not its doing and does not stop it. `itemId` 0: none.
struct StockFloor
{
    bool ok = false;
    qint64 itemId = 0;
    QString itemName;
    DbResult failure;
    explicit operator bool() const { return ok; }
};
StockFloor FindStockBelowZero(Database &db, const StockChanges &changes);

// Deletes an invoice (its lines and costs go with it) and brings the sums of
// the days its lines stood on up to date, in the caller's transaction.
DbResult DeleteInvoiceRow(Database &db, qint64 invoiceId);
