#include "core/Upgrade.h"

#include "core/CheckSerials.h"
#include "core/LineStateUpgrade.h"
#include "core/MainKeys.h"
#include "core/MessageService.h"
#include "core/MovementSumsUpgrade.h"
#include "core/Recovery.h"
#include "core/Sql.h"
#include "core/UpgradeReport.h"
#include "core/UpgradeTexts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <memory>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

static void initSchemaResource()
{
    Q_INIT_RESOURCE(schema);
}

namespace {
bool dropIfEmptyRoutine(Database &db, const QString &name, QString *error);
bool widenNoteCosts(Database &db, const QString &files, QString *error);

// Resources of a static library and the built-in routines, once.
void ensureSetUp()
{
    static const bool done = [] {
        initSchemaResource();
        RegisterUpgradeRoutine(QStringLiteral("Del_Filde"), dropIfEmptyRoutine);
        RegisterUpgradeRoutine(QStringLiteral("Settle_Main_Keys"), SettleMainKeys);
        RegisterUpgradeRoutine(QStringLiteral("Keep_Line_State"), KeepLineState);
        RegisterUpgradeRoutine(QStringLiteral("Settle_Check_Serials"), SettleCheckSerials);
        RegisterUpgradeRoutine(QStringLiteral("Keep_Movement_Sums"), KeepMovementSums);
        RegisterUpgradeRoutine(QStringLiteral("Exact_Movement_Sums"), ExactMovementSums);
        RegisterUpgradeRoutine(QStringLiteral("Widen_Note_Costs"), widenNoteCosts);
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

namespace {

// The program's version numbers.
constexpr int ProgramMajor = 1;
constexpr int ProgramMinor = 0;
constexpr int ProgramRevision = 0;

// Key of the PostgreSQL advisory lock that serialises upgrades; advisory
// locks are per database, so one key serves every database.
constexpr qint64 UpgradeLockKey = 0x4D56'5550'4752LL;

const char *const IdentityPlaceholder = "{{IDENTITY}}";

// A lock file's writer names itself a moment after making it; one that is
// still unnamed this much later was cut short.
constexpr qint64 UnnamedLockGraceMs = 1000;

// Whether a live process holds the lock file at `path`: its writer keeps a
// lock of the system on the file for as long as it lives, and the system
// lets it go with the process, also a killed one.
bool lockFileHeldByLiveProcess(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // lets go of the probe's own lock
    return held;
#else
    Q_UNUSED(path);
    return true;
#endif
}

QList<int> versionParts(const QString &text)
{
    QString t = text.trimmed();
    if (t == QLatin1String("1"))
        t = QStringLiteral("1.0.0");
    const QStringList parts = t.split(QLatin1Char('.'));
    QList<int> numbers;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int n = i < parts.size() ? parts.at(i).trimmed().toInt(&ok) : 0;
        numbers << (ok && n > 0 ? n : 0);
    }
    return numbers;
}

QHash<QString, UpgradeRoutine> &routines()
{
    static QHash<QString, UpgradeRoutine> map;
    return map;
}

QMutex &routinesMutex()
{
    static QMutex m;
    return m;
}

QString kindWord(SchemaKind kind)
{
    return kind == SchemaKind::Main ? QStringLiteral("main") : QStringLiteral("period");
}

bool exec(Database &db, const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(db.sql());
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

// Guarded form of Del_Filde for upgrade steps: a table that still holds
// rows is not dropped, so no step loses data.
bool dropIfEmptyRoutine(Database &db, const QString &name, QString *error)
{
    QString stored;
    const QString type = SchemaObjectType(db, name, &stored);
    if (type == QLatin1String("table")) {
        QSqlQuery q(db.sql());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + db.quoteIdentifier(stored)) || !q.next()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        if (q.value(0).toLongLong() > 0) {
            if (error)
                *error = QStringLiteral("table %1 still holds rows").arg(stored);
            return false;
        }
    }
    return Del_Filde(db, name, error);
}

// A_HavaleS.Price_M with four decimals. `files`: the step's script, which
// drops the views that read the column, then the files that make them
// again. PostgreSQL changes the column's type; SQLite keeps a value with
// decimals in its BIGINT column as it is (a column of integer affinity
// stores a real that is not whole as a real), so there the type stays.
bool widenNoteCosts(Database &db, const QString &files, QString *error)
{
    QStringList list = files.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (list.isEmpty() || !RunSchemaFiles(db, list.takeFirst(), error))
        return false;
    if (db.dialect() == Dialect::PostgreSQL) {
        const QString sql = QStringLiteral("ALTER TABLE A_HavaleS ALTER COLUMN Price_M TYPE NUMERIC(19, 4)");
        const DbResult r = Sql::exec(db, sql);
        if (!r) {
            if (error)
                *error = r.error.text() + QStringLiteral(": ") + sql;
            return false;
        }
    }
    return RunSchemaFiles(db, list.join(QLatin1Char(' ')), error);
}

// Serialises upgrades of one database between workstations.
class UpgradeLock
{
public:
    UpgradeLock(Database &db, int waitMs)
        : m_db(db)
        , m_waitMs(waitMs)
    {
    }
    ~UpgradeLock()
    {
        if (m_pgLocked) {
            QSqlQuery q(m_db.sql());
            q.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
            q.addBindValue(UpgradeLockKey);
            q.exec();
        }
        if (m_file)
            m_file->unlock();
    }

    bool acquire(QString *error)
    {
        if (m_db.dialect() == Dialect::PostgreSQL) {
            QSqlQuery q(m_db.sql());
            q.prepare(QStringLiteral("SELECT pg_advisory_lock(?)"));
            q.addBindValue(UpgradeLockKey);
            m_pgLocked = q.exec();
            if (!m_pgLocked && error)
                *error = q.lastError().text();
            return m_pgLocked;
        }
        const QString path = m_db.settings().database;
        if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
            return true; // in-memory: nobody else can see it
        const QString lockPath = path + QStringLiteral(".upgrade-lock");
        m_file = std::make_unique<QLockFile>(lockPath);
        m_file->setStaleLockTime(0); // stale only when its process is gone
        // A lock file that names no owner (cut short by a kill or a power
        // cut) and that no live process holds is stale too, once its writer
        // would have named itself.
        const auto unnamedAndFree = [&] {
            qint64 pid = 0;
            QString host, application;
            return QFileInfo::exists(lockPath) && !m_file->getLockInfo(&pid, &host, &application) &&
                   !lockFileHeldByLiveProcess(lockPath);
        };
        if (unnamedAndFree()) {
            const qint64 age = QFileInfo(lockPath).lastModified().msecsTo(QDateTime::currentDateTime());
            if (age >= 0 && age < UnnamedLockGraceMs)
                QThread::msleep(UnnamedLockGraceMs - age);
            if (unnamedAndFree())
                m_file->removeStaleLockFile();
        }
        bool locked = m_file->tryLock(0);
        if (!locked && m_file->error() == QLockFile::LockFailedError) {
            // Another workstation upgrades: say so while waiting for it.
            if (UpgradeWaitNotice())
                UpgradeWaitNotice()(true);
            locked = m_file->tryLock(m_waitMs);
            if (UpgradeWaitNotice())
                UpgradeWaitNotice()(false);
        }
        if (!locked) {
            // Only a lock held by another workstation means busy; a lock
            // file that cannot be written is a folder or disk problem.
            m_cannotWrite = m_file->error() != QLockFile::LockFailedError;
            if (error)
                *error = m_cannotWrite ? QStringLiteral("the upgrade lock file cannot be written beside %1").arg(path)
                                       : QStringLiteral("upgrade lock busy");
            return false;
        }
        return true;
    }

    bool cannotWrite() const { return m_cannotWrite; }

private:
    Database &m_db;
    int m_waitMs = 0;
    bool m_pgLocked = false;
    bool m_cannotWrite = false;
    std::unique_ptr<QLockFile> m_file;
};

// Runs a script of schema/; a missing file is a failure, not an empty script.
bool runSchemaFile(Database &db, const QString &relativePath, QString *error)
{
    bool found = false;
    const QString script = ReadSchemaFile(relativePath, &found);
    if (!found) {
        if (error)
            *error = QStringLiteral("missing schema file %1").arg(relativePath);
        return false;
    }
    return RunSqlScript(db, script, error);
}

// The fields of one line of the catalogue or the template list; empty for
// a blank line or a comment.
QStringList listLineFields(const QString &raw)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
    return line.isEmpty() ? QStringList() : line.split(blanks);
}

bool runStep(Database &db, const UpgradeStep &step, QString *error)
{
    switch (step.action) {
    case UpgradeStep::Action::Noop:
        return true;
    case UpgradeStep::Action::Sql:
        return runSchemaFile(db, step.argument, error);
    case UpgradeStep::Action::Routine: {
        ensureSetUp();
        UpgradeRoutine routine;
        {
            QMutexLocker lock(&routinesMutex());
            routine = routines().value(step.argument.toLower());
        }
        if (!routine) {
            if (error)
                *error = QStringLiteral("no upgrade routine %1").arg(step.argument);
            return false;
        }
        return routine(db, step.routineArgument, error);
    }
    }
    return false;
}

// The row a database made from the template starts with.
bool insertTemplateVersionRow(Database &db, QString *error)
{
    return exec(db, QStringLiteral("INSERT INTO Version (Date_Up, DT_UP, Version) VALUES (?, ?, ?)"),
                {QString::fromLatin1(TemplateSchemaDate), QDateTime::currentDateTime(), QStringLiteral("1.0.0")},
                error);
}

bool ensureVersionRow(Database &db, QString *error)
{
    if (SchemaObjectType(db, QStringLiteral("Version")).isEmpty()) {
        Transaction tr(db);
        return runSchemaFile(db, QStringLiteral("common/Version.sql"), error) && insertTemplateVersionRow(db, error) &&
               tr.commit();
    }
    // A table without its row is given the template's row once, so the
    // following starts do not run every step again.
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM Version")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return q.value(0).toLongLong() > 0 || insertTemplateVersionRow(db, error);
}

} // namespace

QString ProgramVersionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

QString CurrentProgramVersion()
{
    return ProgramVersionText(ProgramMajor, ProgramMinor, ProgramRevision);
}

QString NormalizeVersionText(const QString &stored)
{
    const QList<int> p = versionParts(stored);
    return ProgramVersionText(p.at(0), p.at(1), p.at(2));
}

int CompareVersionTexts(const QString &a, const QString &b)
{
    const QList<int> x = versionParts(a);
    const QList<int> y = versionParts(b);
    for (int i = 0; i < 3; ++i) {
        if (x.at(i) != y.at(i))
            return x.at(i) < y.at(i) ? -1 : 1;
    }
    return 0;
}

QList<UpgradeStep> ParseUpgradeCatalogue(const QString &text, QString *error)
{
    static const QRegularExpression dateRx(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    QList<UpgradeStep> steps;
    QString lastDate;
    int lineNo = 0;
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("catalogue line %1: %2").arg(lineNo).arg(why);
        return QList<UpgradeStep>();
    };
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QStringList f = listLineFields(raw);
        if (f.isEmpty())
            continue;
        if (f.size() < 5)
            return fail(QStringLiteral("expected date, version, database, action and argument"));
        UpgradeStep s;
        if (f.at(0) != QLatin1String("every")) {
            if (!dateRx.match(f.at(0)).hasMatch())
                return fail(QStringLiteral("bad date"));
            if (!lastDate.isEmpty() && f.at(0) <= lastDate)
                return fail(QStringLiteral("dates must increase"));
            s.date = lastDate = f.at(0);
        }
        s.version = f.at(1);
        if (f.at(2) == QLatin1String("main"))
            s.database = SchemaKind::Main;
        else if (f.at(2) == QLatin1String("period"))
            s.database = SchemaKind::Period;
        else
            return fail(QStringLiteral("database must be main or period"));
        if (f.at(3) == QLatin1String("sql"))
            s.action = UpgradeStep::Action::Sql;
        else if (f.at(3) == QLatin1String("routine"))
            s.action = UpgradeStep::Action::Routine;
        else if (f.at(3) == QLatin1String("noop"))
            s.action = UpgradeStep::Action::Noop;
        else
            return fail(QStringLiteral("unknown action"));
        s.argument = f.at(4);
        s.routineArgument = f.mid(5).join(QLatin1Char(' '));
        steps << s;
    }
    if (error)
        error->clear();
    return steps;
}

