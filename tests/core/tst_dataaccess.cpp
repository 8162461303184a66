/*
 * Runs the data-access helpers against a real test database and checks what reaches the caller,
 * the user and the log files. Before each test the home folder is replaced by a temporary one and
 * the form hooks by lambdas, so error windows become a counter and questions get their answers
 * from a ScriptedMessages list. The database tests create their own tables with exec, call the
 * helper under test, and then read the tables back to see what was stored. The settings tests
 * write or damage the setting file, load it with Mdl_Server_Setting and compare the global values
 * it fills in. Those globals and the hooks are shared state, which is why init and cleanup frame
 * each data row.
 */
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/InstallSettings.h"
#include "core/Lookups.h"
#include "core/ProgressNotice.h"
#include "core/SqlConsole.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"
#include "platform/TextCipher.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Test columns travel through QVariant, so the enum must be a registered metatype before addColumn
// and QFETCH can name it. The macro has to stand at global scope, ahead of its first use.
Q_DECLARE_METATYPE(MessageType)

// The data-access helpers, the error road and the server settings file, on
// the engine the environment names.
class TstDataAccess : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each data row, not once per function, so four
    // rows of databaseFailures get four separate home folders.
    void init();
    void cleanup();

    // A slot ending in _data runs first and supplies the rows for the slot of the same name
    // without the ending. The pairing is by name alone, so both must be renamed together.
    void databaseFailures_data();
    void databaseFailures();
    void contentionIsToldAsSuch();
    void lostConnectionAsksToReconnect_data();
    void lostConnectionAsksToReconnect();
    void lostConnectionInsideTransactionIsNotRepeated_data();
    void lostConnectionInsideTransactionIsNotRepeated();
    void namesAreStoredAndFoundAsPlainText_data();
    void namesAreStoredAndFoundAsPlainText();
    void failedSecondStatementLeavesNothing();
    void findHelpersResults();
    void deleteAnsweredNoRunsNothing();
    void nextFreeCode_data();
    void nextFreeCode();
    void comboRowsKeepTheirIds();

    void shortSettingFileIsRepaired();
    void truncatedSettingFileKeepsWhatItHolds_data();
    void truncatedSettingFileKeepsWhatItHolds();
    void settingPathThatIsNoFileIsRefused();
    void installFileThatIsNoFileIsNotRead();
    void settingFileCutInsideThePassword();
    void settingValuesAreReadBackWhole_data();
    void settingValuesAreReadBackWhole();
    void unreadableSettingValueIsTold_data();
    void unreadableSettingValueIsTold();
    void refusedServerLoginIsToldAsSuch_data();
    void refusedServerLoginIsToldAsSuch();
    void serverValue_data();
    void serverValue();
    void missingMainDatabaseIsCreatedOnce();

    void splitToWhere_data();
    void splitToWhere();
    void logLineNumberForm_data();
    void logLineNumberForm();
    void validateField_data();
    void validateField();
    void cipherRoundTrip_data();
    void cipherRoundTrip();

private:
    QString readFile(const QString &name) const;
    // Held by pointer so that cleanup can end its life at a chosen moment: deleting it removes the
    // folder with the settings, logs and any embedded database in it.
    QTemporaryDir *m_home = nullptr;
    // What the currentForm hook returns. A plain QObject is enough, since the tests compare
    // nothing of it but its windowTitle property.
    QObject *m_window = nullptr;
    // Counts calls of the showErrorWindow hook. Tests expect 0 where a failure is told by an
    // ordinary message and 1 where it takes the error window.
    int m_errorWindows = 0;
};

// The home variable is set before the start values are, because the tests look for the logs and
// the default data folder below this directory. The two hooks capture this object, so they must
// not outlive the test; cleanup replaces them.
void TstDataAccess::init()
{
    m_home = new QTemporaryDir;
    qputenv("MELVORAN_HOME", m_home->path().toUtf8());
    SetDataAccessStartValues();
    m_window = new QObject;
    m_window->setProperty("windowTitle", QStringLiteral("پنجره آزمايش"));
    m_errorWindows = 0;
    Forms().currentForm = [this] { return m_window; };
    Forms().showErrorWindow = [this](const QString &, const QString &) { ++m_errorWindows; };
}

// The hooks go first, as their lambdas point into this object and its window. The main connection
// is closed before the home folder is deleted, because with the embedded engine the main database
// is a file inside that folder.
void TstDataAccess::cleanup()
{
    Forms() = FormService();
    Shell() = ShellService();
    NewDatabaseBuilder() = nullptr;
    MainConnection().close();
    delete m_window;
    m_window = nullptr;
    delete m_home;
    m_home = nullptr;
}

