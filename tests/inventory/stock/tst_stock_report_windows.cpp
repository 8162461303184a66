/*
 * Tests the stock report windows and prints against a small book that is rebuilt for each test.
 * init() creates the book, lends its database to the pickers, installs the modules, opens
 * FiscalConnection on the book's settings and fixes the working dates; cleanup() releases these
 * before the book goes. A window test first arms a handler for the report it expects, then clicks
 * select; the handler copies cell texts into locals and closes the report, and the checks follow.
 * Print tests go through printed(), which sends the output to a PDF and returns its text. The same
 * item, m1, runs through the tests, so its figures can be compared between them.
 */
#include "../../reports/ReportPdf.h"
#include "engine/StockReportBook.h"

#include "core/Connections.h"
#include "core/WorkingState.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/stock/Gfrm_A_Had.h"
#include "inventory/stock/Gfrm_A_Kala.h"
#include "inventory/stock/Gfrm_A_Kartex.h"
#include "inventory/stock/StockModule.h"
#include "inventory/stock/StockReportKinds.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ledger/accounts/AccountsModule.h"
#include "reports/CurrentPrinter.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/ReportGridModel.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Kala.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

using namespace StockReportTexts;

// The stock card, stock and order-point windows driven offscreen over the
// small book of StockReportBook.h: the filters reach the report grid, a
// stock-list row drills down to the item's whole card, and each of the
// three layouts prints to PDF and reads back.
class tst_stock_report_windows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<StockReportBook> m_f;

    Database &db() { return m_f->db(); }
    QString code(const char *key)
    {
        return Sql::first(db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {(*m_f)[key]})
            .value()
            .toString();
    }
    // Runs `act` on the next report window of `kind` once it shows; `act`
    // closes it.
    static void onReport(int kind, std::function<void(Gfrm_H_PR *)> act)
    {
        // Must be armed before the click that opens the report. The test tries the cast before it
        // asks for the kind, so a window of another class is passed over, and the static_cast in
        // the action can rely on that match.
        Drive::onModal(
            [kind](QWidget *w) {
                auto *report = qobject_cast<Gfrm_H_PR *>(w);
                return report && report->zNoe_Tr() == kind;
            },
            [act](QWidget *w) { act(static_cast<Gfrm_H_PR *>(w)); });
    }
    // With MV_SHOT_DIR set, a picture of `w` for a look.
    static void shot(QWidget *w, const QString &name)
    {
        if (qEnvironmentVariableIsSet("MV_SHOT_DIR"))
            QVERIFY(w->grab().save(QDir(qEnvironmentVariable("MV_SHOT_DIR")).filePath(name)));
    }
    static QStringList column(Gfrm_H_PR *w, int c)
    {
        // Takes the text the grid displays, not the stored value, so expected figures carry their
        // thousands separators, as in "7,233".
        QStringList out;
        for (int r = 0; r < w->dataRows(); ++r)
            out << w->MSH()->model()->index(r, c).data().toString();
        return out;
    }
    static QCheckBox *box(QWidget *w, int i)
    {
        // Gives null when the name is not found or belongs to another class of widget; the callers
        // use the pointer at once, so the index must exist on that window.
        return qobject_cast<QCheckBox *>(FindControl(w, ControlArrayName(QStringLiteral("CheBox"), i)));
    }
    static QLineEdit *txt(QWidget *w, int i)
    {
        return qobject_cast<QLineEdit *>(FindControl(w, ControlArrayName(QStringLiteral("TxT"), i)));
    }
    // Prints with the dialog answered, to a PDF, and reads it back.
    QString printed(const std::function<bool()> &print, const QString &name)
    {
        const QString pdf = QDir(m_f->t.tempPath()).filePath(name);
        // The output file and the dialog handler are shared by the whole program. Both are set
        // before the print and cleared after it, whether it succeeds or not, so that a later print
        // does not inherit them.
        CurrentPrinter().outputFile = pdf;
        SetPrintDialogHandler([](QWidget *, const QString &) { return true; });
        const bool ok = print();
        SetPrintDialogHandler({});
        CurrentPrinter().outputFile.clear();
        ReportPdf::keep(pdf);
        // A failed print returns a text that holds none of the expected figures, so the caller's
        // check fails and its message shows why.
        return ok ? ReportPdf::text(pdf) : QStringLiteral("not printed");
    }