const QList<UpgradeStep> &UpgradeCatalogue()
{
    static const QList<UpgradeStep> steps = [] {
        QString error;
        bool ok = false;
        const QString text = ReadSchemaFile(QStringLiteral("upgrade.catalogue"), &ok);
        QList<UpgradeStep> parsed = ParseUpgradeCatalogue(text, &error);
        if (!ok || !error.isEmpty())
            qWarning("upgrade catalogue unusable: %s", qPrintable(error));
        return parsed;
    }();
    return steps;
}

QString LastUpgradeDate(const QList<UpgradeStep> &catalogue)
{
    QString last = QString::fromLatin1(TemplateSchemaDate);
    for (const UpgradeStep &s : catalogue) {
        if (!s.runsEveryTime() && s.date > last)
            last = s.date;
    }
    return last;
}

std::function<void(bool waiting)> &UpgradeWaitNotice()
{
    static std::function<void(bool)> notice;
    return notice;
}

void RegisterUpgradeRoutine(const QString &name, UpgradeRoutine routine)
{
    QMutexLocker lock(&routinesMutex());
    routines().insert(name.toLower(), std::move(routine));
}

VersionRow ReadVersionRow(Database &db)
{
    VersionRow row;
    if (SchemaObjectType(db, QStringLiteral("Version")).isEmpty())
        return row;
    QSqlQuery q(db.sql());
    if (q.exec(QStringLiteral("SELECT Date_Up, Version FROM Version")) && q.next()) {
        row.date = q.value(0).toString().trimmed();
        row.version = q.value(1).toString().trimmed();
    }
    return row;
}

