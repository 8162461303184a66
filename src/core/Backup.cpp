#include "core/Backup.h"

#include "core/Connections.h"
#include "core/InstanceMarks.h"
#include "core/MessageService.h"
#include "core/PrivateFiles.h"
#include "core/Recovery.h"
#include "core/Upgrade.h"
#include "core/UpgradeReport.h"
#include "core/UpgradeTexts.h"
#include "core/UserRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <utility>

#include <cstdio>

namespace {

QString datePart(const QString &today)
{
    const QString t = today.trimmed();
    return t.left(4) + QLatin1Char('_') + t.mid(5, 2) + QLatin1Char('_') + t.right(2);
}

// Database names that may reach an administrative statement (as quoted
// identifiers) or a tool's argument.
bool plainName(const QString &name)
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return rx.match(name).hasMatch();
}

QString pgTool(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &v : versions) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return name;
}

// Runs a PostgreSQL tool with the connection in its environment.
bool runPgTool(const QString &tool, const QStringList &args, const ConnectionSettings &s, QString *error)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!s.host.isEmpty())
        env.insert(QStringLiteral("PGHOST"), s.host);
    if (s.port > 0)
        env.insert(QStringLiteral("PGPORT"), QString::number(s.port));
    if (!s.user.isEmpty())
        env.insert(QStringLiteral("PGUSER"), s.user);
    if (!s.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(pgTool(tool), args);
    if (!p.waitForStarted()) {
        if (error)
            *error = p.errorString();
        return false;
    }
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

// Puts a finished copy in place of `file`, so a failed run never leaves a
// half-written backup under the final name.
bool replaceFile(const QString &part, const QString &file, QString *error)
{
    if (QFile::exists(file) && !QFile::remove(file)) {
        if (error)
            *error = QStringLiteral("cannot replace %1").arg(file);
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, file)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(file);
        QFile::remove(part);
        return false;
    }
    return true;
}

// A database restored from a file is ours when it can be read through, is
// one of this program's databases of the kind it is to replace (its own
// tables, the Version row the upgrade keeps) and never the other kind.
bool looksLikeOurs(const ConnectionSettings &s, SchemaKind kind, QString *error)
{
    Database db;
    if (!db.open(s)) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (db.dialect() == Dialect::SQLite) {
        QSqlQuery q(db.sql());
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return IsDatabaseOfKind(db, kind, error);
}

// Runs a PostgreSQL tool that only reads a file and keeps what it prints.
bool pgToolOutput(const QString &tool, const QStringList &args, QString *output, QString *error)
{
    QProcess p;
    p.start(pgTool(tool), args);
    if (!p.waitForStarted()) {
        if (error)
            *error = p.errorString();
        return false;
    }
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    *output = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

bool restoreSqlite(const ConnectionSettings &target, SchemaKind kind, const QString &file, QString *error)
{
    const QString scratch = TemporaryDatabaseName(Dialect::SQLite, target.database, WorkName::Restoring);
    const auto cleanScratch = [&] { DropDatabaseIfUnused(target, scratch); };
    cleanScratch(); // what an interrupted restore left
    if (!QFile::copy(file, scratch)) {
        if (error)
            *error = QStringLiteral("cannot copy %1").arg(file);
        return false;
    }
    ConnectionSettings s = target;
    s.database = scratch;
    if (!looksLikeOurs(s, kind, error)) {
        cleanScratch();
        if (error)
            *error = AdminText::RestoreBadFile + QLatin1Char('\n') + *error;
        return false;
    }
    // One rename puts the new file in the place of the old one: there is
    // no moment without a database under the name. The old journal files
    // would be applied to the new file, so they go first.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(target.database + suffix);
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target.database).constData()) != 0) {
        cleanScratch();
        if (error)
            *error = QStringLiteral("cannot put the restored file in place");
        return false;
    }
    cleanScratch();
    return true;
}

