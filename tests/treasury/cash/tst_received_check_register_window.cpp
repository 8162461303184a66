/*
 * Drives the receiving window and the register of received checks through their controls, then
 * reads the outcome back from the database, the prompts and the globals the windows share. Each
 * test starts from a fixture built in init(); checks that only serve as a starting point are
 * written straight through the engine or the fixture, without a window. Windows hand data to one
 * another through globals such as EditVCheckID, CurCheckID, CheckState and CheckOpCode, so these
 * have to be set before a window opens and read while it is open or just after. Scripted answers
 * and modal closers likewise have to exist before the click that brings up a message or a modal
 * window.
 */
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/PeriodDates.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Posting.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/cash/frmK_VCheck.h"
#include "treasury/cash/frmK_Vchecks.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace T = ReceivedCheckText;

// Receiving a check in its window and finding it in the register; the
// instalment run; editing a check still in the cash box, and an edit from
// a stale window refused; the register's delete behind the permanent
// guard; the operation buttons each state allows.
class tst_received_check_register_window : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receiveThenSeeItInTheRegister();
    void instalmentRunCopiesTheNewestCheck();
    void editAtTheGenerationShownAndStaleEditRefused();
    void deleteBehindThePermanentGuard();
    void buttonsByState_data();
    void buttonsByState();
    void operationRequestedByPlaceAndButtonsOffAfter();

private:
    Database &db() { return FiscalConnection(); }
    // Reads the first column of the first row, with -1 as the fallback, a value no COUNT can give.
    // A missing row therefore does not pass for an expected zero.
    qint64 value(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    static QPushButton *button(QWidget *form, const QString &name)
    {
        return qobject_cast<QPushButton *>(FindControl(form, name));
    }
    // The six operation buttons share one name and differ by index. For 0 to 2 the tests show the
    // requested code as the tens of the check's state plus index plus 2: button 1 on state 21 asks
    // 20 + 1 + 2 = 23. Buttons 4 and 5 ask the fixed codes 20 and 30.
    static QPushButton *op(QWidget *form, int i)
    {
        return qobject_cast<QPushButton *>(FindControlElement(form, QStringLiteral("CmdVosol"), i));
    }
    // In the receiving window the indexes used are 0 account number, 1 branch, 2 serial, 3 cash
    // box code and 5 reference number. In the register, index 0 is the search text.
    static QLineEdit *text(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    // Index 0 is the bank name and 1 the cash box in the receiving window; in the register, 0
    // chooses what is searched.
    static QComboBox *combo(QWidget *form, int i)
    {
        return qobject_cast<QComboBox *>(FindControlElement(form, QStringLiteral("Combox"), i));
    }
    // Finds a control of a custom type by array name and index. The cast gives null when the
    // control is missing or of another class, and the callers use the result unchecked, so name,
    // index and type must agree with the form.
    template <class W> static W *element(QWidget *form, const char *array, int i)
    {
        return qobject_cast<W *>(FindControlElement(form, QLatin1String(array), i));
    }
    // Saves a check of 1,250,000 through the engine and returns its key. It stands in the cash box
    // afterwards, in state 11 and at generation 1, which the edit and stale-window tests build on.
    // Serial, due date and reference number are parameters because the instalment run and the
    // search depend on them.
    qint64 receive(const QString &serial, const QString &due, qint64 atf)
    {
        ReceivedCheck c;
        c.accountNumber = QStringLiteral("4455");
        c.bankNameId = m_f->bankName;
        c.branch = QStringLiteral("مركزي");
        c.serial = serial;
        c.dateReceived = QStringLiteral("1393/08/01");
        c.amount = 1'250'000;
        c.dueDate = due;
        // The reference number is stored as given: the instalment test passes 20 and 7 and expects
        // the copy to go on from 7.
        c.atf = atf;
        c.payer = {m_f->accounts[7], 0};
        c.cashBoxId = m_f->box;
        c.today = c.dateReceived;
        return SaveReceivedCheck(db(), c, AskReceivedCheckVoucher(db(), 0, c.dateReceived, true, NewVoucherChooser()))
            .checkId;
    }
    // Records one event on a check and tells whether it was accepted. The generation shown is
    // fixed at 1, so call it on a check fresh from receive(); an edit raises the stored generation
    // to 2.
    bool move(qint64 id, int from, int to)
    {
        ReceivedCheckEvent e;
        e.checkId = id;
        e.shownState = from;
        e.shownGeneration = 1;
        e.newState = to;
        e.date = QStringLiteral("1393/08/05");
        // The receiver and the bank account are both filled in whatever the target state, so the
        // caller gives only the two states.
        e.receiver = {m_f->accounts[6], 0};
        e.bankAccountId = m_f->bank;
        e.userId = 2;
        e.today = e.date;
        return RecordReceivedCheckEvent(db(), e, AskReceivedCheckVoucher(db(), id, e.date, true, NewVoucherChooser()))
            .ok;
    }
    // Finds a check's row by the key in column 1, or -1 when it is not listed. Look the row up
    // again after anything that may refill the grid, and do not pass -1 on to item(), which
    // returns null for it.
    static int rowOf(frmK_Vchecks &w, qint64 id)
    {
        for (int r = 0; r < w.grid()->rowCount(); ++r)
            if (w.grid()->item(r, 1)->text().toLongLong() == id)
                return r;
        return -1;
    }

    // One directory serves all tests of the run, while the fixture is replaced for each. Members
    // are destroyed in reverse order, so a fixture still alive at the end goes before the
    // directory.
    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

// Qt Test runs this before each test function and before each data row, so the eleven rows of
// buttonsByState() each get their own fixture. If the QVERIFY fails, the test itself is skipped.
void tst_received_check_register_window::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Working, QStringLiteral("1393/08/10")));
    // A leftover id from an earlier test would open the next receiving window on that check; zero
    // means a new check.
    EditVCheckID = 0;
}