UpgradeResult Update_DB(Database &db, SchemaKind kind, const UpgradeOptions &options)
{
    if (!db.isOpen())
        return UpgradeResult::NotOpen;
    const QList<UpgradeStep> &catalogue = options.catalogue.isEmpty() ? UpgradeCatalogue() : options.catalogue;
    const QString lastDate = LastUpgradeDate(catalogue);

    UpgradeLock lock(db, options.lockWaitMs);
    QString error;
    if (!lock.acquire(&error)) {
        ReportAdminError(QStringLiteral("Update_DB"),
                         lock.cannotWrite() ? AdminText::UpgradeCannotWrite : AdminText::UpgradeBusy, error, QString());
        return UpgradeResult::Busy;
    }
    // A failed step is reported by its date (or, run every time, its object).
    const auto failed = [&](const QString &step, const QString &object) {
        ReportAdminError(QStringLiteral("Update_DB"), AdminText::UpgradeStepFailed.arg(step), error, object);
        return UpgradeResult::Failed;
    };
    if (!ensureVersionRow(db, &error))
        return failed(QLatin1String(TemplateSchemaDate), QStringLiteral("Version"));

    const VersionRow stored = ReadVersionRow(db);
    const QString storedVersion = stored.version.isEmpty() ? QString() : NormalizeVersionText(stored.version);
    const int versionOrder = CompareVersionTexts(storedVersion, options.programVersion);

    // A database written by a newer program is not touched by this one's
    // steps; the user decides whether to work on it at all.
    if (!storedVersion.isEmpty() && versionOrder > 0) {
        if (options.masterLogin)
            return UpgradeResult::NewerAccepted;
        const int answer =
            ShowMessage(AdminText::NewerDatabase, MessageType::WarningQuestion, AdminText::NewerDatabaseTitle);
        return answer == AnswerYes ? UpgradeResult::NewerAccepted : UpgradeResult::Refused;
    }

    bool wrote = false;
    for (const UpgradeStep &step : catalogue) {
        const bool due = step.runsEveryTime() || stored.date < step.date;
        if (!due || step.database != kind)
            continue;
        Transaction tr(db);
        bool ok = tr.isActive() && runStep(db, step, &error);
        if (ok && !step.runsEveryTime())
            ok = exec(db, QStringLiteral("UPDATE Version SET Date_Up = ?"), {step.date}, &error);
        if (ok)
            ok = tr.commit();
        if (!ok) {
            tr.rollback();
            return failed(step.runsEveryTime() ? step.argument : step.date, step.argument);
        }
        wrote = wrote || !step.runsEveryTime();
    }

    // The stored date never moves back: a database already dated after the
    // last step (written by a program with a longer catalogue) keeps it.
    const QString endDate = qMax(stored.date, lastDate);
    if (versionOrder < 0 || stored.date != endDate) {
        if (!exec(db, QStringLiteral("UPDATE Version SET Date_Up = ?, DT_UP = CURRENT_TIMESTAMP, Version = ?"),
                  {endDate, options.programVersion}, &error))
            return failed(endDate, QStringLiteral("Version"));
        wrote = true;
    }
    if (wrote)
        db.refreshStatistics(); // a step may have rewritten whole tables
    return wrote ? UpgradeResult::Upgraded : UpgradeResult::UpToDate;
}

