#include "inventory/stock/engine/StockCarryOver.h"

#include "core/Amount.h"
#include "core/DataAccess.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Invoice.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "ledger/vouchers/engine/YearEnd.h"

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
    id = 0;
    const QString number = inv.number.trimmed();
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
    MovementDays days;
    for (const CarryOverLine &l : lines) {
        const DbResult line = Sql::exec(db,
                                        QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Takhfif, "
                                                       "Noe_FF, Price_M, Date_FF) VALUES (?, ?, ?, ?, 0, ?, ?, ?)"),
                                        {id, l.itemId, l.quantity, l.price, kind, l.price, inv.date});
        if (!line)
            return line;
        days.insert({l.itemId, inv.date});
    }
    const DbResult synced = SyncMovementSums(db, days);
    return synced ? r : synced;
}

bool inside(const QString &date, const PeriodDates &dates)
{
    return IsDateInDore(date, dates) == DateInPeriod::Inside;
}

// The marks of a run's two invoices (A_Faktor_Enteghal.Noe_E).
enum CarryMark { ClosingMark = 1, OpeningMark = 2 };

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

// "code name" of each item of `lines` that `target` does not have.
DbResult missingItems(Database &working, Database &target, const QList<CarryOverLine> &lines, QStringList &out)
{
    out.clear();
    constexpr qsizetype ItemsPerStatement = 100;
    for (qsizetype from = 0; from < lines.size(); from += ItemsPerStatement) {
        QVariantList ids;
        QStringList marks;
        for (const CarryOverLine &l : lines.mid(from, ItemsPerStatement)) {
            ids << l.itemId;
            marks << QStringLiteral("?");
        }
        const QString in = marks.join(QLatin1String(", "));
        QSet<qint64> there;
        DbResult r = Sql::forEach(target, QStringLiteral("SELECT ID_K FROM A_Kala WHERE ID_K IN (%1)").arg(in), ids,
                                  [&](const QSqlQuery &q) {
                                      there.insert(q.value(0).toLongLong());
                                      return true;
                                  });
        if (!r)
            return r;
        if (there.size() == ids.size())
            continue;
        r = Sql::forEach(
            working, QStringLiteral("SELECT ID_K, Code_K, Name_K FROM A_Kala WHERE ID_K IN (%1) ORDER BY ID_K").arg(in),
            ids, [&](const QSqlQuery &q) {
                if (!there.contains(q.value(0).toLongLong()))
                    out << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
                return true;
            });
        if (!r)
            return r;
    }
    DbResult done;
    done.ok = true;
    return done;
}

std::function<void()> &betweenCommits()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void SetCarryOverBetweenCommits(std::function<void()> hook)
{
    betweenCommits() = std::move(hook);
}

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
    if (!undo.commit())
        return Sql::stepFailed(target, "COMMIT");
    // `hold` wrote nothing: it ends with its scope.
    for (const MarkedOpening &o : std::as_const(orphans))
        undone << OrphanCarryOver{workingCode, targetCode, o.number};
    DbResult done;
    done.ok = true;
    return done;
}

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
                            if (quantity > QuantityEpsilon) {
                                // Never a negative price: stock whose value went below zero
                                // is carried at no cost.
                                const qint64 price = RoundAmount(q.value(2).toDouble() / quantity);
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
    if (target.dates.start.isEmpty() || target.dates.start <= request.workingDates.end)
        return refused(CarryOverRefusal::TargetBeforeWorking);
    if (!inside(request.closing.date, request.workingDates))
        return refused(CarryOverRefusal::ClosingDateOutside);
    if (!inside(request.opening.date, target.dates))
        return refused(CarryOverRefusal::OpeningDateOutside);

    Database next;
    if (!OpenTargetDatabase(where, target.code, next))
        return refused(CarryOverRefusal::TargetUnreachable);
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
    if (!(r = HoldItems(working, items)) || !(r = CarryOverLines(working, run.lines)))
        return failedRun(working, r, false);
    if (run.lines.isEmpty())
        return refusedRun(CarryOverRefusal::NothingInStock);
    if (!(r = missingItems(working, next, run.lines, run.missingItems)))
        return failedRun(next, r, true);
    if (!run.missingItems.isEmpty()) {
        CarryOverRun out = refusedRun(CarryOverRefusal::ItemsMissing);
        out.missingItems = run.missingItems;
        return out;
    }
    r = writeInvoice(working, KindSale, request.closing, request.userId, run.lines, run.closingId);
    if (!r)
        return failedRun(working, r, false);
    if (!r.found)
        return refusedRun(CarryOverRefusal::ClosingNumberTaken);
    const QString runKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!(r = markInvoice(working, run.closingId, ClosingMark, target.code, runKey)))
        return failedRun(working, r, false);

    {
        Transaction opening(next);
        if (!opening.isActive())
            return failedRun(next, Sql::stepFailed(next, "BEGIN"), true);
        r = writeInvoice(next, KindPurchase, request.opening, request.userId, run.lines, run.openingId);
        if (!r)
            return failedRun(next, r, true);
        if (!r.found)
            return refusedRun(CarryOverRefusal::OpeningNumberTaken);
        if (!(r = markInvoice(next, run.openingId, OpeningMark, request.workingCode, runKey)))
            return failedRun(next, r, true);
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
        out.openingLeft = !undo || undo.rowsAffected != 1 || !undoing.commit();
        return out;
    }
    run.ok = true;
    return run;
}
