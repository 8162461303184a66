#include "ledger/accounts/engine/AccountsEngine.h"

#include "ledger/accounts/engine/Periods.h"

void InstallAccountsEngine()
{
    // The ledger's code tables: levels, account kinds, the chart, the
    // sub-headings with their links, projects, cost centres and standard
    // descriptions. Parents before children, so foreign keys hold while a
    // new period is filled.
    for (const char *table :
         {"H_Sath", "H_NNorek", "Norek", "H_Sarfasl", "H_Sarfasl_H", "H_Project", "H_Hazine", "H_TSHarh"})
        RegisterSharedPeriodTable(QLatin1String(table));
}
