#include "core/Database.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QtTest>

// The test fixture itself, on the engine the environment names.
class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void freshDatabaseOpensEmpty();
    void transactionRollsBackUnlessCommitted();
    void closeKeepsStatistics_data();
    void closeKeepsStatistics();
};

void TstDatabase::freshDatabaseOpensEmpty()
{
    TestDatabase t;
    QVERIFY2(t.isOpen(), qPrintable(t.db().lastError().text()));
    QCOMPARE(t.db().dialect(), TestDatabase::engine());
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE Probe (ID_P ") + t.db().identityKey() +
                   QStringLiteral(", Name_P VARCHAR(50), Price BIGINT)")));
    q.prepare(QStringLiteral("INSERT INTO Probe (Name_P, Price) VALUES (?, ?)"));
    q.addBindValue(QStringLiteral("نام"));
    q.addBindValue(qint64(922337203685477LL));
    QVERIFY(q.exec());
    QVERIFY(q.exec(QStringLiteral("SELECT Name_P, Price FROM Probe")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("نام"));
    QCOMPARE(q.value(1).toLongLong(), 922337203685477LL);
}

void TstDatabase::transactionRollsBackUnlessCommitted()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE Probe (ID_P INTEGER PRIMARY KEY, Code_P INTEGER NOT NULL)")));
    {
        Transaction tr(t.db());
        QVERIFY(tr.isActive());
        QSqlQuery a(t.db().sql());
        QVERIFY(a.exec(QStringLiteral("INSERT INTO Probe VALUES (1, 1)")));
        QSqlQuery b(t.db().sql());
        QVERIFY(!b.exec(QStringLiteral("INSERT INTO Probe VALUES (1, 2)"))); // duplicate key
    } // not committed: rolled back
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Probe")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    {
        Transaction tr(t.db());
        QSqlQuery a(t.db().sql());
        QVERIFY(a.exec(QStringLiteral("INSERT INTO Probe VALUES (2, 2)")));
        QVERIFY(tr.commit());
    }
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Probe")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

namespace {
constexpr int StatisticsLines = 5000;

// The statistics row of the account index, as a new connection reads it.
QString accountStatistics(const ConnectionSettings &s)
{
    Database db;
    if (!db.open(s))
        return QStringLiteral("not open");
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'IX_Lines_Account'")) || !q.next())
        return QString();
    return q.value(0).toString();
}
} // namespace

// SQLite's statistics at a close, on a book whose lines are all of one
// account and whose document index is empty (no statistics row, so any
// refresh of them wants the whole table analysed): a start whose
// transactions changed nothing leaves them alone; a close after a write
// samples the table instead of reading all of it.
void TstDatabase::closeKeepsStatistics_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("a start that changed nothing") << false;
    QTest::newRow("a close after a write") << true;
}

void TstDatabase::closeKeepsStatistics()
{
    QFETCH(bool, write);
    if (TestDatabase::engine() != Dialect::SQLite)
        QSKIP("PostgreSQL keeps its own statistics");
    TestDatabase t;
    QVERIFY(t.isOpen());
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE Lines (ID_L INTEGER PRIMARY KEY, Account INTEGER NOT NULL, "
                                  "Document INTEGER)")));
    QVERIFY(q.exec(QStringLiteral("CREATE INDEX IX_Lines_Account ON Lines (Account)")));
    QVERIFY(q.exec(QStringLiteral("CREATE INDEX IX_Lines_Document ON Lines (Document) WHERE Document IS NOT NULL")));
    QVERIFY(q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO Lines (Account) SELECT 7 FROM n")
                       .arg(StatisticsLines)));
    QVERIFY(q.exec(QStringLiteral("ANALYZE")));
    // A figure no analysis writes, to tell whether one ran.
    const QString kept = QStringLiteral("%1 3").arg(StatisticsLines);
    QVERIFY(q.exec(QStringLiteral("UPDATE sqlite_stat1 SET stat = '%1' WHERE idx = 'IX_Lines_Account'").arg(kept)));
    q.finish();
    t.db().close();
    QCOMPARE(accountStatistics(t.settings()), kept);

    QVERIFY(t.db().open(t.settings()));
    {
        // The start's upgrade check: a transaction that finds nothing to do.
        Transaction tr(t.db());
        QVERIFY(tr.isActive());
        QSqlQuery r(t.db().sql());
        QVERIFY(r.exec(QStringLiteral("SELECT COUNT(*) FROM Lines WHERE Document = 1")));
        QVERIFY(tr.commit());
    }
    if (write) {
        Transaction tr(t.db());
        QSqlQuery w(t.db().sql());
        QVERIFY(w.exec(QStringLiteral("INSERT INTO Lines (Account) VALUES (7)")));
        QVERIFY(tr.commit());
    }
    QSqlQuery read(t.db().sql());
    QVERIFY(read.exec(QStringLiteral("SELECT COUNT(*) FROM Lines WHERE Account = 7")) && read.next());
    QCOMPARE(read.value(0).toInt(), StatisticsLines + (write ? 1 : 0));
    read.finish();
    t.db().close();

    const QString stat = accountStatistics(t.settings());
    if (!write) {
        QCOMPARE(stat, kept);
        return;
    }
    // Refreshed, sampled: the table's size about right, the lines per
    // account from the part read (the whole table would give every line).
    const QStringList figures = stat.split(QLatin1Char(' '));
    QCOMPARE(figures.size(), 2);
    QVERIFY2(figures[0].toInt() > StatisticsLines / 2 && figures[0].toInt() < StatisticsLines * 2, qPrintable(stat));
    QVERIFY2(figures[1].toInt() > 3 && figures[1].toInt() < StatisticsLines / 2, qPrintable(stat));
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