// A file that cannot be opened gives an empty string, the same as an empty file. Tests that must
// know whether a log was created at all therefore ask QFile::exists instead.
QString TstDataAccess::readFile(const QString &name) const
{
    QFile f(m_home->path() + QStringLiteral("/Error/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

namespace {
// Prepares tables and rows directly through QSqlQuery, past the MDL_ helpers, so that a fixture
// adds no log line and no message to those a test counts. The SQL and the driver's text go to the
// test output, as QVERIFY alone would show just the failed expression.
bool exec(Database &db, const QString &sql)
{
    QSqlQuery q(db.sql());
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

// The three constraints here are the ones databaseFailures breaks one at a time. Later checks
// count on exactly one parent (code 10) and one child (Num_K 5). A QVERIFY that fails in this
// function records the failure and returns from here, not from the calling test.
void makeParentChild(Database &db)
{
    QVERIFY(exec(db, QStringLiteral("CREATE TABLE Parent (ID_P INTEGER PRIMARY KEY, Code_P INTEGER NOT NULL UNIQUE)")));
    // SQLite enforces REFERENCES just on connections that have foreign keys switched on, so the
    // rows about references also test how the connection was opened.
    QVERIFY(exec(db, QStringLiteral("CREATE TABLE Child (ID_C INTEGER PRIMARY KEY, "
                                    "ID_P INTEGER NOT NULL REFERENCES Parent (ID_P), "
                                    "Num_K INTEGER NOT NULL CHECK (Num_K >= 0))")));
    QVERIFY(exec(db, QStringLiteral("INSERT INTO Parent VALUES (1, 10)")));
    QVERIFY(exec(db, QStringLiteral("INSERT INTO Child VALUES (1, 1, 5)")));
}
} // namespace

void TstDataAccess::databaseFailures_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("message");
    // False means the message is expected with an empty title, true that it carries the title of
    // the current window. The duplicate key is the one row without a title.
    QTest::addColumn<bool>("windowTitled");
    // A refusal shows the warning picture, a change that failed the error one.
    QTest::addColumn<MessageType>("type");

    // Parent 1 already holds code 10, so the new key 2 is fine and it is the UNIQUE on Code_P that
    // refuses the row.
    QTest::newRow("duplicate key") << QStringLiteral("INSERT INTO Parent (ID_P, Code_P) VALUES (?, ?)")
                                   << QVariantList{2, 10} << CoreTexts::DuplicateCode << false << MessageType::Warning;
    QTest::newRow("delete of a referenced row")
        << QStringLiteral("DELETE FROM Parent WHERE ID_P = ?") << QVariantList{1} << CoreTexts::RowInUse << true
        << MessageType::Warning;
    // No parent has the key 99. This breaks the same REFERENCES as the delete above but from the
    // child's side, and the user must get a different message for it.
    QTest::newRow("insert with a missing reference")
        << QStringLiteral("INSERT INTO Child (ID_C, ID_P, Num_K) VALUES (?, ?, ?)") << QVariantList{2, 99, 1}
        << CoreTexts::CodeNotFound << true << MessageType::Warning;
    QTest::newRow("update refused by a check")
        << QStringLiteral("UPDATE Child SET Num_K = ? WHERE ID_C = ?") << QVariantList{-5, 1}
        << CoreTexts::ChangeRefused << true << MessageType::Error;
}

void TstDataAccess::databaseFailures()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, message);
    QFETCH(bool, windowTitled);
    QFETCH(MessageType, type);

    TestDatabase t;
    QVERIFY(t.isOpen());
    makeParentChild(t.db());
    ScriptedMessages answers;
    // The log line starts with the error number and this global date, so it is fixed here to make
    // the start of the line predictable.
    Today = QStringLiteral("1393/08/01");

    QVERIFY(!MDL_Command_Recordset(t.db(), sql, values));

    // A refusal costs the user one message and no error window, while the error number stays
    // readable in LastErrNumber for the caller.
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), message);
    QCOMPARE(answers.asked().last().type, type);
    QCOMPARE(answers.asked().last().title, windowTitled ? m_window->property("windowTitle").toString() : QString());
    QCOMPARE(m_errorWindows, 0);
    QCOMPARE(LastErrNumber, int(ErrIntegrity));

    // Empty parts are skipped because the line ends with a line break. The log keeps the statement
    // as it was passed, with its question marks, which is why the line can be compared with sql
    // itself.
    const QStringList lines = readFile(QStringLiteral("Log.log")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("-2147217873 1393/08/01")));
    QVERIFY(lines.first().contains(QStringLiteral("MDL_Command_Recordset")));
    QVERIFY(lines.first().endsWith(sql));
    // Refusals by a constraint go to Log.log alone. A lost connection, tested further down, writes
    // to both files.
    QVERIFY(!QFile::exists(m_home->path() + QStringLiteral("/Error/Error.log")));

    // Nothing of the refused statement was stored.
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Parent")).toInt(), 1);
    // The sum 5 covers both child cases: the refused update would have made it -5 and the refused
    // insert 6.
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT SUM(Num_K) FROM Child")).toInt(), 5);
}

// A statement that finds its rows held by another workstation's open
// transaction says so in the program's words, not as a repeated code.
void TstDataAccess::contentionIsToldAsSuch()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    makeParentChild(t.db());
    const bool sqlite = TestDatabase::engine() == Dialect::SQLite;
    // With no busy timeout SQLite reports the lock at once. Both connections live in this one
    // thread, so any waiting would be in vain: the holder cannot finish while the test waits.
    if (sqlite)
        QVERIFY(exec(t.db(), QStringLiteral("PRAGMA busy_timeout = 0")));
    Database other;
    QVERIFY(other.open(t.settings()));
    // Declared after its connection, so it is destroyed first and rolls back while the connection
    // still exists. It is not committed, and the code 11 is gone afterwards.
    Transaction holding(other);
    QVERIFY(holding.isActive());
    QVERIFY(exec(other, QStringLiteral("UPDATE Parent SET Code_P = 11 WHERE ID_P = 1")));
    ScriptedMessages answers;
    // SQLite locks the whole database for writing, so a plain second update meets the lock.
    // PostgreSQL would let that update wait for the row, so NOWAIT is used to get an immediate
    // error from the same conflict.
    QVERIFY(!MDL_Command_Recordset(t.db(),
                                   sqlite
                                       ? QStringLiteral("UPDATE Parent SET Code_P = 12 WHERE ID_P = ?")
                                       : QStringLiteral("SELECT Code_P FROM Parent WHERE ID_P = ? FOR UPDATE NOWAIT"),
                                   {1}));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), CoreTexts::BusyElsewhere);
    QCOMPARE(m_errorWindows, 0);
}

namespace {
// Ends another session from the server side, through an admin connection of its own. The victim's
// client is not told and finds out with its next statement, which is the situation the callers
// want to test. False covers a failed login as well as a backend that did not end in time.
bool terminateBackend(const QVariant &pid)
{
    Database admin;
    if (!admin.open(TestDatabase::adminSettings()))
        return false;
    QSqlQuery q(admin.sql());
    // The timeout makes the call wait until the backend has ended.
    q.prepare(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"));
    q.addBindValue(pid.toInt());
    return q.exec() && q.next() && q.value(0).toBool();
}
} // namespace

void TstDataAccess::lostConnectionAsksToReconnect_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes reopens and repeats") << int(AnswerYes);
    QTest::newRow("no returns the failure") << int(AnswerNo);
}

