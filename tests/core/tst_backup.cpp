/*
 * Checks backup and restore against real databases on whichever engine TestDatabase runs. The
 * usual path is to build a schema, fill it, back it up to a file in a temporary folder, change the
 * data or the file, close the connection, restore, reopen and compare rows as text with a list
 * taken earlier. A refused restore has to return false and leave the old rows in place, and where
 * the reason matters the start of the error text is compared too. The tests of Restore_File swap
 * the process-wide RestoreHooks and put the defaults back when done.
 */
#include "core/Backup.h"
#include "core/Connections.h"
#include "core/HiTimer.h"
#include "core/Recovery.h"
#include "core/UpgradeTexts.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The tables snapshot() compares; a change in a table not listed here goes unseen by it. A table
// added here needs at least two columns, because the query sorts by columns 1 and 2.
const QStringList MainTables = {"PUser", "Setting", "User_SC", "H_Dore", "Sysclient", "Version"};

// Every row of every table, as text, in key order.
QStringList snapshot(Database &db)
{
    QStringList out;
    for (const QString &table : MainTables) {
        QSqlQuery q(db.sql());
        if (!q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1, 2"))) {
            // A table that cannot be read leaves its error text in the list, so it does not look
            // like an empty table when two snapshots are compared.
            out << table + QStringLiteral(": ") + q.lastError().text();
            continue;
        }
        while (q.next()) {
            // Values are compared as text, so NULL and an empty string come out alike.
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c).toString();
            out << table + QLatin1Char('|') + row.join(QLatin1Char('|'));
        }
    }
    return out;
}

