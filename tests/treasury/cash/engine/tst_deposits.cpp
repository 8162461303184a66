/*
 * Checks that a deposit row in K_Variz, its treasury voucher and the ledger lines change together
 * or not at all. deposit() supplies an acceptable input and choice() the voucher decision that
 * SaveDeposit needs; an edit sets depositId and may pass the loaded copy for comparison. Snapshots
 * of the fixture's tables plus K_Variz are taken before an action and compared after a refusal or
 * an injected fault. Refusals that come from the voucher have two levels: the deposit's result
 * says Voucher, and the voucher result inside it gives the reason.
 */
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/StatementFault.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/Deposits.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QSqlQuery>
#include <QtTest>

// Cash deposits: the row, its kind-200 voucher and the ledger lines stand
// or fall together; an edit rewrites its own voucher; a bank account not in
// the list is refused; deletes are guarded by a permanent ledger voucher.
class tst_deposits : public QObject
{
    Q_OBJECT

private:
    // Leaves depositId at its default, so saving it adds a deposit. The depositor account needs no
    // sub-heading, hence the link 0.
    static Deposit deposit(TreasuryFixture &f)
    {
        Deposit d;
        d.slip = QStringLiteral("889");
        d.date = QStringLiteral("1393/08/03");
        d.amount = 4'000'000'000LL;
        d.text = QStringLiteral("فروش نقدي");
        d.bankAccountId = f.bank;
        d.depositor = {f.accounts[7], 0};
        d.userId = 2;
        d.today = QStringLiteral("1393/08/03");
        return d;
    }
    // With id 0 the question is about a new deposit. NewVoucherChooser is used even when an id is
    // given, so a test that wants the edit to stay in its ledger voucher asks with
    // KeepVoucherChooser itself.
    static AutoSanadChoice choice(TreasuryFixture &f, qint64 id = 0)
    {
        return AskDepositVoucher(f.db(), id, QStringLiteral("1393/08/03"), NewVoucherChooser());
    }
    // "<fixture account>:<debit>:<credit>" of every ledger line.
    static QStringList ledger(TreasuryFixture &f)
    {
        // Accounts appear as their position in f.accounts, which keeps the expected text free of
        // database ids; an account from elsewhere would show as -1. The last cell is Source, so
        // "0:1000:0:10" is a debit of 1000 on accounts[0].
        QStringList out;
        Sql::forEach(f.db(), QStringLiteral("SELECT ID_H, Bed, Bes, Source, ID_SA FROM SSanad ORDER BY ID_SS"), {},
                     [&](const QSqlQuery &q) {
                         out << QStringLiteral("%1:%2:%3:%4")
                                    .arg(f.accounts.indexOf(q.value(0).toLongLong()))
                                    .arg(q.value(1).toLongLong())
                                    .arg(q.value(2).toLongLong())
                                    .arg(q.value(3).toInt());
                         return true;
                     });
        return out;
    }

private slots:
    void initTestCase() { InstallChecksEngine(); }
    void depositPostsAndEditRewrites();
    void refusalsWriteNothing();
    void deleteIsGuarded();
    void editOverAChangedDepositRefused();
    void loadTellsVoucherLinesAndPermanence();
    void listViewsOfDeposits();
    void failureAtEachStepLeavesNothing_data();
    void failureAtEachStepLeavesNothing();
    void failedVoucherReadStopsTheEdit();
};

