/*
 * Holds the Persian wording of the profit and invoice reports as shared constants, so that queries
 * and captions use one spelling. The kind names also end up inside query results, through
 * Noe_Faktor. Many texts are spelled with the Arabic letters kaf and yeh, so a comparison with
 * text using the Persian letters would not match.
 */
#pragma once

#include <QString>
#include <QStringList>

// The texts of the profit and invoice reports, engine and windows.
namespace SalesReportTexts {

// Invoice kinds as the invoice list names them.
inline const QString KindUnknown = QStringLiteral("نا مشخص");
inline const QString KindPurchase = QStringLiteral("فاكتور خريد");
inline const QString KindSale = QStringLiteral("فاكتور فروش");
inline const QString KindPurchaseReturn = QStringLiteral("برگشت از خريد");
inline const QString KindSalesReturn = QStringLiteral("برگشت از فروش");
inline const QString KindProForma = QStringLiteral("پيش فاكتور");

// The profit window and its reports.
inline const QString ProfitCaption = QStringLiteral("گزارش سود و زيان كالاها");
inline const QString ProfitLinesTitle = QStringLiteral("گزارش سود كالا");
inline const QString ProfitItemsTitle = QStringLiteral("گزارش سود مجموع كالا");
// The headings are separated by bars and follow the column order of ProfitPerLineQuery: the empty
// first one stands for ID_F, the last for RowNo. Moving a column in one place needs the same move
// in the other.
inline const QString ProfitLinesHeadings = QStringLiteral(
    "|سود و زيان ناخالص|نرخ فروش/ريال|نرخ خريد/ريال|واحد|تعداد|تاريخ فاكتور|فاكتور|نام كالا|كد كالا|رديف");
// The same scheme for ProfitPerItemQuery, with ID_K in the empty first place and no invoice date
// or number.
inline const QString ProfitItemsHeadings =
    QStringLiteral("|سود و زيان ناخالص|نرخ فروش/ريال|نرخ خريد/ريال|واحد|تعداد|نام كالا|كد كالا|رديف");
inline const QString ItemCodeBox = QStringLiteral("كد كالا");
inline const QString InvoiceNumberBox = QStringLiteral("شماره فاكتور");
inline const QString SaleDateBox = QStringLiteral("تاريخ فروش");
// Range captions place this before the lower bound and To before the upper one.
inline const QString From = QStringLiteral("از");
inline const QString To = QStringLiteral("تا");
inline const QString Confirm = QStringLiteral("تائيد");
inline const QString ItemTotals = QStringLiteral("سود مجموع");
inline const QString Exit = QStringLiteral("خروج");
// The totals under the profit grids.
inline const QString TotalSales = QStringLiteral("جمع فروش");
inline const QString TotalCost = QStringLiteral("جمع بهاي تمام شده");
inline const QString TotalProfit = QStringLiteral("سود و زيان ناخالص");

// The invoice reports window.
inline const QString InvoicesCaption = QStringLiteral("گزارش فاكتورها");
inline const QString InvoiceCodeBox = QStringLiteral("كد فاكتور");
inline const QString PartyBox = QStringLiteral("حساب");
inline const QString DateBox = QStringLiteral("تاريخ");
inline const QString ProjectBox = QStringLiteral("پروژه");
inline const QString CostCentreBox = QStringLiteral("هزينه");
inline const QString KindBox = QStringLiteral("نوع فاكتور");
inline const QString ReportTypeLabel = QStringLiteral(":نوع گزارش");
// The leading numbers count the entries and are not the stored kinds: entry 3, the purchase
// return, is 6 in Noe_Faktor, entry 4 is 7 and entry 5 is 10.
inline const QStringList KindEntries{QStringLiteral("1 - فاكتور خريد"), QStringLiteral("2 - فاكتور فروش"),
                                     QStringLiteral("3 - فاكتور برگشت از خريد"),
                                     QStringLiteral("4 - فاكتور برگشت از فروش"), QStringLiteral("5 - پيش فاكتور")};
// The same order as the cases of InvoiceReportLayout: lines, by party, by item, invoices.
inline const QStringList ReportTypeEntries{QStringLiteral("1 - گزارش ساده"), QStringLiteral("2 - گزارش گروهي حساب"),
                                           QStringLiteral("3 - گزارش گروهي كالا"),
                                           QStringLiteral("4 - گزارش فاكتورها")};

} // namespace SalesReportTexts
