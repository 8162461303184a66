/*
 * Drives the treasury windows by pressing their buttons by name, then checks both what the widgets
 * show and what the database holds. init() builds a new TreasuryFixture for each run, and the
 * expected row counts start from what that fixture contains. TreasurySettings, CompanyName, Today
 * and the error hook in Forms() are shared by the whole process and outlive the fixture, so a test
 * sets the ones it depends on. Steps for a window that another call opens are handed to whenShown
 * before that call is made.
 */
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/PeriodTreasurySettings.h"
#include "treasury/checks/TreasuryTexts.h"
#include "treasury/checks/engine/CheckPrintServices.h"
#include "treasury/checks/frmK_HBank.h"
#include "treasury/checks/frmK_Setting.h"
#include "treasury/checks/frmK_TBank.h"
#include "treasury/checks/frmK_Taghvim.h"
#include "ui/AmountFormat.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Drive::click;
using Drive::whenShown;

// The bank, bank account, settings and calendar windows driven offscreen:
// what they store and what they refuse.
class tst_treasury_windows : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each test function, and around each data row of a
    // data-driven one, so no two runs share a fixture.
    void init();
    void cleanup();
    void bankNames();
    void bankAccounts();
    void settings();
    void failedSettingsSaveKeepsWhatChecksPrint();
    void periodLoadTellsSettingsItCannotRead_data();
    void periodLoadTellsSettingsItCannotRead();
    void calendarTotalsAndPick();
    void checkPrintingReadsTheSettings();

private:
    // Valid only between init() and cleanup(), since it goes through m_f.
    Database &db() { return m_f->db(); }
    // Gives null when element i is not a QLineEdit. The tests use the result without checking it,
    // so i must name a text box the window really has.
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }

    // Lives as long as the test object, so the same directory serves each test and is removed at
    // the end.
    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_treasury_windows::init()
{
    // Set before the fixture is built, so that whatever the fixture starts already sees the
    // temporary directory.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_f = std::make_unique<TreasuryFixture>();
    QVERIFY(m_f->ok);
    // PickerData is handed a pointer into the fixture, which cleanup() has to take back.
    PickerData::setConnection(&db());
    InstallAccountsModule();
    InstallChecksModule();
}

void tst_treasury_windows::cleanup()
{
    // Cleared before the fixture is destroyed; the other way round PickerData would hold a
    // dangling pointer for a moment.
    PickerData::setConnection(nullptr);
    m_f.reset();
}

void tst_treasury_windows::bankNames()
{
    ScriptedMessages answers({}, AnswerYes);
    frmK_TBank w(db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), 1); // the fixture's bank
    click(&w, "cmdNew");
    click(&w, "cmdSave"); // empty: refused, still editing
    QCOMPARE(answers.lastPrompt(), CoreTexts::FillAllFields);
    QVERIFY(w.isEditing());
    box(&w, 0)->setText(QStringLiteral("ملت"));
    click(&w, "cmdSave");
    QVERIFY(!w.isEditing());
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_TBank WHERE Name_TB = 'ملت'")), qint64(1));

    // The fixture's bank has an account: the delete is refused and the row stays.
    w.grid()->setCurrentCell(0, 2);
    QCOMPARE(w.Cur_ID(), m_f->bankName);
    answers.clear();
    click(&w, "cmdDelete");
    // Two prompts: the first names the bank to be deleted, the second says the row is in use. The
    // count holds only because clear() dropped the prompt from the refused save.
    QCOMPARE(answers.count(), 2);
    QVERIFY(answers.asked()[0].prompt.contains(QStringLiteral("ملي")));
    QCOMPARE(answers.lastPrompt(), CoreTexts::RowInUse);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_TBank")), qint64(2));

    // The new one goes.
    w.grid()->setCurrentCell(1, 2);
    click(&w, "cmdDelete");
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_TBank")), qint64(1));
    QCOMPARE(w.grid()->rowCount(), 1);
}

