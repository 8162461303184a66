// The ledger reports on a small book worked out by hand (LedgerBook.h):
// trial balances, ledgers and journals, to the rial, on the test engine.
#include "support/LedgerBook.h"

#include "core/Database.h"
#include "core/Sql.h"
#include "reports/engine/LedgerReports.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

namespace {

using TbSetup = std::function<void(TrialBalanceRequest &)>;
using LedgerSetup = std::function<void(LedgerRequest &, const LedgerBook &)>;
using JournalSetup = std::function<void(JournalRequest &, const LedgerBook &)>;

// The rows of a statement, cells joined by "|", rows by "\n".
QString rowsOf(Database &db, const ReportQuery &q, int columns = -1)
{
    QStringList out;
    const DbResult r = Sql::forEach(db, q.sql, q.values, [&](const QSqlQuery &row) {
        QStringList cells;
        // A negative `columns` takes the whole row; otherwise the first `columns` cells are read,
        // which lets a test drop trailing ones.
        const int n = columns < 0 ? row.record().count() : columns;
        for (int i = 0; i < n; ++i)
            cells << row.value(i).toString();
        out << cells.join(QLatin1Char('|'));
        return true;
    });
    // The error becomes the returned text, so a broken statement shows its message in the failed
    // comparison instead of looking like a report without rows.
    if (!r)
        return QStringLiteral("failed: ") + r.error.text();
    return out.join(QLatin1Char('\n'));
}

// Joins the expected rows the way rowsOf() joins the real ones, so the two compare directly. Some
// literals hold Persian names, hence the decoding from UTF-8.
QString lines(std::initializer_list<const char *> rows)
{
    QStringList out;
    for (const char *r : rows)
        out << QString::fromUtf8(r);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// One database is built and filled once, and the tests then run on it in the order they are
// declared. A test that changes a line has to put it back, as longDescription() does. Reports are
// mostly turned into text and compared whole, so the order of the rows counts as much as the
// figures.
class tst_LedgerReportsEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    LedgerBook m_book;

    // Usable from initTestCase() on; until then m_t holds nothing.
    Database &db() { return m_t->db(); }

private slots:
    // Qt Test runs this before the other tests and skips them when it fails. The schema has to be
    // there before the book is written into it.
    void initTestCase()
    {
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        QVERIFY(BuildSchema(db(), SchemaKind::Period));
        QVERIFY(m_book.fill(db()));
    }

    // The vouchers behind the figures, debit account first: 7 on 01/05, 10101 against 10102 for
    // 100; 1 on 01/05, 10101 against 20101 for 1000; 4 on 01/20, 20101 against 10101 for 300; 2 on
    // 02/10, 10102 against 10101 for 500; 5 on 03/01, 102 against 20101 for 200. So 10101 has 100
    // + 1000 = 1100 in debit and 300 + 500 = 800 in credit.
    void trialBalance_data()
    {
        QTest::addColumn<TbSetup>("setup");
        // code|sub-heading|debit|credit per row, then the totals.
        QTest::addColumn<QString>("expected");
        // Debit|credit|net debit|net credit. A parent's row repeats the amounts of the accounts
        // below it, so the totals must not add up every row: with all levels shown, the debit is
        // 1800 + 300 = 2100, from accounts 1 and 2 alone.
        QTest::addColumn<QString>("totals");

        QTest::newRow("four columns, every level") << TbSetup([](TrialBalanceRequest &) {})
                                                   << lines({"1||1800|900", "101||1600|900", "10101||1100|800",
                                                             "10102||500|100", "102||200|0", "2||300|1200",
                                                             "201||300|1200", "20101||300|1200"})
                                                   << QStringLiteral("2100|2100|900|900");
        QTest::newRow("level 1 only") << TbSetup([](TrialBalanceRequest &r) { r.levelId = 1; })
                                      << lines({"1||1800|900", "2||300|1200"}) << QStringLiteral("2100|2100|900|900");
        // Account 102 has its line at level 2 and no account below it, so it is absent here and
        // the totals differ by its 200: 1100 + 500 + 300 = 1900 in debit against 2100 in credit.
        // The net sides add up row by row, 300 + 400 = 700 against 900.
        QTest::newRow("last level only: nothing counted twice")
            << TbSetup([](TrialBalanceRequest &r) { r.levelId = 3; })
            << lines({"10101||1100|800", "10102||500|100", "20101||300|1200"})
            << QStringLiteral("1900|2100|700|900");
        // Account 3 has no lines and appears with zeros once both switches are off; the totals
        // stay as they were.
        QTest::newRow("with the accounts that did not move")
            << TbSetup([](TrialBalanceRequest &r) {
                   r.onlyTurnover = false;
                   r.onlyNonZero = false;
                   r.levelId = 1;
               })
            << lines({"1||1800|900", "2||300|1200", "3||0|0"}) << QStringLiteral("2100|2100|900|900");
        // The codes compare as text, which puts 102 after 10101 and 10102; as numbers this range
        // would be upside down. 1 and 101 sort before its start and drop out, so the totals come
        // from the three rows left: 1100 + 500 + 200 = 1800 in debit.
        QTest::newRow("account code range")
            << TbSetup([](TrialBalanceRequest &r) {
                   r.byAccountCode = true;
                   r.accountFrom = QStringLiteral("10101");
                   r.accountTo = QStringLiteral("102");
               })
            << lines({"10101||1100|800", "10102||500|100", "102||200|0"}) << QStringLiteral("1800|900|900|0");
        // The net is worked out from the lines inside the range: 10101 has 1100 - 300 = 800 in
        // debit, while 10102 with 100 and 20101 with 1000 - 300 = 700 make up the credit side.
        QTest::newRow("dates of Farvardin")
            << TbSetup([](TrialBalanceRequest &r) {
                   r.range.byDate = true;
                   r.range.dateFrom = QStringLiteral("1393/01/01");
                   r.range.dateTo = QStringLiteral("1393/01/31");
                   r.levelId = 3;
               })
            << lines({"10101||1100|300", "10102||0|100", "20101||300|1000"}) << QStringLiteral("1400|1400|800|800");
        QTest::newRow("voucher numbers 1 to 2")
            << TbSetup([](TrialBalanceRequest &r) {
                   r.range.byNumber = true;
                   r.range.numberFrom = 1;
                   r.range.numberTo = 2;
                   r.levelId = 3;
               })
            << lines({"10101||1000|500", "10102||500|0", "20101||0|1000"}) << QStringLiteral("1500|1500|1000|1000");
        QTest::newRow("permanent vouchers") << TbSetup([](TrialBalanceRequest &r) {
            r.lines.state = 3;
            r.levelId = 3;
        }) << lines({"10101||0|500", "10102||500|0"}) << QStringLiteral("500|500|500|500");
        // The project filter picks single lines, not whole vouchers: the debit line of voucher 1
        // matches and its credit line does not, so the totals need not balance.
        QTest::newRow("project") << TbSetup([](TrialBalanceRequest &r) {
            r.lines.project = 1;
            r.levelId = 3;
        }) << lines({"10101||1000|0"}) << QStringLiteral("1000|0|1000|0");
        // Lines without a sub-heading are left out; what remains is both lines of voucher 1 under
        // 11 and the credit line of voucher 2 under 12. Netting is done per account and
        // sub-heading, so 101 keeps 1000 in debit and 500 in credit instead of a single 500.
        QTest::newRow("by sub-heading")
            << TbSetup([](TrialBalanceRequest &r) { r.bySubHeading = true; })
            << lines({"1|11|1000|0", "1|12|0|500", "101|11|1000|0", "101|12|0|500", "10101|11|1000|0",
                      "10101|12|0|500", "2|11|0|1000", "201|11|0|1000", "20101|11|0|1000"})
            << QStringLiteral("1000|1500|1000|1500");
        // 10102 has lines, but none with a sub-heading, so it stays as one row with a blank
        // sub-heading and zero amounts.
        QTest::newRow("by sub-heading, every account")
            << TbSetup([](TrialBalanceRequest &r) {
                   r.bySubHeading = true;
                   r.onlyTurnover = false;
                   r.onlyNonZero = false;
                   r.levelId = 3;
               })
            << lines({"10101|11|1000|0", "10101|12|0|500", "10102||0|0", "20101|11|0|1000"})
            << QStringLiteral("1000|1500|1000|1500");
        QTest::newRow("sub-heading range 12 to 12")
            << TbSetup([](TrialBalanceRequest &r) {
                   r.bySubHeading = true;
                   r.lines.bySubHeadingRange = true;
                   r.lines.subHeadingFrom = QStringLiteral("12");
                   r.lines.subHeadingTo = QStringLiteral("12");
                   r.levelId = 2;
               })
            << lines({"101|12|0|500"}) << QStringLiteral("0|500|0|500");
    }

    void trialBalance()
    {
        QFETCH(TbSetup, setup);
        QFETCH(QString, expected);
        QFETCH(QString, totals);
        TrialBalanceRequest r;
        // The setup changes only what its row is about; everything else keeps the request's
        // defaults, which the first row tests as they are.
        setup(r);
        TrialBalance tb;
        const DbResult res = BuildTrialBalance(db(), r, &tb);
        QVERIFY2(res.ok, qPrintable(res.error.text()));
        QStringList got;
        for (const TrialBalanceRow &row : tb.rows)
            got << QStringLiteral("%1|%2|%3|%4").arg(row.code, row.subHeadingCode).arg(row.debit).arg(row.credit);
        QCOMPARE(got.join(QLatin1Char('\n')), expected);
        QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(tb.debit).arg(tb.credit).arg(tb.netDebit).arg(tb.netCredit), totals);
    }

