/*
 * Checks the register that tells a delete whether some column still names a row. RegisterReference
 * files a table and column under a key, References lists what a key holds, and IsReferenced reads
 * those columns in a database for one id and answers Yes, No or Failed. Registrations outlast a
 * test function, so each test uses keys of its own.
 */
#include "core/References.h"
#include "core/Sql.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The one registry of columns that name another module's rows: a delete
// asks it before it removes a row.
class tst_References : public QObject
{
    Q_OBJECT

private slots:
    void registryKeepsEachColumnOnce();
    void lookUp_data();
    void lookUp();
};

void tst_References::registryKeepsEachColumnOnce()
{
    RegisterReference(QStringLiteral("box"), QStringLiteral("Doc_A"), QStringLiteral("ID_B"));
    // Differs from the entry before it only in letter case, so it is dropped and the first
    // spelling, Doc_A.ID_B, stays in the list.
    RegisterReference(QStringLiteral("box"), QStringLiteral("doc_a"), QStringLiteral("id_b"));
    RegisterReference(QStringLiteral("box"), QStringLiteral("Doc_B"), QStringLiteral("ID_B"));
    RegisterReference(QStringLiteral("other"), QStringLiteral("Doc_A"), QStringLiteral("ID_O"));
    QCOMPARE(References(QStringLiteral("box")),
             (QStringList{QStringLiteral("Doc_A.ID_B"), QStringLiteral("Doc_B.ID_B")}));
    QCOMPARE(References(QStringLiteral("other")), QStringList{QStringLiteral("Doc_A.ID_O")});
    QVERIFY(References(QStringLiteral("none")).isEmpty());
}

void tst_References::lookUp_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("failRead");
    QTest::addColumn<int>("answer");
    QTest::newRow("held by the second table") << qint64(7) << false << int(Referenced::Yes);
    QTest::newRow("held by none") << qint64(8) << false << int(Referenced::No);
    QTest::newRow("a failed look-up is no all-clear") << qint64(8) << true << int(Referenced::Failed);
}

void tst_References::lookUp()
{
    QFETCH(qint64, id);
    QFETCH(bool, failRead);
    QFETCH(int, answer);
    TestDatabase t;
    QVERIFY(t.isOpen());
    // A table the book does not have is passed over; a name that is no plain
    // identifier is never spliced in.
    RegisterReference(QStringLiteral("lookup"), QStringLiteral("Missing_T"), QStringLiteral("ID_X"));
    RegisterReference(QStringLiteral("lookup"), QStringLiteral("Ref_T; DROP TABLE Ref_T"), QStringLiteral("ID_X"));
    // Ref_A stays empty, so id 7 is found only if the look-up goes on to Ref_T.
    RegisterReference(QStringLiteral("lookup"), QStringLiteral("Ref_A"), QStringLiteral("ID_X"));
    RegisterReference(QStringLiteral("lookup"), QStringLiteral("Ref_T"), QStringLiteral("ID_X"));
    QVERIFY(Sql::exec(t.db(), QStringLiteral("CREATE TABLE Ref_A (ID_X INTEGER)")).ok);
    QVERIFY(Sql::exec(t.db(), QStringLiteral("CREATE TABLE Ref_T (ID_X INTEGER)")).ok);
    QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO Ref_T (ID_X) VALUES (7)")).ok);
    // The injector answers false for a statement that must fail, here the read of Ref_A. Id 8 is
    // not in Ref_T either, yet the answer has to be Failed, since the unread table might hold it.
    if (failRead)
        Sql::SetFaultInjector(
            [](const QString &sql) { return !sql.contains(QLatin1String("FROM Ref_A"), Qt::CaseInsensitive); });
    const Referenced r = IsReferenced(t.db(), QStringLiteral("lookup"), id);
    // Cleared before the checks, because a failing QCOMPARE returns at once and would leave it set
    // for later rows.
    Sql::SetFaultInjector({});
    QCOMPARE(int(r), answer);
    // The table can still be counted, so the DROP TABLE inside the registered name did not run.
    QVERIFY(Sql::first(t.db(), QStringLiteral("SELECT COUNT(*) FROM Ref_T")).ok);
}

QTEST_GUILESS_MAIN(tst_References)
#include "tst_references.moc"
