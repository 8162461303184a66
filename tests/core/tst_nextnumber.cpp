#include "core/Database.h"
#include "core/NextNumber.h"
#include "core/Sql.h"
#include "support/TestDatabase.h"

#include <QAtomicInt>
#include <QMutex>
#include <QThread>
#include <QtTest>
#include <thread>
#include <vector>

// Numbers taken inside the save under a unique key, on the engine the
// environment names.
class TstNextNumber : public QObject
{
    Q_OBJECT
private slots:
    void proposal_data();
    void proposal();
    void sameCandidateOnTwoConnections_data();
    void sameCandidateOnTwoConnections();
    void twoSavesAtOnceGetDifferentNumbers();
    void burstOfSavesAllGetNumbers();
    void givesUpAfterTheLastAttempt();
    void anotherKeyIsNotRetried();
    void refusesWhatItCannotTrust();
};

namespace {
// Voucher-like rows: a number unique per kind, and a name unique overall.
bool makeNumbered(Database &db)
{
    return Sql::exec(db, QStringLiteral("CREATE TABLE Numbered (ID_N ") + db.identityKey() +
                             QStringLiteral(", Kind_N INTEGER NOT NULL, No_N BIGINT NOT NULL, Code_N VARCHAR(10), "
                                            "Name_N VARCHAR(20), UNIQUE (Kind_N, No_N), UNIQUE (Name_N))"))
        .ok;
}

NumberRule voucherRule(int kind)
{
    NumberRule rule;
    rule.table = QStringLiteral("Numbered");
    rule.column = QStringLiteral("No_N");
    rule.scopeWhere = QStringLiteral("Kind_N = ?");
    rule.scopeValues = {kind};
    return rule;
}

const QString InsertRow = QStringLiteral("INSERT INTO Numbered (Kind_N, No_N, Name_N) VALUES (?, ?, ?) "
                                         "ON CONFLICT DO NOTHING");

// One save: the row with the next number of its kind.
TakenNumber saveRow(Database &db, int kind, const QString &name,
                    const std::function<void(const QVariant &)> &beforeInsert = {})
{
    return TakeNextNumber(db, voucherRule(kind), [&](const QVariant &n) {
        if (beforeInsert)
            beforeInsert(n);
        return InsertUnlessTaken(db, InsertRow, {kind, n, name});
    });
}

QList<qint64> numbersOf(Database &db, int kind)
{
    QList<qint64> out;
    Sql::forEach(db, QStringLiteral("SELECT No_N FROM Numbered WHERE Kind_N = ? ORDER BY No_N"), {kind},
                 [&](const QSqlQuery &q) {
                     out << q.value(0).toLongLong();
                     return true;
                 });
    return out;
}
} // namespace

void TstNextNumber::proposal_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("next");

    QTest::newRow("none yet") << ""
                              << "No_N" << QVariant(1) << QVariant(1);
    QTest::newRow("largest + 1") << "(1, 4, '0009'), (1, 41, '0099'), (2, 900, NULL)"
                                 << "No_N" << QVariant(1) << QVariant(42);
    QTest::newRow("start above the largest") << "(1, 4, NULL)"
                                             << "No_N" << QVariant(100) << QVariant(100);
    QTest::newRow("text keeps its width")
        << "(1, 4, '0009'), (1, 41, '0099')"
        << "Code_N" << QVariant(QStringLiteral("0001")) << QVariant(QStringLiteral("0100"));
    QTest::newRow("first text code") << "(2, 4, '0009')"
                                     << "Code_N" << QVariant(QStringLiteral("0001"))
                                     << QVariant(QStringLiteral("0001"));
}

void TstNextNumber::proposal()
{
    QFETCH(QString, rows);
    QFETCH(QString, column);
    QFETCH(QVariant, first);
    QFETCH(QVariant, next);

    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeNumbered(db));
    if (!rows.isEmpty())
        QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO Numbered (Kind_N, No_N, Code_N) VALUES ") + rows).ok);
    NumberRule rule = voucherRule(1);
    rule.column = column;
    rule.first = first;
    DbResult r;
    const QVariant proposed = ProposeNextNumber(db, rule, &r);
    QVERIFY2(r.ok, qPrintable(r.error.text()));
    QCOMPARE(proposed.toString(), next.toString());
    QCOMPARE(proposed.typeId() == QMetaType::QString, next.typeId() == QMetaType::QString);
}

