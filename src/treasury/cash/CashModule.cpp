#include "treasury/cash/CashModule.h"

#include "treasury/cash/Gfrm_K_Daftar.h"
#include "treasury/cash/Gfrm_K_VCheck.h"
#include "treasury/cash/engine/CashEngine.h"
#include "treasury/cash/frmK_Naghd.h"
#include "treasury/cash/frmK_Sandogh.h"
#include "treasury/cash/frmK_VCheck.h"
#include "treasury/cash/frmK_VKharg.h"
#include "treasury/cash/frmK_Variz.h"
#include "treasury/cash/frmK_Variz_Edit.h"
#include "treasury/cash/frmK_Vchecks.h"
#include "treasury/cash/frmK_Vnorek.h"
#include "treasury/cash/frmK_Vvosol.h"
#include "treasury/checks/TreasuryState.h"
#include "ui/WindowOpeners.h"

void InstallCashModule()
{
    InstallCashEngine();
    RegisterWindowOpener<frmK_Sandogh>("frmK_Sandogh");
    RegisterWindowOpener<Gfrm_K_Daftar>("Gfrm_K_Daftar");
    // The received-check operation windows, opened by the register.
    RegisterWindowOpener<frmK_Vvosol>("frmK_Vvosol");
    RegisterWindowOpener<frmK_VKharg>("frmK_VKharg");
    RegisterWindowOpener<frmK_Vnorek>("frmK_Vnorek");
    RegisterWindowOpener<frmK_Vchecks>("frmK_Vchecks");
    // The menu receives a new check; the register opens the window itself
    // for a check to edit.
    SetOpener(QStringLiteral("frmK_VCheck"), [](QWidget *owner, bool modal, int) {
        EditVCheckID = 0;
        OpenWindowOnce<frmK_VCheck>(owner, modal);
    });
    // The menus hand the cash document kind (100 payment, 101 receipt).
    SetOpener(QStringLiteral("frmK_Naghd"), [](QWidget *owner, bool modal, int kind) {
        auto *window = new frmK_Naghd(kind, 0, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ShowForm(window, modal);
    });
    RegisterWindowOpener<Gfrm_K_VCheck>("Gfrm_K_VCheck");
    // A new deposit, from the menu and the shortcut bar.
    SetOpener(QStringLiteral("frmK_Variz"), [](QWidget *owner, bool modal, int) {
        OpenWindowOnce<frmK_Variz>(owner, modal, [](QWidget *parent) { return new frmK_Variz(0, parent); });
    });
    SetOpener(QStringLiteral("frmK_Variz_Edit"), [](QWidget *owner, bool modal, int kind) {
        if (kind != CashPayment && kind != CashReceipt && kind != 200)
            return;
        auto *window = new frmK_Variz_Edit(kind, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ShowForm(window, modal);
    });
}