void TstDataAccess::lostConnectionAsksToReconnect()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("an embedded database has no connection to lose");
    QFETCH(int, answer);
    TestDatabase t;
    QVERIFY(t.isOpen());
    // The backend's process id names the session to end and later shows whether the helper is
    // still on the same one.
    const QVariant pid = MDL_Find_Data(t.db(), QStringLiteral("SELECT pg_backend_pid()"));
    QVERIFY(pid.isValid());
    QVERIFY(terminateBackend(pid));

    ScriptedMessages answers({answer});
    // The bound value shows that a repeat carries its parameters along: 41 has to be bound again
    // on the new connection for the result to be 42.
    const QVariant v = MDL_Find_Data(t.db(), QStringLiteral("SELECT ? + 1"), {41});

    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), CoreTexts::ReconnectQuestion);
    QCOMPARE(answers.asked().first().type, MessageType::WarningQuestion);
    QCOMPARE(answers.asked().first().title, CoreTexts::ReconnectTitle);
    if (answer == AnswerYes) {
        QCOMPARE(v.toInt(), 42);
        QCOMPARE(m_errorWindows, 0);
        // A different process id proves that the answer came over a new session.
        QVERIFY(MDL_Find_Data(t.db(), QStringLiteral("SELECT pg_backend_pid()")) != pid);
    } else {
        QVERIFY(!v.isValid());
        QCOMPARE(m_errorWindows, 1);
        QCOMPARE(LastErrNumber, int(ErrConnection));
        // MDL_Find_Data was called, but the log names MDL_Open_Recordset, because that is where
        // the read fails and is reported.
        QVERIFY(readFile(QStringLiteral("Log.log")).contains(QStringLiteral("MDL_Open_Recordset")));
        QVERIFY(readFile(QStringLiteral("Error.log")).contains(QStringLiteral("MDL_Open_Recordset")));
    }
}

void TstDataAccess::lostConnectionInsideTransactionIsNotRepeated_data()
{
    QTest::addColumn<bool>("consoleRead");
    QTest::newRow("a save") << false;
    QTest::newRow("the console's read-only read") << true;
}

// Outside a transaction a lost connection leads to a question and a repeat; inside one it must
// lead to a plain failure. Both rows check that no question is asked and that the connection no
// longer counts as being in a transaction once the scope has ended.
void TstDataAccess::lostConnectionInsideTransactionIsNotRepeated()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("an embedded database has no connection to lose");
    QFETCH(bool, consoleRead);
    TestDatabase t;
    QVERIFY(exec(t.db(), QStringLiteral("CREATE TABLE Probe (ID_P INTEGER PRIMARY KEY)")));
    const QVariant pid = MDL_Find_Data(t.db(), QStringLiteral("SELECT pg_backend_pid()"));
    // Yes is scripted on purpose: if the question were asked after all, the statement would be
    // repeated and the checks below would notice it.
    ScriptedMessages answers({AnswerYes});
    if (consoleRead) {
        // Run again on a new connection, the read would no longer be
        // inside its read-only transaction.
        ReadOnlyScope scope(t.db());
        QVERIFY(scope.isActive());
        QVERIFY(terminateBackend(pid));
        QVERIFY(!MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Probe")).isValid());
        QCOMPARE(answers.count(), 0);
    } else {
        Transaction tr(t.db());
        QVERIFY(MDL_Command_Recordset(t.db(), QStringLiteral("INSERT INTO Probe VALUES (?)"), {1}));
        QVERIFY(terminateBackend(pid));
        // The first insert went with the connection: running the second
        // again on a new connection would store half a save.
        QVERIFY(!MDL_Command_Recordset(t.db(), QStringLiteral("INSERT INTO Probe VALUES (?)"), {2}));
        QCOMPARE(answers.count(), 0);
    }
    QVERIFY(!t.db().inTransaction());
    // Reopening is left to the caller here. The count of 0 then shows that the server dropped the
    // first insert and that the second was not stored.
    QVERIFY(t.db().reopen());
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(), 0);
}

// Each name holds an apostrophe, which would end a string literal if the name were pasted into the
// SQL text. The last one would also drop the very table it is stored in.
void TstDataAccess::namesAreStoredAndFoundAsPlainText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << QStringLiteral("كيلوي 'ويژه'");
    QTest::newRow("sql fragment") << QStringLiteral("x' OR '1'='1");
    QTest::newRow("statement") << QStringLiteral("a'); DROP TABLE A_T_Vahed; --");
}

void TstDataAccess::namesAreStoredAndFoundAsPlainText()
{
    QFETCH(QString, name);
    TestDatabase t;
    QVERIFY(exec(t.db(), QStringLiteral("CREATE TABLE A_T_Vahed (ID_VH INTEGER PRIMARY KEY, Name_VH VARCHAR(50))")));
    QVERIFY(exec(t.db(), QStringLiteral("INSERT INTO A_T_Vahed VALUES (1, 'عدد')")));
    QVERIFY(MDL_Command_Recordset(t.db(), QStringLiteral("INSERT INTO A_T_Vahed VALUES (?, ?)"), {7, name}));

    // The number 10 selects the look-up on A_T_Vahed, and the name must match exactly. The stored
    // "x' OR '1'='1" is therefore not found by searching for "x", and a name unknown to the table
    // gives an invalid value, not an error.
    QCOMPARE(FindIdByName(t.db(), 10, name).toInt(), 7);
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT Name_VH FROM A_T_Vahed WHERE ID_VH = ?"), {7}).toString(),
             name);
    // Two rows, the prepared one and the new one, also prove that the table still exists.
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM A_T_Vahed")).toInt(), 2);
    QVERIFY(!FindIdByName(t.db(), 10, QStringLiteral("x")).isValid());
    QVERIFY(!FindIdByName(t.db(), 5, name).isValid()); // a kind without a look-up
}

// The inner block ends the transaction without a commit, which must undo the first insert although
// that one succeeded. The counts are taken after the block, since PostgreSQL refuses further
// statements in a transaction that has had an error.
void TstDataAccess::failedSecondStatementLeavesNothing()
{
    TestDatabase t;
    makeParentChild(t.db());
    ScriptedMessages answers;
    {
        Transaction tr(t.db());
        QVERIFY(MDL_Command_Recordset(t.db(), QStringLiteral("INSERT INTO Parent VALUES (?, ?)"), {2, 20}));
        QVERIFY(!MDL_Command_Recordset(t.db(), QStringLiteral("INSERT INTO Child VALUES (?, ?, ?)"), {2, 99, 1}));
    }
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Parent")).toInt(), 1);
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Child")).toInt(), 1);
}