void TstNextNumber::sameCandidateOnTwoConnections_data()
{
    QTest::addColumn<bool>("inSave");
    QTest::newRow("outside a transaction") << false;
    QTest::newRow("inside the save's transaction") << true;
}

// Both connections propose the same number; the second to insert finds it
// taken, goes on to the next one, and its transaction stays sound.
void TstNextNumber::sameCandidateOnTwoConnections()
{
    QFETCH(bool, inSave);
    if (inSave && TestDatabase::engine() == Dialect::SQLite)
        QSKIP("on SQLite the save holds the write lock from its begin: see twoSavesAtOnceGetDifferentNumbers");

    TestDatabase t;
    Database &a = t.db();
    QVERIFY(makeNumbered(a));
    QVERIFY(Sql::exec(a, QStringLiteral("INSERT INTO Numbered (Kind_N, No_N) VALUES (1, 5)")).ok);
    Database b;
    QVERIFY(b.open(t.settings()));

    std::unique_ptr<Transaction> save;
    if (inSave)
        save = std::make_unique<Transaction>(a);
    TakenNumber other;
    const TakenNumber mine = saveRow(a, 1, QStringLiteral("الف"), [&](const QVariant &n) {
        if (other.attempts > 0)
            return;
        // The other workstation read the same largest number and saves first.
        QCOMPARE(ProposeNextNumber(b, voucherRule(1)), n);
        Transaction theirs(b);
        other = saveRow(b, 1, QStringLiteral("ب"));
        QVERIFY(theirs.commit());
    });
    QVERIFY2(other.ok, qPrintable(other.error));
    QVERIFY2(mine.ok, qPrintable(mine.error));
    QCOMPARE(other.number.toLongLong(), 6);
    QCOMPARE(mine.number.toLongLong(), 7);
    QCOMPARE(mine.attempts, 2);
    if (save) {
        QVERIFY(!a.isRollbackOnly());
        QVERIFY(save->commit());
    }
    QCOMPARE(numbersOf(a, 1), (QList<qint64>{5, 6, 7}));
}

namespace {
class SecondSave : public QThread
{
public:
    explicit SecondSave(const ConnectionSettings &s)
        : m_settings(s)
    {
    }
    QAtomicInt starting = 0;
    TakenNumber taken;
    bool committed = false;

protected:
    void run() override
    {
        Database db;
        if (!db.open(m_settings))
            return;
        starting = 1;
        Transaction tr(db);
        taken = saveRow(db, 1, QStringLiteral("دوم"));
        committed = taken.ok && tr.commit();
    }

private:
    ConnectionSettings m_settings;
};
} // namespace

// Two workstations saving at the same moment, each in its own transaction:
// the second waits (SQLite: at its begin; PostgreSQL: at the unique key of
// the number the first holds) and then takes the next number.
void TstNextNumber::twoSavesAtOnceGetDifferentNumbers()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeNumbered(db));
    QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO Numbered (Kind_N, No_N) VALUES (1, 5)")).ok);

    Transaction first(db);
    const TakenNumber mine = saveRow(db, 1, QStringLiteral("اول"));
    QVERIFY2(mine.ok, qPrintable(mine.error));
    QCOMPARE(mine.number.toLongLong(), 6);

    SecondSave second(t.settings());
    second.start();
    QTRY_VERIFY_WITH_TIMEOUT(second.starting.loadRelaxed() == 1 || second.isFinished(), 10000);
    if (TestDatabase::engine() == Dialect::PostgreSQL) {
        // Wait until the second save is held at the first one's number.
        Database watch;
        QVERIFY(watch.open(t.settings()));
        QTRY_VERIFY_WITH_TIMEOUT(
            Sql::first(watch, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toInt() > 0, 10000);
    } else {
        QThread::msleep(200); // most likely at its begin by now
    }
    QVERIFY(!second.isFinished());
    QVERIFY(first.commit());
    QVERIFY(second.wait(20000));
    QVERIFY2(second.taken.ok, qPrintable(second.taken.error));
    QVERIFY(second.committed);
    QCOMPARE(second.taken.number.toLongLong(), 7);
    QCOMPARE(numbersOf(db, 1), (QList<qint64>{5, 6, 7}));
}

