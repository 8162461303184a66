/*
 * Exercises voucher entry, the line dialog, the voucher list, the ready-made descriptions and
 * printing against temporary databases. init gives each test fresh fiscal and main databases; a
 * test then stores what it needs, drives a window through its named controls and reads the tables
 * back as text. A modal window blocks its caller, so whenShown is armed with the work to do inside
 * it before the click that opens it. Messages go to ScriptedMessages, error details to m_errors
 * and stubbed print requests to m_printed. Process-wide globals such as SanadToShow are shared by
 * the tests, so init sets them again.
 */
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/vouchers/VoucherGrid.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/VouchersModule.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/frmH_SH_Sanad.h"
#include "ledger/vouchers/frmH_Sabt.h"
#include "ledger/vouchers/frmH_Sanad.h"
#include "ledger/vouchers/frmH_TShath.h"
#include "platform/ProgramFont.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportGrid.h"
#include "reports/ReportPdf.h"
#include "reports/ReportsModule.h"
#include "reports/frmPrint.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// The voucher windows driven by keyboard and mouse, offscreen, checked by
// what they stored and what they said.
class TstVoucherWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function, and for a data-driven one around
    // each of its rows, so no row sees vouchers stored by another.
    void init();
    void cleanup();

    void enterSaveReopenEditAndDelete();
    void refusalsOfTheSave();
    void permanentAndWithoutRight();
    void failedSaveStaysInEditMode();
    // Qt Test pairs a slot with its rows by the _data suffix; renaming one of the two without the
    // other leaves QFETCH without its columns.
    void commitWithoutAnswer_data();
    void commitWithoutAnswer();
    void numberTakenMeanwhile();
    void gridKeys();
    void lineDialog();
    void editedMatchedLineLosesItsMatch();
    void listColoursSearchAndPick();
    void listSearchReadsWhatIsTyped_data();
    void listSearchReadsWhatIsTyped();
    void printButtons();
    void printsThroughTheReportEngine();
    void readyMadeDescriptions();

private:
    // Resolved at each call instead of being stored, because init closes the fiscal connection and
    // opens it on another database for each test.
    Database &db() { return FiscalConnection(); }
    // Reads one number from the first row, which suits counts, sums and ids. Column types do not
    // matter to the callers, since the result is compared as an integer.
    qint64 value(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    // Turns each result row into one string with its columns joined by "|", so that a whole table
    // compares against a plain list. Code 7 in state 1 reads "7|1". The order comes from the
    // query, so a caller comparing lists needs an ORDER BY once more than one row is possible.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        Sql::forEach(db(), sql, {}, [&](const QSqlQuery &q) {
            QStringList cols;
            for (int c = 0; c < q.record().count(); ++c)
                cols << q.value(c).toString();
            // A null column turns into empty text here, indistinguishable from a stored empty
            // string; queries that need to tell a missing match or document use COALESCE to get a
            // 0.
            out << cols.join(QLatin1Char('|'));
            return true;
        });
        return out;
    }
    // Every row of the voucher tables, for before-and-after comparisons.
    QStringList allVoucherRows()
    {
        return rows(
                   QStringLiteral("SELECT ID_S, Code_S, Date_S, Sharh_S, ID_U, BGN, Source FROM Sanad ORDER BY ID_S")) +
               rows(QStringLiteral("SELECT ID_SS, ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source, Mach, "
                                   "ID_SA FROM SSanad ORDER BY ID_SS")) +
               rows(QStringLiteral("SELECT Mach, ID_U FROM HS_Mach ORDER BY Mach"));
    }
    // Accounts are named by their full code in the tests, while lines store the id. The full code
    // joins the levels: parent "1" and own part "01" give "101".
    qint64 account(const QString &code)
    {
        return value(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = ?"), {code});
    }
    // A stored voucher with lines (account code, debit, credit).
    qint64 storeVoucher(qint64 code, int state, const QList<std::tuple<QString, qint64, qint64>> &lines,
                        const QString &text = QStringLiteral("سند"))
    {
        VoucherHeader h;
        h.code = code;
        h.date = QStringLiteral("1402/02/01");
        h.description = text;
        h.userId = 1;
        // A permanent voucher is first saved as definitive and raised to state 3 by a direct
        // update below, so its lines still pass through the ordinary save.
        h.state = state == SanadPermanent ? SanadDefinitive : state;
        QList<VoucherLine> ls;
        for (const auto &[c, bed, bes] : lines) {
            VoucherLine l;
            l.accountId = account(c);
            // The account code doubles as the line's text. gridKeys depends on this when it copies
            // the first line's description and expects "101" on the clipboard.
            l.description = c;
            l.debit = bed;
            l.credit = bes;
            ls << l;
        }
        const VoucherSave s = SaveVoucher(db(), h, ls, true, {}, WorkingPeriodDates());
        if (!s)
            return 0;
        if (state == SanadPermanent)
            Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {s.id});
        return s.id;
    }

    // Gives null when the form has no such control or when it is not a push button, so a wrong
    // name shows up at the first use of the result.
    static QPushButton *button(QWidget *form, const char *name)
    {
        return qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
    }
    // Requires the control to be shown, so a test cannot press a button the user would not see.
    // The hidden save button is therefore exercised through its shortcut and its handler instead.
    static void click(QWidget *form, const char *name) { Drive::click(form, name, Drive::Require::Shown); }
    // Picks one element of the "TxT" control array. In the voucher window 0 is the number and 1
    // the description; in the list 0 is the search text, and in the ready-made descriptions 0 is
    // the text being edited.
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    static Z_Price *total(QWidget *form, const char *name)
    {
        return qobject_cast<Z_Price *>(FindControl(form, QLatin1String(name)));
    }
    // The voucher window's grid as it shows: rows, a cell's text, the
    // current cell.
    static int lineRows(const frmH_Sanad *w) { return w->grid()->model()->rowCount(); }
    static QString cell(const frmH_Sanad *w, int row, int column)
    {
        return w->grid()->model()->index(row, column).data().toString();
    }
    // The line commands work on the current row, so this comes before editing, deleting, inserting
    // or copying. The column defaults to the description, which is also what the clipboard keys
    // read and write.
    static void setCurrent(frmH_Sanad *w, int row, int column = SanadGrid::Sharh)
    {
        w->grid()->setCurrentIndex(w->grid()->model()->index(row, column));
    }
    // Runs `act` on the window of type W once another window shows it
    // modally; a window `act` left open (a failed check) is closed, so that
    // the test goes on instead of waiting.
    template <class W> static void whenShown(std::function<void(W *)> act)
    {
        Drive::whenShown<W>([act](W *w) {
            // The act may close or even destroy the window, so it is watched through a QPointer,
            // which turns null on destruction, instead of being touched directly afterwards.
            QPointer<W> shown(w);
            act(w);
            if (shown && shown->isVisible())
                shown->reject();
        });
    }
    // One line typed in the open line dialog.
    static void typeLine(frmH_Sabt *d, const QString &code, const QString &text, qint64 debit, qint64 credit)
    {
        d->account()->SetCode_H(code);
        d->description()->setText(text);
        // Zero amounts are skipped because debit and credit exclude each other: setting one resets
        // the other. Only the side that carries the line's amount is typed.
        if (debit)
            d->debit()->SetPrice(double(debit));
        if (credit)
            d->credit()->SetPrice(double(credit));
        click(d, "cmdSave");
    }
    // The voucher window on SanadToShow, shown and loaded.
    std::unique_ptr<frmH_Sanad> openVoucher(qint64 id)
    {
        SanadToShow = id;
        auto w = std::make_unique<frmH_Sanad>();
        ShowForm(w.get(), false);
        return w;
    }

    // Serves as the program's home directory for the whole run and also receives the PDF of the
    // printing test. It is removed with the test object.
    QTemporaryDir m_home;
    // Owns the databases of the current test. The global connections are opened on them, so
    // cleanup closes those before releasing this.
    std::unique_ptr<TestDatabase> m_t;
    // Details passed to the error window, collected in order. A test that provokes two failures
    // sees the size go from 1 to 2, because the list is emptied in init and not between the steps.
    QStringList m_errors;
    // One call of the stubbed print service. The parent object and the unnamed flag of the call
    // are dropped; what remains is enough to tell which button asked and for which voucher.
    struct Printed
    {
        qint64 id;
        QString text;
        bool direct;
        int summary;
    };
    QList<Printed> m_printed;
};

