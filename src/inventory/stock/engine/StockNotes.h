#pragma once

#include "core/Sql.h"
#include "inventory/stock/engine/NotePosting.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QList>
#include <QString>

class Database;

// Stock notes (A_Havale, A_HavaleS): a conversion note takes one raw
// material out and brings products in, part of the raw material lost as
// waste; a production note takes consumed materials out and brings one
// produced item in. A save checks the note, writes it with its costs and
// posts it, all in one transaction; the voucher is chosen before it
// (AskNoteVoucher). Nothing here shows or asks anything.
//
// The note number is kept apart from its kind (Noe, Num_AH), unique per
// kind; the stored code Code_AH is the kind digit followed by the number, as
// the stock card and the browser show it.

// A line of the note's grid: a product of a conversion note or a consumed
// material of a production note.
struct NoteItemLine
{
    qint64 itemId = 0;
    double quantity = 0;
    double unitWeight = 0; // conversion products: the weight of one unit
};

struct StockNote
{
    qint64 id = 0; // ID_AH; 0 for a new note
    int kind = ConversionNote;
    qint64 number = 0; // as the window shows it
    QString date;
    QString description;
    int userId = 0;
    // The raw material (conversion) or the produced item (production).
    qint64 headItemId = 0;
    double headQuantity = 0;
    double waste = 0;          // conversion: part of headQuantity lost
    double headUnitWeight = 0; // conversion: the raw material's weight of one unit
    QList<NoteItemLine> lines;
};

// The stored code of a note and the number shown from it.
QString NoteCode(int kind, qint64 number);
qint64 NoteNumberOfCode(const QString &code);

enum class NoteRefusal {
    None,
    BadKind,            // neither a conversion nor a production note
    BadNumber,          // a number below 1
    NumberTaken,        // another note of the kind has the number
    NoItem,             // the raw material, produced item or a line item is not stored (itemId)
    BadWeight,          // the raw material's weight of one unit is not above 0
    NoQuantity,         // a quantity below 0.001 (itemId), or waste below 0 or above the quantity
    Unbalanced,         // the raw weight converted differs from the products' weight
    RepeatedItem,       // two products of one item (itemId)
    NoLines,            // a production note without consumed lines
    NoInventoryAccount, // the item's warehouse has no inventory account (itemId)
    NoWasteAccount,     // waste, and the raw material's warehouse has no waste account (itemId)
    OverStock,          // more taken out than the item has (itemId)
    NotChosen,          // no voucher chosen: nothing written
    Permanent,          // the note's voucher is permanent
    NotFound,           // the note is gone, or is of the other kind
    DatabaseError
};

struct NoteResult
{
    bool ok = false;
    NoteRefusal refusal = NoteRefusal::None;
    qint64 id = 0;
    qint64 number = 0;
    qint64 itemId = 0;
    // The save's posting (the voucher, whether it is new, the definitive
    // vouchers sent back to temporary and those deleted), or the removal's.
    PostingResult posting;
    DbResult failure;
    explicit operator bool() const { return ok; }
};

// Pure checks of a note before anything is read: kind, number, quantities,
// weights and the weight balance, repeated products, lines present.
NoteResult CheckNote(const StockNote &note);

// The exact weight totals of a conversion note, in millionths: the raw
// material converted and the products (kept to four decimals).
struct NoteWeights
{
    qint64 raw = 0;
    qint64 products = 0;
    bool balanced() const { return raw == products; }
};
NoteWeights ConversionWeights(const StockNote &note);

// The next number of the kind: one above the largest, 1 for none. Invalid
// when the read fails.
QVariant ProposeNoteNumber(Database &db, int kind);

// The chooser's question for the note's voucher, before the save.
AutoSanadChoice AskNoteVoucher(Database &db, const StockNote &note, const AutoSanadChooser &chooser);

// Checks, writes and posts the note in one transaction.
NoteResult SaveStockNote(Database &db, const StockNote &note, const AutoSanadChoice &choice);

// Deletes a note with its lines and its voucher lines in one transaction;
// refused while the voucher is permanent.
NoteResult DeleteStockNote(Database &db, qint64 id);

// A line of a loaded note as the grids show it.
struct NoteGridRow
{
    qint64 itemId = 0;
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    double unitWeight = 0;
    double unitCost = 0;
};

struct LoadedNote
{
    DbResult read;
    bool found = false;
    StockNote note;
    NoteGridRow head;        // the raw material or the produced item
    QList<NoteGridRow> rows; // products or consumed materials, in order
    qint64 voucherId = 0;
    qint64 voucherCode = 0;
    bool permanent = false;
};
LoadedNote LoadStockNote(Database &db, qint64 id);

// The notes of a kind for a list: id, shown number, stored code, date,
// description and voucher number, in number order; `search` (may be empty)
// is matched, bound, against the number and the description.
struct NoteListRow
{
    qint64 id = 0;
    qint64 number = 0;
    QString code;
    QString date;
    QString description;
    qint64 voucherCode = 0;
};
DbResult ListStockNotes(Database &db, int kind, const QString &search, QList<NoteListRow> *rows);

// What a note needs of the movements: the stock on hand of an item and its
// moving-average cost at a date with one note left out.
DbResult ItemStockOnHand(Database &db, qint64 itemId, double *quantity);
DbResult ItemAverageCost(Database &db, qint64 itemId, qint64 noteId, const QString &date, qint64 *cost);

// `message` naming the item: its code and name on a line of their own
// (`message` alone when the item is not found).
QString NoteItemMessage(Database &db, const QString &message, qint64 itemId);
