#include "inventory/invoices/engine/MovementSums.h"

#include "core/Database.h"
#include "core/HeldKeys.h"
#include "core/KeptStatements.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

// The key space of HoldKeys that holds items.
constexpr int ItemKeys = 1;

// Items per statement: well inside either engine's limit of bound values.
constexpr qsizetype ItemsPerStatement = 100;

// A sum kept to four decimals: the same figure whatever the order its
// terms were added in (exact NUMERIC on PostgreSQL).
QString rounded(const QString &sum)
{
    return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), 4)").arg(sum);
}

// Each counted line of both tables with its item and date, signed (in +,
// out -): quantity, value (Num_K x Price_M) and both again without the
// sales. `invoiceTerms` and `noteTerms` narrow the lines (" AND ..."). Each
// table is read along its card index (item, date, kind, ...).
QString daySums(const QString &invoiceTerms, const QString &noteTerms)
{
    const QLatin1String iq(InvoiceLineQuantity), iv(InvoiceLineValue), nq(NoteLineQuantity), nv(NoteLineValue);
    return QStringLiteral("SELECT m.k, m.d, ") + rounded(QStringLiteral("SUM(m.q)")) + QStringLiteral(", ") +
           rounded(QStringLiteral("SUM(m.v)")) + QStringLiteral(", ") + rounded(QStringLiteral("SUM(m.qb)")) +
           QStringLiteral(", ") + rounded(QStringLiteral("SUM(m.vb)")) + QStringLiteral(" FROM (") +
           QStringLiteral(" SELECT ID_K AS k, Date_FF AS d, ") + iq + QStringLiteral(" AS q, ") + iv +
           QStringLiteral(" AS v, CASE WHEN Noe_FF = 2 THEN 0 ELSE ") + iq +
           QStringLiteral(" END AS qb, CASE WHEN Noe_FF = 2 THEN 0 ELSE ") + iv +
           QStringLiteral(" END AS vb FROM A_FFaktor WHERE Noe_FF IN (1, 2, 6, 7) AND Date_FF IS NOT NULL") +
           invoiceTerms + QStringLiteral(" UNION ALL SELECT ID_K, Date_SAH, ") + nq + QStringLiteral(", ") + nv +
           QStringLiteral(", ") + nq + QStringLiteral(", ") + nv +
           QStringLiteral(" FROM A_HavaleS WHERE Noe_AH IN (1, 2) AND Date_SAH IS NOT NULL") + noteTerms +
           QStringLiteral(") m GROUP BY m.k, m.d");
}

const QString insertDays =
    QStringLiteral("INSERT INTO A_Kala_Rooz (ID_K, Date_KR, Num_KR, Price_KR, NumBF_KR, PriceBF_KR) ");

// A month's day rows: its dates are 'YYYY/MM/DD'.
QString monthSums(const QString &terms)
{
    return QStringLiteral("INSERT INTO A_Kala_Mah (ID_K, Mah_KM, Num_KM, Price_KM) SELECT ID_K, "
                          "substr(Date_KR, 1, 7), %2, %3 FROM A_Kala_Rooz%1 "
                          "GROUP BY ID_K, substr(Date_KR, 1, 7)")
        .arg(terms, rounded(QStringLiteral("SUM(Num_KR)")), rounded(QStringLiteral("SUM(Price_KR)")));
}

// Items by the date (or month) they were touched on.
using ItemsByKey = QMap<QString, QSet<qint64>>;

// Runs `step` for each key with its items, at most ItemsPerStatement items
// a statement: `marks` is their "?, ?, ..." list.
DbResult eachKey(const ItemsByKey &groups,
                 const std::function<DbResult(const QString &key, const QString &marks, const QVariantList &items)> &step)
{
    DbResult r;
    r.ok = true;
    for (auto g = groups.cbegin(); g != groups.cend() && r; ++g) {
        QList<qint64> items = g.value().values();
        std::sort(items.begin(), items.end());
        for (qsizetype from = 0; from < items.size() && r; from += ItemsPerStatement) {
            QVariantList ids;
            QStringList marks;
            for (const qint64 id : items.mid(from, ItemsPerStatement)) {
                ids << id;
                marks << QStringLiteral("?");
            }
            r = step(g.key(), marks.join(QLatin1String(", ")), ids);
        }
    }
    return r;
}

