/*
 * Checks the steps of a program start against a newly built main schema: loading the company's
 * settings, seeding a first period and company row, running statements from the command line and
 * numbering the session. Much of the outcome lands in globals such as CurDoreID, EditAutoSabt and
 * UserRights, which init resets before each test along with the start-up hooks. PrepareFirstRun
 * gets its period from the createFirstPeriod hook, so the tests count the calls and choose the
 * answer there. Some tests also point MELVORAN_HOME at a temporary folder, where failure logs are
 * written.
 */
#include "core/DataAccess.h"
#include "core/Startup.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Valid only between init and cleanup, as m_db is empty outside them.
    Database &db() { return m_db->db(); }
    int count(const QString &table)
    {
        return MDL_Find_Data(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        QVERIFY(BuildSchema(db(), SchemaKind::Main));
        // These globals outlive a test. A period left in CurDoreID, for one, would pass for the
        // user's own in companySettings and keep the company's from being loaded.
        ResetUserToBuiltInAdministrator();
        CurDoreID = 0;
        StartupHooks() = StartupServices();
    }
    void cleanup() { m_db.reset(); }

    void companySettings_data()
    {
        QTest::addColumn<QVariant>("autoSabt");
        QTest::addColumn<int>("loggedInPeriod");
        QTest::addColumn<bool>("expectedAutoSabt");
        QTest::addColumn<int>("expectedPeriod");
        // A typed null is bound as SQL NULL and must load as false. With no period chosen at login
        // (0), the 4 in the Setting row is taken.
        QTest::newRow("null is false, company period") << QVariant(QMetaType(QMetaType::Int)) << 0 << false << 4;
        QTest::newRow("1 is true") << QVariant(1) << 0 << true << 4;
        // Period 9 was chosen before the load, so the company's 4 must not replace it.
        QTest::newRow("user's own period stays") << QVariant(0) << 9 << false << 9;
    }
    void companySettings()
    {
        QFETCH(QVariant, autoSabt);
        QFETCH(int, loggedInPeriod);
        QVERIFY(!LoadCompanySettings(db())); // no row yet
        QVERIFY(MDL_Command_Recordset(db(),
                                      QStringLiteral("INSERT INTO Setting (Name_Company, Company_Add, ID_H_S, ID_Dore) "
                                                     "VALUES (?, ?, ?, 4)"),
                                      {QStringLiteral("شركت"), QVariant(QMetaType(QMetaType::QString)), autoSabt}));
        CurDoreID = loggedInPeriod;
        // Set to the opposite of what is expected, so the check passes only if the load writes the
        // flag: for 1 it starts false and must become true.
        EditAutoSabt = !autoSabt.toBool();
        QVERIFY(LoadCompanySettings(db()));
        QCOMPARE(CompanyName, QStringLiteral("شركت"));
        QCOMPARE(CompanyAddress, QString());
        QTEST(EditAutoSabt, "expectedAutoSabt");
        QTEST(CurDoreID, "expectedPeriod");
    }

    // Runs the first start twice. The hook stores a period and returns its id, which must end up
    // in the one Setting row; the second run finds both rows and must not call the hook again.
    void firstRunSeedsOnce()
    {
        int made = 0;
        // The hook refers to the local variable made and stays in StartupHooks until the next
        // init, so nothing may call it after this test has returned.
        StartupHooks().createFirstPeriod = [&](Database &main) {
            ++made;
            MDL_Command_Recordset(main, QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (103, 'x')"));
            return MDL_Find_Data(main, QStringLiteral("SELECT MAX(ID_Dore) FROM H_Dore")).toInt();
        };
        QVERIFY(PrepareFirstRun(db()));
        QCOMPARE(made, 1);
        QCOMPARE(count(QStringLiteral("Setting")), 1);
        const int id = MDL_Find_Data(db(), QStringLiteral("SELECT ID_Dore FROM H_Dore")).toInt();
        QCOMPARE(MDL_Find_Data(db(), QStringLiteral("SELECT ID_Dore FROM Setting")).toInt(), id);
        // An installation that has both is left alone.
        QVERIFY(PrepareFirstRun(db()));
        QCOMPARE(made, 1);
        QCOMPARE(count(QStringLiteral("Setting")), 1);
    }

    // A count that fails is not an empty table: nothing is seeded over it.
    void firstRunStopsWhenItCannotCount()
    {
        QTemporaryDir home; // the failures' logs go there
        const QByteArray before = qgetenv("MELVORAN_HOME");
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        // Puts the variable back however the test ends, since a failing QVERIFY returns early.
        const auto restore = qScopeGuard([&] {
            if (before.isEmpty())
                qunsetenv("MELVORAN_HOME");
            else
                qputenv("MELVORAN_HOME", before);
        });
        int made = 0;
        StartupHooks().createFirstPeriod = [&](Database &) { return ++made; };
        // False makes a statement fail, so here the periods cannot be counted. No company row may
        // remain either, although Setting itself can be read.
        Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("FROM H_Dore")); });
        // Kept in a variable so that the injector is cleared before a check can leave the
        // function.
        const bool prepared = PrepareFirstRun(db());
        Sql::SetFaultInjector(nullptr);
        QVERIFY(!prepared);
        QCOMPARE(made, 0);
        QCOMPARE(count(QStringLiteral("Setting")), 0);
        // Now the other count fails. The hook must still not be called, so both tables have to be
        // counted before a period is made.
        Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("FROM Setting")); });
        QVERIFY(!PrepareFirstRun(db()));
        // Cleared before count() runs, because a failed read would come back from it as 0 and look
        // like an empty table.
        Sql::SetFaultInjector(nullptr);
        QCOMPARE(made, 0);
        QCOMPARE(count(QStringLiteral("Setting")), 0);
    }

    // A first start cut after its period was made but before the company
    // was given it: the next start names that period, makes no other.
    void firstRunCutAfterItsPeriod()
    {
        // Leaves ID_Dore out, which is the state after such a cut: a company row without a period
        // beside a period that nothing names.
        QVERIFY(MDL_Command_Recordset(db(), QStringLiteral("INSERT INTO Setting (Name_Company) VALUES ('')")));
        QVERIFY(
            MDL_Command_Recordset(db(), QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (103, 'x')")));
        int made = 0;
        StartupHooks().createFirstPeriod = [&](Database &) { return ++made; };
        QVERIFY(PrepareFirstRun(db()));
        QCOMPARE(made, 0);
        QCOMPARE(MDL_Find_Data(db(), QStringLiteral("SELECT ID_Dore FROM Setting")).toInt(),
                 MDL_Find_Data(db(), QStringLiteral("SELECT ID_Dore FROM H_Dore")).toInt());
    }

    // An id of 0 from the hook means that no period was made, and an unset hook cannot make one.
    // Both have to fail the start.
    void firstRunFailsWithoutAPeriod()
    {
        StartupHooks().createFirstPeriod = [](Database &) { return 0; };
        QVERIFY(!PrepareFirstRun(db()));
        StartupHooks().createFirstPeriod = nullptr;
        QVERIFY(!PrepareFirstRun(db()));
    }

    // "/S" runs only for a user the same command line logged in, holding
    // the console right (position 6 of the administration string).
    void commandLineStatements_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("adminRights");
        QTest::addColumn<bool>("runs");
        // Id 0 is the built-in administrator, who holds full rights without a login, so rights
        // alone must not be enough.
        QTest::newRow("nobody logged in") << 0 << FullRightsString() << false;
        // Position 6 is the only 0 here, and the only 1 in the next row, so no other right can
        // decide the outcome.
        QTest::newRow("no console right") << 5 << "11111011111" << false;
        QTest::newRow("console right") << 5 << "00000100000" << true;
    }
    void commandLineStatements()
    {
        QFETCH(int, userId);
        QFETCH(QString, adminRights);
        QFETCH(bool, runs);
        QVERIFY(MDL_Command_Recordset(db(), QStringLiteral("INSERT INTO Setting (Name_Company) VALUES ('a')")));
        UserId = userId;
        UserRights[RightsAdmin] = adminRights;
        ScriptedMessages messages;
        // The result is the number of statements that succeeded. A refusal gives 0, shows one
        // message and leaves the company name at "a".
        const int ran = RunCommandLineStatements(db(), {QStringLiteral("UPDATE Setting SET Name_Company = 'b'")});
        QCOMPARE(ran, runs ? 1 : 0);
        QCOMPARE(messages.count(), runs ? 0 : 1);
        QCOMPARE(MDL_Find_Data(db(), QStringLiteral("SELECT Name_Company FROM Setting")).toString(),
                 runs ? QStringLiteral("b") : QStringLiteral("a"));
    }

    // A "/S" statement that fails is logged without the values typed in it.
    void failedCommandLineStatementLogsNoValues()
    {
        QTemporaryDir home;
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        const auto restore = qScopeGuard([] { qunsetenv("MELVORAN_HOME"); });
        // A user id other than 0 and full rights get past the checks in front of the statements,
        // so that the failure comes from the database.
        UserId = 5;
        UserRights[RightsAdmin] = FullRightsString();
        ScriptedMessages messages;
        // The same insert twice: the first is stored and the second is refused, so 1 is returned
        // and one failure is logged.
        QCOMPARE(RunCommandLineStatements(
                     db(), {QStringLiteral("INSERT INTO PUser (Code_U, Name_U, Pass) VALUES (1, 'x', 'hunter2')"),
                            QStringLiteral("INSERT INTO PUser (Code_U, Name_U, Pass) VALUES (1, 'x', 'hunter2')")}),
                 1);
        QString logs;
        for (const QString &name : QDir(home.path() + QStringLiteral("/Error")).entryList(QDir::Files)) {
            QFile f(home.path() + QStringLiteral("/Error/") + name);
            if (f.open(QIODevice::ReadOnly))
                logs += QString::fromUtf8(f.readAll());
        }
        // Proves that the failure was logged at all; with an empty log the next check would pass
        // without testing anything.
        QVERIFY(logs.contains(QStringLiteral("PUser")));
        QVERIFY2(!logs.contains(QStringLiteral("hunter2")), qPrintable(logs));
    }

    // Opens a second connection to the same database. The number must be positive on either
    // engine, but only on PostgreSQL must two sessions differ.
    void sessionsGetTheirOwnNumber()
    {
        Database other;
        QVERIFY(other.open(m_db->settings()));
        const int mine = SessionWorkstationNo(db());
        QVERIFY(mine > 0);
        if (TestDatabase::engine() == Dialect::PostgreSQL)
            QVERIFY(SessionWorkstationNo(other) != mine);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
