/*
 * Checks which received checks the report lists for each filter by running the report's query over
 * a freshly filled test database. For every row of filtersSelect_data, filtersSelect builds a
 * fixture, has fill() store five checks and move them along, swaps placeholder ids for real ones
 * and compares the serials read back. The expected lists rest on the amounts, dates and states
 * that fill() gives, so the two must change together. The last test stops at SelectReceivedChecks
 * and needs no database.
 */
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "reports/engine/ReportData.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/cash/engine/ReceivedChecksReport.h"
#include "treasury/checks/engine/ChecksEngine.h"

#include <QtTest>

// QTest carries the filters as a data column, so the type must be declared before addColumn and
// QFETCH use it.
Q_DECLARE_METATYPE(ReceivedCheckFilters)

// The received-checks report's rows: the check's own columns filter by
// bound terms; the bank-account and payer filters look at the debit lines
// of the vouchers of a check that has left the cash box.
class tst_received_checks_report : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallChecksEngine(); }
    void filtersSelect_data();
    void filtersSelect();
    void tickedFilterWithoutChoiceIsRefused();
};

namespace {

// Five checks: 100 in the box; 200 handed to account 6; 300 sent to the
// bank and returned there; 400 lost in the box; 500 handed to account 6
// and lost there.
bool fill(TreasuryFixture &f)
{
    // Each receipt and each event asks afresh for its voucher, always dated 1393/08/05.
    const auto choose = [&] {
        return AskReceivedCheckVoucher(f.db(), 0, QStringLiteral("1393/08/05"), true, NewVoucherChooser());
    };
    // The states a check passes through after its receipt; an empty list leaves it in 11. The
    // index also fixes its figures: i = 2 gives serial 300, amount 3000, received 1393/08/03, due
    // 1393/10/03.
    const QList<QList<int>> roads = {{}, {21}, {31, 33}, {14}, {21, 24}};
    for (int i = 0; i < roads.size(); ++i) {
        ReceivedCheck c;
        c.accountNumber = QStringLiteral("55");
        c.bankNameId = f.bankName;
        c.serial = QString::number(100 * (i + 1));
        c.dateReceived = QStringLiteral("1393/08/0%1").arg(i + 1);
        c.amount = 1000 * (i + 1);
        c.dueDate = QStringLiteral("1393/10/0%1").arg(i + 1);
        c.payer = {f.accounts[7], 0};
        c.cashBoxId = f.box;
        c.today = c.dateReceived;
        const ReceivedCheckResult r = SaveReceivedCheck(f.db(), c, choose());
        if (!r) {
            qWarning("receipt %d refused: %d %s", i, int(r.refusal), qPrintable(r.failure.error.text()));
            return false;
        }
        int state = 11;
        for (int to : roads[i]) {
            ReceivedCheckEvent e;
            e.checkId = r.checkId;
            // An event names the state it was entered against, so this must follow the road: for
            // 500 the first event shows 11 and goes to 21, the second shows 21 and goes to 24.
            e.shownState = state;
            e.shownGeneration = 1;
            e.newState = to;
            e.date = QStringLiteral("1393/08/20");
            e.receiver = {f.accounts[6], 0};
            e.bankAccountId = f.bank;
            e.today = e.date;
            const ReceivedCheckResult done = RecordReceivedCheckEvent(f.db(), e, choose());
            if (!done) {
                qWarning("event %d refused: %d %s", to, int(done.refusal), qPrintable(done.failure.error.text()));
                return false;
            }
            state = to;
        }
    }
    return true;
}

QStringList serials(Database &db, const ReceivedChecksSelection &s)
{
    QString sql, error;
    QVariantList values;
    // A query that cannot be built or run yields a list holding the error text, so the comparison
    // in filtersSelect fails with the reason on show. That comparison is order-sensitive, hence
    // the sort by Serial.
    if (!BuildReportQuery(ReceivedChecksReportSource(s), s.rows, QStringLiteral("Serial"), false, &sql, &values,
                          &error))
        return {error};
    ReportDataset data;
    const DbResult r = LoadReportDataset(db, sql, values, &data);
    if (!r)
        return {r.error.text()};
    QStringList out;
    for (int i = 0; i < data.rows.size(); ++i)
        out << data.value(i, QStringLiteral("Serial")).toString();
    return out;
}

} // namespace

