#include "core/Sql.h"

#include "core/KeptStatements.h"

#include <QHash>
#include <QMutex>
#include <QSqlRecord>
#include <algorithm>
#include <memory>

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

namespace {

struct Kept
{
    QMutex lock;
    QHash<QString, QHash<QString, std::shared_ptr<QSqlQuery>>> byConnection;
};

// Never destroyed: a connection may close while the program ends.
Kept &kept()
{
    static Kept *k = new Kept;
    return *k;
}

// The statement a call runs: its own, or the one kept on the connection.
struct Statement
{
    QSqlQuery own;
    std::shared_ptr<QSqlQuery> kept;
    QSqlQuery &q() { return kept ? *kept : own; }
};

// The prepared statement kept for `sql` on the connection, prepared now when
// it is not kept yet; false when the prepare failed (`own` holds the error).
bool keepStatement(Database &db, const QString &sql, Statement &s)
{
    QMutexLocker guard(&kept().lock);
    auto &statements = kept().byConnection[db.connectionName()];
    const auto it = statements.constFind(sql);
    if (it != statements.constEnd()) {
        s.kept = it.value();
        return true;
    }
    if (!s.own.prepare(sql))
        return false;
    s.kept = std::make_shared<QSqlQuery>(std::move(s.own));
    statements.insert(sql, s.kept);
    return true;
}

bool runOn(Database &db, const QString &sql, const QVariantList &values, Statement &s, bool keep)
{
    s.own = QSqlQuery(db.sql());
    s.own.setForwardOnly(true);
    QSqlQuery &q = s.own;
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
    } else if (keep) {
        if (keepStatement(db, sql, s)) {
            for (int i = 0; i < values.size(); ++i)
                s.kept->bindValue(i, values.at(i));
            ok = s.kept->exec();
        }
    } else if (q.prepare(sql)) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        db.noteFailure();
    return ok;
}

} // namespace

bool run(Database &db, const QString &sql, const QVariantList &values, QSqlQuery &q)
{
    Statement s;
    const bool ok = runOn(db, sql, values, s, false);
    q = std::move(s.own);
    return ok;
}

void DropKeptStatements(const QString &connectionName)
{
    QHash<QString, std::shared_ptr<QSqlQuery>> gone;
    {
        QMutexLocker guard(&kept().lock);
        gone = kept().byConnection.take(connectionName);
    }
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

namespace {

DbResult execOn(Database &db, const QString &sql, const QVariantList &values, bool keep)
{
    DbResult r = start(sql);
    Statement s;
    r.ok = runOn(db, sql, values, s, keep);
    QSqlQuery &q = s.q();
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
    if (keep)
        q.finish();
    return r;
}

DbResult forEachOn(Database &db, const QString &sql, const QVariantList &values,
                   const std::function<bool(const QSqlQuery &row)> &eachRow, bool keep)
{
    DbResult r = start(sql);
    Statement s;
    r.ok = runOn(db, sql, values, s, keep);
    QSqlQuery &q = s.q();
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
    if (keep)
        q.finish();
    return r;
}

DbResult firstOn(Database &db, const QString &sql, const QVariantList &values, bool keep)
{
    QVariantList row;
    DbResult r = forEachOn(
        db, sql, values,
        [&row](const QSqlQuery &q) {
            row = rowOf(q);
            return false;
        },
        keep);
    r.row = row;
    return r;
}

} // namespace

DbResult exec(Database &db, const QString &sql, const QVariantList &values)
{
    return execOn(db, sql, values, false);
}

DbResult forEach(Database &db, const QString &sql, const QVariantList &values,
                 const std::function<bool(const QSqlQuery &row)> &eachRow)
{
    return forEachOn(db, sql, values, eachRow, false);
}

DbResult first(Database &db, const QString &sql, const QVariantList &values)
{
    return firstOn(db, sql, values, false);
}

DbResult execKept(Database &db, const QString &sql, const QVariantList &values)
{
    return execOn(db, sql, values, true);
}

DbResult forEachKept(Database &db, const QString &sql, const QVariantList &values,
                     const std::function<bool(const QSqlQuery &row)> &eachRow)
{
    return forEachOn(db, sql, values, eachRow, true);
}

DbResult firstKept(Database &db, const QString &sql, const QVariantList &values)
{
    return firstOn(db, sql, values, true);
}

DbResult insertRowsKept(Database &db, const QString &head, const QList<QVariantList> &rows, qsizetype perStatement)
{
    DbResult r;
    r.ok = true;
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const qsizetype n = std::min(perStatement, rows.size() - from);
        QString marks;
        for (qsizetype c = 0; c < rows.at(from).size(); ++c)
            marks += c == 0 ? QStringLiteral("(?") : QStringLiteral(", ?");
        marks += QLatin1Char(')');
        QString sql = head + QStringLiteral(" VALUES ");
        QVariantList values;
        for (qsizetype i = 0; i < n; ++i) {
            sql += i == 0 ? marks : QStringLiteral(", ") + marks;
            values << rows.at(from + i);
        }
        if (!(r = execKept(db, sql, values)))
            return r;
    }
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
