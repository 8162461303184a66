/*
 * Recreates the states that interrupted builds, restores and upgrades leave behind and checks what
 * the program makes of them. Helpers create complete or partial databases under the final name or
 * under the temporary names derived from it; a test then calls the build, recovery or start-up
 * code and looks at which names exist and which company row survived. That row is the marker that
 * tells an original database from a restored one. Start-up and restore run through global hooks
 * and shared connections, which cleanup resets after each test. Prompts are answered by a scripted
 * list, so no window is needed.
 */
#include "core/Backup.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/Recovery.h"
#include "core/Startup.h"
#include "core/StartupTexts.h"
#include "core/UpgradeTexts.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {
// Returns true when the statement ran. On failure it logs the statement with the driver's error,
// since callers see just a bool.
bool run(Database &db, const QString &sql)
{
    QSqlQuery q(db.sql());
    if (!q.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.isActive();
}

// Opens a connection of its own, so it reads what is stored under that name. The bracketed texts
// stand in for a failure and cannot equal a real company, so a failed comparison shows whether the
// open or the query went wrong.
QString companyOf(const ConnectionSettings &s)
{
    Database db;
    if (!db.open(s))
        return QStringLiteral("<not open>");
    QSqlQuery q(db.sql());
    return q.exec(QStringLiteral("SELECT Name_Company FROM Setting")) && q.next() ? q.value(0).toString()
                                                                                  : QStringLiteral("<no row>");
}
} // namespace

// Leftovers of work on whole databases, as a kill leaves them, and what
// the next start makes of them.
class TstRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_made; // databases (and their temporaries) to remove

    ConnectionSettings admin() const { return ServerAdminSettings(TestDatabase::adminSettings()); }
    // A database name of this test's own that does not exist yet.
    ConnectionSettings freshTarget(const QString &tag)
    {
        // Start from the test server's settings and replace only the database: a file path inside
        // the temporary home for SQLite, a plain lower-case name otherwise. The random part keeps
        // runs on a shared server apart.
        ConnectionSettings s = TestDatabase::adminSettings();
        const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(10);
        s.database = s.dialect == Dialect::SQLite ? QDir(m_home->path()).filePath(tag + unique + QStringLiteral(".db"))
                                                  : QStringLiteral("mvt_r") + tag.toLower() + unique;
        // Noted before anything is created, together with the temporary names, so cleanup can
        // remove them even when a test stops halfway.
        m_made << s.database;
        for (WorkName w : {WorkName::Building, WorkName::Deleting, WorkName::Restoring, WorkName::Replaced})
            m_made << TemporaryDatabaseName(s.dialect, s.database, w);
        return s;
    }
    bool exists(const QString &name) { return Database::databaseExists(admin(), name); }
    // A complete main database under `name` holding one company row.
    bool makeMain(const QString &name, const QString &company)
    {
        // The database must be created before it can be opened and filled. The company is pasted
        // into the SQL text, so it must not contain a single quote.
        ConnectionSettings s = TestDatabase::adminSettings();
        s.database = name;
        if (!Database::createDatabase(admin(), name))
            return false;
        Database db;
        return db.open(s) && BuildSchema(db, SchemaKind::Main) &&
               run(db, QStringLiteral("INSERT INTO Setting (Name_Company) VALUES ('") + company + QStringLiteral("')"));
    }
    // What a build cut short leaves: a database with part of its tables.
    bool makeHalfBuilt(const QString &name)
    {
        ConnectionSettings s = TestDatabase::adminSettings();
        s.database = name;
        if (!Database::createDatabase(admin(), name))
            return false;
        // One table is enough to make the database exist while falling short of a complete main
        // schema.
        Database db;
        return db.open(s) && run(db, QStringLiteral("CREATE TABLE PUser (ID_U INTEGER)"));
    }

