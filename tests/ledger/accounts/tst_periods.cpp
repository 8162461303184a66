/*
 * Tests the life of a fiscal period: proposing and checking it, creating its database, choosing it
 * as the working one, recovering after an interruption and deleting it. Tests that need databases
 * build their own PeriodFixture, which holds the main database and a slot for the working period's
 * connection. To work inside a period they set the global CurDoreID and then call LoadDoreFrom,
 * which fills that slot and the Dore globals. Interruptions are imitated by putting databases and
 * H_Dore rows into the state a cut would leave, and then running recovery or the next operation.
 */
#include "ledger/accounts/PeriodFixture.h"
#include "core/PeriodLoad.h"
#include "core/PeriodUsers.h"
#include "core/Recovery.h"
#include "support/ScriptedMessages.h"
#include "core/WorkingState.h"

#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/AccountsEngine.h"
#include "ledger/accounts/engine/Sarfasl.h"
#include "core/Sql.h"

#include <QDir>
#include <QTemporaryDir>

// Qt Test runs initTestCase first and then the slots in the order declared. A slot with a matching
// _data slot runs once per row of it, so the two names must stay in step. CurDoreID and the Dore
// globals outlive a slot, so a test has to set the ones it relies on.
class TstPeriods : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void proposedYear_data();
    void proposedYear();
    void newPeriodChecks_data();
    void newPeriodChecks();
    void newPeriodCopiesSharedRowsOnly();
    void chartTravelsToANewPeriod();
    void failedCreationLeavesNothing_data();
    void failedCreationLeavesNothing();
    void deletingPeriods();
    void interruptedCreation_data();
    void interruptedCreation();
    void interruptedDeletion_data();
    void interruptedDeletion();
    void choosingNeedsAUsablePeriod();
    void periodSwitch_data();
    void periodSwitch();
    void dateInPeriod_data();
    void dateInPeriod();
};

// Sets up what is shared by the whole run: the home directory in the environment and the upgrade
// routine that the catalogue in periodSwitch calls by name.
void TstPeriods::initTestCase()
{
    // Static because QTemporaryDir deletes its directory when destroyed; a plain local would be
    // gone before the first test ran.
    static QTemporaryDir home; // the error log of a failed upgrade stays here
    qputenv("MELVORAN_HOME", home.path().toUtf8());
    // With the argument "fail" the routine reports an error before touching the database.
    // Otherwise it leaves a Tst_Doc row priced 7, by which periodSwitch recognises a database that
    // was upgraded.
    RegisterUpgradeRoutine(QStringLiteral("tst_period_step"), [](Database &db, const QString &arg, QString *error) {
        if (arg == QLatin1String("fail")) {
            *error = QStringLiteral("made to fail");
            return false;
        }
        QSqlQuery q(db.sql());
        return q.exec(QStringLiteral("INSERT INTO Tst_Doc (Price) VALUES (7)"));
    });
}

// Short codes count from 1300: 93 gives 1393, 100 gives 1400 and 103 gives 1403. A full year such
// as 1404 is used as it is. The end is the last day of month 12, the 30th in the leap years 1399
// and 1403 and the 29th in the other years here. Code 0 gives empty dates.
void TstPeriods::proposedYear_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("two digits, common year") << 93 << "1393/01/01"
                                             << "1393/12/29";
    QTest::newRow("two digits, leap year") << 99 << "1399/01/01"
                                           << "1399/12/30";
    QTest::newRow("after 99 comes 1400") << 100 << "1400/01/01"
                                         << "1400/12/29";
    QTest::newRow("three digits, leap year") << 103 << "1403/01/01"
                                             << "1403/12/30";
    QTest::newRow("full year") << 1404 << "1404/01/01"
                               << "1404/12/29";
    QTest::newRow("no year") << 0 << ""
                             << "";
}

void TstPeriods::proposedYear()
{
    QFETCH(int, code);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const ProposedPeriod p = ProposePeriod(code);
    QCOMPARE(p.startDate, start);
    QCOMPARE(p.endDate, end);
    // The proposed name carries the code as typed, so 93 ends in 93 and not 1393. For code 0 the
    // name is left unchecked.
    if (!start.isEmpty())
        QCOMPARE(p.name, QStringLiteral("سال مالي ") + QString::number(code));
}

