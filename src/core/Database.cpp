#include "core/Database.h"

#include "core/InstanceMarks.h"
#include "core/KeptStatements.h"
#include "core/PrivateFiles.h"
#include "core/ReadConnections.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("mv_conn_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

void applySettings(QSqlDatabase &db, const ConnectionSettings &s)
{
    db.setDatabaseName(s.database);
    if (s.dialect == Dialect::PostgreSQL) {
        if (!s.host.isEmpty())
            db.setHostName(s.host);
        if (s.port > 0)
            db.setPort(s.port);
        db.setUserName(s.user);
        db.setPassword(s.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
}

// The index entries an analysis at close reads at most per index.
constexpr int CloseAnalysisRows = 1000;

// Whether an SQLite connection has changed any row since it opened (true
// when that cannot be read).
bool changedRows(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return !q.exec(QStringLiteral("SELECT total_changes()")) || !q.next() || q.value(0).toLongLong() > 0;
}

QString quoted(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

Database::Database()
    : m_name(nextConnectionName())
{
}

Database::Database(const QString &connectionName)
    : m_name(connectionName.isEmpty() ? nextConnectionName() : connectionName)
{
}

Database::~Database()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString Database::driverName(Dialect dialect)
{
    return dialect == Dialect::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

bool Database::open(const ConnectionSettings &settings)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_settings = settings;
    QSqlDatabase db = QSqlDatabase::addDatabase(driverName(settings.dialect), m_name);
    applySettings(db, settings);
    if (!db.open()) {
        m_lastError = db.lastError();
        return false;
    }
    m_lastError = QSqlError();
    if (settings.dialect == Dialect::SQLite) {
        MarkDatabaseOpen(settings.database);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        KeepDatabaseFilesPrivate(settings.database);
    } else {
        // Compiling a report's statement costs more than it saves on a
        // year's lines read through an index.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET jit = off"));
    }
    return true;
}

bool Database::columnExists(const QString &table, const QString &column, bool *known)
{
    QSqlQuery q(sql());
    if (dialect() == Dialect::SQLite) {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE LOWER(name) = LOWER(?)"));
    } else {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                 "current_schema() AND table_name = LOWER(?) AND column_name = LOWER(?)"));
    }
    q.addBindValue(table);
    q.addBindValue(column);
    const bool read = q.exec() && q.next();
    if (known)
        *known = read;
    return read && q.value(0).toInt() > 0;
}

bool Database::holdOffWriters(const QString &table)
{
    if (dialect() == Dialect::SQLite)
        return m_depth > 0;
    QSqlQuery q(sql());
    if (q.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table)))
        return true;
    m_lastError = q.lastError();
    noteFailure();
    return false;
}

void Database::refreshStatistics()
{
    // PostgreSQL's autovacuum keeps its own statistics.
    if (m_settings.dialect != Dialect::SQLite || m_depth > 0 || !isOpen())
        return;
    QSqlQuery q(sql());
    q.exec(QStringLiteral("PRAGMA optimize"));
}

bool Database::reopen()
{
    const ConnectionSettings s = m_settings;
    return open(s);
}

void Database::close()
{
    DropReadConnection(m_name);
    Sql::DropKeptStatements(m_name);
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
        if (m_settings.dialect == Dialect::SQLite && m_depth == 0 && m_wrote && changedRows(db)) {
            // Statistics as the work of this connection left them; never
            // waiting for another workstation's write to end. A connection
            // that only read (a report grid's own), or whose transactions
            // changed no row (a start whose every-run upgrade steps found
            // nothing to do), leaves them alone. The analysis is bounded:
            // a table that wants one (grown much, or with an index the last
            // analysis found empty, as the document index of a book without
            // documents) is sampled, not read whole, so no close waits for
            // a read of a year's lines.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            q.exec(QStringLiteral("PRAGMA analysis_limit = %1").arg(CloseAnalysisRows));
            q.exec(QStringLiteral("PRAGMA optimize"));
        }
        db.close();
        m_wrote = false;
        if (m_settings.dialect == Dialect::SQLite)
            UnmarkDatabaseOpen(m_settings.database);
    }
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::sql() const
{
    return QSqlDatabase::database(m_name, false);
}

