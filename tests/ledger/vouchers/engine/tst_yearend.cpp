#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/engine/AccountsEngine.h"
#include "ledger/vouchers/YearBooks.h"
#include "ledger/vouchers/engine/VouchersEngine.h"
#include "ledger/vouchers/engine/YearEnd.h"
#include "support/BookBuilder.h"
#include "support/StatementFault.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

class tst_YearEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bedBes_data();
    void bedBes();
    void profitAndLoss();
    void closingAndOpening_data();
    void closingAndOpening();
    void exactWholeRials();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failureAnywhereLeavesBothBooks();
    void secondRunIsNoticed();
    void runAgainReplacesItsOpening();
    void closingCutBetweenItsCommits_data();
    void closingCutBetweenItsCommits();
    void chartOfTheTargetMustAgree();
    void unbalancedClosingWritesNothing_data();
    void unbalancedClosingWritesNothing();
};

void tst_YearEnd::initTestCase()
{
    static QTemporaryDir home;
    qputenv("MELVORAN_HOME", home.path().toUtf8());
    InstallAccountsEngine();
    InstallVouchersEngine();
}

void tst_YearEnd::bedBes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("debit side, positive") << 1 << qint64(500) << qint64(500);
    QTest::newRow("debit side, negative") << 1 << qint64(-500) << qint64(0);
    QTest::newRow("credit side, negative") << 2 << qint64(-500) << qint64(500);
    QTest::newRow("credit side, positive") << 2 << qint64(500) << qint64(0);
    QTest::newRow("zero") << 1 << qint64(0) << qint64(0);
    QTest::newRow("other kind") << 3 << qint64(500) << qint64(0);
    QTest::newRow("beyond a double") << 2 << -qint64(9007199254740993) << qint64(9007199254740993);
}

void tst_YearEnd::bedBes()
{
    QFETCH(int, kind);
    QFETCH(qint64, amount);
    QFETCH(qint64, expected);
    QCOMPARE(Bed_Bes(kind, amount), expected);
}

// Income 1,200,000 and expenses 1,000,000: the reversing lines per project
// and cost centre, then one balancing line per pair on 502.
void tst_YearEnd::profitAndLoss()
{
    YearBooks b;
    QVERIFY(b.ok);
    const YearEndRun run = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY2(run.ok, qPrintable(run.failure.error.text()));
    QCOMPARE(run.voucherCode, 10);
    QCOMPARE(run.totals.debit, 1900000);
    QCOMPARE(run.totals.credit, 1900000);
    QCOMPARE(YearBooks::lines(b.db(), run.voucherId), QStringList({
                                                          "601||1||800000|0",
                                                          "601||2|1|400000|0",
                                                          "701||1||0|300000",
                                                          "701||2||0|700000",
                                                          "502||1||0|500000",
                                                          "502||2|1|0|400000",
                                                          "502||2||700000|0",
                                                      }));
    QCOMPARE(Sql::first(b.db(),
                        QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND Sharh = 'سود و زيان' "
                                       "AND Source = 90 AND ID_SA IS NULL AND Mach IS NULL"),
                        {run.voucherId})
                 .toInt(),
             3);
    QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT BGN, Source, ID_U, Sharh_S FROM Sanad WHERE ID_S = ?"),
                        {run.voucherId})
                 .row,
             QVariantList({1, 90, 7, QStringLiteral("بستن حسابها")}));

    // Temporary, it changes nothing yet; definitive, every income and
    // expense account is zero and the profit stands on 502.
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("6, 7")), QStringList({"601=-1200000", "701=1000000"}));
    QVERIFY(b.makeDefinitive(b.db(), run.voucherId));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("6, 7")), QStringList({"601=0", "701=0"}));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("5")), QStringList({"501=-1500000", "502=-200000"}));

    // With nothing left to close the next one would have no lines: it is
    // not written, and the temporary voucher of the book is named.
    ProfitAndLossRequest again = b.profitAndLoss();
    again.anotherRun = true;
    const QStringList before = YearBooks::everything(b.db());
    const YearEndRun second = MakeProfitAndLoss(b.db(), again);
    QVERIFY(!second.ok);
    QCOMPARE(int(second.refusal), int(YearEndRefusal::NoBalances));
    QCOMPARE(second.unbalanced.temporaryVouchers, 1);
    QCOMPARE(YearBooks::everything(b.db()), before);
}