void tst_treasury_windows::bankAccounts()
{
    ScriptedMessages answers({}, AnswerYes);
    // Inserted before the window is built, so the combo box offers two banks while the grid still
    // lists one account.
    const qint64 other = m_f->value(QStringLiteral("INSERT INTO K_TBank (Name_TB) VALUES ('ملت') RETURNING ID_TB"));
    frmK_HBank w(db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), 1);
    auto *bank = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    QVERIFY(bank);
    QCOMPARE(bank->count(), 2);

    click(&w, "cmdNew");
    box(&w, 0)->setText(QStringLiteral("999.1"));
    QVERIFY(SelectComboId(bank, other));
    box(&w, 1)->setText(QStringLiteral("ونك"));
    // The balance account has sub-headings: without one the save stops.
    const auto pair = [&](int i, qint64 account, qint64 heading) {
        // i selects one of the three account and heading pairs. Both pickers get the same account,
        // the heading picker before any heading is set in it; a heading of 0 leaves that choice
        // open.
        auto *a = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), i));
        auto *h = qobject_cast<Z_Sarfasl *>(FindControlElement(&w, QStringLiteral("Z_Sarfasl"), i));
        // A failed QVERIFY returns from the lambda only. The test is marked as failed but carries
        // on after the call.
        QVERIFY(a && h);
        a->SetID_H(account);
        h->SetID_H(account);
        if (heading)
            h->SetID_SFH(heading);
    };
    pair(0, m_f->accounts[0], 0);
    pair(1, m_f->accounts[1], 0);
    pair(2, m_f->accounts[2], 0);
    click(&w, "cmdSave");
    QVERIFY(w.isEditing());
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Bank")), qint64(1));
    // Only the first pair gets its heading. Pairs 1 and 2 still have none, and the save goes
    // through all the same.
    pair(0, m_f->accounts[0], m_f->heading);
    click(&w, "cmdSave");
    // The last prompt is printed on failure, so a refused save shows its reason in the test log.
    QVERIFY2(!w.isEditing(), qPrintable(answers.lastPrompt()));
    const qint64 id = m_f->value(QStringLiteral("SELECT ID_B FROM K_Bank WHERE NNorek = '999.1'"));
    QVERIFY(id > 0);
    // The bank chosen by id, not by its name.
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_TB FROM K_Bank WHERE ID_B = ?"), {id}), other);
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_SFH FROM K_Bank WHERE ID_B = ?"), {id}), m_f->heading);
    QCOMPARE(w.grid()->rowCount(), 2);

    // Shown again with its bank chosen.
    w.grid()->setCurrentCell(1, 2);
    QCOMPARE(w.Cur_ID(), id);
    QCOMPARE(ComboId(bank).toLongLong(), other);
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("ونك"));

    // "..." while editing leaves no bank chosen; the save then asks for one.
    click(&w, "cmdEdit");
    // Queued before the click, because the click brings up the bank window and the checks after it
    // need that window closed again.
    whenShown<frmK_TBank>([](frmK_TBank *names) { names->cmdExit_Click(); });
    click(&w, "CmdFindB_0");
    QCOMPARE(bank->currentIndex(), -1);
    answers.clear();
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), CoreTexts::FillAllFields);
    click(&w, "cmdCancel");

    // An account a treasury line uses is not deleted.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Sanad (Code_SK, Date_SK, Noe_SK) VALUES (1, '1393/01/01', 200)")));
    // Takes ID_SK from K_Sanad itself, so the generated key of the row just added need not be read
    // first. It adds one line per K_Sanad row.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_SSanad (ID_SK, Bed, Bes, ID_H, ID_B) "
                                     "SELECT ID_SK, 1, 0, ?, ? FROM K_Sanad"),
                      {m_f->accounts[0], id}));
    w.grid()->setCurrentCell(1, 2);
    answers.clear();
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CoreTexts::RowInUse);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Bank")), qint64(2));
    // Only the K_Sanad row is deleted by name, yet the account can then be deleted: its line no
    // longer holds it.
    QVERIFY(m_f->exec(QStringLiteral("DELETE FROM K_Sanad")));
    w.grid()->setCurrentCell(1, 2);
    click(&w, "cmdDelete");
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Bank")), qint64(1));
}