// A query is active only after a successful exec, so the result can stand inside QVERIFY; a
// failure also prints the statement with the engine's message.
bool run(Database &db, const QString &sql)
{
    QSqlQuery q(db.sql());
    if (!q.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.isActive();
}

// Two users, and one row each in Setting, H_Dore, User_SC and Sysclient. PUser's ID_U is not
// given, so the database numbers it; restoreRunsNothingOfTheBackup later counts those numbers.
void fill(Database &db)
{
    run(db, QStringLiteral("INSERT INTO PUser (Code_U, Name_U, EN_S) VALUES (1, 'علي', '111')"));
    run(db, QStringLiteral("INSERT INTO PUser (Code_U, Name_U, EN_S) VALUES (2, 'رضا', '000')"));
    run(db, QStringLiteral("INSERT INTO Setting (Name_Company, Back_Dir, Auto_Back) VALUES ('شركت', '/b/', 1)"));
    run(db, QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore, Date_S) VALUES (93, 'سال 93', '1393/01/01')"));
    run(db, QStringLiteral("INSERT INTO User_SC (ID_U, Index_Sc, Caption) VALUES (1, 0, 'سند')"));
    run(db, QStringLiteral("INSERT INTO Sysclient (sysCom, Vahed, TimeMin, TimeMax) VALUES ('X', 'Y', 0, 23)"));
}

// One delete, one update and one insert on the rows of fill(), so a restore has to bring back a
// lost row, an old value and the absence of a new row.
void change(Database &db)
{
    run(db, QStringLiteral("DELETE FROM PUser WHERE Code_U = 2"));
    run(db, QStringLiteral("UPDATE Setting SET Name_Company = 'ديگر'"));
    run(db, QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (94, 'سال 94')"));
}

// The objects a database is made of (tables with their columns, views,
// triggers, constraints, functions), to compare with a freshly built one.
QStringList schemaObjects(Database &db)
{
    // Names and kinds are listed, not definitions: a column whose type changed would still compare
    // equal. SQLite's internal objects and PostgreSQL's internal triggers, such as those behind
    // foreign keys, are left out. The final sort makes two databases comparable whatever order
    // their objects were made in.
    const QString sql =
        db.dialect() == Dialect::SQLite
            ? QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                             "UNION ALL SELECT 'column ' || m.name || '.' || c.name FROM sqlite_master m, "
                             "pragma_table_info(m.name) c WHERE m.type = 'table' ORDER BY 1")
            : QStringLiteral(
                  "SELECT 'constraint ' || conname FROM pg_constraint WHERE connamespace = "
                  "current_schema()::regnamespace UNION ALL SELECT 'trigger ' || tgname FROM pg_trigger "
                  "WHERE NOT tgisinternal UNION ALL SELECT 'function ' || proname FROM pg_proc WHERE "
                  "pronamespace = current_schema()::regnamespace UNION ALL SELECT 'relation ' || relname "
                  "|| ' ' || relkind::text FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                  "UNION ALL SELECT 'column ' || table_name || '.' || column_name FROM "
                  "information_schema.columns WHERE table_schema = current_schema() ORDER BY 1");
    QStringList out;
    QSqlQuery q(db.sql());
    if (!q.exec(sql))
        return FailedRead(q.lastError().text());
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Like snapshot(), but for one query and without the table name in front, so a test can state the
// expected rows directly, such as "5" for a single column or "a|b" for two.
QStringList rows(Database &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db.sql());
    if (!q.exec(sql))
        return FailedRead(q.lastError().text());
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// What a restore must give back of `fill`, whatever else the backup held.
QStringList filledRows(Database &db)
{
    // The columns are named instead of starred, because a backup may carry a column that the
    // restored table does not have, and the two must still compare equal.
    return rows(db, "SELECT Code_U, Name_U, EN_S FROM PUser ORDER BY 1") +
           rows(db, "SELECT Name_Company, Back_Dir FROM Setting") +
           rows(db, "SELECT Code_Dore, Date_S FROM H_Dore ORDER BY 1") +
           rows(db, "SELECT ID_U, Index_Sc, Caption FROM User_SC ORDER BY 1, 2") +
           rows(db, "SELECT sysCom, Vahed FROM Sysclient") + rows(db, "SELECT Date_Up, Version FROM Version");
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which then runs once per
// row. Slots that need a database make their own TestDatabase, so they do not lean on each other's
// rows. What does outlive a slot is process-wide: the RestoreHooks, the FiscalConnection and the
// MELVORAN_HOME variable.
class TstBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Static, because a local QTemporaryDir would delete its folder when this slot returns and
        // leave the variable pointing at nothing.
        static QTemporaryDir home; // logs of the error road stay in the test's folder
        qputenv("MELVORAN_HOME", home.path().toUtf8());
    }
    void fileNames_data();
    void fileNames();
    void safetyCopyNamesDoNotCollide();
    void backupChangeRestoreGivesBackTheData();
    void badFileIsRefused_data();
    void badFileIsRefused();
    void failedSafetyCopyStopsTheRestore();
    void databaseInUseIsNotReplaced();
    void manualBackupReportsItsOutcome();
    void restoreRoadChecksAndAsks_data();
    void restoreRoadChecksAndAsks();
    void automaticBackupsKeepTheProgramsNames();
    void restoreKeepsToItsKind_data();
    void restoreKeepsToItsKind();
    void dumpEntries_data();
    void dumpEntries();
    void dumpWithForeignObjectsIsRefused_data();
    void dumpWithForeignObjectsIsRefused();
    void workingPeriodRestoreReleasesTheProgramsConnections();
    void restoreRunsNothingOfTheBackup_data();
    void restoreRunsNothingOfTheBackup();
    void backupWithoutEveryTableIsRefused_data();
    void backupWithoutEveryTableIsRefused();
    void tamperedCopyStatementIsRefused();
    void restoreNeedsNoSuperuser();
    void stopwatch();
};

void TstBackup::fileNames_data()
{
    // The functions under test are called here while the table is built, and fileNames() just
    // compares the two columns. A new case is therefore one more row.
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    // The slashes of the date would split the path, so 1393/08/01 goes into the name as
    // (1393_08_01). Blanks around the date are trimmed first, which the next row checks.
    QTest::newRow("manual") << BackupFileName("/b/", "T_NR_93", "1393/08/01") << "/b/T_NR_93(1393_08_01).BAK";
    QTest::newRow("trimmed today") << BackupFileName("/b/", "T_NR_93", " 1393/08/01 ") << "/b/T_NR_93(1393_08_01).BAK";
    QTest::newRow("automatic") << BackupFileName("/b/", "MelVoran", "1393/08/01", ".Bak")
                               << "/b/MelVoran(1393_08_01).Bak";
    // The proposal carries no extension, unlike the backup names above it.
    QTest::newRow("restore proposal") << RestoreFileProposal("/b/", "T_NR_93", "1393/08/01")
                                      << "/b/T_NR_93(1393_08_01)";
    // Only a missing .BAK is added: copy.bk becomes copy.bk.BAK because .bk is a different
    // extension, while copy.bak already counts, whatever its case, and keeps its spelling.
    QTest::newRow("other extension") << WithBakExtension("/b/copy.bk") << "/b/copy.bk.BAK";
    QTest::newRow("lower case kept") << WithBakExtension("/b/copy.bak") << "/b/copy.bak";
}

void TstBackup::fileNames()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TstBackup::safetyCopyNamesDoNotCollide()
{
    const QDateTime a(QDate(2024, 10, 5), QTime(14, 7, 0));
    const QString p = SafetyCopyPath("/home/u/.local/share/melvoran", "T_NR_93", a);
    QVERIFY(p.startsWith("/home/u/.local/share/melvoran/Back_Before_Restore/T_NR_93/T_NR_93_"));
    QVERIFY(p.endsWith("_Restor_Back.Back"));
    // A month later keeps the day and the clock time, 5 November at 14:07:00 against 5 October, so
    // the names differ only if the month is part of them. A second later does the same for the
    // seconds.
    QVERIFY(p != SafetyCopyPath("/p", "T_NR_93", a.addMonths(1)) && p != SafetyCopyPath("/p", "T_NR_93", a.addSecs(1)));
    // The path follows from its arguments alone: the same folder, name and moment give the same
    // path again.
    QCOMPARE(SafetyCopyPath("/p", "T_NR_93", a), SafetyCopyPath("/p", "T_NR_93", a));
    QVERIFY(SafetyCopyPath("/p", "T_NR_93", a) != SafetyCopyPath("/p", "T_NR_93", a.addMonths(1)));
}

// Goes round twice: first the backup is restored over changed data, then the safety copy made by
// that restore is itself restored, which must bring the changed data back.
void TstBackup::backupChangeRestoreGivesBackTheData()
{
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    fill(t.db());
    const QStringList atBackup = snapshot(t.db());
    const QString file = QDir(t.tempPath()).filePath("T_NR_93(1393_08_01).BAK");
    QString error;
    QVERIFY2(BackUp_DB(t.db(), file, &error), qPrintable(error));
    QVERIFY(QFileInfo(file).size() > 0);

    change(t.db());
    // Guards the test itself. If change() had done nothing, the comparison after the restore would
    // pass without a restore having happened.
    QVERIFY(snapshot(t.db()) != atBackup);
    const QStringList beforeRestore = snapshot(t.db());
    // The restore replaces the database under its own connection, so the test lets go of it first;
    // databaseInUseIsNotReplaced shows what happens on PostgreSQL when it stays open.
    t.db().close();

    const QString safety = SafetyCopyPath(t.tempPath(), "T_NR_93", QDateTime::currentDateTime());
    QVERIFY2(RestoreDatabase(t.settings(), file, safety, &error), qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(snapshot(t.db()), atBackup);
    // The restored database passes through the upgrade as start-up runs it.
    QCOMPARE(Update_DB(t.db(), SchemaKind::Main), UpgradeResult::UpToDate);

    // The safety copy holds the data as it was just before the restore.
    t.db().close();
    QVERIFY(QFileInfo(safety).size() > 0);
    // The safety copy is now the source, so this restore gets a different path for its own safety
    // copy; with the same path it would write over the file it is reading.
    QVERIFY2(RestoreDatabase(t.settings(), safety, safety + ".again", &error), qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(snapshot(t.db()), beforeRestore);
}

void TstBackup::badFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("corrupt") << "corrupt";
    QTest::newRow("foreign database") << "foreign";
    QTest::newRow("missing") << "missing";
}

// The three kinds fail for different reasons: bytes in no known format, a sound file with the
// wrong contents, and no file at all. For "missing" neither branch below writes anything, so the
// path does not exist.
void TstBackup::badFileIsRefused()
{
    QFETCH(QString, kind);
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    fill(t.db());
    const QStringList before = snapshot(t.db());
    const QString file = QDir(t.tempPath()).filePath("bad.BAK");
    if (kind == "corrupt") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A fixed pattern instead of random bytes, so each run tests the same file. The values
        // stay between 0 and 250 and begin 0, 138, 25, which matches neither an SQLite file header
        // nor a PostgreSQL dump header.
        QByteArray junk;
        for (int i = 0; i < 5000; ++i)
            junk.append(char((i * 7919) % 251));
        f.write(junk);
    } else if (kind == "foreign") {
        // A sound backup of a database that is not one of ours.
        Database other;
        QVERIFY(other.open(t.extraDatabase("foreign")));
        QSqlQuery q(other.sql());
        QVERIFY(q.exec("CREATE TABLE Something (A INTEGER)"));
        QString error;
        // This backup has to succeed, so that the refusal below comes from what the file contains
        // and not from a broken file.
        QVERIFY2(BackUp_DB(other, file, &error), qPrintable(error));
    }
    t.db().close();
    QString error;
    QVERIFY(!RestoreDatabase(t.settings(), file, QDir(t.tempPath()).filePath("safety.Back"), &error));
    // The error starts with the fixed text and may go on with details, so only its beginning is
    // compared.
    QVERIFY2(error.startsWith(AdminText::RestoreBadFile), qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(snapshot(t.db()), before);
    if (TestDatabase::engine() == Dialect::SQLite) {
        // No scratch file is left behind.
        const QStringList left =
            QDir(t.tempPath()).entryList({"*.restore-*", "*.replaced-*", "*.rst", "*.old"}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
    }
}

void TstBackup::failedSafetyCopyStopsTheRestore()
{
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    fill(t.db());
    const QString file = QDir(t.tempPath()).filePath("good.BAK");
    QVERIFY(BackUp_DB(t.db(), file));
    change(t.db());
    const QStringList before = snapshot(t.db());
    t.db().close();
    // A folder that cannot be made: a file stands where it should be.
    const QString blocker = QDir(t.tempPath()).filePath("blocker");
    // A plain file in the path stops the folder from being made whoever runs the test, whereas a
    // folder without write permission would not stop a superuser.
    QFile b(blocker);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.close();
    QString error;
    // The backup file is good here, so the only thing that can stop the restore is the safety
    // copy. Data that could not be saved first must not be replaced.
    QVERIFY(!RestoreDatabase(t.settings(), file, blocker + "/sub/safety.Back", &error));
    QVERIFY2(error.startsWith(AdminText::RestoreNoSafetyCopy), qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(snapshot(t.db()), before);
}

// The rows are read back through the connection that was open all along, so the refused restore
// must leave that connection usable as well as the data unchanged.
void TstBackup::databaseInUseIsNotReplaced()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("the embedded engine has one workstation");
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    fill(t.db());
    const QString file = QDir(t.tempPath()).filePath("good.BAK");
    QVERIFY(BackUp_DB(t.db(), file));
    change(t.db());
    const QStringList before = snapshot(t.db());
    // t.db() stays open: another workstation still works on the database.
    QString error;
    QVERIFY(!RestoreDatabase(t.settings(), file, QDir(t.tempPath()).filePath("safety.Back"), &error));
    QCOMPARE(snapshot(t.db()), before);
    QVERIFY(!Database::databaseExists(TestDatabase::adminSettings(), t.settings().database + "_rst_x"));
}

void TstBackup::manualBackupReportsItsOutcome()
{
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    {
        // The messages object lives in its own block, so each of the three parts starts with a
        // count of zero.
        ScriptedMessages messages;
        const QString chosen = QDir(t.tempPath()).filePath("copy.bk");
        // The chosen name copy.bk has no .BAK, so the file that must exist afterwards is
        // copy.bk.BAK. Success is told to the user in exactly one message.
        QVERIFY(BackUp_Data(t.db(), chosen));
        QVERIFY(QFile::exists(chosen + ".BAK"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.asked().first().title, AdminText::BackupDoneTitle);
        QVERIFY(messages.lastPrompt().startsWith(AdminText::BackupDone));
    }
    {
        ScriptedMessages messages;
        const QString blocker = QDir(t.tempPath()).filePath("blocker");
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        // The path runs through a plain file, so it cannot be written. The failure is reported in
        // one message too, and the function returns false.
        QVERIFY(!BackUp_Data(t.db(), blocker + "/x.BAK"));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.lastPrompt().startsWith(AdminText::BackupFailed));
    }
    {
        // The automatic backup writes both databases as ".Bak".
        Database period;
        QVERIFY(period.open(t.extraDatabase("period")));
        QVERIFY(BuildSchema(period, SchemaKind::Period));
        ScriptedMessages messages;
        const QString folder = t.tempPath() + "/auto/";
        // The folder "auto" is not made by the test, so Auto_BackUp has to create it. The two
        // files expected are one for the period and one for the main database.
        QVERIFY(Auto_BackUp(period, "T_NR_93", t.db(), "MelVoran", folder, "1393/08/01"));
        QCOMPARE(QDir(folder).entryList({"*(1393_08_01).Bak"}, QDir::Files).size(), 2);
        QCOMPARE(messages.lastPrompt(), AdminText::AutoBackupDone);
    }
}

void TstBackup::restoreRoadChecksAndAsks_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("opened");
    // The column "questions" counts messages of either sort, so the notice that the right is
    // missing counts as one although no answer is scripted for it.
    QTest::newRow("no right: nothing asked") << false << "T_NR_93(1393_08_01).BAK" << QList<int>{} << 1 << false;
    QTest::newRow("matching name, yes") << true << "T_NR_93(1393_08_01).BAK" << QList<int>{AnswerYes} << 1 << true;
    QTest::newRow("matching name, no") << true << "T_NR_93(1393_08_01).BAK" << QList<int>{AnswerNo} << 1 << false;
    QTest::newRow("other name, no") << true << "x.bak" << QList<int>{AnswerNo} << 1 << false;
    // A file name that does not fit the database costs one question more: the first yes accepts
    // the name, the second accepts overwriting. With a fitting name only the overwriting is asked.
    QTest::newRow("other name, yes, yes") << true << "x.bak" << QList<int>{AnswerYes, AnswerYes} << 2 << true;
    // Here t_nr_93 does not count as T_NR_93, so the name question comes first; the second answer,
    // no, then stops the restore.
    QTest::newRow("case differs") << true << "t_nr_93.bak" << QList<int>{AnswerYes, AnswerNo} << 2 << false;
}

void TstBackup::restoreRoadChecksAndAsks()
{
    QFETCH(bool, allowed);
    QFETCH(QString, fileName);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    const QString file = dir.filePath(fileName);
    // An empty file is enough, because this road looks at the name and the answers; the contents
    // are not examined before the restore window is shown.
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    bool released = false;
    bool shown = false;
    // Each hook records that it was reached, so the test can see how far Restore_File went without
    // a real window or connection.
    RestoreHooks().canRestore = [&] { return allowed; };
    RestoreHooks().releaseConnections = [&] { released = true; };
    RestoreHooks().showRestoreWindow = [&](const RestoreJob &job) { shown = job.file == file; };
    ScriptedMessages messages(answers, AnswerNo);
    RestoreJob job;
    job.dbName = "T_NR_93";
    job.file = file;
    QCOMPARE(Restore_File(job), opened);
    QCOMPARE(messages.count(), questions);
    // Connections are released only when the restore goes ahead. After a "no", or without the
    // right, the program must still have its databases open.
    QCOMPARE(released, opened);
    QCOMPARE(shown, opened);
    if (!allowed)
        QCOMPARE(messages.lastPrompt(), AdminText::RestoreNoRight);
    // The hooks hold references to locals of this test and are shared by the whole process, so the
    // defaults go back in for the tests that follow.
    RestoreHooks() = RestoreServices();
}

void TstBackup::automaticBackupsKeepTheProgramsNames()
{
    // The names the program knows its databases by, not the server's
    // (PostgreSQL stores them folded to lower case).
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    Database period;
    QVERIFY(period.open(t.extraDatabase("T_NR_105")));
    QVERIFY(BuildSchema(period, SchemaKind::Period));
    const QString folder = t.tempPath() + "/auto/";
    {
        ScriptedMessages messages;
        QVERIFY(Auto_BackUp(period, "T_NR_105", t.db(), "MelVoran", folder, "1393/08/01"));
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{"MelVoran(1393_08_01).Bak", "T_NR_105(1393_08_01).Bak"}));

    // Restoring the program's own backup asks only whether to overwrite.
    RestoreHooks().canRestore = [] { return true; };
    RestoreJob job;
    // The target is filled in here, unlike in restoreRoadChecksAndAsks, so that Restore_File can
    // take the engine into account when it compares the names.
    job.target = period.settings();
    job.dbName = "T_NR_105";
    job.file = folder + "T_NR_105(1393_08_01).Bak";
    {
        // A single "no" ends the road at its first question, so the last prompt tells which
        // question that was. Being asked about overwriting straight away means the name was
        // accepted.
        ScriptedMessages messages({AnswerNo}, AnswerNo);
        QVERIFY(!Restore_File(job));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastPrompt(), AdminText::RestoreOverwrite);
    }
    // A copy named as the server spells the name is the same database on
    // PostgreSQL; a file of another case is another file on SQLite.
    job.file = folder + "t_nr_105(1393_08_01).Bak";
    QVERIFY(QFile::copy(folder + "T_NR_105(1393_08_01).Bak", job.file));
    {
        ScriptedMessages messages({AnswerNo}, AnswerNo);
        QVERIFY(!Restore_File(job));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastPrompt(), TestDatabase::engine() == Dialect::PostgreSQL ? AdminText::RestoreOverwrite
                                                                                      : AdminText::RestoreNameDiffers);
    }
    RestoreHooks() = RestoreServices();
}

