#include "treasury/cash/CashModule.h"

#include "treasury/cash/engine/CashEngine.h"
#include "treasury/cash/frmK_Sandogh.h"
#include "treasury/cash/frmK_VKharg.h"
#include "treasury/cash/frmK_Vnorek.h"
#include "treasury/cash/frmK_Vvosol.h"
#include "ui/WindowOpeners.h"

void InstallCashModule()
{
    InstallCashEngine();
    RegisterWindowOpener<frmK_Sandogh>("frmK_Sandogh");
    // The received-check operation windows, opened by the register.
    RegisterWindowOpener<frmK_Vvosol>("frmK_Vvosol");
    RegisterWindowOpener<frmK_VKharg>("frmK_VKharg");
    RegisterWindowOpener<frmK_Vnorek>("frmK_Vnorek");
}
