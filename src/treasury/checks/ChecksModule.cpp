#include "treasury/checks/ChecksModule.h"

#include "core/Actions.h"
#include "core/PeriodLoad.h"
#include "core/WorkingState.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/TreasurySettings.h"
#include "treasury/checks/frmK_HBank.h"
#include "treasury/checks/frmK_Setting.h"
#include "treasury/checks/frmK_TBank.h"
#include "treasury/checks/frmK_Taghvim.h"
#include "ui/WindowOpeners.h"

void InstallChecksModule()
{
    InstallChecksEngine();
    // The treasury settings follow the period; a period without its row
    // keeps the defaults, and the load goes on.
    SetPeriodReloadHook(PeriodReloadStep::TreasurySettings, [](Database &fiscal) {
        LoadKSetting(fiscal);
        return true;
    });
    RegisterWindowOpener<frmK_TBank>("frmK_TBank");
    RegisterWindowOpener<frmK_HBank>("frmK_HBank");
    RegisterWindowOpener<frmK_Setting>("frmK_Setting");
    // The calendar from the menu and the shortcut bar: today's month, view only.
    SetOpener(QStringLiteral("PickTaghvimDate"), [](QWidget *owner, bool, int) {
        QString date = Today;
        PickTaghvimDate(owner, frmK_Taghvim::View, date);
    });
}
