#pragma once

#include "core/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>

// The quiet data path for engines: rules and services (posting, balances,
// closings) run their statements here. Nothing is shown, nothing is asked
// and nothing is retried; the caller receives what happened and decides.
// Three outcomes stay apart: the statement failed (ok false), it ran and
// found no row (found false), it found a row whose value is null
// (found true, isNull()).
struct DbResult
{
    bool ok = false;
    QSqlError error;          // set when !ok
    QString sql;              // the statement, with its `?` placeholders
    bool found = false;       // a read returned at least one row
    QVariantList row;         // the first row, nulls as null QVariants
    qint64 rowsAffected = -1; // of exec: the rows it changed

    explicit operator bool() const { return ok; }
    // Column `i` of the first row; invalid when there is no such row.
    QVariant value(int i = 0) const { return i >= 0 && i < row.size() ? row.at(i) : QVariant(); }
    bool isNull(int i = 0) const { return value(i).isNull(); }
    // Column `i` as a whole number: `fallback` when there is no row or it is null.
    qint64 toInt(int i = 0, qint64 fallback = 0) const
    {
        const QVariant v = value(i);
        return v.isNull() ? fallback : v.toLongLong();
    }
};

namespace Sql {

// Runs an INSERT, UPDATE, DELETE or a definition statement. A new key is
// read with INSERT ... RETURNING (the row comes back as with `first`), not
// with the driver's last insert id: on PostgreSQL that asks the server
// again, and a refused question there would end the open transaction.
DbResult exec(Database &db, const QString &sql, const QVariantList &values = {});

// Runs a read and keeps its first row.
DbResult first(Database &db, const QString &sql, const QVariantList &values = {});

// Runs a read and hands each row to `eachRow` (return false to stop early).
// The result's `found` tells whether any row came.
DbResult forEach(Database &db, const QString &sql, const QVariantList &values,
                 const std::function<bool(const QSqlQuery &row)> &eachRow);

// Runs the statement and leaves `q` on its result (or its error): for the
// callers that walk the rows themselves.
bool run(Database &db, const QString &sql, const QVariantList &values, QSqlQuery &q);

// The failure of a transaction step ("BEGIN", "COMMIT") the guard could not
// take: the connection's own error, or the driver's when it kept none.
DbResult stepFailed(Database &db, const char *step);

// Hands the failure's text to a caller that asked for it (`error` may be
// null).
inline void TellError(QString *error, const DbResult &r)
{
    if (error)
        *error = r.error.text();
}

// A test hook: when set, it is asked before each statement of the quiet path
// and of the reporting helpers, and a false answer makes that statement fail
// as if the engine had refused it. Only tests install it.
using FaultInjector = std::function<bool(const QString &sql)>;
void SetFaultInjector(FaultInjector injector);

} // namespace Sql
