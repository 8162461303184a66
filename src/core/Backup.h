#pragma once

#include "core/Database.h"
#include "core/Upgrade.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// Backup and restore of one database on either engine. SQLite: a
// consistent copy of the open database with VACUUM INTO (path bound as a
// value). PostgreSQL: pg_dump -Fc and pg_restore started with argument
// lists; the connection travels in the process environment (the password
// too), never on a command line.

// The proposed file name: folder, database name, "(yyyy_mm_dd)" and the
// extension (".BAK" for the manual backup, ".Bak" for the automatic one).
QString BackupFileName(const QString &folder, const QString &dbName, const QString &today,
                       const QString &extension = QStringLiteral(".BAK"));
// The manual restore's proposal: the same without the extension.
QString RestoreFileProposal(const QString &folder, const QString &dbName, const QString &today);
// A chosen name without ".BAK" (any case) at its end gets it.
QString WithBakExtension(const QString &file);
// The safety copy taken before a restore: under the program folder, with the
// full date and time in its name so that no older copy is overwritten.
QString SafetyCopyPath(const QString &programFolder, const QString &dbName, const QDateTime &when);

// Copies the database of `db` to `file` (replacing it only once the copy is
// complete). False with the reason in `error`.
bool BackUp_DB(Database &db, const QString &file, QString *error = nullptr);
// The manual backup to a chosen file: tells the user the real outcome and
// returns it.
bool BackUp_Data(Database &db, const QString &chosenFile);
// The backup on exit: the period database, then (only when that worked) the
// main one, both as ".Bak" in `folder`, each named after the name the
// program knows it by (DoreDbName, MainDbName), not the server's folded one.
bool Auto_BackUp(Database &period, const QString &periodName, Database &main, const QString &mainName,
                 const QString &folder, const QString &today);

// Restores `file` into the database `target` names: safety copy of the
// current database first (a failed copy stops the restore), then a new
// database or file built from the program's own schema (as it stood at the
// backup's date) and given only the rows of the program's tables and
// columns, checked, then swapped in. Nothing the backup carries (a
// definition, a trigger, a view, a statement) runs or is kept. Nobody may be
// connected to the target while it runs. On failure the current database is
// as it was and `error` says why in the program's words.
// Only a backup that holds every table of its kind is accepted, so the main
// database never takes a period's place nor the other way round. On
// PostgreSQL the dump's table of contents is examined first: a dump carrying
// anything but the kinds of object the program's schema is made of is
// refused. No step needs a superuser login.
bool RestoreDatabase(const ConnectionSettings &target, SchemaKind kind, const QString &file, const QString &safetyCopy,
                     QString *error = nullptr);
// The same, the kind taken from the database being replaced.
bool RestoreDatabase(const ConnectionSettings &target, const QString &file, const QString &safetyCopy,
                     QString *error = nullptr);
// Whether one line of "pg_restore --list" names an object a restore may
// bring in.
bool IsRestorableDumpEntry(const QString &tocLine);

// A restore the user has asked for, waiting for the restore window.
struct RestoreJob
{
    ConnectionSettings target; // the database to replace
    QString dbName;            // its name as the user knows it (DoreDbName)
    QString file;              // the backup file
    QString safetyFolder;      // the program folder
    // The kind of database it is; none: the kind of the database it replaces.
    std::optional<SchemaKind> kind;
};

// What the restore needs of the layers above core.
struct RestoreServices
{
    // The user's restore right; empty: the logged-in user's administration
    // string, position of the restore item.
    std::function<bool()> canRestore;
    // Hides the main window and closes the program's connections to the
    // database, so that the restore may replace it.
    std::function<void()> releaseConnections;
    // Opens the restore window without waiting for it.
    std::function<void(const RestoreJob &job)> showRestoreWindow;
    // Runs start-up again once the restore window has closed.
    std::function<void()> restartStartup;
};
RestoreServices &RestoreHooks();

// The one road to a restore (menu, shortcut, dropped file, command line):
// the right, the two questions (the file's name is compared with the
// database's without regard to case on PostgreSQL, which folds names), then
// the connections are released and the restore window opens. The program's
// own connections to the target are closed before the window opens. False
// when it stopped before that; true when the window was opened.
bool Restore_File(const RestoreJob &job);
// The window's end: start-up again.
void FinishRestore();
