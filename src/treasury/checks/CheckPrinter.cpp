/*
 * Runs one print job on the current printer, asking for at least one copy. The job counts as done
 * only when draw answers true and the printer is not in its error state afterwards. A failure is
 * logged with draw's reason, or the printer's name if it was invalid, and then shown.
 */
#include "treasury/checks/CheckPrinter.h"

#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "reports/CurrentPrinter.h"
#include "treasury/checks/engine/CheckPrintTexts.h"

#include <QPrinter>
#include <QWidget>

bool PrintCheckJob(QWidget *window, const QString &title, const QString &failedText, const CheckPageDrawer &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyCurrentPrinter(printer);
    // Positions are measured from the paper's corner, not the printable area.
    printer.setFullPage(true);
    printer.setDocName(title);
    QString error;
    bool done = printer.isValid();
    if (!done)
        error = CurrentPrinter().name;
    else
        done = draw(printer, qMax(1, CurrentPrinter().copies), &error) && printer.printerState() != QPrinter::Error;
    if (!done) {
        WriteLog(window, 0, failedText + QStringLiteral(": ") + error, QStringLiteral("PrintCheckJob"), QString());
        ShowMessage(failedText, MessageType::Error, CheckPrintText::ErrorTitle);
    }
    return done;
}
