#include "core/CoreServices.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/Sql.h"
#include "core/SqlConsole.h"
#include "core/WorkingState.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAtomicInt>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// Nested transaction guards, the quiet data path and two writers at once,
// on the engine the environment names.
class TstTransaction : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void innerWorkSharesTheOuterFate_data();
    void innerWorkSharesTheOuterFate();
    void failureNoRowAndNullDiffer_data();
    void failureNoRowAndNullDiffer();
    void dualFindTellsFailureFromNoRow();
    void readOnlyScopeKeepsToItself();
    void saveThatCannotBeginStoresNothing();
    void twoWritersWaitForEachOther();
    void commitWithoutAnswerIsSettled_data();
    void commitWithoutAnswerIsSettled();

private:
    QTemporaryDir *m_home = nullptr;
};

namespace {
const QString Insert = QStringLiteral("INSERT INTO Probe (ID_P, Name_P) VALUES (?, ?)");

bool makeProbe(Database &db)
{
    return Sql::exec(db, QStringLiteral("CREATE TABLE Probe (ID_P INTEGER PRIMARY KEY, Name_P VARCHAR(20))")).ok;
}

qint64 probeRows(Database &db)
{
    return Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(0, -1);
}

enum class Inner {
    Commits,           // the inner guard commits, the outer one too
    CommitsOuterDrops, // the inner guard commits, the outer one rolls back
    RollsBack,
    LeftWithoutCommit,
    StatementFails,
    StatementInjected,
    GrandchildFails, // a guard two levels down rolls back
};
} // namespace

Q_DECLARE_METATYPE(Inner)

void TstTransaction::init()
{
    m_home = new QTemporaryDir;
    qputenv("MELVORAN_HOME", m_home->path().toUtf8());
    SetDataAccessStartValues();
}

void TstTransaction::cleanup()
{
    Sql::SetFaultInjector(nullptr);
    SetCommitFaultInjector(nullptr);
    Forms() = FormService();
    delete m_home;
    m_home = nullptr;
}

void TstTransaction::innerWorkSharesTheOuterFate_data()
{
    QTest::addColumn<Inner>("inner");
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<int>("rows");

    QTest::newRow("inner and outer commit") << Inner::Commits << true << 2;
    QTest::newRow("outer rollback after an inner commit") << Inner::CommitsOuterDrops << false << 0;
    QTest::newRow("inner rollback") << Inner::RollsBack << false << 0;
    QTest::newRow("inner guard left without commit") << Inner::LeftWithoutCommit << false << 0;
    QTest::newRow("failed statement inside") << Inner::StatementFails << false << 0;
    QTest::newRow("statement made to fail") << Inner::StatementInjected << false << 0;
    QTest::newRow("failure two guards down") << Inner::GrandchildFails << false << 0;
}

