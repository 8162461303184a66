/*
 * Each test opens the cash document window on a newly built fixture, drives it through its
 * controls, and then reads the tables to see what the save wrote. init() builds the fixture and
 * cleanup() drops it, so a test may delete a box or change a voucher's state without disturbing
 * the next one. Documents that must already exist are stored through the engine by
 * storeDocument(), without a window. Prompts are answered by a scripted or custom handler, and a
 * successful save also shows a modal receipt, so its closer is armed before the click.
 */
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
#include "treasury/cash/frmK_Naghd.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/engine/CheckPrintBuffer.h"
#include "treasury/checks/frmK_Resid.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Sarfasl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The cash document window: a receipt typed, saved with its vouchers and
// its receipt shown; an edit of it; a document whose ledger voucher is
// permanent opens read-only.
class tst_cash_document_window : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newReceiptThenEdit();
    void permanentOpensReadOnly();
    void boxCodeChoosesItsOwnBox();
    void boxOfASharedCodeIsThePicked();
    void boxDeletedElsewhereIsTold();
    void definitiveVoucherBackToTemporaryIsTold();

private:
    Database &db() { return m_f->db(); }
    // Gives null when no control has the name or it is not a push button. The callers use the
    // result directly, so the names must match the form's.
    static QPushButton *button(QWidget *form, const char *name)
    {
        return qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
    }
    // In this window element 0 is the box code, 1 the babat text and 2 the person the money passes
    // through.
    static QLineEdit *text(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    // A second box under the fixture box's title, on ledger account 3.
    qint64 secondBox(int code)
    {
        // The new row's id comes back from the insert itself. A code of 2 gives a box with its own
        // code; 1 makes it share the fixture box's code.
        return m_f->value(QStringLiteral("INSERT INTO K_Sandogh (Code_SB, Onvan_SB, Name_SB, ID_H, ID_H_D, ID_H_E) "
                                         "VALUES (?, 'صندوق', 'دوم', ?, ?, ?) RETURNING ID_SB"),
                          {code, m_f->accounts[3], m_f->accounts[5], m_f->accounts[6]});
    }
    // A document of 700 of `kind`, stored by the engine in a voucher of its own.
    CashResult storeDocument(int kind)
    {
        CashDocument d;
        d.kind = kind;
        d.boxId = m_f->box;
        d.amount = 700;
        d.date = QStringLiteral("1393/08/01");
        d.babat = QStringLiteral("اجاره");
        d.accountId = m_f->accounts[7];
        // The voucher is chosen before the save runs, for the same kind and date as the document,
        // and handed in with it.
        return SaveCashDocument(db(), d, nullptr, AskCashDocumentVoucher(db(), 0, d.kind, d.date, NewVoucherChooser()),
                                Today);
    }
    // Closes the receipt window the save shows modally.
    static void closeModalsSoon(int *closed)
    {
        // The callback keeps the pointer, so the caller's counter must outlive the modal window.
        // Arm it before the click that saves: that click does not return while the receipt is
        // open.
        Drive::whenModal(QStringLiteral("frmK_Resid"), [closed](QWidget *modal) {
            ++*closed;
            modal->close();
        });
    }

    // Declared before the fixture, so it is destroyed after it and the directory outlasts whatever
    // the fixture keeps there.
    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_cash_document_window::init()
{
    // A failure here makes Qt Test skip the test function, so the tests use m_f without checking
    // it.
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Lent, QStringLiteral("1393/08/05")));
}

void tst_cash_document_window::cleanup()
{
    // The pickers' connection is shared state that outlives the windows. It is cleared while the
    // fixture still stands, so the pickers are not left pointing at a database that has gone.
    PickerData::setConnection(nullptr);
    m_f.reset();
}

