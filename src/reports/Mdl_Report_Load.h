#pragma once

#include "reports/engine/ReportData.h"

#include <QString>

class QWidget;

// The error numbers the report runner reports under "Mdl_Report_Load".
enum : int {
    ErrReportLayout = 20501,  // the layout is missing or unreadable
    ErrReportSource = 20502,  // the layout's rows cannot be read
    ErrReportPrinter = 20503, // the printer refused the report
};

// Runs the layout `layoutName` over the rows `rows` of its source: on the
// working period's connection when `usePeriod`, else on the main
// connection; first sorted on `sortField` ("-" in `sortDirection` for
// descending, empty for the source's own order); the print header of
// `rows.headerKind` read for this workstation. `printDirectly` sends it to
// the current printer with its copies; otherwise the report window (a
// print preview titled `title`) opens modally. Every failure (a missing
// layout, a field the rows lack, a statement, the printer) is reported
// with the sender "Mdl_Report_Load" and the selection, and nothing is
// printed. True when the report was printed or shown.
bool Mdl_Report_Load(QWidget *window, const QString &title, const QString &layoutName, const ReportRows &rows,
                     bool usePeriod, const QString &sortField, bool printDirectly,
                     const QString &sortDirection = QStringLiteral("+"));

// The same over `source`, handed over with its bound request, in place of
// the source the layout names: for a printer whose rows depend on what its
// window asked (a ledger, a trial balance), so that nothing of the request
// waits in a global between the printer and the run.
bool Mdl_Report_Load(QWidget *window, const QString &title, const QString &layoutName, const ReportSource &source,
                     const ReportRows &rows, bool usePeriod, const QString &sortField, bool printDirectly,
                     const QString &sortDirection = QStringLiteral("+"));

// Reports a failure of the runner (HandleError with its sender).
void ReportRunnerError(QWidget *window, int number, const QString &description, const QString &selection);

// The same over rows worked out already (a stock card walked in memory),
// in their order, with this workstation's print header of `headerKind`
// (0: none).
bool Mdl_Report_Load(QWidget *window, const QString &title, const QString &layoutName, const ReportDataset &data,
                     int headerKind, bool printDirectly);