void TstBackup::restoreKeepsToItsKind_data()
{
    QTest::addColumn<bool>("backupIsMain");
    QTest::addColumn<bool>("targetIsMain");
    QTest::newRow("main database into a period's place") << true << false;
    QTest::newRow("period into the main database's place") << false << true;
    QTest::newRow("period into a period's place") << false << false;
    QTest::newRow("main into the main place") << true << true;
}

// The backup and the database it would replace are each a main or a period database, which gives
// four cases; the restore is accepted only where the two kinds agree.
void TstBackup::restoreKeepsToItsKind()
{
    QFETCH(bool, backupIsMain);
    QFETCH(bool, targetIsMain);
    const SchemaKind backupKind = backupIsMain ? SchemaKind::Main : SchemaKind::Period;
    const SchemaKind targetKind = targetIsMain ? SchemaKind::Main : SchemaKind::Period;
    TestDatabase t;
    QVERIFY(BuildSchema(t.db(), targetKind));
    // This table exists in the target but not in the backup. After an accepted restore it must be
    // gone, and after a refused one still be there, which is what the check near the end compares
    // with "accepted".
    QVERIFY(run(t.db(), "CREATE TABLE Marker (A INTEGER)"));
    const QString file = QDir(t.tempPath()).filePath("other.BAK");
    {
        Database other;
        QVERIFY(other.open(t.extraDatabase("other")));
        QVERIFY(BuildSchema(other, backupKind));
        QVERIFY(BackUp_DB(other, file));
    }
    t.db().close();
    QString error;
    const bool accepted = backupKind == targetKind;
    // Told the kind, and left to find it from the database it replaces.
    QCOMPARE(RestoreDatabase(t.settings(), targetKind, file, QDir(t.tempPath()).filePath("s1.Back"), &error), accepted);
    if (!accepted) {
        QVERIFY2(error.startsWith(AdminText::RestoreBadFile), qPrintable(error));
        // The second call leaves out the kind, so the function has to find it from the existing
        // database. It is made only for refused cases, where the target is still the one built
        // above.
        QCOMPARE(RestoreDatabase(t.settings(), file, QDir(t.tempPath()).filePath("s2.Back"), &error), false);
    }
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(SchemaObjectType(t.db(), "Marker").isEmpty(), accepted);
    QVERIFY(IsDatabaseOfKind(t.db(), targetKind));
}