QString Database::identityKey() const
{
    return m_settings.dialect == Dialect::PostgreSQL
               ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
               : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString Database::quoteIdentifier(const QString &name) const
{
    return quoted(name);
}

namespace {
// Runs one administrative statement on a short-lived connection to the
// server's maintenance database.
bool runAdmin(const ConnectionSettings &admin, const QString &statement, QString *error)
{
    Database db;
    ConnectionSettings s = admin;
    if (s.database.isEmpty())
        s.database = QStringLiteral("postgres");
    if (!db.open(s)) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db.sql());
    if (!q.exec(statement)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}
} // namespace

bool Database::createDatabase(const ConnectionSettings &admin, const QString &name, QString *error)
{
    if (admin.dialect == Dialect::SQLite) {
        QFile f(name);
        if (f.exists())
            return true;
        if (!f.open(QIODevice::WriteOnly)) {
            if (error)
                *error = f.errorString();
            return false;
        }
        return true;
    }
    return runAdmin(admin, QStringLiteral("CREATE DATABASE ") + quoted(name), error);
}

bool Database::dropDatabase(const ConnectionSettings &admin, const QString &name, QString *error)
{
    if (admin.dialect == Dialect::SQLite) {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(name + suffix);
        return true;
    }
    return runAdmin(admin, QStringLiteral("DROP DATABASE IF EXISTS ") + quoted(name) + QStringLiteral(" WITH (FORCE)"),
                    error);
}

bool Database::databaseExists(const ConnectionSettings &admin, const QString &name)
{
    if (admin.dialect == Dialect::SQLite)
        return QFile::exists(name);
    Database db;
    ConnectionSettings s = admin;
    s.database = QStringLiteral("postgres");
    return db.open(s) && databaseExists(db, name);
}

bool Database::databaseExists(Database &server, const QString &name)
{
    if (server.dialect() == Dialect::SQLite)
        return QFile::exists(name);
    QSqlQuery q(server.sql());
    q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    q.addBindValue(name);
    return q.exec() && q.next();
}

void Database::noteFailure()
{
    if (m_depth > 0)
        m_rollbackOnly = true;
}

namespace {
bool runControl(Database &db, const QString &statement, QSqlError *error)
{
    QSqlQuery q(db.sql());
    if (q.exec(statement))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}
} // namespace

Transaction::Transaction(Database &db, Access access)
    : m_db(db)
{
    if (m_db.m_depth > 0) {
        // Inner guard: joins the open transaction (and shares its fate when
        // it is lost already). A read-only one cannot make the outer work
        // read-only, so it refuses.
        if (access == Access::ReadOnly && !m_db.m_readOnly)
            return;
        m_active = true;
        ++m_db.m_depth;
        return;
    }
    QSqlError error;
    if (access == Access::ReadOnly) {
        if (m_db.dialect() == Dialect::PostgreSQL) {
            m_active = runControl(m_db, QStringLiteral("BEGIN TRANSACTION READ ONLY"), &error);
        } else {
            m_active = runControl(m_db, QStringLiteral("PRAGMA query_only = ON"), &error);
            if (m_active && !runControl(m_db, QStringLiteral("BEGIN"), &error)) {
                runControl(m_db, QStringLiteral("PRAGMA query_only = OFF"), nullptr);
                m_active = false;
            }
        }
    } else if (m_db.dialect() == Dialect::SQLite) {
        // IMMEDIATE takes the write lock now (waiting up to the busy
        // timeout), so a writer never fails half-way on another's lock.
        m_active = runControl(m_db, QStringLiteral("BEGIN IMMEDIATE"), &error);
    } else {
        QSqlDatabase sql = m_db.sql();
        m_active = sql.transaction();
        if (!m_active)
            error = sql.lastError();
    }
    if (!m_active) {
        m_db.m_lastError = error;
        // Nothing runs in the open until this guard ends: the save's
        // statements must not be stored one by one without it.
        m_broken = true;
        m_db.m_depth = 1;
        m_db.m_rollbackOnly = true;
        m_db.m_readOnly = false;
        return;
    }
    m_outermost = true;
    m_db.m_depth = 1;
    m_db.m_rollbackOnly = false;
    m_db.m_readOnly = access == Access::ReadOnly;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
    else if (m_broken)
        close();
}

void Transaction::close()
{
    m_active = false;
    m_broken = false;
    if (m_db.m_depth > 0 && --m_db.m_depth == 0) {
        m_db.m_rollbackOnly = false;
        m_db.m_readOnly = false;
    }
}

namespace {
CommitFaultInjector &commitFaultInjector()
{
    static CommitFaultInjector f;
    return f;
}

CommitFault commitFault(const Database &db)
{
    return commitFaultInjector() ? commitFaultInjector()(db) : CommitFault::None;
}

// The failure an engine gives when its commit goes wrong: SQLite's write
// to the disk, PostgreSQL's connection ending.
QSqlError lostAnswer(Dialect dialect)
{
    if (dialect == Dialect::SQLite)
        return QSqlError(QStringLiteral("disk I/O error"), QStringLiteral("Unable to commit transaction"),
                         QSqlError::TransactionError, QStringLiteral("10"));
    return QSqlError(QStringLiteral("server closed the connection unexpectedly"), QString(),
                     QSqlError::ConnectionError);
}

// The id of the open PostgreSQL transaction, empty when it wrote nothing
// (then there is nothing whose fate could be unknown).
QString currentTransactionId(Database &db)
{
    QSqlQuery q(db.sql());
    if (q.exec(QStringLiteral("SELECT CAST(pg_current_xact_id_if_assigned() AS TEXT)")) && q.next() &&
        !q.value(0).isNull())
        return q.value(0).toString();
    return QString();
}

enum class Fate { Committed, Aborted, Unknown };

QString askFate(Database &db, const QString &xact)
{
    QSqlQuery q(db.sql());
    q.prepare(QStringLiteral("SELECT pg_xact_status(CAST(? AS xid8))"));
    q.addBindValue(xact);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// What became of the transaction `xact` whose commit gave no answer: asked
// on the connection, or on a new one when the server ended it. A commit
// still finishing on the server is waited for a moment.
Fate fateOf(Database &db, const QString &xact)
{
    QString status = db.isOpen() ? askFate(db, xact) : QString();
    if (status.isEmpty() && db.reopen())
        status = askFate(db, xact);
    for (int wait = 0; status == QLatin1String("in progress") && wait < 20; ++wait) {
        QThread::msleep(100);
        status = askFate(db, xact);
    }
    if (status == QLatin1String("committed"))
        return Fate::Committed;
    if (status == QLatin1String("aborted"))
        return Fate::Aborted;
    return Fate::Unknown;
}
} // namespace

void SetCommitFaultInjector(CommitFaultInjector injector)
{
    commitFaultInjector() = std::move(injector);
}

// Commits or rolls back the whole transaction; false when the commit did
// not happen (the work is rolled back then).
bool Transaction::endOutermost(bool commit)
{
    QSqlError error;
    bool ok = false;
    const CommitFault fault = commit && !m_db.m_readOnly ? commitFault(m_db) : CommitFault::None;
    if (m_db.dialect() == Dialect::SQLite) {
        if (commit && fault != CommitFault::Refuse) {
            ok = runControl(m_db, QStringLiteral("COMMIT"), &error);
            if (ok && fault == CommitFault::LoseAnswer) {
                ok = false;
                error = lostAnswer(m_db.dialect());
            }
        } else if (commit) {
            error = lostAnswer(m_db.dialect());
        }
        if (!ok) {
            // A transaction that is no longer open to roll back was
            // committed, whatever the answer said.
            QSqlError rollbackError;
            if (!runControl(m_db, QStringLiteral("ROLLBACK"), &rollbackError) && commit &&
                rollbackError.text().contains(QLatin1String("no transaction is active")))
                ok = true;
        }
        if (m_db.m_readOnly)
            runControl(m_db, QStringLiteral("PRAGMA query_only = OFF"), nullptr);
    } else {
        const QString xact = commit && !m_db.m_readOnly ? currentTransactionId(m_db) : QString();
        {
            QSqlDatabase sql = m_db.sql();
            if (commit && fault != CommitFault::Refuse) {
                ok = sql.commit();
                if (!ok)
                    error = sql.lastError();
                if (ok && fault == CommitFault::LoseAnswer) {
                    ok = false;
                    error = lostAnswer(m_db.dialect());
                    sql.close();
                }
            } else if (commit) {
                error = lostAnswer(m_db.dialect());
            }
            if (!ok && sql.isOpen())
                sql.rollback();
        }
        if (commit && !ok && !xact.isEmpty())
            ok = fateOf(m_db, xact) == Fate::Committed;
    }
    if (commit && !ok)
        m_db.m_lastError = error;
    if (ok && !m_db.m_readOnly)
        m_db.m_wrote = true;
    close();
    return ok;
}

bool Transaction::commit()
{
    if (m_broken)
        close();
    if (!m_active)
        return false;
    if (!m_outermost) {
        const bool sound = !m_db.m_rollbackOnly;
        close();
        return sound;
    }
    return endOutermost(!m_db.m_rollbackOnly);
}

void Transaction::rollback()
{
    if (m_broken)
        close();
    if (!m_active)
        return;
    if (!m_outermost) {
        m_db.m_rollbackOnly = true;
        close();
        return;
    }
    endOutermost(false);
}
