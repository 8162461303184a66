/*
 * Fills a fresh cash fixture with four received checks, drives the report window through its real
 * controls and compares the serials in the printed PDF with the ones each filter should give.
 * init() builds the database, printer and print dialog answer for every test row, and cleanup()
 * takes them down again. The tests meet in confirmInto(), which clicks the confirm button and lets
 * the preview write the file named in CurrentPrinter().outputFile. The printer, the dialog handler
 * and the pickers' connection are shared by the whole process, so what one test sets there has to
 * be undone before the next.
 */
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "platform/ProgramFont.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportPdf.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/Gfrm_K_VCheck.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/checks/ChecksModule.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The received-checks report window: the ticked filters choose what the
// printed list holds (read back from the PDF); a ticked filter with
// nothing chosen is told and prints nothing.
class tst_received_checks_window : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void filtersChooseThePrintedChecks_data();
    void filtersChooseThePrintedChecks();
    void tickedFilterWithNothingChosenIsTold_data();
    void tickedFilterWithNothingChosenIsTold();
    void enterWalksTheFilters();

private:
    Database &db() { return m_f->db(); }
    // Four checks: 7301 in the cash box, 7302 handed to account 6, 7303 at
    // the bank, 7304 lost in the cash box.
    bool fill();
    // Confirms the window; the list goes to `pdf` from the preview, which
    // is then closed. False when no preview came.
    bool confirmInto(Gfrm_K_VCheck &w, const QString &pdf);

    // One folder serves the whole run, so PDFs of different rows need different names or must be
    // removed before they are written again.
    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

// Saves each check through the engine and then, for three of them, records one event that moves it
// on. The first refusal ends the work with false, which fails init().
bool tst_received_checks_window::fill()
{
    const auto choose = [&] {
        return AskReceivedCheckVoucher(db(), 0, QStringLiteral("1393/08/05"), true, NewVoucherChooser());
    };
    // The new state of each check, by position: 7301 gets no event, 7302 gets 21, 7303 gets 31 and
    // 7304 gets 14. The 0 is only this loop's mark for "leave it where it is".
    const QList<int> roads = {0, 21, 31, 14};
    for (int i = 0; i < roads.size(); ++i) {
        ReceivedCheck c;
        c.accountNumber = QStringLiteral("55");
        c.bankNameId = m_f->bankName;
        // Everything that differs between the checks follows from i: for i = 2 the serial is 7303,
        // the receipt date 1393/08/03, the amount 33000 and the due date 1393/10/03. The dates put
        // a fixed 0 before the digit, so the pattern holds for at most nine checks.
        c.serial = QString::number(7301 + i);
        c.dateReceived = QStringLiteral("1393/08/0%1").arg(i + 1);
        c.amount = 11000 * (i + 1);
        c.dueDate = QStringLiteral("1393/10/0%1").arg(i + 1);
        c.payer = {m_f->accounts[7], 0};
        c.cashBoxId = m_f->box;
        c.today = c.dateReceived;
        const ReceivedCheckResult r = SaveReceivedCheck(db(), c, choose());
        if (!r)
            return false;
        if (roads[i] == 0)
            continue;
        ReceivedCheckEvent e;
        e.checkId = r.checkId;
        // Each event follows straight on the check's first save, so the same shown state and
        // generation fit all three.
        e.shownState = 11;
        e.shownGeneration = 1;
        e.newState = roads[i];
        // Later than the last receipt date, 1393/08/04, so that no check moves before it came in.
        e.date = QStringLiteral("1393/08/20");
        // Receiver and bank account are filled for all three events, yet the rows below expect
        // account 6 to find 7302 alone and the bank to find 7303 alone.
        e.receiver = {m_f->accounts[6], 0};
        e.bankAccountId = m_f->bank;
        e.today = e.date;
        if (!RecordReceivedCheckEvent(db(), e, choose()))
            return false;
    }
    return true;
}

