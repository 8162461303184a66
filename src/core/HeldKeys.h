#pragma once

#include "core/Sql.h"

#include <QList>

// Inside a write transaction: holds the rows `keys` of `space` (a number
// from the program's own code, one per kind of row) until it ends. They are
// taken in ascending order, so two transactions that each take their keys
// in one call never wait on each other in a circle; a key already held is
// held again at once. SQLite's write transaction holds the whole file
// already.
DbResult HoldKeys(Database &db, int space, QList<qint64> keys);
