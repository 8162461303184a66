/*
 * Drives the SQL console window as a user would: a statement goes into txtSQL, a click on cmdSave
 * runs it, and the outcome is read from the MSH grid, the ListError list and the database. Each
 * Console sets up a schema with two PUser rows before it opens the form. Rows reach the grid
 * through fakeFill, which initTestCase installs before the first statement runs. Questions are
 * answered by a ScriptedMessages object, which has to exist before the statement is run.
 * IsPlainRead and WithoutLiterals are tested directly, without a window.
 */
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "core/SqlConsole.h"
#include "support/TestDatabase.h"
#include "core/UpgradeReport.h"
#include "core/UpgradeTexts.h"
#include "ui/frmSQL.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stands in for the report module's filler: every row into the grid.
bool fakeFill(QTableView *grid, Database &conn, const QString &sql, const QVariantList &, bool, int, int, int, bool)
{
    QSqlQuery q(conn.sql());
    if (!q.exec(sql)) {
        // The failure is reported as well as returned, so the console has an error to list;
        // refusedStatementIsListed depends on it.
        ReportDbFailure(QStringLiteral("FillReportGrid"), q.lastError(), conn.dialect(), sql);
        return false;
    }
    // setModel() does not take ownership, so the grid is made the parent and deletes the model
    // with itself.
    auto *model = new QStandardItemModel(grid);
    while (q.isSelect() && q.next()) {
        QList<QStandardItem *> row;
        // A NULL becomes an item with empty text, so a row that starts with one still counts as a
        // row.
        for (int c = 0; c < q.record().count(); ++c)
            row << new QStandardItem(q.value(c).toString());
        model->appendRow(row);
    }
    grid->setModel(model);
    return true;
}

// Returns -1 when the query fails, so a missing table is not mistaken for an empty one.
int count(Database &db, const QString &table)
{
    QSqlQuery q(db.sql());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next() ? q.value(0).toInt() : -1;
}
} // namespace

class TstFrmSql : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Static, because the folder has to outlive this slot; a local one would be removed before
        // the first test writes its log.
        static QTemporaryDir home; // logs of the error road stay in the test's folder
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        GridHooks().fillReportGrid = fakeFill;
    }
    void classification_data();
    void classification();
    void selectShowsItsRows();
    void writeAsksFirst_data();
    void writeAsksFirst();
    void readsCannotWrite();
    void refusedStatementIsListed();
    void consoleRight();
    void statementLoggedWithoutLiterals_data();
    void statementLoggedWithoutLiterals();

private:
    // The order of the members matters: the form is destroyed first, while the database it works
    // on still exists.
    struct Console
    {
        TestDatabase t;
        std::unique_ptr<frmSQL> form;
        Console()
        {
            BuildSchema(t.db(), SchemaKind::Main);
            QSqlQuery q(t.db().sql());
            q.exec("INSERT INTO PUser (Code_U, Name_U) VALUES (1, 'علي')");
            q.exec("INSERT INTO PUser (Code_U, Name_U) VALUES (2, 'رضا')");
            form = std::make_unique<frmSQL>(t.settings());
            form->show();
        }
        // The click is handled before mouseClick() returns, so callers read the grid and the list
        // straight away.
        void run(const QString &sql)
        {
            form->findChild<QPlainTextEdit *>("txtSQL")->setPlainText(sql);
            QTest::mouseClick(form->findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
        }
        QTableView *grid() { return form->findChild<QTableView *>("MSH"); }
        QListWidget *list() { return form->findChild<QListWidget *>("ListError"); }
    };
};