void tst_cash_document_window::newReceiptThenEdit()
{
    // The script is empty, so every prompt gets the fallback answer Yes while the prompts are
    // recorded for the checks.
    ScriptedMessages answers({}, AnswerYes);
    qint64 id = 0;
    {
        // The block destroys this window before the edit opens, so what the second window shows
        // comes from the stored row.
        frmK_Naghd w(db(), CashReceipt, 0);
        ShowForm(&w, false);
        QCOMPARE(w.windowTitle(), CashTexts::ReceiptCaption);
        QCOMPARE(text(&w, 2)->text(), CashTexts::ReceiptThrough);
        // Nothing chosen: refused before anything is written.
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        QCOMPARE(answers.lastPrompt(), CoreTexts::FillAllFields);

        auto *account = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0));
        account->SetID_H(m_f->accounts[7]);
        auto *boxes = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
        // Selecting by id is enough in this window: the code and the cashier follow without an
        // activated signal.
        QVERIFY(SelectComboId(boxes, m_f->box));
        // Choosing the box shows its code and its cashier.
        QCOMPARE(text(&w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(text(&w, 2)->text(), QStringLiteral("صندوقدار"));
        auto *price = qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0));
        price->SetText(QStringLiteral("2500"));
        auto *words = w.findChild<QLabel *>(QStringLiteral("LblPrice"));
        // Checked first because two empty texts would also pass the comparison below.
        QVERIFY(!words->text().isEmpty());
        QCOMPARE(words->text(), price->Horof());
        text(&w, 1)->setText(QStringLiteral("اجاره"));
        int receipts = 0;
        ReceiptContent shown;
        // The receipt's content is copied out before close(), since the window need not exist once
        // the save returns.
        Drive::whenModal(QStringLiteral("frmK_Resid"), [&receipts, &shown](QWidget *modal) {
            ++receipts;
            shown = static_cast<frmK_Resid *>(modal)->receipt();
            modal->close();
        });
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
        QCOMPARE(receipts, 1);
        // The refused first click gave one prompt and Saved is the last; the lower bound leaves
        // room for questions between them.
        QVERIFY(answers.count() >= 3);
        QCOMPARE(answers.asked().at(answers.count() - 1).prompt, CashTexts::Saved);
        id = m_f->value(QStringLiteral("SELECT ID_N FROM K_Naghd"));
        // The save fills program-wide print state as well as the tables. Number and amount are
        // held there as text, and the memo gets a prefix with a leading space, so the typed اجاره
        // becomes " بابت اجاره".
        QCOMPARE(CheckPrintBuffer.DocNumber, QString::number(id));
        QCOMPARE(CheckPrintBuffer.Amount, QStringLiteral("2500"));
        QCOMPARE(CheckPrintBuffer.Memo, QStringLiteral(" بابت اجاره"));
        QCOMPARE(ResidKind, int(ResidCashDocument));
        // The account has no sub-heading: the receipt names the account.
        const QString payer = account->Text();
        // An empty name would let the body check below pass on the prefix alone.
        QVERIFY(!payer.isEmpty());
        QVERIFY2(shown.body.contains(QStringLiteral(" از حساب ") + payer), qPrintable(shown.body));
        QCOMPARE(shown.name, payer);
    }
    // One receipt posts two ledger lines, so a count of 2 means it was posted once.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10")), qint64(2));
    QCOMPARE(m_f->value(QStringLiteral("SELECT Code_N FROM K_Naghd")), qint64(100));

    // The edit keeps the stored "through" text and rewrites the vouchers.
    SetProgramAutoSanadChooser(ProposalChooser());
    frmK_Naghd w(db(), CashReceipt, id);
    ShowForm(&w, false);
    QCOMPARE(text(&w, 2)->text(), QStringLiteral("صندوقدار"));
    auto *price = qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0));
    // The amount is read back as a number from the stored document, before it is changed.
    QCOMPARE(price->amount(), qint64(2500));
    price->SetText(QStringLiteral("4000"));
    int receipts = 0;
    // An edit shows the receipt again, so this save needs a closer and a counter of its own.
    closeModalsSoon(&receipts);
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QCOMPARE(receipts, 1);
    QCOMPARE(m_f->value(QStringLiteral("SELECT Price FROM K_Naghd WHERE ID_N = ?"), {id}), qint64(4000));
    // The edit keeps to the one treasury voucher and adds none.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad")), qint64(1));
    // Old lines left beside the new ones would give 2500 + 4000 = 6500.
    QCOMPARE(m_f->value(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE Source = 10")), qint64(4000));
}

void tst_cash_document_window::permanentOpensReadOnly()
{
    // The document is stored first and its voucher made permanent by a direct update afterwards.
    // Both must precede the window, which looks at the voucher's state as it opens.
    const CashResult r = storeDocument(CashPayment);
    QVERIFY(r.ok);
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                      {int(SanadPermanent), r.voucher.posting.voucherId}));
    ScriptedMessages answers({}, AnswerYes);
    frmK_Naghd w(db(), CashPayment, r.id);
    ShowForm(&w, false);
    // The reason is told on opening, before any button is clicked.
    QCOMPARE(answers.lastPrompt(), CashTexts::PermanentVoucher);
    QVERIFY(!button(&w, "cmdSave")->isEnabled());
    QVERIFY(!text(&w, 1)->isEnabled());
    QVERIFY(button(&w, "cmdExit")->isEnabled());
}

