#include "core/InstanceMarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <memory>

namespace {
const QString MarkInfix = QStringLiteral(".inuse-");

struct Mark
{
    int connections = 0;
    std::shared_ptr<QLockFile> lock;
};

QMutex &marksMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Mark> &marks()
{
    static QHash<QString, Mark> table;
    return table;
}

// Only real files are marked: not an in-memory database or a URI.
QString markedPath(const QString &file)
{
    if (file.isEmpty() || file == QLatin1String(":memory:") || file.startsWith(QLatin1String("file:")))
        return {};
    return QFileInfo(file).absoluteFilePath();
}

QString ownMarkPath(const QString &path)
{
    return path + MarkInfix + QString::number(QCoreApplication::applicationPid());
}

bool sqliteHeldElsewhere(const QString &file)
{
    const QString path = markedPath(file);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString prefix = info.fileName() + MarkInfix;
    const QString own = ownMarkPath(path);
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    bool held = false;
    for (const QString &name : names) {
        // "<file>.inuse-<digits>" only: not the lock file's own scratch files.
        if (!name.startsWith(prefix))
            continue;
        bool isPid = false;
        name.mid(prefix.size()).toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString markPath = info.dir().filePath(name);
        if (markPath == own)
            continue;
        // A live holder keeps its lock; the lock of a dead one is stale
        // (time alone never makes it so) and is taken and removed here.
        QLockFile other(markPath);
        other.setStaleLockTime(0);
        if (other.tryLock(0))
            other.unlock();
        else if (other.error() == QLockFile::LockFailedError)
            held = true;
    }
    return held;
}

bool postgresHeldElsewhere(const ConnectionSettings &target)
{
    Database server;
    ConnectionSettings s = target;
    s.database = QStringLiteral("postgres");
    if (!server.open(s))
        return false;
    QSqlQuery q(server.sql());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"));
    // A session just closed leaves the list a moment later; like the server
    // before a rename or a drop, wait a few seconds for such sessions.
    for (int tries = 0;; ++tries) {
        q.addBindValue(target.database);
        if (!q.exec() || !q.next())
            return false;
        if (q.value(0).toLongLong() == 0)
            return false;
        if (tries >= 50)
            return true;
        q.finish();
        QThread::msleep(100);
    }
}
} // namespace

void MarkDatabaseOpen(const QString &file)
{
    const QString path = markedPath(file);
    if (path.isEmpty())
        return;
    QMutexLocker locker(&marksMutex());
    Mark &mark = marks()[path];
    if (mark.connections++ > 0)
        return;
    mark.lock = std::make_shared<QLockFile>(ownMarkPath(path));
    mark.lock->setStaleLockTime(0);
    // A mark that cannot be written (a read-only folder) only means that
    // others cannot see this instance; the work itself goes on.
    if (!mark.lock->tryLock(0)) {
        // A mark under this process's id can only be a dead namesake's.
        qint64 pid = 0;
        if (mark.lock->getLockInfo(&pid, nullptr, nullptr) && pid == QCoreApplication::applicationPid() &&
            mark.lock->removeStaleLockFile() && mark.lock->tryLock(0))
            return;
        mark.lock.reset();
    }
}

void UnmarkDatabaseOpen(const QString &file)
{
    const QString path = markedPath(file);
    if (path.isEmpty())
        return;
    QMutexLocker locker(&marksMutex());
    auto it = marks().find(path);
    if (it == marks().end())
        return;
    if (--it->connections <= 0)
        marks().erase(it); // the lock file goes with its QLockFile
}

bool DatabaseHeldElsewhere(const ConnectionSettings &target)
{
    return target.dialect == Dialect::SQLite ? sqliteHeldElsewhere(target.database) : postgresHeldElsewhere(target);
}