    // The two-column form shows the net balance on its side.
    void trialBalanceNetColumns()
    {
        // Level 2 gives 1600 - 900 = 700 in debit for 101 and 1200 - 300 = 900 in credit for 201;
        // the other side of each row is 0.
        TrialBalanceRequest r;
        r.fourColumns = false;
        r.levelId = 2;
        TrialBalance tb;
        QVERIFY(BuildTrialBalance(db(), r, &tb).ok);
        QStringList got;
        for (const TrialBalanceRow &row : tb.rows)
            got << QStringLiteral("%1|%2|%3").arg(row.code).arg(row.netDebit()).arg(row.netCredit());
        QCOMPARE(got.join(QLatin1Char('\n')), lines({"101|700|0", "102|200|0", "201|0|900"}));
    }

    // The cells are net credit|net debit|credit|debit|name|code|row number. For account 1 the net
    // debit is 1800 - 900 = 900 and the net credit is 0.
    void generalTrialBalance()
    {
        QCOMPARE(rowsOf(db(), GeneralTrialBalanceQuery(false)),
                 lines({"0|900|900|1800|دارايي|1|1", "0|700|900|1600|نقد|101|2", "0|300|800|1100|صندوق|10101|3",
                        "0|400|100|500|بانك|10102|4", "0|200|0|200|مطالبات|102|5", "900|0|1200|300|بدهي|2|6",
                        "900|0|1200|300|پرداختني|201|7", "900|0|1200|300|فروشنده|20101|8", "0|0|0|0|سرمايه|3|9"}));
        // Only the accounts that moved: the equity account drops out.
        QVERIFY(!rowsOf(db(), GeneralTrialBalanceQuery(true)).contains(QStringLiteral("سرمايه")));
    }

