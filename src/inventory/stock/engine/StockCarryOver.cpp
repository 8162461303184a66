/*
 * Moves the stock on hand from one accounting period's database to another by writing two
 * invoices: a sale that empties the working period and a purchase that fills the target. Each
 * database commits on its own, so both invoices are marked with one shared run key, and the
 * purchase commits before the sale. An opening whose key has no closing mark in the working period
 * is therefore left from a run that was cut off, and the undo and repair functions delete it.
 * Before writing, the party, project, cost centre and items are matched between the databases by
 * code, since their ids may differ.
 */
#include "inventory/stock/engine/StockCarryOver.h"

#include "core/Amount.h"
#include "core/DataAccess.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Invoice.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "ledger/vouchers/engine/YearEnd.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

namespace {

CarryOverRun refused(CarryOverRefusal why)
{
    CarryOverRun r;
    r.refusal = why;
    return r;
}

// Sets ok to false whatever the given result says, so the run cannot report success. The dialect
// is kept with it because the failure may come from either database.
CarryOverRun failedOn(Database &db, const DbResult &failure, bool inTarget)
{
    CarryOverRun r;
    r.refusal = CarryOverRefusal::DatabaseError;
    r.failure = failure;
    r.failure.ok = false;
    r.inTarget = inTarget;
    r.failureDialect = db.dialect();
    return r;
}

// Writes one invoice of the carry-over with its lines; the header under the
// kind's unique number (a taken number writes nothing and gives found false).
DbResult writeInvoice(Database &db, int kind, const CarryOverInvoice &inv, int userId,
                      const QList<CarryOverLine> &lines, qint64 &id)
{
    // Cleared first, so a number already taken or a failed insert leaves 0 and not an older id.
    id = 0;
    const QString number = inv.number.trimmed();
    // On a conflict the insert does nothing and RETURNING gives no row: the statement succeeds but
    // found is false, which the callers read as "number taken". A null description is bound as
    // empty text, because Qt would bind a null string as SQL NULL.
    DbResult r = Sql::first(db,
                            QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, SN_F, ID_HT, Takhfif_Kol, Matn, "
                                           "Noe_F, ID_U, SN, ID_Pr, ID_hz, Price_Viz) VALUES (?, ?, ?, ?, 0, ?, ?, ?, "
                                           "?, ?, ?, 0) ON CONFLICT DO NOTHING RETURNING ID_F"),
                            {number.toLongLong(), inv.date, inv.serial, inv.partyId,
                             inv.description.isNull() ? QStringLiteral("") : inv.description, kind, userId,
                             InvoiceSN(kind, number), EmptyToNull(inv.projectId), EmptyToNull(inv.costCentreId)});
    if (!r || !r.found)
        return r;
    id = r.toInt();
    // Collects the item and date pairs the lines touch, for the one SyncMovementSums call after
    // the loop.
    MovementDays days;
    for (const CarryOverLine &l : lines) {
        // The carried price goes into both Price and Price_M, so a closing line sells at its own
        // cost: 5 units at 200 are worth 1000 on both sides and show no profit.
        const DbResult line = Sql::exec(db,
                                        QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Takhfif, "
                                                       "Noe_FF, Price_M, Date_FF) VALUES (?, ?, ?, ?, 0, ?, ?, ?)"),
                                        {id, l.itemId, l.quantity, l.price, kind, l.price, inv.date});
        if (!line)
            return line;
        days.insert({l.itemId, inv.date});
    }
    // When all went well the header's result is returned, not the last one, since its found flag
    // tells the caller that the invoice was written.
    const DbResult synced = SyncMovementSums(db, days);
    return synced ? r : synced;
}

bool inside(const QString &date, const PeriodDates &dates)
{
    return IsDateInDore(date, dates) == DateInPeriod::Inside;
}

// The marks of a run's two invoices (A_Faktor_Enteghal.Noe_E).
enum CarryMark { ClosingMark = 1, OpeningMark = 2 };

// Code_Dore holds the other side's period: the closing's mark names the target, the opening's mark
// the working period. The same `run` must go on both, or the opening would later count as an
// orphan.
DbResult markInvoice(Database &db, qint64 id, CarryMark mark, int otherPeriod, const QString &run)
{
    return Sql::exec(
        db, QStringLiteral("INSERT INTO A_Faktor_Enteghal (ID_F, Noe_E, Code_Dore, Run_E) VALUES (?, ?, ?, ?)"),
        {id, int(mark), otherPeriod, run});
}

