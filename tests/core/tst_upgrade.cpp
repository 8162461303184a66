/*
 * Runs the upgrade code on freshly built test databases and checks what it leaves behind: the
 * result code, the row in the Version table, the schema and the messages shown. Most upgrade tests
 * follow one path: BuildSchema makes a database that is up to date, setRow moves its stored date
 * or version back, a small catalogue made with step() goes into UpgradeOptions, and Update_DB
 * works through it. The routines registered in initTestCase write their arguments to ranSteps,
 * which init empties before each run, so the order of executed steps can be compared. Version
 * texts, catalogue parsing and the splitting of SQL scripts are tested as well.
 */
#include "core/Upgrade.h"
#include "core/UpgradeTexts.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QLockFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/file.h>

namespace {
// Arguments of the routines that were run, in call order. It lives at file level because the
// registered routines are shared by the whole process and have no access to the test object.
QStringList ranSteps;

// Who holds a lock file: nobody, a lock of this process that names itself,
// or one that has only made the file.
enum LockHolder { NoHolder, NamedHolder, UnnamedHolder };

// Builds a dated catalogue step that calls a registered routine. The routine's name goes into
// s.argument and its own parameter into s.routineArgument. With no argument given, the date is
// passed instead, so step("1388/10/15", "tst_record") leaves "1388/10/15" in ranSteps and the list
// reads as the dates that ran.
UpgradeStep step(const QString &date, const QString &routine, const QString &argument = QString(),
                 SchemaKind kind = SchemaKind::Period)
{
    UpgradeStep s;
    s.date = date;
    s.version = QStringLiteral("1.0.0");
    s.database = kind;
    s.action = UpgradeStep::Action::Routine;
    s.argument = routine;
    s.routineArgument = argument.isEmpty() ? date : argument;
    return s;
}

// Changes the row that BuildSchema has written. The UPDATE has no WHERE and also succeeds when the
// table is empty, so a true result proves that the statement ran, not that a row exists.
bool setRow(Database &db, const QString &date, const QString &version)
{
    QSqlQuery q(db.sql());
    q.prepare(QStringLiteral("UPDATE Version SET Date_Up = ?, Version = ?"));
    q.addBindValue(date);
    q.addBindValue(version);
    return q.exec();
}

QString scalar(Database &db, const QString &sql)
{
    QSqlQuery q(db.sql());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}
} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row.
class TstUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before every test function and again before each data row, so steps
    // recorded by one row can't be counted in the next.
    void init() { ranSteps.clear(); }

    void versionText_data();
    void versionText();
    void versionOrder_data();
    void versionOrder();
    void catalogueIsWellFormed();

    void newDatabaseEndsAtLastStep_data();
    void newDatabaseEndsAtLastStep();
    void storedDateAndVersion_data();
    void storedDateAndVersion();
    void newerDatabaseAsks_data();
    void newerDatabaseAsks();
    void failedStepLeavesRowAtStepBefore();
    void closedDatabaseRunsNothing();
    void staleUpgradeLockIsTakenOver_data();
    void staleUpgradeLockIsTakenOver();
    void destructiveStepKeepsData();
    void createDatabaseRefusesExisting();
    void splitStatements_data();
    void splitStatements();
    void bodiesWithSemicolonsRun();
};