void TstDataAccess::findHelpersResults()
{
    TestDatabase t;
    QVERIFY(exec(t.db(), QStringLiteral("CREATE TABLE Probe (ID_P INTEGER PRIMARY KEY, Name_P VARCHAR(20), "
                                        "Code_P INTEGER, Sharh VARCHAR(20))")));
    QVERIFY(exec(t.db(), QStringLiteral("INSERT INTO Probe VALUES (1, 'الف', NULL, 'ب')")));

    // A missing row and a stored NULL both come back as an invalid QVariant, so a caller cannot
    // tell them apart by this helper.
    QVERIFY(!MDL_Find_Data(t.db(), QStringLiteral("SELECT Name_P FROM Probe WHERE ID_P = ?"), {2}).isValid());
    QVERIFY(!MDL_Find_Data(t.db(), QStringLiteral("SELECT Code_P FROM Probe WHERE ID_P = ?"), {1}).isValid());

    // The first column is returned and the following ones fill the out pointers in order. The
    // preset texts show which pointers were touched: a pointer beyond the last column keeps its
    // value, a NULL column clears it, and a query without a row changes none.
    QVariant out1 = QStringLiteral("keep1"), out2 = QStringLiteral("keep2");
    QVariant first = MDL_Find_DualData(t.db(), QStringLiteral("SELECT ID_P, Name_P FROM Probe"), {}, {&out1, &out2});
    QCOMPARE(first.toInt(), 1);
    QCOMPARE(out1.toString(), QStringLiteral("الف"));
    QCOMPARE(out2.toString(), QStringLiteral("keep2")); // only two columns
    first = MDL_Find_DualData(t.db(), QStringLiteral("SELECT ID_P, Code_P, Sharh FROM Probe"), {}, {&out1, &out2});
    QVERIFY(!out1.isValid()); // null becomes empty
    QCOMPARE(out2.toString(), QStringLiteral("ب"));
    out1 = QStringLiteral("keep");
    QVERIFY(!MDL_Find_DualData(t.db(), QStringLiteral("SELECT ID_P, Name_P FROM Probe WHERE ID_P = ?"), {9}, {&out1})
                 .isValid());
    QCOMPARE(out1.toString(), QStringLiteral("keep"));

    Recordset rs;
    // With 2 as the last argument the call succeeds but leaves the recordset closed; with 0 it is
    // open and already stands on the first row.
    QVERIFY(MDL_Open_Recordset(rs, t.db(), QStringLiteral("SELECT * FROM Probe"), {}, 2));
    QVERIFY(!rs.isOpen());
    QVERIFY(MDL_Open_Recordset(rs, t.db(), QStringLiteral("SELECT * FROM Probe"), {}, 0));
    // PostgreSQL folds unquoted column names to lower case while SQLite keeps Name_P as declared,
    // so look-up by name has to ignore case for one query to serve both engines.
    QCOMPARE(rs.value(QStringLiteral("name_p")).toString(), QStringLiteral("الف"));
    QCOMPARE(rs.value(QStringLiteral("NAME_P")).toString(), QStringLiteral("الف"));
    rs.moveNext();
    QVERIFY(rs.isEof());

    // The table argument may carry a WHERE with its own bound values. No ID_P is above 5, so there
    // is no maximum and the result is 1. Once 41 is stored the result is 42, and the NULL code of
    // row 1 does not disturb it.
    QCOMPARE(MDL_Max_Data(t.db(), QStringLiteral("Code_P"), QStringLiteral("Probe WHERE ID_P > ?"), {5}, 1).toInt(), 1);
    QVERIFY(exec(t.db(), QStringLiteral("INSERT INTO Probe VALUES (2, 'ج', 41, NULL)")));
    QCOMPARE(MDL_Max_Data(t.db(), QStringLiteral("Code_P"), QStringLiteral("Probe"), {}, 1).toInt(), 42);
}

void TstDataAccess::deleteAnsweredNoRunsNothing()
{
    TestDatabase t;
    makeParentChild(t.db());
    // The answers are used up in order: the first delete is told No, the second Yes.
    ScriptedMessages answers({AnswerNo, AnswerYes});
    const QString sql = QStringLiteral("DELETE FROM Child WHERE ID_C = ?");
    QVERIFY(!MDL_Delete_Recordset(t.db(), QStringLiteral("اين رديف"), sql, {1}));
    QCOMPARE(answers.lastPrompt(),
             CoreTexts::DeleteQuestionStart + QStringLiteral("اين رديف") + CoreTexts::DeleteQuestionEnd);
    QCOMPARE(answers.asked().last().title, CoreTexts::DeleteTitle);
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Child")).toInt(), 1);
    // A delete the user declined returns false like a failed one, but it is not an error and
    // leaves no log behind.
    QVERIFY(!QFile::exists(m_home->path() + QStringLiteral("/Error/Log.log")));
    QVERIFY(MDL_Delete_Recordset(t.db(), QStringLiteral("اين رديف"), sql, {1}));
    QCOMPARE(MDL_Find_Data(t.db(), QStringLiteral("SELECT COUNT(*) FROM Child")).toInt(), 0);
}

void TstDataAccess::nextFreeCode_data()
{
    QTest::addColumn<QVariant>("max");
    QTest::addColumn<QVariant>("next");
    // No maximum means an empty table, and numbering starts at 1.
    QTest::newRow("empty") << QVariant() << QVariant(1);
    QTest::newRow("number") << QVariant(41) << QVariant(qlonglong(42));
    // A code stored as text is counted up as a number and padded back with zeros to its old
    // length: 0099 becomes 0100. When the number outgrows that length it gets longer, so 99
    // becomes 100 and is not cut.
    QTest::newRow("digits keep their width") << QVariant(QStringLiteral("0099")) << QVariant(QStringLiteral("0100"));
    QTest::newRow("digits overflow the width") << QVariant(QStringLiteral("99")) << QVariant(QStringLiteral("100"));
}

