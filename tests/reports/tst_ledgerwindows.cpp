// The report window on the ledger reports, the filter windows and the
// prints of the ledger layouts, on the small book of LedgerBook.h.
#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "platform/ProgramFont.h"
#include "reports/CurrentPrinter.h"
#include "reports/Gfrm_H_Daftar_H.h"
#include "reports/Gfrm_H_Daftar_HS.h"
#include "reports/Gfrm_H_Daftar_Roz.h"
#include "reports/Gfrm_H_Daftar_S.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/Gfrm_H_Trz_Maly.h"
#include "reports/LedgerBuilders.h"
#include "reports/LedgerPrinters.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "reports/ReportPdf.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/LedgerBook.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// The display texts of one grid row, joined by "|" in the order the columns are asked for. The
// numbers are model columns, so a hidden column can be read as well, and the text is the formatted
// one ("1,800", not 1800).
QString rowText(const Gfrm_H_PR &w, int row, QList<int> columns)
{
    QStringList cells;
    for (int c : columns)
        cells << w.MSH()->model()->index(row, c).data().toString();
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Runs the ledger reports from the filter windows to the grid and on to the PDF, on a fresh copy
// of the small book for each test. The helpers make a request as a filter window or the ledger
// preparation does, a Gfrm_H_PR is loaded from it, and the tests read its cells, totals boxes and
// title. Printer, print window, messages and the voucher picker are replaced by hooks. Those hooks
// are program-wide state: init() sets the common ones and cleanup() takes them back, so a test may
// set its own without passing them on.
class tst_LedgerWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Made anew in init(), because some tests change or add ledger lines. FiscalConnection() is
    // opened on the same settings, so what one connection saves the other can read.
    std::unique_ptr<TestDatabase> m_t;
    // Keeps the ids the book got when it was filled: `line` by position, `account` by code and
    // `voucher` by number. Tests use them to reach a certain row in SQL.
    LedgerBook m_book;
    // Stands in for the message boxes and keeps the prompts, which the tests read through asked().
    std::unique_ptr<ScriptedMessages> m_messages;

    QString pdf(const QString &name) const { return m_home.filePath(name + QStringLiteral(".pdf")); }

    // The request the trial-balance window makes with its options as set
    // by `set`.
    GeneralReportRequest trialRequest(const std::function<void(Gfrm_H_Trz_Maly &)> &set = {})
    {
        // The window is never shown, only loaded, and `set` runs after loading so that it works on
        // the finished controls. When the window refuses to make a request, kind becomes -1, which
        // is how projectWithoutChoice() sees the refusal.
        Gfrm_H_Trz_Maly w;
        w.ensureLoaded();
        if (set)
            set(w);
        GeneralReportRequest r;
        if (!w.makeRequest(r))
            r.kind = -1;
        return r;
    }

    // Does without a filter window: PrepareLedger gives the title, the engine's request and the
    // range texts, and they are copied into a request of kind 5. `before` is the day the opening
    // balance runs up to; callers with a date range pass its first day, the others an empty text.
    // The account name is the same fixed text whatever the code, so a title says nothing about
    // which account was read.
    GeneralReportRequest ledgerRequest(const QString &code, const RangeTerms &range, const QString &before)
    {
        LedgerSubject s;
        s.accountCode = code;
        const LedgerOpening o = PrepareLedger(s, QStringLiteral("نقد"), {}, range, before, 0);
        GeneralReportRequest r;
        r.kind = 5;
        r.title = o.title;
        r.ledger = o.request;
        r.dateRange = o.dateRange;
        r.codeRange = o.codeRange;
        r.ledgerTexts = {code, QStringLiteral("نقد"), QString(), QString()};
        return r;
    }

private slots:
    void initTestCase()
    {
        // Set before anything else, so that files the program writes under its home, such as the
        // error log read in failedReadIsReportedAndLogged(), land in the temporary folder.
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QString family = InstallProgramFont();
        if (!family.isEmpty())
            QApplication::setFont(QFont(family, 10));
        InstallReportPrinting();
        RegisterLedgerReportKinds();
        // A fixed list with one printer keeps the tests independent of the printers installed on
        // the machine. init() chooses the same name as the current printer.
        PrinterCatalogue() = [] { return QStringList{QStringLiteral("Office-Laser")}; };
        // These program-wide values end up on paper: prints_data() looks for the company name at
        // the head of several layouts, and for the user and today's date at their foot. Change one
        // here and the expected lists must follow.
        CompanyName = QStringLiteral("شركت نمونه");
        DoreName = QStringLiteral("سال 1393");
        DoreStartDate = QStringLiteral("1393/01/01");
        Today = QStringLiteral("1393/12/29");
        UserName = QStringLiteral("مدير");
        WorkstationNo = 7;
        NorekCodeLength = 5;
    }

    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        QVERIFY(BuildSchema(m_t->db(), SchemaKind::Period));
        m_book = LedgerBook();
        QVERIFY(m_book.fill(m_t->db()));
        // The program's own connection may still be open on an earlier database, so it is closed
        // before it is opened on the new one.
        FiscalConnection().close();
        QVERIFY(FiscalConnection().open(m_t->settings()));
        m_messages = std::make_unique<ScriptedMessages>();
        // Put back for each test, because the print tests write an output file into it and
        // pdfChosenInThePrintWindow() also sets fileChosen.
        CurrentPrinter() = ProgramPrinter{QStringLiteral("Office-Laser"), 1, QString()};
        // Answers the print window with yes at once. Without it a print that asks first would wait
        // for a user.
        SetPrintDialogHandler([](QWidget *, const QString &title) {
            PrintTitle = title;
            return true;
        });
    }

    // The hooks set by tests hold references to their local variables, so they must be gone before
    // the next test can set them off. The program's connection is closed before the database it
    // reads is dropped.
    void cleanup()
    {
        VoucherTools().pickSanad = {};
        SetOpener(QStringLiteral("EditSabtById"), {});
        SetPrintDialogHandler({});
        m_messages.reset();
        FiscalConnection().close();
        m_t.reset();
    }

    // The trial-balance window's request, shown in the report window with
    // its totals counting every posting once.
    void trialBalanceWindow()
    {
        // No option is touched, so this is the window's default report: four columns, kind 1.
        const GeneralReportRequest r = trialRequest();
        QCOMPARE(r.kind, 1);
        QCOMPARE(r.title, QStringLiteral("تراز 4 ستوني"));
        QCOMPARE(r.dateRange, QStringLiteral("از تاريخ 1393/01/05 تا تاريخ 1393/03/01"));
        Gfrm_H_PR w(r);
        w.ensureLoaded();
        QCOMPARE(w.windowTitle(), QStringLiteral("تراز مالي چهار ستوني"));
        QCOMPARE(w.dataRows(), 8);
        // Columns 3 and 2 are debit and credit turnover, 1 and 0 the debit and credit balance:
        // 1,800 - 900 leaves 900 on the debit side. Row 5 is the other way round, 1,200 - 300
        // leaving 900 in column 0.
        QCOMPARE(rowText(w, 0, {0, 1, 2, 3, 4, 5, 6}), QStringLiteral("0|900|900|1,800|دارايي|1|1"));
        QCOMPARE(rowText(w, 5, {0, 1, 2, 3, 4, 5, 6}), QStringLiteral("900|0|1,200|300|بدهي|2|6"));
        // The eight rows hold main accounts and the accounts below them, so adding up the whole
        // column would count postings more than once. The two main rows alone give the debit
        // total, 1,800 + 300 = 2,100, and the credit total, 900 + 1,200 = 2,100.
        QCOMPARE(w.totalBox(3)->text(), QStringLiteral("2,100"));
        QCOMPARE(w.totalBox(2)->text(), QStringLiteral("2,100"));
        QCOMPARE(w.totalBox(1)->text(), QStringLiteral("900"));
        QCOMPARE(w.totalBox(0)->text(), QStringLiteral("900"));
    }

    // The shown columns fill the grid's width, with no blank band at its
    // left and none pushed out of sight, when the window is sized.
    void columnsFillTheGrid_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<bool>("empty");
        QTest::newRow("trial balance") << false << false;
        QTest::newRow("ledger") << true << false;
        QTest::newRow("trial balance with no rows") << false << true;
    }
    void columnsFillTheGrid()
    {
        QFETCH(bool, ledger);
        QFETCH(bool, empty);
        GeneralReportRequest r = ledger ? ledgerRequest(QStringLiteral("1"), {}, QString()) : trialRequest();
        // An account range from 99999 to 99999 matches nothing in the book, which gives a loaded
        // report without rows.
        if (empty) {
            r.trialBalance->byAccountCode = true;
            r.trialBalance->accountFrom = r.trialBalance->accountTo = QStringLiteral("99999");
        }
        Gfrm_H_PR w(r);
        w.ensureLoaded();
        QCOMPARE(w.dataRows() == 0, empty);
        w.show();
        for (const int width : {0, 760, 1100}) { // 0: as it opens
            if (width > 0)
                w.resize(width, 520);
            // Showing and resizing reach the grid through events, so the widths are measured only
            // after these have been handled.
            QCoreApplication::processEvents();
            auto *grid = w.findChild<QTableView *>(QStringLiteral("MSH"));
            QVERIFY(grid);
            int used = 0, shown = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (!grid->isColumnHidden(c)) {
                    used += grid->columnWidth(c);
                    ++shown;
                }
            }
            // Dividing the width in whole pixels may lose up to one pixel for each shown column:
            // with 7 columns shown, 7 pixels may stay blank. The check after it allows no pixel
            // too many, since that would push a column out of sight.
            QVERIFY2(used >= grid->viewport()->width() - shown,
                     qPrintable(QStringLiteral("%1 of %2").arg(used).arg(grid->viewport()->width())));
            QVERIFY2(used <= grid->viewport()->width(),
                     qPrintable(QStringLiteral("%1 of %2").arg(used).arg(grid->viewport()->width())));
        }
        w.close();
    }

    // A report whose read fails goes through the program's error road: a
    // log line naming the read, the error window, never the engine's text
    // in a message.
    void failedReadIsReportedAndLogged_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::newRow("trial balance") << "BuildTrialBalance";
        QTest::newRow("ledger") << "SummarizeLedger";
    }

    void failedReadIsReportedAndLogged()
    {
        QFETCH(QString, sender);
        // The request is made while the database still answers, so the failure falls on the
        // report's own read and not on the filter window's.
        const GeneralReportRequest r = sender == QLatin1String("BuildTrialBalance")
                                           ? trialRequest()
                                           : ledgerRequest(QStringLiteral("1"), {}, QString());
        QStringList shown;
        Forms().showErrorWindow = [&](const QString &, const QString &details) { shown << details; };
        QFile log(qEnvironmentVariable("MELVORAN_HOME") + QStringLiteral("/Error/Log.log"));
        // The log may already hold lines of an earlier data row or test. Its size is noted here
        // and reading starts from there, so only what this run wrote can satisfy the check.
        const qint64 before = log.exists() ? log.size() : 0;
        // From here on the injector answers false for whatever statement it is asked about, which
        // makes the read fail.
        Sql::SetFaultInjector([](const QString &) { return false; });
        {
            Gfrm_H_PR w(r);
            w.ensureLoaded();
        }
        // Both hooks are taken back before the first check. A failed QVERIFY leaves the function
        // at once and would otherwise leave the fault, and a reference to `shown`, behind for
        // later tests.
        Sql::SetFaultInjector({});
        Forms().showErrorWindow = nullptr;
        QVERIFY2(shown.join(QLatin1Char('\n')).contains(sender), qPrintable(shown.join(QLatin1Char('\n'))));
        // The injected error carries this marker, so a prompt containing it would show that the
        // engine's text got through to the user.
        for (const auto &m : m_messages->asked())
            QVERIFY2(!m.prompt.contains(QLatin1String("mv_injected_fault")), qPrintable(m.prompt));
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(before);
        QVERIFY(log.readAll().contains(sender.toUtf8()));
    }

    void trialBalanceOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::newRow("two columns") << "ChOpt_0" << 2 << 8;
        QTest::newRow("by sub-heading") << "CheBox_3" << 9 << 9;
        // Same kind and same number of rows as the default report in trialBalanceWindow().
        QTest::newRow("all accounts") << "CheBox_8" << 1 << 8;
    }

    void trialBalanceOptions()
    {
        QFETCH(QString, option);
        QFETCH(int, kind);
        QFETCH(int, rows);
        const GeneralReportRequest r = trialRequest([&](Gfrm_H_Trz_Maly &w) {
            auto *button = qobject_cast<QAbstractButton *>(FindControl(&w, option));
            QVERIFY(button);
            button->click();
            // The sub-heading report gets its code range from these two boxes; 1 to 99 is the
            // range from which nine rows are expected.
            if (option == QLatin1String("CheBox_3")) {
                qobject_cast<QLineEdit *>(FindControl(&w, QStringLiteral("TxT_4")))->setText(QStringLiteral("1"));
                qobject_cast<QLineEdit *>(FindControl(&w, QStringLiteral("TxT_5")))->setText(QStringLiteral("99"));
            }
        });
        QCOMPARE(r.kind, kind);
        Gfrm_H_PR w(r);
        w.ensureLoaded();
        QCOMPARE(w.dataRows(), rows);
    }

    // The voucher-number boxes of the filter windows: Enter on the option
    // box goes to the first number, Enter in an empty box opens the voucher
    // list as a picker and takes its number (0 when nothing is chosen), in
    // a filled one moves on. Other code boxes never open the voucher list.
    void voucherNumberPicker_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("after");
        QTest::newRow("account") << "H"
                                 << "CheBox_1"
                                 << "TxT_0"
                                 << "TxT_1"
                                 << "CheBox_2";
        QTest::newRow("sub-heading") << "S"
                                     << "CheBox_1"
                                     << "TxT_1"
                                     << "TxT_2"
                                     << "CheBox_2";
        // No further option follows the number boxes in this window, so the last Enter lands on
        // the select button.
        QTest::newRow("account and sub-heading") << "HS"
                                                 << "CheBox_1"
                                                 << "TxT_0"
                                                 << "TxT_1"
                                                 << "cmdSelect";
        QTest::newRow("journal") << "Roz"
                                 << "CheBox_0"
                                 << "TxT_0"
                                 << "TxT_1"
                                 << "CheBox_1";
        QTest::newRow("trial balance") << "Trz"
                                       << "CheBox_0"
                                       << "TxT_0"
                                       << "TxT_1"
                                       << "CheBox_1";
    }

    void voucherNumberPicker()
    {
        // The five windows name their controls differently, so the data row brings the names and
        // one walk serves them all. Every Enter goes to whichever widget has the focus, so a wrong
        // step shows up at the next focus check.
        QFETCH(QString, window);
        QFETCH(QString, option);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, after);
        std::unique_ptr<FormBase> w;
        if (window == QLatin1String("H"))
            w = std::make_unique<Gfrm_H_Daftar_H>();
        else if (window == QLatin1String("S"))
            w = std::make_unique<Gfrm_H_Daftar_S>();
        else if (window == QLatin1String("HS"))
            w = std::make_unique<Gfrm_H_Daftar_HS>();
        else if (window == QLatin1String("Roz"))
            w = std::make_unique<Gfrm_H_Daftar_Roz>();
        else
            w = std::make_unique<Gfrm_H_Trz_Maly>();
        w->ensureLoaded();
        w->show();
        // Keys are sent to the application's focus widget, and there is none until a window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QList<QWidget *> owners;
        // The picker's answers in turn: voucher 42 for the first box, then 0 for a list closed
        // without a choice. A third call would get -1 and also make `owners` too long.
        QList<qint64> answers{42, 0};
        VoucherTools().pickSanad = [&](QWidget *owner) {
            owners << owner;
            return answers.isEmpty() ? qint64(-1) : answers.takeFirst();
        };
        const auto control = [&](const QString &name) { return FindControl(w.get(), name); };
        const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        auto *box = qobject_cast<QAbstractButton *>(control(option));
        QVERIFY(box);
        box->click();
        box->setFocus();
        enter();
        QCOMPARE(QApplication::focusWidget(), control(from));
        enter(); // empty: picked
        QCOMPARE(qobject_cast<QLineEdit *>(control(from))->text(), QStringLiteral("42"));
        // Picking leaves the focus where it was. The next Enter finds the same box filled and only
        // then moves on.
        QCOMPARE(QApplication::focusWidget(), control(from));
        enter(); // filled: on to the second box
        QCOMPARE(QApplication::focusWidget(), control(to));
        enter(); // empty, nothing chosen
        // The 0 is written as text, so the box now counts as filled and the Enter after it goes on
        // instead of opening the list again.
        QCOMPARE(qobject_cast<QLineEdit *>(control(to))->text(), QStringLiteral("0"));
        enter();
        QCOMPARE(QApplication::focusWidget(), control(after));
        // Exactly two picks in five Enters, both opened with the filter window as their owner.
        QCOMPARE(owners, (QList<QWidget *>{w.get(), w.get()}));

        if (window == QLatin1String("Trz")) {
            // The account-code boxes have finders of their own.
            qobject_cast<QAbstractButton *>(control(QStringLiteral("CheBox_2")))->click();
            control(QStringLiteral("TxT_2"))->setFocus();
            enter();
            // Still the two picks from before: Enter in the empty account-code box did not ask for
            // a voucher.
            QCOMPARE(owners.size(), 2);
        }
    }

    // A ticked project box without a project is refused with a message.
    void projectWithoutChoice()
    {
        const GeneralReportRequest r = trialRequest([](Gfrm_H_Trz_Maly &w) {
            qobject_cast<QAbstractButton *>(FindControl(&w, QStringLiteral("CheBox_6")))->click();
        });
        // The window refused, so trialRequest() put -1 here.
        QCOMPARE(r.kind, -1);
        QCOMPARE(m_messages->asked().size(), 1);
        QCOMPARE(m_messages->asked().at(0).prompt, QStringLiteral("لطفاً پروژه را انتخاب كنيد"));

        // The same rule in the journal window, where the box asks for a cost centre. makeRequest()
        // is called directly because trialRequest() builds the other window.
        Gfrm_H_Daftar_Roz j;
        j.ensureLoaded();
        qobject_cast<QAbstractButton *>(FindControl(&j, QStringLiteral("CheBox_3")))->click();
        GeneralReportRequest jr;
        QVERIFY(!j.makeRequest(JournalLines, jr));
        QVERIFY(!m_messages->asked().isEmpty());
        QCOMPARE(m_messages->asked().last().prompt, QStringLiteral("لطفاً مركز هزينه را انتخاب كنيد"));
        // The notice of temporary vouchers.
        QCOMPARE(qobject_cast<QLabel *>(FindControl(&j, QStringLiteral("lblSanad")))->text(),
                 QStringLiteral("تعداد 1 سند موقت در اسناد وجود دارد"));
    }

    void totalsLine()
    {
        // An empty request is enough, as the window is never loaded: Mandeh_Trz() is given the
        // sums itself.
        Gfrm_H_PR w(GeneralReportRequest{});
        // Debit 1,000 and credit 1,500 leave 500. The box shows it without a sign; the credit side
        // is told by the side label and the red text.
        w.Mandeh_Trz(1000, 1500, false);
        QCOMPARE(w.totalBox(2)->text(), QStringLiteral("1,000"));
        QCOMPARE(w.totalBox(1)->text(), QStringLiteral("1,500"));
        QCOMPARE(w.totalBox(0)->text(), QStringLiteral("500"));
        QCOMPARE(w.sideLabel(), QStringLiteral("بس"));
        QCOMPARE(w.totalBox(0)->palette().color(QPalette::Text), QColor(192, 0, 0));
        // Equal sums leave no balance, so box and label are both empty rather than showing 0 with
        // a side.
        w.Mandeh_Trz(700, 700, false);
        QCOMPARE(w.totalBox(0)->text(), QString());
        QCOMPARE(w.sideLabel(), QString());
    }

    // After a line edit the ledger is built again from the same request:
    // the opening balance and the running balance as they now stand.
    void ledgerRebuiltAfterEdit()
    {
        RangeTerms range;
        range.byDate = true;
        range.dateFrom = QStringLiteral("1393/01/10");
        range.dateTo = QStringLiteral("1393/12/29");
        // The first day of the range is also the day the opening balance runs up to, so earlier
        // postings come together in row 0 and are not lost.
        Gfrm_H_PR w(ledgerRequest(QStringLiteral("101"), range, range.dateFrom));
        w.ensureLoaded();
        QCOMPARE(w.windowTitle(), QStringLiteral("دفتر حساب نقد"));
        QCOMPARE(w.dataRows(), 4);
        QCOMPARE(rowText(w, 0, {0, 1, 4, 7}), QStringLiteral("بد|1,000|مانده از قبل|1"));
        // The running balance goes on from the opening: 1,000 debit less a credit of 300 leaves
        // 700, still on the debit side.
        QCOMPARE(rowText(w, 1, {0, 1, 2, 3, 7}), QStringLiteral("بد|700|300|0|2"));
        QCOMPARE(w.totalBox(2)->text(), QStringLiteral("1,500"));
        QCOMPARE(w.totalBox(1)->text(), QStringLiteral("800"));

        // Without the editor the button says so.
        w.selectRow(1);
        // No opener is registered at this point, because cleanup() clears it after each test.
        w.cmdEdit_Click();
        QVERIFY(!m_messages->asked().isEmpty());
        QCOMPARE(m_messages->asked().last().prompt, QStringLiteral("اين بخش هنوز آماده نيست"));

        // The editor changes the line before the range (the opening) and
        // the row's own line.
        qint64 edited = 0;
        // `before` is a line dated ahead of the range, seen only through the opening balance;
        // `row` is the line behind grid row 1.
        const qint64 before = m_book.line.at(0), row = m_book.line.at(9);
        // Plays the editor: it saves two changes through the program's connection and returns,
        // after which the window has to read again.
        SetOpener(QStringLiteral("EditSabtById"), [&](QWidget *, bool, int lineId) {
            edited = lineId;
            Sql::exec(FiscalConnection(), QStringLiteral("UPDATE SSanad SET Bed = 150 WHERE ID_SS = ?"), {before});
            Sql::exec(FiscalConnection(), QStringLiteral("UPDATE SSanad SET Bes = 400 WHERE ID_SS = ?"), {row});
        });
        w.selectRow(1);
        w.cmdEdit_Click();
        // The editor is handed the line's database id, not its place in the grid.
        QCOMPARE(edited, row);
        // The changed debit lifts the opening by 50, from 1,000 to 1,050, and 1,050 - 400 gives
        // 650 in row 1. The last row had stood at 1,500 - 800 = 700; with 50 more debit and 100
        // more credit it comes to 650 too.
        QCOMPARE(rowText(w, 0, {0, 1}), QStringLiteral("بد|1,050"));
        QCOMPARE(rowText(w, 1, {0, 1, 2}), QStringLiteral("بد|650|400"));
        QCOMPARE(rowText(w, 3, {0, 1}), QStringLiteral("بد|650"));

        // An editor that saved nothing leaves the grid as it was.
        SetOpener(QStringLiteral("EditSabtById"), [&](QWidget *, bool, int) {});
        w.cmdEdit_Click();
        QCOMPARE(rowText(w, 0, {1}), QStringLiteral("1,050"));
        // The opening row names no line: nothing to edit.
        w.selectRow(0);
        // Back to 0, so that a call of the opener for this row would show.
        edited = 0;
        SetOpener(QStringLiteral("EditSabtById"), [&](QWidget *, bool, int lineId) { edited = lineId; });
        w.cmdEdit_Click();
        QCOMPARE(edited, qint64(0));
    }

    // A ledger longer than a page opens with its first page only, and its
    // totals line is already that of every row (the engine's sums, not the
    // rows the grid happens to hold).
    void ledgerTotalsBeforeAllPages()
    {
        const int extra = 600;
        // Adds 600 lines to voucher 1 on account 10101. Where n divides by 3 the line is a credit
        // of n * 7, otherwise a debit of n * 10: n = 3 gives credit 21, n = 4 debit 40. That makes
        // 1,200,000 debit against 422,100 credit, so swapped or half-read sums cannot agree by
        // chance.
        QVERIFY(Sql::exec(m_t->db(),
                          QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, Source, BGN_SS, Date_SS) "
                                         "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                         "SELECT v.ID_S, ?, 'r' || n, CASE WHEN n % 3 = 0 THEN 0 ELSE n * 10 END, "
                                         "CASE WHEN n % 3 = 0 THEN n * 7 ELSE 0 END, 90, v.BGN, v.Date_S "
                                         "FROM s CROSS JOIN Sanad v WHERE v.ID_S = ?")
                              .arg(extra),
                          {m_book.account.value(QStringLiteral("10101")), m_book.voucher.value(1)}));
        // The ledger is asked for account 101 while the lines were posted to 10101 below it; they
        // are expected in it all the same.
        Gfrm_H_PR w(ledgerRequest(QStringLiteral("101"), RangeTerms(), QString()));
        w.ensureLoaded();
        QCOMPARE(w.dataRows(), ReportGridModel::PageRows);
        if (m_t->db().dialect() == Dialect::PostgreSQL) {
            // The rest waits on the server, behind the grid's cursor.
            const DbResult readers = Sql::first(
                m_t->db(), QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND state = 'idle in transaction' AND query LIKE 'FETCH FORWARD%'"));
            // One session with an open transaction whose last statement was a fetch: the window
            // keeps its cursor for the remaining pages. The counting query is itself running at
            // that moment, so it does not count its own session.
            QCOMPARE(readers.toInt(), 1);
        }
        // The texts are copied while the grid holds one page. Read after the fetch below, they
        // would no longer prove that the totals were right from the start.
        const QString debitBox = w.totalBox(2)->text(), creditBox = w.totalBox(1)->text();
        const QString balanceBox = w.totalBox(0)->text(), side = w.sideLabel();

        QVERIFY(FetchAllGridRows(w.MSH()->model()));
        const int rows = w.dataRows();
        // The 600 added lines and at least six rows besides.
        QVERIFY2(rows >= extra + 6, qPrintable(QString::number(rows)));
        qint64 debit = 0, credit = 0;
        for (int r = 0; r < rows; ++r) {
            // Adds up the raw cell values, column 3 for debit and 2 for credit, as a count
            // independent of the engine's sums.
            debit += w.cell(r, 3).toLongLong();
            credit += w.cell(r, 2).toLongLong();
        }
        QCOMPARE(debitBox, FormatAmount(debit));
        QCOMPARE(creditBox, FormatAmount(credit));
        QCOMPARE(balanceBox, FormatAmount(qAbs(debit - credit)));
        // The running balance of the last row must end on the same amount and side as the totals
        // line.
        QCOMPARE(rowText(w, rows - 1, {0, 1}), side + QLatin1Char('|') + FormatGridAmount(qAbs(debit - credit)));
    }

    // Enter on a trial-balance row opens the ledger of that account over it.
    void drillDownToLedger()
    {
        Gfrm_H_PR w(trialRequest());
        w.show();
        w.ensureLoaded();
        w.selectRow(2); // 10101
        QString title;
        // Stays -1, and the title empty, when no ledger window comes up, so the checks at the end
        // fail instead of passing on nothing.
        int rows = -1;
        // Arranged before the key is pressed: the ledger opens as a modal window, and the key
        // click does not return until that window is closed.
        Drive::closeNextModal(
            [&](QWidget *modal) {
                auto *ledger = qobject_cast<Gfrm_H_PR *>(modal);
                if (!ledger)
                    return;
                title = ledger->windowTitle();
                rows = ledger->dataRows();
            },
            Drive::Look::Now);
        QTest::keyClick(w.MSH(), Qt::Key_Return);
        QCOMPARE(title, QStringLiteral("دفتر حساب صندوق"));
        QCOMPARE(rows, 5);
    }

    // A PDF named in the print window is written at once, without a preview;
    // a later preview (the journal asks nothing first) never offers that
    // print's file again.
    void pdfChosenInThePrintWindow()
    {
        const QString file = pdf(QStringLiteral("chosen"));
        QFile::remove(file);
        // Acts as a user who names a PDF in the print window: the file goes into the current
        // printer and is marked as chosen for this print.
        SetPrintDialogHandler([file](QWidget *, const QString &title) {
            PrintTitle = title;
            CurrentPrinter().outputFile = file;
            CurrentPrinter().fileChosen = true;
            return true;
        });
        QStringList previews;
        const auto lookAtPreview = [&] {
            // The timer fires inside the preview's own event loop, the one moment it can be looked
            // at, and closes it so that the print call can return. With no preview open, it finds
            // nothing and notes nothing.
            QTimer::singleShot(0, [&] {
                if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
                    previews << preview->printer()->outputFileName();
                    preview->reject();
                }
            });
        };
        const GeneralReportRequest trial = trialRequest();
        Gfrm_H_PR w(trial);
        w.ensureLoaded();
        lookAtPreview();
        // The last argument is false here, so this print may open a preview; prints() passes true
        // to go straight to the file.
        QVERIFY(PrintTaraz(&w, *trial.trialBalance, 4, trial.dateRange, false));
        // Lets the waiting timer run out now. Left pending, it would fire during the journal's
        // preview and take the place of the look meant for that one.
        QCoreApplication::processEvents();
        QCOMPARE(previews, QStringList());
        QVERIFY(!ReportPdf::text(file).isEmpty());
        // The choice holds for one print and is dropped after it.
        QVERIFY(!CurrentPrinter().fileChosen);

        GeneralReportRequest journal;
        journal.kind = 3;
        journal.journal = JournalRequest();
        Gfrm_H_PR j(journal);
        j.ensureLoaded();
        lookAtPreview();
        QVERIFY(PrintJournal(&j, JournalLines, *journal.journal, QStringLiteral("دفتر روزنامه"), false));
        QCOMPARE(previews.size(), 1);
        // The preview's printer names no file, so the earlier PDF is not offered again.
        QCOMPARE(previews.first(), QString());
    }

    // Every ledger layout printed to PDF and read back.
    void prints_data()
    {
        // The texts must turn up in the PDF in the order given, not merely somewhere in it, so a
        // list also checks the order of rows and columns.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Taraz4") << 1 << QStringList{"شركت نمونه", "تراز 4 ستوني", "دارايي", "1,800",
                                                    "صندوق",      "فروشنده",      "2,100"};
        // 900 stands here twice on purpose: the second has to be found after the second account's
        // name.
        QTest::newRow("Taraz2") << 2 << QStringList{"تراز 2 ستوني", "دارايي", "900", "بدهي", "900"};
        QTest::newRow("Taraz4_S") << 9 << QStringList{"تراز 4 ستوني", "تهران", "1,000", "شيراز", "500"};
        QTest::newRow("Taraz2_S") << 8 << QStringList{"تراز 2 ستوني", "تهران", "1,000", "شيراز", "500"};
        // The only row with a date range: the opening of 1,000 comes first, then the first line
        // with its balance of 700, then the totals 1,500 and 800.
        QTest::newRow("Norek") << 5
                               << QStringList{"101", "نقد", "مانده از قبل", "1,000", "رديف 10", "700", "1,500", "800"};
        QTest::newRow("Tarazkol") << 0 << QStringList{"دارايي", "1,800", "سرمايه"};
        QTest::newRow("Rozname") << 3 << QStringList{"شركت نمونه", "صندوق", "رديف 1", "فروشنده",
                                                     "رديف 12",    "2,100", "مدير",   "1393/12/29"};
        QTest::newRow("Mahname") << 4 << QStringList{"شركت نمونه", "صندوق", "1,100",     "فروشنده",
                                                     "1,200",      "مدير",  "1393/12/29"};
        QTest::newRow("Rozname2") << 10 << QStringList{"شركت نمونه", "1393/01/05", "صندوق",     "1,100",
                                                       "1393/03/01", "مدير",       "1393/12/29"};
        QTest::newRow("Rozname3") << 11 << QStringList{"شركت نمونه", "1393/01/05", "صندوق",     "1,000",
                                                       "فروشنده",    "مدير",       "1393/12/29"};
        QTest::newRow("Rozname_Kol") << 12 << QStringList{"شركت نمونه", "10101",   "صندوق", "102",       "مطالبات",
                                                          "20101",      "فروشنده", "مدير",  "1393/12/29"};
    }

    void prints()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, order);
        GeneralReportRequest r;
        // Trial balances come from their window, so its options are tested along with the print:
        // one click gives two columns, the other the sub-heading rows, and kind 8 needs both.
        if (kind == 1 || kind == 2 || kind == 8 || kind == 9) {
            r = trialRequest([kind](Gfrm_H_Trz_Maly &w) {
                if (kind == 2 || kind == 8)
                    qobject_cast<QAbstractButton *>(FindControl(&w, QStringLiteral("ChOpt_0")))->click();
                if (kind == 8 || kind == 9) {
                    qobject_cast<QAbstractButton *>(FindControl(&w, QStringLiteral("CheBox_3")))->click();
                    qobject_cast<QLineEdit *>(FindControl(&w, QStringLiteral("TxT_4")))->setText(QStringLiteral("1"));
                    qobject_cast<QLineEdit *>(FindControl(&w, QStringLiteral("TxT_5")))->setText(QStringLiteral("99"));
                }
            });
        } else if (kind == 5) {
            RangeTerms range;
            range.byDate = true;
            range.dateFrom = QStringLiteral("1393/01/10");
            range.dateTo = QStringLiteral("1393/12/29");
            r = ledgerRequest(QStringLiteral("101"), range, range.dateFrom);
        } else {
            // The remaining kinds need no window. They get a default journal request, which
            // narrows nothing here; kind 0 carries it too, but its print call below is not given
            // it.
            r.kind = kind;
            r.journal = JournalRequest();
        }
        // For the trial balances the kind was worked out by the window, so a wrong or refused
        // option stops the test before anything is printed.
        QCOMPARE(r.kind, kind);
        const QString file = pdf(QStringLiteral("ledger-%1").arg(kind));
        // A file left from an earlier run must not be read as the result of this one.
        QFile::remove(file);
        CurrentPrinter().outputFile = file;
        Gfrm_H_PR w(r);
        w.ensureLoaded();
        QVERIFY(w.dataRows() > 0);
        // What the print button runs, straight to the PDF.
        bool printed = false;
        switch (kind) {
        case 0:
            printed = PrintTarazKol(&w, w.windowTitle(), false, true);
            break;
        case 1:
            printed = PrintTaraz(&w, *r.trialBalance, 4, r.dateRange, true);
            break;
        case 2:
            printed = PrintTaraz(&w, *r.trialBalance, 2, r.dateRange, true);
            break;
        case 8:
            // The layout number is the count of columns, with 10 added for sub-heading rows: 2
            // becomes 12 here and 4 becomes 14 for kind 9.
            printed = PrintTaraz(&w, *r.trialBalance, 12, r.dateRange, true);
            break;
        case 9:
            printed = PrintTaraz(&w, *r.trialBalance, 14, r.dateRange, true);
            break;
        case 5: {
            QString title = QStringLiteral("دفتر حسابها");
            printed = PrintLedger(&w, title, *r.ledger, r.dateRange, r.codeRange, r.ledgerTexts, true);
            break;
        }
        default:
            // Kinds 3, 4, 10, 11 and 12 arrive here. The report's kind number is used directly as
            // the JournalKind, so the two numberings must stay equal.
            printed = PrintJournal(&w, JournalKind(kind), *r.journal, w.windowTitle(), true);
            break;
        }
        QVERIFY(printed);
        ReportPdf::keep(file);
        const QString text = ReportPdf::text(file);
        QVERIFY2(!text.isEmpty(), "nothing printed");
        QStringList folded;
        // The expected words are folded before the search, so they are compared in the form that
        // fold() gives.
        for (const QString &o : order)
            folded << ReportPdf::fold(o);
        const QString missing = ReportPdf::missingInOrder(text, folded);
        // The whole text read back is added to the message, which shows whether a word is absent
        // or only out of order.
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n") + text));
    }
};

QTEST_MAIN(tst_LedgerWindows)
#include "tst_ledgerwindows.moc"
