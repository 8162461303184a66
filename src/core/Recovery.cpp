/*
 * Creates, renames and drops whole databases under suffixed working names, and later reads those
 * names to finish or undo work that was cut off. A new database passes through a lock, the removal
 * of an old copy, creation, the caller's build step, closing and a rename. Recovery decides from
 * which names exist and, for periods, from whether H_Dore has the row. SQLite databases are
 * handled as files with journals beside them, PostgreSQL ones by statements sent over a separate
 * administrative connection. The remaining code tests whether an open database has the tables of
 * its kind and whether a folder can take new files.
 */
#include "core/Recovery.h"

#include "core/ErrorHandling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStorageInfo>

#include <algorithm>

namespace {

// Added to the full file name, extension included: a.db has its write-ahead log in a.db-wal.
const QStringList JournalSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// Accepts null, so callers that do not want the reason can leave the pointer out.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString suffixOf(WorkName work)
{
    switch (work) {
    case WorkName::Building:
        return QStringLiteral("bld");
    case WorkName::Deleting:
        return QStringLiteral("del");
    case WorkName::Restoring:
        return QStringLiteral("rst");
    case WorkName::Replaced:
        return QStringLiteral("old");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new WorkName has no case.
    return QStringLiteral("tmp");
}

bool exists(const ConnectionSettings &admin, const QString &name)
{
    return Database::databaseExists(admin, name);
}

// Notes what recovery did in the program's log.
void note(QStringList &notes, const QString &text)
{
    notes << text;
    WriteLog(nullptr, 0, text, QStringLiteral("RecoverLeftovers"), QString());
}

// Which databases of the server may be leftovers of `finalNames`' work.
QStringList serverNames(const ConnectionSettings &admin, const QString &folder, const QString &startsWith)
{
    QStringList names;
    if (admin.dialect == Dialect::SQLite) {
        const QDir dir(folder);
        // The pattern also matches finished databases and journals, so the caller has to sort out
        // the real leftovers.
        for (const QString &file : dir.entryList({startsWith + QLatin1Char('*')}, QDir::Files))
            names << dir.filePath(file);
        return names;
    }
    Database server;
    // A failed connection gives the same empty list as a server without leftovers, and recovery
    // then changes nothing.
    if (!server.open(admin))
        return names;
    QSqlQuery q(server.sql());
    q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ?"));
    q.addBindValue(startsWith.toLower() + QLatin1Char('%'));
    if (q.exec()) {
        while (q.next())
            names << q.value(0).toString();
    }
    return names;
}

// Held inside a function so that the list exists at the first call, even one made while other
// static objects are still being set up.
QHash<int, QStringList> &kindTables()
{
    static QHash<int, QStringList> tables = {
        {int(SchemaKind::Main),
         {QStringLiteral("Version"), QStringLiteral("PUser"), QStringLiteral("Setting"), QStringLiteral("H_Dore")}},
        {int(SchemaKind::Period), {QStringLiteral("Version")}},
    };
    return tables;
}

// Tables only the main database has: a period never carries them.
const QStringList MainOnlyTables = {QStringLiteral("PUser"), QStringLiteral("Setting"), QStringLiteral("H_Dore")};

} // namespace

// The separator and the three letters take four places, so on PostgreSQL a final name of 62
// characters keeps its first 59 and the result has 63. A longer one would be cut by the server,
// which would lose the suffix that recovery looks for. On SQLite nothing is cut: a.db becomes
// a.db.bld.
QString TemporaryDatabaseName(Dialect dialect, const QString &finalName, WorkName work)
{
    if (dialect == Dialect::SQLite)
        return finalName + QLatin1Char('.') + suffixOf(work);
    // PostgreSQL names end at 63 bytes; ours are short and plain.
    return finalName.left(59) + QLatin1Char('_') + suffixOf(work);
}

// PostgreSQL cannot rename or drop the database a session is connected to, so the session goes to
// "postgres" instead. Applying this to settings that are already administrative changes nothing,
// which lets the functions below accept either kind.
ConnectionSettings ServerAdminSettings(const ConnectionSettings &server)
{
    ConnectionSettings admin = server;
    admin.database = server.dialect == Dialect::PostgreSQL ? QStringLiteral("postgres") : QString();
    return admin;
}

// The names are file paths on SQLite and plain database names on PostgreSQL. inUse is written only
// when the ALTER statement fails, so the caller must give it a starting value.
bool RenameDatabase(const ConnectionSettings &server, const QString &from, const QString &to, QString *error,
                    bool *inUse)
{
    const ConnectionSettings admin = ServerAdminSettings(server);
    if (admin.dialect == Dialect::SQLite) {
        // Both checks come before any journal is touched: if a database already stood under the
        // new name, the removal loop further down would take away its live journals.
        if (QFile::exists(to)) {
            setError(error, QStringLiteral("%1 exists already").arg(to));
            return false;
        }
        if (!QFile::exists(from)) {
            setError(error, QStringLiteral("%1 does not exist").arg(from));
            return false;
        }
        // A journal left beside the old name belongs to the file under it:
        // opening and closing it puts its content into the file. A journal
        // left under the new name belongs to no file any more and would be
        // applied to this one.
        if (QFile::exists(from + QStringLiteral("-wal"))) {
            Database db;
            // The administrative settings carry an empty database name on SQLite, so the file has
            // to be filled in.
            ConnectionSettings s = admin;
            s.database = from;
            if (db.open(s))
                db.close();
        }
        for (const QString &suffix : JournalSuffixes)
            QFile::remove(to + suffix);
        QFile file(from);
        if (!file.rename(to)) {
            setError(error, file.errorString());
            return false;
        }
        // Done after the rename has succeeded, so that a failed rename leaves the old file
        // together with its journals.
        for (const QString &suffix : JournalSuffixes)
            QFile::remove(from + suffix);
        return true;
    }
    Database db;
    if (!db.open(admin)) {
        setError(error, db.lastError().text());
        return false;
    }
    QSqlQuery q(db.sql());
    // A database name cannot be bound as a value, so it is quoted into the text. The server itself
    // refuses a name that is taken.
    if (!q.exec(QStringLiteral("ALTER DATABASE ") + db.quoteIdentifier(from) + QStringLiteral(" RENAME TO ") +
                db.quoteIdentifier(to))) {
        // 55006: other sessions are using the database.
        if (inUse)
            *inUse = q.lastError().nativeErrorCode() == QLatin1String("55006");
        setError(error, q.lastError().text());
        return false;
    }
    return true;
}

// A database that does not exist counts as dropped, so a repeated call succeeds as well.
bool DropDatabaseIfUnused(const ConnectionSettings &server, const QString &name, QString *error)
{
    const ConnectionSettings admin = ServerAdminSettings(server);
    if (admin.dialect == Dialect::SQLite) {
        // The empty suffix stands last, so the database file goes after its journals. If the loop
        // is cut off or fails on a journal, the file keeps its name and the next recovery finds it
        // again.
        for (const QString &suffix : JournalSuffixes + QStringList{QString()}) {
            QFile f(name + suffix);
            if (f.exists() && !f.remove()) {
                setError(error, f.errorString());
                return false;
            }
        }
        return true;
    }
    Database db;
    if (!db.open(admin)) {
        setError(error, db.lastError().text());
        return false;
    }
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db.quoteIdentifier(name))) {
        setError(error, q.lastError().text());
        return false;
    }
    return true;
}