// Apart from the first, each row spoils one thing in the sound row (94, "b", 1394/01/01 to
// 1394/12/29), so the expected result can have one cause. The repeated code and name clash with
// the period 93 "a" that the test creates.
void TstPeriods::newPeriodChecks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("expected");
    QTest::newRow("sound") << 94 << "b"
                           << "1394/01/01"
                           << "1394/12/29" << int(PeriodCheck::Ok);
    QTest::newRow("code 0") << 0 << "b"
                            << "1394/01/01"
                            << "1394/12/29" << int(PeriodCheck::BadCode);
    QTest::newRow("repeated code") << 93 << "b"
                                   << "1394/01/01"
                                   << "1394/12/29" << int(PeriodCheck::DuplicateCode);
    QTest::newRow("repeated name") << 94 << "a"
                                   << "1394/01/01"
                                   << "1394/12/29" << int(PeriodCheck::DuplicateName);
    // Both dates are real days, so their order is the one thing wrong.
    QTest::newRow("start after end") << 94 << "b"
                                     << "1394/12/29"
                                     << "1394/01/01" << int(PeriodCheck::StartAfterEnd);
    // Month 12 of 1394 has 29 days. The text is well formed and still has to be refused.
    QTest::newRow("no such day") << 94 << "b"
                                 << "1394/01/01"
                                 << "1394/12/30" << int(PeriodCheck::BadDate);
    // A new period's dates must be written with two-digit months and days. The check of a
    // document's date in dateInPeriod is looser and takes 1393/5/7.
    QTest::newRow("not padded") << 94 << "b"
                                << "1394/1/1"
                                << "1394/12/29" << int(PeriodCheck::BadDate);
}

void TstPeriods::newPeriodChecks()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, expected);
    PeriodFixture f;
    QVERIFY(f.ok);
    QVERIFY(f.create(93, QStringLiteral("a")) > 0);
    // The enum is compared as int, which QTest can store in a column without a metatype
    // declaration.
    QCOMPARE(int(CheckNewPeriod(f.main(), NewPeriod{code, name, start, end})), expected);
}

