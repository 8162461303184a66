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
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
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

// A program table of the freshly built schema and the columns it is loaded
// through. Names are the ones the built schema stores: nothing read from a
// backup ever reaches a statement.
struct OwnTable
{
    QString name;
    QStringList columns;
    QString identity; // PostgreSQL: the identity column, if any
};

QList<OwnTable> ownTables(Database &db, QString *error)
{
    QList<OwnTable> tables;
    QSqlQuery q(db.sql());
    const bool pg = db.dialect() == Dialect::PostgreSQL;
    const bool listed =
        q.exec(pg ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                   "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name")
                  : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                   "ORDER BY name"));
    while (listed && q.next())
        tables << OwnTable{q.value(0).toString(), {}, {}};
    if (!listed) {
        if (error)
            *error = q.lastError().text();
        return {};
    }
    for (OwnTable &t : tables) {
        QSqlQuery c(db.sql());
        c.prepare(pg ? QStringLiteral("SELECT column_name, is_identity FROM information_schema.columns WHERE "
                                      "table_schema = current_schema() AND table_name = ? AND is_generated = 'NEVER' "
                                      "ORDER BY ordinal_position")
                     : QStringLiteral("SELECT name, 'NO' FROM pragma_table_info(?) ORDER BY cid"));
        c.addBindValue(t.name);
        if (!c.exec()) {
            if (error)
                *error = c.lastError().text();
            return {};
        }
        while (c.next()) {
            t.columns << c.value(0).toString();
            if (c.value(1).toString() == QLatin1String("YES"))
                t.identity = c.value(0).toString();
        }
    }
    return tables;
}

