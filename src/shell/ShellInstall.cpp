/*
 * Fills the hook tables of the lower modules with lambdas that lead back to the main window, and
 * registers openers for the shell's own windows and routines. The hooks run long after the
 * install, so they read shared state such as Today and DoreDbName at call time, and several ask
 * whether the main window exists before touching it. One hook wraps the function that a lower
 * module has already installed, so it has to be set after that one.
 */
#include "shell/ShellInstall.h"

#include "core/Actions.h"
#include "core/Backup.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/MessageService.h"
#include "core/Notices.h"
#include "core/PeriodLoad.h"
#include "core/PersianDate.h"
#include "core/Startup.h"
#include "core/WorkingState.h"
#include "ledger/accounts/engine/CompanySettings.h"
#include "reports/ReportGrid.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuTable.h"
#include "shell/ShellTexts.h"
#include "shell/ShortcutCatalogue.h"
#include "shell/frmSubsystem.h"
#include "shell/frmTUser.h"
#include "ui/FormBase.h"
#include "ui/WindowOpeners.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"

#include <QFileDialog>

namespace {

// Null until the main window exists, so an early call gets no owner. The function itself goes to
// SetDefaultShellOwner, and Open_Form_SC calls it when a shortcut comes without an owner.
QWidget *mainWindow()
{
    return MDIMainForm::exists() ? MDIMainForm::instance() : nullptr;
}

QString backupFilter()
{
    // Three spellings, because file name patterns are case-sensitive on some systems.
    return QStringLiteral("Backup (*.BAK *.bak *.Bak)");
}

void installMainWindowHooks()
{
    MainWindowServices &mw = MainWindowHooks();
    mw.sendNotice = [](int kind, const QString &text) { SendNotice(kind, text); };
    mw.restoreFile = [](const QString &file) {
        // Without the restore window the main window would be hidden for
        // good: say the part is not ready and touch nothing.
        if (!RestoreHooks().showRestoreWindow) {
            ShowMessage(QString::fromUtf16(ShellText::NotReadyYet), MessageType::Notice,
                        QString::fromUtf16(ShellText::S_Restore));
            return false;
        }
        return Restore_File(WorkingPeriodRestore(file));
    };
    // Nothing is captured: the period's database name and the date are read when the backup runs,
    // so a change of period after the install is followed.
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
    // The initialiser copies the earlier hook before the assignment replaces it; calling
    // restore.releaseConnections from inside would call this lambda again without end.
    restore.releaseConnections = [previous = restore.releaseConnections] {
        if (MDIMainForm::exists())
            MDIMainForm::instance()->hide();
        if (previous)
            previous();
    };

    FormServices &forms = FormHooks();
    // A sender already installed is kept.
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
    // The title comes from the caller, the address from the shared setting as it stands at that
    // moment.
    CompanyTitleWriter = [](const QString &title) {
        SetGridPrintCompany(title, CompanyAddress);
        if (MDIMainForm::exists())
            MDIMainForm::instance()->refreshCaption();
    };
    SetDefaultShellOwner(mainWindow);
}

void installOpeners()
{
    RegisterWindowOpener<frmTUser>("frmTUser");
    RegisterWindowOpener<frmSubsystem>("frmSubsystem");

    // The last lambda reports whether the hook is filled and looks only when called, so the hook
    // may be filled after this registration. The modal flag is ignored.
    SetOpener(
        QStringLiteral("OpenGeneralReport"),
        [](QWidget *owner, bool, int kind) {
            Reports().openGeneralReport(owner, kind, QString::fromUtf16(ShellText::R_TarazKol), QString(), 0);
        },
        [] { return bool(Reports().openGeneralReport); });

    SetOpener(QStringLiteral("BackUp_Data"), [](QWidget *owner, bool, int) {
        const QString proposal = BackupFileName(BackupDir, DoreDbName, Today);
        const QString file =
            QFileDialog::getSaveFileName(owner, QString::fromUtf16(ShellText::S_Backup), proposal, backupFilter());
        // A cancelled dialog returns an empty name, and then nothing is backed up.
        if (!file.isEmpty())
            BackUp_Data(FiscalConnection(), WithBakExtension(file));
    });
    SetOpener(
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

} // namespace

void InstallShellServices()
{
    installMainWindowHooks();
    installOpeners();
}
