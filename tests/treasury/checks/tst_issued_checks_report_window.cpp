/*
 * Drives the issued-checks report window through clicks, key presses and direct writes to its
 * controls, and checks its opening state, its refusals, the coupling of bank and account number,
 * its focus order and the text of the PDF it prints. Each test runs on a new register: init()
 * reopens the shared fiscal connection on that register's database and installs a print-dialog
 * handler that records titles, and cleanup() undoes both before the register is destroyed.
 * Printing goes through printTo(), after which the test reads the PDF's text back and compares its
 * values and their order.
 */
#include "core/Actions.h"
#include "core/Connections.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "platform/ProgramFont.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportPdf.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/IssuedChecksRegister.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/Gfrm_K_Check.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QAbstractItemView>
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

#include <memory>

namespace T = IssuedCheckTexts;

// The issued-checks report window driven offscreen over a real register:
// what it offers at opening, what it refuses, and what it prints.
class tst_issued_checks_report_window : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromItsMenuTarget();
    void tickedFilterWithNothingChosenIsTold_data();
    void tickedFilterWithNothingChosenIsTold();
    void bankAndAccountNumberFollowEachOther();
    void enterWalksTheTickedFilters();
    void filtersAndSortReachThePrintedList();

private:
    // Looks up one element of a control array by array name and index. The cast gives null when
    // the element is not a W, and the callers use the result directly, so name, index and type
    // must match the window.
    template <class W> W *control(QWidget *form, const char *array, int index)
    {
        return qobject_cast<W *>(FindControlElement(form, QLatin1String(array), index));
    }
    // Prints through the window's confirm button into `pdf`: the preview
    // the print opens is printed to the current printer, a PDF file.
    bool printTo(Gfrm_K_Check &w, const QString &pdf);

    // Serves both as the program's home folder and as the place of the printed PDFs; it is removed
    // with the test object.
    QTemporaryDir m_home;
    // Owns the register of the running test. init() replaces it and cleanup() drops it, so rows a
    // test inserts do not reach the next one.
    std::unique_ptr<IssuedChecksRegister> m_r;
    // Titles handed to the print-dialog handler since init(). An empty list proves that a refused
    // report stopped before the dialog.
    QStringList m_dialogTitles;
};

// Runs once before the first test and sets the process-wide values that init() does not renew.
void tst_issued_checks_report_window::initTestCase()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    const QString family = InstallProgramFont();
    // An empty family name leaves Qt's default font in place.
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    InstallReportPrinting();
    InstallChecksModule();
    // The work day lies strictly inside the period, so the three dates differ. That lets
    // opensFromItsMenuTarget tell a "from" date, which must be the period start, from a "to" date,
    // which must be today.
    Today = QStringLiteral("1393/08/20");
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    CompanyName = QStringLiteral("شركت نمونه");
    UserName = QStringLiteral("حسابدار");
    // Half of the key under which the print's header row is later looked up in PRN.
    WorkstationNo = 5;
}

// Builds the register first, because the fiscal connection is then opened with that register's own
// settings and the pickers are pointed at the same connection.
void tst_issued_checks_report_window::init()
{
    // The windows' own behaviour, opened by a user who may open them all.
    GrantAllRights();
    m_r = std::make_unique<IssuedChecksRegister>();
    QVERIFY(m_r->ok);
    // Closed before opening so that the shared connection leaves whatever database it had and goes
    // to the new register's.
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_r->f.t.settings()));
    PickerData::setConnection(&FiscalConnection());
    m_dialogTitles.clear();
    // Takes the place of the modal print dialog: it notes the title, passes it on in PrintTitle
    // and returns true, upon which the print goes ahead.
    SetPrintDialogHandler([this](QWidget *, const QString &title) {
        m_dialogTitles << title;
        PrintTitle = title;
        return true;
    });
}

// Undoes init() in dependency order: the handler captures this object, and the pickers and the
// connection let go of the database before m_r is destroyed. Clearing the output file keeps a
// later print from landing in this test's PDF.
void tst_issued_checks_report_window::cleanup()
{
    SetPrintDialogHandler({});
    CurrentPrinter().outputFile.clear();
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_r.reset();
}

bool tst_issued_checks_report_window::printTo(Gfrm_K_Check &w, const QString &pdf)
{
    // Removing an earlier file makes the final exists() check prove that this very print wrote it.
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    CurrentPrinter().copies = 1;
    bool printed = false;
    // Armed before the click, because the preview comes up while the click is being handled and
    // `printed` is read straight after it.
    Drive::printPreview(nullptr, &printed, Drive::Look::Now, this);
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSelect"))), Qt::LeftButton);
    ReportPdf::keep(pdf);
    // Both are needed: the flag tells that the preview was met and printed, the file that the
    // output reached the disk.
    return printed && QFile::exists(pdf);
}

