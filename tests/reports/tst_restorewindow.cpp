/*
 * Runs one restore from question to restart, once with a real backup and once with a file of junk
 * bytes. A row written after the backup is the witness: it must vanish when the restore succeeds
 * and survive when it fails. Restore_File closes the test's connection through a hook and leaves a
 * window open; clicking its buttons does the restore and then reopens the connection through
 * another hook. The database can therefore be queried only before Restore_File and after the exit
 * click.
 */
#include "core/Backup.h"
#include "core/UpgradeTexts.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/frmRestore.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList names(Database &db)
{
    QStringList out;
    QSqlQuery q(db.sql());
    q.exec("SELECT Name_U FROM PUser ORDER BY Code_U");
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList lines(frmRestore &w)
{
    QStringList out;
    auto *list = w.findChild<QListWidget *>("List1");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

// The restore window drives the restore and hands back to start-up.
class TstRestoreWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Static, so the folder outlives this function; the environment variable keeps pointing at
        // it for the whole run.
        static QTemporaryDir home; // logs of the error road stay in the test's folder
        qputenv("MELVORAN_HOME", home.path().toUtf8());
    }
    void restoreThenStartAgain_data();
    void restoreThenStartAgain();
};

void TstRestoreWindow::restoreThenStartAgain_data()
{
    QTest::addColumn<bool>("goodFile");
    QTest::newRow("backup file") << true;
    QTest::newRow("corrupt file") << false;
}

void TstRestoreWindow::restoreThenStartAgain()
{
    QFETCH(bool, goodFile);
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec("INSERT INTO PUser (Code_U, Name_U) VALUES (1, 'علي')"));
    const QString file = QDir(t.tempPath()).filePath("T_NR_93(1393_08_01).BAK");
    if (goodFile) {
        QVERIFY(BackUp_DB(t.db(), file));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // Added after the backup was taken: a good file brings back one name, a corrupt one leaves
    // both.
    QVERIFY(q.exec("INSERT INTO PUser (Code_U, Name_U) VALUES (2, 'رضا')"));

    // The road: right, questions, connections released, window opened.
    bool started = false;
    InstallRestoreWindow();
    RestoreHooks().canRestore = [] { return true; };
    // These hooks capture locals by reference, so they are cleared at the end of the test, before
    // those locals go.
    RestoreHooks().releaseConnections = [&] { t.db().close(); };
    RestoreHooks().restartStartup = [&] { started = t.db().open(t.settings()); };
    ScriptedMessages messages({AnswerYes});
    RestoreJob job;
    job.target = t.settings();
    job.dbName = "T_NR_93";
    job.file = file;
    job.safetyFolder = t.tempPath();
    QVERIFY(Restore_File(job));
    QCOMPARE(messages.count(), 1); // the name matches: only the overwrite question
    QVERIFY(!t.db().isOpen());

    frmRestore *w = nullptr;
    // Restore_File returns only a bool, so the window it opened is looked up among the
    // application's top-level widgets.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<frmRestore *>(top))
            w = r;
    QVERIFY(w);
    QCOMPARE(lines(*w).at(1), QString("DateBase Name = T_NR_93"));
    auto *restore = w->findChild<QPushButton *>("cmdRestore");
    QTest::mouseClick(restore, Qt::LeftButton);
    // Keeps the event loop running until the outcome line appears, so the checks below see the
    // finished state.
    QTRY_VERIFY(lines(*w).contains(goodFile ? AdminText::RestoreDone : AdminText::RestoreFailed));
    // Success disables the button; after a failure it stays enabled.
    QCOMPARE(restore->isEnabled(), !goodFile);
    if (goodFile)
        QVERIFY(lines(*w).last().contains(QString::fromUtf8("ثانيه")));
    QCOMPARE(w->restored(), goodFile);

    QTest::mouseClick(w->findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
    // Set only if the restart hook managed to reopen the database, which the queries below depend
    // on.
    QVERIFY(started);
    QCOMPARE(names(t.db()), (goodFile ? QStringList{"علي"} : QStringList{"علي", "رضا"}));
    QCOMPARE(Update_DB(t.db(), SchemaKind::Main), UpgradeResult::UpToDate);
    // A safety copy was taken in the program folder.
    QCOMPARE(QDir(t.tempPath() + "/Back_Before_Restore/T_NR_93").entryList(QDir::Files).size(), 1);
    RestoreHooks() = RestoreServices();
}

QTEST_MAIN(TstRestoreWindow)
#include "tst_restorewindow.moc"
