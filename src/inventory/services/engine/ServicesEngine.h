#pragma once

// The services engine's part of the module's install: the line writer of
// service invoices (source 40), the references that keep accounts, persons,
// agents and service kinds from being deleted while in use, and the print
// source of the service invoice. InstallServicesModule calls it; engine
// tests call it alone.
void InstallServicesEngine();

// The print source and layout of a service invoice.
inline constexpr char ServiceInvoicePrintSource[] = "KH_Rpt_FKhadamat";
inline constexpr char ServiceInvoiceLayout[] = "FKhadamat";
