/*
 * Plugs service invoices into the shared document browser by filling in a DocumentBrowserKind with
 * the list query, columns, search fields and actions. The helpers above the registration do the
 * work behind it: one builds the SQL, one translates a delete result, and one opens the invoice
 * window. The amount expression is shared by the list and the search, so both work on the same
 * figure.
 */
#include "inventory/services/ServiceInvoiceBrowser.h"

#include "core/Sql.h"
#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/DocumentBrowserTexts.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/PartyLedger.h"
#include "inventory/services/PrintKhadamatFaktor.h"
#include "inventory/services/engine/ServiceInvoices.h"
#include "inventory/services/engine/ServicePosting.h"
#include "inventory/services/frm_KH_Khadamat.h"

namespace {

// The figure the list shows: the lines' total less the invoice discount;
// the search on the total compares the same figure.
const char ServiceAmount[] =
    "(COALESCE((SELECT SUM(x.Price * x.num) FROM KH_KKhadamat x WHERE x.ID_KH = k.ID_KH), 0) - k.Takhfif)";

// The where text is appended straight after a condition, so it must be empty or start with its own
// AND. All three parts go into one arg call, which replaces in a single pass, so a percent sign
// inside an inserted part is left alone.
QString serviceListSql(const QString &where)
{
    return QStringLiteral("SELECT k.ID_KH, %1 AS Code_S, k.Matn, k.SN_F, %2 AS Mablagh, t.Name_HT, k.Date_KH, "
                          "k.Code_KH, 0 AS Radif FROM KH_Khadamat k JOIN H_TNorek t ON t.ID_HT = k.ID_HT "
                          "WHERE k.ID_KH > 0%3 ORDER BY k.Code_KH")
        .arg(DocumentVoucherNumberSql(QStringLiteral("k.ID_KH")), QLatin1String(ServiceAmount), where);
}

BrowserDeletion deleteServiceInvoice(Database &db, qint64 id)
{
    const ServiceResult r = DeleteServiceInvoice(db, id);
    BrowserDeletion out;
    // Both are copied whatever the outcome, so they reach the browser after a refusal too.
    out.reopened = r.posting.reopened;
    out.removed = r.posting.removed;
    if (r)
        out.outcome = BrowserDeletion::Deleted;
    else if (r.refusal == ServiceRefusal::Permanent)
        out.outcome = BrowserDeletion::Permanent;
    else
        out.failure = r.failure;
    return out;
}

// The invoice id reaches the window through the shared Documents() context, so it is set before
// the window is built and put back to 0 once the window is gone. An id of 0 opens a new invoice.
bool editServiceInvoice(QWidget *owner, qint64 id)
{
    Documents().CurKhadamatID = id;
    bool saved = false;
    {
        frm_KH_Khadamat window(owner, id > 0);
        ShowForm(&window, true);
        // Has to be read inside the block, while the window still exists.
        saved = window.saved();
    }
    Documents().CurKhadamatID = 0;
    return saved;
}

} // namespace

void RegisterServiceInvoiceBrowser()
{
    using namespace BrowserTexts;
    DocumentBrowserKind b;
    b.kind = KindServices;
    b.source = ServiceInvoiceSource;
    b.listSql = serviceListSql;
    b.listValues = {ServiceInvoiceSource};
    // KindServices must already be a known document kind here, because the lookup result is
    // dereferenced directly.
    b.columns = InvoiceLikeColumns(QString::fromUtf8(FindDocumentKind(KindServices)->party), 0.46);
    b.numberColumn = InvoiceLikeNumberColumn;
    b.amountColumn = InvoiceLikeAmountColumn;
    b.searchFields =
        InvoiceLikeSearchFields({QStringLiteral("k.Code_KH"), QStringLiteral("k.Matn"), QStringLiteral("k.Date_KH"),
                                 QLatin1String(ServiceAmount), QStringLiteral("t.Name_HT"), QStringLiteral("k.SN_F")});
    b.deleteName = QString::fromUtf8(NameServices);
    b.remove = deleteServiceInvoice;
    b.edit = editServiceInvoice;
    // The amount goes over as plain digits, since the print turns that text into words.
    b.print = [](QWidget *owner, qint64 id, qint64 amount) { PrintKhadamatFaktor(owner, id, QString::number(amount)); };
    // The party of a service invoice is in its own table.
    b.party = [](Database &db, qint64 id) { return DocumentParty(db, KindServices, id); };
    RegisterDocumentBrowserKind(b);
}
