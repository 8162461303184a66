#include "inventory/invoices/engine/Kala_PA.h"

#include "core/Database.h"
#include "core/KeptStatements.h"
#include "inventory/invoices/engine/MovementSums.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The sums of one item's movements up to a date: the signed quantity (in +,
// out -) and the signed value (quantity x stored unit cost). Invoice lines by
// kind (1 purchase and 7 sales return in, 2 sale and 6 purchase return out),
// note lines by direction (2 in, 1 out). Each line carries its document's
// date, so each table is read along its card index (item, date, ...) alone,
// never joined to its documents; `byDate` sums each date apart. Bound: item,
// date, the excluded invoice, date; item, date, the excluded note.
QString movementSums(bool byDate)
{
    const QLatin1String iq(InvoiceLineQuantity), iv(InvoiceLineValue), nq(NoteLineQuantity), nv(NoteLineValue);
    return QStringLiteral(" SELECT ") + (byDate ? QStringLiteral("Date_FF AS d, ") : QString()) +
           QStringLiteral("SUM(") + iq + QStringLiteral(") AS q, SUM(") + iv +
           QStringLiteral(") AS v FROM A_FFaktor WHERE ID_K = ? AND Date_FF <= ? AND Noe_FF IN (1, 2, 6, 7) AND "
                          "ID_F <> ? AND NOT (Noe_FF = 2 AND Date_FF = ?)") +
           (byDate ? QStringLiteral(" GROUP BY Date_FF") : QString()) + QStringLiteral(" UNION ALL SELECT ") +
           (byDate ? QStringLiteral("Date_SAH, ") : QString()) + QStringLiteral("SUM(") + nq +
           QStringLiteral("), SUM(") + nv +
           QStringLiteral(") FROM A_HavaleS WHERE ID_K = ? AND Date_SAH <= ? AND Noe_AH IN (1, 2) AND ID_AH <> ?") +
           (byDate ? QStringLiteral(" GROUP BY Date_SAH") : QString());
}

// One item's totals.
const QString movementTotals =
    QStringLiteral("SELECT SUM(m.q), SUM(m.v) FROM (") + movementSums(false) +
    QStringLiteral(") m");

// One item's sums per date, in date order: each table grouped along its
// index, then the two merged (a date's rows are sorted, not the lines).
const QString movementsByDate = QStringLiteral("SELECT m.d, SUM(m.q), SUM(m.v) FROM (") +
                                movementSums(true) +
                                QStringLiteral(") m GROUP BY m.d ORDER BY m.d");

// The average of a value over a positive quantity, half away from zero,
// both taken to four decimals; -1 when there is none to take (no stock, or
// a negative value).
qint64 averageOf(long double value, long double quantity)
{
    return ScaledAverage(ToScaled(value), ToScaled(quantity));
}

} // namespace

namespace {
MovingAverage movingAverage(Database &db, qint64 itemId, qint64 excludeInvoice, qint64 excludeNote,
                            const QString &date);
} // namespace

