/*
 * Keeps the item-group levels in a cache and guards changes to their table. LoadSathGroh fills the
 * cache that ItemLevels hands out read-only, while saving and deleting work on rows read afresh
 * from the database. Both refuse a change that would alter the meaning of stored group and item
 * codes. They do not touch the cache, so a caller has to reload it after a change.
 */
#include "inventory/masters/engine/ItemLevels.h"

#include "core/Database.h"
#include "core/LevelTable.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace {
const LevelTable SathGroh{QStringLiteral("A_SathGroh"), QStringLiteral("ID_SG"), QStringLiteral("Code_SG"),
                          QStringLiteral("Len_SG")};

ItemLevelCache &cache()
{
    static ItemLevelCache c;
    return c;
}

// -1 when the count failed.
qint64 groupCount(Database &db)
{
    // The -1 lets callers tell a failed count from an empty table; treating failure as 0 would
    // switch off the checks on existing groups.
    const DbResult r = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM A_Groh"));
    return r.ok ? r.toInt() : -1;
}
} // namespace

ItemCodeLayout ItemLevelCache::layout() const
{
    QList<int> lengths;
    for (const SathGrohRow &s : SathGrohList)
        lengths << s.Len_SG;
    return ItemCodeLayout(lengths);
}

const ItemLevelCache &ItemLevels()
{
    return cache();
}

bool LoadSathGroh(Database &db)
{
    // Filled on the side and copied over only when the whole read worked, so a failure leaves the
    // old cache intact.
    ItemLevelCache loaded;
    const DbResult r = Sql::forEach(
        db, QStringLiteral("SELECT ID_SG, Code_SG, Name_SG, Len_SG FROM A_SathGroh ORDER BY Code_SG, ID_SG"), {},
        [&](const QSqlQuery &q) {
            SathGrohRow s;
            s.ID_SG = q.value(0).toInt();
            s.Code_SG = q.value(1).toInt();
            s.Name_SG = q.value(2).toString();
            // Keeps the low byte, so the length is between 0 and 255; a stored 258 would read as
            // 2.
            s.Len_SG = q.value(3).toInt() & 0xFF;
            loaded.SathGrohList << s;
            return true;
        });
    if (!r.ok)
        return false;
    loaded.SathGrohCount = int(loaded.SathGrohList.size());
    // Without levels the layout would still give 2 + 3 = 5 digits, so 0 is set to mark that no
    // item code exists yet.
    loaded.KalaCodeLen = loaded.SathGrohCount > 0 ? loaded.layout().itemCodeLength() : 0;
    cache() = loaded;
    return true;
}

bool ReadItemCodeLayout(Database &db, ItemCodeLayout *layout, QList<int> *levelIds)
{
    QList<StoredLevel> levels;
    // On failure neither output is written.
    if (!ReadStoredLevels(db, SathGroh, &levels, nullptr))
        return false;
    QList<int> lengths;
    QList<int> ids;
    for (const StoredLevel &s : std::as_const(levels)) {
        lengths << s.length;
        ids << s.id;
    }
    *layout = ItemCodeLayout(lengths);
    if (levelIds)
        *levelIds = ids;
    return true;
}

int NextItemLevelCode(Database &db)
{
    return NextLevelNumber(db, SathGroh);
}

bool SortItemLevels(Database &db, QString *error)
{
    return RenumberLevels(db, SathGroh, error);
}