// Saves a deposit and then edits its amount and depositor, checking that the row and both vouchers
// keep their ids while the ledger lines are replaced.
void tst_deposits::depositPostsAndEditRewrites()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    // Prints the database error and its statement, because a plain false would not say which step
    // of the save failed.
    QVERIFY2(r.ok, qPrintable(r.failure.error.text() + r.failure.sql));
    // The bank account's own account is debited, the depositor credited.
    QCOMPARE(ledger(f), (QStringList{"0:4000000000:0:10", "7:0:4000000000:10"}));
    // ID_Vr ties the treasury voucher to the deposit row; reading the voucher by that link is what
    // lets a later edit or delete find it.
    const DbResult head = Sql::first(f.db(), QStringLiteral("SELECT ID_Vr, Noe_SK, BGN FROM K_Sanad"));
    QCOMPARE(head.toInt(0), r.depositId);
    QCOMPARE(head.toInt(1), qint64(200));
    QCOMPARE(head.toInt(2), qint64(0));
    Deposit d = deposit(f);
    // The id alone turns the input into an edit. No loaded copy is passed here, so nothing is
    // compared with the stored row.
    d.depositId = r.depositId;
    d.amount = 1'000;
    d.depositor = {f.accounts[6], 0};
    // KeepVoucherChooser leaves the lines in the ledger voucher they already stand in, which the
    // comparison of voucherId below relies on.
    const DepositResult edit = SaveDeposit(
        f.db(), d, AskDepositVoucher(f.db(), d.depositId, QStringLiteral("1393/08/03"), KeepVoucherChooser()));
    QVERIFY(edit.ok);
    QCOMPARE(edit.depositId, r.depositId);
    QCOMPARE(edit.voucher.sanadId, r.voucher.sanadId);
    QCOMPARE(edit.voucher.posting.voucherId, r.voucher.posting.voucherId);
    QCOMPARE(ledger(f), (QStringList{"0:1000:0:10", "6:0:1000:10"}));
    // One row with 1000 shows that the edit changed the deposit in place. An added row would give
    // a count of 2 and leave the maximum at 4,000,000,000.
    const DbResult row = Sql::first(f.db(), QStringLiteral("SELECT COUNT(*), MAX(Price) FROM K_Variz"));
    QCOMPARE(row.toInt(0), qint64(1));
    QCOMPARE(row.toInt(1), qint64(1000));
}

void tst_deposits::refusalsWriteNothing()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    QVERIFY(SaveDeposit(f.db(), deposit(f), choice(f)).ok);
    // Taken once, after one good deposit, and compared at the very end, so a single comparison
    // covers all the refusals in between.
    const QStringList before = f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr"));
    Deposit d = deposit(f);
    // An id that is not among the fixture's bank accounts.
    d.bankAccountId = f.bank + 50;
    QCOMPARE(SaveDeposit(f.db(), d, choice(f)).refusal, DepositRefusal::NoBankAccount);
    d = deposit(f);
    d.slip.clear();
    QCOMPARE(SaveDeposit(f.db(), d, choice(f)).refusal, DepositRefusal::NoSlip);
    d = deposit(f);
    d.amount = 0;
    QCOMPARE(SaveDeposit(f.db(), d, choice(f)).refusal, DepositRefusal::NoAmount);
    // A default choice posts nothing. The deposit itself is in order, so the refusal is reported
    // as one of the voucher.
    QCOMPARE(SaveDeposit(f.db(), deposit(f), AutoSanadChoice{}).refusal, DepositRefusal::Voucher);
    // A bank account without its own account: the row goes with the voucher.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Bank SET ID_H = NULL WHERE ID_B = ?"), {f.bank}));
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    QCOMPARE(r.refusal, DepositRefusal::Voucher);
    // The outer refusal says just Voucher; callers have to read the inner one to learn that the
    // bank account has no account to post to.
    QCOMPARE(r.voucher.refusal, KhazanehRefusal::NoTreasuryAccount);
    QCOMPARE(f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr")), before);
}

