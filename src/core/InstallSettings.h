#pragma once

#include <QString>

// Settings of the installation, not of a user: what used to be built into
// the program. Read from "Install.ini" in the program folder; a missing file
// or key gives the default value. Nothing here is ever logged.
struct InstallationSettings
{
    // The database login and password written by the repair of a short
    // "Setting.Inf", and the start value of the login.
    QString defaultLogin = QStringLiteral("SA");
    QString defaultPassword = QStringLiteral("52763");
    // Key of the text cipher for the password in "Setting.Inf".
    QString settingsKey = QStringLiteral("Qolmat");
    // UDP port of the activity notices on the server's computer.
    int noticePort = 10;
    // The built-in master login of the login window.
    QString masterCode = QStringLiteral("836");
    QString masterPassword = QStringLiteral("MW\\PLT");
    // Key of the text cipher for the computer names of the workstations list.
    QString workstationKey = QStringLiteral("Sysclt");
};

// Path of "Install.ini" (in the program folder).
QString InstallationSettingsPath();
// False when "Install.ini" is there but is no regular file (never read).
bool InstallationSettingsUsable();
InstallationSettings LoadInstallationSettings();

// Switches the built-in master login on or off (Security/MasterLogin);
// false when the file cannot be written.
bool SetMasterLoginEnabled(bool enabled);
// Whether "Install.ini" says either (the key is there).
bool MasterLoginChosen();