// One date's items: their day rows from that day's lines.
DbResult syncDay(Database &db, const QString &date, const QString &marks, const QVariantList &items)
{
    DbResult r = Sql::execKept(db, QStringLiteral("DELETE FROM A_Kala_Rooz WHERE ID_K IN (%1) AND Date_KR = ?").arg(marks),
                               items + QVariantList{date});
    if (!r)
        return r;
    return Sql::execKept(db,
                         insertDays + daySums(QStringLiteral(" AND ID_K IN (%1) AND Date_FF = ?").arg(marks),
                                              QStringLiteral(" AND ID_K IN (%1) AND Date_SAH = ?").arg(marks)),
                         items + QVariantList{date} + items + QVariantList{date});
}

// One month's items: their month rows from the month's day rows.
DbResult syncMonth(Database &db, const QString &month, const QString &marks, const QVariantList &items)
{
    DbResult r = Sql::execKept(db, QStringLiteral("DELETE FROM A_Kala_Mah WHERE ID_K IN (%1) AND Mah_KM = ?").arg(marks),
                               items + QVariantList{month});
    if (!r)
        return r;
    return Sql::execKept(
        db, monthSums(QStringLiteral(" WHERE ID_K IN (%1) AND Date_KR >= ? AND Date_KR <= ?").arg(marks)),
        items + QVariantList{month, month + QStringLiteral("/99")});
}

} // namespace

DbResult HoldItems(Database &db, const QList<qint64> &items, MovementDocument document, qint64 documentId)
{
    QList<qint64> all = items;
    DbResult r;
    r.ok = true;
    // SQLite's write transaction holds the whole file: no lines to read.
    if (db.dialect() == Dialect::SQLite)
        return r;
    if (documentId > 0) {
        const QString sql = document == MovementDocument::Invoice
                                ? QStringLiteral("SELECT ID_K FROM A_FFaktor WHERE ID_F = ?")
                                : QStringLiteral("SELECT ID_K FROM A_HavaleS WHERE ID_AH = ?");
        r = Sql::forEachKept(db, sql, {documentId}, [&](const QSqlQuery &q) {
            all << q.value(0).toLongLong();
            return true;
        });
        if (!r)
            return r;
    }
    return HoldKeys(db, ItemKeys, all);
}

DbResult SyncMovementSums(Database &db, const MovementDays &touched)
{
    // A road touches a date or two (its document's, before and after), so
    // the statements go per date with all its items.
    ItemsByKey days, months;
    QList<qint64> held;
    for (const auto &[item, date] : touched) {
        held << item;
        if (date.isNull())
            continue;
        days[date].insert(item);
        months[date.left(7)].insert(item);
    }
    DbResult r = HoldItems(db, held);
    if (!r)
        return r;
    r = eachKey(days, [&db](const QString &date, const QString &marks, const QVariantList &items) {
        return syncDay(db, date, marks, items);
    });
    if (r)
        r = eachKey(months, [&db](const QString &month, const QString &marks, const QVariantList &items) {
            return syncMonth(db, month, marks, items);
        });
    return r;
}

DbResult RebuildMovementSums(Database &db)
{
    Transaction tx(db);
    if (!tx.isActive())
        return Sql::stepFailed(db, "BEGIN");
    if (!db.holdOffWriters(QStringLiteral("A_Kala_Rooz")) || !db.holdOffWriters(QStringLiteral("A_Kala_Mah")))
        return Sql::stepFailed(db, "LOCK");
    DbResult r;
    for (const QString &sql : {QStringLiteral("DELETE FROM A_Kala_Rooz"), QStringLiteral("DELETE FROM A_Kala_Mah"),
                               insertDays + daySums(QString(), QString()), monthSums(QString())})
        if (!(r = Sql::exec(db, sql)))
            return r;
    if (!tx.commit())
        return Sql::stepFailed(db, "COMMIT");
    return r;
}

DbResult AddDocumentDays(Database &db, MovementDocument document, qint64 id, MovementDays &days)
{
    const QString sql = document == MovementDocument::Invoice
                            ? QStringLiteral("SELECT ID_K, Date_FF FROM A_FFaktor WHERE ID_F = ?")
                            : QStringLiteral("SELECT ID_K, Date_SAH FROM A_HavaleS WHERE ID_AH = ?");
    return Sql::forEachKept(db, sql, {id}, [&](const QSqlQuery &q) {
        days.insert({q.value(0).toLongLong(), q.value(1).toString()});
        return true;
    });
}

DbResult DeleteInvoiceRow(Database &db, qint64 invoiceId)
{
    DbResult r = HoldItems(db, {}, MovementDocument::Invoice, invoiceId);
    if (!r)
        return r;
    MovementDays days;
    r = AddDocumentDays(db, MovementDocument::Invoice, invoiceId, days);
    if (!r)
        return r;
    const DbResult deleted = Sql::exec(db, QStringLiteral("DELETE FROM A_Faktor WHERE ID_F = ?"), {invoiceId});
    if (!deleted)
        return deleted;
    r = SyncMovementSums(db, days);
    if (!r)
        return r;
    return deleted;
}

