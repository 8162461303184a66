/*
 * Runs the issued-checks selection against a freshly built register and compares the serials that
 * come back, in order, with fixed lists. Each data row pairs a filter set with a sort index. The
 * test body builds the register, fills in the ids known only then, selects the rows, and leaves
 * the ordering to the register's helper. The checks engine has to be installed before the first
 * selection.
 */
#include "treasury/IssuedChecksRegister.h"
#include "treasury/checks/engine/ChecksEngine.h"

#include <QtTest>

// Lets QVariant carry the filters through the data table to QFETCH; it must stay at global scope,
// ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(IssuedCheckFilters)

// The issued-checks report over the register as issuing leaves it; the
// source the checks engine registers is the one read.
class tst_issued_checks_report : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallChecksEngine(); }

    void selectionOverTheRegister_data();
    void selectionOverTheRegister();
    void everySortOfTheListReadsTheRegister();
};

void tst_issued_checks_report::selectionOverTheRegister_data()
{
    QTest::addColumn<IssuedCheckFilters>("filters");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QList<qint64>>("expected");

    const IssuedCheckFilters none;
    QTest::newRow("no filter: every leaf of the register") << none << 1 << QList<qint64>{1001, 1002, 1003, 2001, 2002};
    IssuedCheckFilters account;
    account.byAccount = true;
    account.accountNumber = QStringLiteral("5678");
    QTest::newRow("account number, by amount") << account << 2 << QList<qint64>{2001, 2002};
    // The whole text is compared as one account number and matches none, so the selection still
    // succeeds, with an empty list.
    account.accountNumber = QStringLiteral("5678' OR '1'='1");
    QTest::newRow("a quote in the number is only a value") << account << 1 << QList<qint64>{};
    IssuedCheckFilters numbers;
    numbers.byNumber = true;
    numbers.numberFrom = 1002;
    numbers.numberTo = 2001;
    QTest::newRow("check numbers, both ends included") << numbers << 1 << QList<qint64>{1002, 1003, 2001};
    // The range becomes 2001 to 1002. The bounds are not put back in order, so nothing matches.
    std::swap(numbers.numberFrom, numbers.numberTo);
    QTest::newRow("check numbers from above to") << numbers << 1 << QList<qint64>{};
    IssuedCheckFilters amounts;
    amounts.byAmount = true;
    amounts.amountFrom = 500'000;
    amounts.amountTo = 990'000;
    QTest::newRow("amounts, both ends included") << amounts << 2 << QList<qint64>{1001, 1002, 2002};
    IssuedCheckFilters issued;
    issued.byIssueDate = true;
    issued.issueFrom = QStringLiteral("1393/01/20");
    issued.issueTo = QStringLiteral("1393/02/05");
    QTest::newRow("issue dates, by issue date") << issued << 3 << QList<qint64>{1002, 2001};
    IssuedCheckFilters due;
    due.byDueDate = true;
    due.dueFrom = QStringLiteral("1393/02/01");
    due.dueTo = QStringLiteral("1393/03/01");
    QTest::newRow("due dates, by due date") << due << 4 << QList<qint64>{1001, 2001, 1002};
    IssuedCheckFilters payee;
    payee.byPayee = true;
    // This table is filled before the test body builds a register, so no real account id exists
    // yet.
    payee.payeeAccount = -7; // replaced by account 7 of the fixture
    QTest::newRow("payee account alone") << payee << 1 << QList<qint64>{1001, 2001, 2002};
    // The account filter stays set from the row above, so the sub-heading narrows it and 2001
    // drops out.
    payee.payeeSubHeading = -1; // replaced by its sub-heading link
    QTest::newRow("payee account and sub-heading") << payee << 1 << QList<qint64>{1001, 2002};
    IssuedCheckFilters state;
    state.byState = true;
    state.stateName = QStringLiteral("پاس");
    QTest::newRow("a cleared check by its state's name") << state << 1 << QList<qint64>{1002};
    state.stateName = QStringLiteral("خام");
    QTest::newRow("the blank leaf") << state << 1 << QList<qint64>{1003};
    // The state filter is still on, so both conditions must hold. Check 2001 is missing from the
    // 500,000 to 990,000 row above, so its amount is lower than that of 1001, and sorting by
    // amount reverses the account-number order.
    state.stateName = QStringLiteral("صدور");
    state.byAmount = true;
    state.amountFrom = 100'000;
    state.amountTo = 600'000;
    QTest::newRow("state and amount, by account number") << state << 0 << QList<qint64>{1001, 2001};
    QTest::newRow("state and amount, by amount") << state << 2 << QList<qint64>{2001, 1001};
}

void tst_issued_checks_report::selectionOverTheRegister()
{
    QFETCH(IssuedCheckFilters, filters);
    QFETCH(int, sort);
    QFETCH(QList<qint64>, expected);
    IssuedChecksRegister r;
    QVERIFY(r.ok);
    if (filters.payeeAccount == -7)
        filters.payeeAccount = r.f.accounts[7];
    if (filters.payeeSubHeading == -1)
        filters.payeeSubHeading = r.payeeHeading;
    ReportRows rows;
    QCOMPARE(IssuedChecksSelection(filters, &rows), IssuedChecksGap::None);
    // List comparison covers order as well as membership, so a wrong sort fails even when the
    // right checks were selected.
    QCOMPARE(r.serials(rows, IssuedChecksSortColumn(sort)), expected);
}

void tst_issued_checks_report::everySortOfTheListReadsTheRegister()
{
    IssuedChecksRegister r;
    QVERIFY(r.ok);
    ReportRows rows;
    QCOMPARE(IssuedChecksSelection(IssuedCheckFilters{}, &rows), IssuedChecksGap::None);
    // Caption positions double as sort column values. One selection serves every sort, and only
    // the count of five is checked here, not the order.
    for (int entry = 0; entry < IssuedChecksSortCaptions().size(); ++entry)
        QCOMPARE(r.serials(rows, IssuedChecksSortColumn(entry)).size(), 5);
    // The register shows the payee pair of the issue, after clearing too.
    QCOMPARE(r.f.value(QStringLiteral("SELECT ID_H FROM CH_SMA WHERE Code_CH = 1002")), r.f.accounts[5]);
}

QTEST_GUILESS_MAIN(tst_issued_checks_report)
#include "tst_issued_checks_report.moc"
