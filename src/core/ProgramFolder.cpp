#include "ProgramFolder.h"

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
