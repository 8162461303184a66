/*
 * Reads and writes the INI file in the program folder, opening it afresh in each call, so no
 * settings are cached here. Loading, asking and writing first check the path, and fall back to the
 * built-in values or to false when it is not usable.
 */
#include "core/InstallSettings.h"

#include "core/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

QString InstallationSettingsPath()
{
    return ProgramPath(QStringLiteral("Install.ini"));
}

bool InstallationSettingsUsable()
{
    // Anything but a regular file (a pipe would block the start for ever)
    // is not read: the built-in values stand.
    const QFileInfo info(InstallationSettingsPath());
    // A missing file counts as usable: loading then gives the defaults, and SetMasterLoginEnabled
    // may create it.
    return !info.exists() || info.isFile();
}

InstallationSettings LoadInstallationSettings()
{
    InstallationSettings s;
    if (!InstallationSettingsUsable())
        return s;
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

bool MasterLoginChosen()
{
    if (!InstallationSettingsUsable())
        return false;
    // The presence of the key decides, not its value: a stored false also gives true.
    return QSettings(InstallationSettingsPath(), QSettings::IniFormat).contains(QStringLiteral("Security/MasterLogin"));
}

bool SetMasterLoginEnabled(bool enabled)
{
    if (!InstallationSettingsUsable())
        return false;
    QSettings ini(InstallationSettingsPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Security/MasterLogin"), enabled);
    // setValue changes only the settings in memory. Writing them out now means that the
    // permissions are set on the written file and that status() covers the write.
    ini.sync();
    // The file holds the master pair: readable by its owner only.
    QFile::setPermissions(InstallationSettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
    return ini.status() == QSettings::NoError;
}