void TstVoucherWindows::initTestCase()
{
    // Set before the modules are installed, so that anything they look up under the home directory
    // lands in the temporary one.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    // Replaces the error window for the whole run. A modal error window would hold up the test,
    // whereas the collected details can be compared with the expected number of failures.
    Forms().showErrorWindow = [this](const QString &, const QString &details) { m_errors << details; };
    InstallAccountsModule();
    InstallVouchersModule();
    InstallReportGridServices();
}

void TstVoucherWindows::init()
{
    // Each test starts from an empty schema of its own. The fiscal connection may still be open,
    // so it is closed before being opened on the new database, and the pickers are pointed at it
    // once that has succeeded.
    m_t = std::make_unique<TestDatabase>();
    QVERIFY(m_t->isOpen());
    QVERIFY(BuildSchema(m_t->db(), SchemaKind::Period));
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_t->settings()));
    PickerData::setConnection(&FiscalConnection());
    // The user's rights are read from the main database.
    MainConnection().close();
    QVERIFY(MainConnection().open(m_t->extraDatabase(QStringLiteral("main"))));
    QVERIFY(BuildSchema(MainConnection(), SchemaKind::Main));
    // The user holds all twelve rights, one character for each position. permanentAndWithoutRight
    // later clears position 11 to take the editing of vouchers away.
    QVERIFY(
        Sql::exec(MainConnection(),
                  QStringLiteral("INSERT INTO PUser (Code_U, Name_U, EN_S) VALUES (100, 'حسابدار', '111111111111')")));
    UserCode = 100;
    UserId = 1;
    EditAutoSabt = false;
    // Today is the date a new voucher is given, and the period bounds are what the save checks
    // dates against. Both are fixed so that results do not depend on the day of the run.
    Today = QStringLiteral("1402/05/20");
    DoreStartDate = QStringLiteral("1402/01/01");
    DoreEndDate = QStringLiteral("1402/12/29");
    SanadToShow = SanadLineToShow = 0;
    m_errors.clear();
    m_printed.clear();
    // Records the request and reports success, so the print buttons can be tested without the
    // report engine. printsThroughTheReportEngine replaces this stub by installing the real
    // module.
    Reports().printSanad = [this](QObject *, qint64 id, bool, const QString &text, bool direct, int summary) {
        m_printed << Printed{id, text, direct, summary};
        return true;
    };

    // Levels of one and two digits: 1 > 101, 102; 2 > 201.
    BookBuilder levels(db());
    levels.levels({1, 2});
    QVERIFY(levels.ok());
    // The levels have to be stored before they are loaded, and loaded before the rules are taken,
    // because the accounts below are checked against those rules.
    QVERIFY(LoadSotoh());
    const AccountCodeRules rules = AccountLevels().rules();
    // Parents stand before their children, since a child names its parent by code. The tests post
    // to 101, 102 and 201; 1 and 2 have accounts below them and serve to provoke a refusal.
    const QList<AccountInput> chart = {
        {0, 1, QString(), QStringLiteral("1"), QStringLiteral("دارايي ها"), 1},
        {0, 2, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("صندوق"), 0},
        {0, 2, QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("بانك"), 0},
        {0, 1, QString(), QStringLiteral("2"), QStringLiteral("بدهي ها"), 3},
        {0, 2, QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("فروشندگان"), 0},
    };
    for (const AccountInput &a : chart)
        QCOMPARE(SaveAccount(db(), rules, a), AccountSaveResult::Saved);
}

void TstVoucherWindows::cleanup()
{
    // The injectors come off first. A test that stopped at a failed check may have left one in
    // place, and it would then make statements or commits of the next test fail.
    Sql::SetFaultInjector({});
    SetCommitFaultInjector({});
    Reports().printSanad = {};
    // The pickers are detached before the connection they point to is closed, and both connections
    // are closed before the databases under them are released.
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    MainConnection().close();
    m_t.reset();
}

