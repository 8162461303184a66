/*
 * Turns tables into lists of strings that a test can compare before and after an action. A table
 * that cannot be read adds a failure line in place of its rows, and the snapshot goes on to the
 * next table.
 */
#include "support/TableSnapshot.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList TableRows(Database &db, const QString &table, const QString &key)
{
    QStringList out;
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key)))
        return FailedRead(q.lastError().text());
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList FailedRead(const QString &error)
{
    // The count runs through the whole process, so two failures with the same text still differ:
    // "read failed (1): x", then "read failed (2): x".
    static int failures = 0;
    return {QStringLiteral("read failed (%1): %2").arg(++failures).arg(error)};
}

QStringList TableSnapshot(Database &db, const QList<std::pair<QString, QString>> &tablesAndKeys)
{
    QStringList out;
    for (const auto &[table, key] : tablesAndKeys)
        out << TableRows(db, table, key) << QStringLiteral("--");
    return out;
}
