/*
 * Wires the login, the server settings window and the restart after a restore into start-up, and
 * prepares the application before Main runs. PrepareProgram sets the name, layout, translation and
 * font, then ends with InstallProgramServices, so the hooks are in place before start-up calls
 * them. After a restore the same Main runs again inside the living process, with
 * RestartedAfterRestore set beforehand.
 */
#include "shell/StartupWiring.h"

#include "core/Backup.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/ErrorHandling.h"
#include "core/InstallSettings.h"
#include "core/Notices.h"
#include "core/PeriodLoad.h"
#include "core/PeriodNaming.h"
#include "core/PersianDate.h"
#include "core/ProgramFolder.h"
#include "core/Startup.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"
#include "platform/ProgramFont.h"
#include "reports/ReportGrid.h"
#include "shell/FirstLogin.h"
#include "shell/frmSplash.h"
#include "shell/frmZ_Server.h"

#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

void InstallStartupServices()
{
    StartupServices &startup = StartupHooks();
    // Computers other than the database server's must be on the list.
    startup.checkWorkstation = [] { return IsServerMachine || CheckThisWorkstation(MainConnection()); };
    // An accepted dialog is not enough: UserLoaded must be set too, or the login counts as failed.
    // RunFirstLogin is reached only after both tests pass.
    startup.showLogin = [] {
        frmSplash login(nullptr, LoadMasterLoginSetting(MainConnection()));
        if (login.exec() != QDialog::Accepted || !UserLoaded)
            return false;
        // A new installation: the master login makes the first administrator.
        RunFirstLogin(MainConnection());
        return true;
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
        // When Main returns false, the event loop is told to end with the code Main was given to
        // fill; otherwise no exit is requested.
        if (!Main({}, &code))
            QCoreApplication::exit(code);
    };
}

void PrepareProgram()
{
    QApplication::setApplicationName(QStringLiteral("melvoran"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Qt's own dialogs (the print preview, the file chooser) speak Persian too,
    // where the system has Qt's translations.
    static QTranslator qtTexts;
    // The translator is static because installTranslator keeps only a pointer to it. If no file is
    // found, load returns false and Qt's texts stay as they are.
    if (qtTexts.load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    const QString family = InstallProgramFont();
    // An empty family name leaves the application's default font in place.
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    InstallProgramServices();
}
