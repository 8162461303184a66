/*
 * Runs the issued-checks print as a chain of steps in fixed order, print dialog, header texts,
 * then report, and answers false at the first one that does not go through.
 */
#include "treasury/checks/PrintChecks.h"

#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"
#include "treasury/checks/engine/IssuedChecksReport.h"

bool PrintChecks(QWidget *window, QString &title, const ReportRows &selection, const QString &sortColumn)
{
    if (!ShowPrintDialog(window, title))
        return false;
    PrintHeaderTexts texts;
    texts.withCaptions(SignatureCaptions(CaptionSet::A));
    if (!PreparePrintHeader(window, PrnIssuedChecks, texts))
        return false;
    // The selection is const, so the header kind is set on a copy.
    ReportRows rows = selection;
    rows.headerKind = PrnIssuedChecks;
    return Mdl_Report_Load(window, PrintTitle, IssuedChecksLayout, rows, true, sortColumn, false, QStringLiteral("+"));
}
