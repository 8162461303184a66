#include "ledger/vouchers/VouchersModule.h"

#include "ledger/vouchers/engine/VouchersEngine.h"
#include "ledger/vouchers/frm_H_Ekhtetamie.h"
#include "ledger/vouchers/frm_H_Sod.h"
#include "ui/WindowOpeners.h"

void InstallVouchersModule()
{
    InstallVouchersEngine();
    RegisterWindowOpener<frm_H_Sod>("frm_H_Sod");
    RegisterWindowOpener<frm_H_Ekhtetamie>("frm_H_Ekhtetamie");
}
