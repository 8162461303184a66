#include "core/Startup.h"

#include "core/Backup.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "core/Notices.h"
#include "core/PeriodLoad.h"
#include "core/PersianDate.h"
#include "core/ProgramFolder.h"
#include "core/Recovery.h"
#include "core/Sql.h"
#include "core/StartupTexts.h"
#include "core/Upgrade.h"
#include "core/UpgradeReport.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool RestartedAfterRestore = false;
bool RestoreRequested = false;
QString RestoreFile;
QString RestoreDb;

namespace {
QStringList &startupArguments()
{
    static QStringList args;
    return args;
}
} // namespace

StartupServices &StartupHooks()
{
    static StartupServices services;
    return services;
}

void SetStartupArguments(const QStringList &processArgs)
{
    startupArguments() = processArgs;
}

StartupSequence::StartupSequence(const QStringList &processArgs)
    : m_step(RestartedAfterRestore ? StartupStep::OpenMain : StartupStep::Defaults)
    , m_args(processArgs)
{
}

void StartupSequence::end(int code, const QString &message)
{
    if (!message.isEmpty())
        ShowMessage(message, MessageType::Warning, StartupText::Error);
    m_exitCode = code;
    m_step = StartupStep::Ended;
}

StartupStep StartupSequence::run()
{
    while (m_step != StartupStep::Running && m_step != StartupStep::WaitingRestore && m_step != StartupStep::Ended)
        advance();
    return m_step;
}

bool StartupSequence::upgrade(Database &db, SchemaKind kind)
{
    UpgradeOptions options;
    options.masterLogin = MasterLogin;
    const UpgradeResult upgraded = Update_DB(db, kind, options);
    if (upgraded == UpgradeResult::Refused) {
        end(0);
        return false;
    }
    if (upgraded == UpgradeResult::Failed || upgraded == UpgradeResult::NotOpen || upgraded == UpgradeResult::Busy) {
        // The upgrade has told the user; a database it could not bring up to
        // date is not worked in.
        end(1);
        return false;
    }
    return true;
}

StartupStep StartupSequence::advance()
{
    StartupServices &hooks = StartupHooks();
    switch (m_step) {
    case StartupStep::Defaults:
        SetDataAccessStartValues();
        ResetUserToBuiltInAdministrator();
        CurDoreID = 0;
        RestoreRequested = false;
        RestoreFile.clear();
        RestoreDb.clear();
        // A main database that does not exist yet is made from the template.
        if (!NewDatabaseBuilder())
            NewDatabaseBuilder() = [](Database &db) {
                const bool isMain = db.connectionName() == MainConnection().connectionName();
                return BuildDatabaseSchema(db, isMain ? SchemaKind::Main : SchemaKind::Period);
            };
        m_step = StartupStep::ServerSettings;
        break;
    case StartupStep::ServerSettings:
        // The reader has reported its failure already.
        if (!Mdl_Server_Setting()) {
            end(1);
            break;
        }
        IsServerMachine = ResolveServerHost();
        m_step = StartupStep::OpenMain;
        break;
    case StartupStep::OpenMain: {
        if (!dataFoldersUsable())
            break;
        // What an interrupted restore or first build of the main database
        // left is finished or undone before it is opened.
        RecoverDatabaseLeftovers(ConnectionSettingsFor(MainDbName));
        if (!RestartedAfterRestore)
            CreateMainDatabaseIfMissing();
        if (!MDL_First_Open_Connection()) {
            end(1, StartupText::MainNotOpened);
            break;
        }
        const QString missing = MissingMainTable(MainConnection());
        if (!missing.isEmpty()) {
            m_step = offerMainRestore(missing);
            break;
        }
        // The main database's own steps run before anything reads it (the
        // login reads PUser), by the same routine as the period databases.
        if (!upgrade(MainConnection(), SchemaKind::Main))
            break;
        RecoverPeriodLeftovers(MainConnection(), CurrentPeriodLocation());
        // The second pass keeps the first one's settings and command line.
        m_step = RestartedAfterRestore ? StartupStep::Workstation : StartupStep::FirstRun;
        break;
    }
    case StartupStep::FirstRun:
        if (!PrepareFirstRun(MainConnection())) {
            end(1, StartupText::FirstRunFailed);
            break;
        }
        m_step = StartupStep::Workstation;
        break;
    case StartupStep::Workstation:
        WorkstationNo = SessionWorkstationNo(MainConnection());
        m_step = RestartedAfterRestore ? StartupStep::Login : StartupStep::CommandLine;
        break;
    case StartupStep::CommandLine:
        m_step = processCommandLine();
        break;
    case StartupStep::Login:
        // After the command line and before the login window, whoever logs in.
        if (hooks.checkWorkstation && !hooks.checkWorkstation()) {
            end(0);
            break;
        }
        if (UserId == 0) {
            if (!hooks.showLogin || !hooks.showLogin()) {
                end(0);
                break;
            }
        }
        m_step = StartupStep::CompanySettings;
        break;
    case StartupStep::CompanySettings:
        if (!LoadCompanySettings(MainConnection())) {
            end(1, StartupText::NoCompanySettings);
            break;
        }
        m_step = StartupStep::BackupSettings;
        break;
    case StartupStep::BackupSettings:
        if (!LoadSetting()) {
            end(1);
            break;
        }
        m_step = StartupStep::Period;
        break;
    case StartupStep::Period:
        m_step = loadPeriod();
        break;
    case StartupStep::Restore: {
        m_step = StartupStep::Finish;
        if (!RestoreRequested)
            break;
        RestoreRequested = false;
        // Restore_File checks the restore right and asks its questions; the
        // window it opens runs Main again when it closes.
        if (Restore_File(WorkingPeriodRestore(RestoreFile)))
            m_step = StartupStep::WaitingRestore;
        break;
    }
    case StartupStep::Finish: {
        if (hooks.registerReportDsns)
            hooks.registerReportDsns();
        RefreshToday(true);
        const QString skin = hooks.readUserSetting
                                 ? hooks.readUserSetting(QStringLiteral("sknForm"), QStringLiteral("0"))
                                 : QStringLiteral("0");
        const int skinIndex = skin.toInt();
        FormSkin = skinIndex >= 0 && skinIndex <= 11 ? skinIndex : 0;
        if (!hooks.showMainWindow) {
            end(1);
            break;
        }
        hooks.showMainWindow();
        m_step = StartupStep::Running;
        break;
    }
    case StartupStep::Running:
    case StartupStep::WaitingRestore:
    case StartupStep::Ended:
        break;
    }
    return m_step;
}