void tst_received_check_register_window::cleanup()
{
    // The pickers let go of the connection before it is closed, and the fixture goes last, so
    // nothing is left pointing at a closed database.
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_f.reset();
}

void tst_received_check_register_window::receiveThenSeeItInTheRegister()
{
    frmK_VCheck w;
    ShowForm(&w, false);
    QCOMPARE(w.windowTitle(), T::ReceiveCaption);
    // The bank's and the box's names get the width, not their "..." buttons.
    for (int i = 0; i < 2; ++i) {
        const QWidget *finder = FindControlElement(&w, QStringLiteral("CmdFindB"), i);
        QVERIFY(finder->width() <= finder->sizeHint().width());
    }
    // The first reference number of an empty book.
    QCOMPARE(text(&w, 5)->text(), QStringLiteral("1"));
    {
        // Nothing typed: refused before anything is written.
        ScriptedMessages answers({}, AnswerYes);
        QTest::mouseClick(button(&w, QStringLiteral("cmdSave")), Qt::LeftButton);
        // Exactly one message, although every question would have been answered yes, shows that
        // the refusal came in place of the receive question and not after it.
        QCOMPARE(answers.count(), 1);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM K_VCheck")), qint64(0));
    }
    text(&w, 0)->setText(QStringLiteral("4455"));
    QVERIFY(SelectComboId(combo(&w, 0), m_f->bankName));
    text(&w, 1)->setText(QStringLiteral("مركزي"));
    text(&w, 2)->setText(QStringLiteral("0012"));
    element<Z_Norek>(&w, "Z_Norek", 0)->SetID_H(m_f->accounts[7]);
    // The box is chosen by its id, and its code follows.
    QVERIFY(SelectComboId(combo(&w, 1), m_f->box));
    QCOMPARE(text(&w, 3)->text(), QStringLiteral("1"));
    element<Z_Price>(&w, "Z_Price", 0)->SetText(QStringLiteral("2500000"));
    element<Z_Date>(&w, "Z_Date", 0)->SetText(QStringLiteral("1393/08/01"));
    element<Z_Date>(&w, "Z_Date", 1)->SetText(QStringLiteral("1393/12/15"));
    text(&w, 4)->setText(QStringLiteral("فروش"));
    // Kept before the save, because a successful save gets the window ready for the next check.
    // The same text is expected in the question and on the receipt.
    const QString payer = element<Z_Norek>(&w, "Z_Norek", 0)->Text();
    QVERIFY(!payer.isEmpty());
    {
        ScriptedMessages answers({}, AnswerYes);
        // The closer has to be in place before the click: the receipt opens modally inside it, and
        // the click would not return until somebody closed the window.
        Drive::ModalCloser receipt(QStringLiteral("frmK_Resid"));
        QTest::mouseClick(button(&w, QStringLiteral("cmdSave")), Qt::LeftButton);
        QCOMPARE(receipt.seen, 1);
        QVERIFY(answers.asked().size() >= 2);
        QCOMPARE(answers.asked().at(answers.count() - 1).prompt, T::Saved);
        // Prompts are counted from the end, so other questions may come earlier. The last one
        // reports the save and the one before it is the question naming the payer; the size check
        // above keeps both indexes in range.
        QCOMPARE(answers.asked().at(answers.count() - 2).prompt, T::AskReceiveStart + payer + T::AskReceiveEnd);
    }
    const DbResult row = Sql::first(db(), QStringLiteral("SELECT ID_CV, ID_NC, BGN, Atf, Price, Serial, Date_SR FROM "
                                                         "K_VCheck"));
    QVERIFY(row.found);
    QCOMPARE(row.toInt(1), qint64(11));
    QCOMPARE(row.toInt(2), qint64(1));
    QCOMPARE(row.toInt(3), qint64(1));
    QCOMPARE(row.toInt(4), qint64(2'500'000));
    QCOMPARE(row.value(6).toString(), QStringLiteral("1393/12/15"));
    const qint64 id = row.toInt(0);
    // The treasury voucher's kind, Noe_SK, equals the state the check entered, here 11, and the
    // voucher carries the check's generation. Its key is the number the receipt shows.
    const qint64 voucher =
        value(QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE ID_CV = ? AND Noe_SK = 11 AND BGN = 1"), {id});
    // The receipt shows the voucher's number and the check.
    QCOMPARE(w.receiptNumber(), voucher);
    QCOMPARE(CheckPrintBuffer.DocNumber, QString::number(voucher));
    QCOMPARE(CheckPrintBuffer.BankBranch, QStringLiteral("ملي شعبه مركزي"));
    QCOMPARE(CheckPrintBuffer.Amount, QStringLiteral("2500000"));
    QCOMPARE(CheckPrintBuffer.Serial, QStringLiteral("0012"));
    QCOMPARE(CheckPrintBuffer.CheckDate, QStringLiteral("1393/12/15"));
    // No sub-heading chosen: the receipt names the payer's account.
    QCOMPARE(CheckPrintBuffer.Payee, payer);
    QCOMPARE(ResidKind, int(ResidCheckReceived));
    // Ledger lines lead back to their treasury voucher by Source 10 and ID_SA. One receipt posts
    // two of them.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {voucher}),
             qint64(2));
    // Ready for the next check.
    QVERIFY(text(&w, 2)->text().isEmpty());
    QCOMPARE(text(&w, 5)->text(), QStringLiteral("2"));
    QVERIFY(button(&w, QStringLiteral("cmdSave"))->isEnabled());
    w.close();

    // The register renames the handed-over and at-bank states as it opens.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE K_Noe_Check SET Name_Noe = 'x' WHERE ID_NC IN (21, 31)")));
    receive(QStringLiteral("7001"), QStringLiteral("1393/09/01"), 0);
    frmK_Vchecks reg;
    ShowForm(&reg, false);
    // It reads from the right: the ordinal is the one row number and stands
    // at the right edge, and every column is in sight at the opening size.
    QApplication::processEvents();
    // logicalIndex(0) asks which logical column stands at visual position 0. Moving column 11
    // there changes only the display: item() still takes logical columns, so 1 remains the key, 3
    // the state and 8 the serial.
    QCOMPARE(reg.grid()->horizontalHeader()->logicalIndex(0), 11);
    QVERIFY(reg.grid()->verticalHeader()->isHidden());
    // Widths mean something only once the layout has settled, hence the events processed above. A
    // failure prints both widths.
    QVERIFY2(reg.grid()->horizontalHeader()->length() <= reg.grid()->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(reg.grid()->horizontalHeader()->length())
                            .arg(reg.grid()->viewport()->width())));
    // Both names were set to 'x' before the register was created, so a count of 2 can only come
    // from what it wrote while opening.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM K_Noe_Check WHERE (ID_NC = 21 AND Name_Noe = 'انتقالي') "
                                  "OR (ID_NC = 31 AND Name_Noe = 'نزد بانك')")),
             qint64(2));
    QCOMPARE(reg.grid()->rowCount(), 2);
    const int r = rowOf(reg, id);
    QCOMPARE(reg.grid()->item(r, 3)->text(), QStringLiteral("دريافتي"));
    QCOMPARE(reg.grid()->item(r, 8)->text(), QStringLiteral("0012"));
    // The register shows the ledger voucher's code, not the treasury voucher's key, so the
    // expected value is reached from the treasury voucher through its ledger lines.
    QCOMPARE(reg.grid()->item(r, 2)->text(),
             QString::number(value(QStringLiteral("SELECT s.Code_S FROM Sanad s JOIN SSanad ss ON ss.ID_S = s.ID_S "
                                                  "WHERE ss.Source = 10 AND ss.ID_SA = ?"),
                                   {voucher})));
    QCOMPARE(reg.grid()->item(r, 0)->background().color(), QColor(0xFF, 0xFF, 0xFF));
    // A search by serial, the text bound: Enter runs it.
    combo(&reg, 0)->setCurrentIndex(0);
    // "70" is part of 7001 and not of 0012, so one of the two checks is left.
    text(&reg, 0)->setText(QStringLiteral("70"));
    QTest::keyClick(text(&reg, 0), Qt::Key_Return);
    QCOMPARE(reg.grid()->rowCount(), 1);
    QCOMPARE(reg.grid()->item(0, 8)->text(), QStringLiteral("7001"));
    // As a bound value this is just a serial that no check has, giving 0 rows. Were it pasted into
    // the statement, its quote would end the literal and the condition added would hold for both
    // checks.
    text(&reg, 0)->setText(QStringLiteral("' OR '1'='1"));
    reg.cmdFind_Click();
    QCOMPARE(reg.grid()->rowCount(), 0);
    // An empty text lists every check again.
    text(&reg, 0)->clear();
    reg.cmdFind_Click();
    QCOMPARE(reg.grid()->rowCount(), 2);
}

