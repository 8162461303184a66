/*
 * Runs the issued-check engine against a database built by TreasuryFixture and compares both what
 * a call returns and what it leaves in the tables. A typical test makes a book, looks up a leaf by
 * serial, adjusts a valid issue request, calls the engine with a voucher choice and reads the
 * posted ledger lines back. Refused or failed calls are judged by snapshots of the tables taken
 * before and after, which must be equal. InstallChecksEngine runs once before the tests, and the
 * fixtures are local, so no test depends on rows left by another. The concurrency tests open a
 * second connection in a thread while the first holds an uncommitted transaction.
 */
#include "core/References.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/StatementFault.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/engine/TreasurySettings.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <thread>

// Check books and issued checks: a book of blank leaves, issuing a leaf in
// each kind with its ledger lines, the later states with their vouchers,
// the register, a check's movement, and what two workstations may not do.
class tst_issued_checks : public QObject
{
    Q_OBJECT

private:
    // The members stand in the order of the SELECT in ledger() and of the braces in the expected
    // lists: account, sub-heading, debit, credit, text. The defaulted comparison lets QCOMPARE
    // match whole lists at once.
    struct Line
    {
        qint64 account = 0, sarfasl = 0, debit = 0, credit = 0;
        QString text;
        bool operator==(const Line &o) const = default;
    };
    // The ledger lines posted from a treasury voucher, in line order.
    static QList<Line> ledger(TreasuryFixture &f, qint64 sanad)
    {
        QList<Line> out;
        // ID_SA holds the treasury voucher's id, and Source = 10 keeps out lines of other origin
        // that might carry the same number. Because of the ORDER BY, the expected lists below
        // check the order of the lines as well as their content.
        Sql::forEach(f.db(),
                     QStringLiteral("SELECT ID_H, ID_SFH, Bed, Bes, Sharh FROM SSanad WHERE Source = 10 AND ID_SA = ? "
                                    "ORDER BY ID_SS"),
                     {sanad}, [&](const QSqlQuery &q) {
                         out << Line{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                     q.value(3).toLongLong(), q.value(4).toString()};
                         return true;
                     });
        return out;
    }
    // Makes a book on the fixture's bank account. Both ends are included, so the default range
    // 1001 to 1010 gives ten leaves. A refusal comes back as -1, which the callers that care test
    // with > 0.
    static qint64 book(TreasuryFixture &f, qint64 first = 1001, qint64 last = 1010)
    {
        const IssuedCheckResult r = CreateCheckBook(f.db(), {QStringLiteral("دسته ملي"), f.bank, 0, first, last});
        return r.ok ? r.id : -1;
    }
    // The book is part of the lookup because a serial is unique only within a bank account: two
    // accounts may both have a leaf 1003.
    static qint64 leaf(TreasuryFixture &f, qint64 bookId, qint64 serial)
    {
        return f.value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ? AND Code_CH = ?"), {bookId, serial});
    }
    // Builds a request that the engine accepts for a blank leaf, so a test can spoil a single
    // field and know which refusal to expect. Kind 0 is post-dated, 1 at sight and 2 a security
    // check. The counter account has no sub-heading here.
    static CheckIssue issue(TreasuryFixture &f, qint64 leafId, int kindIndex)
    {
        CheckIssue i;
        i.leafId = leafId;
        i.kindIndex = kindIndex;
        i.payee = QStringLiteral("رضايي");
        i.memo = QStringLiteral("خريد كالا");
        i.amount = 5'000'000'000LL; // above 2^31 rials
        i.issueDate = QStringLiteral("1393/08/01");
        i.dueDate = QStringLiteral("1393/09/01");
        i.counter = {f.accounts[7], 0};
        i.userId = 2;
        i.today = QStringLiteral("1393/08/01");
        return i;
    }
    // PostgreSQL: returns once another connection waits for a lock this one
    // holds (SQLite makes it wait at its begin anyway).
    static void untilTheOtherWaits(TreasuryFixture &f)
    {
        if (f.db().dialect() != Dialect::PostgreSQL)
            return;
        // The wait is bounded: 500 rounds of 10 ms, about five seconds. After that it returns
        // without failing, so the caller still commits and the other connection is never left
        // blocked by this loop.
        for (int i = 0; i < 500; ++i) {
            if (f.value(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")) > 0)
                break;
            QThread::msleep(10);
        }
    }
    // The leading true marks the voucher as chosen. A default AutoSanadChoice{} is the opposite
    // case, which the engine refuses as NotChosen.
    static AutoSanadChoice newVoucher() { return AutoSanadChoice{true, 0, QString()}; }
    // The fixture's own snapshot extended with leaves and books, each read in id order so that
    // equal contents give equal lists. Comparing two of these shows that a refused call changed no
    // row in the tables it covers.
    static QStringList everything(TreasuryFixture &f)
    {
        return f.all() << f.rows(QStringLiteral("K_Checks"), QStringLiteral("ID_CH"))
                       << f.rows(QStringLiteral("K_Daste"), QStringLiteral("ID_D"));
    }

private slots:
    // Qt Test calls this slot once, before the first test function, so the engine is installed
    // before any fixture is used.
    void initTestCase() { InstallChecksEngine(); }

    void bookOfLeaves();
    void overlapRefused_data();
    void overlapRefused();
    void issueEachKind_data();
    void issueEachKind();
    void issueRefusals();
    void failedIssueLeavesNothing();
    void securityCodeTakenWithTheIssue();
    void stateOperations_data();
    void stateOperations();
    void operationFromAStaleState();
    void twoConnectionsIssueOneLeaf();
    void twoConnectionsMakeOverlappingBooks_data();
    void twoConnectionsMakeOverlappingBooks();
    void movementListsTheVouchers();
    void deleteOfTheCurrentVoucher();
    void deleteMovesTheLeafBack_data();
    void deleteMovesTheLeafBack();
    void randomRunKeepsStatesOnTheirVouchers();
    void registerSearch_data();
    void registerSearch();
    void registerPages();
};

void tst_issued_checks::bookOfLeaves()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 id = book(f);
    QVERIFY(id > 0);
    // This is what blank means in the table: state 0, generation 0, no amount, and NULL for payee
    // and due date. 1001 to 1010 inclusive makes ten such leaves.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Checks WHERE ID_D = ? AND ID_NC = 0 AND Price = 0 "
                                    "AND BGN = 0 AND Vajh IS NULL AND Date_V IS NULL"),
                     {id}),
             qint64(10));
    // Packs both ends into one number: 1001 * 10000 + 1010 = 10011010. Four-digit serials stay
    // below 10000, so the two parts cannot run into each other.
    QCOMPARE(f.value(QStringLiteral("SELECT MIN(Code_CH) * 10000 + MAX(Code_CH) FROM K_Checks WHERE ID_D = ?"), {id}),
             qint64(1001 * 10000 + 1010));
    // The issuing windows' views show the book and each leaf with its bank.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM CH_Daste WHERE Name_D = 'دسته ملي'")), qint64(1));
    // Serial 1005 is enough to find the row, since this database has only the one book.
    const DbResult row =
        Sql::first(f.db(), QStringLiteral("SELECT Bsho, NNorek, ID_B FROM CH_Onvan WHERE Code_CH = 1005"));
    QVERIFY(row.found);
    QCOMPARE(row.value(0).toString(), QStringLiteral("ملي شعبه مركزي"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("1234.5"));
    QCOMPARE(row.toInt(2), f.bank);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM CH_SMA WHERE Name_Noe = 'خام'")), qint64(10));
    // The bank account now holds a book.
    QCOMPARE(IsReferenced(f.db(), QLatin1String(BankAccountTarget), f.bank), Referenced::Yes);
}

