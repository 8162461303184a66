/*
 * Reads the rows of a level table by order number, finds the next free number at the end and
 * closes gaps by renumbering. The table and column names go into the SQL text from the LevelTable,
 * since names cannot be bound, while the new numbers and ids are bound values.
 */
#include "core/LevelTable.h"

#include "core/Database.h"
#include "core/Sql.h"

#include <QSqlQuery>

bool ReadStoredLevels(Database &db, const LevelTable &t, QList<StoredLevel> *levels, QString *error)
{
    const DbResult r = Sql::forEach(db,
                                    QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %2, %1")
                                        .arg(t.id, t.code, t.length, t.table),
                                    {}, [&](const QSqlQuery &q) {
                                        levels->append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
                                        return true;
                                    });
    if (!r)
        Sql::TellError(error, r);
    return r.ok;
}

int NextLevelNumber(Database &db, const LevelTable &t)
{
    const DbResult r = Sql::first(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.code, t.table));
    return r.ok ? int(r.toInt(0, 0)) + 1 : 1;
}

bool RenumberLevels(Database &db, const LevelTable &t, QString *error)
{
    QList<StoredLevel> levels;
    if (!ReadStoredLevels(db, t, &levels, error))
        return false;
    Transaction tx(db);
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.table, t.code, t.id);
    // Codes 1, 4, 4 become 1, 2, 3: the first row is already right and is not written, and the two
    // equal codes are told apart by id, the second sort key of ReadStoredLevels.
    for (int i = 0; i < levels.size(); ++i) {
        if (levels[i].code == i + 1)
            continue;
        const DbResult r = Sql::exec(db, update, {i + 1, levels[i].id});
        if (!r) {
            Sql::TellError(error, r);
            return false;
        }
    }
    return tx.commit();
}
