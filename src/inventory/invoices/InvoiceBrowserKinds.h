#pragma once

// Registers the browser's providers of the invoice kinds (1, 2, 6, 7, 10)
// and the browser's opener; the invoices module's install calls it.
void RegisterInvoiceBrowserKinds();
