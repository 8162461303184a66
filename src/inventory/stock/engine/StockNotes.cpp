/*
 * Saves, deletes, loads and lists stock notes, each a header in A_Havale with a head item and its
 * other items as lines in A_HavaleS. A conversion takes the head item out and brings the other
 * items in; a production note does the reverse. A save is one transaction: items are held, stored
 * lines read, stock checked, header and costed lines written, stock checked again by date, and the
 * voucher posted. Each step hands back a result that is tested before the next one runs, and a
 * refusal leaves without a commit. Quantities are compared here as whole millionths, not as
 * doubles.
 */
#include "inventory/stock/engine/StockNotes.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/NextNumber.h"
#include "core/PersianText.h"
#include "core/SearchTerms.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "inventory/stock/engine/NoteMath.h"
#include "ledger/vouchers/engine/DocumentSave.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>

namespace {

NoteResult refused(NoteRefusal why, qint64 item = 0)
{
    NoteResult r = RefusedWith<NoteResult>(why);
    r.itemId = item;
    return r;
}

NoteResult failed(const DbResult &failure)
{
    return FailedWith<NoteResult>(failure);
}

NoteResult accepted()
{
    NoteResult r;
    r.ok = true;
    return r;
}

// A thousandth of a unit, 1000 in millionths: anything smaller counts as no quantity at all.
const qint64 leastQuantity = NoteMath::Micro(0.001);

// Numbers run separately for each kind, so a conversion and a production note may both be number
// 5. The clashes writeHeader looks for follow the same pair of kind and number.
NumberRule numberRule(int kind)
{
    return NumberRule{QStringLiteral("A_Havale"), QStringLiteral("Num_AH"), QStringLiteral("Noe = ?"), {kind}};
}

// One stored line, in key order.
struct StoredLine
{
    qint64 id = 0;
    qint64 itemId = 0;
    double quantity = 0;
    int direction = NoteOut;
};

// The key order matters: writeLines overwrites these rows by position, so the first new line goes
// into the oldest stored row.
DbResult storedLines(Database &db, qint64 noteId, QList<StoredLine> *out)
{
    return Sql::forEach(
        db,
        QStringLiteral("SELECT ID_SAH, ID_K, Num_K, Noe_AH FROM A_HavaleS WHERE ID_AH = ? "
                       "ORDER BY ID_SAH"),
        {noteId}, [&](const QSqlQuery &q) {
            out->append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toInt()});
            return true;
        });
}

// A line as the save writes it.
struct WrittenLine
{
    qint64 itemId = 0;
    double quantity = 0;
    double unitWeight = 0;
    double unitCost = 0; // to four decimals, as Price_M keeps them
    int direction = NoteOut;
};

// The key is passed apart from the note because a new note still carries no id when it is posted;
// by then writeHeader has found the key, and the voucher must refer to that one.
PostingRequest requestFor(const StockNote &note, qint64 id)
{
    PostingRequest req;
    req.kind = {SourceStockNote, 0};
    req.documentId = id;
    req.documentDate = note.date;
    req.headerText = NoteHeaderText(note.kind);
    req.lineText = NoteLineText(note.kind, note.number, note.description);
    req.userId = note.userId;
    return req;
}

// Meant for a posting that did not succeed. Both kinds of permanence become one refusal, and
// whatever is not listed is reported as a failure, which a successful posting would be too.
NoteResult fromPosting(const PostingResult &p)
{
    switch (p.refusal) {
    case PostingRefusal::NotChosen:
        return refused(NoteRefusal::NotChosen);
    case PostingRefusal::PermanentTarget:
    case PostingRefusal::PermanentDocument:
        return refused(NoteRefusal::Permanent);
    default:
        return failed(p.failure);
    }
}