void tst_treasury_windows::settings()
{
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, FSec, TSec) VALUES ('خزانه', 4, 41)")));
    // Differs from the stored name, so the comparison after the load proves that LoadKSetting
    // replaced it.
    CompanyName = QStringLiteral("شركت");
    QVERIFY(LoadKSetting(db(), &TreasurySettings));
    QCOMPARE(CompanyName, QStringLiteral("خزانه"));
    {
        frmK_Setting w(db(), nullptr);
        w.show();
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("خزانه"));
        QVERIFY(!box(&w, 5)->isEnabled()); // a running counter is not typed
        auto *kind = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
        // The list position is the stored FSec value itself: 4 in the table selects entry 4, and
        // choosing entry 2 below stores 2.
        QCOMPARE(kind->currentIndex(), 4);
        // Kind 2 lets a fixed code be typed; the number it starts with is kept.
        kind->setCurrentIndex(2);
        QVERIFY(box(&w, 5)->isEnabled());
        // Only the leading digits survive: "12ab" ends up as 12 in TSec.
        box(&w, 5)->setText(QStringLiteral("12ab"));
        box(&w, 1)->setText(QStringLiteral("#"));
        qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("chBox"), 0))->setChecked(true);
        click(&w, "cmdSave");
    }
    QCOMPARE(m_f->value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(12));
    QCOMPARE(m_f->value(QStringLiteral("SELECT FSec FROM K_Setting")), qint64(2));
    QCOMPARE(m_f->value(QStringLiteral("SELECT BYad FROM K_Setting")), qint64(1));
    QVERIFY(LoadKSetting(db(), &TreasurySettings));
    QCOMPARE(TreasurySettings.Babat, QStringLiteral("#"));
    QVERIFY(TreasurySettings.BYad);

    // Switching to a counter keeps the stored number, whatever the box shows.
    {
        frmK_Setting w(db(), nullptr);
        w.show();
        auto *kind = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
        // Typed while kind 2 is still selected, so the box accepts 999. The switch to kind 4 then
        // makes the save ignore it, and TSec stays 12 in the table and in TreasurySettings.
        box(&w, 5)->setText(QStringLiteral("999"));
        kind->setCurrentIndex(4);
        click(&w, "cmdSave");
    }
    QCOMPARE(m_f->value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(12));
    QCOMPARE(TreasurySettings.TSec, 12);
}

// A save that fails changes nothing the checks print, and the window
// stays open with what was typed.
void tst_treasury_windows::failedSettingsSaveKeepsWhatChecksPrint()
{
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, Babat, FSec, TSec) "
                                     "VALUES ('خزانه', '*', 2, 7)")));
    CompanyName = QStringLiteral("شركت");
    QVERIFY(LoadKSetting(db(), &TreasurySettings));
    // A copy of the whole table, ordered by key so that the comparison at the end does not depend
    // on row order.
    const QStringList stored = m_f->rows(QStringLiteral("K_Setting"), QStringLiteral("ID_KS"));
    int errors = 0;
    // The hook refers to a local variable, so it must be removed before the test returns. No check
    // stands between installing and removing it, because a failed one would return early and leave
    // the hook behind.
    Forms().showErrorWindow = [&errors](const QString &, const QString &) { ++errors; };
    ScriptedMessages answers;
    frmK_Setting w(db(), nullptr);
    w.show();
    box(&w, 0)->setText(QStringLiteral("ديگر"));
    box(&w, 1)->setText(QStringLiteral("#"));
    box(&w, 5)->setText(QStringLiteral("99"));
    // Returning false makes a statement fail. The match is on the exact start of the text, so the
    // save must begin with "UPDATE K_Setting"; otherwise nothing fails and the count of one error
    // below is not met.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.startsWith(QStringLiteral("UPDATE K_Setting")); });
    click(&w, "cmdSave");
    // Removed before the checks, which query the database themselves.
    Sql::SetFaultInjector({});
    Forms().showErrorWindow = nullptr;
    QCOMPARE(errors, 1);
    QVERIFY(w.isVisible());
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("#"));
    QCOMPARE(CompanyName, QStringLiteral("خزانه"));
    QCOMPARE(TreasurySettings.Babat, QStringLiteral("*"));
    QCOMPARE(TreasurySettings.TSec, 7);
    QCOMPARE(m_f->rows(QStringLiteral("K_Setting"), QStringLiteral("ID_KS")), stored);
}

