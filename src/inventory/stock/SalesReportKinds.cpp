/*
 * Shows and prints a profit report in two shapes, one row per sale line or one per item, both from
 * a ProfitRequest. ShowSodKala packs the request into a GeneralReportRequest, and the fill, print
 * and enter callbacks registered for that kind receive it again, so RegisterProfitReportKinds has
 * to run before a report is opened. Enter on an item row narrows the request to that item and
 * opens the per-line report; Enter on a sale line opens its invoice. Printing builds its statement
 * anew from the request instead of reusing the grid's rows.
 */
#include "inventory/stock/SalesReportKinds.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "reports/SavePrintHeader.h"

namespace T = SalesReportTexts;

namespace {

// Fills one of the two kinds: the profit column blue, a loss red on its
// row, the rows numbered, and the totals of the selection under the grid.
bool fillProfit(Gfrm_H_PR &w, const ProfitRequest &request, bool perItem)
{
    // The per-item statement takes the ranges alone, so request.itemId narrows only the per-line
    // rows.
    const ReportQuery q = perItem ? ProfitPerItemQuery(request.ranges) : ProfitPerLineQuery(request);
    if (!w.fillGrid(q, 3, 2, 2, false))
        return false;
    if (perItem)
        w.setCaptions(T::ProfitItemsHeadings, {0, 0.11, 0.1, 0.1, 0.09, 0.09, 0.29, 0.1, 0.07});
    else
        w.setCaptions(T::ProfitLinesHeadings, {0, 0.1, 0.1, 0.1, 0.06, 0.06, 0.12, 0.05, 0.2, 0.1, 0.07});
    ReportGridModel::Look look = w.gridModel()->look();
    look.debitColumn = 3;
    look.creditColumn = 2;
    look.fontColumns = 2;
    look.shadeLast = true;
    look.debitLike = {1};
    // The row number sits in the last column: nine widths per item make that index 8, eleven per
    // line make it 10.
    look.rowNumberColumn = perItem ? 8 : 10;
    look.cellColour = [](const ReportGridModel &m, int row, int column) {
        if (column <= 1 && m.cell(row, 1).toLongLong() < 0)
            return GridColour::Credit;
        return QColor();
    };
    w.gridModel()->setLook(look);
    ProfitTotals totals;
    // The totals are read by a call of their own, not added up from the grid. When it fails the
    // fill counts as failed, although the rows are already in the grid.
    const DbResult r = SumProfit(FiscalConnection(), request, &totals);
    if (!r) {
        HandleDbError(&w, r.error, FiscalConnection().dialect(), QStringLiteral("SumProfit"), r.sql);
        return false;
    }
    w.showTotals({{T::TotalSales, totals.sales}, {T::TotalCost, totals.cost}, {T::TotalProfit, totals.profit()}});
    return true;
}

ReportSource sourceOf(const ReportQuery &q)
{
    // The statement must return a RowNo column: it is the key here, and PrintSodKala passes the
    // same name to Mdl_Report_Load.
    ReportSource s;
    s.select = q.sql;
    s.values = q.values;
    s.columns = {QStringLiteral("RowNo")};
    s.key = {QStringLiteral("RowNo")};
    return s;
}

} // namespace

void RegisterProfitReportKinds()
{
    TypedReportKind<ProfitRequest> lines;
    lines.caption = T::ProfitLinesTitle;
    lines.fill = [](Gfrm_H_PR &w, const ProfitRequest &r) { return fillProfit(w, r, false); };
    lines.print = [](Gfrm_H_PR &w, const ProfitRequest &r) { PrintSodKala(&w, w.windowTitle(), r, false); };
    // The sale the line belongs to, for a user who may open stored sales.
    lines.enter = [](Gfrm_H_PR &w, const ProfitRequest &, int row) {
        // Column 0 has width 0, so it carries the id unseen: the invoice here, the item in the
        // per-item report.
        const qint64 invoice = w.cell(row, 0).toLongLong();
        if (invoice > 0)
            OpenFaktor(&w, 2, invoice);
    };
    RegisterReportKind(ReportKind::ProfitLines, lines);

    TypedReportKind<ProfitRequest> items;
    items.caption = T::ProfitItemsTitle;
    items.fill = [](Gfrm_H_PR &w, const ProfitRequest &r) { return fillProfit(w, r, true); };
    items.print = [](Gfrm_H_PR &w, const ProfitRequest &r) { PrintSodKala(&w, w.windowTitle(), r, true); };
    // The item's sale lines under the selection that made this report.
    items.enter = [](Gfrm_H_PR &w, const ProfitRequest &made, int row) {
        ProfitRequest r = made;
        // Only the item changes in the copy, so the ranges stay in force. An id of 0 must not get
        // through, as it would ask for the lines of all items.
        r.itemId = w.cell(row, 0).toLongLong();
        if (r.itemId > 0)
            ShowSodKala(&w, r, 0);
    };
    RegisterReportKind(ReportKind::ProfitItems, items);
}

bool ShowSodKala(QWidget *owner, const ProfitRequest &request, int mode)
{
    GeneralReportRequest r;
    if (mode == -1) {
        r.kind = ReportKind::ProfitItems;
        r.title = T::ProfitItemsTitle;
    } else if (mode == 0) {
        r.kind = ReportKind::ProfitLines;
        r.title = T::ProfitLinesTitle;
    } else {
        return false;
    }
    r.extra = request;
    r.dateRange = ProfitRangeText(request.ranges);
    return OpenReportWindow(owner, r);
}

bool PrintSodKala(QWidget *window, const QString &title, const ProfitRequest &request, bool perItem, bool printDirectly)
{
    // This workstation's header row carries the company and the ranges.
    PrintHeaderTexts texts;
    texts.matn = ProfitRangeText(request.ranges);
    if (!PreparePrintHeader(window, PrnStock, texts))
        return false;
    ReportRows rows;
    rows.headerKind = PrnStock;
    // Per line the print has its own statement; per item it shares the grid's.
    const ReportQuery q = perItem ? ProfitPerItemQuery(request.ranges) : ProfitLinesPrintQuery(request);
    return Mdl_Report_Load(window, title, perItem ? QStringLiteral("A_SOD_Jame_Kala") : QStringLiteral("A_SOD_Kala"),
                           sourceOf(q), rows, true, QStringLiteral("RowNo"), printDirectly);
}