bool tst_received_checks_window::confirmInto(Gfrm_K_VCheck &w, const QString &pdf)
{
    // Without this a PDF left by an earlier call would make the callers' QFile::exists() speak of
    // the wrong run.
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    bool previewed = false;
    // A watch of this call only: when no preview comes it dies unfired.
    // Printing from the preview writes the printer's PDF.
    QObject scope;
    // Has to be armed before the click, because a preview that runs its own event loop inside the
    // click would keep the next lines from being reached until it is closed.
    Drive::printPreview(&previewed, nullptr, Drive::Look::Now, &scope);
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSelect"))), Qt::LeftButton);
    ReportPdf::keep(pdf);
    return previewed;
}

void tst_received_checks_window::initTestCase()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    InstallReportPrinting();
    // A fixed list in place of the machine's printers; init() chooses the same name, so the two
    // must stay equal.
    PrinterCatalogue() = [] { return QStringList{QStringLiteral("Office-Laser")}; };
    CompanyName = QStringLiteral("شركت آزمون");
    WorkstationNo = 7;
}

void tst_received_checks_window::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Working, QStringLiteral("1393/09/01")));
    CurrentPrinter() = ProgramPrinter{QStringLiteral("Office-Laser"), 1, QString()};
    // Answers for the print dialog: it takes over the proposed title and accepts, so no test waits
    // for a person.
    SetPrintDialogHandler([](QWidget *, const QString &title) {
        PrintTitle = title;
        return true;
    });
    QVERIFY(fill());
}

void tst_received_checks_window::cleanup()
{
    SetPrintDialogHandler({});
    CurrentPrinter().outputFile.clear();
    // The pickers lose their connection and the fiscal connection closes before the fixture goes,
    // so neither is still in use when the database behind them is dropped.
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_f.reset();
}

void tst_received_checks_window::filtersChooseThePrintedChecks_data()
{
    // The number is the index of the box in CheBox, and also the case in the test's switch; -1
    // falls to its default and ticks nothing.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("printed");
    // No filter: the checks in the cash box and those that left it.
    QTest::newRow("none") << -1 << QStringList{"7301", "7302", "7303", "7304"};
    // The bank account and the payer look at the vouchers: only checks
    // that left the cash box.
    QTest::newRow("bank account") << 0 << QStringList{"7303"};
    QTest::newRow("serial range") << 1 << QStringList{"7302", "7303"};
    QTest::newRow("amount range") << 2 << QStringList{"7301", "7302"};
    // The account set for this row is accounts[6], the receiver of the event, and not accounts[7],
    // from whom all four checks came.
    QTest::newRow("payer") << 5 << QStringList{"7302"};
    QTest::newRow("state") << 6 << QStringList{"7304"};
}

