#include "ledger/vouchers/VouchersModule.h"

#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/engine/VouchersEngine.h"

void InstallVouchersModule()
{
    InstallVouchersEngine();
    // Postings ask which voucher receives a document's lines in the dialog.
    SetProgramAutoSanadChooser(AutoSanadDialogChooser());
}
