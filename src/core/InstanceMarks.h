#pragma once

#include "core/Database.h"

#include <QString>

// Several instances of the program may work on one installation at once.
// Each marks the SQLite files it has open with a lock file of its own beside
// the file ("<file>.inuse-<process id>"), held while the process lives, so
// that an instance about to replace or remove a database can see that
// another one still writes to it. A mark left by a process that died is
// stale and is cleared by whoever finds it. On PostgreSQL the server's
// session list tells the same, and nothing is marked.

// Called by Database when it opens and closes an SQLite connection; counts
// the connections of this process per file.
void MarkDatabaseOpen(const QString &file);
void UnmarkDatabaseOpen(const QString &file);

// Whether another running instance (SQLite: another live process's mark;
// PostgreSQL: any session on that database) has the database open. The
// connections of this process are not counted on SQLite; the caller closes
// or checks them itself. When the question cannot be asked the answer is
// false, and the replacing step's own refusal still stands.
bool DatabaseHeldElsewhere(const ConnectionSettings &target);
