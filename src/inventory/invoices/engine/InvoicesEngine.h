#pragma once

// The invoices engine's part of its install: the line writers of the four
// posted kinds and the references its tables hold. InstallInvoicesModule
// calls it; engine tests call it alone.
void InstallInvoicesEngine();