void TstDataAccess::nextFreeCode()
{
    QFETCH(QVariant, max);
    QFETCH(QVariant, next);
    QCOMPARE(NewCode(max), next);
}

// The list comes sorted by name, not by id: the entry with id 6 is first although 5 was inserted
// before it.
void TstDataAccess::comboRowsKeepTheirIds()
{
    TestDatabase t;
    QVERIFY(exec(t.db(), QStringLiteral("CREATE TABLE A_T_Vahed (ID_VH INTEGER PRIMARY KEY, Name_VH VARCHAR(50))")));
    QVERIFY(exec(t.db(), QStringLiteral("INSERT INTO A_T_Vahed VALUES (5, 'متر'), (6, 'عدد'), (7, 'متر')")));
    QList<ListRow> rows;
    QVERIFY(MDL_Combox_Rows(t.db(), 10, {}, rows));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).text, QStringLiteral("عدد"));
    QCOMPARE(rows.at(0).id.toInt(), 6);
    // Two entries of one name stay two choices with their own ids.
    QCOMPARE(rows.at(1).id.toInt() + rows.at(2).id.toInt(), 12);
    // A filter is an SQL condition together with its values, and it narrows the list to the two
    // rows of that name. Kind 7 has no list, which is reported by false and not by an empty
    // success.
    QVERIFY(MDL_Combox_Rows(t.db(), 10, {QStringLiteral("Name_VH = ?"), {QStringLiteral("متر")}}, rows));
    QCOMPARE(rows.size(), 2);
    QVERIFY(!MDL_Combox_Rows(t.db(), 7, {}, rows));
}

// Line order is the format of this file: server, login, enciphered password, data folder. With
// just the server present, loading must succeed, write the three missing lines from the defaults
// and keep the first one.
void TstDataAccess::shortSettingFileIsRepaired()
{
    QFile f(SettingFilePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("(Local)\n");
    f.close();

    QVERIFY(Mdl_Server_Setting());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    const InstallationSettings install;
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("(Local)"));
    QCOMPARE(lines.at(1), install.defaultLogin);
    QVERIFY(lines.at(2) != install.defaultPassword);
    // The password line has to differ from the plain text and still decipher to it with the
    // settings key.
    QCOMPARE(TextCipher::decipher(lines.at(2), install.settingsKey), install.defaultPassword);
    QCOMPARE(lines.at(3), m_home->path() + QStringLiteral("/Data/"));
    QCOMPARE(SqlLogin, install.defaultLogin);
    QCOMPARE(SqlPassword, install.defaultPassword);
    // Masking out reading and writing by the owner must leave nothing, so the rewritten file may
    // not be open to group or others, nor executable.
    QCOMPARE(f.permissions() &
                 ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::Permissions());
    QVERIFY(!readFile(QStringLiteral("Log.log")).contains(install.defaultPassword));
}

void TstDataAccess::truncatedSettingFileKeepsWhatItHolds_data()
{
    QTest::addColumn<int>("linesKept");
    QTest::newRow("server and login") << 2;
    QTest::newRow("no data folder") << 3;
}

void TstDataAccess::truncatedSettingFileKeepsWhatItHolds()
{
    QFETCH(int, linesKept);
    const QString dataDir = m_home->path() + QStringLiteral("/Elsewhere/");
    QVERIFY(WriteSettingFile(QStringLiteral("SRV\\5433"), QStringLiteral("office"), QStringLiteral("s3cret"), dataDir));
    QFile f(SettingFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList stored = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    // The file as a power cut leaves it.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The join puts no line break after the last kept line, so that line must be read even though
    // it is not terminated.
    f.write(stored.mid(0, linesKept).join(QLatin1Char('\n')).toUtf8());
    f.close();

    QVERIFY(Mdl_Server_Setting());
    const InstallationSettings install = LoadInstallationSettings();
    QCOMPARE(ServerName, QStringLiteral("SRV\\5433"));
    QCOMPARE(SqlLogin, QStringLiteral("office"));
    QCOMPARE(SqlPassword, linesKept >= 3 ? QStringLiteral("s3cret") : install.defaultPassword);
    QVERIFY(!DataDir.isEmpty());
}

void TstDataAccess::settingPathThatIsNoFileIsRefused()
{
    // A pipe in place of the file: reading it would wait for ever.
    const QByteArray path = QFile::encodeName(SettingFilePath());
    // Opening a pipe for reading blocks until someone writes to it, so the check for a regular
    // file has to come before the file is opened.
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    ScriptedMessages answers;
    QVERIFY(!Mdl_Server_Setting());
    QCOMPARE(m_errorWindows, 1);
    QVERIFY(readFile(QStringLiteral("Log.log")).contains(QStringLiteral("not a regular file")));
}

// Unlike the server settings, this file is optional: the same obstacle there stops the start with
// an error window, while here loading falls back to the built-in values. Writing is different
// again, as SetMasterLoginEnabled must answer false when it cannot store the choice.
void TstDataAccess::installFileThatIsNoFileIsNotRead()
{
    // A pipe in place of "Install.ini": the start goes on with the built-in
    // values instead of waiting for ever.
    const QByteArray path = QFile::encodeName(InstallationSettingsPath());
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    const InstallationSettings defaults;
    QVERIFY(!InstallationSettingsUsable());
    QCOMPARE(LoadInstallationSettings().settingsKey, defaults.settingsKey);
    QVERIFY(LoadMasterLoginSetting().enabled);
    QVERIFY(!SetMasterLoginEnabled(false));
    QFile::remove(InstallationSettingsPath());
}

// A power cut inside the password line: the start goes on with the
// default password (a refused login then offers the server settings).
void TstDataAccess::settingValuesAreReadBackWhole_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("folder"); // under the test's home
    // The values are chosen around quoting: a comma, quotes in the middle of a value, and values
    // that begin and end with a quote. A login made of two quote characters must come back as
    // those two characters and not as an empty value.
    QTest::newRow("comma in the data folder") << "(Local)"
                                              << "SA"
                                              << "/srv/books,2026/";
    QTest::newRow("quotes and commas") << "SRV\\5433"
                                       << "o\"ff,ice"
                                       << "/a \"b\", c/";
    QTest::newRow("quoted as a whole") << "\"SRV\""
                                       << "\"\""
                                       << "/\"x\"/";
}

