#pragma once

#include "core/Database.h"
#include "core/PeriodNaming.h"
#include "core/Upgrade.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

// Work on whole databases (making one, deleting a period, restoring) runs
// under names of its own and ends with one rename, so that whatever a power
// cut leaves behind is recognised by its name at the next start and
// finished or undone there, never by a person deleting files.

enum class WorkName {
    Building,  // a new database being built
    Deleting,  // a period on its way out
    Restoring, // a backup being restored, before it takes the place
    Replaced   // the database a restore replaced, until it is removed
};

// The temporary name of `finalName` for that work. SQLite: the file beside
// it with ".bld", ".del", ".rst" or ".old" added; PostgreSQL: the database
// of the same server with "_bld", "_del", "_rst" or "_old" added. None of
// them can be the name of a finished database.
QString TemporaryDatabaseName(Dialect dialect, const QString &finalName, WorkName work);

// Where to connect to create, rename or drop databases of that server.
ConnectionSettings ServerAdminSettings(const ConnectionSettings &server);

// Renames a database (a file on SQLite). Never replaces one: false when
// `to` exists or someone is connected to `from` (PostgreSQL; `inUse` is
// then set).
bool RenameDatabase(const ConnectionSettings &server, const QString &from, const QString &to, QString *error = nullptr,
                    bool *inUse = nullptr);
// Drops a database (removes a file with its journal files) without forcing
// anyone off: a database in use stays. True when it is gone.
bool DropDatabaseIfUnused(const ConnectionSettings &server, const QString &name, QString *error = nullptr);

// Builds a new database on `conn` under its temporary name, then gives it
// its name with one rename. A temporary database of the same name left by
// an interrupted build is removed first; a database that exists under the
// final name is refused and never touched. On failure nothing is left.
// `conn` is closed afterwards.
using DatabaseBuildStep = std::function<bool(Database &db, QString *error)>;
// The first half alone, for work that has more to do before the rename:
// the built database is left under its temporary name, which `temporary`
// receives.
bool BuildTemporaryDatabase(Database &conn, const ConnectionSettings &target, const DatabaseBuildStep &build,
                            QString *temporary, QString *error = nullptr);
bool BuildUnderTemporaryName(Database &conn, const ConnectionSettings &target, const DatabaseBuildStep &build,
                             QString *error = nullptr);

// Held from the first look at a new database to its final rename, so that
// instances of this computer making the same SQLite database one after the
// other never take another's half-built file for a leftover: the second
// waits, then finds the database made. Nothing to hold on PostgreSQL.
class DatabaseBuildLock
{
public:
    explicit DatabaseBuildLock(const ConnectionSettings &target, int waitMs = 2 * 60 * 1000);
    ~DatabaseBuildLock();
    DatabaseBuildLock(const DatabaseBuildLock &) = delete;
    DatabaseBuildLock &operator=(const DatabaseBuildLock &) = delete;
    bool isHeld() const { return m_held; }

private:
    std::unique_ptr<QLockFile> m_file;
    bool m_held = true;
};

// Finishes or undoes what interrupted work left of one database, before it
// is opened: a half-built or half-restored copy is removed; a restore cut
// between its renames gets the kept original back in place, and an
// original a finished restore left behind is removed. Returns a line per
// thing done (also written to the log).
QStringList RecoverDatabaseLeftovers(const ConnectionSettings &target);

// The same for every period of the installation, with the main database
// open: a period whose row was committed but whose database still has its
// building name gets its name; one whose build never reached its row is
// removed; a deletion cut half-way is finished (row and database both go).
// Restores of periods are recovered as above.
QStringList RecoverPeriodLeftovers(Database &main, const PeriodLocation &where);

// The tables that make a database one of this program's of that kind (the
// Version table included). Modules add theirs from their start-up code.
void RegisterKindTable(SchemaKind kind, const QString &table);
QStringList KindTables(SchemaKind kind);
// The first table of the kind the open database lacks; empty when it has
// them all.
QString MissingKindTable(Database &db, SchemaKind kind);
// Whether the open database is one of this program's of that kind: its
// tables present, the Version row there, and (for a period) none of the
// main database's own tables. False with the reason in `error`.
bool IsDatabaseOfKind(Database &db, SchemaKind kind, QString *error = nullptr);

// What keeps a data folder from taking the program's databases.
enum class FolderProblem { None, NotWritable, DiskFull };
// Space a data folder needs for the program to start (a new database, the
// journal of a save, an upgrade step).
inline constexpr qint64 MinimumFreeSpace = 16 * 1024 * 1024;
// Makes the folder when missing, writes and removes a small file in it and
// looks at the space left.
FolderProblem CheckDataFolder(const QString &folder, qint64 minimumFree = MinimumFreeSpace);