// Fills period 93 with a shared row and a document, creates 94 from it and looks into the new
// database directly. Then it chooses 94 through the main database and checks what was stored,
// loaded and shown.
void TstPeriods::newPeriodCopiesSharedRowsOnly()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    QSqlQuery q(f.main().sql());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore) VALUES ('c', 0)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (101, 'u1'), (102, 'u2')")));
    // Before this test creates a period the next code is 100; once 93 exists it is 94.
    QCOMPARE(NextPeriodCode(f.main()), 100);

    const int first = f.create(93);
    QVERIFY(first > 0);
    QCOMPARE(NextPeriodCode(f.main()), 94);
    // LoadDoreFrom takes no id, so CurDoreID must be set before the call. Afterwards f.fiscal() is
    // the connection to that period.
    CurDoreID = first;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    QCOMPARE(DoreCode, 93);
    QCOMPARE(DoreDbName, QStringLiteral("T_NR_93"));
    QCOMPARE(DoreStartDate, QStringLiteral("1393/01/01"));

    // Work in the first period: shared rows and a document.
    QSqlQuery w(f.fiscal().sql());
    // Two rows go in and the first is deleted, so the survivor has id 2. A copy that numbered its
    // rows afresh would give it id 1 and fail the id check below.
    QVERIFY(w.exec(QStringLiteral("INSERT INTO Tst_Shared (Code_T, Name_T) VALUES (1, 'one'), (2, 'two')")));
    QVERIFY(w.exec(QStringLiteral("DELETE FROM Tst_Shared WHERE Code_T = 1")));
    QVERIFY(w.exec(QStringLiteral("INSERT INTO Tst_Doc (Price) VALUES (5000)")));

    const int second = f.create(94);
    QVERIFY(second > 0);
    {
        // The scope ends this direct connection before the period is chosen further down.
        Database next;
        QVERIFY(next.open(PeriodConnectionSettings(f.where, 94)));
        QSqlQuery n(next.sql());
        QVERIFY(n.exec(QStringLiteral("SELECT ID_T, Code_T, Name_T FROM Tst_Shared")));
        QVERIFY(n.next());
        QCOMPARE(n.value(0).toInt(), 2); // the id travels with the row
        QCOMPARE(n.value(2).toString(), QStringLiteral("two"));
        QVERIFY(!n.next());
        QCOMPARE(PeriodFixture::count(next, QStringLiteral("SELECT COUNT(*) FROM Tst_Doc")), 0);
        // New rows continue above the copied ids.
        QVERIFY(n.exec(QStringLiteral("INSERT INTO Tst_Shared (Code_T, Name_T) VALUES (3, 'three')")));
        // The copied row has id 2, so the next one must get 3. A counter still at its start would
        // hand out 1 and leave the maximum at 2.
        QCOMPARE(PeriodFixture::count(next, QStringLiteral("SELECT MAX(ID_T) FROM Tst_Shared")), 3);
    }

    // Choosing it: stored for the company and every user, loaded, shown.
    QString shown;
    int signalled = 0;
    PeriodStatusWriter = [&](const QString &name) { shown = name; };
    QMetaObject::Connection c =
        connect(WorkingPeriodNotifier(), &PeriodNotifier::workingPeriodChanged, [&](int id) { signalled = id; });
    // The result is kept and checked only after the writer and the connection are removed. A
    // failing QVERIFY returns at once, and the two lambdas would then outlive the locals they
    // refer to.
    const bool chosen = ChooseWorkingPeriod(f.main(), f.fiscalSlot, f.where, second) == PeriodOpenResult::Opened;
    PeriodStatusWriter = nullptr;
    disconnect(c);
    QVERIFY(chosen);
    QCOMPARE(CurDoreID, second);
    QCOMPARE(DoreCode, 94);
    QCOMPARE(DoreEndDate, QStringLiteral("1394/12/29"));
    QCOMPARE(shown, QStringLiteral("سال مالي 94"));
    QCOMPARE(signalled, second);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM Setting")), second);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM PUser WHERE ID_Dore = ?"), {second}),
             2);
    // Period 93 holds one document, so a count of 0 shows that f.fiscal() now answers for period
    // 94.
    QCOMPARE(PeriodFixture::count(f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM Tst_Doc")), 0);
}

// The two rows fail at different depths: in the schema step, before rows are copied, and in the
// copy itself, when the new database already has its tables.
void TstPeriods::failedCreationLeavesNothing_data()
{
    QTest::addColumn<bool>("schemaFails");
    QTest::newRow("schema step fails") << true;
    QTest::newRow("copy fails half way") << false;
}

void TstPeriods::failedCreationLeavesNothing()
{
    QFETCH(bool, schemaFails);
    PeriodFixture f;
    QVERIFY(f.ok);
    // The working period is made before the schema builder is replaced below; made afterwards, its
    // own creation would fail too.
    CurDoreID = f.create(93);
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    QSqlQuery w(f.fiscal().sql());
    // This row is what makes the copy fail in the second case: with an empty Tst_Shared there
    // would be nothing to violate the NOT NULL column.
    QVERIFY(w.exec(QStringLiteral("INSERT INTO Tst_Shared (Code_T, Name_T) VALUES (1, 'one')")));

    SetPeriodSchemaBuilder([schemaFails](Database &db, QString *error) {
        if (!BuildDatabaseSchema(db, SchemaKind::Period, error))
            return false;
        // Fails after the normal schema is in place, so there is a database to clean up. This
        // branch sets no error text of its own, yet the test expects one from New_Doreh.
        if (schemaFails)
            return false;
        // The shared table of the new period wants a value the old one lacks.
        return RunSqlScript(db,
                            QStringLiteral("CREATE TABLE Tst_Shared (ID_T {{IDENTITY}}, Code_T INTEGER NOT NULL,"
                                           " Name_T VARCHAR(50), Must INTEGER NOT NULL)"),
                            error);
    });
    f.codes << 94;
    NewPeriod p{94, QStringLiteral("x"), QStringLiteral("1394/01/01"), QStringLiteral("1394/12/29")};
    QString error;
    QVERIFY(!New_Doreh(f.main(), f.fiscal(), f.where, p, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!Database::databaseExists(f.where.server.dialect == Dialect::PostgreSQL ? TestDatabase::adminSettings()
                                                                                    : f.where.server,
                                      PeriodDatabaseName(f.where, 94)));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Code_Dore = 94")), 0);
    // The working period is untouched.
    QCOMPARE(PeriodFixture::count(f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM Tst_Shared")), 1);
}

// The chart, its levels and kinds, the sub-headings and their links are
// shared: a new period starts with them, ids included, and keeps numbering
// above them.
void TstPeriods::chartTravelsToANewPeriod()
{
    // The engine is installed before the first period is created, because the test uses the chart
    // tables in the period databases without creating them itself.
    InstallAccountsEngine();
    PeriodFixture f;
    QVERIFY(f.ok);
    CurDoreID = f.create(93);
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    for (int i = 1; i <= 2; ++i)
        QCOMPARE(SaveLevel(f.fiscal(), {0, i, QStringLiteral("سطح"), i, 0}), LevelSaveResult::Saved);
    // The widths match the two levels saved above: one digit, then two. Code 01 under parent 1
    // therefore gives the full code 101 that is looked up in the new period.
    const AccountCodeRules rules({1, 2});
    qint64 leaf = 0, heading = 0;
    QCOMPARE(SaveAccount(f.fiscal(), rules, {0, 1, QString(), QStringLiteral("1"), QStringLiteral("دارايي"), 1}),
             AccountSaveResult::Saved);
    QCOMPARE(SaveAccount(f.fiscal(), rules, {0, 2, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("صندوق"), 0},
                         &leaf),
             AccountSaveResult::Saved);
    QCOMPARE(SaveSarfasl(f.fiscal(), {0, QStringLiteral("12"), QStringLiteral("پروژه"), QString()}, &heading),
             SarfaslSaveResult::Saved);
    QCOMPARE(LinkSarfasl(f.fiscal(), heading, leaf), SarfaslLinkResult::Linked);

    QVERIFY(f.create(94) > 0);
    Database next;
    QVERIFY(next.open(PeriodConnectionSettings(f.where, 94)));
    for (const char *table : {"H_Sath", "H_NNorek", "Norek", "H_Sarfasl", "H_Sarfasl_H"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
        QCOMPARE(PeriodFixture::count(next, sql), PeriodFixture::count(f.fiscal(), sql));
    }
    QCOMPARE(Norek_Name(next, QStringLiteral("101")), QStringLiteral("دارايي - صندوق"));
    // count returns the first value of a query, so this compares the heading's id and not a number
    // of rows. It fails if the copy renumbers headings or loses the link to the account.
    QCOMPARE(PeriodFixture::count(next, QStringLiteral("SELECT ID_SFH FROM H_Sarfasl_Norek WHERE ID_H = ?"), {leaf}),
             PeriodFixture::count(f.fiscal(), QStringLiteral("SELECT ID_SFH FROM H_Sarfasl_H WHERE ID_H = ?"), {leaf}));
    qint64 added = 0;
    QCOMPARE(SaveAccount(next, rules, {0, 2, QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("بانك"), 0},
                         &added),
             AccountSaveResult::Saved);
    QVERIFY(added > leaf);
}

// Tries the two refusals first, the working period and one with an open connection, then a
// deletion that succeeds, and then the same deletion again.
void TstPeriods::deletingPeriods()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    const int working = f.create(93);
    const int other = f.create(94);
    const int open = f.create(95);
    CurDoreID = working;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));

    QCOMPARE(DeletePeriod(f.main(), f.where, working, CurDoreID), PeriodDeleteResult::Working);
    {
        // This second connection keeps period 95 in use. It must stay open during the DeletePeriod
        // call, hence the scope.
        Database someone;
        QVERIFY(someone.open(PeriodConnectionSettings(f.where, 95)));
        QCOMPARE(DeletePeriod(f.main(), f.where, open, CurDoreID), PeriodDeleteResult::InUse);
    }
    // Three rows for three periods: neither refusal removed a row.
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")), 3);

    QString error;
    QCOMPARE(DeletePeriod(f.main(), f.where, other, CurDoreID, &error), PeriodDeleteResult::Deleted);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE ID_Dore = ?"), {other}),
             0);
    const ConnectionSettings admin =
        f.where.server.dialect == Dialect::PostgreSQL ? TestDatabase::adminSettings() : f.where.server;
    QVERIFY(!Database::databaseExists(admin, PeriodDatabaseName(f.where, 94)));
    QVERIFY(Database::databaseExists(admin, PeriodDatabaseName(f.where, 93)));
    // The row went with the first deletion, so repeating it finds no period and reports that as a
    // result of its own.
    QCOMPARE(DeletePeriod(f.main(), f.where, other, CurDoreID), PeriodDeleteResult::NotFound);
}

namespace {
// Settings for asking about, dropping or renaming whole databases. PostgreSQL cannot drop or
// rename the database a connection is using, so there the admin settings are taken in place of the
// fixture's server settings.
ConnectionSettings serverOf(const PeriodFixture &f)
{
    return ServerAdminSettings(f.where.server.dialect == Dialect::PostgreSQL ? TestDatabase::adminSettings()
                                                                             : f.where.server);
}

// Writes a period's H_Dore row alone, without making a database. It gives the state of a creation
// that got as far as its row.
bool insertRow(Database &main, int code)
{
    QSqlQuery q(main.sql());
    q.prepare(QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (?, ?)"));
    q.addBindValue(code);
    q.addBindValue(QStringLiteral("p") + QString::number(code));
    return q.exec();
}
} // namespace

// A creation killed at any point: the next start finishes it when its row
// was written (the database was complete by then) and removes the
// database otherwise; either way the code can be created or used again.
void TstPeriods::interruptedCreation_data()
{
    // The row decides, not the state of the database: a complete build without a row is still
    // dropped. No case has a row with a half build, since the row is written after the build.
    QTest::addColumn<bool>("rowWritten");
    QTest::addColumn<bool>("complete");
    // When false, no recovery runs between the cut and the next attempt, and New_Doreh has to cope
    // with the leftover database itself.
    QTest::addColumn<bool>("startInBetween");
    QTest::newRow("cut while building") << false << false << true;
    QTest::newRow("cut before the row") << false << true << true;
    QTest::newRow("cut before the name") << true << true << true;
    QTest::newRow("created again at once") << false << false << false;
}

void TstPeriods::interruptedCreation()
{
    QFETCH(bool, rowWritten);
    QFETCH(bool, complete);
    QFETCH(bool, startInBetween);
    PeriodFixture f;
    QVERIFY(f.ok);
    f.codes << 94;
    const ConnectionSettings target = PeriodConnectionSettings(f.where, 94);
    const ConnectionSettings server = serverOf(f);
    // The name is worked out here on its own and compared below with the one the build really
    // used. Recovery depends on finding leftovers by this name.
    const QString building = TemporaryDatabaseName(target.dialect, target.database, WorkName::Building);
    // No period has been created through the fixture at this point, so the data directory may not
    // exist yet.
    QVERIFY(QDir().mkpath(f.where.dataDir));
    {
        // The scope ends the build's connection, as a killed program would, before recovery
        // renames or drops the database.
        Database conn;
        QString temporary;
        QVERIFY(BuildTemporaryDatabase(
            conn, target,
            [complete](Database &db, QString *why) {
                // A half build has the Version table alone.
                return complete ? BuildDatabaseSchema(db, SchemaKind::Period, why)
                                : RunSqlScript(db, QStringLiteral("CREATE TABLE Tst_Shared (ID_T INTEGER)"), why);
            },
            &temporary));
        QCOMPARE(temporary, building);
    }
    if (rowWritten)
        QVERIFY(insertRow(f.main(), 94));

    if (startInBetween) {
        // With the row, the build gets its final name; without it, the build is dropped. In both
        // cases the building name disappears. The second call must report nothing, which shows
        // that recovery leaves no work behind and can be repeated.
        QVERIFY(!RecoverPeriodLeftovers(f.main(), f.where).isEmpty());
        QVERIFY(!Database::databaseExists(server, building));
        QCOMPARE(Database::databaseExists(server, target.database), rowWritten);
        QVERIFY(RecoverPeriodLeftovers(f.main(), f.where).isEmpty());
    }
    // Code 94 now belongs to the recovered period, so this case ends by loading it and skips the
    // creation below.
    if (rowWritten) {
        CurDoreID = PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM H_Dore WHERE Code_Dore = 94"));
        QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
        QCOMPARE(DoreCode, 94);
        return;
    }
    // The code is free again.
    QString error;
    NewPeriod p{94, QStringLiteral("x"), QStringLiteral("1394/01/01"), QStringLiteral("1394/12/29")};
    QVERIFY2(New_Doreh(f.main(), f.fiscal(), f.where, p, &error), qPrintable(error));
    QVERIFY(!Database::databaseExists(server, building));
    Database made;
    QVERIFY(made.open(target));
    // The leftover of a half build holds Tst_Shared without the period schema, so the database
    // made under the same code has to be checked for its kind, not just for being there.
    QVERIFY2(IsDatabaseOfKind(made, SchemaKind::Period, &error), qPrintable(error));
}

// A deletion killed half-way is finished by the next start; a row whose
// database is already gone (an older program's cut) can still be deleted.
void TstPeriods::interruptedDeletion_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("cut after the database left its name") << "renamed";
    QTest::newRow("cut after the row went") << "row gone";
    QTest::newRow("row without its database") << "no database";
}

// Imitates the deletion by hand in its order: the database first moves to its Deleting name, then
// the row goes, and the drop comes last. Recovery has to finish from either point.
void TstPeriods::interruptedDeletion()
{
    QFETCH(QString, state);
    PeriodFixture f;
    QVERIFY(f.ok);
    const int working = f.create(93);
    const int doomed = f.create(94);
    QVERIFY(working > 0 && doomed > 0);
    const ConnectionSettings server = serverOf(f);
    const QString name = PeriodDatabaseName(f.where, 94);
    const QString leaving = TemporaryDatabaseName(server.dialect, name, WorkName::Deleting);
    f.codes << 94;
    if (state == QLatin1String("no database")) {
        QVERIFY(Database::dropDatabase(server, name));
        QVERIFY(RecoverPeriodLeftovers(f.main(), f.where).isEmpty()); // only reported by its use
        // The row is enough for a deletion to succeed: the result is Deleted although there was no
        // database left to drop.
        QCOMPARE(DeletePeriod(f.main(), f.where, doomed, working), PeriodDeleteResult::Deleted);
    } else {
        QVERIFY(RenameDatabase(server, name, leaving));
        // The count of 2 proves that the rows of 93 and 94 were both there, so the DELETE that
        // follows really removes one.
        if (state == QLatin1String("row gone"))
            QVERIFY(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")) == 2 &&
                    QSqlQuery(f.main().sql()).exec(QStringLiteral("DELETE FROM H_Dore WHERE Code_Dore = 94")));
        // One interrupted deletion gives one report, whether or not its row was still there.
        QCOMPARE(RecoverPeriodLeftovers(f.main(), f.where).size(), 1);
    }
    // Both names are checked: recovery must finish the deletion, not give the database its old
    // name back.
    QVERIFY(!Database::databaseExists(server, leaving));
    QVERIFY(!Database::databaseExists(server, name));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Code_Dore = 94")), 0);
    QVERIFY(Database::databaseExists(server, PeriodDatabaseName(f.where, 93)));
    // The code can be made again.
    QVERIFY(f.create(94) > 0);
}

// A refused choice must leave the working period, its connection and the stored id as they were.
// The last check matters on SQLite, where opening a file that does not exist can create it, so a
// mere attempt at period 77 could leave an empty database.
void TstPeriods::choosingNeedsAUsablePeriod()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    QSqlQuery q(f.main().sql());
    const int working = f.create(93);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore) VALUES ('c', %1)").arg(working)));
    CurDoreID = working;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));

    // A row whose database is missing, and an id without a row.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (77, 'lost')")));
    const int lost = PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM H_Dore WHERE Code_Dore = 77"));
    // The fixture is not reset between the ids, so damage done by one attempt also shows in the
    // next. Id 0 is tried as well, a value below the ids of created periods.
    for (int id : {lost, lost + 100, 0}) {
        QVERIFY(ChooseWorkingPeriod(f.main(), f.fiscalSlot, f.where, id) != PeriodOpenResult::Opened);
        QCOMPARE(CurDoreID, working);
        QCOMPARE(DoreCode, 93);
        QVERIFY(f.fiscal().isOpen());
        QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM Setting")), working);
    }
    // Nothing was made for the missing database on the way.
    QVERIFY(!QFileInfo::exists(PeriodDatabaseName(f.where, 77)) || f.where.server.dialect != Dialect::SQLite);
}