// The lines have the form of a dump's table of contents: an entry number, two catalog numbers, the
// type, the schema, the name and the owner. An entry is restorable when its type is on the
// accepted list and its schema is the public one.
void TstBackup::dumpEntries_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("restorable");
    QTest::newRow("table") << "215; 1259 16387 TABLE public t postgres" << true;
    QTest::newRow("table data") << "3355; 0 16387 TABLE DATA public t postgres" << true;
    QTest::newRow("sequence") << "214; 1259 16386 SEQUENCE public t_id_seq postgres" << true;
    QTest::newRow("sequence set") << "3363; 0 0 SEQUENCE SET public t_id_seq postgres" << true;
    QTest::newRow("owned by") << "3364; 0 0 SEQUENCE OWNED BY public t_id_seq postgres" << true;
    QTest::newRow("default") << "3200; 2604 16390 DEFAULT public t id postgres" << true;
    QTest::newRow("index") << "3206; 1259 16398 INDEX public ix postgres" << true;
    QTest::newRow("constraint") << "3208; 2606 16393 CONSTRAINT public t t_pkey postgres" << true;
    QTest::newRow("foreign key") << "3210; 2606 16403 FK CONSTRAINT public c c_id_fkey postgres" << true;
    QTest::newRow("view") << "216; 1259 16394 VIEW public vv postgres" << true;
    // Privileges do not make a dump unfit, because they are passed over when it is restored;
    // refusing them would refuse sound backups.
    QTest::newRow("privileges, skipped") << "3370; 0 0 ACL public TABLE t postgres" << true;
    QTest::newRow("function") << "218; 1255 16408 FUNCTION public f() postgres" << false;
    QTest::newRow("procedure") << "219; 1255 16409 PROCEDURE public p() postgres" << false;
    QTest::newRow("trigger") << "220; 2620 16410 TRIGGER public t tr postgres" << false;
    QTest::newRow("extension") << "2; 3079 16384 EXTENSION - hstore " << false;
    QTest::newRow("schema") << "6; 2615 16385 SCHEMA - other postgres" << false;
    QTest::newRow("table of another schema") << "215; 1259 16387 TABLE other t postgres" << false;
    // The type has to be matched as a whole. TABLE ATTACH begins with TABLE just as TABLE DATA
    // does, yet one is refused and the other accepted.
    QTest::newRow("table attach") << "230; 0 0 TABLE ATTACH public t_1 postgres" << false;
    QTest::newRow("rule") << "231; 2618 16420 RULE public vv r postgres" << false;
    QTest::newRow("event trigger") << "232; 3466 16421 EVENT TRIGGER - e postgres" << false;
    // A line without the leading numbers cannot be read as an entry, and what cannot be read is
    // refused.
    QTest::newRow("garbage") << "TABLE public t postgres" << false;
}

