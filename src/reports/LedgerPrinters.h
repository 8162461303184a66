#pragma once

#include "reports/engine/LedgerReports.h"

#include <QString>
#include <QStringList>

class QWidget;

// The printers of the ledger reports. Each prints the request it is given
// (the one its report window holds), read afresh: the report runner is
// handed the request's statement with its bound values as the layout's
// source.

// The trial balance, layout by `columnsCode`: 2 "Taraz2", 4 "Taraz4", 12
// "Taraz2_S", 14 "Taraz4_S" (any other code is refused). Asks the print
// dialog "گزارش تراز كل - " + the period's name; the header carries the
// date range and the totals, which count every posting once.
bool PrintTaraz(QWidget *window, const TrialBalanceRequest &request, int columnsCode, const QString &dateRange,
                bool printDirectly = false);

// The general trial balance "Tarazkol".
bool PrintTarazKol(QWidget *window, const QString &title, bool onlyTurnover, bool printDirectly = false);

// The ledger "Norek": `texts` are the account code and name and the
// sub-heading code and name; the header carries the date and voucher
// ranges.
bool PrintLedger(QWidget *window, QString &title, const LedgerRequest &request, const QString &dateRange,
                 const QString &codeRange, const QStringList &texts, bool printDirectly = false);

// A journal by its kind: "Rozname", "Mahname", "Rozname2", "Rozname3",
// "Rozname_Kol"; previewed without the print dialog.
bool PrintJournal(QWidget *window, JournalKind kind, const JournalRequest &request, const QString &title,
                  bool printDirectly = false);

// Each previews its report unless `printDirectly` sends it to the current
// printer.