void tst_received_check_register_window::instalmentRunCopiesTheNewestCheck()
{
    // The newest check by key has the lower serial and the earlier due date.
    const qint64 older = receive(QStringLiteral("0090"), QStringLiteral("1393/11/20"), 20);
    const qint64 newest = receive(QStringLiteral("0012"), QStringLiteral("1393/12/15"), 7);
    QVERIFY(older > 0 && newest > older);
    // Taken before the window is used, to show later that copying a check leaves the source rows
    // as they were.
    const QStringList before = m_f->rows(QStringLiteral("K_VCheck"), QStringLiteral("ID_CV"));
    const qint64 centre =
        m_f->value(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (6, 'ه') RETURNING ID_Hz"));
    frmK_VCheck w;
    ShowForm(&w, false);
    auto *cost = element<Z_Hazine>(&w, "Z_Hazine", 0);
    cost->SetID_Hz(centre);
    QTest::mouseClick(button(&w, QStringLiteral("CmdNew")), Qt::LeftButton);
    // The serial is counted up as a number: "0012" gives 12 + 1 = 13 and loses its leading zeros.
    // Going by the highest serial would have given 91, and by the highest reference number 21 in
    // place of 7 + 1 = 8.
    QCOMPARE(text(&w, 2)->text(), QStringLiteral("13"));
    QCOMPARE(text(&w, 5)->text(), QStringLiteral("8"));
    // The due date moves on one month and keeps its day: month 12 of 1393 rolls over to month 01
    // of 1394.
    QCOMPARE(element<Z_Date>(&w, "Z_Date", 1)->Text(), QStringLiteral("1394/01/15"));
    // The receiving date comes from the copied check, not from the 1393/08/10 given in init().
    QCOMPARE(element<Z_Date>(&w, "Z_Date", 0)->Text(), QStringLiteral("1393/08/01"));
    QCOMPARE(text(&w, 3)->text(), QStringLiteral("1"));
    QCOMPARE(ComboId(combo(&w, 1)).toLongLong(), m_f->box);
    // The cost centre is not copied: it keeps what it showed.
    QCOMPARE(cost->ID_Hz().toLongLong(), centre);
    {
        ScriptedMessages answers({}, AnswerYes);
        Drive::ModalCloser receipt(QStringLiteral("frmK_Resid"));
        QTest::mouseClick(button(&w, QStringLiteral("cmdSave")), Qt::LeftButton);
        QCOMPARE(receipt.seen, 1);
    }
    // Each click copies the check saved last.
    QTest::mouseClick(button(&w, QStringLiteral("CmdNew")), Qt::LeftButton);
    // The source is now the check just saved: serial 13 gives 14, reference 8 gives 9, and the due
    // date moves from 1394/01/15 to 1394/02/15.
    QCOMPARE(text(&w, 2)->text(), QStringLiteral("14"));
    QCOMPARE(text(&w, 5)->text(), QStringLiteral("9"));
    QCOMPARE(element<Z_Date>(&w, "Z_Date", 1)->Text(), QStringLiteral("1394/02/15"));
    {
        ScriptedMessages answers({}, AnswerYes);
        Drive::ModalCloser receipt(QStringLiteral("frmK_Resid"));
        QTest::mouseClick(button(&w, QStringLiteral("cmdSave")), Qt::LeftButton);
    }
    const QStringList after = m_f->rows(QStringLiteral("K_VCheck"), QStringLiteral("ID_CV"));
    // Rows are ordered by key and new checks get higher keys, so the first two are still the ones
    // the test began with.
    QCOMPARE(after.mid(0, 2), before);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM K_VCheck WHERE Serial IN ('13', '14') AND ID_NC = 11 "
                                  "AND BGN = 1")),
             qint64(2));
    // Two vouchers from receive() and two from the saved instalments make four; this also proves
    // that the second save went through.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE Noe_SK = 11")), qint64(4));
    QCOMPARE(ReceivedCheckMismatches(db()), QStringList());
}

