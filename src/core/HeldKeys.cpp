/*
 * Takes PostgreSQL transaction-level advisory locks for a list of keys, sorted and without
 * duplicates, and stops at the first statement that fails. On SQLite it reports success without
 * running anything.
 */
#include "core/HeldKeys.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

DbResult HoldKeys(Database &db, int space, QList<qint64> keys)
{
    DbResult r;
    if (db.dialect() == Dialect::SQLite) {
        r.ok = true;
        return r;
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // A function in the select list runs after the sort, row by row.
    constexpr qsizetype KeysPerStatement = 500;
    // 1200 keys go in three statements of 500, 500 and 200. The whole list is sorted before it is
    // cut, so the ascending order also holds from one statement to the next.
    for (qsizetype from = 0; from < keys.size(); from += KeysPerStatement) {
        const QList<qint64> part = keys.mid(from, KeysPerStatement);
        QStringList rows;
        for (qsizetype i = 0; i < part.size(); ++i)
            rows << QStringLiteral("(CAST(? AS INTEGER))");
        r.sql = QStringLiteral("SELECT pg_advisory_xact_lock(%1, k) FROM (VALUES %2) AS v(k) ORDER BY k")
                    .arg(space)
                    .arg(rows.join(QLatin1String(", ")));
        QSqlQuery q(db.sql());
        q.prepare(r.sql);
        for (const qint64 key : part)
            q.addBindValue(key);
        if (!q.exec()) {
            r.error = q.lastError();
            db.noteFailure();
            return r;
        }
    }
    r.ok = true;
    return r;
}
