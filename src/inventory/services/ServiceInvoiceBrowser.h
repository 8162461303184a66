#pragma once

// Registers the document browser's provider of service invoices (kind 3);
// the services module's install calls it.
void RegisterServiceInvoiceBrowser();
