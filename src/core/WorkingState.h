#pragma once

#include <QString>

// The working state of the program: set at start-up and by the login and
// period windows, read everywhere.

// Today's solar date ("yyyy/mm/dd") and the same in words; empty until
// start-up computes them (RefreshToday).
extern QString Today;
extern QString TodayLong;

// Server and files (set by SetDataAccessStartValues, then Mdl_Server_Setting).
extern QString MainDbName;       // "MelVoran"
extern QString FiscalDbBaseName; // "TP_Maly"
extern QString ServerName;       // line 1 of "Setting.Inf"
extern QString ServerHost;       // its host part
extern QString InstanceName;     // its part after "\" ("TOLPAN" when none)
extern QString LocalHost;        // this computer's host name in capitals
extern QString SqlLogin;
extern QString SqlPassword;      // deciphered; never logged or shown
extern QString DataDir;          // data folder, ending with "/"
extern QString ErrorDir;         // program folder's "Error/"
extern bool IsServerMachine;
extern int WorkstationNo;
// Company row (LoadCompanySettings).
extern QString CompanyName;
extern QString CompanyAddress;
extern bool EditAutoSabt;

// Start values of the values above, from the installation settings.
void SetDataAccessStartValues();

// The working fiscal period: CurDoreID is set by the login and the company
// settings before the first load; then CurDoreID and the rest only by
// OpenPeriod from the period's H_Dore row.
extern int CurDoreID;
extern int DoreID;
extern int DoreCode;
extern QString DoreName;
extern QString DorePath;
extern QString DoreDbName;
extern QString DoreStartDate;
extern QString DoreEndDate;

// Backup settings of the company row, set by LoadSetting and the company
// settings window.
extern QString BackupDir;
extern bool AutoBackup;

// Skin indexes (0 to 11) of the windows: FormSkin for every window but the
// message box and the error window, DialogSkin for those two. Start-up sets
// FormSkin from the per-user value "sknForm"; DialogSkin stays 2.
extern int FormSkin;
extern int DialogSkin;