void tst_YearEnd::closingAndOpening_data()
{
    QTest::addColumn<bool>("byProject");
    QTest::addColumn<bool>("byCostCentre");
    QTest::addColumn<QStringList>("expected"); // the closing voucher's lines
    QTest::newRow("one line per account and sub-heading")
        << false << false << QStringList{"101||||0|1000000", "102|A|||0|800000", "102|B|||0|400000", "301||||500000|0",
                                         "501||||1500000|0", "502||||200000|0",  "801||||0|50000",   "802||||50000|0"};
    QTest::newRow("split by project") << true << false
                                      << QStringList{"101||||0|1000000", "102|A|1||0|800000", "102|B|2||0|400000",
                                                     "301||1||0|200000", "301||2||700000|0",  "501||||1500000|0",
                                                     "502||1||500000|0", "502||2||0|300000",  "801||||0|50000",
                                                     "802||||50000|0"};
    QTest::newRow("split by cost centre")
        << false << true << QStringList{"101||||0|1000000", "102|A|||0|800000", "102|B||1|0|400000",
                                        "301||||500000|0",  "501||||1500000|0", "502||||0|200000",
                                        "502|||1|400000|0", "801||||0|50000",   "802||||50000|0"};
    QTest::newRow("split by both") << true << true
                                   << QStringList{"101||||0|1000000", "102|A|1||0|800000", "102|B|2|1|0|400000",
                                                  "301||1||0|200000", "301||2||700000|0",  "501||||1500000|0",
                                                  "502||1||500000|0", "502||2||0|700000",  "502||2|1|400000|0",
                                                  "801||||0|50000",   "802||||50000|0"};
}

void tst_YearEnd::closingAndOpening()
{
    QFETCH(bool, byProject);
    QFETCH(bool, byCostCentre);
    QFETCH(QStringList, expected);
    YearBooks b;
    QVERIFY(b.ok);
    const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY(pl.ok);
    QVERIFY(b.makeDefinitive(b.db(), pl.voucherId));
    const QStringList sheet = YearBooks::balances(b.db(), QStringLiteral("1, 2, 3, 4, 5, 8"));
    QCOMPARE(sheet, QStringList({"101=1000000", "102=1200000", "301=-500000", "501=-1500000", "502=-200000",
                                 "801=50000", "802=-50000"}));

    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing({byProject, byCostCentre}));
    QVERIFY2(run.ok, qPrintable(run.failure.error.text()));
    QCOMPARE(run.voucherCode, 11);
    QCOMPARE(run.openingCode, 1);
    QCOMPARE(run.totals.debit, run.totals.credit);
    QCOMPARE(YearBooks::lines(b.db(), run.voucherId), expected);

    // The opening: the same lines with the sides exchanged.
    QStringList opening;
    for (const QString &line : std::as_const(expected)) {
        QStringList cells = line.split(QLatin1Char('|'));
        std::swap(cells[4], cells[5]);
        opening << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(YearBooks::lines(b.next, run.openingId), opening);
    QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT Date_S, Sharh_S, BGN, Source, ID_U FROM Sanad WHERE ID_S = ?"),
                        {run.openingId})
                 .row,
             QVariantList({QStringLiteral("1394/01/01"), QStringLiteral("سند افتتاحيه"), 1, 90, 7}));

    // Definitive, the opening gives the next period the closed period's
    // balance sheet, and the closing empties every account it closed.
    QVERIFY(b.makeDefinitive(b.next, run.openingId));
    QCOMPARE(YearBooks::balances(b.next, QStringLiteral("1, 2, 3, 4, 5, 8")), sheet);
    QVERIFY(b.makeDefinitive(b.db(), run.voucherId));
    for (const QString &line : YearBooks::balances(b.db(), QStringLiteral("1, 2, 3, 5, 8")))
        QVERIFY2(line.endsWith(QLatin1String("=0")), qPrintable(line));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("9")), QStringList({"901=10000"}));
}

