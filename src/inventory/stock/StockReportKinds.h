#pragma once

#include "inventory/stock/engine/StockCard.h"
#include "reports/engine/RangeFilter.h"

#include <QString>

class QWidget;
class ReportGridModel;

// What a stock card report asks: the item and the user's conditions.
struct KartexRequest
{
    qint64 itemId = 0;
    QString itemName;
    StockCardFilter filter;
};

// Registers the report grid's kinds ReportKind::StockCard (a KartexRequest),
// StockList and OrderPoints (a RangeFilter each): fillers, prints and
// drill-downs.
void RegisterStockReportKinds();

// Makes `model` show the rows of StockCardStatement as a stock card, with
// its running totals from what StockCardBroughtForward gave, page by page
// as the grid reads them.
void ShapeStockCard(ReportGridModel &model, const StockCardFilter &filter, const StockCardOpening &opening);

// Opens the stock card of an item (ReportKind::StockCard, titled "كارتكس " and
// the item's name) over `owner`; false when it could not be read (said).
bool ShowKartex(QWidget *owner, qint64 itemId, const QString &itemName, const StockCardFilter &filter = {});
// The stock report (ReportKind::StockList) and the order points with
// the ranges the filter window ticked.
bool ShowKalaReport(QWidget *owner, const RangeFilter &filter);
bool ShowHadReport(QWidget *owner, const RangeFilter &filter);

// The prints: the stock lists (StockList "A_SUM_Kala", OrderPoints "A_HAD_Kala",
// print header 15) with the ranges as the layout's row terms, and the stock
// card ("A_Kardex_Kala", print header 16) with the card's rows. `range` is
// the range caption printed under the title.
bool PrintStock(QWidget *window, QString &title, const RangeFilter &filter, int kind, const QString &range = {},
                bool printDirectly = false);
bool PrintKardex(QWidget *window, QString &title, const KartexRequest &request, const QString &range = {},
                 bool printDirectly = false);