// Whether the note's lines may change: refused while their voucher is
// permanent. `voucherId` receives the voucher holding them (0 for none).
NoteResult voucherOpen(Database &db, qint64 noteId, qint64 *voucherId)
{
    const DbResult voucher = FindAutoSanad(db, noteId, SourceStockNote);
    if (!voucher)
        return failed(voucher);
    *voucherId = voucher.toInt();
    if (voucher.found) {
        const GuardAnswer g = IsSanadDaem(db, *voucherId);
        if (g == GuardAnswer::Failed)
            return failed(Sql::stepFailed(db, "IsSanadDaem"));
        if (g == GuardAnswer::Blocked)
            return refused(NoteRefusal::Permanent);
    }
    return accepted();
}

} // namespace

QString NoteCode(int kind, qint64 number)
{
    return QString::number(kind) + QString::number(number);
}

// Undoes NoteCode by dropping the first character, so it holds while a kind is a single digit:
// kind 2 with number 15 is coded 215 and gives back 15. A code with nothing after the kind gives
// 0.
qint64 NoteNumberOfCode(const QString &code)
{
    return code.mid(1).toLongLong();
}

NoteWeights ConversionWeights(const StockNote &note)
{
    NoteWeights w;
    w.raw = NoteMath::RawWeight(NoteMath::Micro(note.headQuantity), NoteMath::Micro(note.waste),
                                NoteMath::Micro(note.headUnitWeight));
    QList<NoteMath::WeightedLine> lines;
    for (const NoteItemLine &l : note.lines)
        lines.append({NoteMath::Micro(l.quantity), NoteMath::Micro(l.unitWeight)});
    w.products = NoteMath::ProductWeight(lines);
    return w;
}

// Needs no database, so a save calls it before opening its transaction. Later steps lean on it:
// costLines divides by the head's unit weight or quantity, and both are known to be above zero
// from here.
NoteResult CheckNote(const StockNote &note)
{
    if (note.kind != ConversionNote && note.kind != ProductionNote)
        return refused(NoteRefusal::BadKind);
    if (note.number < 1)
        return refused(NoteRefusal::BadNumber);
    if (note.headItemId <= 0)
        return refused(NoteRefusal::NoItem);
    if (NoteMath::Micro(note.headQuantity) < leastQuantity)
        return refused(NoteRefusal::NoQuantity, note.headItemId);
    for (const NoteItemLine &l : note.lines) {
        if (l.itemId <= 0)
            return refused(NoteRefusal::NoItem);
        if (NoteMath::Micro(l.quantity) < leastQuantity)
            return refused(NoteRefusal::NoQuantity, l.itemId);
    }
    // A production note is done at this point: its waste and weights are not looked at, because
    // its cost is shared out by quantity.
    if (note.kind == ProductionNote) {
        if (note.lines.isEmpty())
            return refused(NoteRefusal::NoLines);
        return accepted();
    }
    const qint64 waste = NoteMath::Micro(note.waste);
    if (waste < 0 || waste > NoteMath::Micro(note.headQuantity))
        return refused(NoteRefusal::NoQuantity, note.headItemId);
    // The cost of a product is the raw cost per unit of weight: a raw
    // material of no weight would divide by zero.
    if (NoteMath::Micro(note.headUnitWeight) <= 0)
        return refused(NoteRefusal::BadWeight, note.headItemId);
    if (!ConversionWeights(note).balanced())
        return refused(NoteRefusal::Unbalanced);
    // Only a conversion refuses an item named twice among its lines. A production note may repeat
    // one, and checkStock adds the repeats together.
    for (int i = 0; i < note.lines.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (note.lines.at(i).itemId == note.lines.at(j).itemId)
                return refused(NoteRefusal::RepeatedItem, note.lines.at(i).itemId);
        }
    }
    return accepted();
}

// Only a proposal: the number is settled when writeHeader stores it, and a save that finds it used
// by then is refused with NumberTaken.
QVariant ProposeNoteNumber(Database &db, int kind)
{
    return ProposeNextNumber(db, numberRule(kind));
}

