#include "reports/ReportPrinting.h"

#include "core/Connections.h"
#include "core/PeriodLoad.h"
#include "reports/SavePrintHeader.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/engine/VoucherPrint.h"
#include "ui/AmountFormat.h"

void InstallReportPrinting()
{
    SetReportAmountFormat([](const QVariant &value) { return FormatAmount(value); });
    RegisterVoucherPrintSources();
    SetPeriodReloadHook(PeriodReloadStep::PrintHeader, [](Database &fiscal) {
        return SavePrintHeader(fiscal, {}, {}, {}, {}, {}, {}, {}, {}, {});
    });
}
