#include "ui/UiModule.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/Upgrade.h"
#include "core/UpgradeTexts.h"
#include "ui/FormBase.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/frmError.h"
#include "ui/frmMsgBox.h"
#include "ui/frmRestore.h"
#include "ui/frmSQL.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

void InstallUiModule()
{
    InstallMessageBox();
    InstallDataAccessWindows();
    InstallRestoreWindow();
    // A start held by another workstation's upgrade shows that it waits.
    UpgradeWaitNotice() = [](bool waiting) {
        static QPointer<QLabel> notice;
        if (waiting && !notice && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            notice = new QLabel(AdminText::UpgradeBusy);
            notice->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
            notice->setAttribute(Qt::WA_DeleteOnClose);
            notice->setMargin(24);
            notice->show();
            QCoreApplication::processEvents();
        } else if (!waiting && notice) {
            notice->close();
        }
    };
    // The code tables' list openers until the vouchers module brings its own.
    FillSelectionOpeners(Vouchers());
    if (!Rights().SelectionAllowed)
        Rights().SelectionAllowed = SelectionAllowedByRights;

    // The console is typed in English; the layout goes back when it closes.
    SetOpener(QStringLiteral("frmSQL"), [](QWidget *owner, bool, int) {
        SetKeyboardLanguage(2);
        {
            frmSQL console(FiscalConnection().settings(), owner);
            ShowForm(&console, true);
        }
        SetKeyboardLanguage(1);
    });

    // The project and cost-centre lists in their keeping mode, through the
    // same openers the pickers use.
    SetOpener(QStringLiteral("PickProject"), [](QWidget *owner, bool, int) {
        if (Vouchers().PickProject)
            Vouchers().PickProject(owner, false);
    });
    SetOpener(QStringLiteral("PickHazine"), [](QWidget *owner, bool, int) {
        if (Vouchers().PickHazine)
            Vouchers().PickHazine(owner, false);
    });
}
