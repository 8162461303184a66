/*
 * Runs the item profit and invoice report windows over a small sales book and checks what they
 * show and print. A filter window makes a request, a registered report kind fills a Gfrm_H_PR grid
 * from it, and a drill-down opens the next grid or an invoice; the print functions write a PDF
 * whose text is compared. Modal windows hold up the call that opens them, so their steps are set
 * up before the click. Modules are installed once, while the book, the connection and the rights
 * are renewed for each test, and cleanup takes the process-wide handlers away.
 */
#include "SalesBook.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/stock/Gfrm_A_Forosh.h"
#include "inventory/stock/Gfrm_A_SodKala.h"
#include "inventory/stock/SalesReportKinds.h"
#include "inventory/stock/StockModule.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "platform/ProgramFont.h"
#include "reports/CurrentPrinter.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "reports/ReportPdf.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportsModule.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_TNorek.h"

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

#include <functional>
#include <memory>

namespace T = SalesReportTexts;

// The item profit and invoice report windows over the small book of
// SalesBook.h: the grids with their totals, losses and drill-downs, every
// layout printed to PDF and read back, and the invoice report's window flow.
class tst_sales_report_windows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void profitGridsAndDrillDowns();
    void twoRequestsAtOnceEachGetTheirOwn();
    void printsReadBack_data();
    void printsReadBack();
    void invoiceWindowPrintsWhatItSelects();

private:
    // Runs `act` on the next modal window other than `except` once it shows.
    static void whenModal(QWidget *except, const std::function<void(QWidget *)> &act)
    {
        // The name alone isn't enough: while a drill-down is awaited the outer grid is modal too
        // and is also a Gfrm_H_PR, so it has to be passed as except.
        Drive::onModal(
            [except](QWidget *modal) { return modal != except && modal->objectName() == QLatin1String("Gfrm_H_PR"); },
            act);
    }
    // A grid's rows, the given columns of each joined by "|".
    static QStringList gridRows(Gfrm_H_PR *w, const QList<int> &columns)
    {
        QStringList out;
        for (int r = 0; r < w->dataRows(); ++r) {
            QStringList cells;
            for (int c : columns)
                cells << w->cell(r, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QColor textColour(Gfrm_H_PR *w, int row, int column)
    {
        // Without a colour of its own a cell gives an invalid QColor, which differs from
        // GridColour::Credit.
        return w->gridModel()->data(w->gridModel()->index(row, column), Qt::ForegroundRole).value<QColor>();
    }

    QTemporaryDir m_home;
    std::unique_ptr<SalesBook> m_b;
};

void tst_sales_report_windows::initTestCase()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    // Installed once for the run, not before each test: a report kind that is already registered
    // refuses a second registration.
    InstallReportsModule();
    InstallReportPrinting();
    InstallStockModule();
    // Fixed dates, since the windows propose DoreStartDate and Today; the clock must not move the
    // ranges.
    Today = QStringLiteral("1393/08/20");
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    CompanyName = QStringLiteral("شركت نمونه");
    UserName = QStringLiteral("حسابدار");
    WorkstationNo = 3;
}

void tst_sales_report_windows::init()
{
    GrantAllRights();
    MasterLogin = false;
    m_b = std::make_unique<SalesBook>();
    QVERIFY(m_b->ok);
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_b->t.settings()));
    PickerData::setConnection(&FiscalConnection());
    // Answers in place of the print dialog, so that no dialog stops the run: it keeps the title
    // and says yes.
    SetPrintDialogHandler([](QWidget *, const QString &title) {
        PrintTitle = title;
        return true;
    });
}

void tst_sales_report_windows::cleanup()
{
    SetPrintDialogHandler({});
    // The opener set in profitGridsAndDrillDowns holds a reference to a list local to that test,
    // so it must not stay installed after it.
    SetOpener(QStringLiteral("frm_A_Faktor"), {});
    CurrentPrinter().outputFile.clear();
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_b.reset();
}

