#include "treasury/cash/CashModule.h"

#include "treasury/cash/engine/CashEngine.h"

void InstallCashModule()
{
    InstallCashEngine();
}