// Closes conn before anything else and again at the end, so the caller has to open it anew under
// whichever name it needs. An existing final name stops the work before anything is dropped or
// created.
bool BuildTemporaryDatabase(Database &conn, const ConnectionSettings &target, const DatabaseBuildStep &build,
                            QString *temporaryName, QString *error)
{
    const ConnectionSettings admin = ServerAdminSettings(target);
    conn.close();
    if (exists(admin, target.database)) {
        setError(error, QStringLiteral("the database %1 exists already").arg(target.database));
        return false;
    }
    const QString temporary = TemporaryDatabaseName(target.dialect, target.database, WorkName::Building);
    // Handed out before the copy is made, so the caller knows the name even when a later step
    // fails.
    if (temporaryName)
        *temporaryName = temporary;
    // What an interrupted build left goes first; one still being built
    // elsewhere is in use and stays, and then this build stops.
    if (exists(admin, temporary) && !DropDatabaseIfUnused(admin, temporary, error))
        return false;
    // SQLite creates a missing file but not a missing folder.
    if (target.dialect == Dialect::SQLite && !QDir().mkpath(QFileInfo(target.database).absolutePath())) {
        setError(error, QStringLiteral("the folder of %1 could not be made").arg(target.database));
        return false;
    }
    if (!Database::createDatabase(admin, temporary, error))
        return false;
    ConnectionSettings building = target;
    building.database = temporary;
    bool ok = conn.open(building);
    if (!ok)
        setError(error, conn.lastError().text());
    // An empty build function is allowed and leaves the database as createDatabase made it. A step
    // that fails without giving a reason gets a general one.
    if (ok && build && !build(conn, error)) {
        ok = false;
        if (error && error->isEmpty())
            *error = QStringLiteral("the new database could not be built");
    }
    // Must come before the drop here and before the caller's rename: PostgreSQL refuses both while
    // a session is connected.
    conn.close();
    // Called without the error pointer, so that a failing drop cannot overwrite the reason the
    // build failed.
    if (!ok)
        DropDatabaseIfUnused(admin, temporary);
    return ok;
}

