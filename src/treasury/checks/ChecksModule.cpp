#include "treasury/checks/ChecksModule.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/PeriodLoad.h"
#include "core/WorkingState.h"
#include "treasury/checks/CheckMovementReport.h"
#include "treasury/checks/Gfrm_K_Check.h"
#include "treasury/checks/PeriodTreasurySettings.h"
#include "treasury/checks/engine/CheckPrintServices.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/frmK_Check.h"
#include "treasury/checks/frmK_Daste.h"
#include "treasury/checks/frmK_Edit.h"
#include "treasury/checks/frmK_GCheck.h"
#include "treasury/checks/frmK_HBank.h"
#include "treasury/checks/frmK_Scheck.h"
#include "treasury/checks/frmK_SelDaste.h"
#include "treasury/checks/frmK_Setting.h"
#include "treasury/checks/frmK_TBank.h"
#include "treasury/checks/frmK_Taghvim.h"
#include "treasury/checks/frmK_Vosol.h"
#include "ui/WindowOpeners.h"

void InstallChecksModule()
{
    InstallChecksEngine();
    // The treasury settings follow the period; a period without its row
    // keeps the defaults (told), and the load goes on.
    SetPeriodReloadHook(PeriodReloadStep::TreasurySettings, [](Database &fiscal) {
        LoadPeriodTreasurySettings(fiscal);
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
    RegisterWindowOpener<frmK_Edit>("frmK_Edit");
    RegisterWindowOpener<frmK_Check>("frmK_Check");
    RegisterWindowOpener<frmK_Vosol>("frmK_Vosol");
    RegisterWindowOpener<frmK_Daste>("frmK_Daste");
    RegisterWindowOpener<frmK_Scheck>("frmK_Scheck");
    RegisterWindowOpener<frmK_SelDaste>("frmK_SelDaste");
    RegisterWindowOpener<frmK_GCheck>("frmK_GCheck");
    // The report window sits below this module: the movement of a check is
    // a kind it learns from here.
    RegisterCheckMovementReport();
    RegisterWindowOpener<Gfrm_K_Check>("Gfrm_K_Check");
    // Check printing reads the marks and the security code of the settings
    // the period loaded; the counter advances in the period's database.
    CheckPrintServices().marks = [] {
        return TreasuryPrintMarks{TreasurySettings.Harf, TreasurySettings.Babat, TreasurySettings.Adad,
                                  TreasurySettings.Tozih};
    };
    CheckPrintServices().makeSecurityCode = [](const QString &checkCode) {
        return MakeTSecText(TreasurySettings, checkCode);
    };
    CheckPrintServices().securityKind = [] { return int(TreasurySettings.FSec); };
    CheckPrintServices().takeSecurityCode = [](const QString &checkCode, QString *code) {
        Database &db = FiscalConnection();
        DbResult failure;
        if (TakeSecurityCode(db, &TreasurySettings, checkCode, code, &failure))
            return true;
        HandleDbError(nullptr, failure.error, db.dialect(), QStringLiteral("TakeSecurityCode"), failure.sql);
        return false;
    };
    CheckPrintServices().advanceSecurityCode = [] {
        QString error;
        if (!IncrementTSec(FiscalConnection(), &TreasurySettings, &error))
            HandleError(nullptr, ErrCommand, error, QStringLiteral("IncrementTSec"), QString());
    };
}