private slots:
    // QtTest runs this before each test and each data row, so every row starts with an empty home
    // and an empty list.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("MELVORAN_HOME", m_home->path().toUtf8());
        m_made.clear();
    }
    void cleanup()
    {
        // The shared connections are closed first, because an open connection can block dropping
        // its database.
        MainConnection().close();
        FiscalConnection().close();
        // Many of these names were never created or are already gone, so the result of the drop is
        // not checked.
        for (const QString &name : std::as_const(m_made))
            Database::dropDatabase(admin(), name);
        // The hooks can hold lambdas that refer to local variables of the finished test; fresh
        // objects keep the next test from calling them.
        StartupHooks() = StartupServices();
        RestoreHooks() = RestoreServices();
        NewDatabaseBuilder() = nullptr;
        RestartedAfterRestore = false;
        // Goes last, since the SQLite databases dropped above lie inside this folder.
        m_home.reset();
    }

    void newDatabaseGetsItsNameOnlyWhenComplete_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("buildFails");
        QTest::addColumn<bool>("made");
        QTest::newRow("first build") << "" << false << true;
        QTest::newRow("a killed build left its half") << "half" << false << true;
        // Here the schema is built in full and the callback still reports failure, so even a
        // complete temporary database must not get the final name.
        QTest::newRow("the build fails") << "" << true << false;
        QTest::newRow("a finished database is never touched") << "final" << false << false;
    }
    void newDatabaseGetsItsNameOnlyWhenComplete()
    {
        QFETCH(QString, before);
        QFETCH(bool, buildFails);
        QFETCH(bool, made);
        const ConnectionSettings target = freshTarget(QStringLiteral("new"));
        // The name the build works under; it must be gone afterwards whether the build succeeded,
        // failed or was refused.
        const QString building = TemporaryDatabaseName(target.dialect, target.database, WorkName::Building);
        if (before == QLatin1String("half"))
            QVERIFY(makeHalfBuilt(building));
        if (before == QLatin1String("final"))
            QVERIFY(makeMain(target.database, QStringLiteral("kept")));

        Database conn;
        QString error;
        // The callback fills the database it is handed, and its result decides whether the final
        // name is given.
        const bool built = BuildUnderTemporaryName(
            conn, target,
            [buildFails](Database &db, QString *why) {
                return BuildDatabaseSchema(db, SchemaKind::Main, why) && !buildFails;
            },
            &error);
        QCOMPARE(built, made);
        // The connection used for building is closed in every case, so the caller has to open the
        // target itself, as done below.
        QVERIFY(!conn.isOpen());
        QVERIFY(!exists(building));
        // Checked apart from the other rows: the build is refused, so made is false, yet the
        // target exists and must still hold its old row. The general check below would expect it
        // to be absent.
        if (before == QLatin1String("final")) {
            QCOMPARE(companyOf(target), QStringLiteral("kept"));
            return;
        }
        QCOMPARE(exists(target.database), made);
        if (made) {
            Database db;
            QVERIFY(db.open(target));
            QVERIFY2(IsDatabaseOfKind(db, SchemaKind::Main, &error), qPrintable(error));
        }
    }

    // What the next start finds of a restore or a build of one database.
    void leftoversOfOneDatabase_data()
    {
        QTest::addColumn<QStringList>("present"); // final, rst, old, bld
        QTest::addColumn<QString>("company");     // the final's afterwards
        // With no final database, the replaced one is the last known good state, so it gets its
        // name back and the restored copy is dropped.
        QTest::newRow("cut between the renames of a restore") << QStringList{"rst", "old"} << "original";
        // With both present the restore had finished its renames, so the final one is kept and the
        // replaced one goes.
        QTest::newRow("cut before the replaced one went") << QStringList{"final", "old"} << "restored";
        // The copy may be incomplete at this point, so the untouched final database wins.
        QTest::newRow("cut while restoring into the copy") << QStringList{"final", "rst"} << "original";
        // An empty company means that no final database may exist afterwards: a half build is
        // thrown away and not promoted.
        QTest::newRow("cut while building") << QStringList{"bld"} << "";
        QTest::newRow("nothing left") << QStringList{"final"} << "original";
    }
    void leftoversOfOneDatabase()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, company);
        const ConnectionSettings target = freshTarget(QStringLiteral("left"));
        const auto nameOf = [&](WorkName w) { return TemporaryDatabaseName(target.dialect, target.database, w); };
        // A final database beside a replaced one is the restored one; without a replaced one it is
        // still the original. The marker rows below follow from this.
        const bool finalIsNew = present.contains("old") && present.contains("final");
        if (present.contains("final"))
            QVERIFY(makeMain(target.database, finalIsNew ? "restored" : "original"));
        if (present.contains("old"))
            QVERIFY(makeMain(nameOf(WorkName::Replaced), "original"));
        if (present.contains("rst"))
            QVERIFY(makeMain(nameOf(WorkName::Restoring), "restored"));
        if (present.contains("bld"))
            QVERIFY(makeHalfBuilt(nameOf(WorkName::Building)));

        // Recovery reports what it did as notes, and they are empty for the one row that has
        // nothing to clean up.
        const QStringList notes = RecoverDatabaseLeftovers(target);
        QCOMPARE(notes.isEmpty(), present == QStringList{"final"});
        for (WorkName w : {WorkName::Building, WorkName::Restoring, WorkName::Replaced})
            QVERIFY2(!exists(nameOf(w)), qPrintable(nameOf(w)));
        QCOMPARE(exists(target.database), !company.isEmpty());
        if (!company.isEmpty())
            QCOMPARE(companyOf(target), company);
    }

    void olderRestoreLeftoverIsPutBack()
    {
        if (TestDatabase::engine() != Dialect::SQLite)
            QSKIP("older restores moved files aside");
        const ConnectionSettings target = freshTarget(QStringLiteral("aside"));
        const QString aside = target.database + QStringLiteral(".replaced-20241005140700000");
        // This name is not among those freshTarget notes, so it is added by hand for cleanup.
        m_made << aside;
        QVERIFY(makeMain(aside, "original"));
        // One note for one file put back, which then carries the target's name and still holds its
        // row.
        QCOMPARE(RecoverDatabaseLeftovers(target).size(), 1);
        QVERIFY(!QFile::exists(aside));
        QCOMPARE(companyOf(target), QStringLiteral("original"));
    }

    void dataFolderProblems_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<int>("problem");
        QTest::newRow("usable") << "ok" << MinimumFreeSpace << int(FolderProblem::None);
        // The parent is an ordinary file, so no folder can be made below it. This fails for any
        // user, unlike a permission bit, which root ignores.
        QTest::newRow("cannot be made") << "blocker/sub" << MinimumFreeSpace << int(FolderProblem::NotWritable);
        // Asking for 2 to the power of 62 forces the shortage without filling a disk.
        QTest::newRow("not enough space left") << "ok" << (qint64(1) << 62) << int(FolderProblem::DiskFull);
    }
    void dataFolderProblems()
    {
        QFETCH(QString, folder);
        QFETCH(qint64, minimum);
        QFile blocker(m_home->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // QTEST compares the value with the column named "problem" of the current row.
        QTEST(int(CheckDataFolder(m_home->filePath(folder), minimum)), "problem");
        // The check must not leave a trial file behind, hidden ones included. For the blocked path
        // the folder does not exist and the list is empty anyway.
        QCOMPARE(QDir(m_home->filePath(folder)).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // The start-up of an installation whose data folder cannot be written
    // says so, instead of failing later under another name.
    void startupNamesAnUnwritableDataFolder()
    {
        if (TestDatabase::engine() != Dialect::SQLite)
            QSKIP("the server keeps the databases");
        QFile blocker(m_home->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The data folder is placed below an ordinary file, so start-up cannot create it.
        QVERIFY(WriteSettingFile(QStringLiteral("(Local)"), QStringLiteral("sa"), QString(),
                                 m_home->filePath("blocker/Data")));
        ScriptedMessages messages;
        StartupSequence sequence;
        QCOMPARE(sequence.run(), StartupStep::Ended);
        QCOMPARE(sequence.exitCode(), 1);
        // Exactly one message: naming the folder must not be followed by a second complaint about
        // the database.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastPrompt(),
                 StartupText::DataFolderNotWritable.arg(QDir::toNativeSeparators(m_home->filePath("blocker/Data"))));
    }

    // The upgrade's lock file cannot be written beside the database: that
    // is said, not that another workstation is upgrading it.
    void upgradeNamesAFolderItCannotWrite()
    {
        if (TestDatabase::engine() != Dialect::SQLite)
            QSKIP("the lock is the server's on PostgreSQL");
        QVERIFY(QDir().mkpath(m_home->filePath("folder")));
        ConnectionSettings s = TestDatabase::adminSettings();
        s.database = m_home->filePath("folder/main.db");
        Database db;
        // Opened while the folder still exists; the rename below moves the file under the open
        // connection, which still knows it by the old path.
        QVERIFY(db.open(s));
        QVERIFY(BuildSchema(db, SchemaKind::Main));
        // The folder goes away under the open database; a file takes its name.
        QVERIFY(QDir().rename(m_home->filePath("folder"), m_home->filePath("moved")));
        QFile blocker(m_home->filePath("folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedMessages messages;
        // Busy does not say why the upgrade could not start, so the prompt is what has to name the
        // cause.
        QCOMPARE(Update_DB(db, SchemaKind::Main), UpgradeResult::Busy);
        QVERIFY(messages.count() >= 1);
        QVERIFY2(messages.lastPrompt().startsWith(AdminText::UpgradeCannotWrite), qPrintable(messages.lastPrompt()));
    }

    // A main database that lacks one of its own tables is called damaged and
    // its restore is offered; yes leads to the restore window for it.
    void damagedMainOffersItsRestore_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("restore it") << int(AnswerYes);
        QTest::newRow("no") << int(AnswerNo);
    }
    void damagedMainOffersItsRestore()
    {
        QFETCH(int, answer);
        const ConnectionSettings admin = TestDatabase::adminSettings();
        QString server;
        // The setting file takes host and port as one text joined by a backslash, so host db with
        // port 5432 becomes db\5432. Without a positive port the host stands alone.
        if (admin.dialect == Dialect::PostgreSQL)
            server = admin.host + (admin.port > 0 ? QStringLiteral("\\") + QString::number(admin.port) : QString());
        QVERIFY(WriteSettingFile(server, admin.user, QString(), QString()));

        StartupSequence sequence;
        QCOMPARE(sequence.advance(), StartupStep::ServerSettings); // defaults set
        // Set between two steps on purpose: the first has filled in the defaults, and the later
        // steps must work on this test's own database.
        MainDbName = QStringLiteral("MvDamaged_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        QVERIFY(sequence.advance() == StartupStep::OpenMain);
        const ConnectionSettings main = ConnectionSettingsFor(MainDbName);
        // This target does not come from freshTarget, so its names are noted for cleanup here.
        m_made << main.database;
        for (WorkName w : {WorkName::Building, WorkName::Restoring, WorkName::Replaced})
            m_made << TemporaryDatabaseName(main.dialect, main.database, w);
        // A sound backup of the main database, then the database loses a table.
        QVERIFY(QDir().mkpath(QFileInfo(main.database).absolutePath()) || main.dialect == Dialect::PostgreSQL);
        QVERIFY(makeMain(main.database, QStringLiteral("backed up")));
        const QString backup = m_home->filePath("MelVoran(1403_01_01).BAK");
        {
            Database db;
            QVERIFY(db.open(main));
            // The backup is taken before the table is dropped, so it still holds H_Dore and the
            // company row that the end of the test looks for.
            QVERIFY(BackUp_DB(db, backup));
            QVERIFY(run(db, QStringLiteral("DROP TABLE H_Dore")));
        }

        QString offered;
        // These hooks take the place of the windows: the file picker returns the backup, and the
        // restore window carries out the restore at once.
        StartupHooks().chooseBackupFile = [&] { return backup; };
        RestoreHooks().canRestore = [] { return true; };
        RestoreHooks().showRestoreWindow = [&](const RestoreJob &job) {
            QVERIFY(job.kind == SchemaKind::Main);
            QVERIFY(job.kind.has_value());
            QString error;
            // A failed QVERIFY leaves just this lambda, not the test. Because offered is assigned
            // after it, a failed restore leaves offered empty and the comparison further down
            // fails too.
            QVERIFY2(RestoreDatabase(job.target, *job.kind, job.file, m_home->filePath("safety.Back"), &error),
                     qPrintable(error));
            offered = job.file;
        };
        // The first answer is the row's own; the two that follow serve the questions asked on the
        // way to the restore. After No they stay unused, as the count of one message confirms.
        ScriptedMessages messages({answer, AnswerYes, AnswerYes});
        const StartupStep last = sequence.run();
        QVERIFY(messages.count() >= 1);
        // The first question has to name the missing table, here H_Dore.
        QCOMPARE(messages.asked().first().prompt, StartupText::DamagedMain.arg(QStringLiteral("H_Dore")));
        // An existing but damaged database must not be mistaken for a failed first installation,
        // at any point of the run.
        for (const ScriptedMessages::Asked &a : messages.asked())
            QVERIFY(a.prompt != StartupText::FirstRunFailed);
        if (answer == AnswerNo) {
            QCOMPARE(last, StartupStep::Ended);
            QCOMPARE(messages.count(), 1);
            QVERIFY(offered.isEmpty());
            return;
        }
        // The sequence stops and waits here instead of carrying on with the database that was just
        // replaced.
        QCOMPARE(last, StartupStep::WaitingRestore);
        QCOMPARE(offered, backup);
        Database db;
        QVERIFY(db.open(main));
        // Opening the database afresh shows that the dropped table is back, and the company row
        // shows that the content came from the backup.
        QVERIFY(MissingMainTable(db).isEmpty());
        QCOMPARE(companyOf(main), QStringLiteral("backed up"));
    }
};

QTEST_GUILESS_MAIN(TstRecovery)
#include "tst_recovery.moc"
