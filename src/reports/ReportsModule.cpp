#include "reports/ReportsModule.h"

#include "core/CoreServices.h"
#include "reports/PrintSanad.h"
#include "reports/ReportGrid.h"
#include "reports/ReportPrinting.h"

#include <QWidget>

void InstallReportsModule()
{
    InstallReportGridServices();
    InstallReportPrinting();
    // The voucher windows print through this, since they sit below the reports.
    Reports().printSanad = [](QObject *window, qint64 voucherId, bool prepareOnly, const QString &text,
                              bool printDirectly, int summary) {
        return PrintSanad(qobject_cast<QWidget *>(window), int(voucherId), prepareOnly, text, printDirectly, summary);
    };
}