// A document save (outer guard) calling a service with its own guard: the
// service's work stands or falls with the whole.
void TstTransaction::innerWorkSharesTheOuterFate()
{
    QFETCH(Inner, inner);
    QFETCH(bool, outerCommits);
    QFETCH(int, rows);

    TestDatabase t;
    QVERIFY(t.isOpen());
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    {
        Transaction outer(db);
        QVERIFY(outer.isActive());
        QVERIFY(outer.isOutermost());
        QVERIFY(Sql::exec(db, Insert, {1, QStringLiteral("سند")}).ok);
        {
            Transaction service(db);
            QVERIFY(service.isActive());
            QVERIFY(!service.isOutermost());
            QVERIFY(Sql::exec(db, Insert, {2, QStringLiteral("آرتيكل")}).ok);
            switch (inner) {
            case Inner::Commits:
            case Inner::CommitsOuterDrops:
                QVERIFY(service.commit());
                break;
            case Inner::RollsBack:
                service.rollback();
                break;
            case Inner::LeftWithoutCommit:
                break;
            case Inner::StatementFails:
                QVERIFY(!Sql::exec(db, Insert, {1, QStringLiteral("تكراري")}).ok); // the key is taken
                // The rest of the save is refused on both engines.
                QVERIFY(!Sql::exec(db, Insert, {4, QStringLiteral("ادامه")}).ok);
                QVERIFY(!service.commit());
                break;
            case Inner::StatementInjected:
                Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("'mark'")); });
                QVERIFY(!Sql::exec(db, QStringLiteral("UPDATE Probe SET Name_P = 'mark' WHERE ID_P = ?"), {2}).ok);
                Sql::SetFaultInjector(nullptr);
                QVERIFY(!service.commit());
                break;
            case Inner::GrandchildFails: {
                {
                    Transaction line(db);
                    QVERIFY(line.isActive());
                    line.rollback();
                }
                QVERIFY(!service.commit());
                break;
            }
            }
        }
        QVERIFY(db.inTransaction());
        QCOMPARE(db.isRollbackOnly(), inner != Inner::Commits && inner != Inner::CommitsOuterDrops);
        if (inner == Inner::CommitsOuterDrops)
            outer.rollback();
        else
            QCOMPARE(outer.commit(), outerCommits);
        QVERIFY(!outer.isActive());
    }
    QVERIFY(!db.inTransaction());
    QVERIFY(!db.isRollbackOnly());
    QCOMPARE(probeRows(db), qint64(rows));

    // The connection is sound again: the next save stands on its own.
    Transaction next(db);
    QVERIFY(next.isOutermost());
    QVERIFY(Sql::exec(db, Insert, {3, QStringLiteral("بعدي")}).ok);
    QVERIFY(next.commit());
    QCOMPARE(probeRows(db), qint64(rows + 1));
}

void TstTransaction::failureNoRowAndNullDiffer_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("isNull");

    QTest::newRow("failure") << QStringLiteral("SELECT Missing_P FROM Probe WHERE ID_P = ?") << QVariantList{1} << false
                             << false << true;
    QTest::newRow("no row") << QStringLiteral("SELECT Name_P FROM Probe WHERE ID_P = ?") << QVariantList{9} << true
                            << false << true;
    QTest::newRow("null value") << QStringLiteral("SELECT Name_P FROM Probe WHERE ID_P = ?") << QVariantList{2} << true
                                << true << true;
    QTest::newRow("a value") << QStringLiteral("SELECT Name_P FROM Probe WHERE ID_P = ?") << QVariantList{1} << true
                             << true << false;
}

// The quiet path and the window's find helper (with its result) tell the
// same three outcomes apart; only the window's helper reports the failure.
void TstTransaction::failureNoRowAndNullDiffer()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(bool, ok);
    QFETCH(bool, found);
    QFETCH(bool, isNull);

    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    QVERIFY(Sql::exec(db, Insert, {1, QStringLiteral("الف")}).ok);
    QVERIFY(Sql::exec(db, Insert, {2, QVariant(QMetaType(QMetaType::QString))}).ok);
    int errorWindows = 0;
    Forms().showErrorWindow = [&](const QString &, const QString &) { ++errorWindows; };
    ScriptedMessages answers;

    const DbResult quiet = Sql::first(db, sql, values);
    QCOMPARE(quiet.ok, ok);
    QCOMPARE(quiet.found, found);
    QCOMPARE(quiet.isNull(0), isNull);
    QCOMPARE(quiet.error.isValid(), !ok);
    QCOMPARE(answers.count() + errorWindows, 0);

    DbResult reported;
    const QVariant v = MDL_Find_Data(db, sql, values, &reported);
    QCOMPARE(reported.ok, ok);
    QCOMPARE(reported.found, found);
    QCOMPARE(reported.isNull(0), isNull);
    QCOMPARE(v.isValid(), !isNull); // the bare value cannot tell them apart
    QCOMPARE(answers.count() + errorWindows > 0, !ok);
    if (!isNull)
        QCOMPARE(v.toString(), QStringLiteral("الف"));
}

