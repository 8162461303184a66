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

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