void tst_deposits::deleteIsGuarded()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    QVERIFY(r.ok);
    // No WHERE is needed, as the fixture holds a single ledger voucher at this point.
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadPermanent)}));
    const DepositResult guarded = DeleteDeposit(f.db(), r.depositId);
    QCOMPARE(guarded.refusal, DepositRefusal::Voucher);
    QCOMPARE(guarded.voucher.refusal, KhazanehRefusal::Permanent);
    // Two lines still standing show that the refused delete did not take part of the voucher with
    // it.
    QCOMPARE(ledger(f).size(), 2);
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadTemporary)}));
    // A commit the engine refuses is told as the commit, and leaves both.
    SetCommitFaultInjector([](const Database &) { return CommitFault::Refuse; });
    const DepositResult refusedCommit = DeleteDeposit(f.db(), r.depositId);
    SetCommitFaultInjector({});
    QVERIFY(!refusedCommit.ok);
    // The failure names COMMIT as its statement, which tells this case from a delete that failed
    // on one of its own statements.
    QCOMPARE(refusedCommit.failure.sql, QStringLiteral("COMMIT"));
    QCOMPARE(ledger(f).size(), 2);
    // The same delete now succeeds, so neither the refusal nor the rolled back attempt left
    // anything behind that blocks it.
    QVERIFY(DeleteDeposit(f.db(), r.depositId).ok);
    QCOMPARE(ledger(f), QStringList());
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM K_Variz")).toInt(), qint64(0));
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM K_Sanad")).toInt(), qint64(0));
    // Nothing left to delete: said so.
    QCOMPARE(DeleteDeposit(f.db(), r.depositId).refusal, DepositRefusal::NotFound);
}

void tst_deposits::editOverAChangedDepositRefused()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    QVERIFY(r.ok);
    // Stands for what the user has on the screen; the save compares the stored row with it.
    const LoadedDeposit shown = LoadDeposit(f.db(), r.depositId);
    QVERIFY(shown.found);
    // Another workstation changes the amount meanwhile.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Variz SET Price = 7 WHERE ID_Vr = ?"), {r.depositId}));
    // Taken after the other workstation's change, so the comparison below also shows that its
    // price of 7 was not overwritten.
    const QStringList before = f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr"));
    Deposit d = shown.deposit;
    d.text = QStringLiteral("اصلاح");
    d.userId = 2;
    d.today = QStringLiteral("1393/08/03");
    // The copy still says 4,000,000,000 where the row says 7. The edit is refused even though it
    // changes just the text, because saving it would put the old amount back.
    QCOMPARE(SaveDeposit(f.db(), d, choice(f, d.depositId), &shown.deposit).refusal, DepositRefusal::Changed);
    QCOMPARE(f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr")), before);
    // Deleted meanwhile: refused, never added again.
    QVERIFY(Del_SK_Z(f.db(), r.depositId).ok);
    // d still carries the id of the deleted deposit, so the save looks for that row and finds
    // none. The count of 0 confirms that it was not inserted anew.
    QCOMPARE(SaveDeposit(f.db(), d, choice(f), &shown.deposit).refusal, DepositRefusal::NotFound);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Variz")), qint64(0));
}

// Checks what LoadDeposit reports beside the deposit: its treasury voucher, the number of lines,
// the ledger voucher and whether that is permanent. Then it tells a failed read from a missing
// row.
void tst_deposits::loadTellsVoucherLinesAndPermanence()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    Deposit d = deposit(f);
    d.depositor = {f.accounts[0], f.heading};
    const DepositResult r = SaveDeposit(f.db(), d, choice(f));
    QVERIFY(r.ok);
    LoadedDeposit l = LoadDeposit(f.db(), r.depositId);
    QVERIFY(l.read.ok && l.found);
    // d was built before the save and has no id yet; setting it makes both sides describe the same
    // row.
    d.depositId = r.depositId;
    QVERIFY(l.deposit.sameStored(d));
    QCOMPARE(l.sanadId, r.voucher.sanadId);
    QCOMPARE(l.sanadLines, 2);
    QCOMPARE(l.ledgerId, r.voucher.posting.voucherId);
    QCOMPARE(l.ledgerCode, r.voucher.posting.voucherCode);
    QVERIFY(!l.permanent);
    // A third line (written by hand on the voucher) and a permanent voucher.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_SSanad (ID_SK, Bed, Bes, Sharh, ID_H) VALUES (?, 0, 0, '', ?)"),
                   {r.voucher.sanadId, f.accounts[5]}));
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadPermanent)}));
    l = LoadDeposit(f.db(), r.depositId);
    QCOMPARE(l.sanadLines, 3);
    QVERIFY(l.permanent);
    // A failed look-up is told apart from a deposit that is gone.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("FROM K_Variz")); });
    l = LoadDeposit(f.db(), r.depositId);
    Sql::SetFaultInjector({});
    // found is false both here and for an unknown id below. Callers must check read.ok first, or a
    // database failure would look like a deleted deposit.
    QVERIFY(!l.read.ok);
    QVERIFY(!l.found);
    l = LoadDeposit(f.db(), r.depositId + 100);
    QVERIFY(l.read.ok);
    QVERIFY(!l.found);
}

