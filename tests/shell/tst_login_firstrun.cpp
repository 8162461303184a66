/*
 * Takes the program through a complete first start, from the server settings window to the visible
 * main window, and then starts it twice more on what that run left behind. StartupSequence does
 * the work, while hooks replace the windows a person would answer and the workstation check. The
 * test functions depend on their order: the second creates the setting file, the databases and the
 * first period, and the later ones reopen them. Between starts the main window is destroyed and
 * both connections are closed, which stands for leaving the program.
 */
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/DataAccess.h"
#include "core/PeriodLoad.h"
#include "core/PeriodNaming.h"
#include "core/Startup.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/engine/Periods.h"
#include "shell/MDIMainForm.h"
#include "shell/ShellModule.h"
#include "shell/StartupWiring.h"
#include "shell/frmSplash.h"
#include "shell/frmZ_Server.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>
#include "core/Upgrade.h"
#include "shell/UserRules.h"

#include <QtTest>

// A newcomer's first start: no "Setting.Inf", the server settings window,
// the login window, the main window. On SQLite with the embedded engine; on
// PostgreSQL with the test cluster given in the window.
class TestFirstRun : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // What is typed as the server: "(Local)" for the embedded engine, otherwise the host, with a
    // backslash and the port when one is set.
    QString m_server;
    QString m_login;
    // Stays empty on SQLite, and the tests then leave MainDbName as the program chose it.
    QString m_mainName;
    // Zero leaves the program's own way of creating the first period in place; a code above zero
    // makes the test install its own.
    int m_periodCode = 0;

    // Enters the values straight into the controls by their object names, so renaming a control
    // breaks this helper with a null pointer.
    static void fill(frmZ_Server &w, const QString &server, const QString &login, const QString &password,
                     const QString &dataDir)
    {
        w.findChild<QComboBox *>(QStringLiteral("Combox_0"))->setEditText(server);
        w.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->setText(login);
        w.findChild<QLineEdit *>(QStringLiteral("TxT_1"))->setText(password);
        w.findChild<QLineEdit *>(QStringLiteral("TxT_2"))->setText(dataDir);
    }

    // The login window, answered with the built-in master login.
    static bool masterLogin()
    {
        frmSplash w;
        w.ensureLoaded();
        // The fields only appear at the end of the fade, so it is ticked by hand, with a limit so
        // that it cannot hang.
        for (int i = 0; i < 200 && !w.fieldsShown(); ++i)
            w.tick();
        w.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->setText(QStringLiteral("836"));
        w.findChild<QLineEdit *>(QStringLiteral("TxT_1"))->setText(QStringLiteral("MW\\PLT"));
        w.cmdSelect_Click();
        // Hands the outcome to the startup sequence: false tells it that nobody logged in.
        return UserLoaded;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Comes before anything that asks for a path, so that the setting file and the data land
        // in the temporary folder.
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        const ConnectionSettings admin = TestDatabase::adminSettings();
        if (admin.dialect == Dialect::PostgreSQL) {
            // Host h with port 5433 gives h\5433; with port 0 just h.
            m_server = admin.host + (admin.port > 0 ? QStringLiteral("\\") + QString::number(admin.port) : QString());
            m_login = admin.user;
            // Ten hexadecimal digits of a new UUID keep parallel runs on one cluster from sharing
            // a main database.
            m_mainName = QStringLiteral("mvt_firstrun_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
            // A code of its own, so tests running at the same time never meet.
            m_periodCode = QRandomGenerator::global()->bounded(500, 999);
        } else {
            m_server = QStringLiteral("(Local)");
            m_login = QStringLiteral("SA");
        }
        InstallAccountsModule();
        InstallShellModule();
        // The test cluster's computer stands for the database server's own.
        StartupHooks().checkWorkstation = [] { return true; };
    }

    void cleanupTestCase()
    {
        if (MDIMainForm::exists())
            MDIMainForm::destroyInstance();
        // PostgreSQL refuses to drop a database that still has sessions, so both connections are
        // closed before the drops below.
        MainConnection().close();
        FiscalConnection().close();
        const ConnectionSettings admin = TestDatabase::adminSettings();
        if (admin.dialect == Dialect::PostgreSQL) {
            Database::dropDatabase(admin, m_mainName);
            PeriodLocation where;
            where.server = admin;
            // The period database's name is worked out from the same code it was created with, so
            // m_periodCode must not change during the run.
            Database::dropDatabase(admin, PeriodDatabaseName(where, m_periodCode));
        }
    }

    void serverWindowProposesTheEmbeddedEngine()
    {
        ServerName.clear();
        frmZ_Server w;
        w.ensureLoaded();
        auto *server = w.findChild<QComboBox *>(QStringLiteral("Combox_0"));
        QCOMPARE(server->itemText(0), QStringLiteral("(Local)"));
        QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("TxT_2"))->text().endsWith(QLatin1Char('/')));
        // An empty server saves nothing.
        server->setEditText(QString());
        // The refused save must also leave no setting file, because the next test counts on
        // starting without one.
        QVERIFY(!w.cmdSave_Click());
        QVERIFY(!QFile::exists(SettingFilePath()));
    }

    void newcomerReachesTheMainWindow()
    {
        ScriptedMessages messages({}, AnswerYes);
        int serverWindows = 0;
        int logins = 0;
        // This lambda and the login one below count their calls through references to locals, so
        // that the test can show each window came up exactly once.
        Shell().showServerSettings = [&] {
            ++serverWindows;
            frmZ_Server w;
            w.ensureLoaded();
            // The password holds a comma and a quote, characters that often delimit stored text.
            // It is compared again further down, after saving.
            fill(w, m_server, m_login, QStringLiteral("p,w\"d"), m_home.filePath(QStringLiteral("Data")));
            return w.cmdSave_Click();
        };
        StartupHooks().showLogin = [&] {
            ++logins;
            return masterLogin();
        };
        // Only on PostgreSQL: the first period gets the random code in place of the usual one,
        // with the proposed name and dates. The hook returns the new period's id, or 0 when
        // New_Doreh() fails.
        if (m_periodCode > 0) {
            StartupHooks().createFirstPeriod = [this](Database &main) {
                NewPeriod p;
                p.code = m_periodCode;
                const ProposedPeriod proposal = ProposePeriod(p.code);
                p.name = proposal.name;
                p.startDate = proposal.startDate;
                p.endDate = proposal.endDate;
                Database none;
                int id = 0;
                return New_Doreh(main, none, CurrentPeriodLocation(), p, nullptr, &id) ? id : 0;
            };
        }

        StartupSequence start;
        // One step is taken by hand so that MainDbName can be replaced before run() goes on to the
        // main database. Set any later, the start would use the default name on the shared
        // cluster.
        QCOMPARE(start.advance(), StartupStep::ServerSettings);
        if (!m_mainName.isEmpty())
            MainDbName = m_mainName;
        const StartupStep last = start.run();
        // Printed before the comparison below, because a failed QCOMPARE leaves the function at
        // once and the messages tell why the start stopped.
        for (const auto &m : messages.asked())
            qWarning("message: %s", qPrintable(m.prompt));
        QCOMPARE(last, StartupStep::Running);
        QCOMPARE(serverWindows, 1);
        QCOMPARE(logins, 1);

        // "Setting.Inf": owner only, the password never in clear.
        QFile setting(SettingFilePath());
        QVERIFY(setting.exists());
        // Masks out the owner's bits and expects none of the group and other bits to remain.
        QCOMPARE(setting.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                          QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(setting.open(QIODevice::ReadOnly));
        QVERIFY(!setting.readAll().contains("p,w\"d"));
        QCOMPARE(SqlPassword, QStringLiteral("p,w\"d"));

        // The main database with its company row and the first period.
        QVERIFY(MainConnection().isOpen());
        QCOMPARE(MDL_Find_Data(MainConnection(), QStringLiteral("SELECT COUNT(*) FROM Setting")).toInt(), 1);
        // Exactly one period: the start must neither skip creating it nor create it twice.
        QCOMPARE(MDL_Find_Data(MainConnection(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")).toInt(), 1);
        QVERIFY(CurDoreID > 0);
        QVERIFY(FiscalConnection().isOpen());
        QVERIFY(!DoreDbName.isEmpty());
        QVERIFY(MDIMainForm::exists());
        QVERIFY(MDIMainForm::instance()->isVisible());
        QVERIFY(WorkstationNo > 0);
    }

    void oldMainDatabaseCatchesUpAtStartUp()
    {
        // The main database of the first run, set back to the template's date:
        // the next start brings it up to date before anything reads it.
        QVERIFY(MDL_Execute(MainConnection(), QStringLiteral("UPDATE Version SET Date_Up = ?"),
                            {QStringLiteral("1387/01/01")}));
        // The window and both connections go first, so that the second start has to open
        // everything anew from the stored settings.
        if (MDIMainForm::exists())
            MDIMainForm::destroyInstance();
        MainConnection().close();
        FiscalConnection().close();

        ScriptedMessages messages({}, AnswerYes);
        // Replaces the counting hook of the previous test, whose counter ended with that test.
        StartupHooks().showLogin = [] { return masterLogin(); };
        // Removes the login of the earlier start, since masterLogin() reports the global
        // UserLoaded and an old true would hide a failed login.
        ResetUserToBuiltInAdministrator();
        StartupSequence start;
        QCOMPARE(start.advance(), StartupStep::ServerSettings);
        if (!m_mainName.isEmpty())
            MainDbName = m_mainName;
        QCOMPARE(start.run(), StartupStep::Running);
        // Every database ends at the catalogue's last date, whichever kind
        // of database that step was for.
        QCOMPARE(ReadVersionRow(MainConnection()).date, LastUpgradeDate(UpgradeCatalogue()));
    }

    // A computer the allowed-workstations list refuses gets no login at all,
    // not even one given on the command line.
    void refusedWorkstationGetsNoLogin()
    {
        // Saved while the main connection is still open and CurDoreID still names the first
        // period; both are needed to store the user that the command line below names.
        UserRecord user;
        user.code = QStringLiteral("7");
        user.name = QStringLiteral("كاربر");
        user.password = user.repeat = QStringLiteral("secret");
        // Gives each rights family 31 ones, so a missing right cannot be what ends the start.
        for (QString &r : user.rights)
            r = QString(31, QLatin1Char('1'));
        QCOMPARE(SaveUser(MainConnection(), user, CurDoreID), UserSaveResult::Saved);
        if (MDIMainForm::exists())
            MDIMainForm::destroyInstance();
        MainConnection().close();
        FiscalConnection().close();
        ResetUserToBuiltInAdministrator();
        int logins = 0;
        StartupHooks().showLogin = [&] {
            ++logins;
            return masterLogin();
        };
        // Kept so that it can be put back right after run(). That happens before the comparisons,
        // because a failing one returns early and would leave the refusing check installed.
        const auto checkWorkstation = StartupHooks().checkWorkstation;
        StartupHooks().checkWorkstation = [] { return false; };
        // Laid out like a real command line: program name, the /U switch, user code, password.
        StartupSequence start({QStringLiteral("melvoran"), QStringLiteral("/U"), QStringLiteral("7"),
                               QStringLiteral("secret")});
        QCOMPARE(start.advance(), StartupStep::ServerSettings);
        if (!m_mainName.isEmpty())
            MainDbName = m_mainName;
        const StartupStep last = start.run();
        StartupHooks().checkWorkstation = checkWorkstation;
        QCOMPARE(last, StartupStep::Ended);
        // A refused workstation is an ordinary end and not an error, so the exit code stays 0.
        QCOMPARE(start.exitCode(), 0);
        // The login window was not shown even once, although its hook was ready to answer.
        QCOMPARE(logins, 0);
        // The command line did log the user in; the check still ended the start.
        QCOMPARE(UserCode, 7);
    }
};

// Runs the private slots in the order they are declared, which the tests above rely on.
QTEST_MAIN(TestFirstRun)
#include "tst_login_firstrun.moc"
