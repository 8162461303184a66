/*
 * Holds the one hook table, built on the first call.
 */
#include "ledger/vouchers/VoucherToolHooks.h"

VoucherToolsService &VoucherTools()
{
    static VoucherToolsService service;
    return service;
}
