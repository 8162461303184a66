#pragma once

#include "core/Sql.h"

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
inline constexpr char InvoiceLineQuantity[] = "CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END";
inline constexpr char InvoiceLineValue[] = "CASE WHEN Noe_FF IN (1, 7) THEN Num_K * Price_M ELSE -(Num_K * Price_M) END";
inline constexpr char NoteLineQuantity[] = "CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END";
inline constexpr char NoteLineValue[] = "CASE WHEN Noe_AH = 2 THEN Num_K * Price_M ELSE -(Num_K * Price_M) END";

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

// Deletes an invoice (its lines and costs go with it) and brings the sums of
// the days its lines stood on up to date, in the caller's transaction.
DbResult DeleteInvoiceRow(Database &db, qint64 invoiceId);
