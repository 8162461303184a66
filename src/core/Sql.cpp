#include "core/Sql.h"

#include <QSqlRecord>

namespace Sql {

namespace {
FaultInjector &injector()
{
    static FaultInjector f;
    return f;
}
} // namespace

void SetFaultInjector(FaultInjector f)
{
    injector() = std::move(f);
}

bool run(Database &db, const QString &sql, const QVariantList &values, QSqlQuery &q)
{
    q = QSqlQuery(db.sql());
    q.setForwardOnly(true);
    if (db.inTransaction() && db.isRollbackOnly()) {
        // The transaction is lost already: PostgreSQL refuses every further
        // statement, and SQLite must not store the rest of a failed save
        // (nor, after an error that ended its transaction, store it on its
        // own). The refusal is a real error of the engine.
        q.exec(QStringLiteral("SELECT 1 FROM mv_transaction_already_failed"));
        return false;
    }
    if (injector() && !injector()(sql)) {
        // A real refusal of the engine, so that the connection and any open
        // transaction go through what a genuine failure does to them.
        q.exec(QStringLiteral("SELECT mv_injected_fault FROM mv_injected_fault"));
        db.noteFailure();
        return false;
    }
    // Without values the text runs as it is: PostgreSQL cannot prepare
    // definition statements (CREATE, ALTER, ...).
    bool ok = false;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else if (q.prepare(sql)) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        db.noteFailure();
    return ok;
}

namespace {
QVariantList rowOf(const QSqlQuery &q)
{
    QVariantList row;
    const int n = q.record().count();
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row.append(q.value(i));
    return row;
}

DbResult start(const QString &sql)
{
    DbResult r;
    r.sql = sql;
    return r;
}
} // namespace

DbResult exec(Database &db, const QString &sql, const QVariantList &values)
{
    DbResult r = start(sql);
    QSqlQuery q;
    r.ok = run(db, sql, values, q);
    if (!r.ok) {
        r.error = q.lastError();
        return r;
    }
    r.rowsAffected = q.numRowsAffected();
    if (q.isSelect() && q.next()) {
        // INSERT ... RETURNING
        r.found = true;
        r.row = rowOf(q);
    }
    return r;
}

DbResult forEach(Database &db, const QString &sql, const QVariantList &values,
                 const std::function<bool(const QSqlQuery &row)> &eachRow)
{
    DbResult r = start(sql);
    QSqlQuery q;
    r.ok = run(db, sql, values, q);
    if (!r.ok) {
        r.error = q.lastError();
        return r;
    }
    while (q.next()) {
        r.found = true;
        if (!eachRow(q))
            break;
    }
    if (q.lastError().isValid()) {
        r.ok = false;
        r.error = q.lastError();
    }
    return r;
}

DbResult first(Database &db, const QString &sql, const QVariantList &values)
{
    QVariantList row;
    DbResult r = forEach(db, sql, values, [&row](const QSqlQuery &q) {
        row = rowOf(q);
        return false;
    });
    r.row = row;
    return r;
}

DbResult stepFailed(Database &db, const char *step)
{
    DbResult r;
    r.error = db.lastError().isValid() ? db.lastError() : db.sql().lastError();
    r.sql = QString::fromLatin1(step);
    return r;
}

} // namespace Sql