void TstDataAccess::settingValuesAreReadBackWhole()
{
    QFETCH(QString, server);
    QFETCH(QString, login);
    QFETCH(QString, folder);
    const QString dataDir = m_home->path() + folder;
    const QString password = QStringLiteral("p,w\"d");
    // Twice: what the settings window saves after a start is what it read.
    for (int round = 0; round < 2; ++round) {
        // The second round writes the folder just as it was read. Quotes that were left on or
        // doubled by one round would show up as a difference here.
        QVERIFY(WriteSettingFile(server, login, password, round == 0 ? dataDir : DataDir));
        QVERIFY(Mdl_Server_Setting());
        QCOMPARE(ServerName, server);
        QCOMPARE(SqlLogin, login);
        QCOMPARE(SqlPassword, password);
        QCOMPARE(DataDir, dataDir);
    }
    QCOMPARE(m_errorWindows, 0);
}

void TstDataAccess::unreadableSettingValueIsTold_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("logged");
    QTest::newRow("quote not closed") << QByteArray("(Local)\nSA\nx\n\"/srv/books,2026/\n")
                                      << "line 4: a quoted value is not closed";
    QTest::newRow("text after the quote")
        << QByteArray("(Local)\n\"SA\"x\nx\n/srv/\n") << "line 2: text follows a quoted value";
}

void TstDataAccess::unreadableSettingValueIsTold()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, logged);
    QFile f(SettingFilePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    ScriptedMessages answers;
    // Cleared beforehand so that the check below can show that a failed load leaves the global
    // alone instead of storing half a value.
    DataDir.clear();
    QVERIFY(!Mdl_Server_Setting());
    QCOMPARE(m_errorWindows, 1);
    QVERIFY(readFile(QStringLiteral("Log.log")).contains(logged));
    QVERIFY(DataDir.isEmpty());
    // A line break is what no line holds: such a value is not written.
    QVERIFY(!WriteSettingFile(QStringLiteral("(Local)"), QStringLiteral("SA"), QString(), QStringLiteral("/a\nb/")));
}

// Damage to the password is tolerated where a broken quote is not: loading succeeds, keeps the
// login and takes the default password.
void TstDataAccess::settingFileCutInsideThePassword()
{
    const InstallationSettings install = LoadInstallationSettings();
    QVERIFY(WriteSettingFile(QStringLiteral("SRV\\5433"), QStringLiteral("office"), QStringLiteral("s3cret"),
                             m_home->path() + QStringLiteral("/Data/")));
    QFile f(SettingFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList stored = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    // The line is hex, two digits to a byte. Taking one digit off an even length, say 12 to 11,
    // leaves half a byte that cannot be deciphered; with an odd start the cut would restore whole
    // pairs and test nothing.
    QVERIFY(stored.at(2).size() % 2 == 0); // cut to an odd length: no longer pairs of hex digits
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((stored.mid(0, 2).join(QLatin1Char('\n')) + QLatin1Char('\n') + stored.at(2).chopped(1)).toUtf8());
    f.close();
    ScriptedMessages answers;
    QVERIFY(Mdl_Server_Setting());
    QCOMPARE(SqlLogin, QStringLiteral("office"));
    QCOMPARE(SqlPassword, install.defaultPassword);
}

void TstDataAccess::refusedServerLoginIsToldAsSuch_data()
{
    QTest::addColumn<bool>("serverThere");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown login") << true << CoreTexts::ServerLoginRefused;
    QTest::newRow("no server") << false << CoreTexts::ChangeServerQuestion;
}

// A server that answers but refuses the login and a server that cannot be reached need different
// messages. Reading the settings succeeds in both rows, and the failure appears when the first
// connection is opened.
void TstDataAccess::refusedServerLoginIsToldAsSuch()
{
    if (TestDatabase::engine() != Dialect::PostgreSQL)
        QSKIP("the embedded engine has no login");
    QFETCH(bool, serverThere);
    QFETCH(QString, message);
    const ConnectionSettings admin = TestDatabase::adminSettings();
    // The test cluster trusts any password, so a login it does not know
    // stands for the wrong password.
    const int port = serverThere ? (admin.port > 0 ? admin.port : 5432) : 1;
    QVERIFY(WriteSettingFile(admin.host + QStringLiteral("\\") + QString::number(port),
                             QStringLiteral("no_such_login_x"), QStringLiteral("wrong"), QString()));
    QVERIFY(Mdl_Server_Setting());
    ScriptedMessages answers({AnswerNo});
    QVERIFY(!MDL_First_Open_Connection());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), message);
    // Either way the user gets one message and no error window, and the password that was tried
    // must not appear in the log.
    QCOMPARE(m_errorWindows, 0);
    QVERIFY(!readFile(QStringLiteral("Log.log")).contains(QStringLiteral("wrong")));
}

// The text before the backslash is the host and the text after it the instance, with TOLPAN used
// when there is none. A numeric instance is also the port: 5433 gives port 5433 and instance
// "5433", while INST gives port 0. An empty server, a dot or (Local) in either case selects the
// embedded engine.
void TstDataAccess::serverValue_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("instance");

    QTest::newRow("local") << QStringLiteral("(Local)") << false << QStringLiteral("(Local)") << 0
                           << QStringLiteral("TOLPAN");
    QTest::newRow("local lower case with instance")
        << QStringLiteral("(local)\\INST") << false << QStringLiteral("(local)") << 0 << QStringLiteral("INST");
    QTest::newRow("dot") << QStringLiteral(".") << false << QStringLiteral(".") << 0 << QStringLiteral("TOLPAN");
    QTest::newRow("empty") << QString() << false << QString() << 0 << QStringLiteral("TOLPAN");
    QTest::newRow("host") << QStringLiteral("SRV") << true << QStringLiteral("SRV") << 0 << QStringLiteral("TOLPAN");
    QTest::newRow("host and port") << QStringLiteral("10.0.0.5\\5433") << true << QStringLiteral("10.0.0.5") << 5433
                                   << QStringLiteral("5433");
    QTest::newRow("host and instance") << QStringLiteral("SRV\\INST") << true << QStringLiteral("SRV") << 0
                                       << QStringLiteral("INST");
}