void tst_issued_checks::overlapRefused_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<qint64>("serial"); // the first serial taken
    const int overlap = int(IssuedCheckRefusal::Overlap);
    const int bad = int(IssuedCheckRefusal::BadRange);
    // The overlap rows are set against the book 1001 to 1010 that the test makes first. "first
    // end" and "last end" share exactly one serial with it, which catches a comparison that is off
    // by one; "around" contains the whole book, so its first taken serial is 1001.
    QTest::newRow("inside") << qint64(1004) << qint64(1006) << overlap << qint64(1004);
    QTest::newRow("first end") << qint64(990) << qint64(1001) << overlap << qint64(1001);
    QTest::newRow("last end") << qint64(1010) << qint64(1020) << overlap << qint64(1010);
    QTest::newRow("around") << qint64(900) << qint64(2000) << overlap << qint64(1001);
    QTest::newRow("reversed") << qint64(1030) << qint64(1020) << bad << qint64(0);
    QTest::newRow("zero") << qint64(0) << qint64(5) << bad << qint64(0);
    // Both ends count, so 2000 to 2000 + MaxLeavesPerBook is one leaf more than the limit. It
    // starts above 1010, so an overlap cannot be the reason for the refusal.
    QTest::newRow("too many") << qint64(2000) << qint64(2000 + MaxLeavesPerBook)
                              << int(IssuedCheckRefusal::TooManyLeaves) << qint64(0);
}

void tst_issued_checks::overlapRefused()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(int, refusal);
    QFETCH(qint64, serial);
    TreasuryFixture f;
    QVERIFY(f.ok);
    QVERIFY(book(f) > 0);
    const QStringList before = everything(f);
    const IssuedCheckResult r = CreateCheckBook(f.db(), {QStringLiteral("دوم"), f.bank, 0, first, last});
    QVERIFY(!r.ok);
    QCOMPARE(int(r.refusal), refusal);
    // For an overlap the result names the first serial already taken, so the user can be told
    // where the ranges meet; the other refusals leave it 0.
    QCOMPARE(r.serial, serial);
    QCOMPARE(everything(f), before);
    // The same range of another bank account is its own.
    const qint64 other = f.value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_H_P) "
                                                "VALUES ('99', ?, 'دوم', 0, ?, ?) RETURNING ID_B"),
                                 {f.bankName, f.accounts[0], f.accounts[1]});
    // Only the overlap rows are tried again on the second account, because overlap depends on the
    // account. A reversed, zero or oversized range is wrong by itself.
    if (refusal == int(IssuedCheckRefusal::Overlap))
        QVERIFY(CreateCheckBook(f.db(), {QStringLiteral("دوم"), other, 0, first, last}).ok);
}

void tst_issued_checks::issueEachKind_data()
{
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<bool>("undated");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("treasuryAccount"); // index in the fixture's accounts
    QTest::addColumn<QString>("text");
    // Bank account pairs: 0 balance (with its sub-heading), 1 checks
    // payable, 3 memorandum.
    QTest::newRow("post-dated") << 0 << false << 1 << 1
                                << "صدور چك به شماره 1003 مورخ 1393/08/01 ،سررسيد 1393/09/01 خريد كالا";
    QTest::newRow("at sight") << 1 << false << 9 << 0
                              << "صدور و پاس چك به شماره 1003 مورخ 1393/08/01 ،سررسيد 1393/09/01 خريد كالا";
    QTest::newRow("security") << 2 << false << 250 << 3 << "صدور چك انتظامي شماره 1003 مورخ 1393/08/01 خريد كالا";
    // The undated flag outweighs the kind: kind 1 alone would give state 9 on the balance account,
    // but with the flag the leaf gets state 250 on the memorandum account, just like a security
    // check. Its text has no due date either.
    QTest::newRow("undated") << 1 << true << 250 << 3 << "صدور چك انتظامي شماره 1003 مورخ 1393/08/01 خريد كالا";
}