// The backup's Version row decides the schema its rows are loaded into.
bool checkedVersionDate(const QString &date, QString *error)
{
    static const QRegularExpression rx(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    if (rx.match(date).hasMatch())
        return true;
    if (error)
        *error = QStringLiteral("no Version row");
    return false;
}

bool runAll(Database &db, const QStringList &statements, QString *error)
{
    for (const QString &statement : statements) {
        QSqlQuery q(db.sql());
        if (!q.exec(statement)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// The attached backup (schema "bak") as table name in lower case -> its
// column names in lower case. Only plain tables count.
QHash<QString, QSet<QString>> attachedTables(Database &db, QString *error)
{
    QHash<QString, QSet<QString>> found;
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("SELECT name FROM bak.sqlite_master WHERE type = 'table'"))) {
        if (error)
            *error = q.lastError().text();
        return {};
    }
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    for (const QString &name : names) {
        QSqlQuery c(db.sql());
        c.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'bak')"));
        c.addBindValue(name);
        if (!c.exec()) {
            if (error)
                *error = c.lastError().text();
            return {};
        }
        QSet<QString> &columns = found[name.toLower()];
        while (c.next())
            columns.insert(c.value(0).toString().toLower());
    }
    return found;
}

bool attachBackup(Database &db, const QString &copy, QString *error)
{
    QSqlQuery q(db.sql());
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS bak"));
    q.addBindValue(copy);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    QSqlQuery check(db.sql());
    if (!check.exec(QStringLiteral("PRAGMA bak.integrity_check")) || !check.next() ||
        check.value(0).toString() != QLatin1String("ok")) {
        if (error)
            *error = check.lastError().isValid() ? check.lastError().text() : check.value(0).toString();
        return false;
    }
    return true;
}

// The scratch file is built from the program's schema as it stood at the
// backup's date, then filled table by table from the attached backup: its
// triggers, views and definitions never enter the new file and nothing of
// it runs (schema functions are not trusted while it is attached).
bool loadSqliteBackup(Database &db, const QString &copy, SchemaKind kind, QString *error)
{
    if (!runAll(db, {QStringLiteral("PRAGMA trusted_schema = OFF")}, error) || !attachBackup(db, copy, error))
        return false;
    QHash<QString, QSet<QString>> backup = attachedTables(db, error);
    QString date;
    if (backup.value(QStringLiteral("version")).contains(QStringLiteral("date_up"))) {
        QSqlQuery q(db.sql());
        if (q.exec(QStringLiteral("SELECT Date_Up FROM bak.Version")) && q.next())
            date = q.value(0).toString().trimmed();
    }
    if (!checkedVersionDate(date, error) || !runAll(db, {QStringLiteral("DETACH DATABASE bak")}, error) ||
        !BuildDatabaseSchemaAt(db, kind, date, error))
        return false;
    const QList<OwnTable> tables = ownTables(db, error);
    if (tables.isEmpty() || !attachBackup(db, copy, error))
        return false;
    QStringList load;
    for (const OwnTable &t : tables) {
        if (!backup.contains(t.name.toLower())) {
            if (error)
                *error = QStringLiteral("no table %1").arg(t.name);
            return false;
        }
        const QSet<QString> &there = backup[t.name.toLower()];
        QStringList columns;
        for (const QString &c : t.columns) {
            if (there.contains(c.toLower()))
                columns << db.quoteIdentifier(c);
        }
        const QString table = db.quoteIdentifier(t.name);
        load << QStringLiteral("DELETE FROM main.") + table;
        if (!columns.isEmpty())
            load << QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM bak.%1").arg(table, columns.join(u','));
    }
    // Rows go in table by table, so references are checked once all are in.
    if (!runAll(db, {QStringLiteral("PRAGMA foreign_keys = OFF")}, error))
        return false;
    bool loaded = false;
    {
        Transaction tr(db);
        loaded = tr.isActive() && runAll(db, load, error) && tr.commit();
    }
    if (!loaded || !runAll(db, {QStringLiteral("PRAGMA foreign_keys = ON")}, error))
        return false;
    QSqlQuery fk(db.sql());
    if (!fk.exec(QStringLiteral("PRAGMA foreign_key_check")) || fk.next()) {
        if (error)
            *error = fk.lastError().isValid()
                         ? fk.lastError().text()
                         : QStringLiteral("a row of %1 refers to nothing").arg(fk.value(0).toString());
        return false;
    }
    fk.finish();
    return runAll(db, {QStringLiteral("DETACH DATABASE bak")}, error);
}

bool restoreSqlite(const ConnectionSettings &target, SchemaKind kind, const QString &file, QString *error)
{
    const QString scratch = TemporaryDatabaseName(Dialect::SQLite, target.database, WorkName::Restoring);
    const auto cleanScratch = [&] { DropDatabaseIfUnused(target, scratch); };
    cleanScratch(); // what an interrupted restore left
    // The backup is read from a private copy, so that nothing (a journal
    // left beside it) changes the file the user chose.
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("backup.db"));
    if (!work.isValid() || !QFile::copy(file, copy)) {
        if (error)
            *error = QStringLiteral("cannot copy %1").arg(file);
        return false;
    }
    ConnectionSettings s = target;
    s.database = scratch;
    QString why;
    bool built = false;
    {
        Database db;
        built = db.open(s) && loadSqliteBackup(db, copy, kind, &why);
        if (!built && why.isEmpty())
            why = db.lastError().text();
    }
    if (!built || !looksLikeOurs(s, kind, &why)) {
        cleanScratch();
        if (error)
            *error = AdminText::RestoreBadFile + QLatin1Char('\n') + why;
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

// One table's rows in the data-only script pg_restore writes of a dump:
// its columns as the dump names them and where its data lines lie.
struct DumpBlock
{
    QStringList columns; // lower case, unquoted
    qint64 start = 0;    // first data line
    qint64 end = 0;      // the "\." line
};

// "a, b, \"C d\"" -> {"a", "b", "c d"}; false when it is not a plain list.
bool splitIdentifiers(const QString &text, QStringList *names)
{
    static const QRegularExpression rx(QStringLiteral("^\\s*(?:\"((?:[^\"]|\"\")*)\"|([A-Za-z_][A-Za-z0-9_$]*))\\s*$"));
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = rx.match(part);
        if (!m.hasMatch())
            return false;
        *names << (m.hasCaptured(1) ? m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                    : m.captured(2))
                      .toLower();
    }
    return true;
}

// One field of COPY's text format, decoded (only the Version row is read).
QString copyField(const QString &field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) != QLatin1Char('\\') || i + 1 == field.size()) {
            out += field.at(i);
            continue;
        }
        const QChar c = field.at(++i);
        out += c == QLatin1Char('t') ? QChar(u'\t') : c == QLatin1Char('n') ? QChar(u'\n') : c;
    }
    return out;
}

