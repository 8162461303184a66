/*
 * Prints one voucher: asks the print dialog unless printing directly, prepares the header, then
 * runs the voucher's rows through Mdl_Report_Load in the layout Sanad, or Sanad2 for a summary.
 * The header is prepared before `summary` is looked at, because the runner reads it back by its
 * kind.
 */
#include "reports/PrintSanad.h"

#include "core/MessageService.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/PrintTexts.h"
#include "reports/SavePrintHeader.h"
#include "reports/engine/VoucherPrint.h"
#include "reports/frmPrint.h"

bool PrintSanad(QWidget *window, int voucherId, bool prepareOnly, const QString &matn, bool printDirectly,
                int summary)
{
    if (!printDirectly) {
        QString title = PrintText::VoucherTitle;
        if (!ShowPrintDialog(window, title))
            return false;
    }
    PrintHeaderTexts texts;
    texts.matn = matn;
    texts.withCaptions(SignatureCaptions(CaptionSet::A));
    if (!PreparePrintHeader(window, PrnSanad, texts))
        return false;

    ReportRows rows;
    rows.headerKind = PrnSanad;
    rows.where(QStringLiteral("ID_S"), voucherId);
    if (summary == -1) {
        const VoucherPrintSource &source = VoucherPrint();
        // The callback may be unset and could not be called then, so it is tested before its
        // result; a length of zero or less is refused as well.
        if (!source.summaryCodeLength || source.summaryCodeLength() <= 0) {
            ShowMessage(PrintText::SummaryNeedsLevels, MessageType::Warning, PrintText::VoucherTitle);
            return false;
        }
        // Comes after the check above, so a summary that could not be printed is already refused
        // while preparing.
        if (prepareOnly)
            return true;
        return Mdl_Report_Load(window, PrintTitle, QStringLiteral("Sanad2"), rows, true, QStringLiteral("Code_H"),
                               printDirectly, QStringLiteral("+"));
    }
    if (summary == 0) {
        if (prepareOnly)
            return true;
        return Mdl_Report_Load(window, PrintTitle, QStringLiteral("Sanad"), rows, true, QStringLiteral("ID_SS"),
                               printDirectly, QStringLiteral("+"));
    }
    // Any other kind of print prints nothing after the header.
    return false;
}