void tst_issued_checks::issueEachKind()
{
    QFETCH(int, kindIndex);
    QFETCH(bool, undated);
    QFETCH(int, state);
    QFETCH(int, treasuryAccount);
    QFETCH(QString, text);
    TreasuryFixture f;
    QVERIFY(f.ok);
    // If the book were refused, leaf() would search under book -1 and the check below would stop
    // the test.
    const qint64 leafId = leaf(f, book(f), 1003);
    QVERIFY(leafId > 0);
    CheckIssue i = issue(f, leafId, kindIndex);
    i.undated = undated;
    const IssuedCheckResult r = IssueCheck(f.db(), i, newVoucher());
    QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
    // A blank leaf stands at generation 0, so its first issue is generation 1. The leaf row and
    // the voucher head must both carry that number.
    QCOMPARE(r.generation, 1);

    const DbResult row = Sql::first(
        f.db(), QStringLiteral("SELECT ID_NC, BGN, Vajh, Babat, Price, Date_S, Date_V FROM K_Checks WHERE ID_CH = ?"),
        {leafId});
    QCOMPARE(row.toInt(0), state);
    QCOMPARE(row.toInt(1), 1);
    QCOMPARE(row.value(2).toString(), i.payee);
    QCOMPARE(row.value(3).toString(), i.memo);
    QCOMPARE(row.toInt(4), i.amount);
    QCOMPARE(row.value(5).toString(), i.issueDate);
    // An undated check keeps no date.
    QCOMPARE(row.isNull(6), undated);
    if (!undated)
        QCOMPARE(row.value(6).toString(), i.dueDate);

    // The voucher head repeats the leaf's state and generation and points to the leaf by ID_CH;
    // that link is how later calls find the vouchers of a check.
    const DbResult head = Sql::first(f.db(), QStringLiteral("SELECT Noe_SK, BGN, ID_CH FROM K_Sanad WHERE ID_SK = ?"),
                                     {r.voucher.sanadId});
    QCOMPARE(head.toInt(0), state);
    QCOMPARE(head.toInt(1), 1);
    QCOMPARE(head.toInt(2), leafId);
    // Only the balance account is posted with the sub-heading. In the at-sight row the credit goes
    // to accounts[0] with f.heading; checks payable and memorandum are posted with 0.
    const qint64 sarfasl = treasuryAccount == 0 ? f.heading : 0;
    // The treasury side comes first as a credit and the counter account second as a debit, both
    // 5,000,000,000 with the same text, so the voucher balances.
    const QList<Line> expected = {{f.accounts[treasuryAccount], sarfasl, 0, i.amount, text},
                                  {f.accounts[7], 0, i.amount, 0, text}};
    QCOMPARE(ledger(f, r.voucher.sanadId), expected);
    QVERIFY(r.voucher.posting.voucherCode > 0);
    // The register knows the payee's account by the issue voucher.
    QCOMPARE(f.value(QStringLiteral("SELECT ID_H FROM CH_SMA WHERE ID_CH = ?"), {leafId}), f.accounts[7]);
}

void tst_issued_checks::issueRefusals()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 bookId = book(f);
    // One leaf serves for the refusals that follow, which works only because none of them changes
    // it.
    const qint64 leafId = leaf(f, bookId, 1001);
    // A bank account without a memorandum account cannot issue a security
    // check: checked before anything is written.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Bank SET ID_H_E = NULL WHERE ID_B = ?"), {f.bank}));
    const QStringList before = everything(f);
    QCOMPARE(IssueCheck(f.db(), issue(f, leafId, 2), newVoucher()).refusal, IssuedCheckRefusal::NoTreasuryAccount);
    // Kind 0 by itself would use checks payable, which this bank account still has. Being undated
    // moves it to the missing memorandum account, so it is refused like the security check above.
    CheckIssue undated = issue(f, leafId, 0);
    undated.undated = true;
    QCOMPARE(IssueCheck(f.db(), undated, newVoucher()).refusal, IssuedCheckRefusal::NoTreasuryAccount);
    QCOMPARE(IssueCheck(f.db(), issue(f, leafId, 0), AutoSanadChoice{}).refusal, IssuedCheckRefusal::NotChosen);
    CheckIssue bad = issue(f, leafId, 0);
    // Two spaces rather than an empty string: a payee of blanks alone counts as no payee.
    bad.payee = QStringLiteral("  ");
    QCOMPARE(IssueCheck(f.db(), bad, newVoucher()).refusal, IssuedCheckRefusal::NoPayee);
    bad = issue(f, leafId, 0);
    bad.amount = 0;
    QCOMPARE(IssueCheck(f.db(), bad, newVoucher()).refusal, IssuedCheckRefusal::NoAmount);
    bad = issue(f, leafId, 0);
    bad.counter = {};
    QCOMPARE(IssueCheck(f.db(), bad, newVoucher()).refusal, IssuedCheckRefusal::NoCounterAccount);
    // The request still lacks its counter account from the case above, so that is put back and the
    // unknown leaf is the only thing wrong.
    bad.leafId = 999999;
    bad.counter = {f.accounts[7], 0};
    QCOMPARE(IssueCheck(f.db(), bad, newVoucher()).refusal, IssuedCheckRefusal::NotFound);
    // One comparison covers the seven refusals above: had any of them written something, the
    // snapshot would differ.
    QCOMPARE(everything(f), before);
    // An issued leaf is not issued again.
    QVERIFY(IssueCheck(f.db(), issue(f, leafId, 0), newVoucher()).ok);
    const QStringList issued = everything(f);
    // A different kind is asked for, so the refusal comes from the leaf's state and not from the
    // request being the same.
    QCOMPARE(IssueCheck(f.db(), issue(f, leafId, 1), newVoucher()).refusal, IssuedCheckRefusal::NotBlank);
    QCOMPARE(everything(f), issued);
}