void tst_issued_checks_report_window::opensFromItsMenuTarget()
{
    QVERIFY(HasOpener(QStringLiteral("Gfrm_K_Check")));
    // The opener returns no window here, so the test has to find it among the application's
    // top-level widgets.
    FindOpener(QStringLiteral("Gfrm_K_Check"))(nullptr, false, 0);
    Gfrm_K_Check *w = nullptr;
    // Hidden windows of the same class are passed over, so that one left from elsewhere is not
    // taken for the one just opened.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Gfrm_K_Check *>(top); found && found->isVisible())
            w = found;
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), T::ReportCaption);

    for (int i = 0; i < 7; ++i)
        QVERIFY(!control<QCheckBox>(w, "CheBox", i)->isChecked());
    QVERIFY(!control<QLineEdit>(w, "TxT", 0)->isEnabled());
    QVERIFY(!ControlEnabled(control<Z_Date>(w, "Z_Date", 0)));
    // The dates come in pairs, 0 with 1 and 2 with 3: the even element starts at the beginning of
    // the period and the odd one ends at today.
    QCOMPARE(control<Z_Date>(w, "Z_Date", 0)->Text(), DoreStartDate);
    QCOMPARE(control<Z_Date>(w, "Z_Date", 1)->Text(), Today);
    QCOMPARE(control<Z_Date>(w, "Z_Date", 2)->Text(), DoreStartDate);
    QCOMPARE(control<Z_Date>(w, "Z_Date", 3)->Text(), Today);
    // Ticking enables the inputs of that filter only.
    control<QCheckBox>(w, "CheBox", 3)->setChecked(true);
    // Box 3 governs dates 0 and 1. Date 2 belongs to the next pair and has to stay disabled.
    QVERIFY(ControlEnabled(control<Z_Date>(w, "Z_Date", 1)));
    QVERIFY(!ControlEnabled(control<Z_Date>(w, "Z_Date", 2)));

    QComboBox *banks = control<QComboBox>(w, "Combox", 0);
    QCOMPARE(banks->count(), 2);
    QCOMPARE(banks->currentIndex(), -1);
    // The states of a leaf, the memorandum state left out; the second
    // one is chosen even while its box is off.
    QComboBox *states = control<QComboBox>(w, "Combox", 1);
    QStringList names;
    for (int i = 0; i < states->count(); ++i)
        names << states->itemText(i);
    QCOMPARE(names, (QStringList{"خام", "صدور", "پاس", "برگشت", "مفقود", "ابطال", "صدور و پاس"}));
    QCOMPARE(states->currentIndex(), 1);
    QComboBox *sort = control<QComboBox>(w, "Combox", 2);
    QCOMPARE(sort->count(), 7);
    QCOMPARE(sort->currentIndex(), 0);
    QVERIFY(sort->isEnabled());

    // Exit closes it.
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(w, QStringLiteral("cmdExit"))), Qt::LeftButton);
    // The pointer is read after the window closed, so this relies on closing not destroying the
    // window within the click itself.
    QVERIFY(!w->isVisible());
}

// Each row names the box to tick, the message expected and the control array that must receive the
// focus.
void tst_issued_checks_report_window::tickedFilterWithNothingChosenIsTold_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusedArray");
    QTest::newRow("account number") << 0 << T::TypeAccountNumber << "TxT";
    QTest::newRow("payee") << 5 << T::ChoosePayee << "Z_Norek";
    QTest::newRow("state") << 6 << T::ChooseState << "Combox";
}

void tst_issued_checks_report_window::tickedFilterWithNothingChosenIsTold()
{
    QFETCH(int, box);
    QFETCH(QString, message);
    QFETCH(QString, focusedArray);
    Gfrm_K_Check w;
    w.show();
    control<QCheckBox>(&w, "CheBox", box)->setChecked(true);
    // The window opens with the second state already chosen, so the list has to be emptied by hand
    // or the "state" row would have a valid choice and print.
    control<QComboBox>(&w, "Combox", 1)->setCurrentIndex(-1);
    // Another filter's text, typed while it was unticked, does not count.
    control<QLineEdit>(&w, "TxT", 0)->setText(box == 0 ? QString() : QStringLiteral("1234.5"));
    ScriptedMessages messages;
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSelect"))), Qt::LeftButton);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.lastPrompt(), message);
    QVERIFY(m_dialogTitles.isEmpty()); // nothing went to the printer
    QWidget *focused = w.focusWidget();
    QVERIFY(focused);
    // The state list is element 1 of its array, element 0 being the banks; the account number and
    // the payee picker are both element 0.
    QWidget *input = FindControlElement(&w, focusedArray, box == 6 ? 1 : 0);
    // A picker such as Z_Norek keeps the focus in an inner widget, so a descendant of the expected
    // control counts as well.
    QVERIFY(focused == input || input->isAncestorOf(focused));
    QVERIFY(w.isVisible());
}