// A switch from period 93 to 94 that fails at one step leaves period 93
// working on its own connection and the stored choice as it was; one that
// succeeds changes all three.
enum class SwitchFault { None, WindowOpen, UpgradeFails, NewerDeclined, ReloadFails, StoreFails };
// QTest keeps column values in QVariant, so an enum used as a column type must be declared as a
// metatype before the first addColumn or QFETCH that names it.
Q_DECLARE_METATYPE(SwitchFault)
Q_DECLARE_METATYPE(PeriodOpenResult)
Q_DECLARE_METATYPE(DateInPeriod)

void TstPeriods::periodSwitch_data()
{
    // The faults follow the course of a switch: use check, upgrade, reload, store. The last two
    // strike when period 94 is already upgraded and the caches have been offered its data, so they
    // have more to undo.
    QTest::addColumn<SwitchFault>("fault");
    QTest::addColumn<PeriodOpenResult>("expected");
    QTest::newRow("succeeds") << SwitchFault::None << PeriodOpenResult::Opened;
    QTest::newRow("a window works on the period") << SwitchFault::WindowOpen << PeriodOpenResult::InUse;
    QTest::newRow("upgrade fails") << SwitchFault::UpgradeFails << PeriodOpenResult::UpgradeFailed;
    QTest::newRow("newer database declined") << SwitchFault::NewerDeclined << PeriodOpenResult::UpgradeRefused;
    QTest::newRow("reload step fails") << SwitchFault::ReloadFails << PeriodOpenResult::ReloadFailed;
    QTest::newRow("choice not stored") << SwitchFault::StoreFails << PeriodOpenResult::StoreFailed;
}