// The kinds of object the program's own schema is made of. A dump holding
// anything else (a function, a trigger, an extension, a schema, ...) is not
// one of its backups, and nothing of it runs. Privileges are listed but
// never restored.
const QStringList RestorableEntryTypes = {
    QStringLiteral("TABLE DATA"),    QStringLiteral("TABLE"),
    QStringLiteral("SEQUENCE SET"),  QStringLiteral("SEQUENCE OWNED BY"),
    QStringLiteral("SEQUENCE"),      QStringLiteral("INDEX"),
    QStringLiteral("FK CONSTRAINT"), QStringLiteral("CONSTRAINT"),
    QStringLiteral("DEFAULT"),       QStringLiteral("VIEW"),
};

// Every entry of the dump's table of contents must pass before it runs.
bool dumpIsRestorable(const QString &file, QString *error)
{
    QString listing;
    QString why;
    if (!pgToolOutput(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--"), file}, &listing,
                      &why)) {
        if (error)
            *error = AdminText::RestoreBadFile + QLatin1Char('\n') + why;
        return false;
    }
    int entries = 0;
    for (const QString &line : listing.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        ++entries;
        if (!IsRestorableDumpEntry(t)) {
            if (error)
                *error = AdminText::RestoreBadFile + QLatin1Char('\n') + t;
            return false;
        }
    }
    if (entries == 0) {
        if (error)
            *error = AdminText::RestoreBadFile;
        return false;
    }
    return true;
}

bool restorePostgres(const ConnectionSettings &target, SchemaKind kind, const QString &file, QString *error)
{
    if (!plainName(target.database)) {
        if (error)
            *error = QStringLiteral("unusable database name");
        return false;
    }
    // Examined before anything of it runs.
    if (!dumpIsRestorable(file, error))
        return false;
    const ConnectionSettings admin = ServerAdminSettings(target);
    const QString scratch = TemporaryDatabaseName(Dialect::PostgreSQL, target.database, WorkName::Restoring);
    const QString aside = TemporaryDatabaseName(Dialect::PostgreSQL, target.database, WorkName::Replaced);
    // What an interrupted restore left goes first.
    for (const QString &left : {scratch, aside}) {
        if (Database::databaseExists(admin, left) && !DropDatabaseIfUnused(admin, left, error))
            return false;
    }
    if (!Database::createDatabase(admin, scratch, error))
        return false;
    ConnectionSettings s = target;
    s.database = scratch;
    QString why;
    if (!runPgTool(QStringLiteral("pg_restore"),
                   {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--no-tablespaces"),
                    QStringLiteral("--exit-on-error"), QStringLiteral("--dbname=") + scratch, QStringLiteral("--"),
                    file},
                   target, &why) ||
        !looksLikeOurs(s, kind, &why)) {
        Database::dropDatabase(admin, scratch);
        if (error)
            *error = AdminText::RestoreBadFile + QLatin1Char('\n') + why;
        return false;
    }
    // Both renames in one transaction: the server makes them one step. A
    // rename fails while anyone is connected to the database, and then the
    // current database stays as it was.
    Database adm;
    if (!adm.open(admin)) {
        Database::dropDatabase(admin, scratch);
        if (error)
            *error = adm.lastError().text();
        return false;
    }
    QSqlQuery q(adm.sql());
    const auto rename = [&](const QString &from, const QString &to) {
        return q.exec(QStringLiteral("ALTER DATABASE ") + adm.quoteIdentifier(from) + QStringLiteral(" RENAME TO ") +
                      adm.quoteIdentifier(to));
    };
    const bool swapped = adm.sql().transaction() && rename(target.database, aside) && rename(scratch, target.database);
    const QString reason = q.lastError().isValid() ? q.lastError().text() : adm.sql().lastError().text();
    if (!swapped || !adm.sql().commit()) {
        adm.sql().rollback();
        adm.close();
        Database::dropDatabase(admin, scratch);
        if (error)
            *error = reason.isEmpty() ? adm.sql().lastError().text() : reason;
        return false;
    }
    adm.close();
    // Left behind when it cannot go now: the next start removes it.
    DropDatabaseIfUnused(admin, aside);
    return true;
}

} // namespace