bool RunSchemaFiles(Database &db, const QString &files, QString *error)
{
    for (const QString &file : files.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!runSchemaFile(db, file, error))
            return false;
    }
    return true;
}

bool AddMissingColumn(Database &db, const QString &table, const QString &definition, QString *error)
{
    bool known = false;
    if (db.columnExists(table, definition.section(QLatin1Char(' '), 0, 0), &known))
        return true;
    if (!known) {
        if (error)
            *error = QStringLiteral("the columns of %1 could not be read").arg(table);
        return false;
    }
    // Table and definition are fixed texts of the step's routine. Run
    // unprepared: PostgreSQL prepares no ALTER.
    const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, definition);
    const DbResult r = Sql::exec(db, sql);
    if (!r && error)
        *error = r.error.text() + QStringLiteral(": ") + sql;
    return r.ok;
}

QString ReadSchemaFile(const QString &relativePath, bool *ok)
{
    ensureSetUp();
    QFile f(QStringLiteral(":/schema/") + relativePath);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? QString::fromUtf8(f.readAll()) : QString();
}

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The tag of a dollar quote starting at `i` ("$$" or "$name$"), empty when
// there is none there ("$1" is a parameter, not a quote).
QString dollarTagAt(const QString &text, int i)
{
    if (text.at(i) != QLatin1Char('$') || (i > 0 && isWordChar(text.at(i - 1))))
        return QString();
    int j = i + 1;
    if (j < text.size() && text.at(j).isDigit())
        return QString();
    while (j < text.size() && isWordChar(text.at(j)))
        ++j;
    if (j >= text.size() || text.at(j) != QLatin1Char('$'))
        return QString();
    return text.mid(i, j - i + 1);
}
} // namespace

