#pragma once

#include "core/Database.h"
#include "core/Upgrade.h"

#include <QTemporaryDir>
#include <memory>

// A fresh, empty database on the engine the environment names, removed
// again when the fixture goes.
//   MV_TEST_ENGINE   sqlite (default) or postgres
//   MV_PG_HOST       host or unix-socket folder of the throwaway cluster
//   MV_PG_PORT       its port
//   MV_PG_USER       a login that may create databases
class TestDatabase
{
public:
    TestDatabase();
    // A book of that kind's schema, made straight as a copy of the engine's
    // template book (no empty database first); BuildSchema on it then has
    // nothing left to do.
    explicit TestDatabase(SchemaKind kind);
    ~TestDatabase();

    static Dialect engine();
    static QString engineName();
    // Where to connect for administration on the test engine.
    static ConnectionSettings adminSettings();

    bool isOpen() const { return m_db && m_db->isOpen(); }
    Database &db() { return *m_db; }
    const ConnectionSettings &settings() const { return m_settings; }
    // A folder of the test's own, removed with the fixture.
    QString tempPath() const { return m_dir.path(); }
    // Settings for one more database of the same engine; it is dropped with
    // the fixture. `tag` becomes part of its name.
    ConnectionSettings extraDatabase(const QString &tag);

private:
    // Settings for a database of this fixture not yet made (dropped with it).
    ConnectionSettings newDatabase(const QString &tag);

    QTemporaryDir m_dir;
    ConnectionSettings m_settings;
    std::unique_ptr<Database> m_db;
    QStringList m_created;
};