void TstVoucherWindows::enterSaveReopenEditAndDelete()
{
    ScriptedMessages messages;
    qint64 id = 0;
    {
        auto w = openVoucher(0);
        QVERIFY(!w->isEditing());
        click(w.get(), "cmdNew");
        QVERIFY(w->isEditing());
        QCOMPARE(box(w.get(), 0)->text(), QStringLiteral("1"));
        box(w.get(), 1)->setText(QStringLiteral("خريد نقدي"));
        // The dialog stays open over both lines. They are unequal on purpose: 1000 debit against
        // 1500 credit leaves 500, and the side label names the credit side as the larger.
        whenShown<frmH_Sabt>([](frmH_Sabt *d) {
            typeLine(d, QStringLiteral("101"), QStringLiteral("واريز"), 1000, 0);
            typeLine(d, QStringLiteral("201"), QStringLiteral("بدهي"), 0, 1500);
            click(d, "cmdExit");
        });
        click(w.get(), "cmdSNew");
        QCOMPARE(lineRows(w.get()), 2);
        QCOMPARE(total(w.get(), "TxTBed")->amount(), 1000);
        QCOMPARE(total(w.get(), "TxTBes")->amount(), 1500);
        QCOMPARE(total(w.get(), "TxTMandeh")->amount(), 500);
        QCOMPARE(w->side(), QStringLiteral("بس"));

        // The second line edited down to 600: the debit side is larger.
        setCurrent(w.get(), 1);
        // Enter on a grid row opens the dialog filled with that line, and saving writes back to
        // the same row instead of adding one. With 600 in credit the balance is 1000 - 600 = 400
        // and the side label turns to debit.
        whenShown<frmH_Sabt>([](frmH_Sabt *d) {
            QCOMPARE(d->account()->Code_H(), QStringLiteral("201"));
            QCOMPARE(d->credit()->amount(), 1500);
            d->credit()->SetPrice(600);
            click(d, "cmdSave");
            click(d, "cmdExit");
        });
        QTest::keyClick(w->grid(), Qt::Key_Return);
        QCOMPARE(lineRows(w.get()), 2);
        QCOMPARE(total(w.get(), "TxTMandeh")->amount(), 400);
        QCOMPARE(w->side(), QStringLiteral("بد"));

        // Definitive and unbalanced: refused, nothing stored.
        qobject_cast<QComboBox *>(FindControlElement(w.get(), QStringLiteral("Combox"), 0))->setCurrentIndex(1);
        click(w.get(), "cmdSave");
        QCOMPARE(messages.lastPrompt(), QStringLiteral("سند تراز نمي باشد"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 0);
        // Edit mode has to survive the refusal, otherwise the correction of the second line below
        // could not be made in the same window.
        QVERIFY(w->isEditing());

        setCurrent(w.get(), 1);
        whenShown<frmH_Sabt>([](frmH_Sabt *d) {
            d->credit()->SetPrice(1000);
            click(d, "cmdSave");
            click(d, "cmdExit");
        });
        QTest::keyClick(w->grid(), Qt::Key_Return);
        QCOMPARE(w->side(), QString());
        QCOMPARE(total(w.get(), "TxTMandeh")->amount(), 0);
        click(w.get(), "cmdSave");
        QVERIFY(!w->isEditing());
        QVERIFY(SanadSaved);
        // Read while the window exists; the id is needed after the window is gone, to reopen the
        // same voucher.
        id = w->CurSanadID();
        QVERIFY(id > 0);
        click(w.get(), "cmdExit");
    }
    QCOMPARE(SanadToShow, 0); // the window's closing
    // State 2 is definitive, source 90 marks a voucher entered by hand, and the date is the Today
    // set in init.
    QCOMPARE(rows(QStringLiteral("SELECT Code_S, Date_S, Sharh_S, BGN, Source, ID_U FROM Sanad")),
             QStringList{QStringLiteral("1|1402/05/20|خريد نقدي|2|90|1")});
    QCOMPARE(rows(QStringLiteral("SELECT Sharh, Bed, Bes, Source FROM SSanad ORDER BY ID_SS")),
             QStringList({QStringLiteral("واريز|1000|0|90"), QStringLiteral("بدهي|0|1000|90")}));
    // Kept for comparison after the edit. The texts alone could not show whether the save updated
    // the lines or deleted and inserted them again, but changed ids would.
    const QStringList lineIds = rows(QStringLiteral("SELECT ID_SS FROM SSanad ORDER BY ID_SS"));

    // Reopened: edit mode, the lines in order; the first line's text edited.
    {
        auto w = openVoucher(id);
        QVERIFY(w->isEditing());
        QCOMPARE(lineRows(w.get()), 2);
        QCOMPARE(cell(w.get(), 0, SanadGrid::CodeH), QStringLiteral("101"));
        QCOMPARE(total(w.get(), "TxTBed")->amount(), 1000);
        QCOMPARE(total(w.get(), "TxTBes")->amount(), 1000);
        setCurrent(w.get(), 0);
        QCOMPARE(qobject_cast<QLabel *>(FindControl(w.get(), QStringLiteral("lbl")))->text(),
                 QStringLiteral("دارايي ها - صندوق"));
        // The text is the sole change; account and amounts stay as loaded. The balance therefore
        // holds at 1000 on both sides and the definitive voucher can be saved again.
        whenShown<frmH_Sabt>([](frmH_Sabt *d) {
            d->description()->setText(QStringLiteral("واريز به صندوق"));
            click(d, "cmdSave");
            click(d, "cmdExit");
        });
        click(w.get(), "cmdSEdit");
        click(w.get(), "cmdSave");
        QVERIFY(!w->isEditing());
    }
    QCOMPARE(rows(QStringLiteral("SELECT Sharh FROM SSanad ORDER BY ID_SS")),
             QStringList({QStringLiteral("واريز به صندوق"), QStringLiteral("بدهي")}));
    // The stored lines were rewritten in place.
    QCOMPARE(rows(QStringLiteral("SELECT ID_SS FROM SSanad ORDER BY ID_SS")), lineIds);

    // Deleted from the list, after its two questions.
    {
        frmH_SH_Sanad list;
        ShowForm(&list, false);
        QCOMPARE(list.rowCount(), 1);
        // Column 7 holds the voucher number. Column 4 reads 2 for this voucher of two lines and is
        // empty for a voucher without lines.
        QCOMPARE(list.cell(0, 7), QStringLiteral("1"));
        QCOMPARE(list.cell(0, 4), QStringLiteral("2"));
        list.grid()->setCurrentIndex(list.grid()->model()->index(0, 0));
        // Dropped so that the count below covers the delete alone and not the messages of the
        // earlier steps.
        messages.clear();
        click(&list, "cmdDelete");
        QCOMPARE(messages.count(), 2);
        QCOMPARE(
            messages.asked().at(0).prompt,
            QStringLiteral("در صورت حذف سند، اطلاعات سند به هيچ وجه بازگردانده نمي شود\nآيا مايل به ادامه هستيد؟"));
        QCOMPARE(messages.asked().at(1).prompt, QStringLiteral("آيا مايل به حذف سند شماره 1 هستيد؟"));
        QCOMPARE(list.rowCount(), 0);
        UnloadForm(&list);
    }
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 0);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM SSanad")), 0);
}

