#include "ledger/accounts/engine/AccountsEngine.h"

#include "ledger/accounts/engine/Periods.h"

void InstallAccountsEngine()
{
    // The ledger's code tables: levels, account kinds, the chart and the
    // sub-headings with their links. Parents before children, so foreign
    // keys hold while a new period is filled.
    for (const char *table : {"H_Sath", "H_NNorek", "Norek", "H_Sarfasl", "H_Sarfasl_H"})
        RegisterSharedPeriodTable(QLatin1String(table));
}
