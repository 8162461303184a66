#include "treasury/cash/engine/CashEngine.h"

void InstallCashEngine()
{
}