ItemLevelSaveResult SaveItemLevel(Database &db, const ItemLevelInput &level, int *savedId, QString *error)
{
    if (level.code < 1 || level.name.trimmed().isEmpty() || level.length < 1 ||
        level.length > ItemCodeLayout::MaxSegmentLength)
        return ItemLevelSaveResult::Invalid;

    // Checks, write and renumbering share this transaction, and a refusal returns before the
    // commit.
    Transaction t(db);
    if (!t.isActive())
        return ItemLevelSaveResult::Failed;
    QList<StoredLevel> levels;
    if (!ReadStoredLevels(db, SathGroh, &levels, error))
        return ItemLevelSaveResult::Failed;
    const qint64 groups = groupCount(db);
    if (groups < 0)
        return ItemLevelSaveResult::Failed;

    // Collects the lengths as they would be after the save, with the edited row's new length in
    // place of its old one. maxCode leaves the edited row out.
    QList<int> lengths;
    int maxCode = 0;
    // Points into levels, so that list must not be changed while stored is in use.
    const StoredLevel *stored = nullptr;
    for (const StoredLevel &s : std::as_const(levels)) {
        if (s.id == level.id) {
            stored = &s;
            lengths << level.length;
            continue;
        }
        lengths << s.length;
        maxCode = qMax(maxCode, s.code);
    }
    // A positive id must exist; an id of 0 or below means a new level.
    if (level.id > 0 && !stored)
        return ItemLevelSaveResult::NotFound;
    // Appending at the end is enough even for a lower code, because isValid looks at the count,
    // the single lengths and their sum, not at the order.
    if (!stored)
        lengths << level.length;
    if (!ItemCodeLayout(lengths).isValid())
        return ItemLevelSaveResult::TooMany;
    // With groups present, a stored level may only be renamed, and a new one must come after the
    // others. With codes 1, 2 and 3, a new level 3 is refused, while 4 goes on to the item check.
    if (groups > 0) {
        const bool moves =
            stored ? (stored->code != level.code || stored->length != level.length) : level.code <= maxCode;
        if (moves)
            return ItemLevelSaveResult::GroupsExist;
        // Items sit on the last level: a new last level would leave them
        // on a level that holds no items and with codes of the old length.
        if (!stored) {
            const DbResult items = Sql::first(db, QStringLiteral("SELECT 1 FROM A_Kala LIMIT 1"));
            // A failed query and an empty result are different things: only the first ends the
            // save here.
            if (!items)
                return ItemLevelSaveResult::Failed;
            if (items.found)
                return ItemLevelSaveResult::ItemsExist;
        }
    }

    DbResult r;
    if (stored) {
        r = Sql::exec(db,
                      QStringLiteral("UPDATE A_SathGroh SET Code_SG = ?, Name_SG = ?, Len_SG = ?, Color_SG = ? "
                                     "WHERE ID_SG = ?"),
                      {level.code, level.name, level.length, level.color, level.id});
    } else {
        // Run as a query that returns a row, since RETURNING delivers the new id that the caller
        // needs.
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG, Color_SG) "
                                      "VALUES (?, ?, ?, ?) RETURNING ID_SG"),
                       {level.code, level.name, level.length, level.color});
    }
    if (!r) {
        Sql::TellError(error, r);
        return ItemLevelSaveResult::Failed;
    }
    const int id = stored ? level.id : int(r.toInt());
    // Renumbering comes before the commit, so if it fails the save is not kept either.
    if (!SortItemLevels(db, error) || !t.commit())
        return ItemLevelSaveResult::Failed;
    if (savedId)
        *savedId = id;
    return ItemLevelSaveResult::Saved;
}

ItemLevelDeleteResult DeleteItemLevel(Database &db, int id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return ItemLevelDeleteResult::Failed;
    QList<StoredLevel> levels;
    if (!ReadStoredLevels(db, SathGroh, &levels, error))
        return ItemLevelDeleteResult::Failed;
    int index = -1;
    for (int i = 0; i < levels.size(); ++i) {
        if (levels[i].id == id)
            index = i;
    }
    if (index < 0)
        return ItemLevelDeleteResult::NotFound;
    const DbResult used = Sql::first(db, QStringLiteral("SELECT 1 FROM A_Groh WHERE ID_SG = ? LIMIT 1"), {id});
    if (!used)
        return ItemLevelDeleteResult::Failed;
    // Tested before the general rule below, so a level with groups of its own is reported as in
    // use whatever its position.
    if (used.found)
        return ItemLevelDeleteResult::InUse;
    const qint64 groups = groupCount(db);
    if (groups < 0)
        return ItemLevelDeleteResult::Failed;
    // While any groups exist, only the last level may go. Taking an unused one from the middle
    // would shift the segments of the levels after it.
    if (groups > 0 && index != levels.size() - 1)
        return ItemLevelDeleteResult::GroupsExist;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM A_SathGroh WHERE ID_SG = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        return ItemLevelDeleteResult::Failed;
    }
    // As in a save, the delete counts only once renumbering and commit have both worked.
    if (!SortItemLevels(db, error) || !t.commit())
        return ItemLevelDeleteResult::Failed;
    return ItemLevelDeleteResult::Deleted;
}