// Reads the data-only script of a dump without running any of it: the
// tables of the schema the program works in, with their columns and data
// lines, and the Version row's date. A COPY that is not a plain "COPY
// table (columns) FROM stdin;" or a table given twice makes it unusable.
bool readDumpData(const QString &script, QHash<QString, DumpBlock> *blocks, QString *versionDate, QString *error)
{
    static const QRegularExpression header(QStringLiteral(
        "^COPY (?:(\"?)public\\1\\.)?(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*) \\((.*)\\) FROM stdin;$"));
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("COPY ")))
            continue; // settings, comments, sequence values: none of it is run
        const QRegularExpressionMatch m = header.match(line);
        QStringList table;
        QStringList columns;
        if (!m.hasMatch() || !splitIdentifiers(m.captured(2), &table) || !splitIdentifiers(m.captured(3), &columns))
            return fail(line.left(200));
        if (blocks->contains(table.first()))
            return fail(QStringLiteral("table %1 twice").arg(table.first()));
        DumpBlock block;
        block.columns = columns;
        block.start = f.pos();
        const bool isVersion = table.first() == QLatin1String("version");
        const int dateColumn = columns.indexOf(QStringLiteral("date_up"));
        for (;;) {
            if (f.atEnd())
                return fail(QStringLiteral("data of %1 cut short").arg(table.first()));
            const qint64 at = f.pos();
            QByteArray data = f.readLine();
            if (data.endsWith('\n'))
                data.chop(1);
            // A carriage return never stands bare in COPY data; psql would
            // take "\.\r" for the end of the data.
            if (data.contains('\r'))
                return fail(QStringLiteral("data of %1 malformed").arg(table.first()));
            if (data == "\\.") {
                block.end = at;
                break;
            }
            const QList<QByteArray> fields = data.split('\t');
            if (fields.size() != columns.size())
                return fail(QStringLiteral("data of %1 malformed").arg(table.first()));
            if (isVersion && dateColumn >= 0 && versionDate->isEmpty())
                *versionDate = copyField(QString::fromUtf8(fields.at(dateColumn))).trimmed();
        }
        blocks->insert(table.first(), block);
    }
    return true;
}

// The foreign keys of the built schema, as the server states them, so that
// rows can go in table by table and be checked once all are there.
bool foreignKeys(Database &db, QStringList *drop, QStringList *add, QString *error)
{
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("SELECT c.conrelid::regclass::text, c.conname, pg_get_constraintdef(c.oid) "
                               "FROM pg_constraint c WHERE c.contype = 'f' "
                               "AND c.connamespace = current_schema()::regnamespace ORDER BY 1, 2"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const QString alter = QStringLiteral("ALTER TABLE ") + q.value(0).toString() + QLatin1Char(' ');
        *drop << alter + QStringLiteral("DROP CONSTRAINT ") + db.quoteIdentifier(q.value(1).toString());
        *add << alter + QStringLiteral("ADD CONSTRAINT ") + db.quoteIdentifier(q.value(1).toString()) +
                    QLatin1Char(' ') + q.value(2).toString();
    }
    return true;
}