void TstBackup::dumpEntries()
{
    QFETCH(QString, line);
    QTEST(IsRestorableDumpEntry(line), "restorable");
}

void TstBackup::dumpWithForeignObjectsIsRefused_data()
{
    // Each row holds one or more statements separated by "|", which the test splits and runs in
    // order. A statement that itself contains that sign would be cut in two.
    QTest::addColumn<QString>("extra");
    QTest::newRow("function") << "CREATE FUNCTION mv_evil() RETURNS INTEGER LANGUAGE sql AS 'SELECT 1'";
    QTest::newRow("trigger") << "CREATE FUNCTION mv_evil() RETURNS trigger LANGUAGE plpgsql AS "
                                "'BEGIN RETURN NEW; END'|"
                                "CREATE TRIGGER mv_tr BEFORE INSERT ON PUser FOR EACH ROW EXECUTE FUNCTION mv_evil()";
    QTest::newRow("schema") << "CREATE SCHEMA mv_other|CREATE TABLE mv_other.t (a INTEGER)";
}

void TstBackup::dumpWithForeignObjectsIsRefused()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("dumps are PostgreSQL's");
    QFETCH(QString, extra);
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    fill(t.db());
    const QStringList before = snapshot(t.db());
    const QString file = QDir(t.tempPath()).filePath("evil.BAK");
    {
        Database other;
        QVERIFY(other.open(t.extraDatabase("evil")));
        // The other database gets the full main schema first, so nothing is missing from it and
        // the added objects are the only ground for refusing its backup.
        QVERIFY(BuildSchema(other, SchemaKind::Main));
        for (const QString &statement : extra.split('|'))
            QVERIFY(run(other, statement));
        QVERIFY(BackUp_DB(other, file));
    }
    t.db().close();
    QString error;
    QVERIFY(!RestoreDatabase(t.settings(), file, QDir(t.tempPath()).filePath("safety.Back"), &error));
    QVERIFY2(error.startsWith(AdminText::RestoreBadFile), qPrintable(error));
    // Nothing of it ran: no copy was even made.
    const QString scratch = TemporaryDatabaseName(Dialect::PostgreSQL, t.settings().database, WorkName::Restoring);
    QVERIFY(!Database::databaseExists(TestDatabase::adminSettings(), scratch));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(snapshot(t.db()), before);
}

