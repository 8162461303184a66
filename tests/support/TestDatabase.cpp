#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>
#include <QtTest>

Dialect TestDatabase::engine()
{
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
        s.port = qEnvironmentVariableIntValue("MV_PG_PORT");
        s.user = qEnvironmentVariable("MV_PG_USER", QStringLiteral("postgres"));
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

ConnectionSettings TestDatabase::extraDatabase(const QString &tag)
{
    ConnectionSettings s = adminSettings();
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (s.dialect == Dialect::SQLite) {
        s.database = QDir(m_dir.path()).filePath(tag + QLatin1Char('_') + unique + QStringLiteral(".db"));
    } else {
        const QString name = QStringLiteral("mvt_") + tag.toLower() + QLatin1Char('_') + unique;
        QString error;
        if (!Database::createDatabase(adminSettings(), name, &error))
            qWarning("could not create test database %s: %s", qPrintable(name), qPrintable(error));
        s.database = name;
    }
    m_created << s.database;
    return s;
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    if (engine() == Dialect::PostgreSQL) {
        for (const QString &name : std::as_const(m_created))
            Database::dropDatabase(adminSettings(), name);
    }
}
