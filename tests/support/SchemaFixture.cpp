/*
 * Gives tests a database with the current schema, copying a per-process template where it can and
 * building in full where it cannot. OpenSchemaBook creates and opens a database in one go and
 * notes the connection in madeBooks; BuildSchema takes an open connection, uses up such a note if
 * there is one, and otherwise swaps an empty database for a copy. Both get the template from
 * templateOf, which builds it on first request and keeps it until the application object is
 * destroyed.
 */
#include "support/SchemaFixture.h"

#include "core/Sql.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QUuid>
#include <QtGlobal>

namespace {

bool buildInFull(Database &db, SchemaKind kind)
{
    QString error;
    if (!BuildDatabaseSchema(db, kind, &error)) {
        qWarning("schema not built: %s", qPrintable(error));
        return false;
    }
    return true;
}

// The template books of this process: the path (SQLite) or database name
// (PostgreSQL) of each kind; empty when building one failed.
struct Templates
{
    // Keyed by the SchemaKind as an int. An empty value is a remembered failure, so a template
    // that could not be built is not tried again for each test.
    QHash<int, QString> made;
    QTemporaryDir *folder = nullptr;
};

Templates &templates()
{
    static Templates t;
    return t;
}

void dropTemplates()
{
    Templates &t = templates();
    if (TestDatabase::engine() == Dialect::PostgreSQL) {
        for (const QString &name : std::as_const(t.made)) {
            if (!name.isEmpty())
                Database::dropDatabase(TestDatabase::adminSettings(), name);
        }
    }
    // The temporary folder removes its SQLite templates when deleted; PostgreSQL templates live on
    // the server and had to be dropped by name above.
    delete t.folder;
    t.folder = nullptr;
    t.made.clear();
}

QString buildTemplate(SchemaKind kind)
{
    ConnectionSettings s = TestDatabase::adminSettings();
    // Test processes running at once share the PostgreSQL server, so their template names need a
    // random part. SQLite files sit in a folder of this process's own, where the kind is enough.
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (s.dialect == Dialect::SQLite) {
        if (!templates().folder)
            templates().folder = new QTemporaryDir;
        s.database = QDir(templates().folder->path()).filePath(QStringLiteral("template_%1.db").arg(int(kind)));
    } else {
        s.database = QStringLiteral("mvt_template_%1_%2").arg(int(kind)).arg(unique);
        if (!Database::createDatabase(TestDatabase::adminSettings(), s.database))
            return {};
    }
    bool ok = false;
    {
        // The inner scope ends the connection before the template is used: PostgreSQL refuses to
        // copy or drop a database that has sessions, and an SQLite file should be complete on disk
        // before it is copied.
        Database db;
        ok = db.open(s) && buildInFull(db, kind);
    }
    if (!ok) {
        if (s.dialect == Dialect::PostgreSQL)
            Database::dropDatabase(TestDatabase::adminSettings(), s.database);
        return {};
    }
    return s.database;
}

QString templateOf(SchemaKind kind)
{
    Templates &t = templates();
    const auto it = t.made.constFind(int(kind));
    if (it != t.made.constEnd())
        return it.value();
    // The map is empty only before the first template, since failures are stored too, so the
    // cleanup is registered once.
    if (t.made.isEmpty())
        qAddPostRoutine(dropTemplates);
    const QString made = buildTemplate(kind);
    t.made.insert(int(kind), made);
    return made;
}

// Connections opened on a book that is already of a kind (OpenSchemaBook),
// by connection name: BuildSchema leaves them as they are, once.
QHash<QString, int> &madeBooks()
{
    static QHash<QString, int> made;
    return made;
}

bool templatesOn()
{
    return qEnvironmentVariable("MV_TEST_TEMPLATE") != QLatin1String("0");
}

bool isEmptyBook(Database &db)
{
    const QString sql = db.dialect() == Dialect::SQLite
                            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                            : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                             "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')");
    // A failed query counts as not empty, which leads to a full build and never to replacing the
    // file or database.
    const DbResult r = Sql::first(db, sql);
    return r.ok && r.toInt() == 0;
}

