#pragma once

#include "core/Database.h"

#include <QString>
#include <QVariantList>

// Minimal forms of the tables and views the pickers and the selection
// dialogs read, for tests; the real ones come with the ledger and inventory
// modules. Codes of projects, cost centres, kinds, parties and items are
// numbers; sub-heading codes are digit texts. Row 0 of the id-keyed tables
// is the hidden placeholder. Doc_Use refers to projects and heading links,
// so that a row in use cannot be deleted.
namespace PickerFixture {
bool createTables(Database &db);
// Runs one statement with bound values; false (with a warning) on failure.
bool exec(Database &db, const QString &sql, const QVariantList &values = {});
// The first column of the first row.
QVariant value(Database &db, const QString &sql, const QVariantList &values = {});
// A sub-heading and its link to an account; returns the link id.
qint64 addHeading(Database &db, const QString &code, const QString &name, qint64 accountId);
} // namespace PickerFixture
