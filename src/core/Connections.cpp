/*
 * Finds out which server and login to use, turns a database name into connection settings, and
 * opens the main and the other databases with them. The stored settings are read first into shared
 * values such as ServerName, SqlLogin and DataDir; the settings for every later connection are
 * built from these, so Mdl_Server_Setting has to succeed before anything is opened. An open that
 * fails is sorted into a refused login, an absent server or another error, because the first two
 * can be answered by offering the server settings again. A missing database is built on the way
 * when the caller allows it.
 */
#include "core/Connections.h"

#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/InstallSettings.h"
#include "core/MessageService.h"
#include "core/ProgramFolder.h"
#include "core/ProgressNotice.h"
#include "core/Recovery.h"
#include "core/WorkingState.h"
#include "platform/TextCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QTcpSocket>

Database &MainConnection()
{
    // Never destroyed: the SQL driver registry may be gone at exit.
    static Database *db = new Database(QStringLiteral("MainConnection"));
    return *db;
}

// Hands out the owning pointer itself, so a caller can put another Database in its place.
// References obtained earlier from FiscalConnection() end with the old object, and the slot must
// not be empty when that function is called.
std::unique_ptr<Database> &FiscalConnectionSlot()
{
    // Never destroyed, like the main connection.
    static auto *slot = new std::unique_ptr<Database>(new Database(QStringLiteral("FiscalConnection")));
    return *slot;
}

Database &FiscalConnection()
{
    return *FiscalConnectionSlot();
}

// An empty host, "." or "(Local)" returns early and leaves the dialect at its default; any other
// host means PostgreSQL. The text after the backslash is the instance, and it doubles as the port
// when it is all digits: "db1\5433" gives host db1 and port 5433, while "db1\Main" leaves the port
// alone.
ServerAddress ParseServerName(const QString &server)
{
    ServerAddress a;
    const QString trimmed = server.trimmed();
    const int slash = trimmed.indexOf(QLatin1Char('\\'));
    const QString host = slash < 0 ? trimmed : trimmed.left(slash);
    if (slash >= 0)
        a.instance = trimmed.mid(slash + 1);
    if (host.isEmpty() || host == QLatin1String(".") ||
        host.compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0)
        return a;
    a.dialect = Dialect::PostgreSQL;
    a.host = host;
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    if (digits.match(a.instance).hasMatch())
        a.port = a.instance.toInt();
    return a;
}

QString SettingFilePath()
{
    return ProgramPath(QStringLiteral("Setting.Inf"));
}

// Values are parted by commas as well as by line breaks, so their number need not equal the number
// of lines. Empty content still gives one empty value. `unreadable` keeps only the first problem
// found, and the values are returned even then.
QStringList ReadSettingValues(const QString &content, QString *unreadable)
{
    const auto tell = [&](int line, const QString &what) {
        if (unreadable && unreadable->isEmpty())
            *unreadable = QStringLiteral("line %1: %2").arg(line + 1).arg(what);
    };
    QStringList values;
    const QStringList lines = content.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break does not start a value of its own.
    const int count = content.endsWith(QLatin1Char('\n')) || content.endsWith(QLatin1Char('\r')) ? int(lines.size()) - 1
                                                                                                 : int(lines.size());
    for (int i = 0; i < count; ++i) {
        const QString &line = lines.at(i);
        int pos = 0;
        // `pos` at the line's end means that a comma came last, so one more, empty value follows:
        // "a," gives "a" and "". One past the end stops the loop.
        do {
            while (pos < line.size() && line.at(pos) == QLatin1Char(' '))
                ++pos;
            QString value;
            if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
                int end = pos + 1;
                // Looks for a quote that is not doubled, jumping two places over each pair. For
                // the line "a""b" with its outer quotes, the pair at 2 and 3 is passed, the quote
                // at 5 closes, and the value becomes a"b.
                for (;; end += 2) {
                    end = int(line.indexOf(QLatin1Char('"'), end));
                    if (end < 0 || end + 1 >= line.size() || line.at(end + 1) != QLatin1Char('"'))
                        break;
                }
                if (end < 0)
                    tell(i, QStringLiteral("a quoted value is not closed"));
                // Without a closing quote the rest of the line is taken and the problem has been
                // told, so the caller can refuse the file.
                value = line.mid(pos + 1, end < 0 ? -1 : end - pos - 1)
                            .replace(QStringLiteral("\"\""), QStringLiteral("\""));
                pos = end < 0 ? int(line.size()) : end + 1;
                const int comma = line.indexOf(QLatin1Char(','), pos);
                if (!line.mid(pos, comma < 0 ? -1 : comma - pos).trimmed().isEmpty())
                    tell(i, QStringLiteral("text follows a quoted value"));
                pos = comma < 0 ? int(line.size()) + 1 : comma + 1;
            } else {
                const int comma = line.indexOf(QLatin1Char(','), pos);
                value = line.mid(pos, comma < 0 ? -1 : comma - pos);
                pos = comma < 0 ? int(line.size()) + 1 : comma + 1;
            }
            values << value;
        } while (pos <= line.size());
    }
    return values;
}

