#pragma once

#include "core/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Which rows may not be deleted while another table names them. A module
// registers, from its install, the columns of its own tables that hold ids
// of another module's rows, under the name of what they point at (an
// account, an item, a cash box); the owner of those rows asks IsReferenced
// before it deletes one. Table and column names come only from these
// registrations in the code, are plain identifiers, and a table the
// database does not have (a module without tables in this book) is passed
// over.

void RegisterReference(const QString &target, const QString &table, const QString &column);

// The columns registered for `target` as "table.column", in the order they
// were registered.
QStringList References(const QString &target);

enum class Referenced { No, Yes, Failed };

// Whether a registered column of `target` holds `id`; Failed when a
// look-up failed (the caller must not delete then).
Referenced IsReferenced(Database &db, const QString &target, const QVariant &id);
