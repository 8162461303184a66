#pragma once

#include "ledger/accounts/engine/AccountCodeRules.h"

#include <QList>
#include <QString>
#include <functional>

class Database;

// One account level as the cache keeps it.
struct SathLevel
{
    int ID_ST = 0;
    int Code_ST = 0;
    QString Name_ST;
    int Len_ST = 0;
};

// The level cache of the working period, read everywhere instead of
// H_Sath. Written only by LoadSotoh and reset when the period changes.
struct LevelCache
{
    QList<SathLevel> Sotoh; // entry k - 1 is level k
    int SotohCount = 0;
    int NorekCodeLength = 0; // length of a complete last-level code

    AccountCodeRules rules() const;
};
const LevelCache &AccountLevels();

// Fills the cache from H_Sath on `db`. A failed read keeps the cache and
// answers false; an empty table keeps it too (at start of a period the
// cache has been reset, so it is then empty). Listeners run after every
// load that changed the cache.
bool LoadSotoh(Database &db);
// Empties the cache: before a period is loaded, so nothing of the period
// before survives.
void ResetLevelCache();
// Called after every load or reset (the windows copy the complete length
// into the account picker's setting).
void AddLevelCacheListener(std::function<void()> listener);

// Saves of the levels window. With accounts stored, a change that would
// change what their codes mean is refused: a new level that is not the
// new last one, a changed number or length, deleting any level but an
// unused last one. Name and colour edits and a new last level stay
// allowed. A layout whose complete code would not fit the tables is
// refused in any case.
struct LevelInput
{
    int id = 0; // 0: a new level
    int code = 0;
    QString name;
    int length = 0;
    int color = 0;
};

enum class LevelSaveResult { Saved, Invalid, ChangesStoredCodes, TooLong, NotFound, Failed };

// Writes the level and renumbers the levels 1..n in one transaction.
LevelSaveResult SaveLevel(Database &db, const LevelInput &level, int *savedId = nullptr, QString *error = nullptr);

enum class LevelDeleteResult { Deleted, ChangesStoredCodes, InUse, NotFound, Failed };
LevelDeleteResult DeleteLevel(Database &db, int id, QString *error = nullptr);

// Renumbers the levels 1..n in their present order (inside the caller's
// transaction when there is one).
bool Sort_Sotoh(Database &db, QString *error = nullptr);

// The number a new level is offered: the one after the largest, 1 when none.
int NextLevelCode(Database &db);