void tst_issued_checks_report_window::bankAndAccountNumberFollowEachOther()
{
    // Inserted before the window is built so that its bank list holds the row: three entries here
    // against two in the plain register. The new account repeats the bank name and branch of
    // account 1234.5, which gives two entries with one text.
    QVERIFY(m_r->f.exec(
        QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H) VALUES ('9999', ?, 'مركزي', 0, ?)"),
        {m_r->f.bankName, m_r->f.accounts[0]}));
    Gfrm_K_Check w;
    w.show();
    control<QCheckBox>(&w, "CheBox", 0)->setChecked(true);
    QLineEdit *number = control<QLineEdit>(&w, "TxT", 0);
    QComboBox *banks = control<QComboBox>(&w, "Combox", 0);
    QCOMPARE(banks->count(), 3);
    // Two accounts of one branch show one text: each entry gives its own.
    QStringList chosen;
    for (int i = 0; i < banks->count(); ++i) {
        banks->setCurrentIndex(i);
        // QComboBox sends activated() only when a user picks an entry, not from setCurrentIndex(),
        // so the test sends it itself.
        emit banks->activated(i);
        chosen << banks->currentText() + QLatin1Char('=') + number->text();
    }
    // Sorting takes the list's own order out of the comparison; only the pairing of text and
    // number counts.
    chosen.sort();
    QCOMPARE(chosen, (QStringList{"صادرات شعبه بازار=5678", "ملي شعبه مركزي=1234.5", "ملي شعبه مركزي=9999"}));

    // A number typed and left chooses its bank; 0 leaves the list alone,
    // a number of no account leaves no bank chosen.
    const auto typeAndLeave = [&](const QString &text) {
        // setText() does not send editingFinished(), so leaving the box is imitated by hand. The
        // result reads "number>bank", or is empty when no bank is chosen.
        number->setFocus();
        number->setText(text);
        emit number->editingFinished();
        return banks->currentIndex() < 0 ? QString() : number->text() + QLatin1Char('>') + banks->currentText();
    };
    QCOMPARE(typeAndLeave(QStringLiteral("5678")), QStringLiteral("5678>صادرات شعبه بازار"));
    // Depends on the call before it: the bank of 5678 is still chosen, and 0 must not clear it.
    QCOMPARE(typeAndLeave(QStringLiteral("0")), QStringLiteral("0>صادرات شعبه بازار"));
    QCOMPARE(typeAndLeave(QStringLiteral("1234.5")), QStringLiteral("1234.5>ملي شعبه مركزي"));
    // Accounts 1234.5 and 9999 show the same text, so only the row's id proves that the right one
    // was chosen.
    QCOMPARE(ComboId(banks).toLongLong(), m_r->f.bank);
    QCOMPARE(typeAndLeave(QStringLiteral("4321")), QString());
}

void tst_issued_checks_report_window::enterWalksTheTickedFilters()
{
    Gfrm_K_Check w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Keys go to QApplication::focusWidget(), which is null until one of the program's windows is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Boxes 0, 1, 3 and 6 are ticked, so Enter must visit their inputs; from 2, 4 and 5 it must go
    // straight on to the next box.
    for (int i : {0, 1, 3, 6})
        control<QCheckBox>(&w, "CheBox", i)->setChecked(true);
    QComboBox *banks = control<QComboBox>(&w, "Combox", 0);
    // The control the focus is in: a date's or a picker's inner box counts
    // as the control, the window's child that holds it.
    const auto focused = [&w]() -> QString {
        QString name;
        // The name is overwritten at each step up, so the one left at the end is that of the
        // window's direct child, for example Z_Date_0 for a box inside that date.
        for (QWidget *f = QApplication::focusWidget(); f && f != &w; f = f->parentWidget())
            name = f->objectName();
        return name;
    };
    control<QCheckBox>(&w, "CheBox", 0)->setFocus();
    QStringList walk{focused()};
    // Thirty presses are more than the walk needs. The limit turns a walk that goes in circles
    // into a failed comparison instead of an endless loop.
    for (int presses = 0; presses < 30 && walk.last() != QLatin1String("cmdSelect"); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (banks->view()->isVisible()) {
            walk << QStringLiteral("list shown");
            // The open list has to go before the next press, or the key would reach the list and
            // not the window's control.
            banks->hidePopup();
        }
        // Several presses inside one composite control, such as the parts of a date, are written
        // down once.
        if (focused() != walk.last())
            walk << focused();
    }
    QCOMPARE(walk, (QStringList{"CheBox_0", "TxT_0", "list shown", "Combox_0", "CheBox_1", "TxT_1", "TxT_2", "CheBox_2",
                                "CheBox_3", "Z_Date_0", "Z_Date_1", "CheBox_4", "CheBox_5", "CheBox_6", "Combox_1",
                                "cmdSelect"}));
}

