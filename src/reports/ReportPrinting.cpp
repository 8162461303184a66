#include "reports/ReportPrinting.h"

#include "core/Connections.h"
#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "reports/SavePrintHeader.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/engine/VoucherPrint.h"
#include "ui/AmountFormat.h"

namespace {
// The voucher prints read the voucher tables through the vouchers' own view.
void installVoucherSources()
{
    VoucherPrintSource &source = VoucherPrint();
    source.linesSelect =
        QStringLiteral("SELECT ID_S, ID_SS, Code_S, Date_S, Sharh_S, ID_U, BGN, Code_H, Name_H, Sharh, Bed, Bes, "
                       "Code_Pr, Code_Hz, Name_Pr, Name_Hz FROM H_Sanad_SMA WHERE ID_SS IS NOT NULL");
    // A prefix is named by its full name along the path, as the other prints name accounts.
    source.accountsSelect = QStringLiteral("SELECT Code_H, Name_Kol AS Name_H FROM H_Norek_Name");
    source.summaryCodeLength = [] {
        const DbResult r = Sql::first(
            FiscalConnection(), QStringLiteral("SELECT COUNT(*), SUM(Len_ST) FROM H_Sath WHERE Code_ST IN (1, 2)"));
        return r.found && r.toInt(0) == 2 ? int(r.toInt(1)) : 0;
    };
}
} // namespace

void InstallReportPrinting()
{
    SetReportAmountFormat([](const QVariant &value) { return FormatAmount(value); });
    installVoucherSources();
    RegisterVoucherPrintSources();
    SetPeriodReloadHook(PeriodReloadStep::PrintHeader,
                        [](Database &fiscal) { return SavePrintHeader(fiscal, {}, {}, {}, {}, {}, {}, {}, {}, {}); });
}