void tst_received_check_register_window::editAtTheGenerationShownAndStaleEditRefused()
{
    const qint64 id = receive(QStringLiteral("0012"), QStringLiteral("1393/12/15"), 7);
    // Remembered so that the edit can be shown to rewrite this voucher and not add another.
    const qint64 voucher = value(QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE ID_CV = ?"), {id});
    // The register opens the receiving window on a double click of a check in the cash box.
    {
        frmK_Vchecks reg;
        ShowForm(&reg, false);
        const int r = rowOf(reg, id);
        reg.grid()->setCurrentCell(r, 3);
        QString shownSerial;
        // The serial is read in the callback, while the window is still open; after editCurrent()
        // returns there is no window left to ask.
        Drive::ModalCloser edit(QStringLiteral("frmK_VCheck"),
                                [&](QWidget *modal) { shownSerial = text(modal, 2)->text(); });
        reg.editCurrent();
        QCOMPARE(edit.seen, 1);
        QCOMPARE(shownSerial, QStringLiteral("0012"));
        // The register leaves the global at zero, so the next receiving window starts with a new
        // check.
        QCOMPARE(EditVCheckID, qint64(0));
    }
    EditVCheckID = id;
    frmK_VCheck w;
    ShowForm(&w, false);
    frmK_VCheck stale;
    // The id is set again right before the second window opens, so it loads the same check
    // whatever the first one did with the global. Both windows now show generation 1.
    EditVCheckID = id;
    ShowForm(&stale, false);
    QCOMPARE(w.editedCheck(), id);
    QCOMPARE(text(&w, 2)->text(), QStringLiteral("0012"));
    QCOMPARE(text(&w, 3)->text(), QStringLiteral("1"));
    QCOMPARE(text(&w, 5)->text(), QStringLiteral("7"));
    QCOMPARE(element<Z_Price>(&w, "Z_Price", 0)->Price(), 1'250'000.0);
    element<Z_Price>(&w, "Z_Price", 0)->SetText(QStringLiteral("3000000"));
    {
        ScriptedMessages answers({}, AnswerYes);
        Drive::ModalCloser receipt(QStringLiteral("frmK_Resid"));
        QTest::mouseClick(button(&w, QStringLiteral("cmdSave")), Qt::LeftButton);
        // The check finds its own serial and asks first.
        QCOMPARE(answers.asked().at(0).prompt, T::RepeatedSerial);
        QCOMPARE(answers.lastPrompt(), T::Saved);
    }
    const DbResult row =
        Sql::first(db(), QStringLiteral("SELECT Price, BGN, ID_NC FROM K_VCheck WHERE ID_CV = ?"), {id});
    QCOMPARE(row.toInt(0), qint64(3'000'000));
    QCOMPARE(row.toInt(1), qint64(2));
    QCOMPARE(row.toInt(2), qint64(11));
    // The same treasury voucher, rewritten with the new generation and amount.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CV = ?"), {id}), qint64(1));
    QCOMPARE(value(QStringLiteral("SELECT BGN FROM K_Sanad WHERE ID_SK = ?"), {voucher}), qint64(2));
    // The old lines are replaced and not added to: the debit is 3,000,000, where keeping the first
    // posting would give 4,250,000.
    QCOMPARE(value(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {voucher}),
             qint64(3'000'000));
    // After that save the window takes new checks.
    QCOMPARE(w.editedCheck(), qint64(0));

    // The second window still shows generation 1: its save is refused and writes nothing.
    const QStringList before = m_f->all();
    element<Z_Price>(&stale, "Z_Price", 0)->SetText(QStringLiteral("100"));
    {
        ScriptedMessages answers({}, AnswerYes);
        Drive::ModalCloser receipt(QStringLiteral("frmK_Resid"));
        QTest::mouseClick(button(&stale, QStringLiteral("cmdSave")), Qt::LeftButton);
        // The first window raised the stored generation to 2 while this one still holds 1. No
        // receipt may appear; the closer is there to count one and to keep a save that did go
        // through from blocking the test.
        QCOMPARE(answers.lastPrompt(), T::StateChanged);
        QCOMPARE(receipt.seen, 0);
    }
    QCOMPARE(m_f->all(), before);
    // A refused window stays on its check, unlike the first window, which went back to zero after
    // its save.
    QCOMPARE(stale.editedCheck(), id);

    // A check another workstation moved on does not open for editing.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE K_VCheck SET ID_NC = 21 WHERE ID_CV = ?"), {id}));
    EditVCheckID = id;
    // The scripted answers come before the window because the message appears while it opens, not
    // on a click. The window then stays open, empty and set for a new check.
    ScriptedMessages answers({}, AnswerYes);
    frmK_VCheck late;
    ShowForm(&late, false);
    QCOMPARE(answers.lastPrompt(), T::CheckGone);
    QCOMPARE(late.editedCheck(), qint64(0));
    QVERIFY(text(&late, 2)->text().isEmpty());
}

void tst_received_check_register_window::deleteBehindThePermanentGuard()
{
    const qint64 id = receive(QStringLiteral("0012"), QStringLiteral("1393/12/15"), 0);
    QVERIFY(move(id, 11, 21));
    // The hand-over has a treasury voucher of its own, of kind 21, with ledger lines under its own
    // key. Deleting has to remove this one and leave the receipt's.
    const qint64 handOver = value(QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE ID_CV = ? AND Noe_SK = 21"), {id});
    const qint64 ledger = value(QStringLiteral("SELECT ID_S FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {handOver});
    // Generation 3 on the ledger voucher is what the guard refuses as permanent. Setting it back
    // to 1 further down lets the same delete through.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {ledger}));
    // A check without any voucher: nothing to delete.
    const qint64 bare = m_f->receivedCheck(31, 500, QStringLiteral("1393/10/01"));

    frmK_Vchecks reg;
    ShowForm(&reg, false);
    reg.grid()->setCurrentCell(rowOf(reg, id), 3);
    QStringList before = m_f->all();
    {
        // The answer is no, so the delete stops at its question. The question names the serial,
        // which shows that the register took the selected row.
        ScriptedMessages answers({AnswerNo});
        reg.cmdDelete_Click();
        QCOMPARE(answers.lastPrompt(), T::DeleteStart + QStringLiteral("0012") + T::DeleteEnd);
        QCOMPARE(answers.asked().last().title, T::DeleteTitlePrefix + T::RegisterCaption);
    }
    QCOMPARE(m_f->all(), before);
    {
        ScriptedMessages answers({}, AnswerYes);
        reg.cmdDelete_Click();
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(VText::PermanentVoucher));
    }
    QCOMPARE(m_f->all(), before);

    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S = ?"), {ledger}));
    {
        ScriptedMessages answers({}, AnswerYes);
        // No row is selected again after the two attempts: the hand-over's row is still the
        // current one.
        reg.cmdDelete_Click();
        QCOMPARE(answers.lastPrompt(), T::Deleted);
    }
    // The hand-over goes with its ledger lines; the check is back in the box.
    QCOMPARE(value(QStringLiteral("SELECT ID_NC FROM K_VCheck WHERE ID_CV = ?"), {id}), qint64(11));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {handOver}),
             qint64(0));
    const int r = rowOf(reg, id);
    QCOMPARE(reg.grid()->item(r, 3)->text(), QStringLiteral("دريافتي"));
    // Button 4 is off in state 21 and on in state 11, so finding it enabled shows that the buttons
    // followed the delete without a new selection.
    QVERIFY(op(&reg, 4)->isEnabled());

    reg.grid()->setCurrentCell(rowOf(reg, bare), 3);
    before = m_f->all();
    {
        ScriptedMessages answers({}, AnswerYes);
        reg.cmdDelete_Click();
        QCOMPARE(answers.lastPrompt(), T::NothingDeleted);
    }
    QCOMPARE(m_f->all(), before);

    // Deleting the receipt takes the check with it.
    reg.grid()->setCurrentCell(rowOf(reg, id), 3);
    {
        // The same command that undid the hand-over now meets the receipt as the latest step. Each
        // delete takes back one step, 21 to 11 first and then 11 to no check at all.
        ScriptedMessages answers({}, AnswerYes);
        reg.cmdDelete_Click();
        QCOMPARE(answers.lastPrompt(), T::Deleted);
    }
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM K_VCheck WHERE ID_CV = ?"), {id}), qint64(0));
    QCOMPARE(rowOf(reg, id), -1);
}

void tst_received_check_register_window::buttonsByState_data()
{
    QTest::addColumn<int>("state");
    // Character i of the text stands for op(i), so "011100" leaves buttons 1, 2 and 3 on.
    QTest::addColumn<QString>("enabled"); // the six buttons, "1" on
    QTest::addColumn<QColor>("colour");
    QTest::newRow("11 in the box") << 11 << "111111" << QColor(0xFF, 0xFF, 0xFF);
    // A finished check allows no operation. States with the same last digit from 2 to 5 share a
    // colour, as 12 and 32 do, while 11, 21 and 31 each have their own.
    QTest::newRow("12 collected") << 12 << "000000" << QColor(0xD2, 0xDF, 0xE6);
    QTest::newRow("13 returned") << 13 << "000000" << QColor(0xFF, 0x82, 0x82);
    QTest::newRow("14 lost") << 14 << "000000" << QColor(0xAC, 0x6D, 0x5B);
    QTest::newRow("15 void") << 15 << "000000" << QColor(0x7B, 0x51, 0x6B);
    // A check handed over can come back, be lost or be voided, but button 0 for collecting stays
    // off; at a bank, in state 31, that one is on as well.
    QTest::newRow("21 handed over") << 21 << "011100" << QColor(0x64, 0x8D, 0x91);
    QTest::newRow("23 returned") << 23 << "000000" << QColor(0xFF, 0x82, 0x82);
    QTest::newRow("25 void") << 25 << "000000" << QColor(0x7B, 0x51, 0x6B);
    QTest::newRow("31 at a bank") << 31 << "111100" << QColor(0x00, 0x9F, 0xA2);
    QTest::newRow("32 collected") << 32 << "000000" << QColor(0xD2, 0xDF, 0xE6);
    QTest::newRow("34 lost") << 34 << "000000" << QColor(0xAC, 0x6D, 0x5B);
}

void tst_received_check_register_window::buttonsByState()
{
    QFETCH(int, state);
    QFETCH(QString, enabled);
    QFETCH(QColor, colour);
    const qint64 inBox = m_f->receivedCheck(11, 100, QStringLiteral("1393/10/01"));
    const qint64 id = m_f->receivedCheck(state, 200, QStringLiteral("1393/10/02"));
    frmK_Vchecks reg;
    ShowForm(&reg, false);
    // From a row in the box to the row of the state, and back.
    reg.grid()->setCurrentCell(rowOf(reg, inBox), 3);
    // The box row has just switched all six buttons on, so any button this state should switch off
    // and does not would show up here.
    reg.grid()->setCurrentCell(rowOf(reg, id), 3);
    QString shown;
    for (int i = 0; i < 6; ++i)
        shown += op(&reg, i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, enabled);
    QCOMPARE(CheckState, state);
    QCOMPARE(reg.grid()->item(rowOf(reg, id), 0)->background().color(), colour);
    // Only the data cells take the state's colour; the ordinal in column 11 keeps the default
    // background.
    QVERIFY(reg.grid()->item(rowOf(reg, id), 11)->background().style() == Qt::NoBrush);
    // Only a check in the box opens for editing.
    Drive::ModalCloser edit(QStringLiteral("frmK_VCheck"));
    reg.editCurrent();
    QCOMPARE(edit.seen, state == 11 ? 1 : 0);
}

void tst_received_check_register_window::operationRequestedByPlaceAndButtonsOffAfter()
{
    const qint64 handed = m_f->receivedCheck(21, 100, QStringLiteral("1393/10/01"));
    const qint64 atBank = m_f->receivedCheck(31, 200, QStringLiteral("1393/10/02"));
    const qint64 inBox = m_f->receivedCheck(11, 300, QStringLiteral("1393/10/03"));
    frmK_Vchecks reg;
    ShowForm(&reg, false);
    int requested = 0;
    // The code is copied while the operation window is open, since closing may change the global.
    // This closer stays active for all the clicks that open this window, and its count is checked
    // at the end.
    Drive::ModalCloser vosol(QStringLiteral("frmK_Vvosol"), [&](QWidget *) { requested = CheckOpCode; });
    reg.grid()->setCurrentCell(rowOf(reg, handed), 3);
    QTest::mouseClick(op(&reg, 1), Qt::LeftButton);
    QCOMPARE(requested, 23);
    QCOMPARE(CurCheckID, handed);
    // Closed without saving: every operation button waits for the next row.
    for (int i = 0; i < 6; ++i)
        QVERIFY(!op(&reg, i)->isEnabled());
    reg.grid()->setCurrentCell(rowOf(reg, atBank), 3);
    QTest::mouseClick(op(&reg, 0), Qt::LeftButton);
    // The same row of buttons gives another code in another place: button 0 at a bank asks 30 + 2
    // = 32.
    QCOMPARE(requested, 32);
    // The buttons being off, a double click does not open the check in the box either.
    reg.grid()->setCurrentCell(rowOf(reg, inBox), 3);
    QTest::mouseClick(op(&reg, 2), Qt::LeftButton);
    QCOMPARE(requested, 14);
    Drive::ModalCloser edit(QStringLiteral("frmK_VCheck"));
    // This check is in state 11 and would open for editing, but the operation window closed just
    // before has switched the buttons off, and editing depends on them too.
    reg.editCurrent();
    QCOMPARE(edit.seen, 0);
    // Hand-over and send to a bank ask 20 and 30 whatever the place.
    reg.grid()->setCurrentCell(rowOf(reg, handed), 3);
    // The box row is already the current one, and setting the current cell to itself signals no
    // change. Going through another row first is what switches the buttons on again.
    reg.grid()->setCurrentCell(rowOf(reg, inBox), 3);
    Drive::ModalCloser kharg(QStringLiteral("frmK_VKharg"), [&](QWidget *) { requested = CheckOpCode; });
    QTest::mouseClick(op(&reg, 4), Qt::LeftButton);
    QCOMPARE(requested, 20);
    Drive::ModalCloser norek(QStringLiteral("frmK_Vnorek"), [&](QWidget *) { requested = CheckOpCode; });
    // The row is not selected again after the hand-over window closed, so its buttons must still
    // be on: a click on a disabled button would open nothing and leave the code at 20.
    QTest::mouseClick(op(&reg, 5), Qt::LeftButton);
    QCOMPARE(requested, 30);
    // One opening each for the returned, collected and lost requests; the hand-over and bank
    // buttons open windows of their own.
    QCOMPARE(vosol.seen, 3);
}

QTEST_MAIN(tst_received_check_register_window)
#include "tst_received_check_register_window.moc"
