/*
 * Covers deposits from both of their windows: the one that enters or edits a deposit, and the list
 * that searches, shows the counter line and deletes. add() stores deposits through the engine when
 * a test needs them beforehand, and ledger() turns the posted lines into short texts, so one
 * comparison checks accounts, sides, amounts and order together. Each test gets its own fixture
 * from init(). Refusals are checked by the last prompt and by the rows left in the tables, so the
 * prompt log has to be cleared wherever an earlier prompt could satisfy a later check.
 */
#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/engine/CashDocuments.h"
#include "treasury/cash/engine/Deposits.h"
#include "treasury/cash/frmK_Variz.h"
#include "treasury/cash/frmK_Variz_Edit.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/TreasuryTexts.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The deposit window and the deposits' list: a deposit typed and saved
// with its ledger lines, the window cleared for the next; an edit that
// rewrites its own voucher; a permanent ledger voucher making the window
// read-only and refusing the list's delete.
class tst_deposit_windows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDepositSavesAndClears();
    void bankAccountPickedIsKept_data();
    void bankAccountPickedIsKept();
    void editLockedAmountAndPermanent();
    void depositListSearchCounterLinesAndDelete();

private:
    Database &db() { return m_f->db(); }
    static QPushButton *button(QWidget *form, const char *name)
    {
        return qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
    }
    static void click(QWidget *form, const char *name) { Drive::click(form, name, Drive::Require::Present); }
    // In the deposit window element 0 is the bank account number, 1 the slip number and 2 the free
    // text; in the list window 0 is the search text.
    static QLineEdit *text(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    static Z_Price *price(QWidget *form)
    {
        return qobject_cast<Z_Price *>(FindControlElement(form, QStringLiteral("Z_Price"), 0));
    }
    // A grid that has no model yet counts as empty.
    static int rows(QTableView *g) { return g->model() ? g->model()->rowCount() : 0; }
    DepositResult add(const QString &slip, qint64 amount, const QString &text)
    {
        Deposit d;
        d.slip = slip;
        // The last digit of the slip becomes the day: "401" gives 1393/08/01 and "402" gives
        // 1393/08/02. A slip must therefore end in 1 to 9 to make a real date.
        d.date = QStringLiteral("1393/08/0") + slip.right(1);
        d.amount = amount;
        d.text = text;
        d.bankAccountId = m_f->bank;
        d.depositor = {m_f->accounts[7], 0};
        d.today = Today;
        // The voucher is asked for before the save starts, for the deposit's own date, so d.date
        // must be set by then.
        return SaveDeposit(db(), d, AskDepositVoucher(db(), 0, d.date, NewVoucherChooser()));
    }
    // "<fixture account>:<debit>:<credit>" of every ledger line.
    QStringList ledger()
    {
        QStringList out;
        // Ordered by line id, so the texts follow the order of posting. Accounts are given by
        // their place in the fixture list, which keeps expected texts free of row ids: "7:0:800"
        // is account 7 credited with 800. An account outside the list would read -1.
        Sql::forEach(db(), QStringLiteral("SELECT ID_H, Bed, Bes FROM SSanad ORDER BY ID_SS"), {},
                     [&](const QSqlQuery &q) {
                         out << QStringLiteral("%1:%2:%3")
                                    .arg(m_f->accounts.indexOf(q.value(0).toLongLong()))
                                    .arg(q.value(1).toLongLong())
                                    .arg(q.value(2).toLongLong());
                         return true;
                     });
        return out;
    }

    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_deposit_windows::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Lent, QStringLiteral("1393/08/05")));
}

void tst_deposit_windows::cleanup()
{
    // Must come before the reset, while the database the pickers were given still exists.
    PickerData::setConnection(nullptr);
    m_f.reset();
}