private slots:
    void init()
    {
        // Set before the book is built, so that anything reading this variable from then on finds
        // the temporary folder. The folder outlives the single tests; the book does not.
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        m_f = std::make_unique<StockReportBook>();
        QVERIFY(m_f->ok);
        PickerData::setConnection(&db());
        InstallAccountsModule();
        InstallMastersModule();
        InstallStockModule();
        InstallReportPrinting();
        QVERIFY(ReloadItemLevels(db()));
        QVERIFY(FiscalConnection().open(m_f->t.settings()));
        // Globals that have to be set before a window loads: kartexWindow() expects to find them
        // in the two date boxes.
        DoreStartDate = QStringLiteral("1400/01/01");
        Today = QStringLiteral("1400/12/29");
    }
    void cleanup()
    {
        // Close and detach first, destroy last: the pickers hold a pointer into the book's
        // database, which would dangle once the book is reset.
        FiscalConnection().close();
        PickerData::setConnection(nullptr);
        m_f.reset();
    }

    void kartexWindow()
    {
        ScriptedMessages answers;
        Gfrm_A_Kartex w;
        // The test does not call show() on the window, so the loading is asked for here, before
        // the boxes are read.
        w.ensureLoaded();
        // The dates start as the working period's start and today.
        QCOMPARE(qobject_cast<Z_Date *>(FindControl(&w, ControlArrayName(QStringLiteral("Z_Date"), 0)))->Text(),
                 DoreStartDate);
        QCOMPARE(qobject_cast<Z_Date *>(FindControl(&w, ControlArrayName(QStringLiteral("Z_Date"), 1)))->Text(), Today);
        // No item is chosen yet. The refusal has to come before a report opens, as no handler is
        // armed to close one.
        w.cmdSelect_Click();
        QCOMPARE(answers.lastPrompt(), Incomplete);

        // Of m1's nine movements, four lie before 1400/02/01 and leave 7,233, which becomes the
        // opening row. The three inside the range add 1,500, take 1,400 and take 12, giving 8,733,
        // 7,333 and 7,321; the last two movements come after 1400/02/05 and stay out.
        w.itemPicker()->SetCode_K(code("m1"));
        box(&w, 0)->setChecked(true);
        qobject_cast<Z_Date *>(FindControl(&w, ControlArrayName(QStringLiteral("Z_Date"), 0)))
            ->SetText(QStringLiteral("1400/02/01"));
        qobject_cast<Z_Date *>(FindControl(&w, ControlArrayName(QStringLiteral("Z_Date"), 1)))
            ->SetText(QStringLiteral("1400/02/05"));
        // Filled by the handler and compared outside it, because a failed QCOMPARE in a lambda
        // leaves just the lambda and the test would carry on.
        QStringList caption, running, rowNumbers;
        shot(&w, QStringLiteral("Gfrm_A_Kartex.png"));
        onReport(20, [&](Gfrm_H_PR *r) {
            shot(r, QStringLiteral("kind20.png"));
            caption << r->windowTitle();
            running = column(r, 1);
            rowNumbers = column(r, 14);
            r->cmdExit_Click();
        });
        w.cmdSelect_Click();
        QTRY_COMPARE(caption.size(), 1);
        QCOMPARE(caption.first(), KartexReportCaption + KartexTitle + QStringLiteral("m1"));
        // The balance brought forward, then the movements of the range.
        QCOMPARE(running, (QStringList{"7,233", "8,733", "7,333", "7,321"}));
        // The opening row is no movement, so its number is blank and counting starts on the row
        // below.
        QCOMPARE(rowNumbers, (QStringList{"", "1", "2", "3"}));
    }

    // The grid walks the card as it reads its pages: two rows a page give
    // the rows the whole walk gives, the opening row included.
    void cardPageByPage_data()
    {
        QTest::addColumn<bool>("byDate");
        QTest::newRow("every movement") << false;
        QTest::newRow("balance brought forward") << true;
    }
    void cardPageByPage()
    {
        QFETCH(bool, byDate);
        StockCardFilter f;
        // Both cases set the same two dates; this flag alone decides whether they count and
        // whether a balance is brought forward.
        f.byDate = byDate;
        f.dateFrom = QStringLiteral("1400/01/15");
        f.dateTo = QStringLiteral("1400/03/01");
        StockCard card;
        QVERIFY(BuildStockCard(db(), (*m_f)["m1"], f, &card));
        StockCardOpening opening;
        // The paged model sees movements as it fetches them, so the balance from before the range
        // is worked out separately and handed to it before it opens.
        QVERIFY(StockCardBroughtForward(db(), (*m_f)["m1"], f, &opening));
        const StockCardQuery q = StockCardStatement(db().dialect(), (*m_f)["m1"], f);
        ReportGridModel model;
        model.setPageRows(2);
        ShapeStockCard(model, f, opening);
        QVERIFY(model.open(db(), q.sql, q.values));
        // At most one page of two rows plus the opening row. More would mean the statement was
        // read whole on opening, and the paging would go untested.
        QVERIFY(model.rowCount() <= 3);
        while (model.canFetchMore(QModelIndex()))
            model.fetchMore(QModelIndex());
        const QList<QVariantList> whole = StockCardGridRows(card);
        // Compared before the cells, since the loop indexes the whole card by the model's row
        // numbers. The running figures match only if the walk carries its balance across page
        // boundaries.
        QCOMPARE(model.rowCount(), int(whole.size()));
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c)
                QCOMPARE(model.cell(r, c), whole[r][c]);
        }
    }

    void stockListDrillsDownToTheWholeCard()
    {
        ScriptedMessages answers;
        Gfrm_A_Kala w;
        w.ensureLoaded();
        box(&w, 0)->setChecked(true);
        txt(&w, 0)->setText(code("m1"));
        QStringList seen;
        // Puts the title and the balance column into one string, so a single comparison covers the
        // window, its number of rows and their order.
        const auto seeing = [&](Gfrm_H_PR *r) {
            seen << r->windowTitle() + QLatin1Char(':') + column(r, 1).join(QLatin1Char(','));
        };
        shot(&w, QStringLiteral("Gfrm_A_Kala.png"));
        QStringList groups;
        int codeWidth = 0;
        onReport(21, [&](Gfrm_H_PR *r) {
            shot(r, QStringLiteral("kind21.png"));
            seeing(r);
            groups = r->columnGroupCaptions();
            // What is left of the code column's width once twelve digits are drawn in the grid's
            // font; the check below wants at least 8 pixels for margins.
            codeWidth =
                r->MSH()->columnWidth(9) - r->MSH()->fontMetrics().horizontalAdvance(QStringLiteral("010105007045"));
            // The card opens on top of the list, so its handler is armed inside the list's
            // handler, before Return is pressed. The card closes first, then the list.
            onReport(20, [&](Gfrm_H_PR *card) {
                seeing(card);
                card->cmdExit_Click();
            });
            r->selectRow(0);
            QTest::keyClick(r->MSH(), Qt::Key_Return);
            r->cmdExit_Click();
        });
        w.cmdSelect_Click();
        QTRY_COMPARE(seen.size(), 2);
        // The to-code box shows the code it took.
        QCOMPARE(txt(&w, 1)->text(), code("m1"));
        QCOMPARE(seen.at(0), StockReportCaption + QStringLiteral(":6,321"));
        // The values and the quantities carry the same headings: a caption
        // over each run tells them apart.
        QCOMPARE(groups, (QStringList{ValueGroup, QuantityGroup}));
        // The code column shows a twelve-digit code whole.
        QVERIFY2(codeWidth >= 8, qPrintable(QString::number(codeWidth)));
        // The joining comma looks like the thousands separator: this is nine balances, from 10,000
        // to 6,321. The last equals the amount the list showed for the item.
        QCOMPARE(seen.at(1), KartexReportCaption + KartexTitle +
                                 QStringLiteral("m1:10,000,10,833,6,033,7,233,8,733,7,333,7,321,-8,679,6,321"));
    }

    void orderPointWindow()
    {
        ScriptedMessages answers;
        Gfrm_A_Had w;
        w.ensureLoaded();
        QStringList names, stock;
        shot(&w, QStringLiteral("Gfrm_A_Had.png"));
        onReport(24, [&](Gfrm_H_PR *r) {
            shot(r, QStringLiteral("kind24.png"));
            names = column(r, 6);
            stock = column(r, 2);
            QVERIFY(r->columnGroupCaptions().isEmpty());
            r->cmdExit_Click();
        });
        w.cmdSelect_Click();
        QTRY_COMPARE(names.size(), 4);
        QCOMPARE(names, (QStringList{"p1", "m1", "prod", "m2"}));
        // Quantities keep their decimals.
        QCOMPARE(stock, (QStringList{"0", "4.35", "-2", "5"}));
    }

    void layoutsPrintAndReadBack()
    {
        RangeFilter none;
        QString title = StockTitle;
        const QString list =
            printed([&] { return PrintStock(nullptr, title, none, 21, {}, true); }, QStringLiteral("A_SUM_Kala.pdf"));
        // Stock is received less issued: 31.5 - 27.15 = 4.35 in quantity and 28,533 - 22,212 =
        // 6,321 in value. The later triple agrees too: 31,033 - 22,312 = 8,721.
        QVERIFY2(ReportPdf::missingInOrder(list, {StockTitle, code("m1"), "m1", "31.5", "27.15", "4.35", "28,533",
                                                  "22,212", "6,321", "31,033", "22,312", "8,721"})
                     .isEmpty(),
                 qPrintable(list));

        RangeFilter one;
        one.text(QStringLiteral("Code_K"), code("m2"), QString());
        title = OrderPointCaption;
        const QString had =
            printed([&] { return PrintStock(nullptr, title, one, 24, {}, true); }, QStringLiteral("A_HAD_Kala.pdf"));
        QVERIFY2(ReportPdf::missingInOrder(had, {OrderPointCaption, code("m2"), "m2"}).isEmpty(), qPrintable(had));
        // The check above proves presence only, so the item that the filter must keep out is
        // looked for separately.
        QVERIFY2(!had.contains(QStringLiteral("prod")), qPrintable(had));

        // Starts like the range in kartexWindow(), with 7,233 brought forward and 1,500 making
        // 8,733, but runs to 1400/03/01 and so also reaches the negative balance -8,679.
        KartexRequest card;
        card.itemId = (*m_f)["m1"];
        card.itemName = QStringLiteral("m1");
        card.filter.byDate = true;
        card.filter.dateFrom = QStringLiteral("1400/02/01");
        card.filter.dateTo = QStringLiteral("1400/03/01");
        title = KartexTitle + card.itemName;
        const QString kardex = printed([&] { return PrintKardex(nullptr, title, card, QStringLiteral("R1"), true); },
                                       QStringLiteral("A_Kardex_Kala.pdf"));
        QVERIFY2(ReportPdf::missingInOrder(kardex, {KartexTitle + "m1", "R1", Opening, "7,233", "22", "1400/02/01",
                                                    "1,500", "8,733", "-8,679"})
                     .isEmpty(),
                 qPrintable(kardex));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc file has to be included after it for its
// meta-object code to be built.
QTEST_MAIN(tst_stock_report_windows)
#include "tst_stock_report_windows.moc"
