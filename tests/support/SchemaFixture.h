#pragma once

#include "core/Database.h"
#include "core/Upgrade.h"

// Brings a fresh TestDatabase to the current schema the way the program
// does: the template schema, then the dated upgrade.
//
// The first book of each kind in a test process is built that way into a
// template book of the engine; every later empty book is a copy of it (a
// file copy on SQLite, CREATE DATABASE ... TEMPLATE on PostgreSQL), so a
// fresh book costs a copy instead of a schema build. A book that is not
// empty, or a copy that fails, is built in full. MV_TEST_TEMPLATE=0 builds
// every book in full.
bool BuildSchema(Database &db, SchemaKind kind);

// Makes the database `settings` names as a book of that kind (a copy of the
// template book, or built in full when templates are off or the copy
// failed) and opens `db` on it; BuildSchema on `db` then does nothing more.
// TestDatabase(SchemaKind) uses it.
bool OpenSchemaBook(Database &db, const ConnectionSettings &settings, SchemaKind kind);

// The date of the last dated step before the catalogue's step that names
// `argument` (a routine or file, any case): an older database stands there.
// Empty when no step names it.
QString DateBeforeStep(const QString &argument);
