#pragma once

// Everything the vouchers module offers the rest of the program: its
// engine's shared-period tables and the openers of its windows (the voucher
// window and the voucher list). The program calls it once, after the
// accounts module's install.
void InstallVouchersModule();
