/*
 * Runs one report from its layout to paper, a PDF or a preview. The Mdl_Report_Load overloads
 * differ in where the rows come from and all end in runReport, which loads the layout, then the
 * rows, then the header, checks the layout's fields against them and only then sets up a printer.
 * A failure at one of these steps is reported and ends the run with false. The current printer is
 * shared state: a PDF file chosen for it is used up by the run.
 */
#include "reports/Mdl_Report_Load.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/Notices.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "reports/CurrentPrinter.h"
#include "reports/engine/LayoutStore.h"
#include "reports/engine/PrintHeader.h"
#include "reports/engine/ReportEngineTexts.h"
#include "reports/engine/ReportRenderer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QWidget>

#include <utility>

namespace {
const QString Sender = QStringLiteral("Mdl_Report_Load");
} // namespace

void ReportRunnerError(QWidget *window, int number, const QString &description, const QString &selection)
{
    HandleError(window, number, description, Sender, selection);
}

namespace {

// The run over the layout's own source (`given` null) or over `given`, or
// over rows worked out already (`ready`).
bool runReport(QWidget *window, const QString &title, const QString &layoutName, const ReportSource *given,
               const ReportRows &rows, bool usePeriod, const QString &sortField, bool printDirectly,
               const QString &sortDirection, const ReportDataset *ready = nullptr)
{
    const QString selection = rows.describe();
    // A PDF the print dialog named just now is written at once, without a
    // preview; the file is this run's only, so that no later print (a
    // preview asks nothing first) offers it again.
    ProgramPrinter &current = CurrentPrinter();
    // The exchange comes first in the condition, so the flag is cleared even when no file name is
    // set. With the operands swapped, an empty name would leave it standing for a later run.
    const bool toChosenFile = std::exchange(current.fileChosen, false) && !current.outputFile.isEmpty();
    // Runs at every return below, failed ones included. The name has to last until then, since the
    // printer is set up from these settings further down.
    const auto forgetChosenFile = qScopeGuard([&] {
        if (toChosenFile)
            current.outputFile.clear();
    });
    const auto fail = [&](int number, const QString &description) {
        ReportRunnerError(window, number, description, selection);
        return false;
    };

    ReportContent content;
    content.title = title;
    QString where, error;
    switch (LoadReportLayout(layoutName, &content.layout, &where, &error)) {
    case LayoutLoad::Loaded:
        break;
    case LayoutLoad::Missing:
        return fail(ErrReportLayout, ReportEngineText::LayoutMissing + layoutName);
    case LayoutLoad::Unreadable:
        return fail(ErrReportLayout,
                    ReportEngineText::LayoutUnreadable + where + QStringLiteral(" (") + error + QStringLiteral(")"));
    }

    DbResult r;
    // Ready rows keep their order: source lookup, sorting and query are all skipped, so usePeriod
    // and sortField have no effect on them.
    if (ready) {
        content.data = *ready;
    } else {
        ReportSource source;
        // A source handed over wins over the one the layout names. A name that is not found is put
        // in `unavailable`, so it ends in the same error as a source already marked that way.
        if (given)
            source = *given;
        else if (!FindReportSource(content.layout.source, &source))
            source.unavailable = content.layout.source;
        if (!source.unavailable.isEmpty())
            return fail(ErrReportSource, ReportEngineText::SourceMissing + content.layout.source);
        QString sql;
        QVariantList values;
        // Only "-" asks for descending order, with spaces around it allowed: " - " does, while
        // "+", an empty text or any other text does not.
        if (!BuildReportQuery(source, rows, sortField, sortDirection.trimmed() == QLatin1String("-"), &sql, &values,
                              &error))
            return fail(ErrReportSource, error);
        Database &db = usePeriod ? FiscalConnection() : MainConnection();
        r = LoadReportDataset(db, sql, values, &content.data);
        if (!r) {
            HandleDbError(window, r.error, db.dialect(), Sender, selection);
            return false;
        }
    }
    if (!rows.headerKind) {
        // A print without a header row of its own still names the company,
        // the user and the day it was printed.
        content.header = {{QStringLiteral("Code_User"), UserId},
                          {QStringLiteral("Name_User"), UserName},
                          {QStringLiteral("Company"), CompanyName},
                          {QStringLiteral("Add_Co"), CompanyAddress},
                          {QStringLiteral("Date_P"), Today}};
    } else {
        // The header lives in the period database, keyed by this workstation.
        r = ReadPrintHeader(FiscalConnection(), WorkstationNo, rows.headerKind, &content.header);
        if (!r) {
            HandleDbError(window, r.error, FiscalConnection().dialect(), Sender, selection);
            return false;
        }
        // A header that was not prepared is no database error: the read succeeds with `found`
        // false, and gets its own message here.
        if (!r.found)
            return fail(ErrReportSource, ReportEngineText::FieldMissing + QStringLiteral("PRN"));
    }
    // Needs the rows and the header both in place. It comes before any printer is set up, so a
    // missing field leaves no half-printed report.
    if (!CheckLayoutFields(content, &error))
        return fail(ErrReportLayout, error);

    SendNotice(5, ReportEngineText::ReportNotice + title);

    if (printDirectly || toChosenFile) {
        QPrinter printer(QPrinter::HighResolution);
        ApplyCurrentPrinter(printer);
        printer.setDocName(title);
        if (!printer.isValid())
            return fail(ErrReportPrinter, ReportEngineText::PrinterFailed + CurrentPrinter().name);
        const RenderResult done = RenderReport(printer, content, CurrentPrinter().copies);
        if (!done.ok || printer.printerState() == QPrinter::Error)
            return fail(ErrReportPrinter, ReportEngineText::PrinterFailed + CurrentPrinter().name +
                                              QStringLiteral(" (") + done.error + QStringLiteral(")"));
        return true;
    }

    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    QPrinter printer(QPrinter::HighResolution);
    ApplyCurrentPrinter(printer);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, window);
    preview.setObjectName(QStringLiteral("frmRPT"));
    preview.setLayoutDirection(Qt::RightToLeft);
    preview.setWindowTitle(title);
    bool failed = false;
    // The preview asks for painting when it opens and again when the page setup changes or the
    // user prints, so `failed` limits the message to the first failure. Capturing locals by
    // reference works because exec() does not return until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *p) {
        // Printing from the preview leaves its copies to the printer.
        const RenderResult done = RenderReport(*p, content, 1);
        if (!done.ok && !failed) {
            failed = true;
            ReportRunnerError(window, ErrReportPrinter, ReportEngineText::PrinterFailed + done.error, selection);
        }
    });
    preview.exec();
    // Closing the preview without printing still counts as success; a failed painting gives false.
    return !failed;
}

} // namespace

bool Mdl_Report_Load(QWidget *window, const QString &title, const QString &layoutName, const ReportRows &rows,
                     bool usePeriod, const QString &sortField, bool printDirectly, const QString &sortDirection)
{
    return runReport(window, title, layoutName, nullptr, rows, usePeriod, sortField, printDirectly, sortDirection);
}

bool Mdl_Report_Load(QWidget *window, const QString &title, const QString &layoutName, const ReportSource &source,
                     const ReportRows &rows, bool usePeriod, const QString &sortField, bool printDirectly,
                     const QString &sortDirection)
{
    return runReport(window, title, layoutName, &source, rows, usePeriod, sortField, printDirectly, sortDirection);
}

bool Mdl_Report_Load(QWidget *window, const QString &title, const QString &layoutName, const ReportDataset &data,
                     int headerKind, bool printDirectly)
{
    ReportRows rows;
    rows.headerKind = headerKind;
    // The period flag, the empty sort field and "+" just fill parameters that the path for ready
    // rows does not use.
    return runReport(window, title, layoutName, nullptr, rows, true, QString(), printDirectly, QStringLiteral("+"),
                     &data);
}