void TstDataAccess::serverValue()
{
    QFETCH(QString, server);
    QFETCH(bool, postgres);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, instance);

    QVERIFY(WriteSettingFile(server, QStringLiteral("melvoran"), QStringLiteral("p,a\"s's"), QString()));
    QVERIFY(Mdl_Server_Setting());
    QCOMPARE(ServerHost, host);
    QCOMPARE(InstanceName, instance);
    QCOMPARE(SqlPassword, QStringLiteral("p,a\"s's"));
    const ServerAddress a = ParseServerName(ServerName);
    QCOMPARE(a.dialect == Dialect::PostgreSQL, postgres);
    QCOMPARE(a.port, port);
    const ConnectionSettings s = ConnectionSettingsFor(MainDbName);
    QCOMPARE(s.dialect == Dialect::PostgreSQL, postgres);
    if (postgres) {
        QCOMPARE(s.host, host);
        // The main database is a lower-case name on PostgreSQL but a file in the Data folder for
        // the embedded engine. The description is meant for display, so no part of the password
        // may be in it.
        QCOMPARE(s.database, QStringLiteral("melvoran"));
        QVERIFY(!ConnectionDescription(s).contains(QStringLiteral("p,a")));
    } else {
        QCOMPARE(s.database, m_home->path() + QStringLiteral("/Data/MelVoran.db"));
    }
}

void TstDataAccess::missingMainDatabaseIsCreatedOnce()
{
    // The server line of the engine under test; the main database gets a
    // name of this test's own.
    const ConnectionSettings admin = TestDatabase::adminSettings();
    QString server;
    // An empty server line selects the embedded engine, so the variable is filled for PostgreSQL
    // alone, and the port is added when one is set.
    if (admin.dialect == Dialect::PostgreSQL)
        server = admin.host + (admin.port > 0 ? QStringLiteral("\\") + QString::number(admin.port) : QString());
    QVERIFY(WriteSettingFile(server, admin.user, QString(), QString()));
    QVERIFY(Mdl_Server_Setting());
    MainDbName = QStringLiteral("MvMain_") + QString::number(QCoreApplication::applicationPid());
    const ConnectionSettings target = ConnectionSettingsFor(MainDbName);
    // Process ids are reused, so a database of this name may be left from an earlier run. It is
    // dropped first, or the helper would find it and build nothing.
    Database::dropDatabase(AdminSettingsFor(target), target.database);

    // The build says what it does while it runs, and closes its notice.
    QStringList progress;
    int built = 0;
    // The builder adds its own mark to the same list as the notices, which lets the test check the
    // order: notice text, build, then the empty text that closes the notice.
    NewDatabaseBuilder() = [&built, &progress](Database &db) {
        ++built;
        progress << QStringLiteral("<built>");
        return MDL_Command_Recordset(db, QStringLiteral("CREATE TABLE Setting (Name_Company VARCHAR(50))"));
    };
    // A copy of the current hook, put back after the call because the lambda refers to variables
    // of this function.
    const auto keptProgress = ProgressNotice();
    ProgressNotice() = [&progress](const QString &text) { progress << text; };
    ScriptedMessages answers;
    QVERIFY2(MDL_First_Open_Connection(), qPrintable(readFile(QStringLiteral("Log.log")) + answers.lastPrompt()));
    ProgressNotice() = keptProgress;
    QCOMPARE(built, 1);
    QCOMPARE(progress.size(), 3);
    QVERIFY(progress.at(0).startsWith(CoreTexts::BuildingDatabase));
    QCOMPARE(progress.at(1), QStringLiteral("<built>"));
    QCOMPARE(progress.at(2), QString());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), CoreTexts::DatabaseAttached);

    // A second start finds it: nothing built, no message.
    QVERIFY(MDL_First_Open_Connection());
    QCOMPARE(built, 1);
    QCOMPARE(answers.count(), 1);
    QVERIFY(MDL_Find_Data(MainConnection(), QStringLiteral("SELECT COUNT(*) FROM Setting")).isValid());

    // A database that is not the main one is reported missing, not made.
    Database other;
    QVERIFY(!MDL_Open_Connection(other,
                                 QStringLiteral("MvNothing_") + QString::number(QCoreApplication::applicationPid())));
    QCOMPARE(answers.lastPrompt(), CoreTexts::DatabaseNotFound);

    // The connection is closed before the drop, since PostgreSQL refuses to drop a database that
    // still has sessions. The global name is then put back.
    MainConnection().close();
    Database::dropDatabase(AdminSettingsFor(target), target.database);
    MainDbName = QStringLiteral("MelVoran");
}

void TstDataAccess::splitToWhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("values");

    // The condition is compared character by character, including the two spaces before OR. Each
    // part becomes one placeholder and one value, in the order of the text.
    QTest::newRow("codes joined by vav") << QStringLiteral("101و102") << QStringLiteral("و") << false
                                         << QStringLiteral(" Code_H=?  OR Code_H=? ")
                                         << QVariantList{QStringLiteral("101"), QStringLiteral("102")};
    // Numeric parts are bound as doubles, so 12.5r7 gives 12.5 and 7.0. A letter used as delimiter
    // splits in either case, which the next row shows with a capital R.
    QTest::newRow("numeric, letter delimiter") << QStringLiteral("12.5r7") << QStringLiteral("r") << true
                                               << QStringLiteral(" Code_H=?  OR Code_H=? ") << QVariantList{12.5, 7.0};
    QTest::newRow("capital delimiter letter") << QStringLiteral("12.5R7") << QStringLiteral("r") << true
                                              << QStringLiteral(" Code_H=?  OR Code_H=? ") << QVariantList{12.5, 7.0};
    QTest::newRow("user text stays a value")
        << QStringLiteral("1' OR '1'='1") << QStringLiteral("و") << false << QStringLiteral(" Code_H=? ")
        << QVariantList{QStringLiteral("1' OR '1'='1")};
    QTest::newRow("empty") << QString() << QStringLiteral("و") << false << QString() << QVariantList{};
}