bool StartupSequence::dataFoldersUsable()
{
    if (ParseServerName(ServerName).dialect != Dialect::SQLite)
        return true;
    // The folder of the main database and the folder of the periods.
    QStringList folders{QFileInfo(ConnectionSettingsFor(MainDbName).database).absolutePath()};
    if (!DataDir.isEmpty() && QDir(DataDir).absolutePath() != folders.first())
        folders << QDir(DataDir).absolutePath();
    for (const QString &folder : std::as_const(folders)) {
        const FolderProblem problem = CheckDataFolder(folder);
        if (problem == FolderProblem::None)
            continue;
        end(1, (problem == FolderProblem::DiskFull ? StartupText::DiskFull : StartupText::DataFolderNotWritable)
                   .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return true;
}

StartupStep StartupSequence::offerMainRestore(const QString &missingTable)
{
    StartupServices &hooks = StartupHooks();
    if (ShowMessage(StartupText::DamagedMain.arg(missingTable), MessageType::ErrorQuestion, StartupText::Error) !=
            AnswerYes ||
        !hooks.chooseBackupFile) {
        end(1);
        return m_step;
    }
    const QString file = hooks.chooseBackupFile();
    if (file.isEmpty()) {
        end(1);
        return m_step;
    }
    RestoreJob job;
    job.target = MainConnection().settings();
    job.dbName = MainDbName;
    job.file = file;
    job.safetyFolder = ProgramFolder();
    job.kind = SchemaKind::Main;
    // The window runs start-up again when it closes.
    if (Restore_File(job))
        return StartupStep::WaitingRestore;
    end(1);
    return m_step;
}

StartupStep StartupSequence::processCommandLine()
{
    const CommandLineRequest request = ParseCommandLine(GetCommandArgs(m_args));
    if (request.isEmpty())
        return StartupStep::Login;
    if (request.help) {
        if (StartupHooks().showHelp)
            StartupHooks().showHelp(CommandLineHelpText(QCoreApplication::applicationName()));
        end(0);
        return m_step;
    }
    if (request.login) {
        // The command line takes a whole number as the code and has no
        // master login.
        bool numeric = false;
        const int code = request.loginCode.toInt(&numeric);
        MasterLoginSetting noMaster;
        noMaster.enabled = false;
        if (!numeric ||
            TryLogin(MainConnection(), QString::number(code), request.loginPassword, noMaster) != LoginOutcome::User) {
            end(1, StartupText::CommandLoginRefused);
            return m_step;
        }
    }
    if (!request.statements.isEmpty())
        RunCommandLineStatements(MainConnection(), request.statements);
    if (request.restoreRequested) {
        RestoreRequested = true;
        RestoreFile = request.restoreFile;
        RestoreDb = request.restoreDb;
    }
    return StartupStep::Login;
}

StartupStep StartupSequence::loadPeriod()
{
    // The period is brought up to date as it is opened.
    PeriodOpenOptions options;
    options.upgrade.masterLogin = MasterLogin;
    const PeriodOpenResult opened =
        OpenPeriod(MainConnection(), FiscalConnectionSlot(), CurrentPeriodLocation(), CurDoreID, options);
    if (opened == PeriodOpenResult::Opened)
        return StartupStep::Restore;
    // The upgrade has told the user; a declined newer database ends the
    // program quietly, one that could not be brought up to date is not
    // worked in.
    if (opened == PeriodOpenResult::UpgradeRefused || opened == PeriodOpenResult::UpgradeFailed) {
        end(opened == PeriodOpenResult::UpgradeRefused ? 0 : 1);
        return m_step;
    }
    // The program never works half switched: another period, or the end.
    ShowMessage(StartupText::PeriodNotLoaded, MessageType::Warning, StartupText::Warning);
    if (StartupHooks().choosePeriod && StartupHooks().choosePeriod() && FiscalConnection().isOpen())
        return StartupStep::Restore;
    end(1, StartupText::NoPeriodEnds);
    return m_step;
}

bool Main(const QStringList &processArgs, int *exitCode)
{
    if (!RestartedAfterRestore)
        SetStartupArguments(processArgs);
    StartupSequence sequence(startupArguments());
    const StartupStep last = sequence.run();
    if (exitCode)
        *exitCode = sequence.exitCode();
    return last != StartupStep::Ended;
}

bool LoadCompanySettings(Database &main)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, main, QStringLiteral("SELECT Name_Company, Company_Add, ID_H_S, ID_Dore FROM Setting")))
        return false;
    if (rs.isEof())
        return false;
    CompanyName = rs.value(0).toString();
    CompanyAddress = rs.value(1).toString();
    EditAutoSabt = !rs.value(2).isNull() && rs.value(2).toInt() != 0;
    if (CurDoreID == 0)
        CurDoreID = rs.value(3).isNull() ? 0 : rs.value(3).toInt();
    return true;
}

