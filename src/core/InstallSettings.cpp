#include "core/InstallSettings.h"

#include "core/ProgramFolder.h"

#include <QFile>
#include <QSettings>

QString InstallationSettingsPath()
{
    return ProgramPath(QStringLiteral("Install.ini"));
}

InstallationSettings LoadInstallationSettings()
{
    InstallationSettings s;
    QSettings ini(InstallationSettingsPath(), QSettings::IniFormat);
    s.defaultLogin = ini.value(QStringLiteral("Database/DefaultLogin"), s.defaultLogin).toString();
    s.defaultPassword = ini.value(QStringLiteral("Database/DefaultPassword"), s.defaultPassword).toString();
    s.settingsKey = ini.value(QStringLiteral("Security/SettingsKey"), s.settingsKey).toString();
    s.noticePort = ini.value(QStringLiteral("Notices/RemotePort"), s.noticePort).toInt();
    s.masterCode = ini.value(QStringLiteral("Security/MasterCode"), s.masterCode).toString();
    s.masterPassword = ini.value(QStringLiteral("Security/MasterPassword"), s.masterPassword).toString();
    s.workstationKey = ini.value(QStringLiteral("Security/WorkstationKey"), s.workstationKey).toString();
    return s;
}

bool SetMasterLoginEnabled(bool enabled)
{
    QSettings ini(InstallationSettingsPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Security/MasterLogin"), enabled);
    ini.sync();
    // The file holds the master pair: readable by its owner only.
    QFile::setPermissions(InstallationSettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
    return ini.status() == QSettings::NoError;
}
