#pragma once

#include <QString>
#include <functional>

class Database;

// The company row of the main database as the settings window edits it.
struct CompanySettings
{
    QString title;
    QString backupDir;
    bool autoBackup = false;
};

// Reads the stored row (the stored title, not the one in effect). False when
// the query failed; a missing row gives empty values. An empty folder reads
// as the program folder.
bool ReadCompanySettings(Database &main, CompanySettings &out);

// An existing folder other than the file system's root.
bool IsUsableBackupDir(const QString &dir);

// Writes the row (adds it when the table is empty), and only after the write
// succeeded sets CompanyName, BackupDir and AutoBackup and the main window's
// caption.
bool SaveCompanySettings(Database &main, const CompanySettings &settings);

// Installed by the main window: shows the company title as its caption.
extern std::function<void(const QString &title)> CompanyTitleWriter;
