#pragma once

#include "inventory/masters/engine/ItemCodeLayout.h"

#include <QList>
#include <QString>

class Database;

// One item-group level as the cache keeps it.
struct SathGrohRow
{
    int ID_SG = 0;
    int Code_SG = 0;
    QString Name_SG;
    int Len_SG = 0;
};

// The item-level cache of the working period, read wherever an item code
// is checked. Written only by LoadSathGroh.
struct ItemLevelCache
{
    QList<SathGrohRow> SathGrohList; // entry k - 1 is level k
    int SathGrohCount = 0;
    int KalaCodeLen = 0; // 0 while the period has no levels

    ItemCodeLayout layout() const;
};
const ItemLevelCache &ItemLevels();

// Reads A_SathGroh of `db` into the cache. A failed read keeps the cache
// and answers false; a period without levels empties it, so nothing of the
// period before survives.
bool LoadSathGroh(Database &db);

// The layout stored in `db` (not the cache); false when the read failed.
bool ReadItemCodeLayout(Database &db, ItemCodeLayout *layout, QList<int> *levelIds = nullptr);

// Saves of the level window. While any group exists, a change that would
// change what stored codes mean is refused: a changed number or length, a
// new level that is not the new last one. A name or colour change and a
// new last level stay allowed (the latter only while no item exists). A layout the tables cannot hold (more than
// nine levels, codes too long) is refused in any case.
struct ItemLevelInput
{
    int id = 0; // 0: a new level
    int code = 0;
    QString name;
    int length = 0;
    int color = 0;
};

enum class ItemLevelSaveResult { Saved, Invalid, GroupsExist, ItemsExist, TooMany, NotFound, Failed };
ItemLevelSaveResult SaveItemLevel(Database &db, const ItemLevelInput &level, int *savedId = nullptr,
                                  QString *error = nullptr);

// A level with groups is never deleted; while any group exists only the
// last level may go.
enum class ItemLevelDeleteResult { Deleted, GroupsExist, InUse, NotFound, Failed };
ItemLevelDeleteResult DeleteItemLevel(Database &db, int id, QString *error = nullptr);

// Renumbers the levels 1..n in their present order.
bool SortItemLevels(Database &db, QString *error = nullptr);

// The number offered for a new level: the one after the largest, 1 when none.
int NextItemLevelCode(Database &db);