// With PostgreSQL or an empty name no lock file is made and m_held keeps its initial true, so
// isHeld() lets the caller go on.
DatabaseBuildLock::DatabaseBuildLock(const ConnectionSettings &target, int waitMs)
{
    if (target.dialect != Dialect::SQLite || target.database.isEmpty())
        return;
    // The lock file lies beside the database, so its folder has to exist before the lock can be
    // taken.
    QDir().mkpath(QFileInfo(target.database).absolutePath());
    m_file = std::make_unique<QLockFile>(target.database + QStringLiteral(".build-lock"));
    m_file->setStaleLockTime(0); // stale only when its process is gone
    m_held = m_file->tryLock(waitMs);
}

DatabaseBuildLock::~DatabaseBuildLock()
{
    if (m_file && m_held)
        m_file->unlock();
}

bool BuildUnderTemporaryName(Database &conn, const ConnectionSettings &target, const DatabaseBuildStep &build,
                             QString *error)
{
    // Lives until the function returns, so it covers the rename and the clean-up as well as the
    // build.
    const DatabaseBuildLock lock(target);
    if (!lock.isHeld()) {
        setError(error, QStringLiteral("the database %1 is being made by another instance").arg(target.database));
        return false;
    }
    QString temporary;
    if (!BuildTemporaryDatabase(conn, target, build, &temporary, error))
        return false;
    const ConnectionSettings admin = ServerAdminSettings(target);
    // The rename refuses a taken name. If a database appeared under the final name during the
    // build, that one stays and this copy is dropped.
    if (RenameDatabase(admin, temporary, target.database, error))
        return true;
    DropDatabaseIfUnused(admin, temporary);
    return false;
}

