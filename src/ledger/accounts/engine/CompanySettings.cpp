/*
 * Reads and writes the single company row of Setting and keeps the program's working values in
 * step with it. A save changes CompanyName, BackupDir and AutoBackup, and then calls the title
 * writer, only once the commit has succeeded.
 */
#include "ledger/accounts/engine/CompanySettings.h"

#include "core/Database.h"
#include "core/ProgramFolder.h"
#include "core/WorkingState.h"

#include <QDir>
#include <QSqlQuery>

std::function<void(const QString &)> CompanyTitleWriter;

bool ReadCompanySettings(Database &main, CompanySettings &out)
{
    QSqlQuery q(main.sql());
    if (!q.exec(QStringLiteral("SELECT Name_Company, Back_Dir, Auto_Back FROM Setting")))
        return false;
    // Reset only after the query has worked, so a failed read leaves the caller's values alone.
    out = CompanySettings();
    if (q.next()) {
        out.title = q.value(0).toString();
        out.backupDir = q.value(1).toString();
        out.autoBackup = q.value(2).toInt() != 0;
    }
    if (out.backupDir.isEmpty())
        out.backupDir = WithClosingSeparator(ProgramFolder());
    return true;
}

bool IsUsableBackupDir(const QString &dir)
{
    const QDir d(dir);
    // The empty text needs its own test, because QDir takes an empty path as the current folder,
    // which exists.
    return !dir.trimmed().isEmpty() && d.exists() && !d.isRoot();
}

bool SaveCompanySettings(Database &main, const CompanySettings &s)
{
    const QString dir = WithClosingSeparator(s.backupDir);
    {
        Transaction t(main);
        QSqlQuery q(main.sql());
        q.prepare(QStringLiteral("UPDATE Setting SET Name_Company = ?, Back_Dir = ?, Auto_Back = ?"));
        q.addBindValue(s.title);
        q.addBindValue(dir);
        q.addBindValue(s.autoBackup ? 1 : 0);
        if (!t.isActive() || !q.exec())
            return false;
        // The update has no WHERE, so no affected rows means the table is empty.
        if (q.numRowsAffected() == 0) {
            // The one company row; when another workstation made it
            // meanwhile, the key keeps this one out and the update writes it.
            QSqlQuery add(main.sql());
            add.prepare(QStringLiteral("INSERT INTO Setting (Name_Company, Back_Dir, Auto_Back) VALUES (?, ?, ?) "
                                       "ON CONFLICT DO NOTHING"));
            add.addBindValue(s.title);
            add.addBindValue(dir);
            add.addBindValue(s.autoBackup ? 1 : 0);
            if (!add.exec())
                return false;
            // The prepared update still holds its bound values and can simply run again.
            if (add.numRowsAffected() == 0 && !q.exec())
                return false;
        }
        if (!t.commit())
            return false;
    }
    CompanyName = s.title;
    BackupDir = dir;
    AutoBackup = s.autoBackup;
    // Calling an empty std::function throws, and none is set until one is installed.
    if (CompanyTitleWriter)
        CompanyTitleWriter(CompanyName);
    return true;
}