void TstUpgrade::initTestCase()
{
    // Static, so the folder outlives this function and is removed when the process ends. The later
    // tests need it, as the environment variable set below keeps pointing to it.
    static QTemporaryDir home; // logs of the error road stay in the test's folder
    qputenv("MELVORAN_HOME", home.path().toUtf8());
    RegisterUpgradeRoutine(QStringLiteral("tst_record"), [](Database &, const QString &arg, QString *) {
        ranSteps << arg;
        return true;
    });
    // Creates a table, then fails: the table must not survive the step.
    RegisterUpgradeRoutine(QStringLiteral("tst_fail"), [](Database &db, const QString &arg, QString *error) {
        // Recorded before the failure, so that ranSteps shows the step was reached.
        ranSteps << arg;
        QSqlQuery q(db.sql());
        q.exec(QStringLiteral("CREATE TABLE Half_Done (ID INTEGER)"));
        *error = QStringLiteral("made to fail");
        return false;
    });
    // Leaves a table behind as proof that the step was kept. The name takes the first four
    // characters of the argument, as the slashes of a full date can't stand in an unquoted name:
    // "1388/01/01" creates Step_1388.
    RegisterUpgradeRoutine(QStringLiteral("tst_create"), [](Database &db, const QString &arg, QString *error) {
        ranSteps << arg;
        QSqlQuery q(db.sql());
        if (!q.exec(QStringLiteral("CREATE TABLE Step_") + arg.mid(0, 4) + QStringLiteral(" (ID INTEGER)"))) {
            *error = q.lastError().text();
            return false;
        }
        return true;
    });
}

// The normal form has an unpadded major number, two digits for the minor and three for the
// revision. Missing parts count as zero, so "1" becomes "1.00.000", and so do parts that aren't
// numbers.
void TstUpgrade::versionText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("normal");
    QTest::newRow("three parts") << "1.4.205"
                                 << "1.04.205";
    QTest::newRow("already shaped") << "1.04.205"
                                    << "1.04.205";
    QTest::newRow("old single one") << "1"
                                    << "1.00.000";
    QTest::newRow("first row") << "1.0.0"
                               << "1.00.000";
    QTest::newRow("two parts") << "1.2"
                               << "1.02.000";
    QTest::newRow("big major") << "12.3.4"
                               << "12.03.004";
    QTest::newRow("garbage") << "x.y"
                             << "0.00.000";
}

void TstUpgrade::versionText()
{
    QFETCH(QString, stored);
    QFETCH(QString, normal);
    QCOMPARE(NormalizeVersionText(stored), normal);
    QCOMPARE(ProgramVersionText(1, 4, 205), QStringLiteral("1.04.205"));
}

// Versions are ordered by their numbers, not as text: as plain strings "10.00.000" would sort
// before "9.00.000". Short and padded forms of one version must compare as equal.
void TstUpgrade::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("equal after shaping") << "1.0.0"
                                         << "1.00.000" << 0;
    QTest::newRow("one is 1.0.0") << "1"
                                  << "1.04.205" << -1;
    QTest::newRow("newer major") << "2.00.000"
                                 << "1.04.205" << 1;
    QTest::newRow("two-digit major is newer") << "10.00.000"
                                              << "9.00.000" << 1;
    QTest::newRow("revision") << "1.04.206"
                              << "1.04.205" << 1;
}

void TstUpgrade::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // The comparison may return any negative or positive number, so just its sign is compared with
    // the expected order.
    const int got = CompareVersionTexts(a, b);
    QCOMPARE(got < 0 ? -1 : got > 0 ? 1 : 0, order);
}