// Checks the deposit list and its counter lines, with one deposit saved by the engine and one
// inserted without any voucher.
void tst_deposits::listViewsOfDeposits()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    Deposit d = deposit(f);
    d.depositor = {f.accounts[0], f.heading};
    const DepositResult r = SaveDeposit(f.db(), d, choice(f));
    QVERIFY(r.ok);
    // A deposit without a voucher (written by hand) is listed all the same.
    const qint64 bare = f.value(QStringLiteral("INSERT INTO K_Variz (SN_Vr, Date_Vr, Price, Matn, ID_B, ID_H) "
                                               "VALUES ('12', '1393/08/04', 5, '', ?, ?) RETURNING ID_Vr"),
                                {f.bank, f.accounts[7]});
    const DbResult row = Sql::first(f.db(),
                                    QStringLiteral("SELECT ID_SK, Matn, Price, Date_Vr, SN_Vr, NNorek "
                                                   "FROM CH_Variz WHERE ID_Vr = ?"),
                                    {r.depositId});
    QVERIFY(row.found);
    QCOMPARE(row.toInt(0), r.voucher.sanadId);
    QCOMPARE(row.value(1).toString(), d.text);
    QCOMPARE(row.toInt(2), d.amount);
    QCOMPARE(row.value(3).toString(), d.date);
    QCOMPARE(row.value(4).toString(), d.slip);
    QCOMPARE(row.value(5).toString(), QStringLiteral("1234.5"));
    // The bare deposit has no treasury voucher to join, so its ID_SK is NULL and the row still has
    // to appear in the list.
    QVERIFY(Sql::first(f.db(), QStringLiteral("SELECT ID_SK FROM CH_Variz WHERE ID_Vr = ?"), {bare}).value(0).isNull());
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM CH_Variz")), qint64(2));
    // The counter line alone: the depositor, with the amount although it
    // stands on the credit side; the bank account's own line is not shown.
    QStringList lines;
    // Read without a filter, so the comparison with a single expected line also shows that the
    // bare deposit adds none.
    Sql::forEach(f.db(), QStringLiteral("SELECT ID_SK, ID_H, ID_SFH, Code_H, Name_SF, Price FROM CH_Variz_Taraf"), {},
                 [&](const QSqlQuery &q) {
                     QStringList cells;
                     for (int i = 0; i < 6; ++i)
                         cells << q.value(i).toString();
                     lines << cells.join(QLatin1Char('|'));
                     return true;
                 });
    QCOMPARE(lines, (QStringList{QStringLiteral("%1|%2|%3|101|تفصيلي|4000000000")
                                     .arg(r.voucher.sanadId)
                                     .arg(f.accounts[0])
                                     .arg(f.heading)}));
    // A deposit without a voucher has nothing to protect: it goes alone.
    QVERIFY(Del_SK_Z(f.db(), bare).ok);
    // The other deposit must come through untouched: one row stays in the list and its two ledger
    // lines remain.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM CH_Variz")), qint64(1));
    QCOMPARE(ledger(f).size(), 2);
}

