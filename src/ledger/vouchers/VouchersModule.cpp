#include "ledger/vouchers/VouchersModule.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherBookCommands.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/engine/VouchersEngine.h"
#include "ledger/vouchers/frmH_CopySanad.h"
#include "ledger/vouchers/frmH_ESabt.h"
#include "ledger/vouchers/frmH_Edgham.h"
#include "ledger/vouchers/frmHS_Mach.h"
#include "ledger/vouchers/frmH_PSanad.h"
#include "ledger/vouchers/frmH_SH_Sabt.h"
#include "ledger/vouchers/frmH_SH_Sanad.h"
#include "ledger/vouchers/frmH_Sabt.h"
#include "ledger/vouchers/frmH_Sanad.h"
#include "ledger/vouchers/frm_H_Ekhtetamie.h"
#include "ledger/vouchers/frm_H_Sod.h"
#include "ui/WindowOpeners.h"

namespace {

template <class Window> void toolOpener(const char *target)
{
    // The tools work on the working period's connection.
    SetOpener(QLatin1String(target), [](QWidget *owner, bool modal, int) {
        OpenWindowOnce<Window>(owner, modal,
                               [](QWidget *parent) { return new Window(FiscalConnection(), parent); });
    });
}

} // namespace

void InstallVouchersModule()
{
    InstallVouchersEngine();
    // Postings ask which voucher receives a document's lines in the dialog.
    SetProgramAutoSanadChooser(AutoSanadDialogChooser());
    // The voucher tools of the vouchers menu and the shortcut bar; the
    // line finder is reachable by its name.
    toolOpener<frmH_SH_Sabt>("frmH_SH_Sabt");
    toolOpener<frmH_Match>("frmH_Match");
    toolOpener<frmH_PSanad>("frmH_PSanad");
    toolOpener<frmH_CopySanad>("frmH_CopySanad");
    toolOpener<frmH_Edgham>("frmH_Edgham");
    SetOpener(QStringLiteral("SortAsnad"), [](QWidget *, bool, int) { SortAsnad(); });
    SetOpener(QStringLiteral("FinalizeTempAsnad"), [](QWidget *, bool, int) { FinalizeTempAsnad(); });
    RegisterWindowOpener<frm_H_Sod>("frm_H_Sod");
    RegisterWindowOpener<frm_H_Ekhtetamie>("frm_H_Ekhtetamie");
    // A closing cut off between its two commits is mended when a period is
    // opened next, at start or by choice.
    static bool repairConnected = false;
    if (!repairConnected) {
        repairConnected = true;
        QObject::connect(WorkingPeriodNotifier(), &PeriodNotifier::workingPeriodChanged, WorkingPeriodNotifier(),
                         [] { RepairClosingsOfWorkingPeriod(); });
    }

    // The voucher window opens the voucher its argument names, 0 for none.
    SetOpener(QStringLiteral("frmH_Sanad"), [](QWidget *owner, bool modal, int voucherId) {
        SanadToShow = voucherId;
        OpenWindowOnce<frmH_Sanad>(owner, modal);
    });
    RegisterWindowOpener<frmH_SH_Sanad>("frmH_SH_Sanad");

    // The voucher tools reach the voucher windows and the voucher print
    // through their hooks.
    VoucherToolsService &tools = VoucherTools();
    tools.pickSanad = [](QWidget *owner) { return PickSanad(owner); };
    tools.showSanad = [](QWidget *owner, qint64 voucherId, qint64 lineId) { ShowSanad(owner, voucherId, lineId); };
    tools.pickTShath = [](QWidget *owner) { return PickTShath(owner); };
    tools.lastSabtSharh = [] { return frmH_Sabt::lastDescription(); };
    tools.printSanad = [](QWidget *window, qint64 voucherId, bool prepareOnly, const QString &text, bool printDirectly,
                          int summary) {
        const auto &print = Reports().printSanad;
        return print && print(window, voucherId, prepareOnly, text, printDirectly, summary);
    };

    // The report windows reach the stored-line editor and the matching
    // window of a line by the line's id.
    SetOpener(QStringLiteral("EditSabtById"), [](QWidget *owner, bool, int lineId) { EditSabtById(owner, lineId); });
    SetOpener(QStringLiteral("ShowMach"), [](QWidget *owner, bool, int lineId) {
        const DbResult line =
            Sql::first(FiscalConnection(), QStringLiteral("SELECT ID_H, ID_SFH FROM SSanad WHERE ID_SS = ?"), {lineId});
        if (line.found)
            ShowMach(owner, line.value(0).toLongLong(), line.value(1).toLongLong());
    });
}