MovingAverage Kala_PA(Database &db, qint64 itemId, qint64 excludeInvoice, qint64 excludeNote, const QString &date)
{
    // One item's movements are a small read: on PostgreSQL parallel workers
    // cost more to start than they save, most of all on a busy server (a
    // busy item read four to eight times slower with them).
    std::optional<Transaction> serial;
    if (db.dialect() == Dialect::PostgreSQL) {
        serial.emplace(db, db.inTransaction() ? Transaction::Access::ReadWrite : Transaction::Access::ReadOnly);
        const DbResult set = Sql::execKept(db, QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 0"), {});
        if (!set) {
            MovingAverage failed;
            failed.failure = set;
            return failed;
        }
    }
    MovingAverage out = movingAverage(db, itemId, excludeInvoice, excludeNote, date);
    if (serial && !serial->commit() && out.ok) {
        out.ok = false;
        out.failure = Sql::stepFailed(db, "COMMIT");
    }
    return out;
}

namespace {

MovingAverage movingAverage(Database &db, qint64 itemId, qint64 excludeInvoice, qint64 excludeNote, const QString &date)
{
    MovingAverage out;
    const QVariantList values = {itemId, date, excludeInvoice, date, itemId, date, excludeNote};
    // The totals first: with stock on hand and a value not below zero they
    // are the answer, and no walk by date is needed.
    const DbResult totals = Sql::firstKept(db, movementTotals, values);
    if (!totals) {
        out.failure = totals;
        return out;
    }
    const long double q = totals.value(0).toDouble(), v = totals.value(1).toDouble();
    out.ok = true;
    out.quantity = FromScaled(ToScaled(q));
    out.value = std::llround(FromScaled(ToScaled(v)));
    out.cost = averageOf(v, q);
    if (out.cost >= 0)
        return out;

    // No stock, or a negative value: the last positive average, walking the
    // dates in order; each date's sums to four decimals, added exactly.
    qint64 quantity = 0, value = 0;
    qint64 lastPositive = 0;
    const DbResult r = Sql::forEachKept(db, movementsByDate, values, [&](const QSqlQuery &row) {
        quantity += ToScaled(row.value(1).toDouble());
        value += ToScaled(row.value(2).toDouble());
        const qint64 avg = ScaledAverage(value, quantity);
        if (avg > 0)
            lastPositive = avg;
        return true;
    });
    if (!r) {
        out.ok = false;
        out.failure = r;
        return out;
    }
    out.cost = lastPositive;
    return out;
}

} // namespace

StockOnHand Kala_MJ(Database &db, qint64 itemId)
{
    StockOnHand out;
    // Kala_MJ's rule, bound to the one item.
    const DbResult r = Sql::first(
        db,
        QStringLiteral("SELECT COALESCE((SELECT SUM(") + QLatin1String(InvoiceLineQuantity) +
            QStringLiteral(") FROM A_FFaktor WHERE ID_K = ? AND Noe_FF IN (1, 2, 6, 7)), 0) + COALESCE((SELECT SUM(") +
            QLatin1String(NoteLineQuantity) +
            QStringLiteral(") FROM A_HavaleS WHERE ID_K = ? AND Noe_AH IN (1, 2)), 0)"),
        {itemId, itemId});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    out.quantity = r.value().toDouble();
    return out;
}

SaleFiguresRead ReadSaleFigures(Database &db, const QList<qint64> &items, qint64 invoiceId, const QString &date)
{
    SaleFiguresRead out;
    out.ok = true;
    // Every item of the sale in one statement: each part is an index range
    // per item, and one statement costs less than several on both engines.
    constexpr qsizetype perStatement = 100;
    const QString month = date.left(7);
    for (qsizetype from = 0; from < items.size(); from += perStatement) {
        QString marks;
        QVariantList ids;
        for (qsizetype i = from; i < std::min(items.size(), from + perStatement); ++i) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            ids << items.at(i);
        }
        // Per item, from the stored sums (A_Kala_Mah, A_Kala_Rooz): on hand
        // is every month; the average's quantity and value at the date are
        // the months before the date's, its days up to the date, the date
        // itself without its sales; then the invoice's own stored lines that
        // counted there are taken off again, and what its lines took off the
        // stock on hand is what it holds. At most a year's months, a month's
        // days and the invoice's lines: those along the invoice's index (the
        // unary plus keeps the planner off the item's card index, which would
        // walk every line of the item).
        const QString sql =
            QStringLiteral(
                "SELECT m.k, SUM(m.h), SUM(m.e), SUM(m.q), SUM(m.v) FROM ("
                " SELECT ID_K AS k, Num_KM AS h, 0 AS e, CASE WHEN Mah_KM < ? THEN Num_KM ELSE 0 END AS q,"
                "  CASE WHEN Mah_KM < ? THEN Price_KM ELSE 0 END AS v FROM A_Kala_Mah WHERE ID_K IN (%1)"
                " UNION ALL"
                " SELECT ID_K, 0, 0, CASE WHEN Date_KR = ? THEN NumBF_KR ELSE Num_KR END,"
                "  CASE WHEN Date_KR = ? THEN PriceBF_KR ELSE Price_KR END"
                " FROM A_Kala_Rooz WHERE ID_K IN (%1) AND Date_KR >= ? AND Date_KR <= ?"
                " UNION ALL"
                " SELECT ID_K, 0, CASE WHEN Noe_FF IN (1, 2, 6, 7) THEN -(%2) ELSE 0 END,"
                "  CASE WHEN Noe_FF IN (1, 2, 6, 7) AND Date_FF <= ? AND NOT (Noe_FF = 2 AND Date_FF = ?) THEN"
                "   -(%2) ELSE 0 END,"
                "  CASE WHEN Noe_FF IN (1, 2, 6, 7) AND Date_FF <= ? AND NOT (Noe_FF = 2 AND Date_FF = ?) THEN"
                "   -(%3) ELSE 0 END"
                " FROM A_FFaktor WHERE ID_F = ? AND +ID_K IN (%1)"
                ") m GROUP BY m.k")
                .arg(marks, QLatin1String(InvoiceLineQuantity), QLatin1String(InvoiceLineValue));
        QVariantList values = {month, month};
        values << ids << date << date << ids << month << date << date << date << date << date << invoiceId << ids;
        const DbResult r = Sql::forEachKept(db, sql, values, [&](const QSqlQuery &q) {
            SaleItemFigures &f = out.items[q.value(0).toLongLong()];
            f.onHand = q.value(1).toDouble();
            f.held = q.value(2).toDouble();
            f.quantity = q.value(3).toDouble();
            f.value = q.value(4).toDouble();
            return true;
        });
        if (!r) {
            out.ok = false;
            out.failure = r;
            return out;
        }
    }
    return out;
}

MovingAverage SaleCost(Database &db, qint64 itemId, const SaleItemFigures &figures, qint64 invoiceId,
                       const QString &date)
{
    const qint64 cost = averageOf(figures.value, figures.quantity);
    if (cost < 0)
        return Kala_PA(db, itemId, invoiceId, 0, date);
    MovingAverage out;
    out.ok = true;
    out.cost = cost;
    out.quantity = figures.quantity;
    out.value = std::llround(FromScaled(ToScaled(figures.value)));
    return out;
}
