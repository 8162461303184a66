#pragma once

#include <QString>

// The books, the logs, the backups and the safety copies are readable by
// their owner only: folders 0700, files 0600. New files get it from the
// process's file mode mask; files and folders found looser (made by an
// older program, copied in, restored) are tightened when the program next
// touches them. Only permissions are ever taken away, never given.

// Makes every file and folder the process creates from now on private
// (umask 077). Called first thing in main().
void RestrictNewFilesToOwner();

// Makes the folder (and its missing parents) and tightens it to 0700.
bool MakePrivateFolder(const QString &path);
// Tightens an existing file to 0600 (a folder to 0700); nothing when it is
// missing or tight already.
void KeepPrivate(const QString &path);
// The same for an SQLite database and its -wal and -shm files.
void KeepDatabaseFilesPrivate(const QString &file);
// Tightens a folder and everything under it.
void KeepTreePrivate(const QString &folder);