void TstTransaction::dualFindTellsFailureFromNoRow()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    QVERIFY(Sql::exec(db, Insert, {1, QVariant(QMetaType(QMetaType::QString))}).ok);
    ScriptedMessages answers;
    Forms().showErrorWindow = [](const QString &, const QString &) {};

    QVariant name = QStringLiteral("keep");
    DbResult r;
    MDL_Find_DualData(db, QStringLiteral("SELECT ID_P, Name_P FROM Probe WHERE ID_P = ?"), {1}, {&name}, &r);
    QVERIFY(r.ok && r.found);
    QVERIFY(r.isNull(1));
    QVERIFY(!name.isValid());

    name = QStringLiteral("keep");
    MDL_Find_DualData(db, QStringLiteral("SELECT ID_P, Name_P FROM Probe WHERE ID_P = ?"), {7}, {&name}, &r);
    QVERIFY(r.ok && !r.found);
    QCOMPARE(name.toString(), QStringLiteral("keep"));

    MDL_Find_DualData(db, QStringLiteral("SELECT ID_P, Missing_P FROM Probe WHERE ID_P = ?"), {1}, {&name}, &r);
    QVERIFY(!r.ok && !r.found);
    QCOMPARE(name.toString(), QStringLiteral("keep"));
    MDL_Find_DualData(db, QStringLiteral("SELECT ID_P FROM Probe WHERE ID_P = ?"), {1}, {&name}, &r);
    QVERIFY(!r.ok); // fewer than two columns is a failure, not a row
}

// The console's read runs in a read-only transaction of its own, which
// refuses writes and never ends a transaction it did not begin.
void TstTransaction::readOnlyScopeKeepsToItself()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    {
        ReadOnlyScope scope(db);
        QVERIFY(scope.isActive());
        QVERIFY(db.inTransaction());
        QVERIFY(Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Probe")).ok);
        QVERIFY(!Sql::exec(db, Insert, {1, QStringLiteral("نوشتن")}).ok);
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(probeRows(db), qint64(0));
    QVERIFY(Sql::exec(db, Insert, {1, QStringLiteral("بعد")}).ok); // writable again

    Transaction save(db);
    QVERIFY(Sql::exec(db, Insert, {2, QStringLiteral("ذخيره")}).ok);
    {
        ReadOnlyScope scope(db);
        QVERIFY(!scope.isActive()); // cannot make the save read-only
    }
    QVERIFY(db.inTransaction());
    QVERIFY(!db.isRollbackOnly());
    QVERIFY(save.commit());
    QCOMPARE(probeRows(db), qint64(2));
}

// The begin waited its time for another writer and gave up: the save's
// statements must not run one by one without their transaction.
void TstTransaction::saveThatCannotBeginStoresNothing()
{
    if (TestDatabase::engine() != Dialect::SQLite)
        QSKIP("a PostgreSQL begin fails only with its connection, and every statement with it");
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    QVERIFY(Sql::exec(db, QStringLiteral("PRAGMA busy_timeout = 50")).ok);
    Database other;
    QVERIFY(other.open(t.settings()));
    auto holder = std::make_unique<Transaction>(other);
    QVERIFY(holder->isActive());
    {
        Transaction save(db);
        QVERIFY(!save.isActive());
        QVERIFY(db.inTransaction());
        QVERIFY(!Sql::exec(db, Insert, {1, QStringLiteral("تنها")}).ok);
        {
            Transaction service(db);
            QVERIFY(!service.commit());
        }
        QVERIFY(!save.commit());
    }
    QVERIFY(!db.inTransaction());
    QVERIFY(holder->commit());
    QCOMPARE(probeRows(db), qint64(0));
    Transaction next(db);
    QVERIFY(next.isActive());
    QVERIFY(Sql::exec(db, Insert, {2, QStringLiteral("بعدي")}).ok);
    QVERIFY(next.commit());
    QCOMPARE(probeRows(db), qint64(1));
}

namespace {
// A second workstation: its own connection in its own thread, saving one row.
class Writer : public QThread
{
public:
    explicit Writer(const ConnectionSettings &s)
        : m_settings(s)
    {
    }
    QAtomicInt starting = 0;
    QAtomicInt began = 0;
    bool opened = false;
    bool inserted = false;
    bool committed = false;

protected:
    void run() override
    {
        Database db;
        opened = db.open(m_settings);
        if (!opened)
            return;
        starting = 1;
        Transaction tr(db);
        began = tr.isActive() ? 1 : -1;
        inserted = Sql::exec(db, Insert, {20, QStringLiteral("دوم")}).ok;
        committed = tr.commit();
    }

private:
    ConnectionSettings m_settings;
};
} // namespace

void TstTransaction::twoWritersWaitForEachOther()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    Transaction first(db);
    QVERIFY(Sql::exec(db, Insert, {10, QStringLiteral("اول")}).ok);

    Writer second(t.settings());
    second.start();
    QTRY_VERIFY_WITH_TIMEOUT(second.starting.loadRelaxed() == 1 || second.isFinished(), 10000);
    QVERIFY(second.opened);
    if (TestDatabase::engine() == Dialect::SQLite) {
        // The first writer holds the write lock from its begin: the second
        // waits at its own begin instead of failing later at its insert.
        QThread::msleep(300);
        QCOMPARE(second.began.loadRelaxed(), 0);
    }
    QVERIFY(first.commit());
    QVERIFY(second.wait(20000));
    QCOMPARE(second.began.loadRelaxed(), 1);
    QVERIFY(second.inserted);
    QVERIFY(second.committed);
    QCOMPARE(probeRows(db), qint64(2));
}