void TstUpgrade::catalogueIsWellFormed()
{
    QVERIFY(!UpgradeCatalogue().isEmpty());
    // The upgrade's history ends at its last date; steps of our own go below it.
    QCOMPARE(LastUpgradeDate(UpgradeCatalogue()), QStringLiteral("1391/06/30"));
    // The one string is passed to each parse below. After the refused ones it has to be empty
    // again for the good catalogue, so a successful parse must not leave an older error standing.
    QString error;
    // Dates must rise from line to line. Here 1387 follows 1388, and the whole catalogue is
    // refused with an empty list, not cut off at the bad line.
    QVERIFY(
        ParseUpgradeCatalogue(QStringLiteral("1388/01/01 1.0.0 period noop X\n1387/01/01 1.0.0 period noop Y"), &error)
            .isEmpty());
    QVERIFY(error.contains(QLatin1String("increase")));
    // The third word must name a known database kind; "elsewhere" is refused like a wrong date
    // order.
    QVERIFY(ParseUpgradeCatalogue(QStringLiteral("1388/01/01 1.0.0 elsewhere noop X"), &error).isEmpty());
    // Three lines give two steps, as the "#" line is a comment. The "every" step carries no date,
    // so the last upgrade date comes from the line before it.
    const auto parsed = ParseUpgradeCatalogue(
        QStringLiteral("# c\n1388/01/01 1.0.0 main routine Del_Filde Old_T\nevery 1.0.0 period noop K"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(parsed.size(), 2);
    QCOMPARE(parsed.at(0).routineArgument, QStringLiteral("Old_T"));
    QVERIFY(parsed.at(1).runsEveryTime());
    QCOMPARE(LastUpgradeDate(parsed), QStringLiteral("1388/01/01"));
}

void TstUpgrade::newDatabaseEndsAtLastStep_data()
{
    QTest::addColumn<bool>("main");
    QTest::newRow("main database") << true;
    QTest::newRow("period database") << false;
}

// A new database must not need an upgrade at its first start. BuildSchema therefore has to leave
// the Version row at the catalogue's last date and at the running program's version, without a
// message, for both kinds of database.
void TstUpgrade::newDatabaseEndsAtLastStep()
{
    QFETCH(bool, main);
    TestDatabase t;
    QVERIFY(t.isOpen());
    ScriptedMessages messages;
    QVERIFY(BuildSchema(t.db(), main ? SchemaKind::Main : SchemaKind::Period));
    QCOMPARE(messages.count(), 0);
    const VersionRow row = ReadVersionRow(t.db());
    QCOMPARE(row.date, LastUpgradeDate(UpgradeCatalogue()));
    QCOMPARE(row.version, CurrentProgramVersion());
    // The last dated step (a step run every time has no date).
    QString lastDated;
    // Each dated step overwrites the one before, so lastDated ends as the date of the last dated
    // step in list order. It must agree with the stored row, which was compared with
    // LastUpgradeDate above.
    for (const UpgradeStep &s : UpgradeCatalogue())
        if (!s.runsEveryTime())
            lastDated = s.date;
    QCOMPARE(lastDated, row.date);
    if (main) {
        for (const char *table : {"PUser", "Setting", "User_SC", "H_Dore", "Sysclient"})
            QVERIFY2(SchemaObjectType(t.db(), QLatin1String(table)) == QLatin1String("table"), table);
        // The dated step made period codes non-unique.
        QSqlQuery q(t.db().sql());
        // Both rows use code 93 and differ in the name, x0 and x1. With a unique index still on
        // Code_Dore the second insert would fail.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (93, 'x%1')").arg(i)),
                     qPrintable(q.lastError().text()));
    } else {
        // PUser belongs to the main database, so finding it here would mean that the wrong schema
        // was built.
        QVERIFY(SchemaObjectType(t.db(), QStringLiteral("PUser")).isEmpty());
    }
    // A second run finds nothing to do.
    QCOMPARE(Update_DB(t.db(), main ? SchemaKind::Main : SchemaKind::Period), UpgradeResult::UpToDate);
}

// Each row gives the stored date and version, the steps expected to run, the result, and the row
// expected afterwards. A step runs when its date is later than the stored one: from 1388/10/15 the
// step of that same day is skipped, while 1388/10/19 and 1391/06/24 run. An empty date stands for
// a database without a Version table.
void TstUpgrade::storedDateAndVersion_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("ran");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("endVersion");
    QTest::addColumn<QString>("endDate");
    const QString program = QStringLiteral("1.04.205");
    const QString last = QStringLiteral("1391/06/24");
    QTest::newRow("no row yet runs every step")
        << QString() << QString() << QStringList{"1388/10/15", "1388/10/19", "1391/06/24"}
        << int(UpgradeResult::Upgraded) << program << last;
    QTest::newRow("equal date is skipped")
        << "1388/10/15"
        << "1.0.0" << QStringList{"1388/10/19", "1391/06/24"} << int(UpgradeResult::Upgraded) << program << last;
    QTest::newRow("up to date writes nothing")
        << "1391/06/24" << program << QStringList{} << int(UpgradeResult::UpToDate) << program << last;
    QTest::newRow("older version only rewrites the row")
        << "1391/06/24"
        << "1.0.0" << QStringList{} << int(UpgradeResult::Upgraded) << program << last;
    QTest::newRow("version 1 is 1.0.0") << "1391/06/24"
                                        << "1" << QStringList{} << int(UpgradeResult::Upgraded) << program << last;
    // A database dated after the catalogue's last step (a longer catalogue
    // wrote it) keeps its date; only an older version text moves.
    QTest::newRow("later date stays, nothing to do")
        << "1392/03/01" << program << QStringList{} << int(UpgradeResult::UpToDate) << program << "1392/03/01";
    QTest::newRow("later date stays, version moves")
        << "1392/03/01"
        << "1.0.0" << QStringList{} << int(UpgradeResult::Upgraded) << program << "1392/03/01";
}