// Runs before a fixture exists, so ids known only later are written as negative placeholders: -6
// becomes accounts[6]. Each row copies f, which lets a later row build on the one before it until
// f = {} clears the ticks.
void tst_received_checks_report::filtersSelect_data()
{
    QTest::addColumn<ReceivedCheckFilters>("filters");
    QTest::addColumn<QStringList>("expected");
    ReceivedCheckFilters f;
    QTest::newRow("none") << f << QStringList{"100", "200", "300", "400", "500"};
    f = {};
    f.bySerial = true;
    // Both ends belong to the range: 200 and 300 are themselves listed.
    f.serialFrom = QStringLiteral("200");
    f.serialTo = QStringLiteral("300");
    QTest::newRow("serials") << f << QStringList{"200", "300"};
    f = {};
    f.byAmount = true;
    // A ticked range left at zero still filters, and no check has the amount 0.
    QTest::newRow("amounts 0 to 0") << f << QStringList{};
    f.amountFrom = 2000;
    f.amountTo = 4000;
    QTest::newRow("amounts") << f << QStringList{"200", "300", "400"};
    f = {};
    f.byReceiptDate = true;
    f.receiptFrom = QStringLiteral("1393/08/04");
    f.receiptTo = QStringLiteral("1393/08/30");
    QTest::newRow("received") << f << QStringList{"400", "500"};
    f = {};
    f.byDueDate = true;
    f.dueFrom = QStringLiteral("1393/10/01");
    f.dueTo = QStringLiteral("1393/10/02");
    QTest::newRow("due") << f << QStringList{"100", "200"};
    f = {};
    f.byState = true;
    // One state name covers two codes: 400 ended in 14 and 500 in 24.
    f.stateName = QStringLiteral("مفقودي");
    QTest::newRow("lost anywhere") << f << QStringList{"400", "500"};
    // 500 was handed over too but has moved on to 24, so only the latest state counts.
    f.stateName = QStringLiteral("انتقالي");
    QTest::newRow("handed over") << f << QStringList{"200"};
    f = {};
    f.byBankAccount = true;
    f.bankAccountId = 1'000'000;
    QTest::newRow("unknown bank account") << f << QStringList{};
    f = {};
    f.byPayer = true;
    f.payerAccount = -6; // the fixture's account 6, filled in below
    QTest::newRow("debited to the party") << f << QStringList{"200", "500"};
    // All five checks came from account 7, yet only those debited back to it after leaving the box
    // match; 400 was lost inside the box and stays out.
    f.payerAccount = -7;
    QTest::newRow("debited back to the payer") << f << QStringList{"300", "500"};
    // The payer tick of the row above still holds: 300 and 500 match the payer, and only 300 also
    // has this state.
    f.byState = true;
    f.stateName = QStringLiteral("برگشتي");
    QTest::newRow("payer and state") << f << QStringList{"300"};
    f = {};
    f.byBankAccount = true;
    f.bankAccountId = -1; // the fixture's bank account
    QTest::newRow("bank account") << f << QStringList{"300"};
}

void tst_received_checks_report::filtersSelect()
{
    QFETCH(ReceivedCheckFilters, filters);
    QFETCH(QStringList, expected);
    TreasuryFixture f;
    QVERIFY(f.ok);
    QVERIFY(fill(f));
    // Only negative ids are replaced, so the unknown account 1'000'000 reaches the query as it is
    // and must match nothing.
    if (filters.payerAccount < 0)
        filters.payerAccount = f.accounts[-filters.payerAccount];
    if (filters.bankAccountId < 0)
        filters.bankAccountId = f.bank;
    ReceivedChecksSelection s;
    QCOMPARE(SelectReceivedChecks(filters, &s), ReceivedChecksGap::None);
    QCOMPARE(serials(f.db(), s), expected);
}

// A ticked filter with nothing chosen must be reported by its own gap value. The filters are reset
// between cases so that each has a single tick.
void tst_received_checks_report::tickedFilterWithoutChoiceIsRefused()
{
    ReceivedChecksSelection s;
    ReceivedCheckFilters f;
    f.byPayer = true;
    QCOMPARE(SelectReceivedChecks(f, &s), ReceivedChecksGap::Payer);
    f = {};
    f.byBankAccount = true;
    QCOMPARE(SelectReceivedChecks(f, &s), ReceivedChecksGap::BankAccount);
    f = {};
    f.byState = true;
    QCOMPARE(SelectReceivedChecks(f, &s), ReceivedChecksGap::State);
    // Every sort entry names a column the source offers.
    for (int i = 0; i < ReceivedChecksSortCaptions().size(); ++i)
        QVERIFY(ReceivedChecksColumns().contains(ReceivedChecksSortColumn(i)));
}

QTEST_GUILESS_MAIN(tst_received_checks_report)
#include "tst_received_checks_report.moc"
