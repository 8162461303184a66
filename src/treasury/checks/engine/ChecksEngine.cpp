#include "treasury/checks/engine/ChecksEngine.h"

#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Periods.h"
#include "treasury/checks/engine/Banks.h"
#include "treasury/checks/engine/IssuedChecksReport.h"
#include "treasury/checks/engine/KhazanehPosting.h"

void InstallChecksEngine()
{
    // Banks before bank accounts, so the key holds while a new period is
    // filled; the treasury settings go along.
    for (const char *table : {"K_TBank", "K_Bank", "K_Setting"})
        RegisterSharedPeriodTable(QLatin1String(table));
    // An account or sub-heading link a bank account, a treasury line or a
    // received check posts to is not deleted.
    for (int i = 0; i < BankPairCount; ++i) {
        RegisterAccountReference(QStringLiteral("K_Bank"), QLatin1String(BankAccountColumn(i)));
        RegisterSarfaslLinkReference(QStringLiteral("K_Bank"), QLatin1String(BankSarfaslColumn(i)));
    }
    for (const char *table : {"K_SSanad", "K_VCheck"}) {
        RegisterAccountReference(QLatin1String(table), QStringLiteral("ID_H"));
        RegisterSarfaslLinkReference(QLatin1String(table), QStringLiteral("ID_SFH"));
    }
    // A bank account with a check book is not deleted.
    RegisterBankAccountReference(QStringLiteral("K_Daste"), QStringLiteral("ID_B"));
    // Treasury vouchers reach the ledger through the posting service.
    RegisterLineWriter(SourceKhazaneh, KS_Sanad);
    // The issued-checks report reads the register through a bound source.
    RegisterIssuedChecksSource();
}