void TstUpgrade::storedDateAndVersion()
{
    QFETCH(QString, date);
    QFETCH(QString, version);
    QFETCH(QStringList, ran);
    QFETCH(int, result);
    QFETCH(QString, endVersion);
    QFETCH(QString, endDate);
    TestDatabase t(SchemaKind::Period);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    if (date.isEmpty()) {
        // Dropping the table, not just emptying it, makes the upgrade start with no stored date,
        // so every period step is due.
        QVERIFY(Del_Filde(t.db(), QStringLiteral("Version")));
    } else {
        QVERIFY(setRow(t.db(), date, version));
    }
    const QString stampBefore = scalar(t.db(), QStringLiteral("SELECT DT_UP FROM Version"));
    UpgradeOptions o;
    // A fixed program version keeps the expected texts independent of the version being built.
    o.programVersion = QStringLiteral("1.04.205");
    // The third step is for the main database and would record "main only". No data row expects
    // that text, so each one also checks that a period upgrade passes over steps of the other
    // kind, even when their date is due.
    o.catalogue = {
        step(QStringLiteral("1388/10/15"), QStringLiteral("tst_record")),
        step(QStringLiteral("1388/10/19"), QStringLiteral("tst_record")),
        step(QStringLiteral("1391/01/01"), QStringLiteral("tst_record"), QStringLiteral("main only"), SchemaKind::Main),
        step(QStringLiteral("1391/06/24"), QStringLiteral("tst_record"))};
    ScriptedMessages messages;
    QCOMPARE(int(Update_DB(t.db(), SchemaKind::Period, o)), result);
    QCOMPARE(ranSteps, ran);
    QCOMPARE(messages.count(), 0);
    const VersionRow row = ReadVersionRow(t.db());
    QCOMPARE(row.date, endDate);
    QCOMPARE(row.version, endVersion);
    if (result == int(UpgradeResult::UpToDate))
        QCOMPARE(scalar(t.db(), QStringLiteral("SELECT DT_UP FROM Version")), stampBefore);
}

// The master row scripts the answer No on purpose: if the question were asked after all, the
// result would be Refused instead of NewerAccepted.
void TstUpgrade::newerDatabaseAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("master");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("asked");
    QTest::newRow("no ends the program") << int(AnswerNo) << false << int(UpgradeResult::Refused) << 1;
    QTest::newRow("yes goes on") << int(AnswerYes) << false << int(UpgradeResult::NewerAccepted) << 1;
    QTest::newRow("master login is not asked") << int(AnswerNo) << true << int(UpgradeResult::NewerAccepted) << 0;
}

