#include "inventory/invoices/engine/MovementSums.h"

#include "core/Database.h"
#include "core/HeldKeys.h"
#include "core/KeptStatements.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The key space of HoldKeys that holds items.
constexpr int ItemKeys = 1;

// Items per statement: well inside either engine's limit of bound values.
constexpr qsizetype ItemsPerStatement = 100;

// Each counted line of both tables with its item and date, signed (in +,
// out -): quantity, value (Num_K x Price_M) and both again without the
// sales. `invoiceTerms` and `noteTerms` narrow the lines (" AND ..."). Each
// table is read along its card index (item, date, kind, ...).
QString daySums(const QString &invoiceTerms, const QString &noteTerms)
{
    const QLatin1String iq(InvoiceLineQuantity), iv(InvoiceLineValue), nq(NoteLineQuantity), nv(NoteLineValue);
    return QStringLiteral("SELECT m.k, m.d, SUM(m.q), SUM(m.v), SUM(m.qb), SUM(m.vb) FROM (") +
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
                          "substr(Date_KR, 1, 7), SUM(Num_KR), SUM(Price_KR) FROM A_Kala_Rooz%1 "
                          "GROUP BY ID_K, substr(Date_KR, 1, 7)")
        .arg(terms);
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
