#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/Deposits.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QtTest>

// Cash deposits: the row, its kind-200 voucher and the ledger lines stand
// or fall together; an edit rewrites its own voucher; a bank account not in
// the list is refused; deletes are guarded by a permanent ledger voucher.
class tst_deposits : public QObject
{
    Q_OBJECT

private:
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
    static AutoSanadChoice choice(TreasuryFixture &f, qint64 id = 0)
    {
        return AskDepositVoucher(f.db(), id, QStringLiteral("1393/08/03"), NewVoucherChooser());
    }
    // "<fixture account>:<debit>:<credit>" of every ledger line.
    static QStringList ledger(TreasuryFixture &f)
    {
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
};

void tst_deposits::depositPostsAndEditRewrites()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    QVERIFY2(r.ok, qPrintable(r.failure.error.text() + r.failure.sql));
    // The bank account's own account is debited, the depositor credited.
    QCOMPARE(ledger(f), (QStringList{"0:4000000000:0:10", "7:0:4000000000:10"}));
    const DbResult head = Sql::first(f.db(), QStringLiteral("SELECT ID_Vr, Noe_SK, BGN FROM K_Sanad"));
    QCOMPARE(head.toInt(0), r.depositId);
    QCOMPARE(head.toInt(1), qint64(200));
    QCOMPARE(head.toInt(2), qint64(0));
    Deposit d = deposit(f);
    d.depositId = r.depositId;
    d.amount = 1'000;
    d.depositor = {f.accounts[6], 0};
    const DepositResult edit = SaveDeposit(
        f.db(), d, AskDepositVoucher(f.db(), d.depositId, QStringLiteral("1393/08/03"), KeepVoucherChooser()));
    QVERIFY(edit.ok);
    QCOMPARE(edit.depositId, r.depositId);
    QCOMPARE(edit.voucher.sanadId, r.voucher.sanadId);
    QCOMPARE(edit.voucher.ledgerId, r.voucher.ledgerId);
    QCOMPARE(ledger(f), (QStringList{"0:1000:0:10", "6:0:1000:10"}));
    const DbResult row = Sql::first(f.db(), QStringLiteral("SELECT COUNT(*), MAX(Price) FROM K_Variz"));
    QCOMPARE(row.toInt(0), qint64(1));
    QCOMPARE(row.toInt(1), qint64(1000));
}

void tst_deposits::refusalsWriteNothing()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    QVERIFY(SaveDeposit(f.db(), deposit(f), choice(f)).ok);
    const QStringList before = f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr"));
    Deposit d = deposit(f);
    d.bankAccountId = f.bank + 50;
    QCOMPARE(SaveDeposit(f.db(), d, choice(f)).refusal, DepositRefusal::NoBankAccount);
    d = deposit(f);
    d.slip.clear();
    QCOMPARE(SaveDeposit(f.db(), d, choice(f)).refusal, DepositRefusal::NoSlip);
    d = deposit(f);
    d.amount = 0;
    QCOMPARE(SaveDeposit(f.db(), d, choice(f)).refusal, DepositRefusal::NoAmount);
    QCOMPARE(SaveDeposit(f.db(), deposit(f), AutoSanadChoice{}).refusal, DepositRefusal::Voucher);
    // A bank account without its own account: the row goes with the voucher.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Bank SET ID_H = NULL WHERE ID_B = ?"), {f.bank}));
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    QCOMPARE(r.refusal, DepositRefusal::Voucher);
    QCOMPARE(r.voucher.refusal, KhazanehRefusal::NoTreasuryAccount);
    QCOMPARE(f.all() + f.rows(QStringLiteral("K_Variz"), QStringLiteral("ID_Vr")), before);
}

void tst_deposits::deleteIsGuarded()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const DepositResult r = SaveDeposit(f.db(), deposit(f), choice(f));
    QVERIFY(r.ok);
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadPermanent)}));
    const DepositResult guarded = DeleteDeposit(f.db(), r.depositId);
    QCOMPARE(guarded.refusal, DepositRefusal::Voucher);
    QCOMPARE(guarded.voucher.refusal, KhazanehRefusal::Permanent);
    QCOMPARE(ledger(f).size(), 2);
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadTemporary)}));
    QVERIFY(DeleteDeposit(f.db(), r.depositId).ok);
    QCOMPARE(ledger(f), QStringList());
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM K_Variz")).toInt(), qint64(0));
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM K_Sanad")).toInt(), qint64(0));
    // Nothing left to delete: said so.
    QCOMPARE(DeleteDeposit(f.db(), r.depositId).refusal, DepositRefusal::NotFound);
}

QTEST_GUILESS_MAIN(tst_deposits)
#include "tst_deposits.moc"