QStringList RecoverDatabaseLeftovers(const ConnectionSettings &target)
{
    QStringList notes;
    const ConnectionSettings admin = ServerAdminSettings(target);
    const QString &name = target.database;
    const QString replaced = TemporaryDatabaseName(target.dialect, name, WorkName::Replaced);
    const QString restoring = TemporaryDatabaseName(target.dialect, name, WorkName::Restoring);
    const QString building = TemporaryDatabaseName(target.dialect, name, WorkName::Building);
    // One connection asks about them all; an unreachable server is left
    // to the opening of the database to report.
    Database server;
    if (admin.dialect == Dialect::PostgreSQL && !server.open(admin))
        return notes;
    // Hides the function of the same name, which takes settings; the first argument is ignored
    // here and the shared Database object is asked instead.
    const auto exists = [&](const ConnectionSettings &, const QString &database) {
        return Database::databaseExists(server, database);
    };
    QString error;
    // A kept original without a database under the final name means the restore stopped between
    // its two renames, so the original goes back. With both present the restore had finished and
    // the original is surplus.
    if (exists(admin, replaced)) {
        if (!exists(admin, name)) {
            if (RenameDatabase(admin, replaced, name, &error))
                note(notes, QStringLiteral("%1: an interrupted restore, the original put back").arg(name));
            else
                note(notes, QStringLiteral("%1: the original of an interrupted restore could not be put back: %2")
                                .arg(name, error));
        } else if (DropDatabaseIfUnused(admin, replaced, &error)) {
            note(notes, QStringLiteral("%1: the database a finished restore replaced removed").arg(name));
        }
    }
    if (target.dialect == Dialect::SQLite && !exists(admin, name)) {
        // Older restores moved the file aside under a time-stamped name.
        const QFileInfo info(name);
        // Sorted by name, so the latest stamp comes last as long as the stamps sort as text in
        // order of time.
        QStringList aside = QDir(info.absolutePath())
                                .entryList({info.fileName() + QStringLiteral(".replaced-*")}, QDir::Files, QDir::Name);
        // The pattern matches journals too, and a name ending in -wal sorts after the file it
        // belongs to, so last() could otherwise pick a journal.
        aside.removeIf(
            [](const QString &f) { return f.endsWith(QLatin1String("-wal")) || f.endsWith(QLatin1String("-shm")); });
        if (!aside.isEmpty()) {
            const QString newest = QDir(info.absolutePath()).filePath(aside.last());
            if (RenameDatabase(admin, newest, name, &error))
                note(notes, QStringLiteral("%1: an interrupted restore, the original put back").arg(name));
        }
    }
    // Neither copy is ever put in place here, whatever stands under the final name. One that
    // cannot be dropped stays without a note.
    for (const QString &left : {restoring, building}) {
        if (exists(admin, left) && DropDatabaseIfUnused(admin, left, &error))
            note(notes, QStringLiteral("%1: an unfinished copy removed").arg(left));
    }
    return notes;
}

// Works back from the names found to period codes, then settles deletion, creation and restore for
// each code in that order. The order matters, since each step relies on what the one before it
// left.
QStringList RecoverPeriodLeftovers(Database &main, const PeriodLocation &where)
{
    QStringList notes;
    const ConnectionSettings admin = ServerAdminSettings(where.server);
    const QString start = admin.dialect == Dialect::SQLite ? where.namePrefix : where.namePrefix.toLower();
    const QStringList names = serverNames(admin, where.dataDir, start);
    if (names.isEmpty())
        return notes;

    // The codes some leftover belongs to.
    static const QRegularExpression digits(QStringLiteral("^(\\d{1,9})"));
    // A set, because one period can have several leftovers, such as a building copy and a replaced
    // original.
    QSet<int> codes;
    for (const QString &full : names) {
        const QString bare = admin.dialect == Dialect::SQLite ? QFileInfo(full).fileName() : full;
        // With the prefix P, the name P12.bld leaves 12.bld, which gives code 12. A name without a
        // digit after the prefix is passed over.
        const QRegularExpressionMatch m = digits.match(bare.mid(start.size()));
        if (!m.hasMatch())
            continue;
        // Nine digits at most, so the largest value is 999999999 and fits an int.
        const int code = m.captured(1).toInt();
        const QString finalName = PeriodDatabaseName(where, code);
        if (full == finalName)
            continue;
        codes.insert(code);
    }
    QList<int> ordered(codes.begin(), codes.end());
    // A QSet has no fixed order; sorting makes the work and its notes follow the codes.
    std::sort(ordered.begin(), ordered.end());

    QString error;
    for (int code : std::as_const(ordered)) {
        const QString finalName = PeriodDatabaseName(where, code);
        QSqlQuery q(main.sql());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Code_Dore = ?"));
        q.addBindValue(code);
        // Without the periods' list nothing can be judged: touch nothing.
        if (!q.exec() || !q.next())
            return notes;
        bool hasRow = q.value(0).toInt() > 0;
        const bool hasFinal = exists(admin, finalName);

        const QString deleting = TemporaryDatabaseName(admin.dialect, finalName, WorkName::Deleting);
        if (exists(admin, deleting) && !hasFinal) {
            // A deletion cut half-way: it is finished, row and database.
            if (hasRow) {
                // The row goes before the database. If this statement fails, hasRow stays true and
                // the database is kept for another try; if the drop fails afterwards, the next run
                // finds no row and has just the drop left.
                QSqlQuery del(main.sql());
                del.prepare(QStringLiteral("DELETE FROM H_Dore WHERE Code_Dore = ?"));
                del.addBindValue(code);
                hasRow = !del.exec();
            }
            if (!hasRow && DropDatabaseIfUnused(admin, deleting, &error))
                note(notes, QStringLiteral("%1: an interrupted deletion finished").arg(finalName));
        }

        const QString building = TemporaryDatabaseName(admin.dialect, finalName, WorkName::Building);
        if (exists(admin, building)) {
            // A row without a final database means the build was complete, so the copy gets its
            // name. Without a row, or with a final database already there, the copy is dropped. A
            // deletion finished just above has cleared hasRow, so its period is not brought back.
            if (hasRow && !hasFinal) {
                // The row is written only once the database is complete.
                if (RenameDatabase(admin, building, finalName, &error))
                    note(notes, QStringLiteral("%1: an interrupted creation finished").arg(finalName));
            } else if (DropDatabaseIfUnused(admin, building, &error)) {
                note(notes, QStringLiteral("%1: an interrupted creation undone").arg(finalName));
            }
        }
        // Has to come last: it removes a building copy without looking at the row, and would drop
        // the finished database of a creation that lacked just its rename.
        notes << RecoverDatabaseLeftovers(PeriodConnectionSettings(where, code));
    }
    return notes;
}