void tst_issued_checks_report_window::filtersAndSortReachThePrintedList()
{
    Gfrm_K_Check w;
    w.show();
    // Amounts 100,000 to 800,000, sorted by amount: a blank leaf (amount 0)
    // and the check of 990,000 stay out.
    control<QCheckBox>(&w, "CheBox", 2)->setChecked(true);
    // Elements 3 and 4 are the lower and upper bound of the amount filter that box 2 switches on.
    control<QLineEdit>(&w, "TxT", 3)->setText(QStringLiteral("100000"));
    control<QLineEdit>(&w, "TxT", 4)->setText(QStringLiteral("800000"));
    control<QComboBox>(&w, "Combox", 2)->setCurrentIndex(2);
    const QString first = m_home.filePath(QStringLiteral("K_Checks-amounts.pdf"));
    QVERIFY(printTo(w, first));
    QCOMPARE(m_dialogTitles, QStringList{T::ReportCaption});
    QString text = ReportPdf::text(first);
    // An empty result means that all the texts were found in this order. Sorted by amount the
    // checks run 120,000, 500,000 and 750,000, and the total line is their sum, 1,370,000.
    QCOMPARE(
        ReportPdf::missingInOrder(text, {QStringLiteral("شركت نمونه"), T::ReportCaption, QStringLiteral("2001"),
                                         QStringLiteral("120,000"), QStringLiteral("1001"), QStringLiteral("500,000"),
                                         QStringLiteral("1002"), QStringLiteral("750,000"), QStringLiteral("1,370,000"),
                                         QStringLiteral("حسابدار")}),
        QString());
    QVERIFY(!text.contains(QStringLiteral("2002")));
    QVERIFY(!text.contains(QStringLiteral("1003")));
    // Its header row went in first, with its signatures.
    QCOMPARE(Sql::first(FiscalConnection(),
                        QStringLiteral("SELECT Emza4 FROM PRN WHERE Noe_PRN = ? AND WorkstationNo = ?"),
                        {PrnIssuedChecks, WorkstationNo})
                 .value(0)
                 .toString(),
             QStringLiteral("كارپرداز"));

    // The window stays open: the amount unticked keeps its values but no
    // longer selects; the payee with the sub-heading, sorted by due date.
    QVERIFY(w.isVisible());
    // Check 2002 of 990,000 lies above the bound of 800,000 still standing in the box, so its
    // place in the second print proves that an unticked filter is ignored.
    control<QCheckBox>(&w, "CheBox", 2)->setChecked(false);
    control<QCheckBox>(&w, "CheBox", 5)->setChecked(true);
    control<Z_Norek>(&w, "Z_Norek", 0)->SetID_H(m_r->f.accounts[7]);
    auto *sarfasl = control<Z_Sarfasl>(&w, "Z_Sarfasl", 0);
    sarfasl->SetID_H(m_r->f.accounts[7]);
    sarfasl->SetID_SFH(m_r->payeeHeading);
    control<QComboBox>(&w, "Combox", 2)->setCurrentIndex(4);
    const QString second = m_home.filePath(QStringLiteral("K_Checks-payee.pdf"));
    QVERIFY(printTo(w, second));
    QCOMPARE(control<QLineEdit>(&w, "TxT", 3)->text(), QStringLiteral("100000"));
    text = ReportPdf::text(second);
    // By due date 1393/02/01 comes before 1393/04/01, and 500,000 plus 990,000 gives the total of
    // 1,490,000.
    QCOMPARE(
        ReportPdf::missingInOrder(text, {QStringLiteral("1001"), QStringLiteral("1393/02/01"), QStringLiteral("2002"),
                                         QStringLiteral("1393/04/01"), QStringLiteral("1,490,000")}),
        QString());
    QVERIFY(!text.contains(QStringLiteral("2001")));
    QVERIFY(!text.contains(QStringLiteral("1002")));
}

QTEST_MAIN(tst_issued_checks_report_window)
#include "tst_issued_checks_report_window.moc"
