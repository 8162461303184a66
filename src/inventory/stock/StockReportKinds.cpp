/*
 * Connects the stock card, the stock list and the order points to the shared report window by
 * registering how each fills the grid, prints and answers Enter. The Show functions pack their
 * arguments into a GeneralReportRequest whose `extra` reaches those callbacks typed, so
 * RegisterStockReportKinds must run first. Enter in either list opens the item's card, and Enter
 * in the card opens the document behind the movement. The card's rows pass through a StockCardWalk
 * that keeps state from row to row, while the two lists use no row shaper.
 */
#include "inventory/stock/StockReportKinds.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/stock/engine/StockReports.h"
#include "inventory/stock/engine/StockTexts.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "reports/SavePrintHeader.h"
#include "reports/engine/PrintHeader.h"
#include "reports/frmPrint.h"

#include <QPalette>
#include <QSqlQuery>
#include <QTableView>
#include <memory>

namespace {

// A column that keeps the grid's own text colour while it takes the
// amount format of a coloured column.
QColor plainText(const ReportGridModel &)
{
    return QPalette().color(QPalette::Text);
}

// Colours of single columns (quantities beside their amounts) and plain
// amount columns, over the look FillReportGrid gave.
void colourColumns(Gfrm_H_PR &w, const QList<int> &red, const QList<int> &blue, const QList<int> &plain, int rowNumber)
{
    ReportGridModel *m = w.gridModel();
    if (!m)
        return;
    ReportGridModel::Look look = m->look();
    look.creditLike += plain;
    // The lists are captured by value because the look keeps this callback after the function has
    // returned. They are tested in the order red, blue, plain, so a column named in two of them
    // takes the first match.
    look.cellColour = [red, blue, plain](const ReportGridModel &model, int, int column) {
        if (red.contains(column))
            return GridColour::Credit;
        if (blue.contains(column))
            return GridColour::Debit;
        if (plain.contains(column))
            return plainText(model);
        return QColor();
    };
    look.rowNumberColumn = rowNumber;
    m->setLook(look);
}

bool fillKartex(Gfrm_H_PR &w, const KartexRequest &r)
{
    StockCardOpening opening;
    // The opening figures are read before the grid is filled, since the walk needs them for its
    // first row. A failure here leaves the grid as it was.
    const DbResult brought = StockCardBroughtForward(FiscalConnection(), r.itemId, r.filter, &opening);
    if (!brought) {
        HandleDbError(&w, brought.error, FiscalConnection().dialect(), QStringLiteral("StockCardBroughtForward"),
                      brought.sql);
        return false;
    }
    const StockCardQuery q = StockCardStatement(FiscalConnection().dialect(), r.itemId, r.filter);
    // Fifteen columns: the card's window is wider than the others.
    w.resize(qMax(w.width(), 1000), w.height());
    // The shaper is handed in as a callback so that it is on the model before rows are read. It
    // captures locals by reference and must therefore not be kept beyond this call.
    if (!w.fillGrid({q.sql, q.values}, 7, 4, 14, true,
                    [&](ReportGridModel &m) { ShapeStockCard(m, r.filter, opening); }))
        return false;
    // Columns 0 and 13 have width 0: they hold the document id and the movement number that
    // enterKartex reads, so they must stay in place although nobody sees them.
    w.setCaptions(StockReportTexts::KartexColumns,
                  {0, 0.09, 0.07, 0.07, 0.08, 0.07, 0.05, 0.08, 0.07, 0.05, 0.17, 0.09, 0.05, 0, 0.04});
    // Values and unit values in the amount format; the side of each
    // movement in its colour, the running columns plain.
    ReportGridModel *m = w.gridModel();
    ReportGridModel::Look look = m->look();
    // These lists are assigned, not extended as in colourColumns, so whatever fillGrid left in
    // them is dropped.
    look.debitLike = {8};
    look.creditLike = {5, 1, 2};
    // Columns 6 and 9 are named here but in neither list above, so they take the colour of their
    // side without the amount format. Columns 1 and 2 are in creditLike for the format and get the
    // plain text colour back here.
    look.cellColour = [](const ReportGridModel &model, int, int column) {
        if (column == 6)
            return GridColour::Credit;
        if (column == 9)
            return GridColour::Debit;
        if (column == 1 || column == 2)
            return plainText(model);
        return QColor();
    };
    m->setLook(look);
    return true;
}

void enterKartex(Gfrm_H_PR &w, const KartexRequest &, int row)
{
    const int movement = int(w.cellNumber(row, 13));
    const qint64 document = w.cellNumber(row, 0);
    if (movement == 0 || document <= 0)
        return; // the opening row
    if (movement == 2 || movement == 3) {
        // A stock note: its own kind picks the window.
        const int before = CurFaktorKind;
        if (const ActionOpener note = FindOpener(QStringLiteral("StockNote")))
            note(&w, true, int(document));
        // The kind is shared state that the note window may change, so the value from before is
        // put back once the opener returns. When no StockNote opener is registered, Enter on such
        // a row opens nothing.
        CurFaktorKind = before;
        return;
    }
    // Movement 5 opens as document kind 2; the other movements that get here are passed on
    // unchanged, so 1 stays 1 and 4 stays 4.
    OpenFaktor(&w, movement == 5 ? 2 : movement, document);
}

QString rangeOf(const Gfrm_H_PR &w)
{
    return w.request.dateRange;
}

} // namespace