void TstVoucherWindows::refusalsOfTheSave()
{
    ScriptedMessages messages;
    auto w = openVoucher(0);
    click(w.get(), "cmdNew");
    // No line: the save does nothing and says nothing.
    click(w.get(), "cmdSave");
    QCOMPARE(messages.count(), 0);
    // The lines balance at 700, so each refusal that follows comes from the date or the number and
    // not from the amounts.
    whenShown<frmH_Sabt>([](frmH_Sabt *d) {
        typeLine(d, QStringLiteral("101"), QStringLiteral("الف"), 700, 0);
        typeLine(d, QStringLiteral("102"), QStringLiteral("ب"), 0, 700);
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSNew");
    // A date outside the period.
    qobject_cast<Z_Date *>(FindControlElement(w.get(), QStringLiteral("Z_Date"), 0))
        ->SetText(QStringLiteral("1403/01/05"));
    // 1403/01/05 lies after the period's end of 1402/12/29. Date and number are corrected one at a
    // time, so each save meets a single obstacle.
    click(w.get(), "cmdSave");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("تاريخ انتخابي خارج از محدوده دوره مالي شما مي باشد"));
    QCOMPARE(messages.asked().last().title, QStringLiteral("خطاي تاريخ"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 0);
    QVERIFY(w->isEditing());
    // A number of 0.
    qobject_cast<Z_Date *>(FindControlElement(w.get(), QStringLiteral("Z_Date"), 0))
        ->SetText(QStringLiteral("1402/03/05"));
    box(w.get(), 0)->setText(QStringLiteral("0"));
    // Counted relative to the earlier messages, because the last prompt would still hold the text
    // of the date refusal if this save said nothing.
    const int before = messages.count();
    click(w.get(), "cmdSave");
    QCOMPARE(messages.count(), before + 1);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 0);
    // A temporary voucher saves unbalanced.
    setCurrent(w.get(), 1);
    whenShown<frmH_Sabt>([](frmH_Sabt *d) {
        d->credit()->SetPrice(300);
        click(d, "cmdSave");
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSEdit");
    // The number need not follow on: 7 is accepted in an empty book. The credit reduced to 300
    // leaves 700 - 300 = 400 open, which a voucher in state 1 may have.
    box(w.get(), 0)->setText(QStringLiteral("7"));
    click(w.get(), "cmdSave");
    QVERIFY(!w->isEditing());
    QCOMPARE(rows(QStringLiteral("SELECT Code_S, BGN FROM Sanad")), QStringList{QStringLiteral("7|1")});
    QCOMPARE(value(QStringLiteral("SELECT SUM(Bed) - SUM(Bes) FROM SSanad")), 400);
}

void TstVoucherWindows::permanentAndWithoutRight()
{
    const qint64 permanent = storeVoucher(3, SanadPermanent, {{"101", 50, 0}, {"201", 0, 50}});
    const qint64 definitive = storeVoucher(4, SanadDefinitive, {{"101", 80, 0}, {"201", 0, 80}});
    QVERIFY(permanent > 0 && definitive > 0);
    ScriptedMessages messages;
    {
        // A permanent voucher opens for reading: its lines are shown, but the save button, the
        // grid and the description are disabled, and no message appears.
        auto w = openVoucher(permanent);
        QVERIFY(!w->isEditing());
        QVERIFY(!button(w.get(), "cmdSave")->isEnabled());
        QVERIFY(!w->grid()->isEnabled());
        QVERIFY(!box(w.get(), 1)->isEnabled());
        QCOMPARE(lineRows(w.get()), 2);
        QCOMPARE(messages.count(), 0);
    }
    // Without the right to edit vouchers (position 11; a right after it does
    // not count): told, and the save is hidden.
    QVERIFY(Sql::exec(MainConnection(), QStringLiteral("UPDATE PUser SET EN_S = '111111111101' WHERE Code_U = 100")));
    const QStringList before = allVoucherRows();
    {
        auto w = openVoucher(definitive);
        QCOMPARE(messages.lastPrompt(), QStringLiteral("شما اجازه اصلاح اسناد را نداريد"));
        QVERIFY(w->isEditing());
        QVERIFY(button(w.get(), "cmdSave")->isHidden());
        box(w.get(), 1)->setText(QStringLiteral("تغيير"));
        // The shortcut and the direct call reach the save without the hidden button, so hiding it
        // is not what has to stop the save. The wait lets events posted by the key press run
        // before the handler is called.
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(50);
        w->cmdSave_Click();
        // Still being in edit mode shows that the save did not go through; a finished save leaves
        // it.
        QVERIFY(w->isEditing());
    }
    QCOMPARE(allVoucherRows(), before);
}

void TstVoucherWindows::failedSaveStaysInEditMode()
{
    // Definitive and balanced at 90, and the two added lines of 10 keep it balanced at 100. The
    // save therefore passes the balance check, and the injected failure is what stops it.
    const qint64 id = storeVoucher(5, SanadDefinitive, {{"101", 90, 0}, {"201", 0, 90}});
    const QStringList before = allVoucherRows();
    ScriptedMessages messages;
    auto w = openVoucher(id);
    box(w.get(), 1)->setText(QStringLiteral("شرح تازه"));
    whenShown<frmH_Sabt>([](frmH_Sabt *d) {
        typeLine(d, QStringLiteral("102"), QStringLiteral("سطر سوم"), 10, 0);
        typeLine(d, QStringLiteral("201"), QStringLiteral("سطر چهارم"), 0, 10);
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSNew");
    // The last statement of the save fails: the balance read before the commit.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("COALESCE(SUM(Bed)")); });
    click(w.get(), "cmdSave");
    // Removed before the tables are read and the save is repeated, since both send statements of
    // their own.
    Sql::SetFaultInjector({});
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors.first().contains(QLatin1String("Sanad_Save")));
    QCOMPARE(allVoucherRows(), before);
    // What was typed is still there, in edit mode.
    QVERIFY(w->isEditing());
    QCOMPARE(box(w.get(), 1)->text(), QStringLiteral("شرح تازه"));
    QCOMPARE(lineRows(w.get()), 4);
    // The same window saves again without retyping. The two stored and the two added lines make
    // four, which also shows that the failed attempt left none behind.
    click(w.get(), "cmdSave");
    QVERIFY(!w->isEditing());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM SSanad")), 4);
    QCOMPARE(rows(QStringLiteral("SELECT Sharh_S FROM Sanad")), QStringList{QStringLiteral("شرح تازه")});

    // A delete whose last statement fails leaves every row as it was.
    const QStringList saved = allVoucherRows();
    frmH_SH_Sanad list;
    ShowForm(&list, false);
    list.grid()->setCurrentIndex(list.grid()->model()->index(0, 0));
    // Matches the voucher table alone: the lines are deleted with "DELETE FROM SSanad", whose
    // double S does not fit this prefix. The lines are thus gone inside the transaction when the
    // failure comes, and must return.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.startsWith(QLatin1String("DELETE FROM Sanad")); });
    click(&list, "cmdDelete");
    Sql::SetFaultInjector({});
    // One error from the save above and one from this delete.
    QCOMPARE(m_errors.size(), 2);
    QCOMPARE(allVoucherRows(), saved);
    QCOMPARE(list.rowCount(), 1);
    UnloadForm(&list);
}

// addColumn and QFETCH carry their values through QVariant, so the type has to be declared to Qt
// at file scope before the first use below.
Q_DECLARE_METATYPE(CommitFault)

void TstVoucherWindows::commitWithoutAnswer_data()
{
    QTest::addColumn<CommitFault>("fault");
    // Refuse leaves the database without the voucher, LoseAnswer leaves it stored. To the caller
    // both look like a commit that did not succeed, and only reading back tells them apart.
    QTest::newRow("commit refused") << CommitFault::Refuse;
    QTest::newRow("stored, answer lost") << CommitFault::LoseAnswer;
}

// A save whose commit answer is lost reads back whether the voucher is
// stored: stored, the window shows it saved (a second save would store it
// twice); not stored, the failure is told and what was typed waits.
void TstVoucherWindows::commitWithoutAnswer()
{
    QFETCH(CommitFault, fault);
    const bool stored = fault == CommitFault::LoseAnswer;
    ScriptedMessages messages;
    auto w = openVoucher(0);
    click(w.get(), "cmdNew");
    box(w.get(), 1)->setText(QStringLiteral("فروش"));
    whenShown<frmH_Sabt>([](frmH_Sabt *d) {
        typeLine(d, QStringLiteral("101"), QStringLiteral("الف"), 70, 0);
        typeLine(d, QStringLiteral("201"), QStringLiteral("ب"), 0, 70);
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSNew");
    int commits = 0;
    // The fault hits the first commit alone. Later ones pass, so the second save in the refused
    // case succeeds, and the counter shows that the window did not commit again by itself.
    SetCommitFaultInjector([&](const Database &) { return ++commits == 1 ? fault : CommitFault::None; });
    click(w.get(), "cmdSave");
    QCOMPARE(commits, 1);
    // With the answer lost but the voucher found, nothing is reported as an error; with the commit
    // refused, exactly one error is.
    QCOMPARE(m_errors.size(), stored ? 0 : 1);
    QCOMPARE(w->isEditing(), !stored);
    QCOMPARE(SanadSaved, stored);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), stored ? 1 : 0);
    if (stored)
        QCOMPARE(w->CurSanadID(), value(QStringLiteral("SELECT ID_S FROM Sanad")));
    else
        click(w.get(), "cmdSave"); // the user saves again
    // Both paths end in the same state: one voucher with number 1 and two lines. A repeated save
    // of a stored voucher would show here as a second header or as four lines.
    QVERIFY(!w->isEditing());
    QCOMPARE(rows(QStringLiteral("SELECT Code_S, Sharh_S FROM Sanad")), QStringList{QStringLiteral("1|فروش")});
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM SSanad")), 2);
}

void TstVoucherWindows::numberTakenMeanwhile()
{
    ScriptedMessages messages;
    auto w = openVoucher(0);
    click(w.get(), "cmdNew");
    // The number is proposed at cmdNew but not reserved, which leaves room for another voucher to
    // take it before this one is saved.
    QCOMPARE(box(w.get(), 0)->text(), QStringLiteral("1"));
    whenShown<frmH_Sabt>([](frmH_Sabt *d) {
        typeLine(d, QStringLiteral("101"), QStringLiteral("الف"), 5, 0);
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSNew");
    // Another workstation saves number 1 meanwhile.
    QVERIFY(storeVoucher(1, SanadTemporary, {{"102", 3, 0}}) > 0);
    click(w.get(), "cmdSave");
    QVERIFY(!w->isEditing());
    // The save moves on to the next number and tells the user, instead of refusing; the number box
    // follows what was stored.
    QCOMPARE(box(w.get(), 0)->text(), QStringLiteral("2"));
    QCOMPARE(messages.lastPrompt(), QStringLiteral("شماره سند توسط كاربر ديگري استفاده شد، سند با شماره 2 ذخيره شد"));
    QCOMPARE(rows(QStringLiteral("SELECT Code_S FROM Sanad ORDER BY Code_S")),
             QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

void TstVoucherWindows::gridKeys()
{
    // Row 0 is 101 with a debit of 100 and row 1 is 201 with a credit of 100. The automatic line
    // added below becomes row 2 with a debit of 40, source 30 and document 8.
    const qint64 id = storeVoucher(9, SanadTemporary, {{"101", 100, 0}, {"201", 0, 100}});
    // An automatic line of document 8, in a matching group.
    QVERIFY(AddSanadLinePair(db(), id, 30, QStringLiteral("فاكتور"), 8, {account("102"), 0, 0, 0, 40, 0}, {}).ok);
    // RETURNING hands back the key of the new group at once, and the update then puts the
    // automatic line into it.
    const DbResult g = Sql::first(db(), QStringLiteral("INSERT INTO HS_Mach (ID_U) VALUES (1) RETURNING Mach"));
    QVERIFY(g.ok);
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Mach = ? WHERE ID_SA = 8"), {g.value()}));
    ScriptedMessages messages({AnswerNo});
    auto w = openVoucher(id);
    QTableView *grid = w->grid();
    frmH_Sanad *v = w.get();
    QCOMPARE(lineRows(v), 3);
    QVERIFY(!w->linesChanged()); // a load is no change

    // The automatic line cannot be deleted here.
    setCurrent(v, 2);
    click(w.get(), "cmdSDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين ثبت به صورت خودكار ايجاد شده و قابل حذف نمي باشد"));
    QCOMPARE(lineRows(v), 3);

    // F5 remembers the automatic line; F4 above it moves it down; Ctrl+F5
    // below row 1 copies the remembered line as a hand-made one.
    QTest::keyClick(grid, Qt::Key_F5);
    // The copy source is remembered by row, so it has to move with inserted rows. It is 2 now and
    // becomes 3 once F4 puts a blank row at 1.
    QCOMPARE(w->copyRow(), 2);
    setCurrent(v, 1);
    QTest::keyClick(grid, Qt::Key_F4);
    QCOMPARE(lineRows(v), 4);
    QVERIFY(!w->lines()->isLine(1));
    QCOMPARE(w->copyRow(), 3);
    QCOMPARE(cell(v, 3, SanadGrid::Row), QStringLiteral("4"));
    // A blank row is nothing the save writes.
    QVERIFY(!w->linesChanged());
    setCurrent(v, 0);
    QTest::keyClick(grid, Qt::Key_F5, Qt::ControlModifier);
    QCOMPARE(lineRows(v), 5);
    QCOMPARE(cell(v, 1, SanadGrid::Sharh), QStringLiteral("فاكتور"));
    // The copy keeps text and amount but takes source 90, document 0 and no group. Otherwise it
    // would count as a second line of document 8 and as a member of the matching group.
    QCOMPARE(cell(v, 1, SanadGrid::Source), QStringLiteral("90"));
    QCOMPARE(cell(v, 1, SanadGrid::IdSA), QStringLiteral("0"));
    QCOMPARE(cell(v, 1, SanadGrid::Mach), QString());
    // 100 from the first line, 40 from the copy and 40 from the automatic line; the blank row adds
    // nothing.
    QCOMPARE(total(w.get(), "TxTBed")->amount(), 180);
    QVERIFY(w->linesChanged());

    // Ctrl+C and Ctrl+V move descriptions through the clipboard.
    setCurrent(v, 0);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("101"));
    // Row 3 is the line of account 201, pushed down by the blank row and the copy. Its text
    // changes to "101" while its account and credit of 100 stay.
    setCurrent(v, 3);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cell(v, 3, SanadGrid::Sharh), QStringLiteral("101"));

    click(w.get(), "cmdSave");
    QVERIFY(!w->isEditing());
    // Four lines for five rows: the blank one is left out. Ordered by id they follow the grid,
    // with the copy second, and the automatic line keeps source 30, document 8 and its group
    // although its row moved.
    QCOMPARE(rows(QStringLiteral("SELECT Sharh, Bed, Bes, Source, COALESCE(ID_SA, 0), COALESCE(Mach, 0) FROM SSanad "
                                 "ORDER BY ID_SS")),
             QStringList({QStringLiteral("101|100|0|90|0|0"), QStringLiteral("فاكتور|40|0|90|0|0"),
                          QStringLiteral("101|0|100|90|0|0"),
                          QStringLiteral("فاكتور|40|0|30|8|%1").arg(g.value().toString())}));
    // The group still has its line, so its row has to remain.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 1);
    // Every line has its voucher; every group has lines.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM SSanad l LEFT JOIN Sanad s ON s.ID_S = l.ID_S "
                                  "WHERE s.ID_S IS NULL")),
             0);
}

void TstVoucherWindows::lineDialog()
{
    ScriptedMessages messages;
    auto w = openVoucher(0);
    // The dialog writes into the grid of the voucher being edited, so a voucher is started first.
    click(w.get(), "cmdNew");
    // Whatever other tests left, the last description is not yet this one's.
    QVERIFY(frmH_Sabt::lastDescription() != QStringLiteral("x"));
    // Set at the end of the lambda. A failed check inside returns early from the lambda alone, and
    // this flag tells the test whether the whole sequence ran.
    bool checked = false;
    whenShown<frmH_Sabt>([&](frmH_Sabt *d) {
        // A mistyped account code is said, and nothing is written.
        d->account()->codeBox()->setText(QStringLiteral("109"));
        d->description()->setText(QStringLiteral("x"));
        d->debit()->SetPrice(10);
        click(d, "cmdSave");
        QCOMPARE(messages.lastPrompt(), QStringLiteral("كد ورودي شما در بانك اطلاعاتي موجود نمي باشد"));
        QCOMPARE(lineRows(w.get()), 0);
        // An account with sub-accounts is refused.
        d->account()->SetCode_H(QStringLiteral("1"));
        click(d, "cmdSave");
        QCOMPARE(messages.lastPrompt(), QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود"));
        // Both amounts 0.
        d->account()->SetCode_H(QStringLiteral("101"));
        d->debit()->SetPrice(0);
        click(d, "cmdSave");
        QCOMPARE(messages.lastPrompt(), QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است"));
        // The amounts exclude each other.
        d->debit()->SetPrice(500);
        d->credit()->SetPrice(200);
        QCOMPARE(d->debit()->amount(), 0);
        d->debit()->SetPrice(500);
        QCOMPARE(d->credit()->amount(), 0);
        click(d, "cmdSave");
        QCOMPARE(lineRows(w.get()), 1);
        // "+" in the empty description repeats the last one.
        QCOMPARE(d->description()->text(), QString());
        QTest::keyClick(d->description(), Qt::Key_Plus);
        QCOMPARE(d->description()->text(), QStringLiteral("x"));
        // With text already in the box the plus sign is an ordinary character and is appended.
        QTest::keyClick(d->description(), Qt::Key_Plus);
        QCOMPARE(d->description()->text(), QStringLiteral("x+"));
        checked = true;
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSNew");
    QVERIFY(checked);
    QCOMPARE(cell(w.get(), 0, SanadGrid::Bed), QStringLiteral("500"));
    QCOMPARE(cell(w.get(), 0, SanadGrid::Source), QStringLiteral("90"));
    // No project and no cost centre: their cells stay empty, as a stored line's.
    QCOMPARE(cell(w.get(), 0, SanadGrid::CodePr), QString());
    QCOMPARE(cell(w.get(), 0, SanadGrid::CodeHz), QString());
    // Cancel with changed lines asks; No keeps the window as it is.
    messages.push(AnswerNo);
    click(w.get(), "cmdCancel");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("بدون ذخيره خارج مي شويد"));
    QVERIFY(w->isEditing());
    QCOMPARE(lineRows(w.get()), 1);
    messages.push(AnswerYes);
    click(w.get(), "cmdCancel");
    QVERIFY(!w->isEditing());
    QCOMPARE(lineRows(w.get()), 0);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 0);
}

// A matched line written again by the line dialog (after its question) is
// marked with "X" and loses its matching at the save, with its whole group.
void TstVoucherWindows::editedMatchedLineLosesItsMatch()
{
    const qint64 id = storeVoucher(11, SanadTemporary, {{"101", 60, 0}, {"201", 0, 60}});
    const DbResult g = Sql::first(db(), QStringLiteral("INSERT INTO HS_Mach (ID_U) VALUES (1) RETURNING Mach"));
    QVERIFY(g.ok);
    // Both lines join the group, so the effect of editing one can be watched on the other.
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Mach = ? WHERE ID_S = ?"), {g.value(), id}));
    const QString group = g.value().toString();
    ScriptedMessages messages({AnswerYes});
    auto w = openVoucher(id);
    QCOMPARE(cell(w.get(), 0, SanadGrid::Mach), group);
    setCurrent(w.get(), 0);
    whenShown<frmH_Sabt>([](frmH_Sabt *d) {
        d->description()->setText(QStringLiteral("شرح تازه"));
        click(d, "cmdSave");
        click(d, "cmdExit");
    });
    click(w.get(), "cmdSEdit");
    // The single question is the warning about the matched line, answered with the scripted Yes.
    QCOMPARE(messages.count(), 1);
    // The mark lives in the grid cell, which keeps the group number behind the "X". The other line
    // shows its group unchanged until the save, where both lose it.
    QCOMPARE(cell(w.get(), 0, SanadGrid::Mach), QStringLiteral("X") + group);
    QCOMPARE(cell(w.get(), 1, SanadGrid::Mach), group);
    QVERIFY(w->linesChanged());
    click(w.get(), "cmdSave");
    QVERIFY(!w->isEditing());
    QCOMPARE(rows(QStringLiteral("SELECT Sharh, COALESCE(Mach, 0) FROM SSanad ORDER BY ID_SS")),
             QStringList({QStringLiteral("شرح تازه|0"), QStringLiteral("201|0")}));
}

void TstVoucherWindows::listColoursSearchAndPick()
{
    // The four vouchers differ in what the list has to tell apart: temporary with 750 against 700,
    // permanent and balanced, definitive without lines, and state 9.
    const qint64 temporary = storeVoucher(1, SanadTemporary, {{"101", 750, 0}, {"201", 0, 700}});
    storeVoucher(2, SanadPermanent, {{"101", 750, 0}, {"201", 0, 750}}, QStringLiteral("اجاره"));
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, BGN, Source) VALUES (3, '1402/02/02', "
                                           "2, 90)")));
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, BGN, Source) VALUES (4, '1402/02/02', "
                                           "9, 90)")));
    ScriptedMessages messages;
    {
        frmH_SH_Sanad list;
        ShowForm(&list, false);
        QCOMPARE(list.rowCount(), 3); // state 9 is never listed
        QAbstractItemModel *m = list.grid()->model();
        // The lambda copies the model pointer, so assigning m anew further down does not change
        // what it reads. It is used before the first search.
        const auto colour = [m](int row, int column) {
            return m->index(row, column).data(Qt::BackgroundRole).value<QColor>();
        };
        // Temporary and unbalanced: green over the whole row.
        QCOMPARE(list.cell(0, 1), QStringLiteral("موقت"));
        QCOMPARE(colour(0, 5), QColor(0, 255, 0));
        QCOMPARE(colour(0, 0), QColor(0, 255, 0));
        // Permanent: its row colour, the issuer cell its own.
        QCOMPARE(colour(1, 5), QColor(0xD2, 0xDF, 0xE6));
        QCOMPARE(colour(1, 0), QColor(0xD2, 0xDD, 0xE7));
        // Without lines: empty cells, not taken for unbalanced.
        QCOMPARE(list.cell(2, 0), QString());
        QCOMPARE(list.cell(2, 4), QString());
        QCOMPARE(list.cell(2, 2), QString());
        QCOMPARE(list.cell(2, 3), QString());
        QVERIFY(colour(2, 5) != QColor(0, 255, 0));
        QCOMPARE(list.cell(2, 9), QStringLiteral("3"));

        // Search by amount, then an empty search shows all again.
        qobject_cast<QComboBox *>(FindControlElement(&list, QStringLiteral("Combox"), 0))->setCurrentIndex(3);
        box(&list, 0)->setText(QStringLiteral("750"));
        click(&list, "cmdFind");
        QCOMPARE(list.rowCount(), 2);
        // In the number field the leading digits count: "2abc" finds voucher 2.
        box(&list, 0)->setText(QStringLiteral("2abc"));
        qobject_cast<QComboBox *>(FindControlElement(&list, QStringLiteral("Combox"), 0))->setCurrentIndex(0);
        click(&list, "cmdFind");
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.cell(0, 5), QStringLiteral("اجاره"));
        // A permanent voucher is refused before any question.
        m = list.grid()->model();
        list.grid()->setCurrentIndex(m->index(0, 0));
        click(&list, "cmdDelete");
        // This is the first message since the list opened, so neither the searches nor the fills
        // said anything.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastPrompt(), QStringLiteral("اسناد دائم غير قابل حذف و اصلاح هستند"));
        box(&list, 0)->clear();
        click(&list, "cmdFind");
        QCOMPARE(list.rowCount(), 3);
        // The row reads from the right, after every fill: row number
        // rightmost, then number and date, the issuer leftmost.
        const QHeaderView *header = list.grid()->horizontalHeader();
        // With the layout from right to left, visual position 0 is the rightmost column.
        // logicalIndex maps that position to the model column, so model column 9, the row number,
        // stands first for the reader.
        QCOMPARE(list.grid()->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(header->logicalIndex(0), 9);
        QCOMPARE(header->logicalIndex(2), 7);
        QCOMPARE(header->logicalIndex(3), 6);
        QCOMPARE(header->logicalIndex(9), 0);
        QVERIFY(button(&list, "cmdSelect")->isHidden());
        UnloadForm(&list);
    }

    // Pick mode: a double click answers the number, not the id.
    whenShown<frmH_SH_Sanad>([](frmH_SH_Sanad *list) {
        QVERIFY(!button(list, "cmdSelect")->isHidden());
        const QModelIndex second = list->grid()->model()->index(1, 5);
        list->grid()->setCurrentIndex(second);
        emit list->grid()->doubleClicked(second);
        if (list->isVisible())
            UnloadForm(list);
    });
    QCOMPARE(PickSanad(nullptr), 2);
    // The flag is global. Left set, it would make the next list opened for ordinary work behave as
    // a picker.
    QVERIFY(!SanadPickMode);
    // Enter chooses as well.
    whenShown<frmH_SH_Sanad>([](frmH_SH_Sanad *list) {
        list->grid()->setCurrentIndex(list->grid()->model()->index(0, 5));
        QTest::keyClick(list->grid(), Qt::Key_Return);
        if (list->isVisible())
            UnloadForm(list);
    });
    QCOMPARE(PickSanad(nullptr), 1);
    // Leaving without a choice answers 0.
    whenShown<frmH_SH_Sanad>([](frmH_SH_Sanad *list) { click(list, "cmdExit"); });
    QCOMPARE(PickSanad(nullptr), 0);

    // ShowSanad opens the voucher with the line current.
    const qint64 second = value(QStringLiteral("SELECT MAX(ID_SS) FROM SSanad WHERE ID_S = ?"), {temporary});
    // Starts at -1, so a voucher window that was not shown cannot pass for one with a row
    // selected.
    int currentRow = -1;
    whenShown<frmH_Sanad>([&currentRow](frmH_Sanad *w) {
        currentRow = w->grid()->currentIndex().row();
        UnloadForm(w);
    });
    ShowSanad(nullptr, temporary, second);
    QCOMPARE(currentRow, 1);
    // The requested line is used up by the opening; left in place, it would select a line in the
    // next voucher opened.
    QCOMPARE(SanadLineToShow, 0);
}