// A period without its settings row, or whose row cannot be read, is told
// when it loads; the load goes on with the defaults.
void tst_treasury_windows::periodLoadTellsSettingsItCannotRead_data()
{
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("checkBook");
    // Each row sets readFails, then checkBook. A settings row is stored only when the read is to
    // fail, so the first two cases run on a table without one.
    QTest::newRow("no row, a check book") << false << true;
    QTest::newRow("no row, no check book yet") << false << false;
    QTest::newRow("read fails") << true << true;
}

void tst_treasury_windows::periodLoadTellsSettingsItCannotRead()
{
    QFETCH(bool, readFails);
    QFETCH(bool, checkBook);
    if (checkBook)
        QVERIFY(m_f->ensureIssuedChecks());
    if (readFails)
        QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Setting (Babat, FSec) VALUES ('*', 2)")));
    // A leftover value that the load must clear. Without it, an empty Babat at the end would prove
    // nothing.
    TreasurySettings.Babat = QStringLiteral("of the period before");
    int errors = 0;
    Forms().showErrorWindow = [&errors](const QString &, const QString &) { ++errors; };
    ScriptedMessages answers;
    // Installed after the INSERT and matched anywhere in the text, so it stops statements that
    // read from K_Setting.
    if (readFails)
        Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QStringLiteral("FROM K_Setting")); });
    LoadPeriodTreasurySettings(db());
    Sql::SetFaultInjector({});
    Forms().showErrorWindow = nullptr;
    QCOMPARE(errors, readFails ? 1 : 0);
    // Exactly one kind of notice is expected at most: a failed read gives one error and no prompt,
    // a missing row with a check book gives one prompt, and a missing row without a check book
    // gives neither.
    const bool told = !readFails && checkBook;
    QCOMPARE(answers.count(), told ? 1 : 0);
    if (told)
        QCOMPARE(answers.lastPrompt(), TreasuryTexts::NoSettingsRow);
    QCOMPARE(TreasurySettings.Babat, QString());
}

