/*
 * Connects the five invoice kinds to the document browser. Registration builds one
 * DocumentBrowserKind per kind; they share the list statement and the delete, edit and print code,
 * and differ in number, voucher source, party label and name. Editing passes the invoice id to the
 * editor through Documents() and reads back from there whether something was saved. The
 * registration must run before a browser of these kinds is opened, and it also sets the opener for
 * that window.
 */
#include "inventory/invoices/InvoiceBrowserKinds.h"

#include "core/Actions.h"
#include "core/MessageService.h"
#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/DocumentBrowserTexts.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/PrintFaktor.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/PartyLedger.h"
#include "ui/WindowOpeners.h"

#include <QApplication>

namespace {

using namespace BrowserTexts;

// The figure the list shows as the invoice's total: its lines net of their
// discounts, less the invoice discount, plus its costs, tax and duty. The
// search on the total compares the same figure.
const char InvoiceAmount[] =
    "CAST((SELECT SUM(ROUND(CAST(x.Num_K * (x.Price - x.Takhfif) AS NUMERIC))) FROM A_FFaktor x "
    "WHERE x.ID_F = f.ID_F) - f.Takhfif_Kol + COALESCE((SELECT SUM(h.Price) FROM A_FHazine h "
    "WHERE h.ID_F = f.ID_F), 0) + COALESCE(f.Price_AS, 0) + COALESCE(f.Price_ML, 0) AS BIGINT)";

// The nine columns follow InvoiceLikeColumns. The EXISTS test also matters to the total, whose sum
// over the lines would be NULL for an invoice without any. As an example, a line of 2 at 100 less
// 10 gives 180; with an invoice discount of 30, costs of 20 and no tax or duty, the total is 170.
QString invoiceListSql(const QString &where)
{
    // Totals and the voucher number are read for the rows shown, so the
    // first page comes at once on a big book; only invoices with lines.
    return QStringLiteral("SELECT f.ID_F, %1 AS Code_S, f.Matn, f.SN_F, %2 AS Mablagh, t.Name_HT, f.Date_F, f.Code_F, "
                          "0 AS Radif FROM A_Faktor f JOIN H_TNorek t ON t.ID_HT = f.ID_HT "
                          "WHERE f.Noe_F = ? AND EXISTS (SELECT 1 FROM A_FFaktor e WHERE e.ID_F = f.ID_F)%3 "
                          "ORDER BY f.Code_F")
        .arg(DocumentVoucherNumberSql(QStringLiteral("f.ID_F")), QLatin1String(InvoiceAmount), where);
}

BrowserDeletion deleteInvoice(Database &db, qint64 id)
{
    const InvoiceDeletion r = DeleteInvoice(db, id);
    BrowserDeletion out;
    out.reopened = r.reopened;
    out.removed = r.removed;
    out.message = r.message;
    // The message is tested before the refusal code, so a refusal that has both becomes Refused
    // and keeps its text. The last branch leaves the outcome at its default, Failed.
    if (r)
        out.outcome = BrowserDeletion::Deleted;
    else if (!r.message.isEmpty())
        out.outcome = BrowserDeletion::Refused;
    else if (r.refusal == PostingRefusal::PermanentDocument)
        out.outcome = BrowserDeletion::Permanent;
    else if (r.refusal == PostingRefusal::NoDocument)
        out.outcome = BrowserDeletion::NotFound;
    else
        out.failure = r.failure;
    return out;
}

bool editInvoice(QWidget *owner, int kind, qint64 id)
{
    const ActionOpener editor = FindOpener(QStringLiteral("frm_A_Faktor"));
    // Without a registered editor the user gets a notice, and the shared state stays untouched.
    if (!editor) {
        ShowMessage(QString::fromUtf8(NotReady), MessageType::Notice, QApplication::applicationDisplayName());
        return false;
    }
    DocumentContext &documents = Documents();
    // Cleared first, so that a save from an earlier edit isn't reported as one from this call.
    documents.FaktorSaved = false;
    documents.CurFaktorID = id;
    documents.OpenedForEdit = id > 0;
    editor(owner, true, kind);
    // Reset once the editor returns, so that an editor opened later from elsewhere doesn't load
    // this invoice or act as if opened from the list.
    documents.OpenedForEdit = false;
    documents.CurFaktorID = 0;
    return documents.FaktorSaved;
}

} // namespace

void RegisterInvoiceBrowserKinds()
{
    const struct
    {
        int kind;
        const char *name;
    } kinds[] = {{KindPurchase, NamePurchase},
                 {KindSale, NameSale},
                 {KindPurchaseReturn, NamePurchaseReturn},
                 {KindSalesReturn, NameSalesReturn},
                 {KindProForma, NameProForma}};
    for (const auto &k : kinds) {
        const DocumentKindInfo *info = FindDocumentKind(k.kind);
        DocumentBrowserKind b;
        b.kind = k.kind;
        b.source = info->source;
        b.listSql = invoiceListSql;
        // Bound in the order of the question marks: the source for the voucher subquery in the
        // SELECT list, then the kind for Noe_F, then the search's values.
        b.listValues = {info->source, k.kind};
        b.columns = InvoiceLikeColumns(QString::fromUtf8(info->party), 0.45);
        b.numberColumn = InvoiceLikeNumberColumn;
        b.amountColumn = InvoiceLikeAmountColumn;
        // Matched by position: number, description, date, amount, party, serial. All are strings,
        // so a swapped pair would compile and search the wrong column.
        b.searchFields = InvoiceLikeSearchFields({QStringLiteral("f.Code_F"), QStringLiteral("f.Matn"),
                                                  QStringLiteral("f.Date_F"), QLatin1String(InvoiceAmount),
                                                  QStringLiteral("t.Name_HT"), QStringLiteral("f.SN_F")});
        b.deleteName = QString::fromUtf8(k.name);
        b.remove = deleteInvoice;
        // Captures the number by value, because the function is stored and called long after the
        // loop variable is gone.
        b.edit = [kind = k.kind](QWidget *owner, qint64 id) { return editInvoice(owner, kind, id); };
        b.print = [](QWidget *owner, qint64 id, qint64) { PrintFaktor(owner, id); };
        b.party = [kind = k.kind](Database &db, qint64 id) { return DocumentParty(db, kind, id); };
        RegisterDocumentBrowserKind(b);
    }
    // The bool argument is ignored, as OpenDocumentBrowser shows the window modally in any case.
    SetOpener(QStringLiteral("frm_A_SH_Faktor"),
              [](QWidget *owner, bool, int kind) { OpenDocumentBrowser(owner, kind); });
}