void TstVoucherWindows::listSearchReadsWhatIsTyped_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("numbers");
    // The first value is the index in the search field box, and the numbers are the vouchers
    // expected, in the order of the list.
    QTest::newRow("number in Persian digits") << 0 << "۲" << QList<qint64>{2};
    QTest::newRow("date in Persian digits") << 2 << "۱۴۰۲/۰۲/۰۱" << QList<qint64>{1, 2, 3};
    QTest::newRow("amount in Persian digits") << 3 << "۷۵۰" << QList<qint64>{1, 2};
    QTest::newRow("amount grouped") << 3 << "1,500" << QList<qint64>{3};
    QTest::newRow("amount grouped in Persian") << 3 << "۱٬۵۰۰" << QList<qint64>{3};
    // As an SQL wildcard the "%" would match anything after the 5 and bring in voucher 1, whose
    // text contains 50.
    QTest::newRow("percent sign as itself") << 1 << "5%" << QList<qint64>{2};
    // As a wildcard "_" would stand for any character and also find "axb" in voucher 4.
    QTest::newRow("underscore as itself") << 1 << "a_b" << QList<qint64>{3};
    QTest::newRow("description folded") << 1 << "اجاره" << QList<qint64>{1, 2};
}

// Numbers, dates and amounts as an accountant types them; "%" and "_" in a
// description are the characters themselves.
void TstVoucherWindows::listSearchReadsWhatIsTyped()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, numbers);
    QVERIFY(storeVoucher(1, SanadTemporary, {{"101", 750, 0}, {"201", 0, 750}}, QStringLiteral("اجاره 50 درصد")));
    QVERIFY(storeVoucher(2, SanadTemporary, {{"101", 750, 0}, {"201", 0, 750}}, QStringLiteral("اجاره 5%")));
    QVERIFY(storeVoucher(3, SanadTemporary, {{"101", 1500, 0}, {"201", 0, 1500}}, QStringLiteral("a_b axb")));
    QVERIFY(storeVoucher(4, SanadTemporary, {{"101", 20, 0}, {"201", 0, 20}}, QStringLiteral("axb")));
    // Moves voucher 4 out of the common date 1402/02/01, so that the date search has something to
    // leave out.
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE Sanad SET Date_S = '1402/03/01' WHERE Code_S = 4")));
    ScriptedMessages messages;
    frmH_SH_Sanad list;
    ShowForm(&list, false);
    QCOMPARE(list.rowCount(), 4);
    qobject_cast<QComboBox *>(FindControlElement(&list, QStringLiteral("Combox"), 0))->setCurrentIndex(field);
    box(&list, 0)->setText(typed);
    click(&list, "cmdFind");
    QList<qint64> found;
    for (int row = 0; row < list.rowCount(); ++row)
        found << list.cell(row, 7).toLongLong();
    // Compares order as well as content, so the list has to show the matches by ascending number.
    QCOMPARE(found, numbers);
    QCOMPARE(messages.count(), 0);
    UnloadForm(&list);
}