void TstUpgrade::newerDatabaseAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, master);
    QFETCH(int, result);
    QFETCH(int, asked);
    TestDatabase t(SchemaKind::Period);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    // Version 2.0.0 is newer than the program's 1.04.205, while the date is older than the
    // catalogue's step of 1391/06/24. By its date the step would be due, so an empty ranSteps
    // shows that the version check comes first and that accepting the newer database doesn't run
    // steps either.
    QVERIFY(setRow(t.db(), QStringLiteral("1388/01/01"), QStringLiteral("2.0.0")));
    UpgradeOptions o;
    o.programVersion = QStringLiteral("1.04.205");
    o.masterLogin = master;
    o.catalogue = {step(QStringLiteral("1391/06/24"), QStringLiteral("tst_record"))};
    ScriptedMessages messages({answer});
    QCOMPARE(int(Update_DB(t.db(), SchemaKind::Period, o)), result);
    QCOMPARE(messages.count(), asked);
    // The list of asked messages is empty for the master login, and first() must not be called on
    // an empty list.
    if (asked) {
        QCOMPARE(messages.asked().first().prompt, AdminText::NewerDatabase);
        QCOMPARE(messages.asked().first().type, MessageType::WarningQuestion);
        QCOMPARE(messages.asked().first().title, AdminText::NewerDatabaseTitle);
    }
    // A newer program's database is left as it is.
    QVERIFY(ranSteps.isEmpty());
    const VersionRow row = ReadVersionRow(t.db());
    QCOMPARE(row.date, QStringLiteral("1388/01/01"));
    QCOMPARE(row.version, QStringLiteral("2.0.0"));
}

// Three steps, of which the second fails. The first must stay in the database with its date
// stored, the second must be undone, and the third must not be tried. The next start can then
// resume at the step that failed.
void TstUpgrade::failedStepLeavesRowAtStepBefore()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    // BuildSchema leaves the row at the last date of the built-in catalogue, 1391/06/30, which is
    // later than all three steps. Without moving it back none of them would be due.
    QVERIFY(setRow(t.db(), QStringLiteral("1387/01/01"), QStringLiteral("1.0.0")));
    UpgradeOptions o;
    o.catalogue = {step(QStringLiteral("1388/01/01"), QStringLiteral("tst_create")),
                   step(QStringLiteral("1389/01/01"), QStringLiteral("tst_fail")),
                   step(QStringLiteral("1390/01/01"), QStringLiteral("tst_create"))};
    ScriptedMessages messages;
    QCOMPARE(Update_DB(t.db(), SchemaKind::Period, o), UpgradeResult::Failed);
    QCOMPARE(ranSteps, (QStringList{"1388/01/01", "1389/01/01"}));
    QCOMPARE(messages.count(), 1);
    // The single message has to name the step that failed, not the last one that worked.
    QVERIFY(messages.lastPrompt().contains(QLatin1String("1389/01/01")));
    // The date has moved to the first step's. The version is still 1.0.0, which both the stored
    // row and the steps carry.
    const VersionRow row = ReadVersionRow(t.db());
    QCOMPARE(row.date, QStringLiteral("1388/01/01"));
    QCOMPARE(row.version, QStringLiteral("1.0.0"));
    // Step_1388 was kept although a later step failed, while Half_Done, created inside the failing
    // step, is gone. So each step is undone or kept by itself, not the upgrade as a whole.
    QCOMPARE(SchemaObjectType(t.db(), QStringLiteral("Step_1388")), QStringLiteral("table"));
    QVERIFY(SchemaObjectType(t.db(), QStringLiteral("Half_Done")).isEmpty());
    QVERIFY(SchemaObjectType(t.db(), QStringLiteral("Step_1390")).isEmpty());
}

void TstUpgrade::closedDatabaseRunsNothing()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    t.db().close();
    UpgradeOptions o;
    // The date lies after 1391/06/30, where BuildSchema left the row, so the step would be due in
    // an open database. An empty ranSteps is then owed to the closed connection alone.
    o.catalogue = {step(QStringLiteral("1399/01/01"), QStringLiteral("tst_record"))};
    QCOMPARE(Update_DB(t.db(), SchemaKind::Period, o), UpgradeResult::NotOpen);
    QVERIFY(ranSteps.isEmpty());
}

// The age sets how far back the file's time is moved, and the content is what a dead writer left
// in it. Both are ignored for NamedHolder, where QLockFile writes the file itself.
void TstUpgrade::staleUpgradeLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSecs");
    QTest::addColumn<int>("holder");
    QTest::newRow("empty, left by a power cut") << QByteArray() << 60 << int(NoHolder);
    QTest::newRow("unreadable") << QByteArray("\x01\x02 not a lock\n") << 60 << int(NoHolder);
    QTest::newRow("empty, left by a cut a moment ago") << QByteArray() << 0 << int(NoHolder);
    QTest::newRow("held by a running upgrade") << QByteArray() << 0 << int(NamedHolder);
    QTest::newRow("empty, its writer alive") << QByteArray() << 60 << int(UnnamedHolder);
}