QString BackupFileName(const QString &folder, const QString &dbName, const QString &today, const QString &extension)
{
    return folder + dbName + QLatin1Char('(') + datePart(today) + QLatin1Char(')') + extension;
}

QString RestoreFileProposal(const QString &folder, const QString &dbName, const QString &today)
{
    return BackupFileName(folder, dbName, today, QString());
}

QString WithBakExtension(const QString &file)
{
    return file.right(4).toUpper() == QLatin1String(".BAK") ? file : file + QStringLiteral(".BAK");
}

QString SafetyCopyPath(const QString &programFolder, const QString &dbName, const QDateTime &when)
{
    return QDir(programFolder)
        .filePath(QStringLiteral("Back_Before_Restore/") + dbName + QLatin1Char('/') + dbName + QLatin1Char('_') +
                  when.toString(QStringLiteral("yyyy-MM-dd~HH~mm~ss")) + QStringLiteral("_Restor_Back.Back"));
}

bool BackUp_DB(Database &db, const QString &file, QString *error)
{
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("database not open");
        return false;
    }
    const QFileInfo info(file);
    // A folder made here is private; one the user chose keeps its mode,
    // the copy in it is private anyway.
    if (!(info.absoluteDir().exists() || MakePrivateFolder(info.absolutePath()))) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(info.absolutePath());
        return false;
    }
    const QString part = file + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    bool ok = false;
    if (db.dialect() == Dialect::SQLite) {
        QSqlQuery q(db.sql());
        ok = q.prepare(QStringLiteral("VACUUM INTO ?"));
        if (ok) {
            q.addBindValue(part);
            ok = q.exec();
        }
        if (!ok && error)
            *error = q.lastError().text();
    } else {
        ConnectionSettings s = db.settings();
        ok = plainName(s.database) && runPgTool(QStringLiteral("pg_dump"),
                                                {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part,
                                                 QStringLiteral("--dbname=") + s.database},
                                                s, error);
    }
    if (!ok) {
        QFile::remove(part);
        return false;
    }
    KeepPrivate(part);
    return replaceFile(part, file, error);
}

bool BackUp_Data(Database &db, const QString &chosenFile)
{
    const QString file = WithBakExtension(chosenFile);
    QString error;
    if (!BackUp_DB(db, file, &error)) {
        ReportAdminError(QStringLiteral("BackUp_Data"), AdminText::BackupFailed, error, QString());
        return false;
    }
    ShowMessage(AdminText::BackupDone + QLatin1Char('\n') + file, MessageType::Notice, AdminText::BackupDoneTitle);
    return true;
}

bool Auto_BackUp(Database &period, const QString &periodName, Database &main, const QString &mainName,
                 const QString &folder, const QString &today)
{
    QString error;
    const std::pair<Database *, QString> copies[] = {{&period, periodName}, {&main, mainName}};
    for (const auto &[db, name] : copies) {
        if (!BackUp_DB(*db, BackupFileName(folder, name, today, QStringLiteral(".Bak")), &error)) {
            ReportAdminError(QStringLiteral("Auto_BackUp"), AdminText::BackupFailed, error, QString());
            return false;
        }
    }
    ShowMessage(AdminText::AutoBackupDone, MessageType::Notice, AdminText::BackupDoneTitle);
    return true;
}