void TstVoucherWindows::printButtons()
{
    const qint64 id = storeVoucher(6, SanadDefinitive, {{"101", 1250, 0}, {"201", 0, 1250}});
    ScriptedMessages messages;
    {
        auto w = openVoucher(id);
        // The voucher opens in edit mode; saving it unchanged leaves that mode before it is
        // printed.
        click(w.get(), "cmdSave");
        QVERIFY(!w->isEditing());
        click(w.get(), "cmdPrint");
        QCOMPARE(m_printed.size(), 1);
        QCOMPARE(m_printed.last().id, id);
        QCOMPARE(m_printed.last().summary, 0);
        QVERIFY(!m_printed.last().direct);
        // The amount in words comes from the total box of the window. The voucher balances at
        // 1250, so either side would give the same amount.
        QCOMPARE(m_printed.last().text, total(w.get(), "TxTBes")->Horof());
        QVERIFY(m_printed.last().text.endsWith(QStringLiteral(" ريال")));
    }
    {
        frmH_SH_Sanad list;
        ShowForm(&list, false);
        list.grid()->setCurrentIndex(list.grid()->model()->index(0, 0));
        click(&list, "cmdPrint");
        click(&list, "Command1");
        // One request from the voucher window and two from the list, where cmdPrint passes summary
        // 0 and Command1 passes -1.
        QCOMPARE(m_printed.size(), 3);
        QCOMPARE(m_printed.at(1).summary, 0);
        QCOMPARE(m_printed.at(2).summary, -1);
        QCOMPARE(m_printed.at(2).id, id);
        QVERIFY(m_printed.at(2).text.startsWith(QStringLiteral("فقط ")));
        UnloadForm(&list);
    }
    // Without the report module the button says the part is not ready.
    Reports().printSanad = {};
    {
        auto w = openVoucher(id);
        click(w.get(), "cmdSave");
        click(w.get(), "cmdPrint");
        QCOMPARE(messages.lastPrompt(), QStringLiteral("اين بخش هنوز آماده نيست"));
    }
    // The report module fills the print service.
    InstallReportsModule();
    QVERIFY(bool(Reports().printSanad));
}