// The working period restored from the program: its own connection to the
// period is closed first (the server refuses to rename a database in use;
// on a file it would go on reading the replaced one), start-up reopens it.
void TstBackup::workingPeriodRestoreReleasesTheProgramsConnections()
{
    TestDatabase t;
    const ConnectionSettings period = t.extraDatabase("period");
    {
        Database db;
        QVERIFY(db.open(period));
        QVERIFY(BuildSchema(db, SchemaKind::Period));
        QVERIFY(run(db, "INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (100, 'p')"));
    }
    // The global connection of the program is used here instead of a local one, because the test
    // is about whether Restore_File closes it.
    QVERIFY(FiscalConnection().open(period));
    const QString file = QDir(t.tempPath()).filePath("T_NR_93(1393_08_01).BAK");
    QVERIFY(BackUp_DB(FiscalConnection(), file));
    // Added after the backup, so this row must be gone after the restore.
    QVERIFY(run(FiscalConnection(), "INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (200, 'q')"));

    bool restored = false;
    QString error;
    RestoreHooks().canRestore = [] { return true; };
    // Stands in for the restore window and runs the restore at once, while Restore_File is still
    // at work. The hook that releases connections is left at its default, so it is the real one
    // that has to close the period before this point.
    RestoreHooks().showRestoreWindow = [&](const RestoreJob &job) {
        // The kind is optional in a job, so it is tested before it is read. If it got lost on the
        // way, "restored" would stay false.
        restored =
            job.kind && RestoreDatabase(job.target, *job.kind, job.file, QDir(t.tempPath()).filePath("s.Back"), &error);
    };
    ScriptedMessages messages({AnswerYes, AnswerYes});
    RestoreJob job;
    job.target = FiscalConnection().settings();
    job.dbName = "T_NR_93";
    job.file = file;
    job.safetyFolder = t.tempPath();
    job.kind = SchemaKind::Period;
    QVERIFY(Restore_File(job));
    RestoreHooks() = RestoreServices();
    QVERIFY2(restored, qPrintable(error));
    QVERIFY(!FiscalConnection().isOpen());
    // Closing must not lose the settings: the connection opens again without being told where, as
    // start-up does it.
    QVERIFY(FiscalConnection().reopen());
    QSqlQuery q(FiscalConnection().sql());
    // The codes are chosen so that the sum tells the outcome: 100 when the backup is back in
    // place, 300 if the later row of 200 were still there.
    QVERIFY(q.exec("SELECT SUM(Code_Pr) FROM H_Project") && q.next());
    QCOMPARE(q.value(0).toLongLong(), 100);
    FiscalConnection().close();
}