bool IsRestorableDumpEntry(const QString &tocLine)
{
    // "<id>; <table oid> <oid> <type> <schema> <name> <owner>"
    static const QRegularExpression entry(QStringLiteral("^\\s*\\d+;\\s+\\d+\\s+\\d+\\s+(.+)$"));
    const QRegularExpressionMatch m = entry.match(tocLine);
    if (!m.hasMatch())
        return false;
    const QString rest = m.captured(1);
    // Privileges are skipped by the restore itself.
    if (rest.startsWith(QLatin1String("ACL ")) || rest.startsWith(QLatin1String("DEFAULT ACL ")))
        return true;
    // The type must be followed by the schema the program works in, so
    // that "TABLE ATTACH" or "DEFAULT ACL" never pass as "TABLE" or
    // "DEFAULT".
    for (const QString &type : RestorableEntryTypes) {
        if (rest.startsWith(type + QStringLiteral(" public ")))
            return true;
    }
    return false;
}

bool RestoreDatabase(const ConnectionSettings &target, SchemaKind kind, const QString &file, const QString &safetyCopy,
                     QString *error)
{
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = AdminText::RestoreBadFile;
        return false;
    }
    if (DatabaseHeldElsewhere(target)) {
        // Its later writes would be lost without a word.
        if (error)
            *error = AdminText::RestoreInUse;
        return false;
    }
    {
        Database current;
        QString why;
        if (!current.open(target) || !BackUp_DB(current, safetyCopy, &why)) {
            if (error)
                *error = AdminText::RestoreNoSafetyCopy + QLatin1Char('\n') +
                         (why.isEmpty() ? current.lastError().text() : why);
            return false;
        }
    }
    return target.dialect == Dialect::SQLite ? restoreSqlite(target, kind, file, error)
                                             : restorePostgres(target, kind, file, error);
}

bool RestoreDatabase(const ConnectionSettings &target, const QString &file, const QString &safetyCopy, QString *error)
{
    // The kind of the database being replaced: a main database is never
    // replaced by a period's, nor a period's by the main one.
    SchemaKind kind = SchemaKind::Period;
    {
        Database current;
        if (current.open(target) && MissingKindTable(current, SchemaKind::Main).isEmpty())
            kind = SchemaKind::Main;
    }
    return RestoreDatabase(target, kind, file, safetyCopy, error);
}

RestoreServices &RestoreHooks()
{
    static RestoreServices services;
    return services;
}

bool Restore_File(const RestoreJob &job)
{
    RestoreServices &hooks = RestoreHooks();
    const bool allowed = hooks.canRestore ? hooks.canRestore() : UserHasRight(RightsAdmin, RightRestore);
    if (!allowed) {
        ShowMessage(AdminText::RestoreNoRight, MessageType::Warning, AdminText::WarningTitle);
        return false;
    }
    const QFileInfo info(job.file);
    const QString name = info.isFile() ? info.fileName() : QString();
    // PostgreSQL folds the names it is given, so there "T_NR_93" and
    // "t_nr_93" are one database; file names elsewhere keep their case.
    const Qt::CaseSensitivity nameCase =
        job.target.dialect == Dialect::PostgreSQL ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (!name.startsWith(job.dbName, nameCase) &&
        ShowMessage(AdminText::RestoreNameDiffers, MessageType::ErrorQuestion, AdminText::RestoreNameDiffersTitle) != AnswerYes)
        return false;
    if (ShowMessage(AdminText::RestoreOverwrite, MessageType::ErrorQuestion, AdminText::WarningTitle) != AnswerYes)
        return false;
    if (hooks.releaseConnections)
        hooks.releaseConnections();
    // The program's own connections to the database would keep it from
    // being replaced (or keep the replaced file alive); start-up opens
    // them again after the restore.
    for (Database *own : {&FiscalConnection(), &MainConnection()}) {
        const ConnectionSettings &s = own->settings();
        if (s.dialect == job.target.dialect && s.database == job.target.database && s.host == job.target.host &&
            s.port == job.target.port)
            own->close();
    }
    if (hooks.showRestoreWindow)
        hooks.showRestoreWindow(job);
    return true;
}

void FinishRestore()
{
    if (RestoreHooks().restartStartup)
        RestoreHooks().restartStartup();
}