QStringList SplitSqlStatements(const QString &script)
{
    QStringList out;
    QString cur;
    // A CREATE whose body is a BEGIN ... END block (an SQLite trigger, an
    // SQL-bodied function) ends at its END, not at the first ";" inside;
    // the END of a CASE inside the body does not close it.
    QString firstWord;
    bool inBody = false;
    int caseDepth = 0;
    const int n = script.size();
    const auto finish = [&] {
        if (!cur.trimmed().isEmpty())
            out << cur.trimmed();
        cur.clear();
        firstWord.clear();
        inBody = false;
        caseDepth = 0;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            cur += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is the quote itself: it simply closes
            // and opens again.
            const int end = script.indexOf(c, i + 1);
            const int stop = end < 0 ? n - 1 : end;
            cur += script.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('$')) {
            const QString tag = dollarTagAt(script, i);
            if (!tag.isEmpty()) {
                const int end = script.indexOf(tag, i + tag.size());
                const int stop = end < 0 ? n - 1 : end + tag.size() - 1;
                cur += script.mid(i, stop - i + 1);
                i = stop;
                continue;
            }
        }
        if (isWordChar(c) && (i == 0 || !isWordChar(script.at(i - 1)))) {
            int j = i;
            while (j < n && isWordChar(script.at(j)))
                ++j;
            const QString word = script.mid(i, j - i).toUpper();
            if (firstWord.isEmpty())
                firstWord = word;
            if (firstWord == QLatin1String("CREATE")) {
                if (!inBody && word == QLatin1String("BEGIN")) {
                    inBody = true;
                } else if (inBody && word == QLatin1String("CASE")) {
                    ++caseDepth;
                } else if (inBody && word == QLatin1String("END")) {
                    if (caseDepth > 0)
                        --caseDepth;
                    else
                        inBody = false;
                }
            }
            cur += script.mid(i, j - i);
            i = j - 1;
            continue;
        }
        if (c == QLatin1Char(';') && !inBody) {
            finish();
            continue;
        }
        cur += c;
    }
    finish();
    return out;
}