void tst_issued_checks::failedIssueLeavesNothing()
{
    // The body is run again and again with the fault placed at another statement, and each run has
    // its own fixture, so nothing left by one failure can hide the next.
    const int statements = FailEachStatement([&](StatementFault &fault) {
        TreasuryFixture f;
        QVERIFY(f.ok);
        const qint64 leafId = leaf(f, book(f), 1001);
        const QStringList before = everything(f);
        const CheckIssue i = issue(f, leafId, 0);
        // The fault is active only inside during(). The book, the leaf lookup and the snapshots
        // stay outside it, so only statements of the issue itself can be made to fail.
        const IssuedCheckResult r = fault.during([&] { return IssueCheck(f.db(), i, newVoucher()); });
        // Not reached means that the issue ran fewer statements than the position of the fault.
        // This is the closing run, and it must succeed.
        if (!fault.reached()) {
            QVERIFY(r.ok); // every statement ran: the check is issued
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        QCOMPARE(everything(f), before);
    });
    // Guards the test itself: if the fault were never met, the body would pass at once without
    // having tested a failure. An issue writes the leaf, a voucher head and its lines, so five is
    // a modest lower bound.
    QVERIFY(statements >= 5);
}

// A running counter: each issue takes its code from the stored counter in
// its own transaction, whatever this workstation's copy says; an issue
// that fails takes none.
void tst_issued_checks::securityCodeTakenWithTheIssue()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // FSec 4 is a kind that counts, and TSec 41 is the next code to be given. The two issues below
    // take 41 and 42, which leaves 43 stored.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, FSec, TSec) VALUES ('x', 4, 41)")));
    TreasurySettingsRecord settings;
    QVERIFY(LoadKSetting(f.db(), &settings));
    const qint64 bookId = book(f);
    CheckIssue i = issue(f, leaf(f, bookId, 1001), 0);
    i.security = &settings;
    IssuedCheckResult r = IssueCheck(f.db(), i, newVoucher());
    QVERIFY(r.ok);
    QCOMPARE(r.securityCode, QStringLiteral("41"));
    // Another workstation still holds the counter it loaded.
    settings.TSec = 41;
    QCOMPARE(MakeTSecText(settings, QString()), QStringLiteral("41"));
    i.leafId = leaf(f, bookId, 1002);
    r = IssueCheck(f.db(), i, newVoucher());
    QVERIFY(r.ok);
    QCOMPARE(r.securityCode, QStringLiteral("42"));
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(43));

    // The voucher fails after the code was taken: the counter stays.
    i.leafId = leaf(f, bookId, 1003);
    // The injector returns false for the statement that is to fail. Here it is the insert of the
    // voucher head, so the issue fails and the counter's step has to be rolled back with it.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("INSERT INTO K_Sanad")); });
    r = IssueCheck(f.db(), i, newVoucher());
    // The injector stays in force until it is replaced. It is cleared before the next issues,
    // which must be able to insert their vouchers.
    Sql::SetFaultInjector({});
    QVERIFY(!r.ok);
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(43));
    // Without the settings, or with a kind that does not count, nothing is taken.
    i.security = nullptr;
    // Leaf 1003 is used again: the failed issue must have left it blank, or this one would be
    // refused.
    r = IssueCheck(f.db(), i, newVoucher());
    QVERIFY(r.ok);
    QVERIFY(r.securityCode.isEmpty());
    // FSec 2 does not count. The settings are loaded again so that the copy handed to the engine
    // says the same as the table.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Setting SET FSec = 2")));
    QVERIFY(LoadKSetting(f.db(), &settings));
    i.leafId = leaf(f, bookId, 1004);
    i.security = &settings;
    r = IssueCheck(f.db(), i, newVoucher());
    QVERIFY(r.ok);
    QVERIFY(r.securityCode.isEmpty());
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(43));
}

void tst_issued_checks::stateOperations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("text");
    // Only the clearing text carries dates: first the date of the operation, 1393/08/20, then the
    // check's due date. The double space after the first word belongs to the text and must be
    // kept, as the comparison is exact.
    QTest::newRow("cleared") << 2 << "پاس  چك به شماره 1002 مورخ 1393/08/20 ،سررسيد 1393/09/01";
    QTest::newRow("returned") << 3 << "برگشت  چك به شماره 1002";
    QTest::newRow("lost") << 4 << "مفقودي  چك به شماره 1002";
    QTest::newRow("void") << 5 << "ابطال  چك به شماره 1002";
}

void tst_issued_checks::stateOperations()
{
    QFETCH(int, operation);
    QFETCH(QString, text);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 leafId = leaf(f, book(f), 1002);
    CheckIssue i = issue(f, leafId, 0);
    // This counter is the bank's own balance account with its sub-heading. Both branches below
    // therefore expect the same two lines, and their order tells a clearing from an undoing.
    i.counter = {f.accounts[0], f.heading}; // a counter line with a sub-heading, carried over
    const IssuedCheckResult issued = IssueCheck(f.db(), i, newVoucher());
    QVERIFY(issued.ok);

    // The second member is the state the caller's window was showing and the third the state asked
    // for. The engine compares the shown state with the stored one before it changes anything.
    const CheckOperation op{
        leafId, LeafIssued, operation, QStringLiteral("1393/08/20"), 5, QStringLiteral("1393/08/20")};
    const IssuedCheckResult r = ChangeIssuedCheckState(f.db(), op, newVoucher());
    QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
    // The later voucher has the higher id, and the checks below expect the register to take its
    // number from that newest voucher.
    QVERIFY(r.voucher.sanadId > issued.voucher.sanadId);
    QVERIFY(r.voucher.posting.voucherId > 0 &&
            r.voucher.posting.voucherId != issued.voucher.posting.voucherId); // a voucher chosen afresh
    QCOMPARE(f.value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {leafId}), qint64(operation));
    const DbResult head = Sql::first(
        f.db(), QStringLiteral("SELECT Noe_SK, BGN, ID_CH, Date_SK FROM K_Sanad WHERE ID_SK = ?"), {r.voucher.sanadId});
    QCOMPARE(head.toInt(0), operation);
    QCOMPARE(head.toInt(1), 1); // the issue's generation
    QCOMPARE(head.toInt(2), leafId);

    const qint64 amount = i.amount;
    QList<Line> expected;
    if (operation == LeafCleared) // the bank pays: the bank credited, checks payable debited
        expected = {{f.accounts[0], f.heading, 0, amount, text}, {f.accounts[1], 0, amount, 0, text}};
    else // the issue undone: checks payable debited, the payee credited
        expected = {{f.accounts[1], 0, amount, 0, text}, {f.accounts[0], f.heading, 0, amount, text}};
    QCOMPARE(ledger(f, r.voucher.sanadId), expected);
    // The issue's own lines stand as they were.
    QCOMPARE(ledger(f, issued.voucher.sanadId).size(), 2);
    // The register shows the new state and the newest voucher number.
    QList<RegisterRow> rows;
    // The flag true turns the search on, so only leaf 1002 of the ten comes back.
    QVERIFY(IssuedCheckRegister(f.db(), true, RegisterField::Serial, QStringLiteral("1002"), &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].state, operation);
    QCOMPARE(rows[0].ledgerCode, r.voucher.posting.voucherCode);
}

