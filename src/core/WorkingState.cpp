/*
 * Defines the globals for connection, folders, company, fiscal period, backup and skins that other
 * modules read and write directly. SetDataAccessStartValues puts back only part of them, so it
 * belongs before the code that sets the real values, which it would overwrite.
 */
#include "core/WorkingState.h"

#include "core/InstallSettings.h"
#include "core/ProgramFolder.h"

QString Today;
QString TodayLong;

namespace {
// These must stay above the variables copied from them, since globals of one file are initialized
// from top to bottom.
const QString DefaultMainDbName = QStringLiteral("MelVoran");
const QString DefaultFiscalDbBaseName = QStringLiteral("TP_Maly");
const QString DefaultInstanceName = QStringLiteral("TOLPAN");
} // namespace

QString MainDbName = DefaultMainDbName;
QString FiscalDbBaseName = DefaultFiscalDbBaseName;
QString ServerName;
QString ServerHost;
QString InstanceName = DefaultInstanceName;
QString LocalHost;
QString SqlLogin;
QString SqlPassword;
QString DataDir;
QString ErrorDir;
bool IsServerMachine = false;
int WorkstationNo = 1;
QString CompanyName;
QString CompanyAddress;
bool EditAutoSabt = false;

void SetDataAccessStartValues()
{
    const InstallationSettings install = LoadInstallationSettings();
    MainDbName = DefaultMainDbName;
    FiscalDbBaseName = DefaultFiscalDbBaseName;
    InstanceName = DefaultInstanceName;
    SqlLogin = install.defaultLogin;
    SqlPassword = install.defaultPassword;
    // The closing "/" is part of the value, so file names can be appended directly.
    DataDir = ProgramPath(QStringLiteral("Data/"));
    ErrorDir = ProgramPath(QStringLiteral("Error/"));
    WorkstationNo = 1;
}

// 0 stands for no period, as Load_User stores it for a user row without one.
int CurDoreID = 0;
int DoreID = 0;
int DoreCode = 0;
QString DoreName;
QString DorePath;
QString DoreDbName;
QString DoreStartDate;
QString DoreEndDate;

QString BackupDir;
bool AutoBackup = false;

int FormSkin = 0;
int DialogSkin = 2;
