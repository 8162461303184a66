#include "ledger/vouchers/VouchersModule.h"

#include "ledger/vouchers/engine/VouchersEngine.h"

void InstallVouchersModule()
{
    InstallVouchersEngine();
}
