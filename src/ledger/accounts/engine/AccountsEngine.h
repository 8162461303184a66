#pragma once

// The accounts module's engine part of its install: the tables every period
// shares. InstallAccountsModule calls it; engine tests call it alone.
void InstallAccountsEngine();
