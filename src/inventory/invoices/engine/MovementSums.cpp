#include "inventory/invoices/engine/MovementSums.h"

#include "core/Database.h"
#include "core/KeptStatements.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Pairs per statement: well inside either engine's limit of bound values,
// and few statement texts for the kept statements.
constexpr qsizetype PairsPerStatement = 100;

// Each counted line of both tables with its item and date, signed (in +,
// out -): quantity, value (Num_K x Price_M) and both again without the
// sales. `invoiceTerms` and `noteTerms` narrow the lines (" AND ..."). Each
// table is read along its card index (item, date, kind, ...).
QString daySums(const QString &invoiceTerms, const QString &noteTerms)
{
    return QStringLiteral(
               "SELECT m.k, m.d, SUM(m.q), SUM(m.v), SUM(m.qb), SUM(m.vb) FROM ("
               " SELECT ID_K AS k, Date_FF AS d,"
               "  CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS q,"
               "  CASE WHEN Noe_FF IN (1, 7) THEN Num_K * Price_M ELSE -(Num_K * Price_M) END AS v,"
               "  CASE WHEN Noe_FF = 2 THEN 0 WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS qb,"
               "  CASE WHEN Noe_FF = 2 THEN 0 WHEN Noe_FF IN (1, 7) THEN Num_K * Price_M ELSE -(Num_K * Price_M) END AS vb"
               " FROM A_FFaktor WHERE Noe_FF IN (1, 2, 6, 7) AND Date_FF IS NOT NULL%1"
               " UNION ALL"
               " SELECT ID_K, Date_SAH, CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END,"
               "  CASE WHEN Noe_AH = 2 THEN Num_K * Price_M ELSE -(Num_K * Price_M) END,"
               "  CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END,"
               "  CASE WHEN Noe_AH = 2 THEN Num_K * Price_M ELSE -(Num_K * Price_M) END"
               " FROM A_HavaleS WHERE Noe_AH IN (1, 2) AND Date_SAH IS NOT NULL%2"
               ") m GROUP BY m.k, m.d")
        .arg(invoiceTerms, noteTerms);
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

// `count` terms `term` joined by OR.
QString anyOf(const QString &term, qsizetype count)
{
    QStringList terms;
    for (qsizetype i = 0; i < count; ++i)
        terms << term;
    return QLatin1Char('(') + terms.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

DbResult syncDays(Database &db, const QList<std::pair<qint64, QString>> &days)
{
    QVariantList pairs;
    for (const auto &[item, date] : days)
        pairs << item << date;
    const qsizetype n = days.size();
    DbResult r = Sql::execKept(
        db, QStringLiteral("DELETE FROM A_Kala_Rooz WHERE ") + anyOf(QStringLiteral("(ID_K = ? AND Date_KR = ?)"), n),
        pairs);
    if (!r)
        return r;
    return Sql::execKept(db,
                         insertDays + daySums(QStringLiteral(" AND ") +
                                                  anyOf(QStringLiteral("(ID_K = ? AND Date_FF = ?)"), n),
                                              QStringLiteral(" AND ") +
                                                  anyOf(QStringLiteral("(ID_K = ? AND Date_SAH = ?)"), n)),
                         pairs + pairs);
}

DbResult syncMonths(Database &db, const QList<std::pair<qint64, QString>> &months)
{
    QVariantList keys, ranges;
    for (const auto &[item, month] : months) {
        keys << item << month;
        ranges << item << month << month + QStringLiteral("/99");
    }
    const qsizetype n = months.size();
    DbResult r = Sql::execKept(
        db, QStringLiteral("DELETE FROM A_Kala_Mah WHERE ") + anyOf(QStringLiteral("(ID_K = ? AND Mah_KM = ?)"), n),
        keys);
    if (!r)
        return r;
    return Sql::execKept(
        db, monthSums(QStringLiteral(" WHERE ") + anyOf(QStringLiteral("(ID_K = ? AND Date_KR >= ? AND Date_KR <= ?)"), n)),
        ranges);
}

// Runs `step` over `pairs` in sorted slices.
DbResult inSlices(QList<std::pair<qint64, QString>> pairs,
                  const std::function<DbResult(Database &, const QList<std::pair<qint64, QString>> &)> &step,
                  Database &db)
{
    std::sort(pairs.begin(), pairs.end());
    DbResult r;
    r.ok = true;
    for (qsizetype from = 0; from < pairs.size() && r; from += PairsPerStatement)
        r = step(db, pairs.mid(from, PairsPerStatement));
    return r;
}

} // namespace

DbResult SyncMovementSums(Database &db, const MovementDays &touched)
{
    QList<std::pair<qint64, QString>> days;
    QSet<std::pair<qint64, QString>> months;
    for (const auto &day : touched) {
        if (day.second.isNull())
            continue;
        days << day;
        months.insert({day.first, day.second.left(7)});
    }
    DbResult r = inSlices(days, syncDays, db);
    if (r)
        r = inSlices(months.values(), syncMonths, db);
    return r;
}

DbResult RebuildMovementSums(Database &db)
{
    Transaction tx(db);
    if (!tx.isActive())
        return Sql::stepFailed(db, "BEGIN");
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
    MovementDays days;
    DbResult r = AddDocumentDays(db, MovementDocument::Invoice, invoiceId, days);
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
