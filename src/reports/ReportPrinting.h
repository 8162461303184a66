#pragma once

// Installs the report engine's services: the program's amount format in
// printed reports, the voucher print sources, and the print header row
// written when a period is opened.
void InstallReportPrinting();
