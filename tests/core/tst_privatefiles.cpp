/*
 * Checks file modes on disk: folders belonging to the program end up as 0700 and files as 0600,
 * even when they were looser before. Each test first makes loose files or folders, or relies on
 * the ordinary mask set in initTestCase, then calls the program and reads the modes back with
 * stat. The tests cover the program folder, a SQLite database with its side files, and backups.
 * Two counterexamples mark the limits: a mode tighter than 0700 is kept, and so is that of a
 * folder that existed before the backup.
 */
#include "core/Backup.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFolder.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Books, logs, backups and safety copies are their owner's only.
class TstPrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The test runs with an ordinary mask, as an older program did, so
        // that what is made here is loose unless the program tightens it.
        ::umask(022);
    }
    void programFolderIsTightened();
    void databaseFilesAreTightenedOnOpen();
    void backupsAndTheirFoldersArePrivate();
};

namespace {
// Returns the nine permission bits, or -1 when stat fails, so a missing file cannot pass for one
// with the expected mode.
int mode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Creates or empties the file, then sets 0644 explicitly, because the mask affects only newly
// created files and an existing one would keep its mode.
void makeLoose(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), 0644);
}
} // namespace

void TstPrivateFiles::programFolderIsTightened()
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("melvoran"));
    for (const char *sub : {"Data", "Error", "Back_Before_Restore/T_NR_93"})
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub)));
    ::chmod(QFile::encodeName(root).constData(), 0755);
    makeLoose(root + QStringLiteral("/Error/Log.log"));
    makeLoose(root + QStringLiteral("/Data/MelVoran.db"));
    makeLoose(root + QStringLiteral("/Back_Before_Restore/T_NR_93/old.Back"));
    makeLoose(root + QStringLiteral("/Setting.Inf"));
    // Has to be set before ProgramFolder is called, as the root it returns is expected to be this
    // one.
    qputenv("MELVORAN_HOME", root.toUtf8());

    // This one call must both return the root and tighten what already lies below it, down to the
    // file two folders deep.
    QCOMPARE(ProgramFolder(), root);
    for (const char *folder : {"", "/Data", "/Error", "/Back_Before_Restore", "/Back_Before_Restore/T_NR_93"})
        QCOMPARE(mode(root + QLatin1String(folder)), 0700);
    for (const char *file :
         {"/Error/Log.log", "/Data/MelVoran.db", "/Back_Before_Restore/T_NR_93/old.Back", "/Setting.Inf"})
        QCOMPARE(mode(root + QLatin1String(file)), 0600);

    // Folders made for the program are private from the start, parents too.
    const QString nested = home.filePath(QStringLiteral("new/deeper/still"));
    QVERIFY(MakePrivateFolder(nested));
    for (const QString &f : {home.filePath(QStringLiteral("new")), home.filePath(QStringLiteral("new/deeper")), nested})
        QCOMPARE(mode(f), 0700);
    // A folder only gets tighter, never looser.
    ::chmod(QFile::encodeName(nested).constData(), 0500);
    // Setting a flat 0700 here would give the owner back the write permission that 0500 withholds.
    KeepPrivate(nested);
    QCOMPARE(mode(nested), 0500);
}

void TstPrivateFiles::databaseFilesAreTightenedOnOpen()
{
    if (TestDatabase::engine() != Dialect::SQLite)
        QSKIP("the server keeps its own files");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("T_NR_93.db"));
    // SQLite accepts an empty file as a new database, so the first open already meets an existing
    // loose file.
    makeLoose(file, QByteArray());
    Database db;
    ConnectionSettings s;
    s.database = file;
    QVERIFY(db.open(s));
    QVERIFY(BuildSchema(db, SchemaKind::Main));
    // Closing and loosening the file again makes the second open deal with a database that already
    // holds tables.
    db.close();
    ::chmod(QFile::encodeName(file).constData(), 0644);
    QVERIFY(db.open(s));
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // The side files exist only in some journal modes and states, so a missing one is skipped
        // and does not fail the test.
        if (QFileInfo::exists(file + suffix))
            QCOMPARE(mode(file + suffix), 0600);
    }
}

void TstPrivateFiles::backupsAndTheirFoldersArePrivate()
{
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    // Neither of these two folder levels is created by the test, so the backup has to make both,
    // and both are checked for 0700.
    const QString folder = QDir(t.tempPath()).filePath(QStringLiteral("Back_Before_Restore/main"));
    const QString file = folder + QStringLiteral("/main.Back");
    QString error;
    QVERIFY2(BackUp_DB(t.db(), file, &error), qPrintable(error));
    QCOMPARE(mode(file), 0600);
    QCOMPARE(mode(folder), 0700);
    QCOMPARE(mode(QDir(t.tempPath()).filePath(QStringLiteral("Back_Before_Restore"))), 0700);

    // A folder the user chose keeps its mode; the copy in it is private.
    const QString chosen = QDir(t.tempPath()).filePath(QStringLiteral("chosen"));
    // Made beforehand, which sets this case apart from the one above: the backup finds the folder
    // and must leave its 0755 alone.
    QVERIFY(QDir().mkpath(chosen));
    ::chmod(QFile::encodeName(chosen).constData(), 0755);
    QVERIFY2(BackUp_DB(t.db(), chosen + QStringLiteral("/x.BAK"), &error), qPrintable(error));
    QCOMPARE(mode(chosen + QStringLiteral("/x.BAK")), 0600);
    QCOMPARE(mode(chosen), 0755);
}

QTEST_GUILESS_MAIN(TstPrivateFiles)
#include "tst_privatefiles.moc"
