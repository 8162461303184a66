#include "ledger/vouchers/VouchersModule.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherBookCommands.h"
#include "ledger/vouchers/engine/VouchersEngine.h"
#include "ledger/vouchers/frmH_CopySanad.h"
#include "ledger/vouchers/frmH_Edgham.h"
#include "ledger/vouchers/frmH_PSanad.h"
#include "ledger/vouchers/frmH_SH_Sabt.h"

#include <QPointer>

namespace {

// Each tool window exists once; a modal call returns when it has closed.
template <class Window> void openOnce(QWidget *owner, bool modal)
{
    static QPointer<Window> open;
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    delete open.data();
    auto *window = new Window(FiscalConnection(), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open = window;
    ShowForm(window, modal);
}

template <class Window> void toolOpener(const char *target)
{
    SetOpener(QLatin1String(target), [](QWidget *owner, bool modal, int) { openOnce<Window>(owner, modal); });
}

} // namespace
#include "ledger/vouchers/frm_H_Ekhtetamie.h"
#include "ledger/vouchers/frm_H_Sod.h"
#include "ui/WindowOpeners.h"

void InstallVouchersModule()
{
    InstallVouchersEngine();
    // Postings ask which voucher receives a document's lines in the dialog.
    SetProgramAutoSanadChooser(AutoSanadDialogChooser());
    // The voucher tools of the vouchers menu and the shortcut bar; the
    // line finder is reachable by its name.
    toolOpener<frmH_SH_Sabt>("frmH_SH_Sabt");
    toolOpener<frmH_Match>("frmH_Match");
    toolOpener<frmH_PSanad>("frmH_PSanad");
    toolOpener<frmH_CopySanad>("frmH_CopySanad");
    toolOpener<frmH_Edgham>("frmH_Edgham");
    SetOpener(QStringLiteral("SortAsnad"), [](QWidget *, bool, int) { SortAsnad(); });
    SetOpener(QStringLiteral("FinalizeTempAsnad"), [](QWidget *, bool, int) { FinalizeTempAsnad(); });
    RegisterWindowOpener<frm_H_Sod>("frm_H_Sod");
    RegisterWindowOpener<frm_H_Ekhtetamie>("frm_H_Ekhtetamie");
}