// Amounts above what a double holds exactly close to the rial.
void tst_YearEnd::exactWholeRials()
{
    YearBooks b;
    QVERIFY(b.ok);
    // 2^52 + 1 and 2^52 + 2: their sum with the book's is odd and above 2^53,
    // where a double holds only even numbers.
    const qint64 big = 4503599627370497;
    b.post({b.l("101", big, 0), b.l("501", 0, big)});
    b.post({b.l("101", big + 1, 0), b.l("501", 0, big + 1)});
    QVERIFY(b.closeIncome());
    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QVERIFY(run.ok);
    const QStringList lines = YearBooks::lines(b.db(), run.voucherId);
    QVERIFY(lines.contains(QStringLiteral("101||||0|%1").arg(1000000 + 2 * big + 1)));
    QVERIFY(lines.contains(QStringLiteral("501||||%1|0").arg(1500000 + 2 * big + 1)));
    QVERIFY(b.makeDefinitive(b.db(), run.voucherId));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("1")).first(), QStringLiteral("101=0"));
}

void tst_YearEnd::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("refusal");
    QTest::newRow("closing date outside the period") << "closingDate" << int(YearEndRefusal::BadDate);
    QTest::newRow("opening date outside the target") << "openingDate" << int(YearEndRefusal::OpeningDateOutside);
    QTest::newRow("opening date not a date") << "openingJunk" << int(YearEndRefusal::OpeningDateOutside);
    QTest::newRow("target is the working period") << "sameTarget" << int(YearEndRefusal::NoTarget);
    QTest::newRow("target not open") << "closedTarget" << int(YearEndRefusal::NoTarget);
    QTest::newRow("profit and loss without an account") << "noAccount" << int(YearEndRefusal::NoAccount);
    QTest::newRow("profit and loss on no such account") << "ghostAccount" << int(YearEndRefusal::NoAccount);
    QTest::newRow("profit and loss date outside") << "plDate" << int(YearEndRefusal::BadDate);
}

void tst_YearEnd::refusalsWriteNothing()
{
    QFETCH(QString, change);
    QFETCH(int, refusal);
    YearBooks b;
    QVERIFY(b.ok);
    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    ClosingRequest c = b.closing();
    ProfitAndLossRequest p = b.profitAndLoss();
    bool closing = true;
    if (change == QLatin1String("closingDate"))
        c.closingDate = QStringLiteral("1394/01/01");
    else if (change == QLatin1String("openingDate"))
        c.openingDate = QStringLiteral("1393/12/29");
    else if (change == QLatin1String("openingJunk"))
        c.openingDate = QStringLiteral("1394/13/01");
    else if (change == QLatin1String("sameTarget"))
        c.target.code = 93;
    else if (change == QLatin1String("closedTarget"))
        b.next.close();
    else {
        closing = false;
        if (change == QLatin1String("noAccount"))
            p.accountId = 0;
        else if (change == QLatin1String("ghostAccount"))
            p.accountId = 99999;
        else
            p.date = QStringLiteral("1392/12/29");
    }
    const YearEndRun run = closing ? MakeClosingAndOpening(b.db(), b.next, c) : MakeProfitAndLoss(b.db(), p);
    QVERIFY(!run.ok);
    QCOMPARE(int(run.refusal), refusal);
    QCOMPARE(YearBooks::everything(b.db()), before);
    if (b.next.isOpen())
        QCOMPARE(YearBooks::everything(b.next), targetBefore);
}