void tst_issued_checks::operationFromAStaleState()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 bookId = book(f);
    const qint64 leafId = leaf(f, bookId, 1001);
    QVERIFY(IssueCheck(f.db(), issue(f, leafId, 0), newVoucher()).ok);
    const CheckOperation clear{
        leafId, LeafIssued, LeafCleared, QStringLiteral("1393/08/20"), 5, QStringLiteral("1393/08/20")};
    QVERIFY(ChangeIssuedCheckState(f.db(), clear, newVoucher()).ok);
    // A second window still showing the leaf as issued returns it: refused,
    // nothing written.
    const QStringList before = everything(f);
    // Only the operation changes. The copy still says LeafIssued while the table holds
    // LeafCleared, which is what a window that was not refreshed would send.
    CheckOperation back = clear;
    back.operation = LeafReturned;
    QCOMPARE(ChangeIssuedCheckState(f.db(), back, newVoucher()).refusal, IssuedCheckRefusal::StateChanged);
    QCOMPARE(everything(f), before);
    // A blank leaf has nothing to clear; an operation is one of four; no
    // voucher chosen writes nothing.
    back.leafId = leaf(f, bookId, 1002);
    // Leaf 1002 is blank but shown as issued, so the picture is wrong and StateChanged comes
    // first.
    QCOMPARE(ChangeIssuedCheckState(f.db(), back, newVoucher()).refusal, IssuedCheckRefusal::StateChanged);
    // Now the shown state agrees with the table. The request gets past the stale check and is
    // refused for its real reason, that the leaf was never issued.
    back.shownState = LeafBlank;
    QCOMPARE(ChangeIssuedCheckState(f.db(), back, newVoucher()).refusal, IssuedCheckRefusal::NotIssued);
    back.shownState = LeafIssued;
    // The leaf is still blank and again shown as issued, which alone would give StateChanged.
    // Getting BadOperation shows that the operation is checked before the state.
    back.operation = 9;
    QCOMPARE(ChangeIssuedCheckState(f.db(), back, newVoucher()).refusal, IssuedCheckRefusal::BadOperation);
    // The remaining cases need a leaf on which the operation would otherwise succeed, so a third
    // one is issued first.
    const qint64 third = leaf(f, bookId, 1003);
    QVERIFY(IssueCheck(f.db(), issue(f, third, 0), newVoucher()).ok);
    const QStringList issued = everything(f);
    const CheckOperation lost{
        third, LeafIssued, LeafLost, QStringLiteral("1393/08/20"), 5, QStringLiteral("1393/08/20")};
    QCOMPARE(ChangeIssuedCheckState(f.db(), lost, AutoSanadChoice{}).refusal, IssuedCheckRefusal::NotChosen);
    QCOMPARE(everything(f), issued);
    // A voucher that cannot be posted leaves the state alone.
    int seen = 0;
    Sql::SetFaultInjector(
        [&](const QString &sql) { return !(sql.startsWith(QLatin1String("INSERT INTO SSanad")) && ++seen == 1); });
    const IssuedCheckResult failed = ChangeIssuedCheckState(f.db(), lost, newVoucher());
    Sql::SetFaultInjector({});
    // Proves that the fault was really met. Without this, a failure for some other reason would
    // look like a pass.
    QVERIFY(seen > 0);
    QVERIFY(!failed.ok);
    QCOMPARE(everything(f), issued);
}

void tst_issued_checks::twoConnectionsIssueOneLeaf()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 leafId = leaf(f, book(f), 1001);
    // Copied here so that the thread opens a connection of its own. A Qt SQL connection may be
    // used only in the thread that created it.
    const ConnectionSettings settings = f.db().settings();
    IssuedCheckResult mine, theirs;
    {
        // The outer transaction keeps the first issue uncommitted while the second workstation
        // tries the same leaf.
        Transaction tx(f.db());
        QVERIFY(tx.isActive());
        mine = IssueCheck(f.db(), issue(f, leafId, 0), newVoucher());
        QVERIFY2(mine.ok, qPrintable(mine.failure.error.text()));
        CheckIssue other = issue(f, leafId, 1);
        // Another payee and another kind, so the row read at the end tells whose issue stands.
        other.payee = QStringLiteral("احمدي");
        std::thread workstation([&] {
            Database second(QStringLiteral("second_workstation"));
            if (second.open(settings))
                theirs = IssueCheck(second, other, newVoucher());
        });
        untilTheOtherWaits(f); // holding the leaf
        QVERIFY(tx.commit());
        // The result is written by the thread, so it may be read only after the join.
        workstation.join();
    }
    QVERIFY(!theirs.ok);
    QCOMPARE(theirs.refusal, IssuedCheckRefusal::NotBlank);
    // One voucher and its two ledger lines: the refused issue left neither a voucher head nor a
    // posting.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ?"), {leafId}), qint64(1));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10")), qint64(2));
    const DbResult row =
        Sql::first(f.db(), QStringLiteral("SELECT ID_NC, BGN, Vajh FROM K_Checks WHERE ID_CH = ?"), {leafId});
    // State 1 is the first workstation's post-dated issue; the other's at-sight issue would have
    // given 9.
    QCOMPARE(row.toInt(0), 1);
    QCOMPARE(row.toInt(1), 1);
    QCOMPARE(row.value(2).toString(), QStringLiteral("رضايي"));
}

// Two workstations make books of one bank account with overlapping serials
// at once: the second waits for the first and is refused, so no serial
// stands on two leaves. The first may also write its leaves without the
// bank account's lock (as an older program did): then the second cannot see
// them uncommitted, and the key refuses its book when they commit.
void tst_issued_checks::twoConnectionsMakeOverlappingBooks_data()
{
    QTest::addColumn<bool>("throughTheBook");
    QTest::newRow("both through the book") << true;
    QTest::newRow("leaves written without the lock") << false;
}