// The script psql runs: for each program table, a COPY written here from
// the built schema's names and the backup's data lines of those columns.
bool writeLoadScript(Database &db, const QList<OwnTable> &tables, const QHash<QString, DumpBlock> &blocks,
                     const QString &dump, const QString &script, QString *error)
{
    QFile in(dump);
    QFile out(script);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = in.isOpen() ? out.errorString() : in.errorString();
        return false;
    }
    out.write("SET client_encoding = 'UTF8';\n");
    for (const OwnTable &t : tables) {
        const DumpBlock &block = blocks[t.name.toLower()];
        QList<int> picked; // positions in the dump's lines
        QStringList names;
        for (const QString &c : t.columns) {
            const int at = block.columns.indexOf(c.toLower());
            if (at >= 0) {
                picked << at;
                names << db.quoteIdentifier(c);
            }
        }
        out.write(("DELETE FROM " + db.quoteIdentifier(t.name) + ";\n").toUtf8());
        if (picked.isEmpty() || block.end == block.start)
            continue;
        out.write(("COPY " + db.quoteIdentifier(t.name) + " (" + names.join(QStringLiteral(", ")) + ") FROM stdin;\n")
                      .toUtf8());
        in.seek(block.start);
        while (in.pos() < block.end) {
            QByteArray line = in.readLine();
            line.chop(1);
            const QList<QByteArray> fields = line.split('\t');
            QByteArray kept;
            for (int i = 0; i < picked.size(); ++i) {
                if (i)
                    kept += '\t';
                kept += fields.at(picked.at(i));
            }
            // Only the end of the data may read "\." to psql.
            if (kept == "\\.") {
                if (error)
                    *error = QStringLiteral("data of %1 malformed").arg(t.name);
                return false;
            }
            out.write(kept + '\n');
        }
        out.write("\\.\n");
    }
    if (!out.flush()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

// The new database is built from the program's schema as it stood at the
// backup's date and given only the rows of the program's tables and
// columns: no definition, function, trigger or statement of the dump runs.
bool loadPostgresBackup(const ConnectionSettings &s, SchemaKind kind, const QString &file, QString *error)
{
    QTemporaryDir work;
    const QString dump = work.filePath(QStringLiteral("data.sql"));
    const QString script = work.filePath(QStringLiteral("load.sql"));
    QString ignored;
    if (!work.isValid() ||
        !pgToolOutput(QStringLiteral("pg_restore"),
                      {QStringLiteral("--data-only"), QStringLiteral("--file=") + dump, QStringLiteral("--"), file},
                      &ignored, error))
        return false;
    QHash<QString, DumpBlock> blocks;
    QString date;
    if (!readDumpData(dump, &blocks, &date, error) || !checkedVersionDate(date, error))
        return false;
    Database db;
    if (!db.open(s)) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (!BuildDatabaseSchemaAt(db, kind, date, error))
        return false;
    const QList<OwnTable> tables = ownTables(db, error);
    if (tables.isEmpty())
        return false;
    for (const OwnTable &t : tables) {
        if (!blocks.contains(t.name.toLower())) {
            if (error)
                *error = QStringLiteral("no table %1").arg(t.name);
            return false;
        }
    }
    QStringList dropKeys;
    QStringList addKeys;
    if (!foreignKeys(db, &dropKeys, &addKeys, error) || !writeLoadScript(db, tables, blocks, dump, script, error) ||
        !runAll(db, dropKeys, error))
        return false;
    if (!runPgTool(QStringLiteral("psql"),
                   {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--single-transaction"),
                    QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--dbname=") + s.database,
                    QStringLiteral("--file=") + script},
                   s, error))
        return false;
    QStringList finish = addKeys;
    // Identity columns go on after the highest number loaded.
    for (const OwnTable &t : tables) {
        if (!t.identity.isEmpty())
            finish << QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, %2), COALESCE(MAX(%3), 0) + 1, false) "
                                     "FROM %4")
                          .arg(QLatin1Char('\'') + db.quoteIdentifier(t.name) + QLatin1Char('\''),
                               QLatin1Char('\'') + t.identity + QLatin1Char('\''), db.quoteIdentifier(t.identity),
                               db.quoteIdentifier(t.name));
    }
    Transaction tr(db);
    return tr.isActive() && runAll(db, finish, error) && tr.commit();
}

bool restorePostgres(const ConnectionSettings &target, SchemaKind kind, const QString &file, QString *error)
{
    if (!plainName(target.database)) {
        if (error)
            *error = QStringLiteral("unusable database name");
        return false;
    }
    // Examined before anything of it is read.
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
    if (!loadPostgresBackup(s, kind, file, &why) || !looksLikeOurs(s, kind, &why)) {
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
    if (!name.startsWith(job.dbName, nameCase) && ShowMessage(AdminText::RestoreNameDiffers, MessageType::ErrorQuestion,
                                                              AdminText::RestoreNameDiffersTitle) != AnswerYes)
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
