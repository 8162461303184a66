#include "treasury/cash/engine/CashEngine.h"

#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Periods.h"
#include "treasury/cash/engine/CashBoxes.h"
#include "treasury/cash/engine/ReceivedChecksReport.h"
#include "treasury/checks/engine/Banks.h"

void InstallCashEngine()
{
    RegisterSharedPeriodTable(QStringLiteral("K_Sandogh"));
    // An account or sub-heading link a cash box posts to is not deleted.
    for (int i = 0; i < BoxPairCount; ++i) {
        RegisterAccountReference(QStringLiteral("K_Sandogh"), QLatin1String(CashBoxAccountColumn(i)));
        RegisterSarfaslLinkReference(QStringLiteral("K_Sandogh"), QLatin1String(CashBoxSarfaslColumn(i)));
    }
    // A deposit names its bank account and its depositor's account.
    RegisterBankAccountReference(QStringLiteral("K_Variz"), QStringLiteral("ID_B"));
    RegisterAccountReference(QStringLiteral("K_Variz"), QStringLiteral("ID_H"));
    RegisterSarfaslLinkReference(QStringLiteral("K_Variz"), QStringLiteral("ID_SFH"));
    // The received-checks report reads its rows through a bound source.
    // Cash documents name a box, a counter account and its sub-heading link.
    RegisterCashBoxReference(QStringLiteral("K_Naghd"), QStringLiteral("ID_SB"));
    RegisterAccountReference(QStringLiteral("K_Naghd"), QStringLiteral("ID_H"));
    RegisterSarfaslLinkReference(QStringLiteral("K_Naghd"), QStringLiteral("ID_SFH"));
}