void TstFrmSql::classification_data()
{
    QTest::addColumn<QString>("sql");
    // True only for a statement that can run without asking the user first.
    QTest::addColumn<bool>("read");
    QTest::newRow("lower case select") << "select * from Sanad" << true;
    QTest::newRow("leading blanks") << "   SELECT 1" << true;
    QTest::newRow("in brackets") << "(SELECT 1)" << true;
    QTest::newRow("comment first") << "-- list\nselect 1" << true;
    QTest::newRow("word in a text") << "select 'delete' as x" << true;
    QTest::newRow("cte read") << "WITH a AS (SELECT 1 AS x) SELECT x FROM a" << true;
    QTest::newRow("trailing semicolon") << "SELECT 1;" << true;
    QTest::newRow("update") << "UPDATE PUser SET Name_U = 'x'" << false;
    // The semicolon alone is harmless, as the trailing one above shows; what follows it makes this
    // a write.
    QTest::newRow("second statement") << "SELECT 1; DELETE FROM PUser" << false;
    QTest::newRow("select into") << "SELECT * INTO Copy FROM PUser" << false;
    // Begins with WITH and ends in a SELECT, yet deletes rows, so neither the first nor the last
    // verb settles the case.
    QTest::newRow("cte delete") << "WITH d AS (DELETE FROM PUser RETURNING *) SELECT * FROM d" << false;
    QTest::newRow("locking read") << "SELECT * FROM PUser FOR UPDATE" << false;
    QTest::newRow("empty") << "" << false;
}

void TstFrmSql::classification()
{
    QFETCH(QString, sql);
    QFETCH(bool, read);
    QCOMPARE(IsPlainRead(sql), read);
}

void TstFrmSql::selectShowsItsRows()
{
    Console c;
    QVERIFY(c.form->isConnected());
    // No answers are scripted, because a plain read must not ask anything.
    ScriptedMessages messages;
    c.run("  select Code_U, Name_U from PUser order by Code_U");
    QCOMPARE(messages.count(), 0);
    QVERIFY(c.grid()->isVisible());
    QVERIFY(!c.list()->isVisible());
    QCOMPARE(c.grid()->model()->rowCount(), 2);
    QCOMPARE(c.grid()->model()->index(1, 1).data().toString(), QString("رضا"));
    // In the order the statement names them, the first at the right edge.
    QCOMPARE(c.grid()->horizontalHeader()->visualIndex(0), 0);
    // A first cell that is empty is still a row.
    c.run("SELECT NULL AS a, 1 AS b");
    QVERIFY(c.grid()->isVisible());
    // No rows: the success line.
    c.run("SELECT Code_U FROM PUser WHERE Code_U = 99");
    QVERIFY(!c.grid()->isVisible());
    QCOMPARE(c.list()->item(0)->text(), AdminText::ConsoleDone);
}

void TstFrmSql::writeAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    // Rows remaining of the two that Console inserted.
    QTest::addColumn<int>("left");
    QTest::newRow("no changes nothing") << int(AnswerNo) << 2;
    QTest::newRow("yes deletes") << int(AnswerYes) << 0;
}

void TstFrmSql::writeAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    Console c;
    ScriptedMessages messages({answer});
    c.run("DELETE FROM PUser");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.asked().first().prompt, AdminText::ConsoleAskWrite);
    QCOMPARE(messages.asked().first().type, MessageType::ErrorQuestion);
    QCOMPARE(messages.asked().first().title, AdminText::ConsoleCaption);
    QCOMPARE(count(c.t.db(), "PUser"), left);
    if (answer == AnswerYes) {
        QCOMPARE(c.list()->count(), 1);
        QCOMPARE(c.list()->item(0)->text(), AdminText::ConsoleDone);
        QVERIFY(!c.grid()->isVisible());
    } else {
        // Refusing the question leaves no line at all, neither a success nor an error.
        QCOMPARE(c.list()->count(), 0);
    }
}

void TstFrmSql::readsCannotWrite()
{
    Console c;
    // Every question is answered with yes by default, which the UPDATE below needs to go through.
    ScriptedMessages messages({}, AnswerYes);
    if (TestDatabase::engine() == Dialect::PostgreSQL) {
        // Reads like a query, writes a sequence: the read-only transaction refuses.
        c.run("SELECT nextval(pg_get_serial_sequence('puser', 'id_u'))");
        QVERIFY(c.list()->item(0)->text().startsWith("Error "));
    }
    // The connection is writable again afterwards (after the question).
    c.run("UPDATE PUser SET Name_U = 'x' WHERE Code_U = 1");
    QCOMPARE(c.list()->item(0)->text(), AdminText::ConsoleDone);
    QSqlQuery q(c.t.db().sql());
    // Read back from the database, since the success line alone would not prove that the change
    // was stored.
    QVERIFY(q.exec("SELECT Name_U FROM PUser WHERE Code_U = 1") && q.next());
    QCOMPARE(q.value(0).toString(), QString("x"));
}