void tst_deposits::failureAtEachStepLeavesNothing_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("new") << 0;
    QTest::newRow("edit") << 1;
    QTest::newRow("delete") << 2;
}

// All runs share one fixture, which works because each failed run is checked to have put the
// database back to the same snapshot. The run that gets through is the last.
void tst_deposits::failureAtEachStepLeavesNothing()
{
    QFETCH(int, action);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult first = SaveDeposit(f.db(), deposit(f), choice(f));
    QVERIFY(first.ok);
    Deposit d = deposit(f);
    // Loaded for every action but passed on by the edit alone. It is declared here because the
    // action takes its address on each run.
    const LoadedDeposit loaded = LoadDeposit(f.db(), first.depositId);
    if (action == 1) {
        d = loaded.deposit;
        d.amount = 300;
        d.depositor = {f.accounts[6], 0};
        d.userId = 2;
        d.today = QStringLiteral("1393/08/03");
    }
    const QStringList before = f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr"));
    // Asked once, before the faults begin. For a new deposit or a delete d has no id, so the
    // question is about a new deposit; the delete does not use the answer.
    const AutoSanadChoice c = choice(f, d.depositId);
    // Every statement in turn fails, until the whole action runs through.
    const int statements = FailEachStatement([&](StatementFault &fault) {
        const DepositResult r = fault.during([&] {
            return action == 2 ? Del_SK_Z(f.db(), first.depositId)
                               : SaveDeposit(f.db(), d, c, action == 1 ? &loaded.deposit : nullptr);
        });
        if (!fault.reached()) {
            QVERIFY(r.ok);
            // A new deposit adds two lines to the two of the first one, giving 4. An edit replaces
            // its own and stays at 2, and a delete leaves 0.
            QCOMPARE(ledger(f).size(), action == 2 ? 0 : action == 0 ? 4 : 2);
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        // Whichever statement fails, the outer refusal is DatabaseError, never Voucher, even when
        // the fault falls inside the voucher's part of the work.
        QCOMPARE(r.refusal, DepositRefusal::DatabaseError);
        QCOMPARE(f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr")), before);
    });
    // Makes sure that several statements were really tried; a run that met no fault at once would
    // otherwise pass without proving anything.
    QVERIFY(statements >= 4);
}

// The read of the deposit's treasury voucher fails: nothing is proposed and
// the save reports the failure.
void tst_deposits::failedVoucherReadStopsTheEdit()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult first = SaveDeposit(f.db(), deposit(f), choice(f));
    QVERIFY(first.ok);
    Deposit d = deposit(f);
    d.depositId = first.depositId;
    d.amount = 9;
    const QStringList before = f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr"));
    bool asked = false;
    // Just the look-up of the deposit's treasury voucher fails, by the beginning of its statement.
    // A chooser called after that would set asked and offer a new posting.
    Sql::SetFaultInjector(
        [](const QString &sql) { return !sql.startsWith(QLatin1String("SELECT ID_SK FROM K_Sanad")); });
    const AutoSanadChoice c = AskDepositVoucher(f.db(), d.depositId, d.date, [&](const AutoSanadProposal &) {
        asked = true;
        return AutoSanadChoice{true, 0, QString()};
    });
    Sql::SetFaultInjector({});
    QVERIFY(!asked);
    QVERIFY(c.readFailed);
    // Runs with the injector cleared, so DatabaseError can only come from the failure recorded in
    // c. Without that record the save would have to treat the choice as one not made.
    const DepositResult r = SaveDeposit(f.db(), d, c);
    QCOMPARE(r.refusal, DepositRefusal::DatabaseError);
    QVERIFY(!r.failure.error.text().isEmpty());
    QCOMPARE(f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr")), before);
}

QTEST_GUILESS_MAIN(tst_deposits)
#include "tst_deposits.moc"