bool RunSqlScript(Database &db, const QString &script, QString *error)
{
    QString text = script;
    text.replace(QLatin1String(IdentityPlaceholder), db.identityKey());
    for (const QString &statement : SplitSqlStatements(text)) {
        QSqlQuery q(db.sql());
        if (!q.exec(statement)) {
            if (error)
                *error = q.lastError().text() + QStringLiteral(" [") + statement.left(200) + QLatin1Char(']');
            return false;
        }
    }
    return true;
}

QString SchemaObjectType(Database &db, const QString &name, QString *storedName)
{
    QSqlQuery q(db.sql());
    if (db.dialect() == Dialect::PostgreSQL) {
        q.prepare(QStringLiteral("SELECT table_type, table_name FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND lower(table_name) = lower(?)"));
    } else {
        q.prepare(QStringLiteral("SELECT type, name FROM sqlite_master "
                                 "WHERE type IN ('table', 'view') AND lower(name) = lower(?)"));
    }
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return QString();
    if (storedName)
        *storedName = q.value(1).toString();
    const QString type = q.value(0).toString().toLower();
    return type.contains(QLatin1String("view")) ? QStringLiteral("view") : QStringLiteral("table");
}

bool Del_Filde(Database &db, const QString &name, QString *error)
{
    QString stored;
    const QString type = SchemaObjectType(db, name, &stored);
    if (type.isEmpty())
        return true;
    const QString verb = type == QLatin1String("view") ? QStringLiteral("DROP VIEW ") : QStringLiteral("DROP TABLE ");
    QSqlQuery q(db.sql());
    if (!q.exec(verb + db.quoteIdentifier(stored))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

bool LoadTemplateSchema(Database &db, SchemaKind kind, QString *error)
{
    bool ok = false;
    const QString list = ReadSchemaFile(QStringLiteral("template.list"), &ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("template list missing");
        return false;
    }
    Transaction tr(db);
    for (const QString &raw : list.split(QLatin1Char('\n'))) {
        const QStringList f = listLineFields(raw);
        if (f.size() != 2 || f.at(0) != kindWord(kind))
            continue;
        if (!runSchemaFile(db, f.at(1), error))
            return false;
    }
    return tr.commit();
}

namespace {
bool buildSchema(Database &db, SchemaKind kind, const UpgradeOptions &options, QString *error)
{
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("database not open");
        return false;
    }
    if (!LoadTemplateSchema(db, kind, error))
        return false;
    const UpgradeResult r = Update_DB(db, kind, options);
    if (r != UpgradeResult::Upgraded && r != UpgradeResult::UpToDate) {
        if (error)
            *error = QStringLiteral("upgrade did not complete");
        return false;
    }
    return true;
}
} // namespace

bool BuildDatabaseSchemaAt(Database &db, SchemaKind kind, const QString &date, QString *error)
{
    UpgradeOptions options;
    // A step that does nothing keeps the list from being empty, which
    // would mean the whole catalogue.
    UpgradeStep start;
    start.date = QString::fromLatin1(TemplateSchemaDate);
    start.database = kind;
    options.catalogue << start;
    for (const UpgradeStep &step : UpgradeCatalogue()) {
        if (step.runsEveryTime() || step.date <= date)
            options.catalogue << step;
    }
    return buildSchema(db, kind, options, error);
}

bool BuildDatabaseSchema(Database &db, SchemaKind kind, QString *error)
{
    return buildSchema(db, kind, UpgradeOptions(), error);
}

bool CreateDatabaseFromTemplate(const ConnectionSettings &target, SchemaKind kind, QString *error)
{
    // Built under its building name and renamed when complete: a database
    // under the final name is always a finished one.
    Database db;
    return BuildUnderTemporaryName(
        db, target, [kind](Database &fresh, QString *why) { return BuildDatabaseSchema(fresh, kind, why); }, error);
}