void tst_sales_report_windows::profitGridsAndDrillDowns()
{
    Gfrm_A_SodKala w;
    w.ensureLoaded();
    QCOMPARE(w.date(0)->Text(), DoreStartDate);
    QCOMPARE(w.date(1)->Text(), Today);
    QVERIFY(!w.text(0)->isEnabled() && !w.date(0)->isEnabled());
    w.box(2)->setChecked(true);
    QVERIFY(w.date(0)->isEnabled());
    // The proposed end is Today; this earlier date leaves out later sales, so the first item shows
    // 7 sold, 3 + 4.
    w.date(1)->SetText(QStringLiteral("1393/04/30"));

    // A sales invoice opened from a line: only for a user who may.
    QList<qint64> opened;
    // Records the call rather than showing an invoice. One opening adds two numbers, the kind and
    // the invoice id.
    SetOpener(QStringLiteral("frm_A_Faktor"),
              [&opened](QWidget *, bool, int kind) { opened << kind << Documents().CurFaktorID; });
    QStringList items, lines;
    QColor lossColour, profitColour;
    QString totals;
    // Starts at -1, so that inner steps that never ran can't pass for a count.
    int messages = -1;
    // The nesting follows the windows: the click opens the outer grid, its drill-down opens the
    // inner one, and each reject lets the waiting call return.
    whenModal(nullptr, [&](QWidget *outer) {
        auto *grid = static_cast<Gfrm_H_PR *>(outer);
        items = gridRows(grid, {7, 5, 2, 3, 1, 8});
        profitColour = textColour(grid, 0, 1);
        lossColour = textColour(grid, 1, 1);
        // The boxes are numbered apart from the columns: box 3 sums column 2, box 2 sums column 3
        // and box 1 sums column 1.
        for (int i = 3; i >= 1; --i)
            totals += grid->totalBox(i)->text() + QLatin1Char(' ');
        whenModal(outer, [&](QWidget *inner) {
            auto *g = static_cast<Gfrm_H_PR *>(inner);
            lines = gridRows(g, {7, 9, 5, 2, 3, 1, 10});
            ScriptedMessages told;
            // Without this right the first drill-down must bring one message and no opening; after
            // GrantAllRights the second one opens the invoice. So opened ends with a single pair.
            UserRights[RightsInventory][14] = QLatin1Char('0');
            g->selectRow(1);
            g->drillDown();
            messages = told.count();
            GrantAllRights();
            g->drillDown();
            g->reject();
        });
        grid->selectRow(0);
        grid->drillDown();
        grid->reject();
    });
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdReport"))), Qt::LeftButton);

    // Sales less cost: 96000 - 77000 = 19000 for the first item and 36000 - 40000 = -4000, a loss,
    // for the second. The totals add up the two rows.
    QCOMPARE(items, (QStringList{"0101001|7|96000|77000|19000|1", "0101002|2|36000|40000|-4000|2"}));
    QCOMPARE(lossColour, GridColour::Credit);
    QVERIFY(profitColour != GridColour::Credit);
    // The lines compared next give the first item's row again: 3 x 12000 + 4 x 15000 = 96000, and
    // 7 x 11000 = 77000.
    QCOMPARE(totals, QStringLiteral("132,000 117,000 15,000 "));
    // The item's lines within the same dates; the second is sale 2.
    QCOMPARE(lines, (QStringList{"1|0101001|3|12000|11000|1000|1", "2|0101001|4|15000|11000|4000|2"}));
    QCOMPARE(messages, 1);
    QCOMPARE(opened, (QList<qint64>{2, m_b->S2}));
}

void tst_sales_report_windows::twoRequestsAtOnceEachGetTheirOwn()
{
    // A second registration of the kind is refused: the first stays.
    QVERIFY(!RegisterReportKind(ReportKind::ProfitLines, TypedReportKind<ProfitRequest>{}));
    GeneralReportRequest a;
    a.kind = ReportKind::ProfitLines;
    ProfitRequest ra;
    ra.ranges.text(DateColumn, QStringLiteral("1393/05/01"), QStringLiteral("1393/05/31"));
    a.extra = ra;
    GeneralReportRequest b = a;
    ProfitRequest rb;
    rb.ranges.text(ItemCodeColumn, QStringLiteral("0101002"), QString());
    b.extra = rb;
    Gfrm_H_PR first(a);
    first.ensureLoaded();
    Gfrm_H_PR second(b);
    second.ensureLoaded();
    // The first is refilled after the second has loaded: a request kept in a shared place would
    // now bring the second's row, 1|0101002, into the first.
    QVERIFY(first.refill());
    QCOMPARE(gridRows(&first, {7, 9}), QStringList{"3|0101001"});
    QCOMPARE(gridRows(&second, {7, 9}), QStringList{"1|0101002"});
    QCOMPARE(first.windowTitle(), T::ProfitLinesTitle);

    // A request of another type fills nothing (a default-made one would
    // have shown every sale line).
    GeneralReportRequest wrong = a;
    wrong.extra = ra.ranges;
    Gfrm_H_PR third(wrong);
    third.ensureLoaded();
    QVERIFY(!third.refill());
    QCOMPARE(third.dataRows(), 0);
}