// A name registered again in other letter case is ignored and the first spelling stays. A kind
// without an entry gets an empty list first.
void RegisterKindTable(SchemaKind kind, const QString &table)
{
    QStringList &tables = kindTables()[int(kind)];
    for (const QString &t : std::as_const(tables)) {
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return;
    }
    tables << table;
}

// Returns a copy, and an empty list for a kind that has no entry; MissingKindTable then reports
// nothing missing.
QStringList KindTables(SchemaKind kind)
{
    return kindTables().value(int(kind));
}

QString MissingKindTable(Database &db, SchemaKind kind)
{
    for (const QString &table : KindTables(kind)) {
        // A view of the same name does not count as the table.
        if (SchemaObjectType(db, table) != QLatin1String("table"))
            return table;
    }
    return QString();
}

bool IsDatabaseOfKind(Database &db, SchemaKind kind, QString *error)
{
    const QString missing = MissingKindTable(db, kind);
    if (!missing.isEmpty()) {
        setError(error, QStringLiteral("no table %1").arg(missing));
        return false;
    }
    // Asked after the table check, so the Version table is known to exist. An empty date is taken
    // as no row.
    if (ReadVersionRow(db).date.isEmpty()) {
        setError(error, QStringLiteral("no Version row"));
        return false;
    }
    if (kind == SchemaKind::Period) {
        for (const QString &table : MainOnlyTables) {
            // Any object under one of these names counts, a view as well as a table.
            if (!SchemaObjectType(db, table).isEmpty()) {
                setError(error, QStringLiteral("a main database, not a period's"));
                return false;
            }
        }
    }
    return true;
}

FolderProblem CheckDataFolder(const QString &folder, qint64 minimumFree)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return FolderProblem::NotWritable;
    // Gives -1 when the space cannot be found out; the tests below do not treat that as a full
    // disk.
    const auto spaceLeft = [&] {
        QStorageInfo storage(folder);
        storage.refresh();
        return storage.isValid() ? storage.bytesAvailable() : qint64(-1);
    };
    // The process id keeps two running instances from removing each other's probe.
    QFile probe(QDir(folder).filePath(QStringLiteral(".write-check-%1").arg(QCoreApplication::applicationPid())));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // A full disk can also stop the file from being made: with 5 MB left of the default 16 MB
        // the answer is DiskFull, with -1 it is NotWritable.
        const qint64 left = spaceLeft();
        return left >= 0 && left < minimumFree ? FolderProblem::DiskFull : FolderProblem::NotWritable;
    }
    const QByteArray block(4096, '\0');
    // An empty file may be created where no data fits, so a block is written; the flush brings a
    // write error out here and not at the close.
    const bool written = probe.write(block) == block.size() && probe.flush();
    probe.close();
    probe.remove();
    // Measured after the probe is gone, so that its own block is not counted. Low space is
    // reported ahead of a failed write, being its likely cause.
    const qint64 left = spaceLeft();
    if (left >= 0 && left < minimumFree)
        return FolderProblem::DiskFull;
    return written ? FolderProblem::None : FolderProblem::NotWritable;
}