AutoSanadChoice AskNoteVoucher(Database &db, const StockNote &note, const AutoSanadChooser &chooser)
{
    PostingRequest req = requestFor(note, note.id);
    req.lookUpExisting = note.id > 0;
    return ChooseAutoSanad(db, AskFor(req), chooser);
}

DbResult ItemStockOnHand(Database &db, qint64 itemId, double *quantity)
{
    const StockOnHand s = Kala_MJ(db, itemId);
    if (!s.ok)
        return s.failure;
    *quantity = s.quantity;
    DbResult r;
    r.ok = r.found = true;
    return r;
}

// The note's own key is passed so that its stored lines stay out of the average; saving a note
// again would otherwise feed its earlier cost back into the new one.
DbResult ItemAverageCost(Database &db, qint64 itemId, qint64 noteId, const QString &date, qint64 *cost)
{
    const MovingAverage a = Kala_PA(db, itemId, 0, noteId, date);
    if (!a.ok)
        return a.failure;
    *cost = a.cost;
    DbResult r;
    r.ok = r.found = true;
    return r;
}

QString NoteItemMessage(Database &db, const QString &message, qint64 itemId)
{
    const DbResult r = Sql::first(db, QStringLiteral("SELECT Code_K, Name_K FROM A_Kala WHERE ID_K = ?"), {itemId});
    if (!r.found)
        return message;
    return message + QLatin1Char('\n') + r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString();
}

