/*
 * Supplies the document browser with what it needs for two kinds of stock note: the list
 * statement, the columns, the search fields and the functions that delete, edit and print. One
 * loop fills a record for each kind and registers it; the two differ in their kind numbers and in
 * the window that edits them. The delete callback runs the note engine and turns its result into
 * the browser's own outcomes, while the edit callback opens a note window and reports whether it
 * saved.
 */
#include "inventory/stock/NoteBrowser.h"

#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/DocumentBrowserTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/stock/PrintHavaleh.h"
#include "inventory/stock/engine/StockNotes.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_A_HTolod.h"
#include "inventory/stock/frm_A_Havaleh.h"

namespace {

QString noteListSql(const QString &where)
{
    // Both texts go into one arg call, so a percent marker inside the voucher expression is not
    // mistaken for a place to fill. `where` follows the kind test directly and must be empty or
    // continue that condition.
    return QStringLiteral("SELECT h.ID_AH, %1 AS Code_S, h.Matn, h.Date_AH, h.Code_AH, 0 AS Radif FROM A_Havale h "
                          "WHERE h.Noe = ?%2 ORDER BY h.Code_AH")
        .arg(DocumentVoucherNumberSql(QStringLiteral("h.ID_AH")), where);
}

BrowserDeletion deleteNote(Database &db, qint64 id)
{
    const NoteResult r = DeleteStockNote(db, id);
    BrowserDeletion out;
    out.reopened = r.posting.reopened;
    out.removed = r.posting.removed;
    // A refusal without a branch of its own ends in the last else, which hands on the failure and
    // leaves the outcome at its initial value.
    if (r)
        out.outcome = BrowserDeletion::Deleted;
    else if (r.refusal == NoteRefusal::Permanent)
        out.outcome = BrowserDeletion::Permanent;
    else if (r.refusal == NoteRefusal::NotFound)
        out.outcome = BrowserDeletion::NotFound;
    else if (r.refusal == NoteRefusal::OverStock) {
        // Its goods are no longer all there: the stock message, naming the item.
        out.outcome = BrowserDeletion::Refused;
        out.message = NoteItemMessage(db, StockTexts::OverStock, r.itemId);
    } else
        out.failure = r.failure;
    return out;
}

template <class Window> bool editNote(QWidget *owner, qint64 id)
{
    // The window lives on the stack, so ShowForm has to run it modally and return only once it is
    // closed; saved() is read after that.
    Window window(id, owner);
    ShowForm(&window, true);
    return window.saved();
}

} // namespace

void RegisterNoteBrowser()
{
    using namespace BrowserTexts;
    const auto t = [](const char *text) { return QString::fromUtf8(text); };
    for (const int kind : {int(KindConversion), int(KindProduction)}) {
        DocumentBrowserKind b;
        b.kind = kind;
        b.source = SourceStockNote;
        b.listSql = noteListSql;
        // The note kind comes second because `h.Noe = ?` stands after the voucher expression in
        // the statement.
        b.listValues = {SourceStockNote, kind == KindConversion ? int(ConversionNote) : int(ProductionNote)};
        b.columns = {{t(ColId), 0},          {t(ColVoucher), 0.05, false, true}, {t(ColDescription), 0.67},
                     {t(ColNoteDate), 0.14}, {t(ColNoteNumber), 0.07},           {t(ColRow), 0.05}};
        // Counted from 0 in the column list above, which follows the order of the SELECT: 4 is
        // Code_AH.
        b.numberColumn = 4;
        b.searchFields = {{t(FieldNoteNumber), QStringLiteral("h.Code_AH"), BrowserMatch::Number},
                          {t(FieldNoteDate), QStringLiteral("h.Date_AH"), BrowserMatch::Exact},
                          {t(FieldDescription), QStringLiteral("h.Matn"), BrowserMatch::Contains}};
        b.deleteName = t(NameNote);
        b.remove = deleteNote;
        b.edit = kind == KindConversion ? editNote<frm_A_Havaleh> : editNote<frm_A_HTolod>;
        // Both kinds print through the note's own layout.
        b.print = [](QWidget *owner, qint64 id, qint64) { PrintHavaleh(owner, id); };
        RegisterDocumentBrowserKind(b);
    }
}