// Eight workstations saving back to back: every save gets a number, none
// is given twice, none is lost to the race.
void TstNextNumber::burstOfSavesAllGetNumbers()
{
    TestDatabase t;
    QVERIFY(makeNumbered(t.db()));
    constexpr int Stations = 8;
    constexpr int Saves = 15;
    QAtomicInt failures = 0;
    QStringList reasons;
    QMutex reasonsLock;
    std::vector<std::thread> stations;
    for (int s = 0; s < Stations; ++s) {
        stations.emplace_back([&, s] {
            Database db(QStringLiteral("station_%1").arg(s));
            if (!db.open(t.settings())) {
                failures.fetchAndAddRelaxed(Saves);
                return;
            }
            for (int i = 0; i < Saves; ++i) {
                Transaction tr(db);
                const TakenNumber n = saveRow(db, 1, QStringLiteral("%1-%2").arg(s).arg(i));
                if (!n || !tr.commit()) {
                    failures.fetchAndAddRelaxed(1);
                    QMutexLocker lock(&reasonsLock);
                    reasons << n.error;
                }
            }
        });
    }
    for (std::thread &station : stations)
        station.join();
    QVERIFY2(failures.loadRelaxed() == 0, qPrintable(reasons.join(QLatin1Char('\n'))));
    QList<qint64> expected;
    for (int n = 1; n <= Stations * Saves; ++n)
        expected << n;
    QCOMPARE(numbersOf(t.db(), 1), expected);
}

// Another workstation always gets there first: after the set number of
// attempts the save is told, each attempt offered a higher number, and the
// transaction is still usable for the caller to roll back.
void TstNextNumber::givesUpAfterTheLastAttempt()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeNumbered(db));
    Transaction save(db);
    NumberRule rule = voucherRule(1);
    rule.attempts = 3;
    QList<qint64> offered;
    const TakenNumber r = TakeNextNumber(db, rule, [&](const QVariant &n) {
        offered << n.toLongLong();
        // The competitor's row, under a name of its own, then ours.
        Sql::exec(db, InsertRow, {1, n, QStringLiteral("رقيب %1").arg(n.toLongLong())});
        return InsertUnlessTaken(db, InsertRow, {1, n, QStringLiteral("ما")});
    });
    QVERIFY(!r.ok);
    QCOMPARE(r.attempts, 3);
    QVERIFY(r.error.contains(QLatin1String("3")));
    // What the save reports carries the reason, though every insert went well.
    DbResult lastInsert;
    lastInsert.ok = true;
    QVERIFY(NumberFailure(r, lastInsert, InsertRow).error.text().contains(r.error));
    QCOMPARE(offered, (QList<qint64>{1, 2, 3}));
    QVERIFY(!db.isRollbackOnly());
    QVERIFY(Sql::first(db, QStringLiteral("SELECT 1")).ok);
    save.rollback();
    QVERIFY(numbersOf(db, 1).isEmpty());
}

// A row held off by another unique key (its name) is not the number's
// conflict: trying further numbers would never help.
void TstNextNumber::anotherKeyIsNotRetried()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeNumbered(db));
    QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO Numbered (Kind_N, No_N, Name_N) VALUES (2, 1, 'الف')")).ok);
    Transaction save(db);
    const TakenNumber r = saveRow(db, 1, QStringLiteral("الف"));
    QVERIFY(!r.ok);
    QCOMPARE(r.attempts, 1);
    QVERIFY(r.error.contains(QLatin1String("another unique key")));
    QVERIFY(!db.isRollbackOnly());
}

void TstNextNumber::refusesWhatItCannotTrust()
{
    TestDatabase t;
    Database &db = t.db();
    QVERIFY(makeNumbered(db));

    // A plain INSERT would fail on a taken number and end a PostgreSQL
    // transaction: it is refused before it runs.
    DbResult r;
    QCOMPARE(InsertUnlessTaken(db, QStringLiteral("INSERT INTO Numbered (Kind_N, No_N) VALUES (?, ?)"), {1, 1}, &r),
             NumberInsert::Failed);
    QVERIFY(numbersOf(db, 1).isEmpty());

    NumberRule rule = voucherRule(1);
    rule.table = QStringLiteral("Numbered; DROP TABLE Numbered");
    QVERIFY(!ProposeNextNumber(db, rule).isValid());
    rule = voucherRule(1);
    rule.scopeWhere = QStringLiteral("Kind_N = '1' OR 1 = 1");
    QVERIFY(!TakeNextNumber(db, rule, [](const QVariant &) { return NumberInsert::Inserted; }).ok);

    // A failed insert stops at once.
    int calls = 0;
    const TakenNumber failed = TakeNextNumber(db, voucherRule(1), [&](const QVariant &) {
        ++calls;
        return NumberInsert::Failed;
    });
    QVERIFY(!failed.ok);
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TstNextNumber)
#include "tst_nextnumber.moc"
