#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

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

    Dialect dialect() const { return m_settings.dialect; }
    const ConnectionSettings &settings() const { return m_settings; }
    QString connectionName() const { return m_name; }
    QSqlDatabase sql() const;
    QSqlError lastError() const { return m_lastError; }
    // True while a Transaction guard is open on this connection.
    bool inTransaction() const { return m_inTransaction; }

    // Dialect fragments: keep every engine difference in this class.
    QString identityKey() const; // an auto-numbered integer primary key column type
    QString quoteIdentifier(const QString &name) const;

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
    bool m_inTransaction = false;
};

// Begins a transaction in the constructor and rolls it back in the
// destructor unless commit() succeeded.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    Database &m_db;
    bool m_active = false;
};
