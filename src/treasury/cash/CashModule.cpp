#include "treasury/cash/CashModule.h"

#include "treasury/cash/Gfrm_K_Daftar.h"
#include "treasury/cash/engine/CashEngine.h"
#include "treasury/cash/frmK_Naghd.h"
#include "treasury/cash/frmK_Sandogh.h"
#include "treasury/cash/frmK_VKharg.h"
#include "treasury/cash/frmK_Vnorek.h"
#include "treasury/cash/frmK_Vvosol.h"
#include "treasury/cash/frmK_Variz_Edit.h"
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
    // The menus hand the cash document kind (100 payment, 101 receipt).
    SetOpener(QStringLiteral("frmK_Naghd"), [](QWidget *owner, bool modal, int kind) {
        auto *window = new frmK_Naghd(kind, 0, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ShowForm(window, modal);
    });
    SetOpener(QStringLiteral("frmK_Variz_Edit"), [](QWidget *owner, bool modal, int kind) {
        if (kind != CashPayment && kind != CashReceipt)
            return; // deposits come with their own table
        auto *window = new frmK_Variz_Edit(kind, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ShowForm(window, modal);
    });
}