qint64 ToScaled(double x)
{
    return std::llround(x * 10000.0);
}

qint64 ToScaled(long double x)
{
    return std::llround(x * 10000.0L);
}

double FromScaled(qint64 scaled)
{
    return double(scaled) / 10000.0;
}

qint64 ScaledAverage(qint64 value, qint64 quantity)
{
    if (quantity <= 0 || value < 0)
        return -1;
    // Both carry the same scale: whole numbers, no rounding on the way.
    return (2 * value + quantity) / (2 * quantity);
}

DbResult AddDocumentQuantities(Database &db, MovementDocument document, qint64 id, int sign, StockChanges &changes)
{
    const QString sql =
        document == MovementDocument::Invoice
            ? QStringLiteral("SELECT ID_K, Date_FF, SUM(") + QLatin1String(InvoiceLineQuantity) +
                  QStringLiteral(") FROM A_FFaktor WHERE ID_F = ? AND Noe_FF IN (1, 2, 6, 7) GROUP BY ID_K, Date_FF")
            : QStringLiteral("SELECT ID_K, Date_SAH, SUM(") + QLatin1String(NoteLineQuantity) +
                  QStringLiteral(") FROM A_HavaleS WHERE ID_AH = ? AND Noe_AH IN (1, 2) GROUP BY ID_K, Date_SAH");
    return Sql::forEachKept(db, sql, {id}, [&](const QSqlQuery &q) {
        changes[q.value(0).toLongLong()][q.value(1).toString()] += sign * q.value(2).toDouble();
        return true;
    });
}

StockFloor FindStockBelowZero(Database &db, const StockChanges &changes)
{
    StockFloor out;
    out.ok = true;
    // The stock before `from` (its months, then its month's days), then each
    // day from `from` on; '' sorts before every date.
    static const QString walk = QStringLiteral(
        "SELECT '' AS d, COALESCE(SUM(Num_KM), 0) AS q FROM A_Kala_Mah WHERE ID_K = ? AND Mah_KM < ? "
        "UNION ALL SELECT '', COALESCE(SUM(Num_KR), 0) FROM A_Kala_Rooz WHERE ID_K = ? AND Date_KR > ? "
        "AND Date_KR < ? UNION ALL SELECT Date_KR, Num_KR FROM A_Kala_Rooz WHERE ID_K = ? AND Date_KR >= ? "
        "ORDER BY 1");
    QList<qint64> items = changes.keys();
    std::sort(items.begin(), items.end());
    for (const qint64 item : std::as_const(items)) {
        // The walk starts where the road's change, summed in date order,
        // first takes stock away.
        const QMap<QString, double> &byDate = changes[item];
        QString from;
        qint64 change = 0;
        for (auto d = byDate.cbegin(); d != byDate.cend() && from.isNull(); ++d) {
            change += ToScaled(d.value());
            if (change < 0)
                from = d.key();
        }
        if (from.isNull())
            continue;
        // Per date from `from` on: the day's movement and the road's change.
        QMap<QString, std::pair<qint64, qint64>> steps;
        qint64 stock = 0, lowered = 0;
        for (auto d = byDate.cbegin(); d != byDate.cend(); ++d) {
            if (d.key() < from)
                lowered += ToScaled(d.value());
            else
                steps[d.key()].second += ToScaled(d.value());
        }
        const QString month = from.left(7);
        const DbResult r =
            Sql::forEachKept(db, walk, {item, month, item, month, from, item, from}, [&](const QSqlQuery &q) {
                const QString date = q.value(0).toString();
                if (date.isEmpty())
                    stock += ToScaled(q.value(1).toDouble());
                else
                    steps[date].first += ToScaled(q.value(1).toDouble());
                return true;
            });
        if (!r) {
            out.ok = false;
            out.failure = r;
            return out;
        }
        bool below = false;
        for (auto s = steps.cbegin(); s != steps.cend() && !below; ++s) {
            stock += s.value().first;
            lowered += s.value().second;
            below = lowered < 0 && stock < 0;
        }
        if (!below)
            continue;
        out.itemId = item;
        const DbResult name = Sql::first(db, QStringLiteral("SELECT Name_K FROM A_Kala WHERE ID_K = ?"), {item});
        if (!name) {
            out.ok = false;
            out.failure = name;
        }
        out.itemName = name.value(0).toString();
        return out;
    }
    return out;
}