// A lock file that no live process holds never stops a later start, however
// fresh; a live one is waited for, and the wait is told.
void TstUpgrade::staleUpgradeLockIsTakenOver()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSecs);
    QFETCH(int, holder);
    if (TestDatabase::engine() != Dialect::SQLite)
        QSKIP("the lock file is SQLite's");
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    // Must be the same path that Update_DB uses for its lock, or the test would prepare a file
    // that the upgrade doesn't look at.
    const QString lockPath = t.settings().database + ".upgrade-lock";
    // Creating the object takes no lock; that happens in tryLock, for NamedHolder alone. The lock
    // is then held until the object goes out of scope at the end of the test.
    QLockFile named(lockPath);
    QFile f(lockPath);
    if (holder == NamedHolder) {
        QVERIFY(named.tryLock(0));
    } else {
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Opened again because setFileTime needs an open file, and after the write because writing
        // would renew the time. The file stays open to the end of the test: a flock belongs to the
        // open file, so closing it would release the lock. It also blocks a second opening of the
        // file within this same process.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
        // A writer that made the file and was not yet able to name itself.
        if (holder == UnnamedHolder)
            QCOMPARE(::flock(f.handle(), LOCK_EX | LOCK_NB), 0);
    }
    const bool live = holder != NoHolder;
    QList<bool> waits;
    // Records each call of the notice. A wait that ends without the lock must give true when it
    // starts and false when it stops, and a start that needn't wait must give no call.
    UpgradeWaitNotice() = [&](bool waiting) { waits << waiting; };
    ScriptedMessages messages;
    UpgradeOptions options;
    // Short, because the two live holders don't let go during the test and the upgrade waits out
    // this time before it gives up with Busy.
    options.lockWaitMs = 200;
    const UpgradeResult r = Update_DB(t.db(), SchemaKind::Main, options);
    // The callback holds a reference to the local waits list. It is cleared before the comparisons
    // because a failing QCOMPARE returns at once and would leave it pointing to a list that is
    // gone.
    UpgradeWaitNotice() = {};
    QCOMPARE(r, live ? UpgradeResult::Busy : UpgradeResult::UpToDate);
    QCOMPARE(waits, live ? (QList<bool>{true, false}) : QList<bool>{});
    QCOMPARE(messages.count(), live ? 1 : 0);
}

// As an upgrade step, Del_Filde drops an empty table but fails on one that has rows. Old_Empty
// goes and its date is stored; Old_Full keeps its row, and the upgrade stops at 1399/01/01.
void TstUpgrade::destructiveStepKeepsData()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE Old_Full (ID INTEGER)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Old_Full VALUES (1)")));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE Old_Empty (ID INTEGER)")));
    UpgradeOptions o;
    // The name is written in lower case while the table is Old_Empty, so this step also checks
    // that names are matched without regard to case. Both dates lie after the one BuildSchema
    // stored, so no setRow is needed.
    o.catalogue = {step(QStringLiteral("1399/01/01"), QStringLiteral("Del_Filde"), QStringLiteral("old_empty")),
                   step(QStringLiteral("1399/02/01"), QStringLiteral("Del_Filde"), QStringLiteral("Old_Full"))};
    ScriptedMessages messages;
    QCOMPARE(Update_DB(t.db(), SchemaKind::Period, o), UpgradeResult::Failed);
    QVERIFY(SchemaObjectType(t.db(), QStringLiteral("Old_Empty")).isEmpty());
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM Old_Full")), QStringLiteral("1"));
    QCOMPARE(ReadVersionRow(t.db()).date, QStringLiteral("1399/01/01"));
    // The plain routine drops whatever it is asked to, views included.
    QVERIFY(q.exec(QStringLiteral("CREATE VIEW Tmp_V_1 AS SELECT ID FROM Old_Full")));
    QVERIFY(Del_Filde(t.db(), QStringLiteral("tmp_v_1")));
    QVERIFY(SchemaObjectType(t.db(), QStringLiteral("Tmp_V_1")).isEmpty());
    // A missing object counts as success, so dropping something that is already gone doesn't fail.
    QVERIFY(Del_Filde(t.db(), QStringLiteral("No_Such_Object")));
}

