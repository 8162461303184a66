#pragma once

#include "core/CommandLine.h"
#include "core/Upgrade.h"

#include <QString>
#include <QStringList>
#include <functional>

class Database;
struct RestoreJob;

// Start-up control values. RestartedAfterRestore is set by the restore just
// before its window opens; while it is set Main keeps the values of the
// first pass (defaults, server settings, command line).
extern bool RestartedAfterRestore;
extern bool RestoreRequested;
extern QString RestoreFile;
extern QString RestoreDb;

// What start-up needs of the layers above core. src/app fills them; tests
// install fakes. An empty hook is skipped where that is harmless and ends
// start-up where it is not (no login window, no main window).
struct StartupServices
{
    // Whether this computer may work with the database now (the allowed
    // workstations); asked after the command line and before the login
    // window, so a login given on the command line is checked as well.
    std::function<bool()> checkWorkstation;
    // The login window, modal; true once a user (or the master login) is in.
    std::function<bool()> showLogin;
    // Creates the first period on a new installation and returns its
    // H_Dore id (0 on failure).
    std::function<int(Database &main)> createFirstPeriod;
    // The period choice, modal, after the working period did not open; true
    // when a period was chosen and loaded.
    std::function<bool()> choosePeriod;
    // The help box of the command line.
    std::function<void(const QString &text)> showHelp;
    // Registers the report engine's data sources (nothing to do when empty).
    std::function<void()> registerReportDsns;
    // Shows the main window (modeless) or shows it again after a restore.
    std::function<void()> showMainWindow;
    // A backup file to restore the main database from (an open-file
    // window); empty when none was chosen.
    std::function<QString()> chooseBackupFile;
    // Per-user values of section `UserId` ("sknForm"; the main window seeds
    // "PicBack" itself).
    std::function<QString(const QString &key, const QString &defaultValue)> readUserSetting;
    std::function<void(const QString &key, const QString &value)> writeUserSetting;
};
StartupServices &StartupHooks();

// The steps of start-up in their order.
enum class StartupStep {
    Defaults,
    ServerSettings,
    OpenMain,
    FirstRun,
    Workstation,
    CommandLine,
    Login,
    CompanySettings,
    BackupSettings,
    Period,
    Restore,
    Finish,
    Running,        // the main window is shown
    WaitingRestore, // the restore window is open; it runs Main again
    Ended           // the program must end (exitCode)
};

// Start-up as a state machine: run() goes step by step until the main
// window is shown, a restore window waits, or the program must end. After a
// restore (RestartedAfterRestore) it starts again at OpenMain and goes from
// there to the station number and the login.
class StartupSequence
{
public:
    explicit StartupSequence(const QStringList &processArgs = {});

    StartupStep step() const { return m_step; }
    int exitCode() const { return m_exitCode; }
    // Runs one step; returns the next.
    StartupStep advance();
    StartupStep run();

private:
    void end(int code, const QString &message = QString());
    StartupStep processCommandLine();
    StartupStep loadPeriod();
    // A data folder that is full or cannot be written ends start-up with
    // its own message (SQLite).
    bool dataFoldersUsable();
    // A damaged main database: says so and offers its restore.
    StartupStep offerMainRestore(const QString &missingTable);
    // Runs Update_DB; false when the program must end (end() was called).
    bool upgrade(Database &db, SchemaKind kind);

    StartupStep m_step = StartupStep::Defaults;
    int m_exitCode = 0;
    QStringList m_args;
};

// The program's entry: runs start-up (again, after a restore). False when
// the program must end; `exitCode` receives its code.
bool Main(const QStringList &processArgs = {}, int *exitCode = nullptr);
// The process arguments Main was first given (for its second pass).
void SetStartupArguments(const QStringList &processArgs);

// Reads the company row: CompanyName, CompanyAddress, EditAutoSabt, and
// CurDoreID when the login left it 0. False when the query failed or the
// table is empty.
bool LoadCompanySettings(Database &main);

// Makes the main database from the template when it does not exist yet,
// without a word: a newcomer sees no message before the login. True when
// it was made.
bool CreateMainDatabaseIfMissing();

// The first table of the main database's own that it lacks (a damaged
// database); empty when it has them all.
QString MissingMainTable(Database &main);

// A new installation: writes the company row when there is none and, when
// there is no period yet, has the first one made and names it the company's
// working period. On an installation that has both only a missing working
// period of the company is filled in (a first start cut short).
bool PrepareFirstRun(Database &main);

// A station number of this session alone: two sessions working at once on
// the same databases never share one, so their scratch rows never mix.
int SessionWorkstationNo(Database &main);

// Runs the command line's statements for a user logged in by it who holds
// the console right; anyone else gets a message and nothing runs. Returns
// how many ran.
int RunCommandLineStatements(Database &main, const QStringList &statements);

// A restore of the working period's database from `file`, the program
// folder keeping the safety copy.
RestoreJob WorkingPeriodRestore(const QString &file);
