#include "reports/ReportsModule.h"

#include "reports/ReportGrid.h"

void InstallReportsModule()
{
    InstallReportGridServices();
}