void tst_deposit_windows::newDepositSavesAndClears()
{
    // The test builds the window directly, which would work even if it were not registered, so the
    // registration under its name is checked separately.
    QVERIFY(FindOpener(QStringLiteral("frmK_Variz")));
    ScriptedMessages answers({}, AnswerYes);
    frmK_Variz w(db(), 0);
    ShowForm(&w, false);
    QCOMPARE(w.windowTitle(), CashTexts::VarizCaption);
    auto *banks = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    // No bank account is preselected, even when the fixture has just one to offer.
    QCOMPARE(banks->currentIndex(), -1);

    // No depositor: refused before anything is written.
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), CoreTexts::FillAllFields);

    auto *account = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0));
    account->SetID_H(m_f->accounts[7]);
    // The typed account number chooses the bank account in the list.
    text(&w, 0)->setText(QStringLiteral("1234.5"));
    // The signal is emitted by hand because setText does not raise it; the lookup runs when the
    // field is left.
    emit text(&w, 0)->editingFinished();
    QCOMPARE(ComboId(banks).toLongLong(), m_f->bank);
    price(&w)->SetText(QStringLiteral("2500000"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LblPrice"))->text(), price(&w)->Horof());
    // No slip number yet: refused.
    answers.clear();
    // The log was emptied just before, because the first refusal left the same text and would
    // satisfy this check on its own.
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), CoreTexts::FillAllFields);
    // A refused save leaves no row behind.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz")), qint64(0));

    text(&w, 1)->setText(QStringLiteral("5566"));
    text(&w, 2)->setText(QStringLiteral("فروش روز"));
    answers.clear();
    click(&w, "cmdSave");
    QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
    QCOMPARE(answers.lastPrompt(), CashTexts::Saved);
    // The bank account's own account is debited, the depositor credited.
    QCOMPARE(ledger(), (QStringList{"0:2500000:0", "7:0:2500000"}));
    const DbResult row =
        Sql::first(db(), QStringLiteral("SELECT SN_Vr, Date_Vr, Price, Matn, ID_B, ID_H FROM K_Variz"));
    QCOMPARE(row.value(0).toString(), QStringLiteral("5566"));
    // The date was not typed, so the window supplied Today.
    QCOMPARE(row.value(1).toString(), Today);
    QCOMPARE(row.toInt(2), qint64(2500000));
    QCOMPARE(row.value(3).toString(), QStringLiteral("فروش روز"));
    QCOMPARE(row.toInt(4), m_f->bank);
    QCOMPARE(row.toInt(5), m_f->accounts[7]);

    // The window is cleared for the next deposit, which is a new one.
    QCOMPARE(w.currentId(), qint64(0));
    // The id went back to 0 along with the fields. Had it stayed, the next save would rewrite the
    // first deposit instead of adding a second.
    QVERIFY(text(&w, 1)->text().isEmpty());
    QCOMPARE(banks->currentIndex(), -1);
    account->SetID_H(m_f->accounts[6]);
    // Choosing the bank account in the list shows its number.
    QVERIFY(SelectComboId(banks, m_f->bank));
    // Changing a combo's index from code does not emit activated, which Qt keeps for the user's
    // own choice, so the test emits it to have the number filled in.
    emit banks->activated(banks->currentIndex());
    QCOMPARE(text(&w, 0)->text(), QStringLiteral("1234.5"));
    price(&w)->SetText(QStringLiteral("700"));
    // The free text stays empty for this deposit and the save is still accepted; the slip number
    // is what it cannot do without.
    text(&w, 1)->setText(QStringLiteral("5567"));
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), CashTexts::Saved);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz")), qint64(2));
    // Each deposit has a treasury voucher of its own. The kind 200 is also what the list window is
    // opened with.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE Noe_SK = 200")), qint64(2));
}

// Two accounts of one number: the one picked in the list is saved (its
// own ledger account debited), though the number box shows a number the
// first account has too; a typed number of both is told and saves nothing.
void tst_deposit_windows::bankAccountPickedIsKept_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("picked in the list") << false;
    QTest::newRow("number typed") << true;
}

void tst_deposit_windows::bankAccountPickedIsKept()
{
    QFETCH(bool, typed);
    // The twin must exist before the window opens, so that the list offers both accounts.
    const qint64 twin = m_f->twinBank();
    QVERIFY(twin > 0);
    ScriptedMessages answers({}, AnswerYes);
    frmK_Variz w(db(), 0);
    ShowForm(&w, false);
    auto *banks = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    if (typed) {
        text(&w, 0)->setText(QStringLiteral("1234.5"));
    } else {
        QVERIFY(SelectComboId(banks, twin));
        emit banks->activated(banks->currentIndex());
        QCOMPARE(text(&w, 0)->text(), QStringLiteral("1234.5"));
    }
    // Both cases leave the number box holding the same text. After a pick this must not start a
    // new lookup, which would find two accounts and drop the choice.
    emit text(&w, 0)->editingFinished();
    // A typed number that fits both accounts selects none, and ComboId then reads as 0.
    QCOMPARE(ComboId(banks).toLongLong(), typed ? 0 : twin);
    // The shared number is told as soon as the field is left, before any save; a pick from the
    // list brings no prompt.
    QCOMPARE(answers.count(), typed ? 1 : 0);
    price(&w)->SetText(QStringLiteral("800"));
    text(&w, 1)->setText(QStringLiteral("5568"));
    click(&w, "cmdSave");
    if (typed) {
        // The save is refused for the shared number and not with the general FillAllFields text,
        // though no account is selected.
        QCOMPARE(answers.lastPrompt(), TreasuryTexts::SharedAccountNumber);
        QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz")), qint64(0));
        return;
    }
    QCOMPARE(answers.lastPrompt(), CashTexts::Saved);
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_B FROM K_Variz")), twin);
    // The twin posts to account 1 while the first bank account posts to account 0, so a mixed-up
    // choice would read "0:800:0".
    QCOMPARE(ledger(), (QStringList{"1:800:0", "7:0:800"}));
}