// Arranges one fault, runs a single switch from 93 to 94, and compares connection, globals, stored
// choice and reloads with what that fault allows.
void TstPeriods::periodSwitch()
{
    QFETCH(SwitchFault, fault);
    QFETCH(PeriodOpenResult, expected);
    PeriodFixture f;
    QVERIFY(f.ok);
    const int first = f.create(93);
    const int second = f.create(94);
    QSqlQuery q(f.main().sql());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore) VALUES ('c', %1)").arg(first)));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO PUser (Code_U, Name_U, ID_Dore) VALUES (101, 'u1', %1), "
                                  "(102, 'u2', %1)")
                       .arg(first)));
    CurDoreID = first;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    QSqlQuery w(f.fiscal().sql());
    QVERIFY(w.exec(QStringLiteral("INSERT INTO Tst_Doc (Price) VALUES (5000)"))); // only period 93 has it
    // Kept for comparing addresses only. After a successful switch the old connection may be gone,
    // so the pointer must not be followed.
    const Database *before = f.fiscalSlot.get();

    // The reload step records the database it is given (its name or path
    // ends with the period's code) and fails on period 94 when asked to.
    QStringList reloadedOn;
    const int hook = AddPeriodReloadHook([&](Database &fiscal) {
        // The name is recorded before the result is decided, so a failing reload is counted too.
        // The last five characters hold the code: T_NR_94 gives NR_94.
        reloadedOn << fiscal.settings().database.right(5);
        return !(fault == SwitchFault::ReloadFails && fiscal.settings().database.contains(QLatin1String("94")));
    });
    // Declared outside the if so that the use lasts through the switch; it ends with the object.
    std::unique_ptr<PeriodConnectionUse> window;
    if (fault == SwitchFault::WindowOpen)
        window = std::make_unique<PeriodConnectionUse>(QStringLiteral("vouchers"));
    // The company's setting can still be written, while the update of the users has no table. That
    // Setting names the first period afterwards shows that the two stores succeed or fail
    // together.
    if (fault == SwitchFault::StoreFails)
        QVERIFY(q.exec(QStringLiteral("DROP TABLE PUser"))); // the second of the two stores fails
    UpgradeOptions upgrade;
    QString error;
    // A catalogue with one step for period databases, naming the routine from initTestCase. Its
    // last word becomes the routine's argument: "fail" makes it refuse, "ok" makes it insert the
    // row priced 7.
    upgrade.catalogue = ParseUpgradeCatalogue(
        QStringLiteral("1500/01/01 1.0.0 period routine tst_period_step %1")
            .arg(fault == SwitchFault::UpgradeFails ? QStringLiteral("fail") : QStringLiteral("ok")),
        &error);
    QVERIFY2(!upgrade.catalogue.isEmpty(), qPrintable(error));
    // Makes the program older than the database, so the user is asked; the scripted No below is
    // the refusal.
    if (fault == SwitchFault::NewerDeclined)
        upgrade.programVersion = QStringLiteral("0.00.001");

    ScriptedMessages messages({AnswerNo});
    const PeriodOpenResult result = ChooseWorkingPeriod(f.main(), f.fiscalSlot, f.where, second, upgrade);
    // Removed before the first check of the result, because the hook refers to locals and a
    // failing QCOMPARE returns at once.
    RemovePeriodReloadHook(hook);
    QCOMPARE(result, expected);
    // The upgrade tells its own failure; nothing else speaks.
    QCOMPARE(messages.count(), fault == SwitchFault::UpgradeFails || fault == SwitchFault::NewerDeclined ? 1 : 0);
    const int stored = PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM Setting"));
    const int usersOnFirst =
        PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM PUser WHERE ID_Dore = ?"), {first});

    if (fault == SwitchFault::None) {
        QVERIFY(f.fiscalSlot.get() != before);
        QCOMPARE(CurDoreID, second);
        QCOMPARE(DoreCode, 94);
        QCOMPARE(stored, second);
        QCOMPARE(usersOnFirst, 0);
        // The new connection is upgraded (its step wrote a row) and answers
        // for period 94; the reload ran on it.
        QCOMPARE(PeriodFixture::count(f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM Tst_Doc WHERE Price = 7")), 1);
        // One row in total: the step ran once, and period 93's document priced 5000 is not here.
        QCOMPARE(PeriodFixture::count(f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM Tst_Doc")), 1);
        QCOMPARE(reloadedOn.size(), 1);
        QVERIFY(reloadedOn.first().contains(QLatin1String("94")));
        return;
    }
    // The same object, not just an equal connection: a failed switch must not close and reopen
    // period 93.
    QCOMPARE(f.fiscalSlot.get(), before);
    QVERIFY(f.fiscal().isOpen());
    QCOMPARE(PeriodFixture::count(f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM Tst_Doc WHERE Price = 5000")), 1);
    QCOMPARE(CurDoreID, first);
    QCOMPARE(DoreCode, 93);
    QCOMPARE(DoreEndDate, QStringLiteral("1393/12/29"));
    QCOMPARE(stored, first);
    // PUser was dropped for StoreFails, so its rows can be counted only for the other faults.
    if (fault != SwitchFault::StoreFails)
        QCOMPARE(usersOnFirst, 2);
    // Caches filled from period 94 are filled again from period 93.
    if (fault == SwitchFault::ReloadFails || fault == SwitchFault::StoreFails) {
        // The first reload ran on 94 and the second on 93, which puts the caches back.
        QCOMPARE(reloadedOn.size(), 2);
        QVERIFY(reloadedOn.last().contains(QLatin1String("93")));
    } else {
        QVERIFY(reloadedOn.isEmpty());
    }
    // Period 94's database was left as the failure found it: the failed
    // step wrote nothing.
    Database other;
    QVERIFY(other.open(PeriodConnectionSettings(f.where, 94)));
    // Putting the working period back does not undo an upgrade that succeeded: the row priced 7
    // stays in 94 after a reload or store fault. The earlier faults leave no row there.
    const bool upgraded = fault == SwitchFault::ReloadFails || fault == SwitchFault::StoreFails;
    QCOMPARE(PeriodFixture::count(other, QStringLiteral("SELECT COUNT(*) FROM Tst_Doc")), upgraded ? 1 : 0);
}

// Both ends of the period count as inside. Text that is not a date and the lack of a loaded period
// have results of their own, apart from Before and After.
void TstPeriods::dateInPeriod_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<DateInPeriod>("expected");
    QTest::newRow("first day") << "1393/01/01" << true << DateInPeriod::Inside;
    QTest::newRow("last day") << "1393/12/29" << true << DateInPeriod::Inside;
    QTest::newRow("day before") << "1392/12/30" << true << DateInPeriod::Before;
    QTest::newRow("day after") << "1394/01/01" << true << DateInPeriod::After;
    // Must be read as a date, not compared as text: there 1393/5/7 would sort after 1393/12/29,
    // because 5 is greater than 1.
    QTest::newRow("not padded") << "1393/5/7" << true << DateInPeriod::Inside;
    QTest::newRow("empty") << "" << true << DateInPeriod::NotADate;
    // Month 7 has 30 days in this calendar, so the 31st is refused although it would sort inside
    // the period.
    QTest::newRow("day the month has not") << "1393/07/31" << true << DateInPeriod::NotADate;
    // A right-to-left mark, Persian digits and a trailing space around 1393/05/07 must be cleaned
    // away before the date is read.
    QTest::newRow("Persian digits in marks") << "\u200F۱۳۹۳/۰۵/۰۷ " << true << DateInPeriod::Inside;
    QTest::newRow("no period loaded") << "1393/05/07" << false << DateInPeriod::NoPeriod;
}

void TstPeriods::dateInPeriod()
{
    QFETCH(QString, date);
    QFETCH(bool, loaded);
    QFETCH(DateInPeriod, expected);
    // The globals are set directly, so no database is needed. Empty dates stand for no loaded
    // period.
    DoreStartDate = loaded ? QStringLiteral("1393/01/01") : QString();
    DoreEndDate = loaded ? QStringLiteral("1393/12/29") : QString();
    // The pure check shows nothing; the windows' wrapper tells the user.
    ScriptedMessages messages;
    // Here the dates are passed in, so the globals have no say: the row without a loaded period
    // has the date 1393/05/07 and is Inside. The next check takes its dates from the globals and
    // gives NoPeriod for the same row.
    QCOMPARE(IsDateInDore(date, PeriodDates{QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")}),
             loaded ? expected : DateInPeriod::Inside);
    QCOMPARE(IsDateInDore(date, WorkingPeriodDates()), expected);
    QCOMPARE(messages.count(), 0);
    const bool inside = expected == DateInPeriod::Inside;
    QCOMPARE(CheckDateInDore(date), inside);
    // The two checks before showed nothing, so the one message comes from CheckDateInDore. It
    // warns for every result but Inside, including NotADate and NoPeriod.
    QCOMPARE(messages.count(), inside ? 0 : 1);
    if (!inside) {
        QCOMPARE(messages.asked().first().type, MessageType::Warning);
        QCOMPARE(messages.asked().first().title, QStringLiteral("خطاي تاريخ"));
    }
}

// Makes a main with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPeriods)
#include "tst_periods.moc"
