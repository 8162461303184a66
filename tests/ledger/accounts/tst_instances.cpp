/*
 * Checks what happens when several users of one installation meet: operations that need a database
 * to themselves are refused while another holds it, and competing writes either queue up or lose
 * cleanly. The other party is an OtherInstance, which holds a database until it is ended or
 * killed, or a thread with its own Database. Tests of the first sort confirm the hold, try the
 * operation, check that nothing changed, then wait for the release and try again. The thread tests
 * join all their threads before they read any result.
 */
#include "core/Backup.h"
#include "core/ErrorHandling.h"
#include "core/InstanceMarks.h"
#include "core/PeriodLoad.h"
#include "core/UpgradeTexts.h"
#include "core/WorkingState.h"
#include "ledger/accounts/PeriodFixture.h"
#include "support/OtherInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

// Several instances of the program on one installation.
class TstInstances : public QObject
{
    Q_OBJECT
private slots:
    void restoreWaitsForOtherInstances();
    void deleteWaitsForOtherInstances();
    void markOfADeadInstanceIsCleared();
    void simultaneousSaversWaitForEachOther();
    void periodNamesAreUnique();
    void samePeriodMadeByFourAtOnce();
};

namespace {
int rows(Database &db, const QString &table)
{
    return PeriodFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM ") + table);
}

// The warning carries the statement and the driver's text, because a QVERIFY around this call
// would report only that it was false. A query whose execution failed is not active, so the return
// value tells success from failure.
bool exec(Database &db, const QString &sql)
{
    QSqlQuery q(db.sql());
    if (!q.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.isActive();
}

// The file's own name begins the pattern, so marks of other databases in the same directory are
// not counted. QDir::Hidden is needed for a database whose name starts with a dot, as its marks
// would then be hidden files too.
QStringList marksOf(const QString &file)
{
    const QFileInfo info(file);
    return info.dir().entryList({info.fileName() + QStringLiteral(".inuse-*")}, QDir::Files | QDir::Hidden);
}
} // namespace

void TstInstances::restoreWaitsForOtherInstances()
{
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    QVERIFY(exec(t.db(), QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (1, 'a')")));
    const QString file = QDir(t.tempPath()).filePath("before.BAK");
    QVERIFY(BackUp_DB(t.db(), file));
    // Written after the backup by an instance that goes on working.
    QVERIFY(exec(t.db(), QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (2, 'b')")));
    // The test gives up its own connection before the restore is tried, and reopens with the same
    // settings whenever it needs to count rows.
    t.db().close();

    const QString safety = QDir(t.tempPath()).filePath("safety.Back");
    {
        OtherInstance other(t.settings().database);
        // The hold is confirmed first; without it, the refusal below would prove nothing about
        // other instances.
        QVERIFY(other.isHolding());
        QVERIFY(DatabaseHeldElsewhere(t.settings()));
        QString error;
        QVERIFY(!RestoreDatabase(t.settings(), file, safety, &error));
        QCOMPARE(error, AdminText::RestoreInUse);
        other.end();
    }
    QVERIFY(t.db().open(t.settings()));
    // The backup holds one user and the live database two, so the count shows which state is
    // there: 2 means the refused restore touched nothing, 1 further down means the backup really
    // replaced the data.
    QCOMPARE(rows(t.db(), QStringLiteral("PUser")), 2);
    t.db().close();

    // Once the other instance has gone, the restore runs.
    QTRY_VERIFY(!DatabaseHeldElsewhere(t.settings()));
    QString error;
    QVERIFY2(RestoreDatabase(t.settings(), file, safety, &error), qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(rows(t.db(), QStringLiteral("PUser")), 1);
    if (TestDatabase::engine() == Dialect::SQLite) {
        // This process's own connections are its own business.
        QVERIFY(!DatabaseHeldElsewhere(t.settings()));
    }
}

void TstInstances::deleteWaitsForOtherInstances()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    const int working = f.create(93);
    const int other = f.create(94);
    QVERIFY(working > 0 && other > 0);
    CurDoreID = working;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    // The connection settings are looked up by the period's code, 94, while DeletePeriod is given
    // the value that create returned for it.
    const ConnectionSettings period = PeriodConnectionSettings(f.where, 94);
    {
        OtherInstance someone(period.database);
        QVERIFY(someone.isHolding());
        QCOMPARE(DeletePeriod(f.main(), f.where, other, CurDoreID), PeriodDeleteResult::InUse);
        QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")), 2);
        // The refused period must still open and its table still answer. The connection lives in
        // this inner block, so it is out of scope before the deletion that has to succeed.
        Database check;
        QVERIFY(check.open(period));
        QVERIFY(rows(check, QStringLiteral("Tst_Shared")) >= 0);
    }
    QTRY_VERIFY(!DatabaseHeldElsewhere(period));
    QString error;
    QCOMPARE(DeletePeriod(f.main(), f.where, other, CurDoreID, &error), PeriodDeleteResult::Deleted);
}

void TstInstances::markOfADeadInstanceIsCleared()
{
    if (TestDatabase::engine() != Dialect::SQLite)
        QSKIP("the server itself ends the sessions of a dead client");
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    t.db().close();
    const QString file = t.settings().database;
    {
        OtherInstance crashed(file);
        QVERIFY(crashed.isHolding());
        QCOMPARE(marksOf(file).size(), 1);
        crashed.kill();
    }
    // The mark stays behind; it no longer holds anything.
    QCOMPARE(marksOf(file).size(), 1);
    // The order matters: the mark is counted before this call because the call itself removes it.
    // One mark before and none after shows that the check does the clearing, not the end of the
    // other process.
    QVERIFY(!DatabaseHeldElsewhere(t.settings()));
    QVERIFY(marksOf(file).isEmpty());
}

namespace {
// One instance's save: a transaction of several rows, the first saver
// holding its transaction a moment so that the others must wait for it.
class Saver : public QThread
{
public:
    // The index gives each saver its own range of codes, index * 100 to index * 100 + 19, so saver
    // 3 writes 300 to 319. No two savers can collide on a code, and a failure must come from the
    // waiting.
    Saver(const ConnectionSettings &s, int index)
        : m_settings(s)
        , m_index(index)
    {
    }
    bool saved = false;
    QString error;

protected:
    // The connection is opened here and not in the constructor, since Qt's SQL connections belong
    // to the thread that creates them. Every early return leaves saved false and the reason in
    // error.
    void run() override
    {
        Database db;
        if (!db.open(m_settings)) {
            error = db.lastError().text();
            return;
        }
        Transaction tx(db);
        if (!tx.isActive()) {
            error = db.lastError().text();
            return;
        }
        for (int i = 0; i < 20; ++i) {
            QSqlQuery q(db.sql());
            q.prepare(QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (?, ?)"));
            q.addBindValue(m_index * 100 + i);
            q.addBindValue(QStringLiteral("saver"));
            if (!q.exec()) {
                error = q.lastError().text();
                return;
            }
            // The pause comes after the first insert, when the transaction has already written and
            // so has something for the others to wait on.
            if (m_index == 0 && i == 0)
                QThread::msleep(300);
        }
        saved = tx.commit();
        if (!saved)
            error = db.lastError().text();
    }

private:
    ConnectionSettings m_settings;
    int m_index;
};
} // namespace

void TstInstances::simultaneousSaversWaitForEachOther()
{
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    // A reader stays connected all along, as the other windows do.
    QCOMPARE(rows(t.db(), QStringLiteral("PUser")), 0);
    QList<Saver *> savers;
    for (int i = 0; i < 6; ++i)
        savers << new Saver(t.settings(), i);
    for (Saver *s : std::as_const(savers))
        s->start();
    // All savers are started before any is waited for, or they would run one after another. Their
    // results are plain fields without a lock, so they may be read only after wait() returns.
    for (Saver *s : std::as_const(savers))
        s->wait();
    for (Saver *s : std::as_const(savers)) {
        QVERIFY2(s->saved, qPrintable(s->error));
        delete s;
    }
    QCOMPARE(rows(t.db(), QStringLiteral("PUser")), 6 * 20);
}

void TstInstances::periodNamesAreUnique()
{
    // An older database where two workstations made one name twice.
    TestDatabase t;
    QVERIFY(LoadTemplateSchema(t.db(), SchemaKind::Main));
    QString error;
    QVERIFY2(RunSqlScript(t.db(), ReadSchemaFile(QStringLiteral("main/Step_1391_03_20_H_Dore.sql"))), "1391");
    for (const char *row : {"(93, 'سال 93')", "(94, 'سال 93')", "(95, 'سال 93')", "(96, 'سال 96')"})
        QVERIFY(
            exec(t.db(), QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES ") + QString::fromUtf8(row)));
    // The two steps are run by hand so that the repeated names can go in between them. Codes 93,
    // 94 and 95 share one name; afterwards there are four distinct names and the shared one
    // belongs to 93.
    QVERIFY2(RunSqlScript(t.db(), ReadSchemaFile(QStringLiteral("main/Step_1391_04_01_H_Dore_Name.sql")), &error),
             qPrintable(error));
    // Every row is kept, the first under its own name.
    QCOMPARE(rows(t.db(), QStringLiteral("H_Dore")), 4);
    QCOMPARE(PeriodFixture::count(t.db(), QStringLiteral("SELECT COUNT(DISTINCT Name_Dore) FROM H_Dore")), 4);
    QCOMPARE(PeriodFixture::count(t.db(), QStringLiteral("SELECT Code_Dore FROM H_Dore WHERE Name_Dore = ?"),
                                  {QStringLiteral("سال 93")}),
             93);

    // The loser of a race is refused by the key, as a repeated key.
    const QString sql = QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (97, 'سال 96')");
    // Run directly and not through exec(), because the classification needs the query's own error.
    // Code 97 is new and only the name is taken, by 96, so it is the name that gets refused.
    QSqlQuery q(t.db().sql());
    QVERIFY(!q.exec(sql));
    QCOMPARE(ClassifyDbError(q.lastError(), t.db().dialect(), sql), DbErrorClass::UniqueKey);
    QCOMPARE(rows(t.db(), QStringLiteral("H_Dore")), 4);
}

// Four instances make the same period at once: one makes it, the others
// wait for it and then find it made, which the window says in its words.
void TstInstances::samePeriodMadeByFourAtOnce()
{
    if (TestDatabase::engine() != Dialect::SQLite)
        QSKIP("the building file is SQLite's");
    PeriodFixture f;
    QVERIFY(f.ok);
    f.codes << 95;
    NewPeriod p;
    const ProposedPeriod proposal = ProposePeriod(95);
    p.code = 95;
    p.name = proposal.name;
    p.startDate = proposal.startDate;
    p.endDate = proposal.endDate;
    constexpr int Instances = 4;
    // Each thread writes only its own element, so no lock is needed. That holds for an array of
    // bool but would not for std::vector<bool>, which packs several elements into one byte. A
    // thread that cannot open the main database leaves its element false.
    std::array<bool, Instances> made{};
    std::array<PeriodCheck, Instances> foundAfter{};
    std::vector<std::thread> instances;
    for (int i = 0; i < Instances; ++i) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        instances.emplace_back([&, i] {
            Database main(QStringLiteral("instance_main_%1").arg(i));
            Database none(QStringLiteral("instance_period_%1").arg(i));
            if (!main.open(f.main().settings()))
                return;
            QString error;
            made[i] = New_Doreh(main, none, f.where, p, &error);
            foundAfter[i] = CheckNewPeriod(main, p);
        });
    }
    for (std::thread &instance : instances)
        instance.join();
    // Any of the four may win, so only the number of winners is checked. The winner also looks
    // again after making the period, which is why all four must report the duplicate code.
    QCOMPARE(int(std::count(made.begin(), made.end(), true)), 1);
    for (int i = 0; i < Instances; ++i)
        QCOMPARE(int(foundAfter[i]), int(PeriodCheck::DuplicateCode));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Code_Dore = 95")), 1);
    Database period;
    QVERIFY(period.open(PeriodConnectionSettings(f.where, 95)));
    QVERIFY(!SchemaObjectType(period, QStringLiteral("Tst_Doc")).isEmpty());
    // The finished period opens and has its tables, and neither building files nor locks may
    // remain in the data directory.
    QVERIFY(QDir(f.where.dataDir).entryList({QStringLiteral("*.bld"), QStringLiteral("*-lock")}).isEmpty());
}

// Written out in place of QTEST_MAIN because OtherInstanceMain must see the arguments first: when
// it takes them, the process returns its exit code and runs no tests.
int main(int argc, char *argv[])
{
    int exitCode = 0;
    if (OtherInstanceMain(argc, argv, &exitCode))
        return exitCode;
    QCoreApplication app(argc, argv);
    TstInstances test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instances.moc"