void tst_issued_checks::twoConnectionsMakeOverlappingBooks()
{
    QFETCH(bool, throughTheBook);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ConnectionSettings settings = f.db().settings();
    IssuedCheckResult theirs;
    {
        Transaction tx(f.db());
        QVERIFY(tx.isActive());
        if (throughTheBook) {
            // Making the book takes the bank account's lock and holds it until the commit below,
            // so the second workstation waits there before it can look for overlaps.
            QVERIFY(CreateCheckBook(f.db(), {QStringLiteral("اول"), f.bank, 0, 1001, 1010}).ok);
        } else {
            QVERIFY(f.ensureIssuedChecks());
            // Writes the same ten serials directly, past CreateCheckBook and therefore past its
            // lock.
            for (qint64 serial = 1001; serial <= 1010; ++serial)
                QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Checks (ID_D, ID_B, Code_CH) VALUES (?, ?, ?)"),
                               {f.issuedBook, f.bank, serial}));
        }
        std::thread workstation([&] {
            Database second(QStringLiteral("second_workstation"));
            if (second.open(settings))
                theirs = CreateCheckBook(second, {QStringLiteral("دوم"), f.bank, 0, 1005, 1020});
        });
        untilTheOtherWaits(f); // holding the book, or the leaves the key sees
        QVERIFY(tx.commit());
        workstation.join();
    }
    QVERIFY(!theirs.ok);
    // Both rows expect the same answer. A book refused by the key must also be reported as Overlap
    // with its first taken serial, and not as a plain database error.
    QCOMPARE(theirs.refusal, IssuedCheckRefusal::Overlap);
    QCOMPARE(theirs.serial, qint64(1005));
    // Ten leaves, ten different serials and one book: the second workstation's book row is gone
    // together with its leaves.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Checks")), qint64(10));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(DISTINCT Code_CH) FROM K_Checks")), qint64(10));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Daste")), qint64(1));
}

void tst_issued_checks::movementListsTheVouchers()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 bookId = book(f);
    const qint64 leafId = leaf(f, bookId, 1001);
    QList<MovementRow> rows;
    QVERIFY(SMA_K_Gardesh(f.db(), KhazanehLink::IssuedCheck, leafId, &rows));
    QVERIFY(rows.isEmpty()); // a blank leaf has no movement
    const IssuedCheckResult issued = IssueCheck(f.db(), issue(f, leafId, 0), newVoucher());
    const IssuedCheckResult cleared = ChangeIssuedCheckState(
        f.db(), {leafId, LeafIssued, LeafCleared, QStringLiteral("1393/08/20"), 5, QStringLiteral("1393/08/20")},
        newVoucher());
    QVERIFY(issued.ok && cleared.ok);
    // Another leaf's voucher stays out.
    QVERIFY(IssueCheck(f.db(), issue(f, leaf(f, bookId, 1002), 1), newVoucher()).ok);
    QVERIFY(SMA_K_Gardesh(f.db(), KhazanehLink::IssuedCheck, leafId, &rows));
    // Each treasury line beside each ledger line of its voucher.
    QCOMPARE(rows.size(), 8);
    // Sets, because the id and the code of a voucher repeat on its four rows.
    QSet<qint64> vouchers, ledgerCodes;
    qint64 debit = 0, credit = 0;
    for (const MovementRow &r : rows) {
        vouchers << r.sanadId;
        ledgerCodes << r.ledgerCode;
        debit += r.debit;
        credit += r.credit;
        QVERIFY(r.ledgerLineId > 0);
        QVERIFY(!r.accountName.isEmpty());
    }
    QCOMPARE(vouchers, (QSet<qint64>{issued.voucher.sanadId, cleared.voucher.sanadId}));
    QCOMPARE(ledgerCodes, (QSet<qint64>{issued.voucher.posting.voucherCode, cleared.voucher.posting.voucherCode}));
    // A ledger line appears once for each of the two treasury lines, so a voucher shows its debit
    // of 5,000,000,000 twice. Over two vouchers that makes four times the amount, and the same for
    // the credit.
    QCOMPARE(debit, 4 * 5'000'000'000LL);
    QCOMPARE(credit, debit);
    QCOMPARE(rows[0].accountCode, QStringLiteral("102")); // checks payable first
    // An unposted voucher shows its accounts with empty ledger columns.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {cleared.voucher.sanadId}));
    QVERIFY(SMA_K_Gardesh(f.db(), KhazanehLink::IssuedCheck, leafId, &rows));
    // The issue keeps its 2 * 2 = 4 rows, and the clearing's two treasury lines now appear once
    // each: 4 + 2 = 6. They come last, with 0 as the ledger line id.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.last().ledgerLineId, qint64(0));
    QCOMPARE(rows.last().sanadId, cleared.voucher.sanadId);
}

void tst_issued_checks::deleteOfTheCurrentVoucher()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 bookId = book(f);
    // A blank leaf has no voucher to delete: said so, not "deleted".
    const qint64 blank = leaf(f, bookId, 1001);
    QCOMPARE(Del_SK(f.db(), blank).refusal, KhazanehRefusal::NotFound);
    QVERIFY(!IssuedCheckLedgerVoucher(f.db(), blank).found);

    const qint64 leafId = leaf(f, bookId, 1002);
    const IssuedCheckResult issued = IssueCheck(f.db(), issue(f, leafId, 0), newVoucher());
    QVERIFY(issued.ok);
    QCOMPARE(IssuedCheckLedgerVoucher(f.db(), leafId).toInt(), issued.voucher.posting.voucherId);
    // A permanent ledger voucher keeps it.
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                   {int(SanadPermanent), issued.voucher.posting.voucherId}));
    const QStringList before = everything(f);
    QCOMPARE(Del_SK(f.db(), leafId).refusal, KhazanehRefusal::Permanent);
    QCOMPARE(everything(f), before);
    // Back to temporary, so the same call can now succeed. Nothing else differs between the
    // refused delete and this one.
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                   {int(SanadTemporary), issued.voucher.posting.voucherId}));
    QVERIFY(Del_SK(f.db(), leafId).ok);
    // The delete must take both sides, the treasury voucher and its posted ledger lines.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ?"), {leafId}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10")), qint64(0));
}