    void ledger_data()
    {
        QTest::addColumn<LedgerSetup>("setup");
        // Tash|Mandeh|Bes|Bed|Code_S|ID_R per row; then debit|credit.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("totals");

        // Vouchers 7 and 1 share a date, and 7 comes first because its lines do, whatever the
        // voucher numbers say. The balance therefore runs 100, 1100, 800, 300. The row before them
        // is the opening, present even when it is zero.
        QTest::newRow("account, no opening; same day in line order")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) { r.subject.accountCode = QStringLiteral("10101"); })
            << lines({"|0|0|0|0|1", "بد|100|0|100|7|2", "بد|1100|0|1000|1|3", "بد|800|300|0|4|4", "بد|300|500|0|2|5"})
            << QStringLiteral("1100|800");
        // Before 01/10 the accounts under 101 have 1100 in debit and 100 in credit, and the
        // opening row carries the net of 1000. The totals take that row in: 1000 + 500 = 1500
        // against 300 + 500 = 800.
        QTest::newRow("group account with a before-date opening")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.accountCode = QStringLiteral("101");
                   r.range.byDate = true;
                   r.range.dateFrom = QStringLiteral("1393/01/10");
                   r.range.dateTo = QStringLiteral("1393/12/29");
                   // The opening stops right before the first day of the range, so no day is
                   // counted twice or lost between the two.
                   r.beforeDate = r.range.dateFrom;
               })
            << lines({"بد|1000|0|1000|0|1", "بد|700|300|0|4|2", "بد|1200|0|500|2|3", "بد|700|500|0|2|4"})
            << QStringLiteral("1500|800");
        // The balance has no sign; its side stands in the first cell. Voucher 1 leaves 1000 in
        // credit, voucher 4 takes off 300 and voucher 5 adds 200, which gives 700 and then 900.
        QTest::newRow("before-number opening on the credit side")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.accountCode = QStringLiteral("20101");
                   r.range.byNumber = true;
                   r.range.numberFrom = 4;
                   r.range.numberTo = 5;
                   r.beforeNumber = 4;
               })
            << lines({"بس|1000|1000|0|0|1", "بس|700|0|300|4|2", "بس|900|200|0|5|3"}) << QStringLiteral("300|1200");
        // The side changes within the ledger: an opening of 100 in credit and a debit of 500 leave
        // 400 in debit.
        QTest::newRow("opening on the credit side before a date")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.accountCode = QStringLiteral("10102");
                   r.beforeDate = QStringLiteral("1393/01/06");
                   r.range.byDate = true;
                   r.range.dateFrom = QStringLiteral("1393/01/06");
                   r.range.dateTo = QStringLiteral("1393/12/29");
               })
            << lines({"بس|100|100|0|0|1", "بد|400|0|500|2|2"}) << QStringLiteral("500|100");
        // This subject goes by id, taken from the filled book when the row runs. Voucher 1 has 11
        // on both of its lines, so the balance returns to 0, and a zero balance shows no side.
        QTest::newRow("sub-heading across accounts")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &b) {
                   r.subject.kind = LedgerSubject::SubHeading;
                   r.subject.subHeadingId = b.sf11;
               })
            << lines({"|0|0|0|0|1", "بد|1000|0|1000|1|2", "|0|1000|0|1|3"}) << QStringLiteral("1000|1000");
        QTest::newRow("account and sub-heading")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.kind = LedgerSubject::AccountAndSubHeading;
                   r.subject.accountCode = QStringLiteral("10101");
                   r.subject.subHeadingCode = QStringLiteral("12");
               })
            << lines({"|0|0|0|0|1", "بس|500|500|0|2|2"}) << QStringLiteral("0|500");
        QTest::newRow("account and an empty sub-heading: the whole account")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.kind = LedgerSubject::AccountAndSubHeading;
                   r.subject.accountCode = QStringLiteral("10101");
               })
            << lines({"|0|0|0|0|1", "بد|100|0|100|7|2", "بد|1100|0|1000|1|3", "بد|800|300|0|4|4", "بد|300|500|0|2|5"})
            << QStringLiteral("1100|800");
        // The Persian letter between the two codes is the separator. Account 1 takes in the
        // accounts below it; the credit line of voucher 1 is also under 11 but belongs to 20101,
        // so it stays out.
        QTest::newRow("list of sub-headings")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.accountCode = QStringLiteral("1");
                   r.lines.subHeadingCodes = SplitCodeList(QStringLiteral("11و12"));
               })
            << lines({"|0|0|0|0|1", "بد|1000|0|1000|1|2", "بد|500|500|0|2|3"}) << QStringLiteral("1000|500");
        QTest::newRow("a range the wrong way round: the opening row alone")
            << LedgerSetup([](LedgerRequest &r, const LedgerBook &) {
                   r.subject.accountCode = QStringLiteral("10101");
                   r.range.byNumber = true;
                   r.range.numberFrom = 5;
                   r.range.numberTo = 1;
               })
            << lines({"|0|0|0|0|1"}) << QStringLiteral("0|0");
    }

    void ledger()
    {
        QFETCH(LedgerSetup, setup);
        QFETCH(QString, expected);
        QFETCH(QString, totals);
        LedgerRequest r;
        setup(r, m_book);
        LedgerSummary sum;
        // Has to come before the queries below, which take their opening balance from the summary.
        const DbResult res = SummarizeLedger(db(), r, &sum);
        QVERIFY2(res.ok, qPrintable(res.error.text()));
        QCOMPARE(QStringLiteral("%1|%2").arg(sum.debit).arg(sum.credit), totals);
        // With the summary (one account read along its own index) and
        // without it: the same rows in the same order.
        for (const ReportQuery &q : {LedgerQuery(r, sum), LedgerQuery(r, sum.opening)}) {
            QStringList got;
            const DbResult read = Sql::forEach(db(), q.sql, q.values, [&](const QSqlQuery &row) {
                got << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                   row.value(3).toString(), row.value(6).toString(), row.value(7).toString()}
                           .join(QLatin1Char('|'));
                return true;
            });
            QVERIFY2(read.ok, qPrintable(read.error.text()));
            QCOMPARE(got.join(QLatin1Char('\n')), expected);
            // The opening row is not among the lines the summary counts, hence the minus one.
            QCOMPARE(got.size() - 1, sum.lines);
        }
    }

    // A description longer than any column is carried whole.
    void longDescription()
    {
        const QString text(240, QChar(0x0634));
        QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Sharh = ? WHERE ID_SS = ?"), {text, m_book.line.at(0)}).ok);
        LedgerRequest r;
        r.subject.accountCode = QStringLiteral("10101");
        const QString rows = rowsOf(db(), LedgerQuery(r, 0));
        QVERIFY(rows.contains(text));
        // journals() runs later on the same database and expects this line's first text again.
        QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Sharh = ? WHERE ID_SS = ?"),
                          {QStringLiteral("رديف 1"), m_book.line.at(0)})
                    .ok);
    }

    void journals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<JournalSetup>("setup");
        QTest::addColumn<QString>("expected");
        const JournalSetup none = [](JournalRequest &, const LedgerBook &) {};

        // The cells are description|date|credit|debit|name|code|voucher|row number. Rows go by
        // date and then by line, so voucher 7 comes before voucher 1 and voucher 4 before voucher
        // 2.
        QTest::newRow("journal") << int(JournalLines) << none
                                 << lines({"رديف 1|1393/01/05|0|100|صندوق|10101|7|1", "رديف 2|1393/01/05|100|0|بانك|10102|7|2",
                                           "رديف 3|1393/01/05|0|1000|صندوق|10101|1|3",
                                           "رديف 4|1393/01/05|1000|0|فروشنده|20101|1|4",
                                           "رديف 9|1393/01/20|0|300|فروشنده|20101|4|5",
                                           "رديف 10|1393/01/20|300|0|صندوق|10101|4|6",
                                           "رديف 5|1393/02/10|0|500|بانك|10102|2|7", "رديف 6|1393/02/10|500|0|صندوق|10101|2|8",
                                           "رديف 11|1393/03/01|0|200|مطالبات|102|5|9",
                                           "رديف 12|1393/03/01|200|0|فروشنده|20101|5|10"});
        // One row per account over everything selected, in the text order of the codes. The two
        // sides are summed but not set off against each other: 10101 keeps 800 in credit and 1100
        // in debit.
        QTest::newRow("monthly summary") << int(JournalMonthly) << none
                                         << lines({"800|1100|صندوق|10101|1", "100|500|بانك|10102|2", "0|200|مطالبات|102|3",
                                                   "1200|300|فروشنده|20101|4"});
        // Lines of one account, day and side are merged: 10101 has debits of 100 and 1000 on
        // 1393/01/05, shown as 1100. The last cell is 0 for a debit row and 1 for a credit row.
        QTest::newRow("daily summary: the debit rows of a day first")
            << int(JournalDaily) << none
            << lines({"0|1100|صندوق|10101|1393/01/05|1|0", "100|0|بانك|10102|1393/01/05|2|1",
                      "1000|0|فروشنده|20101|1393/01/05|3|1", "0|300|فروشنده|20101|1393/01/20|4|0",
                      "300|0|صندوق|10101|1393/01/20|5|1", "0|500|بانك|10102|1393/02/10|6|0",
                      "500|0|صندوق|10101|1393/02/10|7|1", "0|200|مطالبات|102|1393/03/01|8|0",
                      "200|0|فروشنده|20101|1393/03/01|9|1"});
        QTest::newRow("per voucher, permanent only")
            << int(JournalPerVoucher)
            << JournalSetup([](JournalRequest &r, const LedgerBook &) { r.lines.state = 3; })
            << lines({"0|500|بانك|10102|1393/02/10|2|1|0", "500|0|صندوق|10101|1393/02/10|2|2|1"});
        // Sorted by account and then by voucher number, not by date: within 10101, voucher 4 of
        // 01/20 stands before voucher 7 of 01/05.
        QTest::newRow("ledger book of Farvardin")
            << int(JournalLedgerBook) << JournalSetup([](JournalRequest &r, const LedgerBook &) {
                   r.range.byDate = true;
                   r.range.dateFrom = QStringLiteral("1393/01/01");
                   r.range.dateTo = QStringLiteral("1393/01/31");
               })
            << lines({"0|1000|صندوق|10101|1393/01/05|1|1|0", "300|0|صندوق|10101|1393/01/20|4|2|1",
                      "0|100|صندوق|10101|1393/01/05|7|3|0", "100|0|بانك|10102|1393/01/05|7|4|1",
                      "1000|0|فروشنده|20101|1393/01/05|1|5|1", "0|300|فروشنده|20101|1393/01/20|4|6|0"});
    }

    void journals()
    {
        QFETCH(int, kind);
        QFETCH(JournalSetup, setup);
        QFETCH(QString, expected);
        JournalRequest r;
        setup(r, m_book);
        // The journal's last column is the line id: left out here.
        QCOMPARE(rowsOf(db(), JournalQuery(JournalKind(kind), r), kind == JournalLines ? 8 : -1), expected);
    }

    void captions()
    {
        // Starts at a value no count can have, so the check below fails if the call leaves it
        // unwritten.
        int count = -1;
        QCOMPARE(TempSanadNotice(db(), &count), QStringLiteral("تعداد 1 سند موقت در اسناد وجود دارد"));
        QCOMPARE(count, 1);

        LedgerSubject a;
        a.accountCode = QStringLiteral("10101");
        QString codes = QStringLiteral("stale");
        // Account 10101 is in vouchers 7, 1, 4 and 2 by date. The voucher range gives the lowest
        // and highest numbers, not those of the first and last day. The old text in `codes` has to
        // be replaced.
        QCOMPARE(RangeCaption(db(), a, {}, {}, codes), QStringLiteral("از تاريخ 1393/01/05 تا تاريخ 1393/02/10"));
        QCOMPARE(codes, QStringLiteral("از سند 1 تا سند 7"));
        // Nothing kept: empty, and the voucher range keeps its text.
        a.accountCode = QStringLiteral("3");
        QCOMPARE(RangeCaption(db(), a, {}, {}, codes), QString());
        QCOMPARE(codes, QStringLiteral("از سند 1 تا سند 7"));
    }

    void termsAndLists()
    {
        LineTerms t;
        QCOMPARE(CheckTerms(t), TermsProblem::None);
        // A project set to 0 is a problem, while one that is not set at all is fine. It is reset
        // before the next check so that the cost centre is judged alone.
        t.project = 0;
        QCOMPARE(CheckTerms(t), TermsProblem::NoProject);
        t.project.reset();
        t.costCentre = 0;
        QCOMPARE(CheckTerms(t), TermsProblem::NoCostCentre);
        QVERIFY(!SplitCodeList(QStringLiteral("  ")).has_value());
        // A blank between two separators stays as an entry of its own, so the list has three
        // entries, not two.
        QCOMPARE(*SplitCodeList(QStringLiteral("11و و12")), (QStringList{"11", "", "12"}));
        // Typed text is bound, never part of the statement.
        LedgerRequest r;
        r.subject.accountCode = QStringLiteral("1");
        r.lines.accountCodes = QStringList{QStringLiteral("1' OR '1'='1")};
        const ReportQuery q = LedgerQuery(r, 0);
        QVERIFY(!q.sql.contains(QStringLiteral("OR '1'")));
        // A statement that failed would come back as text starting with "failed: ", so this also
        // shows that the quotes in the code do not break it.
        QCOMPARE(rowsOf(db(), q, 1), QStringLiteral(""));
    }

    // Two connections build different ledgers at the same moment, both
    // statements open at once: each reads its own rows.
    void twoConnections()
    {
        // Declared before the query that reads from it, so it is destroyed after that query.
        Database other;
        QVERIFY(other.open(m_t->settings()));
        LedgerRequest a, c;
        a.subject.accountCode = QStringLiteral("10101");
        c.subject.accountCode = QStringLiteral("20101");
        const ReportQuery qa = LedgerQuery(a, 0), qc = LedgerQuery(c, 0);
        QSqlQuery ra(db().sql()), rc(other.sql());
        QVERIFY(Sql::run(db(), qa.sql, qa.values, ra));
        QVERIFY(Sql::run(other, qc.sql, qc.values, rc));
        QStringList ga, gc;
        bool moreA = true, moreC = true;
        // Takes one row from each statement in turn, so both stay open while the other moves. The
        // flags keep a finished statement from being stepped again, as the first ledger has five
        // rows and the second four.
        while (moreA || moreC) {
            if (moreA && (moreA = ra.next()))
                ga << ra.value(1).toString();
            if (moreC && (moreC = rc.next()))
                gc << rc.value(1).toString();
        }
        // Column 1 is the balance without its side, opening row first. Rows mixed up between the
        // connections would break one of these two sequences.
        QCOMPARE(ga.join(QLatin1Char(',')), QStringLiteral("0,100,1100,800,300"));
        QCOMPARE(gc.join(QLatin1Char(',')), QStringLiteral("0,1000,700,900"));
    }
};

QTEST_GUILESS_MAIN(tst_LedgerReportsEngine)
#include "tst_ledgerreports_engine.moc"
