#include "shell/ShellInstall.h"

#include "core/Backup.h"
#include "ledger/accounts/engine/CompanySettings.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "ui/FormBase.h"
#include "ui/FormKeys.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuTable.h"
#include "core/MessageService.h"
#include "core/Notices.h"
#include "core/PeriodLoad.h"
#include "core/PersianDate.h"
#include "ui/PickerServices.h"
#include "reports/ReportGrid.h"
#include "ui/SelectionContext.h"
#include "shell/ShellTexts.h"
#include "shell/ShortcutCatalogue.h"
#include "core/Startup.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/frmH_Dore.h"
#include "ledger/accounts/frmH_SelDore.h"
#include "ledger/accounts/frmH_Setting.h"
#include "ui/frmSQL.h"

#include <QFileDialog>
#include <QPointer>

namespace {

QWidget *mainWindow()
{
    return MDIMainForm::exists() ? MDIMainForm::instance() : nullptr;
}

QString backupFilter()
{
    return QStringLiteral("Backup (*.BAK *.bak *.Bak)");
}

// Each window exists once: a second call brings the open one forward. A
// modal call returns when the window has closed.
template <class Window> void openOnce(QWidget *owner, bool modal)
{
    static QPointer<Window> open;
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    delete open.data();
    auto *window = new Window(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open = window;
    ShowForm(window, modal);
}

template <class Window> void registerWindow(const char *target)
{
    SetShellOpener(QLatin1String(target), [](QWidget *owner, bool modal, int) { openOnce<Window>(owner, modal); });
}

void installMainWindowHooks()
{
    MainWindowServices &mw = MainWindowHooks();
    mw.sendNotice = [](int kind, const QString &text) { SendNotice(kind, text); };
    mw.restoreFile = [](const QString &file) {
        // Without the restore window the main window would be hidden for
        // good: say the part is not ready and touch nothing.
        if (!RestoreHooks().showRestoreWindow) {
            ShowMessage(QString::fromUtf16(ShellText::NotReadyYet), 0, QString::fromUtf16(ShellText::S_Restore));
            return false;
        }
        return Restore_File(WorkingPeriodRestore(file));
    };
    mw.autoBackup = [] {
        return Auto_BackUp(FiscalConnection(), DoreDbName, MainConnection(), MainDbName, BackupDir, Today);
    };

    StartupServices &startup = StartupHooks();
    startup.showMainWindow = [] {
        MDIMainForm *w = MDIMainForm::instance();
        LoadPerUserSettings();
        w->loadForm();
        w->show();
    };
    startup.readUserSetting = [](const QString &key, const QString &fallback) { return PerUserValue(key, fallback); };
    startup.writeUserSetting = [](const QString &key, const QString &value) { SetPerUserValue(key, value); };

    // A restore hides the main window before the connections go.
    RestoreServices &restore = RestoreHooks();
    restore.releaseConnections = [previous = restore.releaseConnections] {
        if (MDIMainForm::exists())
            MDIMainForm::instance()->hide();
        if (previous)
            previous();
    };

    FormServices &forms = FormHooks();
    if (!forms.SendNotice)
        forms.SendNotice = [](int kind, const QString &text) { SendNotice(kind, text); };
    forms.FocusShortcutBar = [] {
        if (MDIMainForm::exists())
            MDIMainForm::instance()->focusShortcutBar();
    };
    TodayStatusWriter = [](const QString &today, const QString &todayLong) {
        if (!MDIMainForm::exists())
            return;
        MDIMainForm::instance()->setPanelText(1, today);
        MDIMainForm::instance()->setPanelText(4, todayLong);
    };
    PeriodStatusWriter = [](const QString &doreName) {
        if (MDIMainForm::exists())
            MDIMainForm::instance()->setPanelText(6, doreName);
    };
    CompanyTitleWriter = [](const QString &title) {
        SetGridPrintCompany(title, CompanyAddress);
        if (MDIMainForm::exists())
            MDIMainForm::instance()->refreshCaption();
    };
    SetDefaultShellOwner(mainWindow);
}

void installOpeners()
{
    registerWindow<frmH_Dore>("frmH_Dore");
    registerWindow<frmH_SelDore>("frmH_SelDore");
    registerWindow<frmH_Setting>("frmH_Setting");
    InstallAccountsModule([](const QString &target, AccountsWindowOpener open) { SetShellOpener(target, open); });

    // The console is typed in English; the layout goes back when it closes.
    SetShellOpener(QStringLiteral("frmSQL"), [](QWidget *owner, bool, int) {
        SetKeyboardLanguage(2);
        {
            frmSQL console(FiscalConnection().settings(), owner);
            ShowForm(&console, true);
        }
        SetKeyboardLanguage(1);
    });

    // The project and cost-centre lists in their keeping mode, through the
    // same openers the pickers use.
    SetShellOpener(QStringLiteral("PickProject"), [](QWidget *owner, bool, int) {
        if (Vouchers().PickProject)
            Vouchers().PickProject(owner, false);
    });
    SetShellOpener(QStringLiteral("PickHazine"), [](QWidget *owner, bool, int) {
        if (Vouchers().PickHazine)
            Vouchers().PickHazine(owner, false);
    });

    SetShellOpener(
        QStringLiteral("OpenGeneralReport"),
        [](QWidget *owner, bool, int kind) {
            Reports().openGeneralReport(owner, kind, QString::fromUtf16(ShellText::R_TarazKol), QString(), 0);
        },
        [] { return bool(Reports().openGeneralReport); });

    SetShellOpener(QStringLiteral("BackUp_Data"), [](QWidget *owner, bool, int) {
        const QString proposal = BackupFileName(BackupDir, DoreDbName, Today);
        const QString file =
            QFileDialog::getSaveFileName(owner, QString::fromUtf16(ShellText::S_Backup), proposal, backupFilter());
        if (!file.isEmpty())
            BackUp_Data(FiscalConnection(), WithBakExtension(file));
    });
    SetShellOpener(
        QStringLiteral("Restore_Data"),
        [](QWidget *owner, bool, int) {
            const QString proposal = RestoreFileProposal(BackupDir, DoreDbName, Today);
            const QString file =
                QFileDialog::getOpenFileName(owner, QString::fromUtf16(ShellText::S_Restore), proposal, backupFilter());
            if (!file.isEmpty())
                Restore_File(WorkingPeriodRestore(file));
        },
        [] { return bool(RestoreHooks().showRestoreWindow); });
}

// The menu item that keeps the rows of each selection type. Cost and
// service kinds have no item of their own: their posting accounts belong to
// the invoice and the services settings.
const char *keepingAction(int selType)
{
    switch (selType) {
    case SelProject:
        return "MD_Project";
    case SelHazine:
        return "MD_Hazine";
    case SelSarfaslOfAccount:
    case SelSarfaslAll:
        return "frmH_Sarfasl";
    case SelPerson:
        return "frm_A_T_Norek";
    case SelVizitor:
        return "frm_A_Vizitor";
    case SelAHazine:
        return "frm_A_Setting";
    case SelKhSharh:
        return "frm_KH_Setting";
    default:
        return nullptr;
    }
}

// The code tables' list openers until the vouchers module brings its own.
void installSelectionServices()
{
    FillSelectionOpeners(Vouchers());
    if (!Rights().SelectionAllowed)
        Rights().SelectionAllowed = SelectionAllowedByRights;
}

} // namespace

bool SelectionAllowedByRights(int selType, SelAction action)
{
    const char *keeper = keepingAction(selType);
    const MenuEntry *entry = keeper ? FindMenuAction(QLatin1String(keeper)) : nullptr;
    if (!entry || !EntryAllowedBy(*entry, UserRights))
        return false;
    return action != SelAction::Delete || UserMayDeleteAndEdit();
}

void InstallShellServices()
{
    installMainWindowHooks();
    installSelectionServices();
    installOpeners();
}
