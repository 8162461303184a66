#include "core/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("MELVORAN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/melvoran");
    QDir dir(folder);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    for (const char *sub : {"Data", "Error"})
        dir.mkpath(QLatin1String(sub));
    return dir.absolutePath();
}

QString ProgramPath(const QString &relative)
{
    return QDir(ProgramFolder()).filePath(relative);
}

QString WithClosingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}
