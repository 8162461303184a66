/*
 * Keeps the account levels in a process-wide cache and edits the table behind it. LoadSotoh and
 * ResetLevelCache replace the cache as a whole and then run the listeners. SaveLevel and
 * DeleteLevel check a change against the stored levels and the number of accounts, write it,
 * renumber and commit. They do not refill the cache themselves, so callers need LoadSotoh
 * afterwards to see the new layout there.
 */
#include "ledger/accounts/engine/AccountLevels.h"

#include "core/Database.h"
#include "core/LevelTable.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace {
const LevelTable Sath{QStringLiteral("H_Sath"), QStringLiteral("ID_ST"), QStringLiteral("Code_ST"),
                      QStringLiteral("Len_ST")};

LevelCache &cache()
{
    // A local static is built on first use, so the cache can be reached even while other globals
    // are still being initialised.
    static LevelCache c;
    return c;
}

QList<std::function<void()>> &listeners()
{
    static QList<std::function<void()>> l;
    return l;
}

void notify()
{
    for (const auto &l : std::as_const(listeners()))
        l();
}

// -1 when the count failed.
qint64 accountCount(Database &db)
{
    // A failed count must stay apart from 0, because 0 accounts lifts the restrictions on changing
    // levels.
    const DbResult r = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Norek"));
    return r.ok ? r.toInt() : -1;
}
} // namespace

AccountCodeRules LevelCache::rules() const
{
    QList<int> lengths;
    for (const SathLevel &s : Sotoh)
        lengths << s.Len_ST;
    return AccountCodeRules(lengths);
}

const LevelCache &AccountLevels()
{
    return cache();
}

void AddLevelCacheListener(std::function<void()> listener)
{
    listeners() << std::move(listener);
}

void ResetLevelCache()
{
    // The cache is replaced before the listeners run, since they read the new values through
    // AccountLevels().
    cache() = LevelCache();
    notify();
}

bool LoadSotoh(Database &db)
{
    // The rows are gathered in a local copy, so a read that fails halfway leaves the shared cache
    // whole.
    LevelCache loaded;
    const DbResult r =
        Sql::forEach(db, QStringLiteral("SELECT ID_ST, Code_ST, Name_ST, Len_ST FROM H_Sath ORDER BY Code_ST, ID_ST"),
                     {}, [&](const QSqlQuery &q) {
                         SathLevel s;
                         s.ID_ST = q.value(0).toInt();
                         s.Code_ST = q.value(1).toInt();
                         s.Name_ST = q.value(2).toString();
                         // Only the low byte is kept, so a stored 260 counts as 4; a null gives 0.
                         s.Len_ST = q.value(3).toInt() & 0xFF;
                         loaded.Sotoh << s;
                         loaded.NorekCodeLength += s.Len_ST;
                         return true;
                     });
    if (!r.ok)
        return false;
    // This counts as success, yet no listener runs because nothing changed.
    if (loaded.Sotoh.isEmpty())
        return true;
    loaded.SotohCount = int(loaded.Sotoh.size());
    cache() = loaded;
    notify();
    return true;
}

int NextLevelCode(Database &db)
{
    return NextLevelNumber(db, Sath);
}

bool Sort_Sotoh(Database &db, QString *error)
{
    return RenumberLevels(db, Sath, error);
}

LevelSaveResult SaveLevel(Database &db, const LevelInput &level, int *savedId, QString *error)
{
    if (level.code < 1 || level.name.trimmed().isEmpty() || level.length < 1 ||
        level.length > AccountCodeRules::MaxSegmentLength)
        return LevelSaveResult::Invalid;

    // The levels and the account count are read inside the same transaction as the write, so the
    // checks and the change belong together.
    Transaction t(db);
    if (!t.isActive())
        return LevelSaveResult::Failed;
    QList<StoredLevel> levels;
    if (!ReadStoredLevels(db, Sath, &levels, error))
        return LevelSaveResult::Failed;
    const qint64 accounts = accountCount(db);
    if (accounts < 0)
        return LevelSaveResult::Failed;

    // The total is the complete code length after the save: the new length plus those of all other
    // levels. With 2, 3 and 4 stored, changing the 3 to 5 gives 5 + 2 + 4 = 11. The edited level
    // is skipped in the loop, otherwise its old length would count as well.
    int total = level.length;
    int maxCode = 0;
    const StoredLevel *stored = nullptr;
    for (const StoredLevel &s : std::as_const(levels)) {
        if (s.id == level.id) {
            stored = &s;
            continue;
        }
        total += s.length;
        maxCode = qMax(maxCode, s.code);
    }
    if (level.id > 0 && !stored)
        return LevelSaveResult::NotFound;
    if (total > AccountCodeRules::MaxCodeLength)
        return LevelSaveResult::TooLong;
    if (accounts > 0) {
        // With levels 1 to 3 stored, a new level needs number 4 or above; number 2 would push
        // later segments along and give existing codes another meaning. An edit passes when number
        // and length are unchanged.
        const bool moves =
            stored ? (stored->code != level.code || stored->length != level.length) : level.code <= maxCode;
        if (moves)
            return LevelSaveResult::ChangesStoredCodes;
    }

    DbResult r;
    if (stored) {
        r = Sql::exec(
            db, QStringLiteral("UPDATE H_Sath SET Code_ST = ?, Name_ST = ?, Len_ST = ?, Color_ST = ? WHERE ID_ST = ?"),
            {level.code, level.name, level.length, level.color, level.id});
    } else {
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) VALUES (?, ?, ?, ?) "
                                      "RETURNING ID_ST"),
                       {level.code, level.name, level.length, level.color});
    }
    if (!r) {
        Sql::TellError(error, r);
        return LevelSaveResult::Failed;
    }
    // The id is handed back rather than the number, because the renumbering below can change the
    // number.
    const int id = stored ? level.id : int(r.toInt());
    if (!Sort_Sotoh(db, error) || !t.commit())
        return LevelSaveResult::Failed;
    if (savedId)
        *savedId = id;
    return LevelSaveResult::Saved;
}

LevelDeleteResult DeleteLevel(Database &db, int id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return LevelDeleteResult::Failed;
    QList<StoredLevel> levels;
    if (!ReadStoredLevels(db, Sath, &levels, error))
        return LevelDeleteResult::Failed;
    int index = -1;
    for (int i = 0; i < levels.size(); ++i) {
        if (levels[i].id == id)
            index = i;
    }
    if (index < 0)
        return LevelDeleteResult::NotFound;
    const qint64 accounts = accountCount(db);
    if (accounts < 0)
        return LevelDeleteResult::Failed;
    if (accounts > 0) {
        // Only the last level may go, and only while no account is on it.
        if (index != levels.size() - 1)
            return LevelDeleteResult::ChangesStoredCodes;
        // The result has two separate answers: whether the query worked, and whether it found a
        // row. No row means the level is unused.
        const DbResult used = Sql::first(db, QStringLiteral("SELECT 1 FROM Norek WHERE ID_ST = ? LIMIT 1"), {id});
        if (!used)
            return LevelDeleteResult::Failed;
        if (used.found)
            return LevelDeleteResult::InUse;
    }
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM H_Sath WHERE ID_ST = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        return LevelDeleteResult::Failed;
    }
    // Deleting can leave a gap in the numbers, so the renumbering is part of the same transaction
    // and its failure prevents the commit.
    if (!Sort_Sotoh(db, error) || !t.commit())
        return LevelDeleteResult::Failed;
    return LevelDeleteResult::Deleted;
}
