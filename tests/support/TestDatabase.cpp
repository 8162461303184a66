/*
 * Makes databases for a test on the engine chosen by the environment and cleans them up with the
 * fixture. Every name comes from newDatabase, which records it in m_created; the destructor drops
 * those on PostgreSQL, while SQLite files lie in the temporary folder and go with it. A failed
 * open only logs a warning, so isOpen() tells whether db() can be used.
 */
#include "support/TestDatabase.h"

#include "support/SchemaFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>
#include <QtTest>

Dialect TestDatabase::engine()
{
    // Unset or any other value means SQLite; "Postgres" and "POSTGRES" both match.
    return qEnvironmentVariable("MV_TEST_ENGINE").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? Dialect::PostgreSQL
               : Dialect::SQLite;
}

QString TestDatabase::engineName()
{
    return engine() == Dialect::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

ConnectionSettings TestDatabase::adminSettings()
{
    ConnectionSettings s;
    s.dialect = engine();
    if (s.dialect == Dialect::PostgreSQL) {
        s.host = qEnvironmentVariable("MV_PG_HOST", QStringLiteral("localhost"));
        // 0 when the variable is unset or not a number.
        s.port = qEnvironmentVariableIntValue("MV_PG_PORT");
        s.user = qEnvironmentVariable("MV_PG_USER", QStringLiteral("postgres"));
        // PostgreSQL cannot drop the database a connection is using, so administration goes
        // through this one.
        s.database = QStringLiteral("postgres");
    }
    return s;
}

TestDatabase::TestDatabase()
{
    m_settings = extraDatabase(QStringLiteral("main"));
    m_db = std::make_unique<Database>();
    if (!m_db->open(m_settings))
        qWarning("test database did not open: %s", qPrintable(m_db->lastError().text()));
}

ConnectionSettings TestDatabase::newDatabase(const QString &tag)
{
    ConnectionSettings s = adminSettings();
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (s.dialect == Dialect::SQLite)
        s.database = QDir(m_dir.path()).filePath(tag + QLatin1Char('_') + unique + QStringLiteral(".db"));
    else
        s.database = QStringLiteral("mvt_") + tag.toLower() + QLatin1Char('_') + unique;
    // Recorded before the database exists, so one whose creation fails half way is still dropped.
    m_created << s.database;
    return s;
}

ConnectionSettings TestDatabase::extraDatabase(const QString &tag)
{
    const ConnectionSettings s = newDatabase(tag);
    QString error;
    if (s.dialect == Dialect::PostgreSQL && !Database::createDatabase(adminSettings(), s.database, &error))
        qWarning("could not create test database %s: %s", qPrintable(s.database), qPrintable(error));
    return s;
}

TestDatabase::TestDatabase(SchemaKind kind)
{
    m_db = std::make_unique<Database>();
    // MV_TEST_TEMPLATE=copy: an empty database first and the copy by
    // BuildSchema, as before, to compare the two.
    if (qEnvironmentVariable("MV_TEST_TEMPLATE") == QLatin1String("copy")) {
        m_settings = extraDatabase(QStringLiteral("main"));
        if (!m_db->open(m_settings))
            qWarning("test database did not open: %s", qPrintable(m_db->lastError().text()));
        return;
    }
    // Only the settings are chosen here, since OpenSchemaBook makes the database itself;
    // extraDatabase would already have created an empty one on PostgreSQL.
    m_settings = newDatabase(QStringLiteral("main"));
    if (!OpenSchemaBook(*m_db, m_settings, kind))
        qWarning("test book did not open: %s", qPrintable(m_db->lastError().text()));
}

TestDatabase::~TestDatabase()
{
    // Close the connection first: PostgreSQL refuses to drop a database that still has sessions.
    m_db.reset();
    if (engine() == Dialect::PostgreSQL) {
        for (const QString &name : std::as_const(m_created))
            Database::dropDatabase(adminSettings(), name);
    }
}
