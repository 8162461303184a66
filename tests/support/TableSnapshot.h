#pragma once

#include "core/Database.h"

#include <QString>
#include <QStringList>
#include <utility>

// Pictures of tables for "nothing changed" and "exactly this changed":
// each row in `key` order as its cells joined by '|', a null cell as
// "<null>"; a FailedRead when the table cannot be read.
QStringList TableRows(Database &db, const QString &table, const QString &key);

// The picture of a read that failed: the error, marked so that it equals no
// other picture, not even another failure of the same read, so a check that
// compares two pictures fails instead of passing on two failures.
QStringList FailedRead(const QString &error);

// The rows of each table in turn, each table followed by "--".
QStringList TableSnapshot(Database &db, const QList<std::pair<QString, QString>> &tablesAndKeys);
