#include "inventory/invoices/engine/Kala_PA.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Movements of one item up to a date, summed per date in date order: the
// signed quantity (in +, out -) and the signed value (quantity x stored
// unit cost). Invoice lines by kind (1 purchase and 7 sales return in,
// 2 sale and 6 purchase return out), note lines by direction (2 in, 1 out).
const QString movementsByDate =
    QStringLiteral("SELECT m.d, SUM(m.q), SUM(m.v) FROM ("
                   " SELECT f.Date_F AS d,"
                   "  CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE -l.Num_K END AS q,"
                   "  CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K * l.Price_M ELSE -(l.Num_K * l.Price_M) END AS v"
                   " FROM A_FFaktor l JOIN A_Faktor f ON f.ID_F = l.ID_F"
                   " WHERE l.ID_K = ? AND l.Noe_FF IN (1, 2, 6, 7) AND l.ID_F <> ? AND f.Date_F <= ?"
                   "  AND NOT (l.Noe_FF = 2 AND f.Date_F = ?)"
                   " UNION ALL"
                   " SELECT h.Date_AH,"
                   "  CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE -s.Num_K END,"
                   "  CASE WHEN s.Noe_AH = 2 THEN s.Num_K * s.Price_M ELSE -(s.Num_K * s.Price_M) END"
                   " FROM A_HavaleS s JOIN A_Havale h ON h.ID_AH = s.ID_AH"
                   " WHERE s.ID_K = ? AND s.Noe_AH IN (1, 2) AND s.ID_AH <> ? AND h.Date_AH <= ?"
                   ") m GROUP BY m.d ORDER BY m.d");

// The average of a value over a positive quantity, half away from zero;
// -1 when there is none to take (no stock, or a negative value).
qint64 averageOf(long double value, long double quantity)
{
    if (quantity <= QuantityEpsilon || value < 0)
        return -1;
    return std::llround(value / quantity);
}

} // namespace

MovingAverage Kala_PA(Database &db, qint64 itemId, qint64 excludeInvoice, qint64 excludeNote, const QString &date)
{
    MovingAverage out;
    long double q = 0, v = 0;
    qint64 lastPositive = 0;
    const DbResult r =
        Sql::forEach(db, movementsByDate, {itemId, excludeInvoice, date, date, itemId, excludeNote, date},
                     [&](const QSqlQuery &row) {
                         q += row.value(1).toDouble();
                         v += row.value(2).toDouble();
                         const qint64 avg = averageOf(v, q);
                         if (avg > 0)
                             lastPositive = avg;
                         return true;
                     });
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    out.quantity = static_cast<double>(q);
    out.value = std::llround(v);
    const qint64 avg = averageOf(v, q);
    out.cost = avg >= 0 ? avg : lastPositive;
    return out;
}

StockOnHand Kala_MJ(Database &db, qint64 itemId)
{
    StockOnHand out;
    const DbResult r = Sql::first(db, QStringLiteral("SELECT Num_K FROM Kala_MJ WHERE ID_K = ?"), {itemId});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    out.quantity = r.value().toDouble();
    return out;
}
