#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/PeriodDates.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/cash/frmK_VKharg.h"
#include "treasury/cash/frmK_Vnorek.h"
#include "treasury/cash/frmK_Vvosol.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/TreasuryTexts.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Drive::click;

// The received-check operation windows: an event confirmed and saved
// moves the check with its voucher; a window that shows a state another
// window has changed since writes nothing and says so; hand-over to a
// party chosen in the picker.
class tst_received_check_windows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void collectAndStaleWindow();
    void handOverThenReturn();
    void handOverToASubHeadingTypedAfterAClick();
    void sendToBankByTheListsId();
    void sendToBankKeepsThePickedOfTwoAccounts();

private:
    Database &db() { return m_f->db(); }
    // Clicks `button` with every question answered yes; what the user was
    // told last.
    static QString answerTo(QWidget *form, const char *button)
    {
        ScriptedMessages answers({}, AnswerYes);
        click(form, button);
        return answers.lastPrompt();
    }
    static QString label(QWidget *form, int i)
    {
        auto *l = qobject_cast<QLabel *>(FindControlElement(form, QStringLiteral("Slbl"), i));
        return l ? l->text() : QStringLiteral("<none>");
    }
    qint64 receive()
    {
        ReceivedCheck c;
        c.accountNumber = QStringLiteral("4455");
        c.bankNameId = m_f->bankName;
        c.branch = QStringLiteral("مركزي");
        c.serial = QStringLiteral("7001");
        c.dateReceived = QStringLiteral("1393/08/01");
        c.amount = 1'250'000;
        c.dueDate = QStringLiteral("1393/12/15");
        c.payer = {m_f->accounts[7], 0};
        c.cashBoxId = m_f->box;
        c.today = c.dateReceived;
        const ReceivedCheckResult r =
            SaveReceivedCheck(db(), c, AskReceivedCheckVoucher(db(), 0, c.dateReceived, true, NewVoucherChooser()));
        return r.checkId;
    }
    // A received check in the cash box, current for the hand-over window.
    qint64 toHandOver()
    {
        const qint64 id = receive();
        CurCheckID = id;
        CheckState = 11;
        CheckOpCode = 20;
        return id;
    }
    qint64 state(qint64 id)
    {
        return Sql::first(db(), QStringLiteral("SELECT ID_NC FROM K_VCheck WHERE ID_CV = ?"), {id}).toInt();
    }

    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_received_check_windows::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Working, QStringLiteral("1393/08/10")));
}

void tst_received_check_windows::cleanup()
{
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_f.reset();
}

void tst_received_check_windows::collectAndStaleWindow()
{
    const qint64 id = receive();
    QVERIFY(id > 0);
    CurCheckID = id;
    CheckState = 11;
    CheckOpCode = 12;
    frmK_Vvosol first;
    first.ensureLoaded();
    first.show();
    QCOMPARE(first.windowTitle(), QStringLiteral("اعلام وصول"));
    QCOMPARE(label(&first, 2), QStringLiteral("7001"));
    QCOMPARE(label(&first, 3), QStringLiteral("1,250,000")); // grouped as every amount is
    // A second window shows the same check in the cash box.
    frmK_Vvosol second;
    second.ensureLoaded();
    second.show();
    QCOMPARE(answerTo(&first, "CmdVosol"), ReceivedCheckText::Saved);
    QCOMPARE(state(id), qint64(12));
    QCOMPARE(CheckOpCode, 0);
    QVERIFY(!first.isVisible());
    const QStringList before = m_f->all();
    {
        ScriptedMessages answers({}, AnswerYes);
        CheckOpCode = 12;
        click(&second, "CmdVosol");
        QCOMPARE(answers.lastPrompt(), ReceivedCheckText::StateChanged);
    }
    QCOMPARE(m_f->all(), before);
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE Noe_SK = 12")).toInt(), qint64(1));
}

void tst_received_check_windows::handOverThenReturn()
{
    const qint64 id = toHandOver();
    frmK_VKharg w;
    w.ensureLoaded();
    w.show();
    // No receiver: refused before anything is asked.
    QCOMPARE(answerTo(&w, "cmdSave"), CoreTexts::FillAllFields);
    auto *receiver = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0));
    QVERIFY(receiver);
    receiver->SetID_H(m_f->accounts[6]);
    QCOMPARE(answerTo(&w, "cmdSave"), ReceivedCheckText::Saved);
    QCOMPARE(state(id), qint64(21));
    // The return window shows the party that holds the check.
    CheckState = 21;
    CheckOpCode = 23;
    frmK_Vvosol back;
    back.ensureLoaded();
    back.show();
    QCOMPARE(back.windowTitle(), QStringLiteral("اعلام برگشت"));
    QCOMPARE(label(&back, 7), QStringLiteral("107"));
    {
        ScriptedMessages answers({}, AnswerYes);
        click(&back, "CmdVosol");
    }
    QCOMPARE(state(id), qint64(23));
    QCOMPARE(ReceivedCheckMismatches(db()), QStringList());
}

