#pragma once

#include "inventory/stock/engine/SalesReports.h"

class QWidget;

// The report window's kinds of the profit report: one row per sale line
// (22) and one row per item (23), each read by its own bound statement.
inline constexpr int ProfitLinesKind = 22;
inline constexpr int ProfitItemsKind = 23;

// Registers the two kinds with the report window (the stock module's install).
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