// Replaces the empty book of `db` by a copy of the template and opens it
// again; false when anything failed (the connection is open again on an
// empty book then, or not at all).
bool copyTemplate(Database &db, const QString &templateBook)
{
    // Taken as a copy before closing, because the same settings are needed to open the connection
    // again.
    const ConnectionSettings s = db.settings();
    db.close();
    bool copied = false;
    if (s.dialect == Dialect::SQLite) {
        // QFile::copy does not overwrite, so the old file must go first. Its -wal and -shm
        // companions go with it, as SQLite could otherwise apply them to the new file.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(s.database + QLatin1String(suffix));
        copied = QFile::copy(templateBook, s.database);
        if (!copied)
            Database::createDatabase(TestDatabase::adminSettings(), s.database);
    } else {
        const ConnectionSettings admin = TestDatabase::adminSettings();
        Database server;
        // A database cannot be dropped from a session inside it, so a separate admin connection
        // does the work.
        if (server.open(admin)) {
            const QString name = server.quoteIdentifier(s.database);
            copied =
                Sql::exec(server, QStringLiteral("DROP DATABASE IF EXISTS ") + name).ok &&
                Sql::exec(server, QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") +
                                      server.quoteIdentifier(templateBook) + QStringLiteral(" STRATEGY = FILE_COPY"))
                    .ok;
            if (!copied)
                Database::createDatabase(admin, s.database);
        }
    }
    // The open comes first so that it happens even after a failed copy; BuildSchema can then go on
    // to a full build on the same connection.
    return db.open(s) && copied;
}

} // namespace

bool OpenSchemaBook(Database &db, const ConnectionSettings &settings, SchemaKind kind)
{
    bool copied = false;
    const QString templateBook = templatesOn() ? templateOf(kind) : QString();
    if (!templateBook.isEmpty()) {
        if (settings.dialect == Dialect::SQLite) {
            copied = QFile::copy(templateBook, settings.database);
        } else {
            Database server;
            copied = server.open(TestDatabase::adminSettings()) &&
                     Sql::exec(server, QStringLiteral("CREATE DATABASE ") + server.quoteIdentifier(settings.database) +
                                           QStringLiteral(" TEMPLATE ") + server.quoteIdentifier(templateBook) +
                                           QStringLiteral(" STRATEGY = FILE_COPY"))
                         .ok;
        }
    }
    // On SQLite no such step is needed, as opening the connection creates the file.
    if (!copied && settings.dialect == Dialect::PostgreSQL &&
        !Database::createDatabase(TestDatabase::adminSettings(), settings.database))
        return false;
    if (!db.open(settings) || (!copied && !buildInFull(db, kind)))
        return false;
    // Recorded only after success, so BuildSchema never skips a book that was not finished.
    madeBooks().insert(db.connectionName(), int(kind));
    return true;
}

bool BuildSchema(Database &db, SchemaKind kind)
{
    const auto made = madeBooks().constFind(db.connectionName());
    // The kind must match as well: a note for another kind is left alone and the usual path is
    // taken.
    if (made != madeBooks().constEnd() && made.value() == int(kind) && db.isOpen()) {
        // The note serves once; a later BuildSchema on this connection finds a filled book and
        // runs the full build on it.
        madeBooks().remove(db.connectionName());
        return true;
    }
    if (templatesOn() && db.isOpen() && isEmptyBook(db)) {
        const QString templateBook = templateOf(kind);
        if (!templateBook.isEmpty() && copyTemplate(db, templateBook))
            return true;
        // A failed copy may leave the connection closed, and then there is nothing to build on.
        if (!db.isOpen())
            return false;
    }
    return buildInFull(db, kind);
}

// With dated steps of days 10, 20 and 30, asking for the third step's argument gives day 20, and
// asking for the first gives TemplateSchemaDate.
QString DateBeforeStep(const QString &argument)
{
    QString before = QString::fromLatin1(TemplateSchemaDate);
    for (const UpgradeStep &s : UpgradeCatalogue()) {
        if (s.argument.compare(argument, Qt::CaseInsensitive) == 0)
            return before;
        // Steps that run every time do not mark a point in the upgrade, so their dates are passed
        // over.
        if (!s.runsEveryTime())
            before = s.date;
    }
    return QString();
}
