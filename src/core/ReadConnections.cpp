/*
 * Lends out spare connections for reading and takes them back, holding at most one idle per
 * working connection. Taking one moves it out of the map and notes the source's close count;
 * giving it back succeeds only if that count is unchanged, and DropReadConnection raises it.
 * Connections are opened and destroyed outside the lock, because opening can be slow and closing a
 * Database leads back into DropReadConnection, which takes the same lock.
 */
#include "core/ReadConnections.h"

#include <QHash>
#include <QMutex>
#include <map>

namespace {

struct Lent
{
    QString source;
    quint64 generation = 0;
};

struct Kept
{
    QMutex lock;
    std::map<QString, std::unique_ptr<Database>> readers; // by the working connection's name
    QHash<QString, Lent> lent;                            // by the reader's name
    // Counts each working connection's closes, so that a reader lent before
    // a close is not kept after it (the name may then read another period).
    QHash<QString, quint64> generation;
};

Kept &kept()
{
    // Never deleted, so connections that close while the program shuts down still find the lock
    // and the maps.
    static Kept *k = new Kept;
    return *k;
}

bool sameSettings(const ConnectionSettings &a, const ConnectionSettings &b)
{
    return a.dialect == b.dialect && a.host == b.host && a.port == b.port && a.user == b.user &&
           a.password == b.password && a.database == b.database;
}

} // namespace

std::unique_ptr<Database> TakeReadConnection(const Database &source, bool fresh, QSqlError *error)
{
    Kept &k = kept();
    std::unique_ptr<Database> reader;
    {
        QMutexLocker hold(&k.lock);
        const auto it = k.readers.find(source.connectionName());
        if (it != k.readers.end()) {
            reader = std::move(it->second);
            k.readers.erase(it);
        }
    }
    // Settings are compared because a working connection may have been reopened on another
    // database under the same name.
    if (fresh || !reader || !reader->isOpen() || !sameSettings(reader->settings(), source.settings())) {
        reader = std::make_unique<Database>();
        if (!reader->open(source.settings())) {
            if (error)
                *error = reader->lastError();
            return nullptr;
        }
    }
    QMutexLocker hold(&k.lock);
    k.lent.insert(reader->connectionName(), Lent{source.connectionName(), k.generation.value(source.connectionName())});
    // Stores 0 for a source seen for the first time, since DropReadConnection counts closes only
    // for names that have an entry. A reader lent at 0 whose source then closes meets 1 on its
    // return and is not kept.
    k.generation.insert(source.connectionName(), k.generation.value(source.connectionName()));
    return reader;
}

void KeepReadConnection(std::unique_ptr<Database> reader)
{
    if (!reader)
        return;
    Kept &k = kept();
    QMutexLocker hold(&k.lock);
    // Taking the record out means each loan can be returned once; a reader without a record has an
    // empty source and is not kept.
    const Lent from = k.lent.take(reader->connectionName());
    if (from.source.isEmpty() || !reader->isOpen() || k.generation.value(from.source) != from.generation)
        return; // closes as `reader` goes, after the lock
    std::unique_ptr<Database> &slot = k.readers[from.source];
    if (!slot)
        slot = std::move(reader);
}

void DropReadConnection(const QString &connectionName)
{
    Kept &k = kept();
    // Declared outside the locked block, so the connection closes after the lock is released.
    std::unique_ptr<Database> reader;
    {
        QMutexLocker hold(&k.lock);
        // The name can also be that of a lent reader closing before its return, in which case its
        // loan record goes.
        k.lent.remove(connectionName);
        const auto g = k.generation.find(connectionName);
        if (g == k.generation.end())
            return;
        ++*g;
        const auto it = k.readers.find(connectionName);
        if (it != k.readers.end()) {
            reader = std::move(it->second);
            k.readers.erase(it);
        }
    }
}