void TstFrmSql::refusedStatementIsListed()
{
    Console c;
    ScriptedMessages messages;
    c.run("select * from No_Such_Table");
    QCOMPARE(c.list()->count(), 1);
    QVERIFY(c.list()->item(0)->text().startsWith("Error "));
    QVERIFY(c.list()->item(0)->text().contains(" : "));
    QVERIFY(!c.grid()->isVisible());
    // An empty statement does nothing.
    c.run("   ");
    // Still the one line of the failed statement: a blank statement neither adds a line nor clears
    // the list.
    QCOMPARE(c.list()->count(), 1);
}

void TstFrmSql::consoleRight()
{
    // rightCheck() returns a reference to the stored check, so assigning to it replaces the check
    // that userMayOpen() asks.
    frmSQL::rightCheck() = [] { return false; };
    QVERIFY(!frmSQL::userMayOpen());
    frmSQL::rightCheck() = [] { return true; };
    QVERIFY(frmSQL::userMayOpen());
    // The check is shared by the whole program run, so it is emptied again for the tests that
    // follow.
    frmSQL::rightCheck() = nullptr;
}

QTEST_MAIN(TstFrmSql)
void TstFrmSql::statementLoggedWithoutLiterals_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("logged");
    // The doubled quote belongs to the text, so 'x''y' becomes one mark and not two.
    QTest::newRow("string") << "UPDATE PUser SET Pass = 'x''y' WHERE Code_U = 12"
                            << "UPDATE PUser SET Pass = ? WHERE Code_U = ?";
    // The minus is an operator and stays, while exponent and hex digits go with their number. The
    // digits in T_NR_100 and a1 are parts of names and are kept.
    QTest::newRow("numbers") << "SELECT -1.5e+3, .5, 0x1F FROM T_NR_100 WHERE a1 = 7"
                             << "SELECT -?, ?, ? FROM T_NR_100 WHERE a1 = ?";
    QTest::newRow("quoted identifier stays") << "SELECT \"Pass 1\" FROM x WHERE y = 'secret'"
                                             << "SELECT \"Pass 1\" FROM x WHERE y = ?";
    // In an E string the backslash keeps the next quote from ending the text, so the whole of it
    // is one mark; the E itself stays.
    QTest::newRow("escaped string") << "SELECT E'a\\'b' || 'c'"
                                    << "SELECT E? || ?";
    // $q$ encloses a text, but $1 is a placeholder without a value and is logged as it is.
    QTest::newRow("dollar quoted") << "SELECT $q$ secret $q$, $1"
                                   << "SELECT ?, $1";
    // Each comment turns into one blank and the line break between them stays, hence two blanks on
    // either side of it.
    QTest::newRow("comments go") << "SELECT 1 -- the password is x\n/* or y */ FROM z"
                                 << "SELECT ?  \n  FROM z";
    // Treating the backslash as an escape here would end the first text at the opening quote of
    // the second, and the word secret would be logged in clear.
    QTest::newRow("a backslash ends nothing in a plain string") << "SELECT 'C:\\' , 'secret'"
                                                                << "SELECT ? , ?";
    // Without a closing quote everything to the end counts as the text, so a broken statement does
    // not reveal it either.
    QTest::newRow("unclosed string") << "SELECT 'abc"
                                     << "SELECT ?";
}

void TstFrmSql::statementLoggedWithoutLiterals()
{
    QFETCH(QString, sql);
    // QTEST compares with the current row's logged column itself, so that column is not fetched.
    QTEST(WithoutLiterals(sql), "logged");
}

#include "tst_frmsql.moc"