// The voucher window's print button through the report module's PrintSanad,
// onto a PDF read back as text.
void TstVoucherWindows::printsThroughTheReportEngine()
{
    const qint64 id =
        storeVoucher(12, SanadDefinitive, {{"101", 4750000, 0}, {"201", 0, 4750000}}, QStringLiteral("خريد اثاثيه"));
    ScriptedMessages messages;
    // Replaces the recording stub from init, so the button reaches the real report code. cleanup
    // clears the service again.
    InstallReportsModule();
    // A single fixed printer name makes the test independent of the printers set up on the
    // machine.
    PrinterCatalogue() = [] { return QStringList{QStringLiteral("Office-Laser")}; };
    QStringList titles;
    // Stands in for the print dialog: it accepts at once with the proposed title and records it,
    // so the test can check that the dialog was asked for exactly once.
    SetPrintDialogHandler([&titles](QWidget *, const QString &title) {
        titles << title;
        PrintTitle = title;
        return true;
    });
    const QString pdf = m_home.filePath(QStringLiteral("voucher.pdf"));
    // Removes a file from an earlier run, so that its existence afterwards proves this print.
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    CurrentPrinter().copies = 1;
    // The window's print shows the preview; printed from there, it goes to
    // the current printer, here a PDF file.
    int pages = 0;
    whenShown<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *preview) {
        auto *view = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(view);
        // The preview is brought up to date first, so that the page count is that of the finished
        // document.
        view->updatePreview();
        pages = view->pageCount();
        view->print();
        preview->reject();
    });
    {
        auto w = openVoucher(id);
        click(w.get(), "cmdSave");
        click(w.get(), "cmdPrint");
    }
    QCOMPARE(pages, 1);
    SetPrintDialogHandler({});
    // The current printer and the dialog handler outlive this test; both are put back so that
    // later printing does not write to this file.
    CurrentPrinter().outputFile.clear();
    QCOMPARE(titles, QStringList{QStringLiteral("سند حسابداري")});
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(pdf));
    ReportPdf::keep(pdf);
    const QString text = ReportPdf::text(pdf);
    // The values have to appear in this sequence: number and description of the voucher, then
    // code, name and amount of the first line, then the second line. Amounts are printed in groups
    // of three digits.
    const QStringList order = {QStringLiteral("12"),       QStringLiteral("خريد اثاثيه"), QStringLiteral("101"),
                               QStringLiteral("صندوق"),    QStringLiteral("4,750,000"),   QStringLiteral("201"),
                               QStringLiteral("فروشندگان")};
    QVERIFY2(ReportPdf::missingInOrder(text, order).isEmpty(),
             qPrintable(ReportPdf::missingInOrder(text, order) + QStringLiteral("\n") + text));
    Q_UNUSED(id);
}