// A backup is only ever a source of rows: the restored database is built
// from the program's own schema, and no trigger, view, constraint or column
// the backup carries comes with it or runs while it loads.
void TstBackup::restoreRunsNothingOfTheBackup_data()
{
    // An empty engine name means that the case runs on both engines.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("extra");
    // If this trigger came along, loading H_Dore would fire it and rewrite the names while the
    // rows go in.
    QTest::newRow("trigger and view") << "sqlite"
                                      << "CREATE TRIGGER mv_tr AFTER INSERT ON H_Dore BEGIN "
                                         "UPDATE H_Dore SET Name_Dore = 'x'; END|"
                                         "CREATE VIEW mv_v AS SELECT * FROM PUser";
    QTest::newRow("extra column") << ""
                                  << "ALTER TABLE PUser ADD COLUMN Extra INTEGER DEFAULT 7";
    // Checking a row against this constraint calls lo_import, which creates a large object in the
    // database. Counting large objects afterwards therefore shows whether the constraint was ever
    // evaluated there.
    QTest::newRow("check reading a server file")
        << "postgres"
        << "ALTER TABLE PUser ADD CONSTRAINT mv_c CHECK (lo_import('/etc/passwd')::BIGINT > 0)";
}

void TstBackup::restoreRunsNothingOfTheBackup()
{
    QFETCH(QString, engine);
    QFETCH(QString, extra);
    if (!engine.isEmpty() && engine != TestDatabase::engineName())
        QSKIP("a case of the other engine");
    TestDatabase t;
    const QString file = QDir(t.tempPath()).filePath("evil.BAK");
    QStringList want;
    {
        Database other;
        QVERIFY(other.open(t.extraDatabase("evil")));
        QVERIFY(BuildSchema(other, SchemaKind::Main));
        for (const QString &statement : extra.split('|'))
            QVERIFY(run(other, statement));
        fill(other);
        // fill() has just set off the constraint in this database and left large objects behind.
        // They are removed before the backup, so that the file does not carry them into the count
        // made after the restore.
        if (other.dialect() == Dialect::PostgreSQL)
            QVERIFY(run(other, "SELECT lo_unlink(oid) FROM pg_largeobject_metadata"));
        // Read from the source after the additions and the fill, so it is what the backup really
        // holds, including anything the trigger did there.
        want = filledRows(other);
        QVERIFY(BackUp_DB(other, file));
    }
    // The yardstick for the objects: a database built from the program's schema and nothing else,
    // which the restored one must match name for name.
    Database fresh;
    QVERIFY(fresh.open(t.extraDatabase("fresh")));
    QVERIFY(BuildSchema(fresh, SchemaKind::Main));
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    t.db().close();
    QString error;
    QVERIFY2(RestoreDatabase(t.settings(), file, QDir(t.tempPath()).filePath("safety.Back"), &error),
             qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    if (t.db().dialect() == Dialect::PostgreSQL) // no server file was read into it
        QCOMPARE(rows(t.db(), "SELECT COUNT(*) FROM pg_largeobject_metadata"), QStringList{"0"});
    QCOMPARE(filledRows(t.db()), want);
    QCOMPARE(schemaObjects(t.db()), schemaObjects(fresh));
    // New rows take numbers after the restored ones.
    QVERIFY(run(t.db(), "INSERT INTO PUser (Code_U, Name_U) VALUES (3, 'حسن')"));
    // Two users came back with the restore and one was added just now. Three different ID_U values
    // mean that numbering went on after the restored rows; had it started over, the new row would
    // have met a number already in use.
    QCOMPARE(rows(t.db(), "SELECT COUNT(DISTINCT ID_U) FROM PUser"), QStringList{"3"});
}

void TstBackup::backupWithoutEveryTableIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("only a Version table") << "version";
    QTest::newRow("a period without its projects") << "project";
}

// Opposite ends of the same rule: one backup holds little besides a Version table, the other has a
// whole period schema with a single table taken out. Either must be refused instead of restored
// with empty tables in place of the missing ones.
void TstBackup::backupWithoutEveryTableIsRefused()
{
    QFETCH(QString, kind);
    TestDatabase t(SchemaKind::Period);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    QVERIFY(run(t.db(), "INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (5, 'p')"));
    const QString file = QDir(t.tempPath()).filePath("part.BAK");
    {
        Database other;
        QVERIFY(other.open(t.extraDatabase("part")));
        if (kind == "version") {
            QVERIFY(RunSqlScript(other, ReadSchemaFile("common/Version.sql")));
            QVERIFY(
                run(other,
                    "INSERT INTO Version (Date_Up, DT_UP, Version) VALUES ('1391/06/10', CURRENT_TIMESTAMP, '1.0.0')"));
        } else {
            QVERIFY(BuildSchema(other, SchemaKind::Period));
            // PostgreSQL refuses to drop a table that other objects depend on unless told CASCADE,
            // a word SQLite's DROP TABLE does not accept.
            QVERIFY(run(other, other.dialect() == Dialect::PostgreSQL ? "DROP TABLE H_Project CASCADE"
                                                                      : "DROP TABLE H_Project"));
        }
        QVERIFY(BackUp_DB(other, file));
    }
    t.db().close();
    QString error;
    QVERIFY(!RestoreDatabase(t.settings(), SchemaKind::Period, file, QDir(t.tempPath()).filePath("s.Back"), &error));
    QVERIFY2(error.startsWith(AdminText::RestoreBadFile), qPrintable(error));
    QVERIFY(t.db().open(t.settings()));
    // The row written before the restore is still the only one, so the period was neither replaced
    // nor emptied.
    QCOMPARE(rows(t.db(), "SELECT Code_Pr FROM H_Project"), QStringList{"5"});
}