// The target is looked up and opened before anything is written: a code
// without a period, or a period whose database is gone, is found out first.
// Then a failure at any statement of the run leaves both books as they were,
// so a retry starts clean.
void tst_YearEnd::failureAnywhereLeavesBothBooks()
{
    YearBooks b;
    QVERIFY(b.ok);
    TargetPeriod none;
    QCOMPARE(int(FindTargetPeriod(b.f.main(), 95, 93, none)), int(TargetLookup::NoSuchPeriod));
    QCOMPARE(int(FindTargetPeriod(b.f.main(), 93, 93, none)), int(TargetLookup::SameAsWorking));
    QCOMPARE(int(FindTargetPeriod(b.f.main(), 0, 93, none)), int(TargetLookup::NoSuchPeriod));
    QCOMPARE(b.target.dates.start, QStringLiteral("1394/01/01"));
    QVERIFY(Sql::exec(b.f.main(),
                      QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore, Date_S, Date_E, Name_Data_Dore) "
                                     "VALUES (96, 'x', '1396/01/01', '1396/12/29', 'T_NR_96')"))
                .ok);
    Database missing;
    QVERIFY(!OpenTargetDatabase(b.f.where, 96, missing));
    QVERIFY(!missing.isOpen());
    QVERIFY(!QFile::exists(PeriodDatabaseName(b.f.where, 96))); // nothing was made on SQLite

    QVERIFY(b.closeIncome());
    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    const int statements = FailEachStatement([&](StatementFault &fault) {
        const YearEndRun run =
            fault.during([&] { return MakeClosingAndOpening(b.db(), b.next, b.closing({true, true})); });
        if (!fault.reached()) {
            // And then the retry goes through.
            QVERIFY(run.ok);
            QCOMPARE(run.voucherCode, 11);
            QCOMPARE(run.openingCode, 1);
            return;
        }
        QVERIFY2(!run.ok, fault.where());
        QCOMPARE(int(run.refusal), int(YearEndRefusal::DatabaseError));
        QCOMPARE(YearBooks::everything(b.db()), before);
        QCOMPARE(YearBooks::everything(b.next), targetBefore);
    });
    QVERIFY(statements > 10);
}

void tst_YearEnd::secondRunIsNoticed()
{
    YearBooks b;
    QVERIFY(b.ok);
    const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY(pl.ok);
    const QStringList afterProfit = YearBooks::everything(b.db());
    const YearEndRun plAgain = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QCOMPARE(int(plAgain.refusal), int(YearEndRefusal::EarlierProfitAndLoss));
    QCOMPARE(plAgain.earlier.code, pl.voucherCode);
    QCOMPARE(YearBooks::everything(b.db()), afterProfit);
    QVERIFY(b.makeDefinitive(b.db(), pl.voucherId));

    const YearEndRun first = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QVERIFY(first.ok);
    const QStringList working = YearBooks::everything(b.db()), target = YearBooks::everything(b.next);
    const YearEndRun again = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QCOMPARE(int(again.refusal), int(YearEndRefusal::EarlierClosing));
    QCOMPARE(again.earlier.code, first.voucherCode);
    QCOMPARE(again.earlier.date, QStringLiteral("1393/12/29"));
    QCOMPARE(YearBooks::everything(b.db()), working);
    QCOMPARE(YearBooks::everything(b.next), target);

    // The closing removed by hand takes its mark with it; the target still
    // holds the opening, and that is noticed too.
    QVERIFY(DeleteVoucher(b.db(), first.voucherId).ok);
    const YearEndRun third = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QCOMPARE(int(third.refusal), int(YearEndRefusal::EarlierOpening));
    QCOMPARE(third.earlier.code, first.openingCode);

    // Asked and confirmed: another pair is written.
    ClosingRequest confirmed = b.closing();
    confirmed.anotherRun = true;
    const YearEndRun fourth = MakeClosingAndOpening(b.db(), b.next, confirmed);
    QVERIFY(fourth.ok);
    QCOMPARE(fourth.openingCode, 2);
    QCOMPARE(YearBooks::lines(b.db(), fourth.voucherId).size(), 8);
}

// A closing cut off between its two commits leaves the next period's
// opening without the closing; the run that follows, and any later one,
// puts its opening in the place of the one before, so the opening balances
// never stand twice.
void tst_YearEnd::runAgainReplacesItsOpening()
{
    YearBooks b;
    QVERIFY(b.ok);
    QVERIFY(b.closeIncome());
    const YearEndRun first = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QVERIFY(first.ok);
    const QStringList opening = YearBooks::lines(b.next, first.openingId);
    QVERIFY(!opening.isEmpty());
    // What a kill after the opening's commit leaves: the closing is gone.
    QVERIFY(DeleteVoucher(b.db(), first.voucherId).ok);
    ClosingRequest again = b.closing();
    again.anotherRun = true;
    for (int run = 0; run < 2; ++run) {
        const YearEndRun r = MakeClosingAndOpening(b.db(), b.next, again);
        QVERIFY(r.ok);
        QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT COUNT(*) FROM H_Sanad_Payan WHERE Noe_P = 2")).toInt(), 1);
        QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT COUNT(*) FROM Sanad")).toInt(), 1);
        QCOMPARE(YearBooks::lines(b.next, r.openingId), opening);
    }
}

