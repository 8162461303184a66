#pragma once

#include "core/Upgrade.h"

class Database;

// Brings a fresh TestDatabase to the current schema the way the program
// does: the template schema, then the dated upgrade.
bool BuildSchema(Database &db, SchemaKind kind);