// A dump whose table of contents names only the program's tables, but
// whose data entry carries a statement of its own before the data.
void TstBackup::tamperedCopyStatementIsRefused()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("dumps are PostgreSQL's");
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    fill(t.db());
    const QStringList before = snapshot(t.db());
    const QString file = QDir(t.tempPath()).filePath("tampered.BAK");
    QVERIFY(BackUp_DB(t.db(), file));
    // The added statement would create this file, so its absence at the end is proof from outside
    // the database that it did not run. The process number keeps parallel runs apart, and a
    // leftover of the same name is removed first.
    const QString marker = QStringLiteral("/tmp/mv-copy-marker-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(marker);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray dump = f.readAll();
    // PostgreSQL folds unquoted names to lower case, so the table PUser stands in the dump as
    // puser.
    const int at = dump.indexOf("COPY public.puser (");
    QVERIFY(at > 0);
    const int end = dump.indexOf("FROM stdin;\n", at) + int(strlen("FROM stdin;\n"));
    // The same length, so that every offset of the file stays right.
    QByteArray evil = "COPY (SELECT 1) TO PROGRAM 'touch " + marker.toUtf8() + "';COPY public.puser FROM stdin";
    // Two bytes are kept for the closing ";\n". With a span of 150 bytes and 120 of text, 28
    // blanks and those two bytes fill it exactly.
    QVERIFY(evil.size() + 2 <= end - at);
    evil += QByteArray(end - at - evil.size() - 2, ' ') + ";\n";
    dump.replace(at, end - at, evil);
    QVERIFY(f.seek(0) && f.write(dump) == dump.size());
    f.close();
    t.db().close();
    QString error;
    QVERIFY(!RestoreDatabase(t.settings(), file, QDir(t.tempPath()).filePath("safety.Back"), &error));
    // The backup was sound before the edit, so this refusal shows that the data entries are looked
    // at as well as the table of contents.
    QVERIFY2(error.startsWith(AdminText::RestoreBadFile), qPrintable(error));
    QVERIFY(!QFile::exists(marker));
    QVERIFY(t.db().open(t.settings()));
    QCOMPARE(snapshot(t.db()), before);
}

// The program's login needs to create databases, nothing more.
void TstBackup::restoreNeedsNoSuperuser()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("logins are PostgreSQL's");
    TestDatabase t;
    // The process number in the name keeps two test runs on one server from sharing a login.
    const QString role = QStringLiteral("mv_plain_%1").arg(QCoreApplication::applicationPid());
    run(t.db(), "DROP ROLE IF EXISTS " + role);
    QVERIFY(run(t.db(), "CREATE ROLE " + role + " LOGIN CREATEDB NOSUPERUSER"));
    ConnectionSettings plain = TestDatabase::adminSettings();
    plain.user = role;
    const QString name = role + QStringLiteral("_db");
    const ConnectionSettings admin = TestDatabase::adminSettings();
    // Databases go before the role, because PostgreSQL will not drop a role that still owns one.
    const auto cleanUp = [&] {
        for (const QString &db : {name, name + "_rst", name + "_old"})
            Database::dropDatabase(admin, db);
        run(t.db(), "DROP ROLE IF EXISTS " + role);
    };
    QVERIFY(Database::createDatabase(plain, name));
    plain.database = name;
    const QString file = QDir(t.tempPath()).filePath("plain.BAK");
    QStringList atBackup;
    // QVERIFY leaves the function as soon as it fails, which would skip cleanUp() and leave the
    // role and its databases on the server. The steps therefore record their outcome in variables,
    // and the verdicts come after the cleaning up.
    bool restored = false;
    QString error;
    {
        Database db;
        // Built by the login itself, as the program does (not copied from
        // the tests' template, whose tables another login owns).
        if (db.open(plain) && BuildDatabaseSchema(db, SchemaKind::Main)) {
            fill(db);
            atBackup = snapshot(db);
            if (BackUp_DB(db, file, &error)) {
                change(db);
                db.close();
                restored = RestoreDatabase(plain, file, QDir(t.tempPath()).filePath("safety.Back"), &error);
            }
        }
    }
    QStringList after;
    {
        // Opened anew as the plain login, which must also be able to read the database that the
        // restore put in place.
        Database db;
        if (db.open(plain))
            after = snapshot(db);
    }
    cleanUp();
    QVERIFY2(restored, qPrintable(error));
    // Two empty lists would compare equal, so the snapshot must be shown to hold something first.
    QVERIFY(!atBackup.isEmpty());
    QCOMPARE(after, atBackup);
}

void TstBackup::stopwatch()
{
    HiTimer t;
    t.StartTimer(true);
    // The marker ### is replaced by the number rounded to the given count of decimals: 1.23456789
    // with 7 gives 1.2345679. The next line shows that each marker in a text is replaced, and that
    // 2.0 with 1 keeps its zero.
    QCOMPARE(t.FormatTime("زمان ### ثانيه", 1.23456789, 7), QString("زمان 1.2345679 ثانيه"));
    QCOMPARE(t.FormatTime("### و ###", 2.0, 1), QString("2.0 و 2.0"));
    QVERIFY(t.ElapsedTime() >= 0.0);
    t.StopTimer();
    // Stopping sets the elapsed time back to exactly zero. For the running and the total time only
    // the sign is checked, as their values depend on the machine.
    QCOMPARE(t.ElapsedTime(), 0.0);
    QVERIFY(t.TotalTime() >= 0.0);
}

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