void TstDataAccess::splitToWhere()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(bool, numeric);
    QFETCH(QString, where);
    QFETCH(QVariantList, values);
    // The list starts with an entry to show what happens to it: the parts replace it instead of
    // being appended, and an empty text leaves it as it was.
    QVariantList parts{QStringLiteral("before")};
    const SqlFilter f = SplitToWhere(parts, text, QStringLiteral("Code_H"), delimiter, QStringLiteral(" OR "), numeric);
    QCOMPARE(f.where, where);
    QCOMPARE(f.values, values);
    QCOMPARE(parts, text.isEmpty() ? QVariantList{QStringLiteral("before")} : values);
    // A column that is not a plain name is refused.
    QVERIFY(
        SplitToWhere(parts, QStringLiteral("1"), QStringLiteral("x; DROP"), delimiter, QStringLiteral(" OR "), numeric)
            .isEmpty());
}

void TstDataAccess::logLineNumberForm_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("start");
    // The first character is the place of the sign: a minus for negative numbers and a space
    // otherwise, so 429 is written as " 429".
    QTest::newRow("negative") << -2147217873 << QStringLiteral("-2147217873 1393/08/01");
    QTest::newRow("positive") << 429 << QStringLiteral(" 429 1393/08/01");
    QTest::newRow("zero") << 0 << QStringLiteral(" 0 1393/08/01");
}

void TstDataAccess::logLineNumberForm()
{
    QFETCH(int, number);
    QFETCH(QString, start);
    Today = QStringLiteral("1393/08/01");
    const QString line =
        LogLine(number, QStringLiteral("desc"), QStringLiteral("sender"), QString(), QStringLiteral("SELECT 1"));
    QVERIFY2(line.startsWith(start), qPrintable(line));
    // Description, sender, the empty fourth text and the statement follow each other with no
    // separator between them.
    QVERIFY(line.endsWith(QStringLiteral("descsenderSELECT 1")));
}

void TstDataAccess::validateField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("property");
    // Kind 0 wants some text, kind 1 an amount above zero, kind 2 a choice; a number without a
    // rule, such as 7, passes even an empty field.
    QTest::newRow("required, empty") << 0 << QString() << false << CoreTexts::FillAllFields << QByteArray("text");
    QTest::newRow("required, filled") << 0 << QStringLiteral("x") << true << QString() << QByteArray("text");
    QTest::newRow("amount zero") << 1 << QStringLiteral("0") << false << CoreTexts::ValueTooSmall << QByteArray("text");
    QTest::newRow("amount empty") << 1 << QString() << false << CoreTexts::ValueTooSmall << QByteArray("text");
    // One half passes, so the amount is compared as a fraction and not cut to a whole number
    // first. The last row adds that grouping commas must be accepted.
    QTest::newRow("amount half") << 1 << QStringLiteral("0.5") << true << QString() << QByteArray("text");
    QTest::newRow("choice empty") << 2 << QString() << false << CoreTexts::ChooseAnOption << QByteArray("text");
    QTest::newRow("other kind") << 7 << QString() << true << QString() << QByteArray("text");
    // Pickers and amount boxes carry their text as "Text".
    QTest::newRow("picker, empty") << 0 << QString() << false << CoreTexts::FillAllFields << QByteArray("Text");
    QTest::newRow("picker, filled") << 2 << QStringLiteral("صندوق") << true << QString() << QByteArray("Text");
    QTest::newRow("amount box, grouped") << 1 << QStringLiteral("1,250,000") << true << QString() << QByteArray("Text");
}

void TstDataAccess::validateField()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, passes);
    QFETCH(QString, message);
    QFETCH(QByteArray, property);
    QObject window;
    window.setProperty("windowTitle", QStringLiteral("سند"));
    // Owned by the window, which deletes it. The message title has to come from this parent and
    // not from the current form, whose title is different.
    QObject *control = new QObject(&window);
    control->setProperty(property.constData(), text);
    // Property names are case-sensitive, so the control is disabled under the spelling that
    // belongs to its kind of text property.
    control->setProperty(property == "Text" ? "Enabled" : "enabled", false);
    int finders = 0;
    Forms().openFinder = [&finders](QObject *) { ++finders; };
    ScriptedMessages answers;
    QCOMPARE(ValidateField(control, kind), passes);
    QCOMPARE(answers.count(), passes ? 0 : 1);
    if (!passes) {
        QCOMPARE(answers.lastPrompt(), message);
        QCOMPARE(answers.asked().last().title, QStringLiteral("سند"));
    }
    QCOMPARE(finders, 0); // a disabled control is not focused, nor its finder opened
}

void TstDataAccess::cipherRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("digits") << QStringLiteral("52763") << QStringLiteral("Qolmat");
    QTest::newRow("persian") << QStringLiteral("رمز عبور") << QStringLiteral("كليد");
    QTest::newRow("punctuation") << QStringLiteral("a,b\"c'd\ne") << QStringLiteral("Qolmat");
    QTest::newRow("empty key") << QStringLiteral("x") << QString();
}

// Enciphering must give the same text each time for the same key. The result may not contain a
// comma, a quote, an apostrophe or a line break, because it is stored as one line of the setting
// file.
void TstDataAccess::cipherRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    const QString enciphered = TextCipher::encipher(text, key);
    QCOMPARE(TextCipher::encipher(text, key), enciphered);
    for (QChar c : {QChar(u','), QChar(u'"'), QChar(u'\''), QChar(u'\n')})
        QVERIFY(!enciphered.contains(c));
    // The flag starts false, so a success has to set it; it is then passed in as true, so the text
    // that is not hex has to clear it.
    bool ok = false;
    QCOMPARE(TextCipher::decipher(enciphered, key, &ok), text);
    QVERIFY(ok);
    TextCipher::decipher(QStringLiteral("not hex"), key, &ok);
    QVERIFY(!ok);
}

// Runs the tests with a QCoreApplication and no display, which works because windows and controls
// are plain QObjects here. The moc include below is needed because a class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstDataAccess)
#include "tst_dataaccess.moc"