// Two boxes under one title: the typed code chooses its own box, and the
// document posts to that box's account.
void tst_cash_document_window::boxCodeChoosesItsOwnBox()
{
    // Added before the window is built, because the list is filled as it opens; the count of 2
    // below confirms that both boxes are in it.
    const qint64 second = secondBox(2);
    QVERIFY(second > 0);
    ScriptedMessages answers({}, AnswerYes);
    frmK_Naghd w(db(), CashReceipt, 0);
    ShowForm(&w, false);
    auto *boxes = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    QCOMPARE(boxes->count(), 2);
    text(&w, 0)->setText(QStringLiteral("2"));
    // QLineEdit does not emit editingFinished on setText, so the test emits it as leaving the
    // field would.
    emit text(&w, 0)->editingFinished();
    QCOMPARE(ComboId(boxes).toLongLong(), second);
    QCOMPARE(text(&w, 2)->text(), QStringLiteral("دوم"));
    // Going to 1 and back to 2 shows that each code finds its own box. The titles are equal, so a
    // lookup by title could not tell them apart.
    text(&w, 0)->setText(QStringLiteral("1"));
    emit text(&w, 0)->editingFinished();
    QCOMPARE(ComboId(boxes).toLongLong(), m_f->box);
    text(&w, 0)->setText(QStringLiteral("2"));
    emit text(&w, 0)->editingFinished();
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetText(QStringLiteral("900"));
    text(&w, 1)->setText(QStringLiteral("اجاره"));
    int receipts = 0;
    closeModalsSoon(&receipts);
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_SB FROM K_Naghd")), second);
    // A receipt debits the box's account, and account 3 is the one secondBox() gave the new box.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_H = ? AND Bed = 900"), {m_f->accounts[3]}),
             qint64(1));
}

// Two boxes of one code: the one picked in the list is saved, though its
// code box shows the other's code too; the typed code is told.
void tst_cash_document_window::boxOfASharedCodeIsThePicked()
{
    const qint64 second = secondBox(1);
    QVERIFY(second > 0);
    ScriptedMessages answers({}, AnswerYes);
    frmK_Naghd w(db(), CashReceipt, 0);
    ShowForm(&w, false);
    auto *boxes = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    text(&w, 0)->setText(QStringLiteral("1"));
    emit text(&w, 0)->editingFinished();
    QCOMPARE(answers.lastPrompt(), CashTexts::SharedBoxCode);
    // A code shared by two boxes selects neither, so the first match is not taken silently.
    QCOMPARE(boxes->currentIndex(), -1);
    QVERIFY(SelectComboId(boxes, second));
    QCOMPARE(text(&w, 0)->text(), QStringLiteral("1"));
    // Leaving the code box after a pick must keep the pick. A fresh lookup of code 1 would meet
    // two boxes again and lose it.
    emit text(&w, 0)->editingFinished();
    QCOMPARE(ComboId(boxes).toLongLong(), second);
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    // No babat text is typed in this test and the save still succeeds, so that field is not
    // required.
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetText(QStringLiteral("900"));
    int receipts = 0;
    closeModalsSoon(&receipts);
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_SB FROM K_Naghd")), second);
}

