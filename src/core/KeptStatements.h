#pragma once

#include "core/Sql.h"

// The quiet path with the statement kept prepared on its connection: the
// first call prepares it, later calls with the same text only bind and run
// it. For the statements that run for every document posted; on PostgreSQL
// each fresh statement costs a prepare and a deallocate on the server.
// Everything else (the fault hook, a lost transaction, the failure noted)
// is as in Sql::exec and Sql::first.
//
// The row callback of forEachKept must not run the same statement again.
namespace Sql {

DbResult execKept(Database &db, const QString &sql, const QVariantList &values);
DbResult firstKept(Database &db, const QString &sql, const QVariantList &values);
DbResult forEachKept(Database &db, const QString &sql, const QVariantList &values,
                     const std::function<bool(const QSqlQuery &row)> &eachRow);

// Inserts `rows` in their order, many to a statement, kept prepared: `head`
// is "INSERT INTO T (a, b, c)" and every row holds one value per column.
// `perStatement` keeps the bound values well inside either engine's limit.
DbResult insertRowsKept(Database &db, const QString &head, const QList<QVariantList> &rows,
                        qsizetype perStatement = 50);

// Drops the statements kept for the connection; Database does it before the
// connection closes.
void DropKeptStatements(const QString &connectionName);

} // namespace Sql
