/*
 * Narrows file permissions to the owner. RestrictNewFilesToOwner covers what the process creates
 * later, while the other functions pick existing paths and hand each to KeepPrivate, which does
 * the actual change and reports no result.
 */
#include "core/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

void RestrictNewFilesToOwner()
{
#ifdef Q_OS_UNIX
    ::umask(077);
#endif
}

void KeepPrivate(const QString &path)
{
    const QFileInfo info(path);
    // Setting permissions on a link would change its target, which may lie elsewhere, so links are
    // left alone.
    if (!info.exists() || info.isSymLink())
        return;
    const QFileDevice::Permissions now = info.permissions();
    if ((now & Others) == 0)
        return;
    // A folder also needs the execute bit, without which its owner could not enter it: 0755
    // becomes 0700, while a file of 0644 becomes 0600.
    QFileDevice::Permissions tight = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (info.isDir())
        tight |= QFileDevice::ExeOwner;
    QFile::setPermissions(path, tight);
}

bool MakePrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The folders made here, innermost first, all become private.
    QStringList made;
    // Collected before mkpath, since afterwards new folders can't be told from old ones. With /a
    // present, /a/b/c gathers c and then b, and /a keeps its permissions.
    for (QFileInfo f(QDir::cleanPath(QDir(path).absolutePath())); !f.exists(); f = QFileInfo(f.absolutePath())) {
        made << f.absoluteFilePath();
        // The root is its own parent, so the climb has to end there.
        if (f.absoluteFilePath() == f.absolutePath())
            break;
    }
    if (!QDir().mkpath(path))
        return false;
    for (const QString &folder : std::as_const(made))
        KeepPrivate(folder);
    KeepPrivate(path);
    return true;
}

void KeepDatabaseFilesPrivate(const QString &file)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        KeepPrivate(file + suffix);
}

void KeepTreePrivate(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    KeepPrivate(folder);
    // Without the FollowSymlinks flag the walk does not descend into linked folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        KeepPrivate(it.next());
}
