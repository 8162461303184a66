#include "inventory/masters/engine/MastersEngine.h"

#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/engine/Parties.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Periods.h"

void InstallMastersEngine()
{
    // Parents before children, so foreign keys hold while a new period is
    // filled.
    for (const char *table :
         {"A_SathGroh", "A_T_Vahed", "A_TAnbar", "A_Groh", "A_Kala", "H_TNorek", "A_Vizitor", "A_Hazine"})
        RegisterSharedPeriodTable(QLatin1String(table));
    // An account or sub-heading link a warehouse posts to is not deleted.
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        RegisterAccountReference(QStringLiteral("A_TAnbar"), QLatin1String(WarehouseAccountColumn(i)));
        RegisterSarfaslLinkReference(QStringLiteral("A_TAnbar"), QLatin1String(WarehouseSarfaslColumn(i)));
    }
    // Persons, agents and cost types post to accounts and sub-headings.
    for (const char *t : {"H_TNorek", "A_Vizitor", "A_Hazine"}) {
        RegisterAccountReference(QLatin1String(t), QStringLiteral("ID_H"));
        RegisterSarfaslLinkReference(QLatin1String(t), QStringLiteral("ID_SFH"));
    }
    RegisterAccountReference(QStringLiteral("A_Vizitor"), QStringLiteral("ID_H2"));
    RegisterSarfaslLinkReference(QStringLiteral("A_Vizitor"), QStringLiteral("ID_SFH2"));
    // The cost lines of invoices name their cost type.
    RegisterPartyReference(PartyRef::CostType, QStringLiteral("A_FHazine"), QStringLiteral("Code_HF"));
}
