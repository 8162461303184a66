#pragma once

#include "core/Sql.h"
#include "reports/engine/LedgerReports.h"
#include "reports/engine/RangeFilter.h"

#include <QMetaType>
#include <QString>
#include <optional>

class Database;

// The sales reports: the gross profit of sale lines (sale price against the
// cost price each line stored when it was saved) and the invoice reports.
// Every request is one bound statement of its own, so two workstations
// asking at once never see each other's selection.

// The columns the windows' ranges name: item code, invoice number, date
// and party code.
inline const QString ItemCodeColumn = QStringLiteral("Code_K");
inline const QString InvoiceNumberColumn = QStringLiteral("Code_F");
inline const QString DateColumn = QStringLiteral("Date_F");
inline const QString PartyCodeColumn = QStringLiteral("Code_HT");

// A profit request: the ranges ticked (item code, invoice number, sale
// date), and for the per-line report of one item (a drill-down from the
// per-item report) that item.
struct ProfitRequest
{
    RangeFilter ranges;
    qint64 itemId = 0;
};
Q_DECLARE_METATYPE(ProfitRequest)

// One row per sale line: ID_F, P_Sod (profit per unit), Price, Price_M,
// Name_VH, Num_K, Date_F, Code_F, Name_K, Code_K, RowNo. Returns of sales,
// discounts and pro-forma lines do not count.
ReportQuery ProfitPerLineQuery(const ProfitRequest &request);
// One row per item sold: ID_K, P_Sod (sales value less cost), Price (sales
// value), Price_M (cost of the sales), Name_VH, Num_K, Name_K, Code_K,
// RowNo. Each line's value and cost are rounded to the rial before summing.
ReportQuery ProfitPerItemQuery(const RangeFilter &ranges);
// The per-line rows as a print reads them: the columns above and the
// line's value (Price_Kol), cost (Price_M_Kol) and profit (P_Sod_Kol).
ReportQuery ProfitLinesPrintQuery(const ProfitRequest &request);

// Sales value, cost and profit over a selection.
struct ProfitTotals
{
    qint64 sales = 0;
    qint64 cost = 0;
    qint64 profit() const { return sales - cost; }
};
DbResult SumProfit(Database &db, const ProfitRequest &request, ProfitTotals *out);

// The invoice reports' filter: ranges on the item code, the invoice number,
// the party code and the date, and the project, cost centre and kind.
struct InvoiceReportFilter
{
    RangeFilter ranges;
    std::optional<qint64> project;    // ID_Pr
    std::optional<qint64> costCentre; // ID_Hz
    std::optional<int> kind;          // Noe_F
};

// Report types of the invoice reports window, with their layouts.
enum class InvoiceReportType { Lines = 1, ByParty = 2, ByItem = 3, Invoices = 4 };
QString InvoiceReportLayout(InvoiceReportType type);
// The column the layout groups on (empty: none); the print sorts on it.
QString InvoiceReportGroupColumn(InvoiceReportType type);

// One row per invoice line of the selection in date order: the invoice's
// columns (ID_F, Code_F, Date_F, SN_F, ID_HT, Takhfif_Kol, Matn, Noe_F,
// ID_U, SN, ID_S, ID_Pr, ID_Hz, ID_HV, Price_Viz, Is_ML, Price_AS,
// Price_ML), the line's (ID_FF, ID_K, Num_K, Price, Takhfif, Noe_FF,
// Price_M), the item's (Name_K, ID_VH, Code_K, Name_VH), the party's
// (Code_HT, Name_HT), the kind's name Noe_Faktor, the line's amount
// Price_Kol and RowNo. Every kind, pro-forma invoices included.
ReportQuery InvoiceLinesQuery(const InvoiceReportFilter &filter);
// One row per invoice with lines in the selection: the invoice's columns,
// Noe_Faktor, Code_HT, Name_HT, and Price_Kol = the selected lines' amounts
// less the whole invoice discount plus its costs, tax and duty; RowNo.
ReportQuery InvoiceListQuery(const InvoiceReportFilter &filter);
ReportQuery InvoiceReportQuery(const InvoiceReportFilter &filter, InvoiceReportType type);

// The ranges a report covers, as its print and its grid head them
// ("تاريخ فروش از ... تا ..."), the ticked ones only.
QString ProfitRangeText(const RangeFilter &ranges);
QString InvoiceRangeText(const InvoiceReportFilter &filter);

// The name of an invoice kind (empty for a kind without one).
QString Noe_Faktor(int kind);