void tst_issued_checks::registerSearch_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("serials");
    const auto all = QList<qint64>{1001, 1002, 1003, 1004};
    // The test fills leaves 1001 and 1002 with issued checks and leaves 1003 and 1004 blank. An
    // empty text must list all four, although the blank ones have NULL as payee.
    QTest::newRow("no text") << int(RegisterField::Payee) << "" << all;
    QTest::newRow("serial contains") << int(RegisterField::Serial) << "00" << all;
    // The text may stand anywhere in the field: "03" finds 1003, just as "34.5" finds the account
    // number 1234.5.
    QTest::newRow("serial") << int(RegisterField::Serial) << "03" << QList<qint64>{1003};
    QTest::newRow("account") << int(RegisterField::AccountNumber) << "34.5" << all;
    QTest::newRow("payee with a quote") << int(RegisterField::Payee) << "O'B" << QList<qint64>{1002};
    // The quotes are searched for as characters. Read as part of the SQL, this text would match
    // all four leaves.
    QTest::newRow("payee quote injected") << int(RegisterField::Payee) << "' OR '1'='1" << QList<qint64>{};
    QTest::newRow("memo") << int(RegisterField::Memo) << "كالا" << QList<qint64>{1001, 1002};
    // The stored memo has the Arabic form of the letter kaf, while this text has the Persian one.
    // The search must treat both forms as the same, since the keyboard decides which one is typed.
    QTest::newRow("memo in Persian letters") << int(RegisterField::Memo) << "کالا" << QList<qint64>{1001, 1002};
    QTest::newRow("payee in Persian letters") << int(RegisterField::Payee) << "رضایی" << QList<qint64>{1001};
    QTest::newRow("serial in Persian digits") << int(RegisterField::Serial) << "۰۳" << QList<qint64>{1003};
    // In a LIKE pattern a bare percent sign matches any text and would list both issued checks. No
    // memo contains one, so the result is empty.
    QTest::newRow("percent as itself") << int(RegisterField::Memo) << "%" << QList<qint64>{};
    // The leading digits are used and the letters after them dropped, so this reads as 5000000000,
    // the amount of both issued checks.
    QTest::newRow("amount with letters") << int(RegisterField::Amount) << "5000000000abc" << QList<qint64>{1001, 1002};
    QTest::newRow("amount in Persian digits")
        << int(RegisterField::Amount) << "۵۰۰۰۰۰۰۰۰۰" << QList<qint64>{1001, 1002};
    // The number does not fit in 64 bits. It must find nothing, rather than wrap round to some
    // other amount or fail.
    QTest::newRow("amount too long to hold")
        << int(RegisterField::Amount) << "99999999999999999999999" << QList<qint64>{};
    // Text without digits counts as amount 0, which is what the two blank leaves hold.
    QTest::newRow("amount of a letter") << int(RegisterField::Amount) << "x" << QList<qint64>{1003, 1004};
    QTest::newRow("issue date") << int(RegisterField::IssueDate) << "1393/08/01" << QList<qint64>{1001, 1002};
    QTest::newRow("due date") << int(RegisterField::DueDate) << "1393/09/01" << QList<qint64>{1001, 1002};
    QTest::newRow("state") << int(RegisterField::State) << "خام" << QList<qint64>{1003, 1004};
}

void tst_issued_checks::registerSearch()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, serials);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 bookId = book(f, 1001, 1004);
    QVERIFY(IssueCheck(f.db(), issue(f, leaf(f, bookId, 1001), 0), newVoucher()).ok);
    CheckIssue second = issue(f, leaf(f, bookId, 1002), 1);
    // The apostrophe has to survive both the issue and the search, and at sight is used so that
    // the register also holds a second state.
    second.payee = QStringLiteral("O'Brien");
    QVERIFY(IssueCheck(f.db(), second, newVoucher()).ok);
    QList<RegisterRow> rows;
    QVERIFY(IssuedCheckRegister(f.db(), true, RegisterField(field), text, &rows));
    QList<qint64> got;
    for (const RegisterRow &r : rows)
        got << r.serial;
    // Compares the order too: the register lists these leaves by rising serial.
    QCOMPARE(got, serials);
}

// The register read a page at a time lists the same leaves in the same
// order as read at once, also where two bank accounts share a serial.
void tst_issued_checks::registerPages()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 other = f.value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_SFH, "
                                                "ID_H_P, ID_H_J, ID_H_E) VALUES ('9876', ?, 'بازار', 0, ?, ?, ?, ?, ?) "
                                                "RETURNING ID_B"),
                                 {f.bankName, f.accounts[0], f.heading, f.accounts[1], f.accounts[2], f.accounts[3]});
    QVERIFY(book(f, 1001, 1005) > 0);
    // The ranges 1001 to 1005 and 1003 to 1007 share three serials, so a page can end between two
    // rows with the same serial.
    QVERIFY(CreateCheckBook(f.db(), {QStringLiteral("دسته بازار"), other, 0, 1003, 1007}).ok);
    for (const bool filtered : {false, true}) {
        QList<RegisterRow> whole;
        // "100" is contained in all the serials from 1001 to 1007, so the filtered and the
        // unfiltered run must both return ten rows.
        QVERIFY(IssuedCheckRegister(f.db(), filtered, RegisterField::Serial, QStringLiteral("100"), &whole));
        QCOMPARE(whole.size(), 10);
        // Size 1 puts a page break after every row, also between equal serials. Size 3 ends with a
        // short page (3, 3, 3, 1). Size 10 fills a page exactly, so one more, empty page is needed
        // to see the end.
        for (const int size : {1, 3, 10}) {
            QList<RegisterRow> paged, page;
            do {
                // The last row read so far marks where the next page begins, and nullptr asks for
                // the first page. The call must replace what is in page, or the size check below
                // would fail.
                QVERIFY(IssuedCheckRegister(f.db(), filtered, RegisterField::Serial, QStringLiteral("100"), &page,
                                            paged.isEmpty() ? nullptr : &paged.last(), size));
                QVERIFY(page.size() <= size);
                paged += page;
            } while (page.size() == size);
            QCOMPARE(paged.size(), whole.size());
            for (int i = 0; i < whole.size(); ++i)
                QCOMPARE(paged[i].leafId, whole[i].leafId);
        }
    }
}

