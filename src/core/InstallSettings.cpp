#include "core/InstallSettings.h"

#include "core/ProgramFolder.h"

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
    return s;
}
