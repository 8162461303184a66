#include "inventory/invoices/InvoicesModule.h"

#include "core/Actions.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/InvoiceBrowserKinds.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoicesEngine.h"
#include "inventory/invoices/frm_A_Faktor.h"
#include "inventory/invoices/frm_A_Setting.h"
#include "ui/WindowOpeners.h"

namespace {

// The menu item whose right opening a document of `kind` passes: the item
// of the kind's stored documents for its list and for a document opened by
// its id (from the list, a report or the document browser), the item of a
// new one for an empty editor.
QString governingAction(int kind, bool stored)
{
    const DocumentKindInfo *info = FindDocumentKind(kind);
    if (!info)
        return QString();
    return QLatin1String(stored ? info->storedAction : info->newAction);
}

} // namespace

void OpenFaktor(QWidget *owner, int kind, qint64 id)
{
    // Whoever calls it (a report's drill-down, the menu's list), also
    // where the editor's opener is someone else's.
    if (!MayOpen(governingAction(kind, true)))
        return;
    CurFaktorKind = kind;
    DocumentContext &documents = Documents();
    if (id != 0) {
        documents.CurFaktorID = id;
        documents.OpenedForEdit = true;
        if (const ActionOpener editor = FindOpener(QStringLiteral("frm_A_Faktor")))
            editor(owner, true, kind);
        documents.OpenedForEdit = false;
    } else if (const ActionOpener browser = FindOpener(QStringLiteral("frm_A_SH_Faktor"))) {
        browser(owner, true, kind);
    }
    CurFaktorKind = 0;
}

void InstallInvoicesModule()
{
    InstallInvoicesEngine();
    RegisterWindowOpener<frm_A_Setting>("frm_A_Setting");
    // The document lists of the menus; present once the browser is.
    SetOpener(
        QStringLiteral("OpenFaktor"), [](QWidget *owner, bool, int kind) { OpenFaktor(owner, kind, 0); },
        [] { return HasOpener(QStringLiteral("frm_A_SH_Faktor")); });
    // The invoice editor of a kind: empty from the menus and the shortcut
    // bar, on CurFaktorID from OpenFaktor and the browser. One document
    // window at a time: the kind stays set until it closes.
    SetOpener(QStringLiteral("frm_A_Faktor"), [](QWidget *owner, bool modal, int kind) {
        if (!IsInvoiceKind(kind))
            return;
        CurFaktorKind = kind;
        OpenWindowOnce<frm_A_Faktor>(owner, modal, [kind](QWidget *parent) { return new frm_A_Faktor(kind, parent); });
    });
    // The document browser and the invoice kinds it lists.
    RegisterInvoiceBrowserKinds();
    SetGoverningRule(QStringLiteral("frm_A_Faktor"),
                     [](int kind) { return governingAction(kind, Documents().OpenedForEdit); });
    SetGoverningRule(QStringLiteral("frm_A_SH_Faktor"), [](int kind) { return governingAction(kind, true); });
}