void TstUpgrade::createDatabaseRefusesExisting()
{
    TestDatabase t;
    const ConnectionSettings s = t.extraDatabase(QStringLiteral("made"));
    QString error;
    if (TestDatabase::engine() == Dialect::PostgreSQL) {
        // The fixture made the database already: it is refused, untouched.
        QVERIFY(!CreateDatabaseFromTemplate(s, SchemaKind::Main, &error));
        // Removes the fixture's database so that the creation below starts from nothing, as it
        // does with SQLite.
        QVERIFY(Database::dropDatabase(TestDatabase::adminSettings(), s.database));
    }
    QVERIFY2(CreateDatabaseFromTemplate(s, SchemaKind::Main, &error), qPrintable(error));
    Database db;
    QVERIFY(db.open(s));
    QCOMPARE(ReadVersionRow(db).date, LastUpgradeDate(UpgradeCatalogue()));
    // The second call meets the database made above, which is still open in db, and must be
    // refused.
    QVERIFY(!CreateDatabaseFromTemplate(s, SchemaKind::Main, &error));
}

// A semicolon ends a statement unless it stands in a quoted text or name, a comment, a trigger
// body or a dollar-quoted body. The closing semicolon, surrounding blanks and empty statements are
// dropped.
void TstUpgrade::splitStatements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("plain") << "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);"
                           << QStringList{"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"};
    QTest::newRow("no closing semicolon") << "SELECT 1;SELECT 2" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("empty statements dropped") << " ; ;\n;SELECT 1;;" << QStringList{"SELECT 1"};
    QTest::newRow("semicolon in a text") << "INSERT INTO A VALUES ('a;b');SELECT 2"
                                         << QStringList{"INSERT INTO A VALUES ('a;b')", "SELECT 2"};
    QTest::newRow("doubled quote in a text")
        << "SELECT 'it''s; here';SELECT 2" << QStringList{"SELECT 'it''s; here'", "SELECT 2"};
    QTest::newRow("quoted name") << "SELECT 1 AS \"a;b\";SELECT 2" << QStringList{"SELECT 1 AS \"a;b\"", "SELECT 2"};
    QTest::newRow("line comment") << "-- first; not a statement\nSELECT 1; -- after; too\nSELECT 2"
                                  << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("comment markers in a text")
        << "SELECT '--;/*';SELECT 2" << QStringList{"SELECT '--;/*'", "SELECT 2"};
    // A block comment is replaced by one space, so that the words around it don't run together.
    // With the blanks on either side that makes the three spaces in "SELECT   1". The last piece
    // holds just a comment and gives no statement.
    QTest::newRow("block comment") << "/* header; of the file */SELECT /* a; b */ 1;\n/* only a comment; */"
                                   << QStringList{"SELECT   1"};
    // The END of the CASE must not be taken for the end of the trigger. The body closes at the
    // second END, and the semicolons before it stay inside the statement.
    QTest::newRow("sqlite trigger") << "CREATE TABLE A (X INTEGER);\n"
                                       "CREATE TRIGGER A_Ins AFTER INSERT ON A BEGIN\n"
                                       "  UPDATE B SET N = N + 1;\n"
                                       "  UPDATE B SET M = CASE WHEN NEW.X > 0 THEN 1 ELSE 0 END;\n"
                                       "END;\nSELECT 3"
                                    << QStringList{"CREATE TABLE A (X INTEGER)",
                                                   "CREATE TRIGGER A_Ins AFTER INSERT ON A BEGIN\n"
                                                   "  UPDATE B SET N = N + 1;\n"
                                                   "  UPDATE B SET M = CASE WHEN NEW.X > 0 THEN 1 ELSE 0 END;\n"
                                                   "END",
                                                   "SELECT 3"};
    // BEGIN opens a body just within a CREATE statement. Standing alone it starts a transaction
    // and is split off like any other statement.
    QTest::newRow("begin outside a create") << "BEGIN;SELECT 1;END;" << QStringList{"BEGIN", "SELECT 1", "END"};
    QTest::newRow("dollar body")
        << "CREATE FUNCTION F() RETURNS INTEGER AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql;"
           "SELECT F()"
        << QStringList{"CREATE FUNCTION F() RETURNS INTEGER AS $$ BEGIN RETURN 1; END; $$ "
                       "LANGUAGE plpgsql",
                       "SELECT F()"};
    // A tagged body is closed by the same tag alone, so the "$$;" inside it neither ends the body
    // nor splits the statement.
    QTest::newRow("tagged dollar body") << "DO $body$ BEGIN PERFORM '$$;'; END $body$;SELECT 2"
                                        << QStringList{"DO $body$ BEGIN PERFORM '$$;'; END $body$", "SELECT 2"};
    // A dollar sign followed by a digit is a parameter. Taken for an opening quote, it would hide
    // the semicolon after it.
    QTest::newRow("parameter is no quote") << "SELECT $1;SELECT $2" << QStringList{"SELECT $1", "SELECT $2"};
}