void tst_treasury_windows::calendarTotalsAndPick()
{
    // One amount fits a signed 32-bit integer, whose limit is 2,147,483,647, but two make
    // 3,600,000,000 and do not. The day's sum and the month's total must therefore be kept in a
    // wider type.
    const qint64 big = 1'800'000'000LL;
    m_f->receivedCheck(11, big, QStringLiteral("1393/07/05"));
    m_f->receivedCheck(11, big, QStringLiteral("1393/07/05"));
    m_f->receivedCheck(21, big, QStringLiteral("1393/07/06")); // handed over: nowhere
    {
        frmK_Taghvim w(db(), 1393, 7, 5, frmK_Taghvim::View, nullptr);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral(" مهر سال 1393"));
        auto *total = w.findChild<QLabel *>(QStringLiteral("lblS_Bes"));
        QCOMPARE(total->text(), FormatAmount(2 * big) + QStringLiteral(" ريال"));
        // A total of zero leaves the unit alone, without the blank that separates it from an
        // amount.
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblS_Bed"))->text(), QStringLiteral("ريال"));
        // 1393/07/01 is a Tuesday: the 5th stands in cell 3 + 4 = 7.
        QCOMPARE(w.selectedCell(), 7);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblRoz_7"))->text(), QStringLiteral("5"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblBes_7"))->text(), FormatAmount(2 * big));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblBes_8"))->text(), QString());
        // Cells before the first of the month are hidden, so cell 3 is the first one seen.
        QVERIFY(!w.cell(2)->isVisible());
        QVERIFY(w.cell(3)->isVisible());
        // View mode: a double click picks nothing, a click selects.
        QTest::mouseClick(w.cell(10), Qt::LeftButton);
        QTest::mouseDClick(w.cell(10), Qt::LeftButton);
        QVERIFY(w.pickedDate().isEmpty());
        // Cell 10 is the 8th, because the 1st stands in cell 3 and 3 + 7 = 10.
        QCOMPARE(w.selectedDate(), QStringLiteral("1393/07/08"));
        QCOMPARE(w.cell(10)->toolTip(), QStringLiteral("1393/07/08"));
        // Around the year.
        w.L_Data(1393, 12);
        // Forward from 1393/12 gives 1394/1; two steps back then give 1393/12 and 1393/11. No cell
        // is selected after the moves.
        w.cmdNext_Click();
        QCOMPARE(w.shownYear(), 1394);
        QCOMPARE(w.shownMonth(), 1);
        w.cmdPer_Click();
        w.cmdPer_Click();
        QCOMPARE(w.shownMonth(), 11);
        QCOMPARE(w.selectedCell(), -1);
    }

    // Picking through PickTaghvimDate: a double click closes with the day.
    QString date = QStringLiteral("1393/07/05");
    // In the same month the 10th stands in cell 3 + 9 = 12.
    whenShown<frmK_Taghvim>([](frmK_Taghvim *w) { QTest::mouseDClick(w->cell(12), Qt::LeftButton); });
    // The picked day comes back as the return value and date itself stays as it was, which the
    // next call relies on when it expects the 5th again.
    QCOMPARE(PickTaghvimDate(nullptr, frmK_Taghvim::Pick, date), QStringLiteral("1393/07/10"));
    // Leaving without a pick gives the date back.
    whenShown<frmK_Taghvim>([](frmK_Taghvim *w) { w->cmdExit_Click(); });
    QCOMPARE(PickTaghvimDate(nullptr, frmK_Taghvim::Pick, date), QStringLiteral("1393/07/05"));
    // An empty date opens on today and becomes today.
    Today = QStringLiteral("1393/07/20");
    QString empty;
    whenShown<frmK_Taghvim>([](frmK_Taghvim *w) { w->cmdExit_Click(); });
    QCOMPARE(PickTaghvimDate(nullptr, frmK_Taghvim::View, empty), QStringLiteral("1393/07/20"));
    QCOMPARE(empty, QStringLiteral("1393/07/20"));
}

void tst_treasury_windows::checkPrintingReadsTheSettings()
{
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, Babat, Harf, FSec, TSec) "
                                     "VALUES ('x', '#', '=', 5, 41)")));
    QVERIFY(LoadKSetting(db(), &TreasurySettings));
    // The check printing functions take no connection, so FiscalConnection is opened on the
    // fixture's database for them and closed again before the fixture goes.
    QVERIFY(FiscalConnection().open(m_f->t.settings()));
    QCOMPARE(CurrentPrintMarks().babat, QStringLiteral("#"));
    QCOMPARE(CurrentPrintMarks().harf, QStringLiteral("="));
    QCOMPARE(SecurityCodeKind(), 5);
    QVERIFY(ProposeSecurityCode(QString()).startsWith(QStringLiteral("41 ")));
    // Raises the counter from 41 to 42 both in the table and in TreasurySettings, with no reload
    // in between.
    AdvanceSecurityCode();
    FiscalConnection().close();
    QCOMPARE(m_f->value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(42));
    QCOMPARE(TreasurySettings.TSec, 42);
}

// Creates a QApplication, which the widgets need. The moc file is included because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_treasury_windows)
#include "tst_treasury_windows.moc"