void tst_received_checks_window::filtersChooseThePrintedChecks()
{
    QFETCH(int, filter);
    QFETCH(QStringList, printed);
    Gfrm_K_VCheck w;
    ShowForm(&w, false);
    QCOMPARE(w.windowTitle(), ReceivedCheckText::ReportCaption);
    const auto box = [&](int i) {
        return qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), i));
    };
    const auto text = [&](int i) {
        return qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), i));
    };
    const auto combo = [&](int i) {
        return qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), i));
    };
    // Inputs start disabled; a tick enables its own.
    QVERIFY(!text(1)->isEnabled());
    QCOMPARE(combo(1)->currentText(), QStringLiteral("وصولي"));
    switch (filter) {
    case 0:
        box(0)->setChecked(true);
        QVERIFY(combo(0)->isEnabled());
        QVERIFY(SelectComboId(combo(0), m_f->bank));
        break;
    case 1:
        box(1)->setChecked(true);
        QVERIFY(text(1)->isEnabled() && text(2)->isEnabled());
        // The leading zero is deliberate: 7302 is expected in the list, so the bounds have to be
        // compared as numbers and not as typed text.
        text(1)->setText(QStringLiteral("07302"));
        text(2)->setText(QStringLiteral("7303"));
        break;
    case 2:
        box(2)->setChecked(true);
        // The bounds equal the amounts of 7301 and 7302, so both ends must count as inside; 7303
        // with 33000 lies beyond.
        text(3)->setText(QStringLiteral("11000"));
        text(4)->setText(QStringLiteral("22000"));
        break;
    case 5:
        box(5)->setChecked(true);
        qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[6]);
        break;
    case 6:
        box(6)->setChecked(true);
        combo(1)->setCurrentText(QStringLiteral("مفقودي"));
        break;
    default:
        // A filled but unticked input is ignored.
        text(1)->setText(QStringLiteral("9999"));
        break;
    }
    ScriptedMessages messages;
    // The row's name goes into the file name with its blanks replaced, so "bank account" gives
    // received-bank-account.pdf.
    const QString pdf =
        m_home.filePath(QStringLiteral("received-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(confirmInto(w, pdf));
    QCOMPARE(messages.count(), 0);
    QVERIFY(QFile::exists(pdf));
    const QString all = ReportPdf::text(pdf);
    QVERIFY2(all.contains(ReportPdf::fold(ReceivedCheckText::ReportCaption)), qPrintable(all));
    // Checks both ways: for the payer row 7302 must be on paper, and 7301, 7303 and 7304 must be
    // missing.
    for (const QString serial : {"7301", "7302", "7303", "7304"})
        QVERIFY2(all.contains(serial) == printed.contains(serial), qPrintable(serial + QStringLiteral("\n") + all));
}

void tst_received_checks_window::tickedFilterWithNothingChosenIsTold_data()
{
    QTest::addColumn<int>("filter");
    QTest::newRow("bank account") << 0;
    QTest::newRow("payer") << 5;
    QTest::newRow("state") << 6;
}

void tst_received_checks_window::tickedFilterWithNothingChosenIsTold()
{
    QFETCH(int, filter);
    Gfrm_K_VCheck w;
    ShowForm(&w, false);
    qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), filter))->setChecked(true);
    // The state list opens with an entry already chosen, so it has to be cleared to reach the
    // case; the payer's picker needs no such step.
    if (filter == 6)
        qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 1))->setCurrentIndex(-1);
    if (filter == 0) // a number that names no bank account chooses none
        qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0))->setText(QStringLiteral("999"));
    ScriptedMessages messages;
    const QString pdf = m_home.filePath(QStringLiteral("refused.pdf"));
    QVERIFY(!confirmInto(w, pdf));
    QCOMPARE(messages.lastPrompt(), CoreTexts::FillAllFields);
    QVERIFY(!QFile::exists(pdf));
    // A refused confirmation must also leave no rows in PRN, not only no file.
    QCOMPARE(Sql::first(FiscalConnection(), QStringLiteral("SELECT COUNT(*) FROM PRN")).toInt(), qint64(0));
}

void tst_received_checks_window::enterWalksTheFilters()
{
    Gfrm_K_VCheck w;
    ShowForm(&w, false);
    const auto box = [&](int i) {
        return qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), i));
    };
    const auto text = [&](int i) { return FindControlElement(&w, QStringLiteral("TxT"), i); };
    QWidget *select = FindControl(&w, QStringLiteral("cmdSelect"));
    // An unticked box leads to the next box, a ticked one to its inputs.
    QTest::keyClick(box(1), Qt::Key_Return);
    // focusWidget() is the window's own record of its focused child, so the check does not depend
    // on the test window being the active one.
    QCOMPARE(w.focusWidget(), box(2));
    // The tick also enables the two inputs, and a disabled widget could not take the focus.
    box(1)->setChecked(true);
    QTest::keyClick(box(1), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), text(1));
    QTest::keyClick(text(1), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), text(2));
    QTest::keyClick(text(2), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), box(2));
    // After the last box: the state list while it is ticked, else confirm.
    QTest::keyClick(box(6), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), select);
    box(6)->setChecked(true);
    QTest::keyClick(box(6), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), FindControlElement(&w, QStringLiteral("Combox"), 1));
    QTest::keyClick(FindControlElement(&w, QStringLiteral("Combox"), 1), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), select);
}

QTEST_MAIN(tst_received_checks_window)
#include "tst_received_checks_window.moc"
