#pragma once

// The vouchers module's engine part of its install: the tables every period
// shares. InstallVouchersModule calls it; engine tests call it alone.
void InstallVouchersEngine();