void tst_deposit_windows::editLockedAmountAndPermanent()
{
    const DepositResult r = add(QStringLiteral("881"), 900, QStringLiteral("واريز"));
    QVERIFY(r.ok);
    ScriptedMessages answers({}, AnswerYes);
    // The chooser is program-wide, so it has to be in place before the edit is saved.
    SetProgramAutoSanadChooser(ProposalChooser());
    {
        frmK_Variz w(db(), r.depositId);
        ShowForm(&w, false);
        QCOMPARE(text(&w, 1)->text(), QStringLiteral("881"));
        // The stored deposit holds the bank account's id, and the window turns it back into the
        // number.
        QCOMPARE(text(&w, 0)->text(), QStringLiteral("1234.5"));
        QCOMPARE(price(&w)->amount(), qint64(900));
        // With just the deposit's own pair of treasury lines the amount may be changed.
        QVERIFY(!price(&w)->Locked());
        text(&w, 2)->setText(QStringLiteral("اصلاح شده"));
        price(&w)->SetText(QStringLiteral("950"));
        click(&w, "cmdSave");
        QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
    }
    // The same row, the same treasury voucher, the same ledger voucher.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz")), qint64(1));
    QCOMPARE(m_f->value(QStringLiteral("SELECT Price FROM K_Variz WHERE ID_Vr = ?"), {r.depositId}), qint64(950));
    QCOMPARE(DepositVoucherOf(db(), r.depositId), r.voucher.sanadId);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), qint64(1));
    // The pair is rewritten in place: lines of the old 900 would show here as extra entries.
    QCOMPARE(ledger(), (QStringList{"0:950:0", "7:0:950"}));

    // A third treasury line locks the amount; a permanent ledger voucher
    // opens the window read-only, with the way out only.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_SSanad (ID_SK, Bed, Bes, Sharh, ID_H) VALUES (?, 0, 0, '', ?)"),
                      {r.voucher.sanadId, m_f->accounts[5]}));
    {
        // The added line is 0 on both sides, so the lock depends on the line being there and not
        // on its amount. Only the amount is closed; saving stays possible.
        frmK_Variz w(db(), r.depositId);
        ShowForm(&w, false);
        QVERIFY(price(&w)->Locked());
        QVERIFY(button(&w, "cmdSave")->isEnabled());
    }
    // No condition is needed, as the count above showed a single ledger voucher.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadPermanent)}));
    answers.clear();
    // A new window is opened because the voucher's state is looked at on opening.
    frmK_Variz w(db(), r.depositId);
    ShowForm(&w, false);
    QCOMPARE(answers.lastPrompt(), CashTexts::PermanentVoucher);
    QVERIFY(!button(&w, "cmdSave")->isEnabled());
    QVERIFY(!text(&w, 1)->isEnabled());
    QVERIFY(button(&w, "cmdExit")->isEnabled());
}