// The box chosen is deleted on another workstation before the save: the
// answer Yes saves nothing, and the reason is told.
void tst_cash_document_window::boxDeletedElsewhereIsTold()
{
    ScriptedMessages answers({}, AnswerYes);
    frmK_Naghd w(db(), CashPayment, 0);
    ShowForm(&w, false);
    auto *boxes = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    QVERIFY(SelectComboId(boxes, m_f->box));
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetText(QStringLiteral("900"));
    // The open window still holds the deleted box's id in its list, so the save itself has to
    // notice the loss.
    QVERIFY(m_f->exec(QStringLiteral("DELETE FROM K_Sandogh WHERE ID_SB = ?"), {m_f->box}));
    // Taken after the delete, so any difference found later comes from the save alone. No receipt
    // closer is armed because a refused save shows no receipt.
    const QStringList before = m_f->all();
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QVERIFY(!w.saved());
    QCOMPARE(answers.lastPrompt(), CashTexts::BoxGone);
    QCOMPARE(m_f->all(), before);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Naghd")), qint64(0));
}

// A save that changes a definitive voucher sends it back to temporary and
// says so once, after the commit, naming it.
void tst_cash_document_window::definitiveVoucherBackToTemporaryIsTold()
{
    const CashResult r = storeDocument(CashReceipt);
    QVERIFY(r.ok);
    // Storing into a new voucher reopens nothing, so a notice seen later belongs to the edit.
    QVERIFY(r.voucher.posting.reopened.isEmpty());
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                      {int(SanadDefinitive), r.voucher.posting.voucherId}));
    // Built from the voucher's code, not its row id, because the message names the voucher by its
    // code.
    const QString notice = QStringLiteral("سند شماره %1 به حالت موقت برگشت").arg(r.voucher.posting.voucherCode);

    SetProgramAutoSanadChooser(ProposalChooser());
    QStringList prompts;
    bool toldInside = false;
    // A handler of its own is needed to look at the transaction at the moment of each prompt. Once
    // toldInside turns true it stays true, so a later prompt cannot hide an early notice.
    const MessageHandler previous = SetMessageHandler([&](const QString &prompt, MessageType, const QString &) {
        prompts << prompt;
        toldInside = toldInside || (prompt == notice && db().inTransaction());
        return MessageAnswer(AnswerYes);
    });
    // The handler refers to locals of this test. A failed check returns early, and the guard still
    // puts the previous handler back before those locals go.
    const auto restore = qScopeGuard([&] { SetMessageHandler(previous); });
    {
        frmK_Naghd w(db(), CashReceipt, r.id);
        ShowForm(&w, false);
        qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetText(QStringLiteral("900"));
        int receipts = 0;
        closeModalsSoon(&receipts);
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        QVERIFY2(w.saved(), qPrintable(prompts.join(QLatin1Char('\n'))));
    }
    QCOMPARE(prompts.count(notice), 1);
    QVERIFY(!toldInside);
    QCOMPARE(m_f->value(QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {r.voucher.posting.voucherId}),
             qint64(SanadTemporary));
    // The voucher keeps its id while its lines are replaced: 900 alone, where leftovers of the
    // stored 700 would give 1600.
    QCOMPARE(m_f->value(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE ID_S = ?"), {r.voucher.posting.voucherId}),
             qint64(900));
}

// The class is declared in a .cpp, so its moc output is included after it; without that the
// Q_OBJECT members would not link.
QTEST_MAIN(tst_cash_document_window)
#include "tst_cash_document_window.moc"
