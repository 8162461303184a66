#include "ledger/vouchers/engine/VouchersEngine.h"

#include "ledger/accounts/engine/Periods.h"

void InstallVouchersEngine()
{
    // Projects, cost centres and ready-made descriptions go to every new
    // period; vouchers and matching groups stay in their own.
    for (const char *table : {"H_Project", "H_Hazine", "H_TSHarh"})
        RegisterSharedPeriodTable(QLatin1String(table));
}