void tst_sales_report_windows::printsReadBack_data()
{
    // The layout picks the print function and its variant and names the PDF; the expected texts
    // are looked for in the order given, so they follow the printed page.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("expected");
    const QString company = QStringLiteral("شركت نمونه");
    QTest::newRow("profit per line") << "A_SOD_Kala"
                                     << QStringList{company,
                                                    T::ProfitLinesTitle,
                                                    QStringLiteral("كالا دو"),
                                                    QStringLiteral("30,003"),
                                                    QStringLiteral("162,003"),
                                                    QStringLiteral("144,500"),
                                                    QStringLiteral("17,503")};
    // The two profit layouts end alike: 162,003 - 144,500 = 17,503 per line, and per item the
    // first item's 21,503 less the 4,000 lost on the second.
    QTest::newRow("profit per item") << "A_SOD_Jame_Kala"
                                     << QStringList{company,
                                                    T::ProfitItemsTitle,
                                                    QStringLiteral("كالا يك"),
                                                    QStringLiteral("126,003"),
                                                    QStringLiteral("21,503"),
                                                    QStringLiteral("162,003"),
                                                    QStringLiteral("17,503")};
    QTest::newRow("invoice lines") << "A_Forosh"
                                   << QStringList{
                                          company,         T::InvoicesCaption,        QStringLiteral("58,000"),
                                          T::KindProForma, QStringLiteral("575,003"), QStringLiteral("مدير عامل")};
    // The party and item layouts split one total: 540,003 + 35,000 and 419,003 + 156,000 both give
    // 575,003, which the invoice lines above come to as well.
    QTest::newRow("lines by party") << "A_Forosh2"
                                    << QStringList{QStringLiteral("مشتري"), QStringLiteral("540,003"),
                                                   QStringLiteral("فروشنده"), QStringLiteral("35,000"),
                                                   QStringLiteral("575,003")};
    QTest::newRow("lines by item") << "A_Forosh3"
                                   << QStringList{QStringLiteral("كالا يك"), QStringLiteral("419,003"),
                                                  QStringLiteral("كالا دو"), QStringLiteral("156,000"),
                                                  QStringLiteral("575,003")};
    QTest::newRow("invoices") << "A_Forosh4"
                              << QStringList{T::KindPurchase, QStringLiteral("200,000"), QStringLiteral("65,960"),
                                             T::KindPurchaseReturn, QStringLiteral("580,963")};
}

void tst_sales_report_windows::printsReadBack()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, expected);
    const QString pdf = m_home.filePath(layout + QStringLiteral(".pdf"));
    // Removed first, so that a PDF left from before can't pass for a fresh print.
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    CurrentPrinter().copies = 1;
    bool printed = false;
    if (layout.startsWith(QLatin1String("A_SOD"))) {
        const bool perItem = layout == QLatin1String("A_SOD_Jame_Kala");
        printed =
            PrintSodKala(nullptr, perItem ? T::ProfitItemsTitle : T::ProfitLinesTitle, ProfitRequest(), perItem, true);
    } else {
        // A_Forosh has no digit and is type 1; the others end in theirs, so A_Forosh3 gives 3.
        const int type = layout == QLatin1String("A_Forosh") ? 1 : layout.right(1).toInt();
        printed = PrintForosh(nullptr, T::InvoicesCaption, InvoiceReportFilter(), InvoiceReportType(type), true);
    }
    QVERIFY(printed);
    ReportPdf::keep(pdf);
    const QString text = ReportPdf::text(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    const QString missing = ReportPdf::missingInOrder(text, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n") + text));
}

void tst_sales_report_windows::invoiceWindowPrintsWhatItSelects()
{
    Gfrm_A_Forosh w;
    w.ensureLoaded();
    QCOMPARE(w.date(0)->Text(), DoreStartDate);
    QCOMPARE(w.date(1)->Text(), Today);
    QVERIFY(!w.kindList()->isEnabled());
    // One end typed: the range is that one code, that one party, that one
    // number; a number box reads as its number.
    w.box(0)->setChecked(true);
    w.text(0)->setText(QStringLiteral("0101002"));
    w.box(1)->setChecked(true);
    // 12/5 is read as 12, and the ranges below carry each single value as both of their ends.
    w.text(2)->setText(QStringLiteral("12/5"));
    w.box(2)->setChecked(true);
    w.party(0)->SetCode_HT(2);
    QList<QStringList> got;
    const InvoiceReportFilter typed = w.filter();
    for (const RangeFilter::Range &r : typed.ranges.ranges())
        got << QStringList{r.column, r.from.toString(), r.to.toString()};
    QCOMPARE(got,
             (QList<QStringList>{{"Code_K", "0101002", "0101002"}, {"Code_F", "12", "12"}, {"Code_HT", "2", "2"}}));
    // Unticked again, so that item, number and party don't narrow the print below along with the
    // kind.
    for (int i = 0; i < 3; ++i)
        w.box(i)->setChecked(false);

    // Entries count from zero: 2 picks the purchase returns the PDF must show, 3 the fourth
    // layout.
    w.box(6)->setChecked(true);
    w.kindList()->setCurrentIndex(2);
    w.typeList()->setCurrentIndex(3);
    const QString pdf = m_home.filePath(QStringLiteral("A_Forosh4_window.pdf"));
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    bool printed = false;
    // Set up before the click, because the preview is modal; it reports the print through printed.
    Drive::printPreview(nullptr, &printed, Drive::Look::Now, this);
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSelect"))), Qt::LeftButton);
    QVERIFY(printed);
    const QString text = ReportPdf::text(pdf);
    QVERIFY2(text.contains(ReportPdf::fold(T::KindPurchaseReturn)), qPrintable(text));
    QVERIFY2(text.contains(ReportPdf::fold(QStringLiteral("20,000"))), qPrintable(text));
    // No sale on the page means that the kind chosen in the list did narrow the print.
    QCOMPARE(ReportPdf::count(text, T::KindSale), 0);
}

QTEST_MAIN(tst_sales_report_windows)
#include "tst_sales_report_windows.moc"