// The runs whose closing `working` holds for `targetCode`.
DbResult closedRuns(Database &working, int targetCode, QSet<QString> &runs)
{
    runs.clear();
    return Sql::forEach(working,
                        QStringLiteral("SELECT Run_E FROM A_Faktor_Enteghal WHERE Code_Dore = ? AND Noe_E = ?"),
                        {targetCode, int(ClosingMark)}, [&](const QSqlQuery &q) {
                            runs.insert(q.value(0).toString());
                            return true;
                        });
}

struct MarkedOpening
{
    qint64 id = 0;
    qint64 number = 0;
    QString run;
};

// The openings `target` holds from `workingCode` whose run is not in `closed`.
DbResult orphanOpenings(Database &target, int workingCode, const QSet<QString> &closed, QList<MarkedOpening> &out)
{
    out.clear();
    // The join drops marks whose invoice is not there, so each row listed is an opening that can
    // still be deleted.
    return Sql::forEach(
        target,
        QStringLiteral("SELECT e.ID_F, f.Code_F, e.Run_E FROM A_Faktor_Enteghal e JOIN A_Faktor f ON "
                       "f.ID_F = e.ID_F WHERE e.Code_Dore = ? AND e.Noe_E = ? ORDER BY e.ID_F"),
        {workingCode, int(OpeningMark)}, [&](const QSqlQuery &q) {
            if (!closed.contains(q.value(2).toString()))
                out << MarkedOpening{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
            return true;
        });
}

// The tables of the masters the opening names; identifiers from this list only.
struct MasterTable
{
    CarryOverMaster::Kind kind;
    const char *table, *id, *code, *name;
};
// The names here are put into the SQL as text, as identifiers cannot be bound. They must stay
// constants and never come from input.
constexpr MasterTable MasterTables[] = {
    {CarryOverMaster::Party, "H_TNorek", "ID_HT", "Code_HT", "Name_HT"},
    {CarryOverMaster::Project, "H_Project", "ID_Pr", "Code_Pr", "Name_Pr"},
    {CarryOverMaster::CostCentre, "H_Hazine", "ID_Hz", "Code_Hz", "Name_Hz"},
    {CarryOverMaster::Item, "A_Kala", "ID_K", "Code_K", "Name_K"},
};

// Finds the masters `ids` of `working` in `target` by their codes: the
// target's id of each into `targetIds`, a code the target lacks into
// `missing`, one it holds under another name into `renamed` (code order).
DbResult matchByCode(Database &working, Database &target, const MasterTable &t, const QList<qint64> &ids,
                     QHash<qint64, qint64> &targetIds, QList<CarryOverMaster> &missing, QList<CarryOverMaster> &renamed)
{
    // Limits the values bound in one statement: 250 ids are read in three rounds of 100, 100 and
    // 50.
    constexpr qsizetype PerStatement = 100;
    const auto marks = [](qsizetype n) {
        QStringList m(n, QStringLiteral("?"));
        return m.join(QLatin1String(", "));
    };
    // This call fills %1 to %4 and leaves %5 and %6 open. The same text then serves twice: by id
    // in the working database and by code in the target.
    const QString select =
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 IN (%6) ORDER BY %2")
            .arg(QLatin1String(t.id), QLatin1String(t.code), QLatin1String(t.name), QLatin1String(t.table));
    for (qsizetype from = 0; from < ids.size(); from += PerStatement) {
        QVariantList mine;
        for (const qint64 id : ids.mid(from, PerStatement))
            mine << id;
        struct Row
        {
            qint64 id;
            QVariant code;
            QString name;
        };
        QList<Row> rows;
        DbResult r =
            Sql::forEach(working, select.arg(QLatin1String(t.id), marks(mine.size())), mine, [&](const QSqlQuery &q) {
                rows << Row{q.value(0).toLongLong(), q.value(1), q.value(2).toString()};
                return true;
            });
        if (!r)
            return r;
        QVariantList codes;
        for (const Row &row : std::as_const(rows))
            codes << row.code; // bound as read: the code column's own type on either engine
        // Keyed by the code as text, so codes from the two databases compare equal even when their
        // drivers return them as different types.
        QHash<QString, std::pair<qint64, QString>> there;
        if (!codes.isEmpty()) {
            r = Sql::forEach(target, select.arg(QLatin1String(t.code), marks(codes.size())), codes,
                             [&](const QSqlQuery &q) {
                                 there.insert(q.value(1).toString(), {q.value(0).toLongLong(), q.value(2).toString()});
                                 return true;
                             });
            if (!r)
                return r;
        }
        for (const Row &row : std::as_const(rows)) {
            const QString code = row.code.toString();
            const auto found = there.constFind(code);
            if (found == there.cend()) {
                missing << CarryOverMaster{t.kind, code, row.name, QString()};
                continue;
            }
            // A renamed master still gets its target id. If the user accepts the differing names,
            // the opening can be written from this same match.
            targetIds.insert(row.id, found->first);
            // Spaces around a name do not count as a difference; letter case does.
            if (found->second.trimmed() != row.name.trimmed())
                renamed << CarryOverMaster{t.kind, code, row.name, found->second};
        }
    }
    // An empty id list runs no statement at all, so success has to be set here and not taken from
    // a query.
    DbResult done;
    done.ok = true;
    return done;
}

// The opening as the target names its masters, or what keeps it from being
// written there.
struct TargetOpening
{
    CarryOverInvoice invoice;
    QList<CarryOverLine> lines;
    QList<CarryOverMaster> missing, renamed;
};

DbResult openingInTarget(Database &working, Database &target, const CarryOverInvoice &opening,
                         const QList<CarryOverLine> &lines, TargetOpening &out)
{
    // Starts as a copy that still holds the working period's ids; the loop below replaces them one
    // master kind at a time.
    out = TargetOpening{opening, lines, {}, {}};
    QList<qint64> items;
    for (const CarryOverLine &l : lines)
        items << l.itemId;
    // Indexed by the master kind, so these pointers must follow the values of Party, Project and
    // CostCentre. Item has no place here and is kept away from the array by isItem.
    qint64 *header[] = {&out.invoice.partyId, &out.invoice.projectId, &out.invoice.costCentreId};
    for (const MasterTable &t : MasterTables) {
        const bool isItem = t.kind == CarryOverMaster::Item;
        QList<qint64> ids = isItem ? items : QList<qint64>();
        // An id of 0 means the header names no such master: nothing is looked up and the 0 stays.
        if (!isItem && *header[t.kind] != 0)
            ids << *header[t.kind];
        QHash<qint64, qint64> map;
        const DbResult r = matchByCode(working, target, t, ids, map, out.missing, out.renamed);
        if (!r)
            return r;
        if (isItem) {
            // An item whose code the target lacks gets id 0 here. That is never written, because
            // CarryStockOver refuses the run while `missing` holds anything.
            for (CarryOverLine &l : out.lines)
                l.itemId = map.value(l.itemId);
        } else if (*header[t.kind] != 0) {
            *header[t.kind] = map.value(*header[t.kind]);
        }
    }
    DbResult done;
    done.ok = true;
    return done;
}

// A static inside a function, so the hook is built on first use and shared by every run in the
// process.
std::function<void()> &betweenCommits()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

// The hook runs when the opening is committed and the closing is not, the one moment at which the
// two periods disagree. An empty function turns it off.
void SetCarryOverBetweenCommits(std::function<void()> hook)
{
    betweenCommits() = std::move(hook);
}

// Deletes from `target` the openings that came from `workingCode` but whose run has no closing
// mark in `working`. It adds to `undone` without clearing it, so one list can gather several pairs
// of periods.
DbResult UndoOrphanCarryOvers(Database &working, int workingCode, Database &target, int targetCode,
                              QList<OrphanCarryOver> &undone)
{
    // Read first without locks: nearly always there is nothing to mend.
    QSet<QString> closed;
    QList<MarkedOpening> orphans;
    DbResult r = closedRuns(working, targetCode, closed);
    if (!r || !(r = orphanOpenings(target, workingCode, closed, orphans)) || orphans.isEmpty())
        return r;

    // A run holds the marks of the period it carries from until its
    // closing commits; waiting for it here keeps its fresh opening from
    // being taken for an orphan.
    Transaction hold(working);
    if (!hold.isActive())
        return Sql::stepFailed(working, "BEGIN");
    if (!working.holdOffWriters(QStringLiteral("A_Faktor_Enteghal")))
        return Sql::stepFailed(working, "LOCK");
    // Both lists are read again because the first look may be out of date. A run seen with only
    // its opening may have committed its closing during the wait; its key is now in `closed` and
    // its opening stays.
    if (!(r = closedRuns(working, targetCode, closed)))
        return r;
    Transaction undo(target);
    if (!undo.isActive())
        return Sql::stepFailed(target, "BEGIN");
    if (!(r = orphanOpenings(target, workingCode, closed, orphans)))
        return r;
    for (const MarkedOpening &o : std::as_const(orphans))
        if (!(r = DeleteInvoiceRow(target, o.id)))
            return r;
    // The deletions commit together, and `undone` is filled only afterwards, so it never names an
    // opening whose removal did not commit.
    if (!undo.commit())
        return Sql::stepFailed(target, "COMMIT");
    // `hold` wrote nothing: it ends with its scope.
    for (const MarkedOpening &o : std::as_const(orphans))
        undone << OrphanCarryOver{workingCode, targetCode, o.number};
    DbResult done;
    done.ok = true;
    return done;
}

// Searches by opening marks because an interrupted run leaves its only committed mark in the
// period carried into; the period carried from has nothing to show for it.
DbResult RepairInterruptedCarryOvers(Database &main, const PeriodLocation &where, Database &db, int code,
                                     QList<OrphanCarryOver> &undone)
{
    // This period as the one carried from, then as the one carried into.
    return RepairWithOtherPeriods(
        main, where, db, code, QStringLiteral("SELECT DISTINCT Code_Dore FROM A_Faktor_Enteghal WHERE Noe_E = ?"),
        {int(OpeningMark)}, [&](Database &working, int workingCode, Database &target, int targetCode) {
            UndoOrphanCarryOvers(working, workingCode, target, targetCode, undone);
        });
}

DbResult CarryOverLines(Database &working, QList<CarryOverLine> &out)
{
    out.clear();
    // The stock report's figures, so both carry the same value.
    return Sql::forEach(working,
                        QStringLiteral("SELECT ID_K, Num_Jame, Price_Jame FROM AN_KALA_RPT_SUM WHERE Num_Jame > 0 "
                                       "ORDER BY ID_K"),
                        {}, [&](const QSqlQuery &q) {
                            const double quantity = q.value(1).toDouble();
                            // The query already drops quantities of 0 and less. This also drops
                            // the tiny remainders of decimal arithmetic, which would give a huge
                            // price when the value is divided by them.
                            if (quantity > QuantityEpsilon) {
                                // Never a negative price: stock whose value went below zero
                                // is carried at no cost.
                                const qint64 price = RoundAmount(q.value(2).toDouble() / quantity);
                                // The price is a whole number, so the carried value can differ
                                // slightly from the report's: 3 units worth 1000 go over at 333
                                // each, 999 in all. A value of -50 over 10 units gives -5, carried
                                // as 0.
                                out << CarryOverLine{q.value(0).toLongLong(), quantity, std::max<qint64>(0, price)};
                            }
                            return true;
                        });
}

CarryOverRun CarryStockOver(Database &main, Database &working, const PeriodLocation &where,
                            const CarryOverRequest &request, const std::function<bool(Database &)> &prepare)
{
    TargetPeriod target;
    switch (FindTargetPeriod(main, request.targetCode, request.workingCode, target)) {
    case TargetLookup::Found:
        break;
    case TargetLookup::NoSuchPeriod:
        return refused(CarryOverRefusal::NoTarget);
    case TargetLookup::SameAsWorking:
        return refused(CarryOverRefusal::TargetIsWorking);
    case TargetLookup::Failed:
        return failedOn(main, Sql::stepFailed(main, "H_Dore"), false);
    }
    // A target that starts on the very day the working period ends is refused too; the periods may
    // not share a day.
    if (target.dates.start.isEmpty() || target.dates.start <= request.workingDates.end)
        return refused(CarryOverRefusal::TargetBeforeWorking);
    if (!inside(request.closing.date, request.workingDates))
        return refused(CarryOverRefusal::ClosingDateOutside);
    if (!inside(request.opening.date, target.dates))
        return refused(CarryOverRefusal::OpeningDateOutside);

    Database next;
    if (!OpenTargetDatabase(where, target.code, next))
        return refused(CarryOverRefusal::TargetUnreachable);
    // `prepare` is optional and gets the target's database before this run reads or writes
    // anything in it.
    if (prepare && !prepare(next))
        return refused(CarryOverRefusal::TargetNotReady);

    // An earlier run cut off between its commits goes first, so the stock
    // is carried once.
    QList<OrphanCarryOver> undone;
    DbResult r = UndoOrphanCarryOvers(working, request.workingCode, next, target.code, undone);
    if (!r)
        return failedOn(next, r, true);

    CarryOverRun run;
    run.undone = undone;
    // Orphans removed above are already committed, so every later refusal or failure still reports
    // them.
    const auto refusedRun = [&undone](CarryOverRefusal why) {
        CarryOverRun out = refused(why);
        out.undone = undone;
        return out;
    };
    const auto failedRun = [&undone](Database &db, const DbResult &failure, bool inTarget) {
        CarryOverRun out = failedOn(db, failure, inTarget);
        out.undone = undone;
        return out;
    };
    // Opened before the target's transaction and committed after it, so the closing stays pending
    // until the opening is stored.
    Transaction closing(working);
    if (!closing.isActive())
        return failedRun(working, Sql::stepFailed(working, "BEGIN"), false);
    // The items in stock are held, and their stock read again under the
    // hold, so that no sale of this period comes between the read and the
    // closing.
    if (!(r = CarryOverLines(working, run.lines)))
        return failedRun(working, r, false);
    QList<qint64> items;
    for (const CarryOverLine &l : std::as_const(run.lines))
        items << l.itemId;
    // The first read only tells which items to hold. CarryOverLines clears its list, so the second
    // read replaces those figures: an item read as 10 and sold down to 8 before the hold is
    // carried as 8.
    if (!(r = HoldItems(working, items)) || !(r = CarryOverLines(working, run.lines)))
        return failedRun(working, r, false);
    if (run.lines.isEmpty())
        return refusedRun(CarryOverRefusal::NothingInStock);
    TargetOpening there;
    if (!(r = openingInTarget(working, next, request.opening, run.lines, there)))
        return failedRun(next, r, true);
    // A missing master always stops the run, while a differing name stops it only until the user
    // accepts it. Both lists go back, so the user sees everything at once.
    if (!there.missing.isEmpty() || (!there.renamed.isEmpty() && !request.namesAccepted)) {
        CarryOverRun out =
            refusedRun(there.missing.isEmpty() ? CarryOverRefusal::NamesDiffer : CarryOverRefusal::MissingInTarget);
        out.missing = there.missing;
        out.renamed = there.renamed;
        return out;
    }
    // The closing uses run.lines with the working period's item ids; the opening further down uses
    // there.lines with the target's. Exchanging them would book the stock on other items.
    r = writeInvoice(working, KindSale, request.closing, request.userId, run.lines, run.closingId);
    if (!r)
        return failedRun(working, r, false);
    if (!r.found)
        return refusedRun(CarryOverRefusal::ClosingNumberTaken);
    const QString runKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!(r = markInvoice(working, run.closingId, ClosingMark, target.code, runKey)))
        return failedRun(working, r, false);

    {
        // Has a scope of its own so that this transaction is over before the closing commits, and
        // before another one is begun on `next` if that commit fails.
        Transaction opening(next);
        if (!opening.isActive())
            return failedRun(next, Sql::stepFailed(next, "BEGIN"), true);
        r = writeInvoice(next, KindPurchase, there.invoice, request.userId, there.lines, run.openingId);
        if (!r)
            return failedRun(next, r, true);
        // Returning here leaves the closing uncommitted as well, so a number taken in the target
        // leaves no invoice in either period.
        if (!r.found)
            return refusedRun(CarryOverRefusal::OpeningNumberTaken);
        if (!(r = markInvoice(next, run.openingId, OpeningMark, request.workingCode, runKey)))
            return failedRun(next, r, true);
        // The opening must commit first. If the program stops right after this, the opening's key
        // has no closing and can be recognised; in the reverse order the stock would be in neither
        // period, with no orphan to find.
        if (!opening.commit())
            return failedRun(next, Sql::stepFailed(next, "COMMIT"), true);
    }
    if (betweenCommits())
        betweenCommits()();
    if (!closing.commit()) {
        CarryOverRun out = failedRun(working, Sql::stepFailed(working, "COMMIT"), false);
        // The stock must not stand in both periods: the opening goes again
        // (its lines with it).
        Transaction undoing(next);
        const DbResult undo = undoing.isActive() ? DeleteInvoiceRow(next, run.openingId) : DbResult{};
        // The opening counts as gone only if the delete succeeded, removed exactly one invoice and
        // was committed. One that is left keeps its mark without a closing, so a later
        // UndoOrphanCarryOvers can find it.
        out.openingLeft = !undo || undo.rowsAffected != 1 || !undoing.commit();
        return out;
    }
    run.ok = true;
    return run;
}
