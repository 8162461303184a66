/*
 * Finds the program folder, creates it with its subfolders and tightens what it holds before
 * handing out the path. ProgramPath goes through ProgramFolder on each call, so asking for a path
 * is enough to have the folders made.
 */
#include "core/ProgramFolder.h"

#include "core/PrivateFiles.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("MELVORAN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/melvoran");
    QDir dir(folder);
    if (!dir.exists())
        MakePrivateFolder(dir.absolutePath());
    for (const char *sub : {"Data", "Error"})
        dir.mkpath(QLatin1String(sub));
    // Once per folder and run: what an older program or a copy left readable
    // to others is tightened.
    static QMutex mutex;
    static QString tightened;
    // Held to the end of the function, so a second thread gets the path only after the first has
    // finished tightening.
    QMutexLocker locker(&mutex);
    if (tightened != dir.absolutePath()) {
        tightened = dir.absolutePath();
        KeepPrivate(tightened);
        // Back_Before_Restore is not made here; KeepTreePrivate simply returns while it is
        // missing.
        for (const char *sub : {"Data", "Error", "Back_Before_Restore"})
            KeepTreePrivate(dir.filePath(QLatin1String(sub)));
        KeepPrivate(dir.filePath(QStringLiteral("Setting.Inf")));
        KeepPrivate(dir.filePath(QStringLiteral("Install.ini")));
    }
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
