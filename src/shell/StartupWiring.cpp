#include "shell/StartupWiring.h"

#include "core/Backup.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/ErrorHandling.h"
#include "core/InstallSettings.h"
#include "core/Notices.h"
#include "core/PeriodLoad.h"
#include "core/PeriodNaming.h"
#include "core/ProgramFolder.h"
#include "ledger/accounts/engine/Periods.h"
#include "core/PersianDate.h"
#include "platform/ProgramFont.h"
#include "reports/ReportGrid.h"
#include "shell/ShellInstall.h"
#include "core/Startup.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"
#include "ui/frmError.h"
#include "ledger/accounts/frmH_SelDore.h"
#include "ui/frmMsgBox.h"
#include "ui/frmRestore.h"
#include "shell/frmSplash.h"
#include "shell/frmZ_Server.h"

#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QMessageBox>
#include <QSettings>

int CreateFirstPeriod(Database &main)
{
    if (Today.isEmpty())
        RefreshToday(true);
    const int year = Today.left(4).toInt();
    const int code = year > 1300 ? year - 1300 : 1;
    const ProposedPeriod proposal = ProposePeriod(code);
    NewPeriod period;
    period.code = code;
    period.name = proposal.name;
    period.startDate = proposal.startDate;
    period.endDate = proposal.endDate;
    // Nothing to copy from: there is no working period yet.
    Database none;
    QString error;
    int id = 0;
    if (!New_Doreh(main, none, CurrentPeriodLocation(), period, &error, &id)) {
        HandleError(nullptr, ErrCommand, error, QStringLiteral("CreateFirstPeriod"), QString());
        return 0;
    }
    return id;
}

void InstallStartupServices()
{
    StartupServices &startup = StartupHooks();
    startup.showLogin = [] {
        frmSplash login;
        return login.exec() == QDialog::Accepted && UserLoaded;
    };
    startup.createFirstPeriod = [](Database &main) { return CreateFirstPeriod(main); };
    startup.choosePeriod = [] {
        frmH_SelDore choice(MainConnection(), FiscalConnection(), CurrentPeriodLocation());
        choice.exec();
        return choice.chosenId() > 0;
    };
    startup.chooseBackupFile = [] { return QFileDialog::getOpenFileName(nullptr, QString(), ProgramFolder()); };
    startup.showHelp = [](const QString &text) {
        QSettings ini(InstallationSettingsPath(), QSettings::IniFormat);
        const QString vendor = ini.value(QStringLiteral("Vendor/Company"), QStringLiteral("Melvoran")).toString();
        QMessageBox::information(nullptr, vendor, text);
    };

    Shell().showServerSettings = [] {
        frmZ_Server window;
        return window.exec() == QDialog::Accepted;
    };

    // The company settings are loaded by now: the grid prints under its title.
    startup.registerReportDsns = [previous = startup.registerReportDsns] {
        SetGridPrintCompany(CompanyName, CompanyAddress);
        if (previous)
            previous();
    };

    LoginNoticeSender = [](int kind, const QString &text) { SendNotice(kind, text); };

    RestoreHooks().restartStartup = [] {
        RestartedAfterRestore = true;
        int code = 0;
        if (!Main({}, &code))
            QCoreApplication::exit(code);
    };
}

void InstallProgramServices()
{
    InstallMessageBox();
    InstallDataAccessWindows();
    InstallRestoreWindow();
    InstallReportGridServices();
    InstallShellServices();
    InstallStartupServices();
}

void PrepareProgram()
{
    QApplication::setApplicationName(QStringLiteral("melvoran"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    InstallProgramServices();
}