void ShapeStockCard(ReportGridModel &model, const StockCardFilter &filter, const StockCardOpening &opening)
{
    // The card is walked as the grid reads it, page by page.
    auto walk = std::make_shared<StockCardWalk>(filter, opening);
    ReportGridModel::RowShaper shaper;
    shaper.headings = StockCardGridColumns();
    // Both callbacks hold the same walk through the shared pointer, so the running figures
    // continue from one page to the next and live as long as the shaper does. One source row may
    // add several grid rows or none, since the walk fills a list.
    shaper.take = [walk](const QSqlQuery &row, QList<QVariantList> &out) {
        QList<StockCardRow> rows;
        walk->take(row, &rows);
        out += StockCardGridRows(rows);
    };
    // This must follow the last `take`: it lets the walk give out the rows it can only produce
    // once the data has ended.
    shaper.finish = [walk](QList<QVariantList> &out) {
        QList<StockCardRow> rows;
        walk->finish(&rows);
        out += StockCardGridRows(rows);
    };
    model.setRowShaper(shaper);
}

void RegisterStockReportKinds()
{
    TypedReportKind<KartexRequest> kartex;
    kartex.fill = fillKartex;
    kartex.print = [](Gfrm_H_PR &w, const KartexRequest &r) {
        // PrintKardex takes the title by reference, so it gets a local text and the request's own
        // title stays untouched.
        QString title = StockReportTexts::KartexTitle + r.itemName;
        PrintKardex(&w, title, r, rangeOf(w));
    };
    kartex.enter = enterKartex;
    RegisterReportKind(ReportKind::StockCard, kartex);

    // The two lists: their statement with the window's ranges, captions,
    // widths, coloured columns, and the item name column Enter reads.
    struct ListKind
    {
        int kind;
        QString caption;
        std::function<ReportQuery(const RangeFilter &)> query;
        // The order points set both to -1, which is no column index, so none of their columns is
        // treated as debit or credit.
        int debit, credit;
        QString columns;
        QList<double> widths;
        QList<int> red, blue, plain;
        // Indexes count from zero: the stock list has eleven widths and its row number in column
        // 10, the order points nine and theirs in column 8. A column added to a statement shifts
        // these, the name column and the colour lists together.
        int rowNumber, nameColumn;
    };
    const QList<ListKind> lists{{ReportKind::StockList,
                                 StockReportTexts::StockReportCaption,
                                 StockListQuery,
                                 3,
                                 2,
                                 StockReportTexts::StockColumns,
                                 // The code column takes a whole code of the longest levels.
                                 {0, 0.11, 0.1, 0.1, 0.09, 0.09, 0.09, 0.07, 0.157, 0.125, 0.04},
                                 {5},
                                 {6},
                                 {1},
                                 10,
                                 8},
                                // The order points' quantities keep their decimals: they are no
                                // amounts.
                                {ReportKind::OrderPoints,
                                 QString(),
                                 OrderPointQuery,
                                 -1,
                                 -1,
                                 StockReportTexts::OrderPointColumns,
                                 {0, 0.11, 0.12, 0.12, 0.12, 0.1, 0.227, 0.1, 0.06},
                                 {3},
                                 {4},
                                 {},
                                 8,
                                 6}};
    for (const ListKind &l : lists) {
        TypedReportKind<RangeFilter> e;
        e.caption = l.caption;
        // The entry is captured by value because `lists` is gone when the registered callbacks
        // run.
        e.fill = [l](Gfrm_H_PR &w, const RangeFilter &filter) {
            // Captions are set even when the fill fails, so the grid still has its headings; the
            // colours need a filled grid and wait for `ok`.
            const bool ok = w.fillGrid(l.query(filter), l.debit, l.credit, 2, false);
            w.setCaptions(l.columns, l.widths);
            // The stock list's quantities and values carry the same headings.
            if (l.kind == ReportKind::StockList)
                w.setColumnGroups({{1, 3, StockReportTexts::ValueGroup}, {4, 6, StockReportTexts::QuantityGroup}});
            if (ok)
                colourColumns(w, l.red, l.blue, l.plain, l.rowNumber);
            return ok;
        };
        e.print = [l](Gfrm_H_PR &w, const RangeFilter &filter) {
            QString title = w.request.title;
            PrintStock(&w, title, filter, l.kind, rangeOf(w));
        };
        // Column 0 holds the item id at width 0. The card opens with a default filter, so the
        // list's ranges do not carry over to it.
        e.enter = [l](Gfrm_H_PR &w, const RangeFilter &, int row) {
            if (w.cellNumber(row, 0) > 0)
                ShowKartex(&w, w.cellNumber(row, 0), w.cell(row, l.nameColumn).toString());
        };
        RegisterReportKind(l.kind, e);
    }
}

