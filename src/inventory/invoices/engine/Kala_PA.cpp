#include "inventory/invoices/engine/Kala_PA.h"

#include "core/Database.h"
#include "core/KeptStatements.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Movements of one item up to a date: the signed quantity (in +, out -)
// and the signed value (quantity x stored unit cost) of each, by date `d`.
// Invoice lines by kind (1 purchase and 7 sales return in, 2 sale and
// 6 purchase return out), note lines by direction (2 in, 1 out). An item's
// invoice lines are summed per invoice before the invoice's date is joined:
// a busy item has many lines on few invoices.
const QString movements =
    QStringLiteral("FROM ("
                   " SELECT f.Date_F AS d,"
                   "  CASE WHEN g.Noe_FF IN (1, 7) THEN g.q ELSE -g.q END AS q,"
                   "  CASE WHEN g.Noe_FF IN (1, 7) THEN g.v ELSE -g.v END AS v"
                   " FROM (SELECT ID_F, Noe_FF, SUM(Num_K) AS q, SUM(Num_K * Price_M) AS v FROM A_FFaktor"
                   "  WHERE ID_K = ? AND Noe_FF IN (1, 2, 6, 7) AND ID_F <> ? GROUP BY Noe_FF, ID_F) g"
                   " JOIN A_Faktor f ON f.ID_F = g.ID_F"
                   " WHERE f.Date_F <= ? AND NOT (g.Noe_FF = 2 AND f.Date_F = ?)"
                   " UNION ALL"
                   " SELECT h.Date_AH,"
                   "  CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE -s.Num_K END,"
                   "  CASE WHEN s.Noe_AH = 2 THEN s.Num_K * s.Price_M ELSE -(s.Num_K * s.Price_M) END"
                   " FROM A_HavaleS s JOIN A_Havale h ON h.ID_AH = s.ID_AH"
                   " WHERE s.ID_K = ? AND s.Noe_AH IN (1, 2) AND s.ID_AH <> ? AND h.Date_AH <= ?"
                   ") m");

// The average of a value over a positive quantity, half away from zero;
// -1 when there is none to take (no stock, or a negative value).
qint64 averageOf(long double value, long double quantity)
{
    if (quantity <= QuantityEpsilon || value < 0)
        return -1;
    return std::llround(value / quantity);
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
    const QVariantList values = {itemId, excludeInvoice, date, date, itemId, excludeNote, date};
    // The totals first: with stock on hand and a value not below zero they
    // are the answer, and no walk by date is needed.
    const DbResult totals = Sql::first(db, QStringLiteral("SELECT SUM(m.q), SUM(m.v) ") + movements, values);
    if (!totals) {
        out.failure = totals;
        return out;
    }
    long double q = totals.value(0).toDouble(), v = totals.value(1).toDouble();
    out.ok = true;
    out.quantity = static_cast<double>(q);
    out.value = std::llround(v);
    out.cost = averageOf(v, q);
    if (out.cost >= 0)
        return out;

    // No stock, or a negative value: the last positive average, walking the
    // dates in order.
    q = v = 0;
    qint64 lastPositive = 0;
    const DbResult r = Sql::forEach(db,
                                    QStringLiteral("SELECT m.d, SUM(m.q), SUM(m.v) ") + movements +
                                        QStringLiteral(" GROUP BY m.d ORDER BY m.d"),
                                    values, [&](const QSqlQuery &row) {
                                        q += row.value(1).toDouble();
                                        v += row.value(2).toDouble();
                                        const qint64 avg = averageOf(v, q);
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
        QStringLiteral(
            "SELECT COALESCE((SELECT SUM(CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END) FROM "
            "A_FFaktor WHERE ID_K = ? AND Noe_FF IN (1, 2, 6, 7)), 0) + COALESCE((SELECT SUM(CASE WHEN "
            "Noe_AH = 2 THEN Num_K ELSE -Num_K END) FROM A_HavaleS WHERE ID_K = ? AND Noe_AH IN (1, 2)), 0)"),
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
    // PostgreSQL reads every item in one statement (one round trip); SQLite
    // reads a list of items several times slower than the items one by one.
    const qsizetype perStatement = db.dialect() == Dialect::PostgreSQL ? std::max<qsizetype>(items.size(), 1) : 1;
    for (qsizetype from = 0; from < items.size(); from += perStatement) {
        QString marks;
        QVariantList ids;
        for (qsizetype i = from; i < std::min(items.size(), from + perStatement); ++i) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            ids << items.at(i);
        }
        // Per item: on hand over every movement (Kala_MJ), what the invoice
        // itself holds of it (its sale lines), and the moving average's
        // quantity and value at the date without the invoice (Kala_PA).
        // Line by line: an item has mostly one line per invoice, where
        // summing per invoice first (as Kala_PA does for its one item) only
        // costs.
        const QString sql =
            QStringLiteral(
                "SELECT m.k, SUM(m.h), SUM(m.e), SUM(m.q), SUM(m.v) FROM ("
                " SELECT l.ID_K AS k, SUM(CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE -l.Num_K END) AS h,"
                "  SUM(CASE WHEN l.ID_F = ? AND l.Noe_FF = 2 THEN l.Num_K ELSE 0 END) AS e,"
                "  SUM(CASE WHEN l.ID_F = ? OR f.Date_F > ? OR (l.Noe_FF = 2 AND f.Date_F = ?) THEN 0"
                "   WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE -l.Num_K END) AS q,"
                "  SUM(CASE WHEN l.ID_F = ? OR f.Date_F > ? OR (l.Noe_FF = 2 AND f.Date_F = ?) THEN 0"
                "   WHEN l.Noe_FF IN (1, 7) THEN l.Num_K * l.Price_M ELSE -(l.Num_K * l.Price_M) END) AS v"
                " FROM A_FFaktor l JOIN A_Faktor f ON f.ID_F = l.ID_F"
                " WHERE l.ID_K IN (%1) AND l.Noe_FF IN (1, 2, 6, 7) GROUP BY l.ID_K"
                " UNION ALL"
                " SELECT s.ID_K, SUM(CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE -s.Num_K END), 0,"
                "  SUM(CASE WHEN h.Date_AH > ? THEN 0 WHEN s.Noe_AH = 2 THEN s.Num_K ELSE -s.Num_K END),"
                "  SUM(CASE WHEN h.Date_AH > ? THEN 0 WHEN s.Noe_AH = 2 THEN s.Num_K * s.Price_M"
                "   ELSE -(s.Num_K * s.Price_M) END)"
                " FROM A_HavaleS s JOIN A_Havale h ON h.ID_AH = s.ID_AH WHERE s.ID_K IN (%1) AND s.Noe_AH IN (1, 2)"
                " GROUP BY s.ID_K"
                ") m GROUP BY m.k")
                .arg(marks);
        QVariantList values = {invoiceId, invoiceId, date, date, invoiceId, date, date};
        values << ids << date << date << ids;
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
    out.value = std::llround(figures.value);
    return out;
}
