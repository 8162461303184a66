#include "inventory/invoices/engine/DocumentKinds.h"

#include "core/Amount.h"
#include "inventory/invoices/engine/InvoiceTexts.h"

#include <QAbstractItemModel>
#include <cmath>

namespace {

using namespace InvoiceTexts;

const DocumentKindInfo kinds[] = {
    {KindPurchase, "frm_A_Faktor", TitlePurchase, LabelSeller, SourcePurchases},
    {KindSale, "frm_A_Faktor", TitleSale, LabelBuyer, SourceSales},
    {KindServices, "frm_KH_Khadamat", TitleServices, LabelCustomer, SourceServices},
    {KindConversion, "frm_A_Havaleh", TitleConversion, "", SourceStockNotes},
    {KindProduction, "frm_A_HTolod", TitleProduction, "", SourceStockNotes},
    {KindPurchaseReturn, "frm_A_Faktor", TitlePurchaseReturn, LabelSeller, SourcePurchases},
    {KindSalesReturn, "frm_A_Faktor", TitleSalesReturn, LabelBuyer, SourceSales},
    {KindProForma, "frm_A_Faktor", TitleProForma, LabelBuyer, 0},
};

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

DocumentContext &Documents()
{
    static DocumentContext context;
    return context;
}

QString FaktorTitle(int kind)
{
    const DocumentKindInfo *k = FindDocumentKind(kind);
    if (!k)
        return QString();
    Documents().PartyLabel = QString::fromUtf8(k->party);
    return QString::fromUtf8(k->title);
}

qint64 SumFaktorColumn(const QAbstractItemModel &grid, int col, int factorCol)
{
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
    return static_cast<qint64>(std::llround(sum));
}