// The sub-heading box offers the receiver's headings as soon as it has the
// focus, also when it was reached with the mouse: the first save takes it.
void tst_received_check_windows::handOverToASubHeadingTypedAfterAClick()
{
    const qint64 id = toHandOver();
    frmK_VKharg w;
    w.ensureLoaded();
    w.show();
    Drive::activate(&w);
    auto *receiver = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0));
    auto *heading = qobject_cast<Z_Sarfasl *>(FindControlElement(&w, QStringLiteral("Z_Sarfasl"), 0));
    QVERIFY(receiver && heading);
    receiver->SetID_H(m_f->accounts[0]);
    QTest::mouseClick(heading->codeBox(), Qt::LeftButton);
    QVERIFY(heading->codeBox()->hasFocus());
    QTest::keyClicks(heading->codeBox(), QStringLiteral("0001"));
    QCOMPARE(answerTo(&w, "cmdSave"), ReceivedCheckText::Saved);
    QCOMPARE(state(id), qint64(21));
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT l.ID_SFH FROM K_SSanad l JOIN K_Sanad h ON h.ID_SK = l.ID_SK "
                                             "WHERE h.Noe_SK = 21 AND l.ID_B IS NULL"))
                 .toInt(),
             m_f->heading);
}

void tst_received_check_windows::sendToBankByTheListsId()
{
    const qint64 id = receive();
    CurCheckID = id;
    CheckState = 11;
    CheckOpCode = 30;
    frmK_Vnorek w;
    w.ensureLoaded();
    w.show();
    QCOMPARE(w.windowTitle(), ReceivedCheckText::ToBankCaption);
    QCOMPARE(label(&w, 3), QStringLiteral("1,250,000"));
    auto *number = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0));
    auto *bank = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    QVERIFY(number && bank);
    // A number of no bank account leaves the list empty: refused.
    number->setText(QStringLiteral("999"));
    QCOMPARE(answerTo(&w, "cmdSave"), CoreTexts::FillAllFields);
    QCOMPARE(state(id), qint64(11));
    number->setText(QStringLiteral("1234.5"));
    QCOMPARE(answerTo(&w, "cmdSave"), ReceivedCheckText::Saved);
    QCOMPARE(state(id), qint64(31));
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT l.ID_B FROM K_SSanad l JOIN K_Sanad h ON h.ID_SK = l.ID_SK "
                                             "WHERE h.Noe_SK = 31 AND l.ID_B IS NOT NULL"))
                 .toInt(),
             m_f->bank);
    // The check's next window shows where it went: a bank account number
    // captioned as one, not as an account code.
    CheckState = 31;
    CheckOpCode = 32;
    frmK_Vvosol next;
    next.ensureLoaded();
    QGroupBox *where = nullptr;
    for (QGroupBox *box : next.findChildren<QGroupBox *>())
        if (box->title() == ReceivedCheckText::ReceiverFrame)
            where = box;
    QVERIFY(where);
    QStringList captions;
    for (const QLabel *l : where->findChildren<QLabel *>())
        if (l->objectName().isEmpty())
            captions << l->text();
    QCOMPARE(captions, QStringList({ReceivedCheckText::AccountNumberLabel, ReceivedCheckText::BankNameLabel}));
    QCOMPARE(label(&next, 7), QStringLiteral("1234.5"));
}

// Two accounts of one number: a typed number is told and sends nothing;
// the one picked in the list is the check's bank, though its number box
// shows a number the other account has too.
void tst_received_check_windows::sendToBankKeepsThePickedOfTwoAccounts()
{
    const qint64 twin = m_f->twinBank();
    const qint64 id = receive();
    QVERIFY(twin > 0 && id > 0);
    CurCheckID = id;
    CheckState = 11;
    CheckOpCode = 30;
    frmK_Vnorek w;
    w.ensureLoaded();
    w.show();
    auto *number = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0));
    auto *bank = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    number->setText(QStringLiteral("1234.5"));
    {
        ScriptedMessages answers({}, AnswerYes);
        click(&w, "cmdSave");
        QCOMPARE(answers.lastPrompt(), TreasuryTexts::SharedAccountNumber);
        QCOMPARE(answers.count(), 1);
    }
    QCOMPARE(state(id), qint64(11));
    QVERIFY(SelectComboId(bank, twin));
    emit bank->activated(bank->currentIndex());
    QCOMPARE(number->text(), QStringLiteral("1234.5"));
    QCOMPARE(answerTo(&w, "cmdSave"), ReceivedCheckText::Saved);
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT l.ID_B FROM K_SSanad l JOIN K_Sanad h ON h.ID_SK = l.ID_SK "
                                             "WHERE h.Noe_SK = 31 AND l.ID_B IS NOT NULL"))
                 .toInt(),
             twin);
}

QTEST_MAIN(tst_received_check_windows)
#include "tst_received_check_windows.moc"
