#include "reports/ReportsModule.h"

#include "reports/ReportGrid.h"
#include "reports/ReportPrinting.h"

void InstallReportsModule()
{
    InstallReportGridServices();
    InstallReportPrinting();
}