void TstVoucherWindows::readyMadeDescriptions()
{
    ScriptedMessages messages;
    // An empty list: Enter in the grid leads to New; select answers "".
    whenShown<frmH_TShath>([](frmH_TShath *w) {
        // init builds a new database, so the list starts out empty.
        QCOMPARE(w->grid()->rowCount(), 0);
        // Enter in the empty grid chooses nothing.
        QTest::keyClick(w->grid(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        click(w, "cmdNew");
        box(w, 0)->setText(QStringLiteral("بابت خريد"));
        click(w, "cmdSave");
        click(w, "cmdNew");
        box(w, 0)->setText(QStringLiteral("بابت فروش"));
        click(w, "cmdSave");
        // The box shows the first description again.
        QCOMPARE(box(w, 0)->text(), QStringLiteral("بابت خريد"));
        QCOMPARE(w->grid()->rowCount(), 2);
        // The second row is made current, because the default of the first row could not show that
        // the selection is what gets returned.
        w->grid()->setCurrentCell(1, 2);
        click(w, "cmdSelect");
    });
    QCOMPARE(PickTShath(nullptr), QStringLiteral("بابت فروش"));
    // Leaving without a choice gives an empty text, and the two stored descriptions stay as they
    // are.
    whenShown<frmH_TShath>([](frmH_TShath *w) { click(w, "cmdExit"); });
    QCOMPARE(PickTShath(nullptr), QString());
    QCOMPARE(rows(QStringLiteral("SELECT Sharh_HSH FROM H_TSHarh ORDER BY ID_HSH")),
             QStringList({QStringLiteral("بابت خريد"), QStringLiteral("بابت فروش")}));

    // Enter in the voucher's empty description fills it from the list.
    auto w = openVoucher(0);
    click(w.get(), "cmdNew");
    whenShown<frmH_TShath>([](frmH_TShath *t) {
        QCOMPARE(t->grid()->currentRow(), 0);
        QTest::keyClick(t->grid(), Qt::Key_Return);
    });
    // Enter opens the list while the description is empty. The first row is current from the
    // start, so a second Enter takes it and its text comes back into the voucher.
    box(w.get(), 1)->setFocus();
    QTest::keyClick(box(w.get(), 1), Qt::Key_Return);
    QCOMPARE(box(w.get(), 1)->text(), QStringLiteral("بابت خريد"));
    // With no parent and account id 0 there is nothing to link, and the call answers false.
    QVERIFY(!LinkAccountSarfasl(nullptr, 0));
}

// Supplies main with a QApplication, which the windows need, and runs the private slots in the
// order of their declaration. The moc output is included below because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TstVoucherWindows)
#include "tst_voucher_windows.moc"
