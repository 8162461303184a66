/*
 * Answers what a document kind is from one constant table, and adds up money columns of a document
 * grid. Window, title, party label, source and actions come from the table, while the invoice
 * tests name their kinds themselves, so a new invoice kind has to be entered in both places.
 */
#include "inventory/invoices/engine/DocumentKinds.h"

#include "core/Amount.h"
#include "inventory/invoices/engine/InvoiceTexts.h"

#include <QAbstractItemModel>
#include <cmath>

namespace {

using namespace InvoiceTexts;

// The fields are filled by position, and most are plain strings, so two swapped ones still
// compile. KindNone and KindFormulaList have no row, and looking them up gives null.
const DocumentKindInfo kinds[] = {
    {KindPurchase, "frm_A_Faktor", TitlePurchase, LabelSeller, SourcePurchases, "Md_Faktor_K", "Md_Faktor_EK"},
    {KindSale, "frm_A_Faktor", TitleSale, LabelBuyer, SourceSales, "Md_Faktor_F", "Md_Faktor_EF"},
    {KindServices, "frm_KH_Khadamat", TitleServices, LabelCustomer, SourceServices, "frm_KH_Khadamat", "Md_E_Khadamat"},
    {KindConversion, "frm_A_Havaleh", TitleConversion, "", SourceStockNotes, "frm_A_Havaleh", "Md_Havaleh_E"},
    {KindProduction, "frm_A_HTolod", TitleProduction, "", SourceStockNotes, "frm_A_Havaleh_M", "Md_Havaleh_M_E"},
    {KindPurchaseReturn, "frm_A_Faktor", TitlePurchaseReturn, LabelSeller, SourcePurchases, "Md_Faktor_BK",
     "Md_Faktor_BEK"},
    {KindSalesReturn, "frm_A_Faktor", TitleSalesReturn, LabelBuyer, SourceSales, "Md_Faktor_BF", "Md_Faktor_BEF"},
    {KindProForma, "frm_A_Faktor", TitleProForma, LabelBuyer, 0, "Md_Faktor_P", "Md_Faktor_EP"},
};

// Grouping commas are dropped first, so "1,250.5" reads as 1250.5; text that is no number counts
// as 0.
double plainNumber(const QVariant &cell)
{
    QString t = cell.toString();
    t.remove(QLatin1Char(','));
    return t.trimmed().toDouble();
}

} // namespace

const DocumentKindInfo *FindDocumentKind(int kind)
{
    for (const DocumentKindInfo &k : kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

bool IsInvoiceKind(int kind)
{
    return kind == KindPurchase || kind == KindSale || kind == KindPurchaseReturn || kind == KindSalesReturn ||
           kind == KindProForma;
}

bool IsPostedInvoiceKind(int kind)
{
    return IsInvoiceKind(kind) && kind != KindProForma;
}

int DocumentSource(int kind)
{
    const DocumentKindInfo *k = FindDocumentKind(kind);
    return k ? k->source : 0;
}

qint64 SumFaktorColumn(const QAbstractItemModel &grid, int col, int factorCol)
{
    // Since 0 means no factor, the grid's column 0 cannot serve as the factor column.
    if (factorCol == 0) {
        qint64 sum = 0;
        for (int r = 0; r < grid.rowCount(); ++r)
            sum += RoundAmount(grid.index(r, col).data());
        return sum;
    }
    long double sum = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        sum += static_cast<long double>(RoundAmount(grid.index(r, factorCol).data())) *
               plainNumber(grid.index(r, col).data());
    // Quantities 1.5 and 0.5 at 333 give 499.5 + 166.5 = 666; rounding each row first would give
    // 500 + 167 = 667.
    return static_cast<qint64>(std::llround(sum));
}
