/*
 * Prints the received-checks list in three steps that each may stop it: the print dialog, the
 * header texts, then the report load, which gets the selection both as report source and as rows.
 */
#include "treasury/cash/PrintReceivedChecks.h"

#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"

bool PrintReceivedChecks(QWidget *window, QString &title, const ReceivedChecksSelection &selection,
                         const QString &sortColumn)
{
    if (!ShowPrintDialog(window, title))
        return false;
    PrintHeaderTexts texts;
    texts.withCaptions(SignatureCaptions(CaptionSet::A));
    if (!PreparePrintHeader(window, PrnReceivedChecks, texts))
        return false;
    // The rows are copied because `selection` is const and the header kind must be set on them.
    ReportRows rows = selection.rows;
    rows.headerKind = PrnReceivedChecks;
    // The voucher-line conditions are bound in the source itself.
    return Mdl_Report_Load(window, PrintTitle, ReceivedChecksLayout, ReceivedChecksReportSource(selection), rows, true,
                           sortColumn, false, QStringLiteral("+"));
}
