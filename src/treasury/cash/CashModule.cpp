#include "treasury/cash/CashModule.h"

#include "treasury/cash/engine/CashEngine.h"
#include "treasury/cash/frmK_Sandogh.h"
#include "ui/WindowOpeners.h"

void InstallCashModule()
{
    InstallCashEngine();
    RegisterWindowOpener<frmK_Sandogh>("frmK_Sandogh");
}