void tst_deposit_windows::depositListSearchCounterLinesAndDelete()
{
    const DepositResult first = add(QStringLiteral("401"), 500, QStringLiteral("اجاره"));
    // The apostrophe is there for the search below, where it would break a statement built by
    // pasting the text in.
    const DepositResult second = add(QStringLiteral("402"), 800, QStringLiteral("فروش's"));
    QVERIFY(first.ok && second.ok);
    // A payment is not a deposit.
    CashDocument payment;
    payment.kind = CashPayment;
    payment.boxId = m_f->box;
    payment.amount = 300;
    payment.date = QStringLiteral("1393/08/01");
    payment.accountId = m_f->accounts[7];
    QVERIFY(SaveCashDocument(db(), payment, nullptr,
                             AskCashDocumentVoucher(db(), 0, CashPayment, payment.date, NewVoucherChooser()), Today)
                .ok);

    ScriptedMessages answers({}, AnswerYes);
    // Opened for kind 200, so the payment stored above must stay out: two rows, not three.
    frmK_Variz_Edit w(db(), 200);
    ShowForm(&w, false);
    QCOMPARE(w.windowTitle(), CashTexts::DepositsCaption);
    QCOMPARE(rows(w.grid(0)), 2);
    QCOMPARE(w.grid(0)->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("شماره سريال"));
    // Column 0 carries the deposit's id, which the checks below use to tell which row a search
    // found.
    QCOMPARE(w.grid(0)->model()->index(0, 0).data().toLongLong(), first.depositId);
    QCOMPARE(w.grid(0)->model()->index(0, 2).data().toLongLong(), first.voucher.posting.voucherCode);
    QCOMPARE(w.grid(0)->model()->index(0, 7).data().toString(), QStringLiteral("1234.5"));

    // The typed text is a value, never statement text.
    auto *field = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    QCOMPARE(field->itemText(1), QStringLiteral("سريال چك"));
    // Field 4 searches the free text, and a part of it is enough: "'s" finds the deposit whose
    // text ends with it.
    field->setCurrentIndex(4);
    text(&w, 0)->setText(QStringLiteral("'s"));
    click(&w, "cmdFind");
    QCOMPARE(rows(w.grid(0)), 1);
    QCOMPARE(w.grid(0)->model()->index(0, 0).data().toLongLong(), second.depositId);
    field->setCurrentIndex(1);
    text(&w, 0)->setText(QStringLiteral("401"));
    click(&w, "cmdFind");
    // The previous search had left only the second deposit, so finding the first shows that a
    // search starts from all deposits and not from the rows on screen.
    QCOMPARE(rows(w.grid(0)), 1);
    QCOMPARE(w.grid(0)->model()->index(0, 0).data().toLongLong(), first.depositId);

    // The counter line: the depositor, for the amount.
    w.grid(0)->setCurrentIndex(w.grid(0)->model()->index(0, 3));
    // The button works on the current row, which is why one was made current first.
    click(&w, "cmdNext");
    QVERIFY(!w.grid(1)->isHidden());
    QCOMPARE(rows(w.grid(1)), 1);
    // The user role carries the raw account id and amount. The bank's own side is left out, so a
    // deposit of 500 shows one line, the depositor's.
    QCOMPARE(w.grid(1)->model()->index(0, 1).data(Qt::UserRole).toLongLong(), m_f->accounts[7]);
    QCOMPARE(w.grid(1)->model()->index(0, 5).data(Qt::UserRole).toLongLong(), qint64(500));
    click(&w, "cmdPer");
    QCOMPARE(w.windowTitle(), CashTexts::DepositsCaption);

    // A permanent ledger voucher protects the deposit.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                      {int(SanadPermanent), first.voucher.posting.voucherId}));
    // Coming back from the counter line, a row is made current again before the delete, which acts
    // on the current one.
    w.grid(0)->setCurrentIndex(w.grid(0)->model()->index(0, 3));
    click(&w, "cmdDelete");
    // The question comes first and the refusal after it, so it is the last prompt but one. Its
    // date is the day add() derived from slip 401.
    QCOMPARE(answers.asked().at(answers.count() - 2).prompt,
             CashTexts::DepositDeleteQuestion + QStringLiteral("1393/08/01") + CashTexts::DeleteQuestionEnd);
    QCOMPARE(answers.lastPrompt(), CashTexts::PermanentVoucher);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz WHERE ID_Vr = ?"), {first.depositId}), qint64(1));
    // Back to temporary, so that the next deletes are decided by the answer alone.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                      {int(SanadTemporary), first.voucher.posting.voucherId}));

    // Answered No: nothing goes; Yes: the deposit and its vouchers go.
    answers.push(AnswerNo);
    // The pushed No serves this one question; the following delete falls back to the standing Yes.
    click(&w, "cmdDelete");
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz WHERE ID_Vr = ?"), {first.depositId}), qint64(1));
    w.grid(0)->setCurrentIndex(w.grid(0)->model()->index(0, 3));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CashTexts::Deleted);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz WHERE ID_Vr = ?"), {first.depositId}), qint64(0));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {first.voucher.sanadId}),
             qint64(0));
    // Ledger lines point to their treasury voucher through ID_SA, so this finds any left behind
    // once that voucher has gone.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10 AND ID_SA = ?"),
                        {first.voucher.sanadId}),
             qint64(0));
    // The search for slip 401 is still in force after the delete, so the grid is empty although
    // the second deposit remains in the table.
    QCOMPARE(rows(w.grid(0)), 0);
    // The other deposit and the payment stand.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Variz")), qint64(1));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Naghd")), qint64(1));
}

QTEST_MAIN(tst_deposit_windows)
#include "tst_deposit_windows.moc"
