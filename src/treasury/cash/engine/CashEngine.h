#pragma once

// The cash engine's part of the cash module install: the tables every
// period shares. InstallCashModule calls it; engine tests call it alone.
void InstallCashEngine();