bool CreateMainDatabaseIfMissing()
{
    const ConnectionSettings target = ConnectionSettingsFor(MainDbName);
    if (Database::databaseExists(AdminSettingsFor(target), target.database))
        return false;
    // An unreachable server fails here quietly; opening the connection
    // then reports it and offers the server settings.
    return CreateDatabaseFromTemplate(target, SchemaKind::Main);
}

QString MissingMainTable(Database &main)
{
    // The Version table is the upgrade's to make; the others only a
    // restore can give back.
    for (const QString &table : KindTables(SchemaKind::Main)) {
        if (table.compare(QLatin1String("Version"), Qt::CaseInsensitive) != 0 &&
            SchemaObjectType(main, table) != QLatin1String("table"))
            return table;
    }
    return QString();
}

bool PrepareFirstRun(Database &main)
{
    // A failed count is not "no rows": it must not make a second company row
    // or a first period over what is there.
    DbResult settingRows, periodRows;
    MDL_Find_Data(main, QStringLiteral("SELECT COUNT(*) FROM Setting"), {}, &settingRows);
    if (!settingRows.ok || !settingRows.found)
        return false;
    MDL_Find_Data(main, QStringLiteral("SELECT COUNT(*) FROM H_Dore"), {}, &periodRows);
    if (!periodRows.ok || !periodRows.found)
        return false;
    if (settingRows.toInt() == 0 &&
        !MDL_Command_Recordset(
            main,
            // Of two first starts at once, the second finds the row made.
            QStringLiteral("INSERT INTO Setting (Name_Company, Company_Add, ID_H_S, ID_Dore, "
                           "Back_Dir, Auto_Back) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
            {QString(), QString(), 0, QVariant(QMetaType(QMetaType::Int)), WithClosingSeparator(ProgramFolder()), 0}))
        return false;
    // A first start cut after its period was made: that period becomes
    // the company's.
    if (periodRows.toInt() > 0)
        return MDL_Command_Recordset(
            main,
            QStringLiteral("UPDATE Setting SET ID_Dore = (SELECT MIN(ID_Dore) FROM H_Dore) WHERE ID_Dore IS NULL"));
    if (!StartupHooks().createFirstPeriod)
        return false;
    const int id = StartupHooks().createFirstPeriod(main);
    if (id <= 0)
        return false;
    return MDL_Command_Recordset(main, QStringLiteral("UPDATE Setting SET ID_Dore = ? WHERE ID_Dore IS NULL"), {id});
}

int SessionWorkstationNo(Database &main)
{
    // PostgreSQL: the server's number of this connection, unique among the
    // sessions it serves. SQLite: one computer, so the process number.
    if (main.dialect() == Dialect::PostgreSQL) {
        const int pid = MDL_Find_Data(main, QStringLiteral("SELECT pg_backend_pid()")).toInt();
        if (pid > 0)
            return pid;
    }
    return int(QCoreApplication::applicationPid());
}

int RunCommandLineStatements(Database &main, const QStringList &statements)
{
    if (UserId <= 0 || !UserHasRight(RightsAdmin, RightConsole)) {
        ShowMessage(StartupText::CommandStatementRefused, MessageType::Warning, StartupText::Warning);
        return 0;
    }
    int ran = 0;
    for (const QString &statement : statements) {
        // A failure is reported without the statement's values; the
        // start-up goes on.
        const DbResult r = Sql::exec(main, statement);
        if (r)
            ++ran;
        else
            ReportTypedStatementFailure(QStringLiteral("RunCommandLineStatements"), r.error, main.dialect(), statement);
    }
    return ran;
}

RestoreJob WorkingPeriodRestore(const QString &file)
{
    RestoreJob job;
    job.target = FiscalConnection().settings();
    job.dbName = DoreDbName;
    job.file = file;
    job.safetyFolder = ProgramFolder();
    job.kind = SchemaKind::Period;
    return job;
}