Q_DECLARE_METATYPE(CommitFault)

void tst_YearEnd::closingCutBetweenItsCommits_data()
{
    QTest::addColumn<CommitFault>("fault"); // at the closing's commit
    QTest::addColumn<int>("openedNext");    // the period opened after it
    QTest::addColumn<bool>("definitive");   // the opening made definitive meanwhile
    QTest::addColumn<bool>("undone");
    // Killed after the opening's commit: the closing never commits, and
    // nothing is left to take the opening out again.
    QTest::newRow("killed, closed year opened") << CommitFault::Refuse << 93 << false << true;
    QTest::newRow("killed, next year opened") << CommitFault::Refuse << 94 << false << true;
    QTest::newRow("killed, opening worked with") << CommitFault::Refuse << 94 << true << false;
    // The closing was stored but its answer was lost: both stand.
    QTest::newRow("closing's answer lost") << CommitFault::LoseAnswer << 93 << false << false;
}

// A closing cut off between its two commits leaves an opening without its
// closing; the next opening of either period takes it out, and the run
// that follows brings the balances into the next year once.
void tst_YearEnd::closingCutBetweenItsCommits()
{
    QFETCH(CommitFault, fault);
    QFETCH(int, openedNext);
    QFETCH(bool, definitive);
    QFETCH(bool, undone);
    YearBooks b;
    QVERIFY(b.ok);
    QVERIFY(b.closeIncome());
    const QStringList sheet = YearBooks::balances(b.db(), QStringLiteral("1, 2, 3, 4, 5, 8"));
    const auto count = [](Database &on, YearEndKind kind) {
        return Sql::first(on, QStringLiteral("SELECT COUNT(*) FROM H_Sanad_Payan WHERE Noe_P = ?"), {int(kind)})
            .toInt(0, -1);
    };

    YearEndRun cut;
    SetCommitFaultInjector([&](const Database &db) {
        if (&db != &b.db())
            return CommitFault::None;
        if (fault == CommitFault::Refuse) // the process ends here
            Sql::SetFaultInjector([](const QString &) { return false; });
        return fault;
    });
    cut = MakeClosingAndOpening(b.db(), b.next, b.closing());
    SetCommitFaultInjector({});
    Sql::SetFaultInjector({});
    const bool stored = fault == CommitFault::LoseAnswer;
    QCOMPARE(cut.ok, stored);
    QCOMPARE(count(b.db(), YearEndKind::Closing), stored ? 1 : 0);
    QCOMPARE(count(b.next, YearEndKind::Opening), 1);
    const qint64 openingId = Sql::first(b.next, QStringLiteral("SELECT ID_S FROM H_Sanad_Payan")).toInt();
    if (definitive)
        QVERIFY(b.makeDefinitive(b.next, openingId));

    QList<OrphanOpening> orphans;
    Database &opened = openedNext == 93 ? b.db() : b.next;
    QVERIFY(RepairInterruptedClosings(b.f.main(), b.f.where, opened, openedNext, orphans).ok);
    QCOMPARE(orphans.size(), undone ? 1 : 0);
    QCOMPARE(count(b.next, YearEndKind::Opening), undone ? 0 : 1);
    if (undone) {
        QCOMPARE(orphans.first().code, 1);
        QCOMPARE(orphans.first().targetCode, 94);
        QCOMPARE(orphans.first().workingCode, 93);
        QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT COUNT(*) FROM SSanad")).toInt(), 0);
        // Nothing earlier stands in the way of the run again.
        const YearEndRun again = MakeClosingAndOpening(b.db(), b.next, b.closing());
        QVERIFY(again.ok);
        QVERIFY(b.makeDefinitive(b.next, again.openingId));
    } else if (!definitive) {
        QVERIFY(b.makeDefinitive(b.next, openingId));
    }
    QCOMPARE(count(b.next, YearEndKind::Opening), 1);
    QCOMPARE(YearBooks::balances(b.next, QStringLiteral("1, 2, 3, 4, 5, 8")), sheet);
    // A second look finds nothing more to mend.
    orphans.clear();
    QVERIFY(RepairInterruptedClosings(b.f.main(), b.f.where, b.next, 94, orphans).ok);
    QVERIFY(orphans.isEmpty());
}