Q_DECLARE_METATYPE(CommitFault)

void TstTransaction::commitWithoutAnswerIsSettled_data()
{
    QTest::addColumn<CommitFault>("fault");
    QTest::addColumn<bool>("stored");
    QTest::newRow("commit refused") << CommitFault::Refuse << false;
    QTest::newRow("commit done, answer lost") << CommitFault::LoseAnswer << true;
}

// The guard's answer follows what the database holds, not the lost reply:
// true exactly when the work was stored, and the connection serves the
// next save either way (PostgreSQL: a new one after the old one ended).
void TstTransaction::commitWithoutAnswerIsSettled()
{
    QFETCH(CommitFault, fault);
    QFETCH(bool, stored);
    TestDatabase t;
    QVERIFY(t.isOpen());
    Database &db = t.db();
    QVERIFY(makeProbe(db));
    int asked = 0;
    SetCommitFaultInjector([&](const Database &) { return ++asked == 1 ? fault : CommitFault::None; });
    {
        Transaction save(db);
        QVERIFY(Sql::exec(db, Insert, {1, QStringLiteral("سند")}).ok);
        QVERIFY(Sql::exec(db, Insert, {2, QStringLiteral("آرتيكل")}).ok);
        QCOMPARE(save.commit(), stored);
    }
    QCOMPARE(asked, 1);
    QVERIFY(!db.inTransaction());
    QCOMPARE(probeRows(db), qint64(stored ? 2 : 0));
    {
        Transaction next(db);
        QVERIFY(Sql::exec(db, Insert, {3, QStringLiteral("بعدي")}).ok);
        QVERIFY(next.commit());
    }
    QCOMPARE(probeRows(db), qint64(stored ? 3 : 1));
    // A read-only scope has nothing to lose and is never asked about.
    {
        Transaction read(db, Transaction::Access::ReadOnly);
        QVERIFY(read.commit());
    }
    QCOMPARE(asked, 2);
}

QTEST_GUILESS_MAIN(TstTransaction)
#include "tst_transaction.moc"
