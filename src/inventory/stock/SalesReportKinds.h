#pragma once

#include "inventory/stock/engine/SalesReports.h"

class QWidget;

// Registers the report window's kinds of the profit report, each read by its
// own bound statement over a ProfitRequest: one row per sale line
// (ReportKind::ProfitLines) and one row per item (ReportKind::ProfitItems)
// (the stock module's install).
void RegisterProfitReportKinds();

// Opens the profit report over `request`, modally over `owner`: per item
// (mode -1) or per sale line (mode 0, of `request.itemId` alone when it is
// not 0). Any other mode opens nothing. False when nothing was shown.
bool ShowSodKala(QWidget *owner, const ProfitRequest &request, int mode);

// Prints the profit report with the layout "A_SOD_Kala" (per line) or
// "A_SOD_Jame_Kala" (per item), titled `title`; `printDirectly` sends it to
// the printer chosen, else the preview opens.
bool PrintSodKala(QWidget *window, const QString &title, const ProfitRequest &request, bool perItem,
                  bool printDirectly = false);