// The next period made before the chart was finished, and charts grown
// apart since: 102 is 199 there (its sub-heading links with it), 103 and
// the branch 2 > 201 > 20101 of a third level are this period's alone.
// Nothing is written while the next period lacks codes the lines use; the
// chart's missing pieces come across on request, each under the next
// period's own ids, and the opening then names accounts by their codes.
void tst_YearEnd::chartOfTheTargetMustAgree()
{
    YearBooks b;
    QVERIFY(b.ok);
    b.account(QStringLiteral("103"), 0);
    b.account(QStringLiteral("2"), 2);
    b.account(QStringLiteral("201"), 0);
    BookBuilder chart(b.db());
    chart.level(3, 2, QStringLiteral("tafsili"));
    b.ids[QStringLiteral("20101")] = chart.account(QStringLiteral("201"), QStringLiteral("01"), 3);
    QVERIFY(b.ok && chart.ok());
    QVERIFY(Sql::exec(b.next, QStringLiteral("UPDATE Norek SET Code_H = '199' WHERE Code_H = '102'")).ok);
    b.post({b.l("103", 5000, 0), b.l("20101", 7000, 0), b.l("501", 0, 12000)});
    QVERIFY(b.closeIncome());
    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    const auto chartOf = [](Database &db) {
        QStringList out;
        Sql::forEach(db,
                     QStringLiteral("SELECT H.Code_H, H.Code_GH, H.Name_H, COALESCE(H.ID_Noe, 0), S.Code_ST, "
                                    "S.Len_ST FROM Norek H JOIN H_Sath S ON S.ID_ST = H.ID_ST ORDER BY H.Code_H"),
                     {}, [&](const QSqlQuery &q) {
                         QStringList cells;
                         for (int i = 0; i < 6; ++i)
                             cells << q.value(i).toString();
                         out << cells.join(QLatin1Char('|'));
                         return true;
                     });
        Sql::forEach(db,
                     QStringLiteral("SELECT H.Code_H, SF.Code_SF, SF.Name_SF FROM H_Sarfasl_H L JOIN Norek H ON "
                                    "H.ID_H = L.ID_H JOIN H_Sarfasl SF ON SF.ID_SF = L.ID_SF ORDER BY 1, 2"),
                     {}, [&](const QSqlQuery &q) {
                         out << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('|') +
                                    q.value(2).toString();
                         return true;
                     });
        return out;
    };
    const QStringList chartHere = chartOf(b.db()), chartThere = chartOf(b.next);

    YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QCOMPARE(int(run.refusal), int(YearEndRefusal::ChartDiffers));
    QCOMPARE(run.gaps.accounts, QStringList({"102", "103", "20101"}));
    QCOMPARE(run.gaps.links, QStringList({"102/A", "102/B"}));
    QVERIFY(run.gaps.bringable() && run.gaps.projects.isEmpty() && run.gaps.costCentres.isEmpty());
    QCOMPARE(YearBooks::everything(b.db()), before);
    QCOMPARE(YearBooks::everything(b.next), targetBefore);

    // A level of another length in each period: nothing comes across.
    QVERIFY(Sql::exec(b.next, QStringLiteral("UPDATE H_Sath SET Len_ST = 3 WHERE Code_ST = 2")).ok);
    ChartCopy copy = BringChartAcross(b.db(), b.next, {});
    QVERIFY(!copy);
    QCOMPARE(copy.differingLevels, QList<int>{2});
    QVERIFY(Sql::exec(b.next, QStringLiteral("UPDATE H_Sath SET Len_ST = 2 WHERE Code_ST = 2")).ok);
    QCOMPARE(chartOf(b.next), chartThere);

    // A failure at any statement writes nothing.
    FailEachStatement([&](StatementFault &fault) {
        copy = fault.during([&] { return BringChartAcross(b.db(), b.next, {}); });
        if (fault.reached()) {
            QVERIFY(!copy);
            QCOMPARE(chartOf(b.next), chartThere);
        }
    });
    QVERIFY2(copy, qPrintable(copy.failure.error.text()));
    QCOMPARE(copy.levels, 1);
    QCOMPARE(copy.accounts, 5); // 102, 103, 2, 201, 20101
    QCOMPARE(copy.headings, 0);
    QCOMPARE(copy.links, 2);
    QCOMPARE(chartOf(b.db()), chartHere);
    QStringList expected = chartHere + QStringList{"199|1|h 102|0|2|2", "199/A|sf A", "199/B|sf B"};
    QStringList there = chartOf(b.next);
    expected.sort();
    there.sort();
    QCOMPARE(there, expected);
    QCOMPARE(YearBooks::everything(b.db()), before);

    // The opening takes the closing's lines under the next period's
    // accounts of the same codes; 199 keeps nothing.
    run = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QVERIFY2(run.ok, qPrintable(run.failure.error.text()));
    QStringList swapped;
    for (const QString &line : YearBooks::lines(b.db(), run.voucherId)) {
        QStringList cells = line.split(QLatin1Char('|'));
        cells.swapItemsAt(4, 5);
        swapped << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(YearBooks::lines(b.next, run.openingId), swapped);
    QVERIFY(swapped.contains(QStringLiteral("20101||||7000|0")));
}

// The closing sums definitive lines: while the income statement's balances
// are not carried by a definitive profit-and-loss voucher, its lines would
// not balance. Nothing is written, and the run tells why.
void tst_YearEnd::unbalancedClosingWritesNothing_data()
{
    QTest::addColumn<QString>("profitAndLoss");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("temporaries");
    using PL = UnbalancedClosing::ProfitAndLoss;
    const int unbalanced = int(YearEndRefusal::Unbalanced);
    QTest::newRow("not made") << "none" << unbalanced << int(PL::Missing) << 1;
    QTest::newRow("temporary") << "temporary" << unbalanced << int(PL::Temporary) << 2;
    QTest::newRow("definitive, income posted after it") << "stale" << unbalanced << int(PL::Definitive) << 1;
    // Nothing definitive at all: neither voucher is written empty.
    QTest::newRow("every voucher temporary") << "allTemporary" << int(YearEndRefusal::NoBalances) << int(PL::Missing)
                                             << 9;
}

void tst_YearEnd::unbalancedClosingWritesNothing()
{
    QFETCH(QString, profitAndLoss);
    QFETCH(int, refusal);
    QFETCH(int, state);
    QFETCH(int, temporaries);
    YearBooks b;
    QVERIFY(b.ok);
    qint64 code = 0;
    if (profitAndLoss == QLatin1String("allTemporary")) {
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 1")));
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET BGN_SS = 1")));
        const QStringList before = YearBooks::everything(b.db());
        const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
        QCOMPARE(int(pl.refusal), int(YearEndRefusal::NoBalances));
        QCOMPARE(pl.unbalanced.temporaryVouchers, temporaries);
        QCOMPARE(YearBooks::everything(b.db()), before);
    } else if (profitAndLoss != QLatin1String("none")) {
        const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
        QVERIFY(pl.ok);
        code = pl.voucherCode;
        if (profitAndLoss == QLatin1String("stale")) {
            QVERIFY(b.makeDefinitive(b.db(), pl.voucherId));
            b.post({b.l("701", 25000, 0), b.l("101", 0, 25000)});
        }
    }
    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing({true, true}));
    QVERIFY(!run.ok);
    QCOMPARE(int(run.refusal), refusal);
    QCOMPARE(run.totals.debit != run.totals.credit, refusal == int(YearEndRefusal::Unbalanced));
    QCOMPARE(int(run.unbalanced.profitAndLoss), state);
    QCOMPARE(run.unbalanced.profitAndLossCode, code);
    QCOMPARE(run.unbalanced.temporaryVouchers, temporaries);
    QCOMPARE(YearBooks::everything(b.db()), before);
    QCOMPARE(YearBooks::everything(b.next), targetBefore);
}

QTEST_GUILESS_MAIN(tst_YearEnd)
#include "tst_yearend.moc"