void TstUpgrade::splitStatements()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(SplitSqlStatements(script), statements);
}

// Runs a script with semicolons in a text, a comment and a trigger body on a real engine, where a
// wrong cut would show as a syntax error or a wrong count.
void TstUpgrade::bodiesWithSemicolonsRun()
{
    TestDatabase t;
    QString error;
    QString script = QStringLiteral("CREATE TABLE Split_A (X INTEGER);\n"
                                    "CREATE TABLE Split_B (N INTEGER, Note VARCHAR(20));\n"
                                    "INSERT INTO Split_B VALUES (0, 'a;b -- c');\n");
    if (TestDatabase::engine() == Dialect::SQLite) {
        script += QStringLiteral("CREATE TRIGGER Split_Ins AFTER INSERT ON Split_A BEGIN\n"
                                 "  UPDATE Split_B SET N = N + 1;\n"
                                 "  UPDATE Split_B SET N = N + CASE WHEN NEW.X > 5 THEN 10 ELSE 0 END;\n"
                                 "END;\n");
    } else {
        // PostgreSQL keeps the trigger's statements in a separate function, so the semicolons are
        // hidden by dollar quotes here and by BEGIN and END in the SQLite branch. Both count the
        // same way.
        script += QStringLiteral("CREATE FUNCTION Split_Count() RETURNS trigger AS $$\n"
                                 "BEGIN\n"
                                 "  UPDATE Split_B SET N = N + 1;\n"
                                 "  UPDATE Split_B SET N = N + CASE WHEN NEW.X > 5 THEN 10 ELSE 0 END;\n"
                                 "  RETURN NEW;\n"
                                 "END; $$ LANGUAGE plpgsql;\n"
                                 "CREATE TRIGGER Split_Ins AFTER INSERT ON Split_A\n"
                                 "  FOR EACH ROW EXECUTE FUNCTION Split_Count();\n");
    }
    script += QStringLiteral("/* two rows; the trigger counts them */\n"
                             "INSERT INTO Split_A VALUES (1);\nINSERT INTO Split_A VALUES (7);");
    QVERIFY2(RunSqlScript(t.db(), script, &error), qPrintable(error));
    // Inserting 1 adds 1 and then 0, as 1 isn't above 5, so N is 1. Inserting 7 adds 1 and then
    // 10, which gives 12. Losing the second UPDATE of the body would give 2.
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT N FROM Split_B")), QStringLiteral("12"));
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT Note FROM Split_B")), QStringLiteral("a;b -- c"));
}

// Builds a main function with a QCoreApplication, so the tests run without a display. The moc file
// is included because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