void tst_issued_checks::deleteMovesTheLeafBack_data()
{
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<int>("operation"); // 0: none after the issue
    QTest::addColumn<int>("back");
    // Deleting an issue leads back to blank whichever kind it was, while deleting a later
    // operation leads back only one step, to issued.
    QTest::newRow("issued") << 0 << 0 << int(LeafBlank);
    QTest::newRow("issued at sight") << 1 << 0 << int(LeafBlank);
    QTest::newRow("memorandum") << 2 << 0 << int(LeafBlank);
    QTest::newRow("cleared") << 0 << int(LeafCleared) << int(LeafIssued);
    QTest::newRow("returned") << 0 << int(LeafReturned) << int(LeafIssued);
}

// Deleting the current voucher from the register moves the leaf to the
// state before it, so the next operation finds the leaf as its vouchers
// say; a delete that is refused moves nothing.
void tst_issued_checks::deleteMovesTheLeafBack()
{
    QFETCH(int, kindIndex);
    QFETCH(int, operation);
    QFETCH(int, back);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 leafId = leaf(f, book(f), 1001);
    QVERIFY(IssueCheck(f.db(), issue(f, leafId, kindIndex), newVoucher()).ok);
    if (operation) {
        const CheckOperation op{
            leafId, LeafIssued, operation, QStringLiteral("1393/08/20"), 2, QStringLiteral("1393/08/20")};
        QVERIFY(ChangeIssuedCheckState(f.db(), op, newVoucher()).ok);
        // A permanent ledger voucher keeps the voucher and the state.
        QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = 3")));
        const QStringList before = everything(f);
        QCOMPARE(Del_SK(f.db(), leafId).refusal, KhazanehRefusal::Permanent);
        QCOMPARE(everything(f), before);
        QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = 1")));
    }
    QVERIFY(Del_SK(f.db(), leafId).ok);
    QCOMPARE(f.value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {leafId}), qint64(back));
    // An empty list means that the leaf states agree with the vouchers behind them, so the delete
    // moved state and voucher together.
    QCOMPARE(IssuedCheckMismatches(f.db()), QStringList());
    if (back == LeafBlank) {
        // The state alone is not enough: amount, payee and due date must be emptied too, or the
        // leaf would not look like one from a new book.
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Checks WHERE ID_CH = ? AND Price = 0 AND Vajh IS NULL "
                                        "AND Date_V IS NULL"),
                         {leafId}),
                 qint64(1));
        // Blank again: it can be issued anew.
        QVERIFY(IssueCheck(f.db(), issue(f, leafId, 0), newVoucher()).ok);
    } else {
        // Issued again: the other operations are open to it.
        const CheckOperation op{
            leafId, LeafIssued, LeafVoid, QStringLiteral("1393/08/21"), 2, QStringLiteral("1393/08/21")};
        QVERIFY(ChangeIssuedCheckState(f.db(), op, newVoucher()).ok);
    }
    QCOMPARE(IssuedCheckMismatches(f.db()), QStringList());
}

// A seeded run of issues, operations (now and then from a stale picture)
// and deletes of the current voucher: every leaf's state agrees with its
// vouchers, and every ledger voucher balances.
void tst_issued_checks::randomRunKeepsStatesOnTheirVouchers()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 bookId = book(f, 1001, 1008);
    QList<qint64> leaves;
    for (qint64 serial = 1001; serial <= 1008; ++serial)
        leaves << leaf(f, bookId, serial);
    // The test's own picture of what the leaves should hold. A leaf without an entry is blank.
    QMap<qint64, int> state;
    // The seed is fixed, so a failing step comes up again at the same place in the next run.
    QRandomGenerator random(31);
    int done = 0;
    for (int step = 0; step < 160; ++step) {
        const qint64 id = leaves[random.bounded(int(leaves.size()))];
        const int now = state.value(id, LeafBlank);
        const int what = random.bounded(3);
        if (what == 0) {
            const bool ok = IssueCheck(f.db(), issue(f, id, random.bounded(3)), newVoucher()).ok;
            // An issue must succeed exactly when the leaf is blank, so a wrongly accepted one
            // fails the test as surely as a wrongly refused one.
            QCOMPARE(ok, now == LeafBlank);
            if (ok)
                state[id] = int(f.value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {id}));
            done += ok;
        } else if (what == 1) {
            // About one operation in four claims that the leaf is issued, whatever it is. For a
            // leaf that is cleared or blank that is a stale picture; for an issued one it happens
            // to be right.
            const int shown = random.bounded(4) == 0 ? LeafIssued : now;
            // Gives LeafCleared plus 0 to 3, the four operations from cleared to void.
            const int operation = LeafCleared + random.bounded(4);
            const CheckOperation op{
                id, shown, operation, QStringLiteral("1393/08/20"), 2, QStringLiteral("1393/08/20")};
            const bool ok = ChangeIssuedCheckState(f.db(), op, newVoucher()).ok;
            // Both conditions are needed. A cleared leaf shown as cleared is no stale picture, yet
            // it is refused because only an issued leaf can move on.
            QCOMPARE(ok, now == LeafIssued && shown == now);
            if (ok)
                state[id] = operation;
            done += ok;
        } else {
            const bool ok = Del_SK(f.db(), id).ok;
            QCOMPARE(ok, now != LeafBlank);
            if (ok)
                state[id] = now >= LeafCleared && now <= LeafVoid ? int(LeafIssued) : int(LeafBlank);
            done += ok;
        }
        // Checked after refused steps too, so a refusal that still moved the leaf is caught at the
        // step where it happened.
        QCOMPARE(f.value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {id}),
                 qint64(state.value(id, LeafBlank)));
    }
    // Makes sure that the run was worth something: if nearly all steps were refused, the checks
    // below would pass with little behind them.
    QVERIFY2(done > 40, qPrintable(QString::number(done)));
    QCOMPARE(IssuedCheckMismatches(f.db()), QStringList());
    // Groups the ledger lines by voucher and counts the groups whose debits and credits differ.
    // The x names the subquery, which some databases require.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ID_S FROM SSanad GROUP BY ID_S "
                                    "HAVING SUM(Bed) <> SUM(Bes)) x")),
             qint64(0));
}

// Supplies main() with a QCoreApplication, so the tests run without a display; the thread and SQL
// classes used here need no more than that.
QTEST_GUILESS_MAIN(tst_issued_checks)
#include "tst_issued_checks.moc"
