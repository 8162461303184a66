#pragma once

#include <QList>
#include <QString>

class Database;

// A table of code levels (the chart's H_Sath, the item groups' A_SathGroh):
// rows with an id, an order number and a segment length. The names are
// fixed in the owning module's code, never taken from input.
struct LevelTable
{
    QString table;
    QString id;
    QString code;
    QString length;
};

struct StoredLevel
{
    int id = 0;
    int code = 0;
    int length = 0;
};

// The stored levels in their order; `error` takes the failure's text.
bool ReadStoredLevels(Database &db, const LevelTable &t, QList<StoredLevel> *levels, QString *error);
// The order number after the largest (1 for an empty table or a failed read).
int NextLevelNumber(Database &db, const LevelTable &t);
// Numbers the levels 1, 2, ... in their order, in one transaction.
bool RenumberLevels(Database &db, const LevelTable &t, QString *error);