bool ShowKartex(QWidget *owner, qint64 itemId, const QString &itemName, const StockCardFilter &filter)
{
    GeneralReportRequest r;
    r.kind = ReportKind::StockCard;
    // The window's caption is " گزارش " followed by the print's title.
    r.title = StockReportTexts::KartexReportCaption + StockReportTexts::KartexTitle + itemName;
    // With an empty dateTo the start date is written on both sides, so the caption reads as a
    // range of a single day.
    if (filter.byDate) {
        r.dateRange = StockReportTexts::From + QLatin1Char(' ') + filter.dateFrom + QLatin1Char(' ') +
                      StockReportTexts::To + QLatin1Char(' ') +
                      (filter.dateTo.isEmpty() ? filter.dateFrom : filter.dateTo);
    }
    r.extra = KartexRequest{itemId, itemName, filter};
    return OpenReportWindow(owner, r);
}

namespace {
QString describeRanges(const RangeFilter &filter)
{
    QStringList parts;
    for (const RangeFilter::Range &r : filter.ranges()) {
        // Any column other than Code_K and Num_Jame is described as the stock value, so a further
        // ranged column needs a branch of its own here. With no ranges at all the result is an
        // empty text.
        QString what = r.column == QLatin1String("Code_K")     ? StockReportTexts::ItemCode
                       : r.column == QLatin1String("Num_Jame") ? StockReportTexts::StockQuantity
                                                               : StockReportTexts::StockValue;
        parts << what + QLatin1Char(' ') + StockReportTexts::From + QLatin1Char(' ') + r.from.toString() +
                     QLatin1Char(' ') + StockReportTexts::To + QLatin1Char(' ') + r.to.toString();
    }
    return parts.join(QStringLiteral("   "));
}

bool showList(QWidget *owner, int kind, const QString &title, const RangeFilter &filter)
{
    GeneralReportRequest r;
    r.kind = kind;
    r.title = title;
    r.dateRange = describeRanges(filter);
    r.extra = filter;
    return OpenReportWindow(owner, r);
}
} // namespace

bool ShowKalaReport(QWidget *owner, const RangeFilter &filter)
{
    return showList(owner, ReportKind::StockList, StockReportTexts::StockTitle, filter);
}

bool ShowHadReport(QWidget *owner, const RangeFilter &filter)
{
    return showList(owner, ReportKind::OrderPoints, StockReportTexts::OrderPointCaption, filter);
}

namespace {
// The dialog, then this workstation's header row with the range caption and
// the storekeeper's signature captions.
bool startPrint(QWidget *window, QString &title, int headerKind, const QString &range)
{
    // The dialog comes before the header, so a dialog that returns false leaves the header row
    // unprepared.
    if (!ShowPrintDialog(window, title))
        return false;
    PrintHeaderTexts texts;
    texts.matn = range;
    texts.withCaptions(SignatureCaptions(CaptionSet::B));
    return PreparePrintHeader(window, headerKind, texts);
}
} // namespace

bool PrintStock(QWidget *window, QString &title, const RangeFilter &filter, int kind, const QString &range,
                bool printDirectly)
{
    if (!startPrint(window, title, PrnStock, range))
        return false;
    QString layout;
    if (kind == ReportKind::StockList)
        layout = QStringLiteral("A_SUM_Kala");
    else if (kind == ReportKind::OrderPoints)
        layout = QStringLiteral("A_HAD_Kala");
    else
        return false; // the header is written, nothing runs
    ReportRows rows;
    rows.headerKind = PrnStock;
    filter.addTo(rows);
    // The heading passed on is PrintTitle; the `title` parameter goes no further than the print
    // dialog.
    return Mdl_Report_Load(window, PrintTitle, layout, rows, true, QStringLiteral("Code_K"), printDirectly);
}

bool PrintKardex(QWidget *window, QString &title, const KartexRequest &request, const QString &range,
                 bool printDirectly)
{
    if (!startPrint(window, title, PrnKardex, range))
        return false;
    // The card is walked again, as the grid's was.
    StockCard card;
    // Unlike the grid, which takes the card in pages, the print builds it whole before loading the
    // layout. The header row is already prepared by now, and a failure here does not undo that.
    const DbResult built = BuildStockCard(FiscalConnection(), request.itemId, request.filter, &card);
    if (!built) {
        HandleDbError(window, built.error, FiscalConnection().dialect(), QStringLiteral("PrintKardex"), built.sql);
        return false;
    }
    return Mdl_Report_Load(window, PrintTitle, QStringLiteral("A_Kardex_Kala"), StockCardDataset(card), PrnKardex,
                           printDirectly);
}