namespace {
void restrictToOwner(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString defaultDataDir()
{
    return ProgramPath(QStringLiteral("Data/"));
}

// Short means fewer than four values, which can be completed; Unreadable means broken quoting,
// where even the values present may be wrong. Failed covers a file that is there but cannot be
// opened or is not a regular one.
enum class ReadResult { Read, Missing, Short, Failed, Unreadable };

// `error` is written without a test, so it must not be null. `values` is filled for Short as well,
// and the caller completes the file from it.
ReadResult readSettingFile(QStringList &values, QString *error)
{
    QFile f(SettingFilePath());
    if (!f.exists())
        return ReadResult::Missing;
    // A pipe or a device in its place would never end (or never start):
    // only a regular file is read.
    if (!QFileInfo(f.fileName()).isFile()) {
        *error = QStringLiteral("%1 is not a regular file").arg(f.fileName());
        return ReadResult::Failed;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return ReadResult::Failed;
    }
    QString unreadable;
    values = ReadSettingValues(QString::fromUtf8(f.readAll()), &unreadable);
    f.close();
    // The file holds the login and the password, so read rights of the group or of others are
    // taken away at each reading, even if the content then turns out to be unusable.
    if ((QFileInfo(f).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) != 0)
        restrictToOwner(f.fileName());
    if (!unreadable.isEmpty()) {
        *error = QStringLiteral("%1 cannot be read, %2").arg(f.fileName(), unreadable);
        return ReadResult::Unreadable;
    }
    return values.size() < 4 ? ReadResult::Short : ReadResult::Read;
}
} // namespace

namespace {
// A value as its line holds it: quoted when the reader would cut or trim it.
QString settingLine(const QString &value)
{
    // Blanks at either end need quotes as well, because Mdl_Server_Setting and the reader would
    // otherwise lose them in part. The folder C:\a,b is written inside quotes; unquoted it would
    // come back as two values.
    const bool plain = !value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
                       value.trimmed().size() == value.size();
    if (plain)
        return value;
    return QLatin1Char('"') + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The four lines as they are stored (the password already enciphered).
bool writeSettingLines(const QString &server, const QString &login, const QString &cipheredPassword,
                       const QString &dataDir)
{
    // A line break inside a value would push the later values out of place. It is tested before
    // the file is opened, since opening empties the file.
    for (const QString *v : {&server, &login, &cipheredPassword, &dataDir}) {
        if (v->contains(QLatin1Char('\n')) || v->contains(QLatin1Char('\r')))
            return false;
    }
    const QString path = SettingFilePath();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Done while the file is still empty, so the password is not readable to others in the
    // meantime.
    restrictToOwner(path);
    const QString content = settingLine(server) + QLatin1Char('\n') + settingLine(login) + QLatin1Char('\n') +
                            settingLine(cipheredPassword) + QLatin1Char('\n') + settingLine(dataDir) +
                            QLatin1Char('\n');
    return f.write(content.toUtf8()) >= 0 && f.flush();
}
} // namespace

// Takes the password in plain form and enciphers it with the installation's key, the same one
// Mdl_Server_Setting deciphers it with.
bool WriteSettingFile(const QString &server, const QString &login, const QString &plainPassword, const QString &dataDir)
{
    const QString key = LoadInstallationSettings().settingsKey;
    return writeSettingLines(server, login, TextCipher::encipher(plainPassword, key), dataDir);
}

// Reads the settings file, completes or asks for what is absent, and fills the shared values only
// after all checks have passed. On false this function itself has assigned none of them.
bool Mdl_Server_Setting()
{
    const InstallationSettings install = LoadInstallationSettings();
    QStringList values;
    QString error;
    ReadResult r = readSettingFile(values, &error);
    if (r == ReadResult::Short) {
        // Keep every value the file still holds; only the missing ones get
        // the installation's defaults.
        const QString server = values.value(0);
        const QString login = values.size() >= 2 ? values.at(1) : install.defaultLogin;
        // A password cut short can never be read again: the default one
        // takes its place, and a refused login then offers the settings.
        bool readable = false;
        if (values.size() >= 3)
            TextCipher::decipher(values.at(2), install.settingsKey, &readable);
        const QString password =
            readable ? values.at(2) : TextCipher::encipher(install.defaultPassword, install.settingsKey);
        // A short file lacks at least its fourth value, so the data folder always comes from the
        // current one or the default, never from the file.
        const QString dataDir = DataDir.isEmpty() ? defaultDataDir() : DataDir;
        writeSettingLines(server, login, password, dataDir);
        // Read again rather than used directly, so a failed write shows up here as a file that is
        // still short.
        r = readSettingFile(values, &error);
    } else if (r == ReadResult::Missing) {
        if (Shell().showServerSettings)
            Shell().showServerSettings();
        r = readSettingFile(values, &error);
    }
    if (r != ReadResult::Read && r != ReadResult::Unreadable) {
        if (r == ReadResult::Failed)
            HandleError(nullptr, ErrCommand, error, QStringLiteral("Mdl_Server_Setting"), QString());
        return false;
    }
    bool ok = r == ReadResult::Read;
    // `ok` is set by the deciphering too, so a damaged password ends in the same branch as broken
    // quoting.
    const QString password = ok ? TextCipher::decipher(values.at(2), install.settingsKey, &ok) : QString();
    if (!ok) {
        // A value that cannot be read is never taken for the one written
        // (a cut data folder would open other books).
        HandleError(nullptr, ErrCommand,
                    r == ReadResult::Unreadable ? error : QStringLiteral("the stored password cannot be read"),
                    QStringLiteral("Mdl_Server_Setting"), QString());
        // The way out is the server settings, offered once.
        static bool offering = false;
        // The call below runs this same function again. If the file is still unusable then, the
        // flag makes that inner call return false instead of opening the settings without end.
        if (offering || !Shell().showServerSettings)
            return false;
        offering = true;
        Shell().showServerSettings();
        const bool read = Mdl_Server_Setting();
        offering = false;
        return read;
    }
    ServerName = values.at(0).trimmed();
    SqlLogin = values.at(1).trimmed();
    SqlPassword = password;
    DataDir = WithClosingSeparator(values.at(3).trimmed());
    if (DataDir.isEmpty())
        DataDir = defaultDataDir();
    const int slash = ServerName.indexOf(QLatin1Char('\\'));
    ServerHost = slash < 0 ? ServerName : ServerName.left(slash);
    if (slash >= 0)
        InstanceName = ServerName.mid(slash + 1);
    LocalHost = QHostInfo::localHostName().toUpper();
    return true;
}

// Maps a database name to a file or to a server database. For the name "Books" SQLite gets
// Books.db in the data folder and PostgreSQL gets "books". The main database's file stays in the
// default folder even when DataDir points elsewhere.
ConnectionSettings ConnectionSettingsFor(const QString &catalog)
{
    const ServerAddress a = ParseServerName(ServerName);
    ConnectionSettings s;
    s.dialect = a.dialect;
    if (a.dialect == Dialect::SQLite) {
        const QString folder = catalog == MainDbName || DataDir.isEmpty() ? defaultDataDir() : DataDir;
        s.database = QDir(folder).filePath(catalog + QStringLiteral(".db"));
        return s;
    }
    s.host = a.host;
    s.port = a.port;
    s.user = SqlLogin;
    s.password = SqlPassword;
    // The server folds unquoted names to lower case; so do we, everywhere.
    s.database = catalog.toLower();
    return s;
}

// PostgreSQL accepts a connection only to an existing database, so questions about a missing one
// are asked through "postgres", which a server normally has. SQLite settings come back unchanged.
ConnectionSettings AdminSettingsFor(const ConnectionSettings &target)
{
    ConnectionSettings admin = target;
    if (admin.dialect == Dialect::PostgreSQL)
        admin.database = QStringLiteral("postgres");
    return admin;
}

// Goes into logs and error reports, so the password is left out.
QString ConnectionDescription(const ConnectionSettings &s)
{
    if (s.dialect == Dialect::SQLite)
        return QStringLiteral("sqlite:") + s.database;
    return QStringLiteral("host=%1;port=%2;user=%3;database=%4")
        .arg(s.host, s.port > 0 ? QString::number(s.port) : QStringLiteral("default"), s.user, s.database);
}

namespace {
// Failed has already been reported to the user when openConnection returns it. Unreachable and
// LoginRefused have not: the caller must report them or offer a way out.
enum class OpenResult { Opened, Unreachable, LoginRefused, Failed };

// Whether a PostgreSQL server listens where the settings say, whatever it
// answers: a refused login tells nothing else apart from an absent server
// (the client reports both without a code, in the server's language).
bool serverAnswers(const ConnectionSettings &s)
{
    const int port = s.port > 0 ? s.port : 5432;
    // A host beginning with a slash is the folder of a Unix socket, which shows itself as a file,
    // for port 5432 as .s.PGSQL.5432. No network connection can be tried there.
    if (s.host.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(QDir(s.host).filePath(QStringLiteral(".s.PGSQL.%1").arg(port)));
    QTcpSocket socket;
    socket.connectToHost(s.host.isEmpty() ? QStringLiteral("localhost") : s.host, quint16(port));
    // Waits up to five seconds and blocks the caller. Only the connection counts; nothing is sent
    // before it is dropped.
    const bool answers = socket.waitForConnected(5000);
    socket.abort();
    return answers;
}

// The server's own words go to the log, while the user sees only the program's text.
void reportLoginRefused(const QSqlError &error, const QString &sender, const ConnectionSettings &s)
{
    WriteLog(nullptr, ErrConnection, DbErrorDescription(error), sender, ConnectionDescription(s));
    ShowMessage(CoreTexts::ServerLoginRefused, MessageType::Error, CoreTexts::ErrorTitle);
}

// Builds a missing database under its building name and gives it its name
// only once it is complete, so an interrupted start never leaves one that
// looks finished. `conn` is left closed.
bool buildNew(Database &conn, const ConnectionSettings &s, const QString &sender)
{
    // With no builder set, the step counts as done and the new database stays as it was created.
    const DatabaseBuildStep build = [](Database &db, QString *) {
        return !NewDatabaseBuilder() || NewDatabaseBuilder()(db);
    };
    QString error;
    // Making a database takes seconds on a server: the user sees why.
    if (ProgressNotice())
        ProgressNotice()(CoreTexts::BuildingDatabase + QLatin1Char('\n') + s.database);
    const bool built = BuildUnderTemporaryName(conn, s, build, &error);
    // An empty text takes the notice away; this happens before the outcome is tested, so it does
    // not stay up behind an error message.
    if (ProgressNotice())
        ProgressNotice()(QString());
    if (!built) {
        HandleError(nullptr, ErrCommand,
                    QStringLiteral("the new database could not be built from the template: ") + error, sender,
                    ConnectionDescription(s));
        return false;
    }
    ShowMessage(CoreTexts::DatabaseAttached, MessageType::Notice);
    return true;
}

// Closes `conn` and opens it on `catalog`, building the database first if it is missing and
// `create` is set. After Unreachable or LoginRefused the cause is still in conn.lastError(), where
// the callers read it.
OpenResult openConnection(Database &conn, const QString &catalog, bool create, const QString &sender)
{
    BusyCursor busy;
    const ConnectionSettings s = ConnectionSettingsFor(catalog);
    conn.close();
    if (s.dialect == Dialect::SQLite) {
        // Asked before opening, because SQLite would create an absent file as an empty database
        // and the open would appear to succeed.
        const bool existed = QFileInfo::exists(s.database);
        if (!existed && !create) {
            HandleDbError(nullptr,
                          QSqlError(QString(), QStringLiteral("database file not found"), QSqlError::ConnectionError,
                                    QStringLiteral("14")),
                          s.dialect, sender, ConnectionDescription(s));
            return OpenResult::Failed;
        }
        if (!existed && !buildNew(conn, s, sender))
            return OpenResult::Failed;
        if (!conn.open(s)) {
            HandleDbError(nullptr, conn.lastError(), s.dialect, sender, ConnectionDescription(s));
            return OpenResult::Failed;
        }
        return OpenResult::Opened;
    }
    if (conn.open(s))
        return OpenResult::Opened;
    // Kept from the first attempt, so that the reports below name the failure that mattered and
    // not a later one.
    const QSqlError openError = conn.lastError();
    // A failed connect carries no SQLSTATE: ask the server itself whether it
    // answers and whether it knows the database.
    const ConnectionSettings admin = AdminSettingsFor(s);
    // A connection of its own, so that the questions to the server leave the last error of `conn`
    // untouched.
    Database probe;
    if (!probe.open(admin)) {
        const QSqlError probeError = probe.lastError();
        // This class covers both a refused login and an absent server, so a plain socket test
        // decides between them.
        if (ClassifyDbError(probeError, s.dialect) == DbErrorClass::ConnectionLost)
            return serverAnswers(s) ? OpenResult::LoginRefused : OpenResult::Unreachable;
        HandleDbError(nullptr, openError, s.dialect, sender, ConnectionDescription(s));
        return OpenResult::Failed;
    }
    const bool exists = Database::databaseExists(probe, s.database);
    probe.close();
    // The database is there, so the open failed for another reason and building a new one would be
    // wrong.
    if (exists) {
        HandleDbError(nullptr, openError, s.dialect, sender, ConnectionDescription(s));
        return OpenResult::Failed;
    }
    if (!create) {
        // The driver's error has no code, so one is made with 3D000, PostgreSQL's code for a
        // database that does not exist, keeping the server's text.
        HandleDbError(
            nullptr,
            QSqlError(QString(), openError.databaseText(), QSqlError::ConnectionError, QStringLiteral("3D000")),
            s.dialect, sender, ConnectionDescription(s));
        return OpenResult::Failed;
    }
    // A failure names the real cause (usually: this login may not create
    // databases).
    if (!buildNew(conn, s, sender))
        return OpenResult::Failed;
    if (!conn.open(s)) {
        HandleDbError(nullptr, conn.lastError(), s.dialect, sender, ConnectionDescription(s));
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}
} // namespace

// Empty until some other part sets it, so callers test it before the call.
std::function<void(const QString &text)> &ProgressNotice()
{
    static std::function<void(const QString &text)> notice;
    return notice;
}

// Opens the main database, building it if missing, and lets the user correct the settings between
// attempts. A refused login is handled first and its second result falls through to the test for
// an absent server, so a new server name that does not answer still gets its question. That makes
// three attempts at most.
bool MDL_First_Open_Connection()
{
    const QString sender = QStringLiteral("MDL_First_Open_Connection");
    OpenResult r = openConnection(MainConnection(), MainDbName, true, sender);
    if (r == OpenResult::LoginRefused) {
        // The server is there; the login or its password is wrong.
        reportLoginRefused(MainConnection().lastError(), sender, ConnectionSettingsFor(MainDbName));
        if (!Shell().showServerSettings)
            return false;
        Shell().showServerSettings();
        // The settings window only writes the file; the shared values have to be loaded again
        // before the next attempt can use them.
        if (!Mdl_Server_Setting())
            return false;
        r = openConnection(MainConnection(), MainDbName, true, sender);
        if (r == OpenResult::LoginRefused)
            reportLoginRefused(MainConnection().lastError(), sender, ConnectionSettingsFor(MainDbName));
    }
    if (r == OpenResult::Unreachable) {
        if (ShowMessage(CoreTexts::ChangeServerQuestion, MessageType::ErrorQuestion) != AnswerYes ||
            !Shell().showServerSettings)
            return false;
        Shell().showServerSettings();
        if (!Mdl_Server_Setting())
            return false;
        r = openConnection(MainConnection(), MainDbName, true, sender);
        if (r == OpenResult::Unreachable)
            HandleDbError(nullptr, MainConnection().lastError(), MainConnection().dialect(), sender,
                          ConnectionDescription(ConnectionSettingsFor(MainDbName)));
    }
    return r == OpenResult::Opened;
}

// Opens any other database and reports each failure, but unlike the first connection it offers no
// settings and makes no second attempt.
bool MDL_Open_Connection(Database &conn, const QString &catalog, bool createWhenMissing)
{
    const QString sender = QStringLiteral("MDL_Open_Connection");
    const OpenResult r = openConnection(conn, catalog, createWhenMissing, sender);
    if (r == OpenResult::LoginRefused)
        reportLoginRefused(conn.lastError(), sender, ConnectionSettingsFor(catalog));
    else if (r == OpenResult::Unreachable)
        HandleDbError(nullptr, conn.lastError(), conn.dialect(), sender,
                      ConnectionDescription(ConnectionSettingsFor(catalog)));
    return r == OpenResult::Opened;
}

// Asks before trying, then reopens `conn` once with the settings it already holds. False means
// either that the user declined, which is not reported, or that the attempt failed, which is.
bool ReconnectPrompt(Database &conn)
{
    if (ShowMessage(CoreTexts::ReconnectQuestion, MessageType::WarningQuestion, CoreTexts::ReconnectTitle) != AnswerYes)
        return false;
    BusyCursor busy;
    if (conn.reopen())
        return true;
    HandleDbError(nullptr, conn.lastError(), conn.dialect(), QStringLiteral("MDL_Open_Connection"),
                  ConnectionDescription(conn.settings()));
    return false;
}
