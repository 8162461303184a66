#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>

// The two engines the program runs on.
enum class Dialect { SQLite, PostgreSQL };

// Where a connection goes. For SQLite `database` is the file path; for
// PostgreSQL it is the database name on `host` (a host name, an address, or
// the folder of a unix socket) and `port` (0 for the default).
struct ConnectionSettings
{
    Dialect dialect = Dialect::SQLite;
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
};

// One connection of the program (main, period, console, restore, ...).
// Owns a uniquely named QSqlDatabase connection and removes it when destroyed.
class Database
{
public:
    Database();
    explicit Database(const QString &connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool open(const ConnectionSettings &settings);
    // Closes and opens again with the same settings (after a lost connection).
    bool reopen();
    void close();
    bool isOpen() const;
    // Brings the planner's statistics up to date after a large change (SQLite:
    // PRAGMA optimize; closing a connection that committed a write does the
    // same). Not inside a transaction.
    void refreshStatistics();

    Dialect dialect() const { return m_settings.dialect; }
    const ConnectionSettings &settings() const { return m_settings; }
    QString connectionName() const { return m_name; }
    QSqlDatabase sql() const;
    QSqlError lastError() const { return m_lastError; }
    // True while a Transaction guard is open on this connection.
    bool inTransaction() const { return m_depth > 0; }
    // True while the open transaction is a read-only one.
    bool inReadOnlyTransaction() const { return m_depth > 0 && m_readOnly; }
    // True when something inside the open transaction failed or gave up:
    // the outermost commit will roll back instead.
    bool isRollbackOnly() const { return m_rollbackOnly; }
    // A statement failed: inside a transaction the whole of it is lost
    // (PostgreSQL aborts it anyway; SQLite is made to agree: the quiet path
    // refuses further statements until the outermost guard ends).
    void noteFailure();

    // Whether `table` has `column` (names as written, unquoted); `known` is
    // false when the catalogue could not be read.
    bool columnExists(const QString &table, const QString &column, bool *known = nullptr);

    // Dialect fragments: keep every engine difference in this class.
    QString identityKey() const; // an auto-numbered integer primary key column type
    QString quoteIdentifier(const QString &name) const;
    // Inside a write transaction: waits for the transactions writing to
    // `table` (a name from the program's own code) and keeps new writers
    // out until this one ends. SQLite's write transaction holds the whole
    // file already.
    bool holdOffWriters(const QString &table);

    // Server-side administration. For SQLite creating means making an empty
    // file, dropping means removing it. `name` is a database name for
    // PostgreSQL (quoted as an identifier, never spliced as text) and a
    // path for SQLite. `admin` tells where to connect for the command.
    static bool createDatabase(const ConnectionSettings &admin, const QString &name, QString *error = nullptr);
    static bool dropDatabase(const ConnectionSettings &admin, const QString &name, QString *error = nullptr);
    static bool databaseExists(const ConnectionSettings &admin, const QString &name);
    // The same asked on a connection already open to the server's
    // maintenance database (PostgreSQL), so that no second one is opened.
    static bool databaseExists(Database &server, const QString &name);

    static QString driverName(Dialect dialect);

private:
    friend class Transaction;
    QString m_name;
    ConnectionSettings m_settings;
    QSqlError m_lastError;
    int m_depth = 0;             // open Transaction guards
    bool m_rollbackOnly = false; // set by an inner failure
    bool m_readOnly = false;     // the outermost guard began a read-only transaction
    bool m_wrote = false;        // a write transaction committed since the open
};

// The RAII guard of every save that writes more than once. Guards nest:
// only the outermost begins and commits; an inner commit only closes its
// guard. An inner rollback, or an inner guard left without commit, makes
// the whole transaction rollback-only, so the outermost commit fails and
// rolls everything back. SQLite write transactions begin IMMEDIATE, so two
// writers wait for each other instead of failing half-way (for as long as
// the connection's busy timeout).
//
// A read-only transaction (ReadOnly) begins only as the outermost guard: it
// is refused (not active) inside another transaction, since it could not
// make the outer work read-only. Guards nested inside it join it, and
// their writes are refused by the engine.
//
// A commit whose answer never came (the connection ended during COMMIT) is
// settled before the guard answers: SQLite tells whether its transaction is
// still open; PostgreSQL is asked, on a new connection when the old one is
// gone, for the state of the transaction's id. A commit that happened
// after all answers true, so no caller invites a second save that would
// store the work twice; one that did not, or whose fate cannot be read,
// answers false.
class Transaction
{
public:
    enum class Access { ReadWrite, ReadOnly };
    explicit Transaction(Database &db, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not begin. Statements of the quiet
    // path are then refused until this guard ends, rather than each being
    // stored on its own (SQLite would otherwise run them one by one).
    bool isActive() const { return m_active; }
    bool isOutermost() const { return m_outermost; }
    // The outermost guard commits (false and rolled back when anything
    // inside failed); an inner one answers whether the work is still sound.
    bool commit();
    void rollback();

private:
    bool endOutermost(bool commit);
    void close();
    Database &m_db;
    bool m_active = false;
    bool m_outermost = false;
    bool m_broken = false; // the begin failed: holds the connection refusing statements
};

// A test hook: asked at every outermost commit of a write transaction.
// Refuse fails the commit as the engine would (the work is rolled back);
// LoseAnswer commits and then reports the commit failed, as when the
// connection ends before the answer (on PostgreSQL the connection is
// closed, too). Only tests install it.
enum class CommitFault { None, Refuse, LoseAnswer };
using CommitFaultInjector = std::function<CommitFault(const Database &db)>;
void SetCommitFaultInjector(CommitFaultInjector injector);
