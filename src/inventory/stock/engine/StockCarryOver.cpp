#include "inventory/stock/engine/StockCarryOver.h"

#include "core/Amount.h"
#include "core/DataAccess.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Invoice.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "ledger/vouchers/engine/YearEnd.h"

#include <QSqlQuery>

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

} // namespace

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

    CarryOverRun run;
    Transaction closing(working);
    if (!closing.isActive())
        return failedOn(working, Sql::stepFailed(working, "BEGIN"), false);
    DbResult r = CarryOverLines(working, run.lines);
    if (!r)
        return failedOn(working, r, false);
    if (run.lines.isEmpty())
        return refused(CarryOverRefusal::NothingInStock);
    r = writeInvoice(working, KindSale, request.closing, request.userId, run.lines, run.closingId);
    if (!r)
        return failedOn(working, r, false);
    if (!r.found)
        return refused(CarryOverRefusal::ClosingNumberTaken);

    {
        Transaction opening(next);
        if (!opening.isActive())
            return failedOn(next, Sql::stepFailed(next, "BEGIN"), true);
        r = writeInvoice(next, KindPurchase, request.opening, request.userId, run.lines, run.openingId);
        if (!r)
            return failedOn(next, r, true);
        if (!r.found)
            return refused(CarryOverRefusal::OpeningNumberTaken);
        if (!opening.commit())
            return failedOn(next, Sql::stepFailed(next, "COMMIT"), true);
    }
    if (!closing.commit()) {
        CarryOverRun out = failedOn(working, Sql::stepFailed(working, "COMMIT"), false);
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
