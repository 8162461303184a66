#pragma once

#include "reports/engine/LedgerReports.h"
#include "reports/engine/RangeFilter.h"

#include <QString>

// The stock list and the order-point list over AN_KALA_RPT_SUM (one row
// per item: quantity and value in, out and in stock), for the report grid
// and for the print, with the ranges the filter windows ticked.

// What the stock filter window holds: each range with its tick and its
// two boxes as typed.
struct StockListRanges
{
    bool byCode = false;
    QString codeFrom, codeTo;
    bool byQuantity = false;
    QString quantityFrom, quantityTo;
    bool byValue = false;
    QString valueFrom, valueTo;
};
// The ranges as values: codes as text (an empty to-code is the from-code),
// quantities and values as the numbers the boxes start with (an empty box
// is 0).
RangeFilter StockListFilter(const StockListRanges &ranges);

// The grid statements of the stock report and the order-point report, in
// item code order. Stock report columns: ID_K, Price_Jame, Price_Bes,
// Price_Bed, Num_Jame, Num_Bes, Num_Bed, Name_VH, Name_K, Code_K, row
// number. Order points (the items whose stock is at or below their order
// point): ID_K, Had, Num_Jame, Num_Bes, Num_Bed, Name_VH, Name_K, Code_K,
// row number. The figures are AN_KALA_RPT_SUM's, worked out for the rows
// the grid reads only, so a page costs the movements of its own items.
ReportQuery StockListQuery(const RangeFilter &filter);
ReportQuery OrderPointQuery(const RangeFilter &filter);

// The print sources of the two lists ("StockList", "OrderPoints"): their
// ranges may name Code_K, Num_Jame and Price_Jame.
inline constexpr char StockListSource[] = "StockList";
inline constexpr char OrderPointSource[] = "OrderPoints";
void RegisterStockReportSources();
