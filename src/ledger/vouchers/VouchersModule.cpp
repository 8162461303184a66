#include "ledger/vouchers/VouchersModule.h"

#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/engine/VouchersEngine.h"
#include "ledger/vouchers/frmH_SH_Sanad.h"
#include "ledger/vouchers/frmH_Sanad.h"
#include "ui/WindowOpeners.h"

void InstallVouchersModule()
{
    InstallVouchersEngine();

    // The voucher window opens the voucher its argument names, 0 for none.
    SetOpener(QStringLiteral("frmH_Sanad"), [](QWidget *owner, bool modal, int voucherId) {
        SanadToShow = voucherId;
        OpenWindowOnce<frmH_Sanad>(owner, modal);
    });
    RegisterWindowOpener<frmH_SH_Sanad>("frmH_SH_Sanad");
}