namespace {

// Every item named must be stored, and its warehouse must name the accounts
// the voucher posts to (the inventory account, and the waste account of a
// raw material with waste): refused before anything is written rather than
// by the voucher line's key. The items are held first, so that no other
// save moves them between these checks and the commit.
NoteResult checkItems(Database &db, const StockNote &note)
{
    QList<qint64> items{note.headItemId};
    for (const NoteItemLine &l : note.lines)
        items << l.itemId;
    const DbResult held = HoldItems(db, items, MovementDocument::Note, note.id);
    if (!held)
        return failed(held);
    for (const qint64 item : std::as_const(items)) {
        // The outer joins keep an item that has no group or warehouse in the result. Its account
        // then reads as 0 and the refusal is NoInventoryAccount, while NoItem is left for an item
        // that is not stored.
        const DbResult r = Sql::first(db,
                                      QStringLiteral("SELECT k.ID_K, a.ID_H_Kharid, a.ID_H_Zayeat FROM A_Kala k "
                                                     "LEFT JOIN A_Groh g ON g.ID_G = k.ID_G LEFT JOIN A_TAnbar a "
                                                     "ON a.ID_AN = g.ID_AN WHERE k.ID_K = ?"),
                                      {item});
        if (!r)
            return failed(r);
        if (!r.found)
            return refused(NoteRefusal::NoItem, item);
        if (r.toInt(1) <= 0)
            return refused(NoteRefusal::NoInventoryAccount, item);
        if (note.kind == ConversionNote && item == note.headItemId && NoteMath::Micro(note.waste) > 0 &&
            r.toInt(2) <= 0)
            return refused(NoteRefusal::NoWasteAccount, item);
    }
    return accepted();
}

// An edited note: it must still be stored as the same kind, and its lines
// may change (their voucher is not permanent). `old` receives its stored
// lines.
NoteResult readStored(Database &db, const StockNote &note, QList<StoredLine> *old)
{
    if (note.id <= 0)
        return accepted();
    const DbResult stored = Sql::first(db, QStringLiteral("SELECT Noe FROM A_Havale WHERE ID_AH = ?"), {note.id});
    if (!stored)
        return failed(stored);
    // The header update does not write Noe, so a note sent under another kind than its stored one
    // is turned away here, as if it were not there.
    if (!stored.found || stored.toInt() != note.kind)
        return refused(NoteRefusal::NotFound);
    qint64 voucherId = 0;
    const NoteResult open = voucherOpen(db, note.id, &voucherId);
    if (!open)
        return open;
    const DbResult lines = storedLines(db, note.id, old);
    if (!lines)
        return failed(lines);
    return accepted();
}

// One stock check per item over everything the note takes out, against the
// stock as it would be without this note's stored lines.
NoteResult checkStock(Database &db, const StockNote &note, const QList<StoredLine> &old)
{
    QList<qint64> outItems;
    QHash<qint64, qint64> needed; // millionths
    if (note.kind == ConversionNote) {
        outItems << note.headItemId;
        needed[note.headItemId] = NoteMath::Micro(note.headQuantity);
    } else {
        // Repeated lines are summed before the check: lines of 3 and 4 of one item need 7, and
        // with 5 in stock each would pass alone though the note as a whole cannot.
        for (const NoteItemLine &l : note.lines) {
            if (!needed.contains(l.itemId))
                outItems << l.itemId;
            needed[l.itemId] += NoteMath::Micro(l.quantity);
        }
    }
    for (const qint64 item : std::as_const(outItems)) {
        double onHand = 0;
        const DbResult r = ItemStockOnHand(db, item, &onHand);
        if (!r)
            return failed(r);
        qint64 available = NoteMath::Micro(onHand);
        // The stock on hand already reflects the stored lines, so they are reversed first. With 2
        // on hand and a stored line that took 5 out, 7 are available: an edit to 6 passes, one to
        // 8 is refused. A stored line that brought stock in is subtracted instead.
        for (const StoredLine &s : old) {
            if (s.itemId == item)
                available += s.direction == NoteOut ? NoteMath::Micro(s.quantity) : -NoteMath::Micro(s.quantity);
        }
        if (needed.value(item) > available)
            return refused(NoteRefusal::OverStock, item);
    }
    return accepted();
}

// After the lines are written: refused when the note's changes leave an
// item below zero at some date (its products already sold, say).
NoteResult stockStays(Database &db, const StockChanges &changes)
{
    // checkStock looks only at what goes out and at the quantity on hand, without a date. This
    // catches the rest: a conversion that made 10 of a product, 8 of them since sold, cannot be
    // edited down to 6.
    const StockFloor floor = FindStockBelowZero(db, changes);
    if (!floor)
        return failed(floor.failure);
    if (floor.itemId > 0)
        return refused(NoteRefusal::OverStock, floor.itemId);
    return accepted();
}

// The header: a new note takes its number under the kind's unique key.
// `id` receives the note's key.
NoteResult writeHeader(Database &db, const StockNote &note, qint64 *id)
{
    *id = note.id;
    const qint64 code = NoteCode(note.kind, note.number).toLongLong();
    const QString description = note.description.isNull() ? QStringLiteral("") : note.description;
    if (*id <= 0) {
        DbResult insert;
        // A number taken by another note makes the insert do nothing, which comes back as Taken
        // and not as a database error. The waste is stored as 0 for a production note, whatever
        // the caller filled in.
        const NumberInsert in =
            InsertUnlessTaken(db,
                              QStringLiteral("INSERT INTO A_Havale (Code_AH, Date_AH, Matn, Zayeat, ID_U, Noe, Num_AH) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                              {code, note.date, description, note.kind == ConversionNote ? note.waste : 0.0,
                               note.userId, note.kind, note.number},
                              &insert);
        if (in == NumberInsert::Failed)
            return failed(insert);
        if (in == NumberInsert::Taken)
            return refused(NoteRefusal::NumberTaken);
        const DbResult key = Sql::first(db, QStringLiteral("SELECT ID_AH FROM A_Havale WHERE Noe = ? AND Num_AH = ?"),
                                        {note.kind, note.number});
        if (!key || !key.found)
            return failed(key);
        *id = key.toInt();
        return accepted();
    }
    // Asked first: a refused update would end the transaction on
    // PostgreSQL.
    const DbResult other =
        Sql::first(db, QStringLiteral("SELECT ID_AH FROM A_Havale WHERE Noe = ? AND Num_AH = ? AND ID_AH <> ?"),
                   {note.kind, note.number, *id});
    if (!other)
        return failed(other);
    if (other.found)
        return refused(NoteRefusal::NumberTaken);
    const DbResult upd = Sql::exec(db,
                                   QStringLiteral("UPDATE A_Havale SET Code_AH = ?, Date_AH = ?, Matn = ?, "
                                                  "Zayeat = ?, ID_U = ?, Num_AH = ? WHERE ID_AH = ?"),
                                   {code, note.date, description, note.kind == ConversionNote ? note.waste : 0.0,
                                    note.userId, note.number, *id});
    if (!upd)
        return failed(upd);
    return accepted();
}

// The lines with their costs, the note's own stored lines left out of every
// average.
NoteResult costLines(Database &db, const StockNote &note, qint64 id, QList<WrittenLine> *lines)
{
    if (note.kind == ConversionNote) {
        // The cost follows weight: a raw material costing 900 with a unit weight of 3 costs 300
        // per unit of weight, so a product with a unit weight of 2 costs 600. The waste does not
        // enter this figure, so the products do not become dearer by what was lost.
        qint64 rawCost = 0;
        const DbResult c = ItemAverageCost(db, note.headItemId, id, note.date, &rawCost);
        if (!c)
            return failed(c);
        lines->append({note.headItemId, note.headQuantity, note.headUnitWeight, double(rawCost), NoteOut});
        // The raw cost per unit of weight, times the product's weight.
        for (const NoteItemLine &l : note.lines)
            lines->append({l.itemId, l.quantity, l.unitWeight,
                           NoteMath::UnitCost((long double)rawCost / note.headUnitWeight * l.unitWeight), NoteIn});
        return accepted();
    }
    // The finished item takes the whole cost of what went into it: 2 units at 100 and 3 at 50 make
    // 350, and 7 units produced cost 50 each. The sum is kept unrounded until UnitCost is applied
    // to the quotient.
    long double total = 0;
    for (const NoteItemLine &l : note.lines) {
        qint64 cost = 0;
        const DbResult c = ItemAverageCost(db, l.itemId, id, note.date, &cost);
        if (!c)
            return failed(c);
        lines->append({l.itemId, l.quantity, 1.0, double(cost), NoteOut});
        total += (long double)cost * (long double)l.quantity;
    }
    // The head is the last line here and the first in a conversion. LoadStockNote finds it by its
    // direction, not by its place.
    lines->append({note.headItemId, note.headQuantity, 1.0, NoteMath::UnitCost(total / note.headQuantity), NoteIn});
    return accepted();
}

// The lines written over the stored ones in key order, the extra ones
// inserted or deleted, and the movement sums of the days the stored lines
// stood on and the days they stand on now brought up to date.
DbResult writeLines(Database &db, const StockNote &note, qint64 id, const QList<StoredLine> &old,
                    const QList<WrittenLine> &lines)
{
    MovementDays days;
    // Has to come before the first update. Once the rows hold the new items and date, the days the
    // note is being moved away from can no longer be read from them, and their sums would stay as
    // they were.
    if (!old.isEmpty()) {
        const DbResult stood = AddDocumentDays(db, MovementDocument::Note, id, days);
        if (!stood)
            return stood;
    }
    // With 3 stored lines and 5 new ones, three rows are updated and two inserted; with 5 stored
    // and 3 new, three are updated and the loop below deletes the last two.
    for (int i = 0; i < lines.size(); ++i) {
        const WrittenLine &l = lines.at(i);
        days.insert({l.itemId, note.date});
        const DbResult w =
            i < old.size()
                ? Sql::exec(db,
                            QStringLiteral("UPDATE A_HavaleS SET ID_K = ?, Num_K = ?, Vazn = ?, Price_M = ?, "
                                           "Noe_AH = ?, Date_SAH = ? WHERE ID_SAH = ?"),
                            {l.itemId, l.quantity, l.unitWeight, l.unitCost, l.direction, note.date, old.at(i).id})
                : Sql::exec(db,
                            QStringLiteral("INSERT INTO A_HavaleS (ID_AH, ID_K, Num_K, Vazn, Price_M, Noe_AH, "
                                           "Date_SAH) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {id, l.itemId, l.quantity, l.unitWeight, l.unitCost, l.direction, note.date});
        if (!w)
            return w;
    }
    for (int i = lines.size(); i < old.size(); ++i) {
        const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM A_HavaleS WHERE ID_SAH = ?"), {old.at(i).id});
        if (!del)
            return del;
    }
    return SyncMovementSums(db, days);
}

// The note's posting. A note worth nothing (its items have no average yet
// at its date) has no line to post: no voucher header is made, and the lines
// an edited note had go, with the voucher they leave empty.
PostingResult postNote(Database &db, const StockNote &note, qint64 id, const AutoSanadChoice &choice)
{
    QList<NotePostingRow> postingRows;
    // Reads the lines back from the database, so writeLines must have run. A failed read is
    // wrapped as a posting failure, the form afterPosting expects.
    const DbResult rowsRead = ReadNotePostingRows(db, id, &postingRows);
    if (!rowsRead) {
        PostingResult failure;
        failure.refusal = PostingRefusal::DatabaseError;
        failure.failure = rowsRead;
        return failure;
    }
    if (!NoteVoucherLines(postingRows).isEmpty())
        return PostDocument(db, requestFor(note, id), choice);
    // This tests note.id and not id, which is set by now for a new note as well: only a note
    // stored before this save can have voucher lines to take out.
    if (note.id > 0)
        return UnpostDocument(db, {SourceStockNote, 0}, id);
    PostingResult nothing;
    nothing.ok = true;
    return nothing;
}

// The result of a save or a removal from its posting's.
NoteResult afterPosting(qint64 id, qint64 number, const PostingResult &posting)
{
    // The key and number are filled in only on success, since a new note's key means nothing when
    // its transaction was not committed.
    NoteResult out = posting ? accepted() : fromPosting(posting);
    if (posting) {
        out.id = id;
        out.number = number;
    }
    out.posting = posting;
    return out;
}

} // namespace

NoteResult SaveStockNote(Database &db, const StockNote &note, const AutoSanadChoice &choice)
{
    NoteResult step = CheckNote(note);
    if (!step)
        return step;
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    step = checkItems(db, note);
    if (!step)
        return step;
    QList<StoredLine> old;
    step = readStored(db, note, &old);
    if (!step)
        return step;
    // Asked after the permanence: a note that may not change says so, not
    // that no voucher was chosen.
    if (!choice.post)
        return refused(NoteRefusal::NotChosen);
    // Must run while the stored lines are still in place: checkStock adds them back to the stock
    // on hand, and after writeLines that stock would reflect the new lines instead.
    step = checkStock(db, note, old);
    if (!step)
        return step;
    qint64 id = 0;
    step = writeHeader(db, note, &id);
    if (!step)
        return step;
    QList<WrittenLine> lines;
    step = costLines(db, note, id, &lines);
    if (!step)
        return step;
    // What the note moved before, taken off what it moves now.
    StockChanges changes;
    DbResult written;
    // The old lines are counted with -1 before they are overwritten and the new ones with +1
    // afterwards, so only the difference is left: an item that went out by 10 and now goes out by
    // 12 counts as 2 more going out. A new note has nothing to take off.
    if (!old.isEmpty() && !(written = AddDocumentQuantities(db, MovementDocument::Note, id, -1, changes)))
        return failed(written);
    if (!(written = writeLines(db, note, id, old, lines)) ||
        !(written = AddDocumentQuantities(db, MovementDocument::Note, id, 1, changes)))
        return failed(written);
    step = stockStays(db, changes);
    if (!step)
        return step;
    // postNote is an argument, so it runs first; CommitPosting then gets its outcome with the open
    // transaction. Note, stock sums and voucher therefore share one commit.
    return afterPosting(id, note.number, CommitPosting(db, t, postNote(db, note, id, choice)));
}

NoteResult DeleteStockNote(Database &db, qint64 id)
{
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    // The hold comes before the note is read, the same order a save follows.
    const DbResult held = HoldItems(db, {}, MovementDocument::Note, id);
    if (!held)
        return failed(held);
    const DbResult there = Sql::first(db, QStringLiteral("SELECT Num_AH FROM A_Havale WHERE ID_AH = ?"), {id});
    if (!there)
        return failed(there);
    if (!there.found)
        return refused(NoteRefusal::NotFound);
    qint64 voucherId = 0;
    const NoteResult open = voucherOpen(db, id, &voucherId);
    if (!open)
        return open;
    PostingResult unposted;
    if (voucherId > 0) {
        unposted = UnpostDocument(db, {SourceStockNote, 0}, id);
        if (!unposted)
            return fromPosting(unposted);
    }
    // Days and quantities are collected while the lines still exist; after the delete below there
    // would be nothing to read them from.
    MovementDays days;
    StockChanges changes;
    DbResult stood = AddDocumentDays(db, MovementDocument::Note, id, days);
    if (stood)
        stood = AddDocumentQuantities(db, MovementDocument::Note, id, -1, changes);
    if (!stood)
        return failed(stood);
    const DbResult delLines = Sql::exec(db, QStringLiteral("DELETE FROM A_HavaleS WHERE ID_AH = ?"), {id});
    if (!delLines)
        return failed(delLines);
    const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM A_Havale WHERE ID_AH = ?"), {id});
    if (!del)
        return failed(del);
    const DbResult synced = SyncMovementSums(db, days);
    if (!synced)
        return failed(synced);
    // Removing a note can also leave stock short: if it brought in 10 of an item and 8 were sold
    // since, the removal is refused, and the deletes above are not committed.
    const NoteResult stays = stockStays(db, changes);
    if (!stays)
        return stays;
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    NoteResult out = accepted();
    out.id = id;
    out.number = there.toInt();
    out.posting = unposted;
    // The voucher that held the note, even if the unposting left it empty; 0 when the note had
    // none.
    out.posting.voucherId = voucherId;
    return out;
}

LoadedNote LoadStockNote(Database &db, qint64 id)
{
    LoadedNote out;
    out.read = Sql::first(db,
                          QStringLiteral("SELECT ID_AH, Noe, Num_AH, Date_AH, COALESCE(Matn, ''), "
                                         "COALESCE(Zayeat, 0), COALESCE(ID_U, 0) FROM A_Havale WHERE ID_AH = ?"),
                          {id});
    if (!out.read || !out.read.found)
        return out;
    StockNote &n = out.note;
    n.id = out.read.toInt(0);
    n.kind = int(out.read.toInt(1));
    n.number = out.read.toInt(2);
    n.date = out.read.value(3).toString();
    n.description = out.read.value(4).toString();
    n.waste = out.read.value(5).toDouble();
    n.userId = int(out.read.toInt(6));
    // The first line in this direction becomes the head and the others become rows. For a
    // conversion that is the line going out, for a production note the one coming in.
    const int headDirection = n.kind == ConversionNote ? NoteOut : NoteIn;
    bool haveHead = false;
    const DbResult lines = Sql::forEach(
        db,
        QStringLiteral("SELECT ID_K, Code_K, Name_K, Name_VH, Num_K, Vazn, Price_M, Noe_AH FROM AN_H_Havale "
                       "WHERE ID_AH = ? ORDER BY ID_SAH"),
        {id}, [&](const QSqlQuery &q) {
            NoteGridRow r;
            r.itemId = q.value(0).toLongLong();
            r.code = q.value(1).toString();
            r.name = q.value(2).toString();
            r.unit = q.value(3).toString();
            r.quantity = q.value(4).toDouble();
            r.unitWeight = q.value(5).toDouble();
            r.unitCost = q.value(6).toDouble();
            if (q.value(7).toInt() == headDirection && !haveHead) {
                haveHead = true;
                out.head = r;
            } else {
                out.rows.append(r);
            }
            return true;
        });
    if (!lines) {
        out.read = lines;
        return out;
    }
    // Set once header and lines are read. A voucher lookup that fails further down is reported
    // through read alone, so read has to be tested before found is relied on.
    out.found = true;
    n.headItemId = out.head.itemId;
    n.headQuantity = out.head.quantity;
    n.headUnitWeight = out.head.unitWeight;
    for (const NoteGridRow &r : std::as_const(out.rows))
        n.lines.append({r.itemId, r.quantity, r.unitWeight});
    const DbResult voucher = FindAutoSanad(db, id, SourceStockNote);
    if (!voucher) {
        out.read = voucher;
        return out;
    }
    out.voucherId = voucher.toInt();
    if (out.voucherId > 0) {
        // A failed read is a failure: never a note shown as permanent, or
        // with no voucher number, because a statement did not answer.
        const GuardAnswer g = IsSanadDaem(db, out.voucherId, &out.voucherCode);
        if (g == GuardAnswer::Failed) {
            out.read = Sql::stepFailed(db, "IsSanadDaem");
            return out;
        }
        out.permanent = g == GuardAnswer::Blocked;
        const DbResult code =
            Sql::first(db, QStringLiteral("SELECT Code_S FROM Sanad WHERE ID_S = ?"), {out.voucherId});
        if (!code) {
            out.read = code;
            return out;
        }
        out.voucherCode = code.toInt();
    }
    return out;
}

DbResult ListStockNotes(Database &db, int kind, const QString &search, QList<NoteListRow> *rows)
{
    // The number, the description or the date holds the typed text, matched
    // as the other lists match it.
    const QString like = ContainsPattern(search.trimmed());
    QStringList matches;
    // Each column adds one placeholder to the condition, so the three columns here must match the
    // three like values bound below; a further column needs another one.
    for (const char *column : {"CAST(h.Num_AH AS VARCHAR(20))", "h.Matn", "h.Date_AH"})
        matches << FoldedLikeSql(QLatin1String(column), db.dialect());
    // Values are bound in the order their placeholders appear, so the source of the subquery comes
    // before the kind. An empty search makes the first half of the condition true and lists the
    // whole kind. MIN reduces the many voucher lines of a note to one voucher code.
    return Sql::forEach(db,
                        QStringLiteral("SELECT h.ID_AH, h.Num_AH, h.Code_AH, h.Date_AH, COALESCE(h.Matn, ''), "
                                       "(SELECT MIN(s.Code_S) FROM SSanad l JOIN Sanad s ON s.ID_S = l.ID_S "
                                       "WHERE l.Source = ? AND l.ID_SA = h.ID_AH) "
                                       "FROM A_Havale h WHERE h.Noe = ? AND (? = '' OR %1) ORDER BY h.Num_AH")
                            .arg(matches.join(QStringLiteral(" OR "))),
                        {SourceStockNote, kind, search.trimmed(), like, like, like}, [&](const QSqlQuery &q) {
                            NoteListRow r;
                            r.id = q.value(0).toLongLong();
                            r.number = q.value(1).toLongLong();
                            r.code = q.value(2).toString();
                            r.date = q.value(3).toString();
                            r.description = q.value(4).toString();
                            // A note without a voucher gives NULL here, which reads as 0.
                            r.voucherCode = q.value(5).toLongLong();
                            rows->append(r);
                            return true;
                        });
}
