/*
 * Drives the voucher tools' windows and book commands against a real period schema, by filling
 * controls, calling click handlers and then checking the window, the scripted messages and the
 * stored rows. Test vouchers are written by voucher() through SaveVoucher, and the windows read
 * them back over the same FiscalConnection. That connection, the period dates and the VoucherTools
 * hooks are process-wide, so init() sets them up before each test and cleanup() clears the
 * connection and the hooks afterwards. Where a handler asks a question, the test must hold a
 * ScriptedMessages with the answers queued before the click.
 */
#include "core/Connections.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherBookCommands.h"
#include "ledger/vouchers/VoucherLineGrid.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/frmHS_Mach.h"
#include "ledger/vouchers/frmH_A_SelSanad.h"
#include "ledger/vouchers/frmH_CopySanad.h"
#include "ledger/vouchers/frmH_ESabt.h"
#include "ledger/vouchers/frmH_Edgham.h"
#include "ledger/vouchers/frmH_PSanad.h"
#include "ledger/vouchers/frmH_SH_Sabt.h"
#include "reports/ReportGrid.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace {

QString text(QWidget *form, const char *array, int index)
{
    auto *box = qobject_cast<QLineEdit *>(FindControlElement(form, QLatin1String(array), index));
    return box ? box->text() : QStringLiteral("<none>");
}
// QVERIFY returns from this helper alone: if the box is not found the test is marked failed, but
// its body carries on with the value unset.
void setText(QWidget *form, const char *array, int index, const QString &value)
{
    auto *box = qobject_cast<QLineEdit *>(FindControlElement(form, QLatin1String(array), index));
    QVERIFY(box);
    box->setText(value);
}

} // namespace

// The voucher tools' windows on the period connection of a fresh database,
// their questions answered by a script.
class tst_VoucherTools : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    // Refilled by init(). voucher() debits entry 1 and credits entry 0, so in a fresh voucher the
    // debit lines are on m_accounts[1] and the credit lines on m_accounts[0].
    QList<qint64> m_accounts;

    // The connection that the windows and all the helpers work on. m_db->db() is used just once,
    // to build the schema before this connection is opened on the same settings.
    Database &db() { return FiscalConnection(); }
    // Reads the first cell of the first row, so it also serves for single values such as Bed,
    // ID_H, BGN or Code_S, not just for COUNT(*).
    qint64 count(const QString &sql, const QVariantList &v = {}) { return Sql::first(db(), sql, v).toInt(0, -1); }
    // Each amount becomes a debit line followed by a credit line of the same size, so the voucher
    // always goes in balanced. {990, 1000} gives four lines: debit 990, credit 990, debit 1000,
    // credit 1000. A test that needs an unbalanced voucher has to change the rows by SQL
    // afterwards.
    qint64 voucher(qint64 code, int state, const QList<qint64> &amounts = {100}, const QString &date = "1390/02/01")
    {
        VoucherHeader h;
        h.code = code;
        h.date = date;
        h.description = QStringLiteral("v") + QString::number(code);
        h.userId = 1;
        QList<VoucherLine> lines;
        for (const qint64 a : amounts) {
            VoucherLine d, c;
            d.accountId = m_accounts[1];
            d.debit = a;
            d.description = QStringLiteral("line ") + QString::number(a);
            c.accountId = m_accounts[0];
            c.credit = a;
            c.description = d.description;
            lines << d << c;
        }
        const VoucherSave s = SaveVoucher(db(), h, lines, true, {}, WorkingPeriodDates());
        if (s && state != SanadTemporary) {
            // A stored state of any kind (an unbalanced definitive one too).
            Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {state, s.id});
            // The UPDATE above touches the header in Sanad and nothing in SSanad, so the line
            // state has to be brought along in a separate call.
            SyncLineState(db(), s.id);
        }
        return s.id;
    }
    // Sorted by ID_SS, which the tests read as the order the lines were built in: for two amounts,
    // index 0 and 1 are the debit and credit of the first, 2 and 3 those of the second.
    QList<qint64> lines(qint64 voucherId)
    {
        QList<qint64> ids;
        Sql::forEach(db(), QStringLiteral("SELECT ID_SS FROM SSanad WHERE ID_S = ? ORDER BY ID_SS"), {voucherId},
                     [&](const QSqlQuery &q) {
                         ids << q.value(0).toLongLong();
                         return true;
                     });
        return ids;
    }

private slots:
    // Qt Test runs this once, ahead of the first init(), so the services are in place for every
    // window with a report grid.
    void initTestCase() { InstallReportGridServices(); }
    // Runs before every test function and again for every data row, so no voucher survives from
    // one case to the next. The order matters: the schema must exist before FiscalConnection opens
    // the database, and BookBuilder writes through that connection, so the chart comes last.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        QVERIFY(BuildSchema(m_db->db(), SchemaKind::Period));
        FiscalConnection().close();
        QVERIFY(FiscalConnection().open(m_db->settings()));
        // The period runs from 1390/01/01 to 1390/12/29. The default voucher date 1390/02/01 lies
        // inside it, while 1391/02/01, tried in copyWindow(), lies outside.
        DoreStartDate = QStringLiteral("1390/01/01");
        DoreEndDate = QStringLiteral("1390/12/29");
        Today = QStringLiteral("1390/06/01");
        UserId = 3;
        m_accounts.clear();
        BookBuilder build(db());
        // The first entry is the account that matchingWindow() expects to see titled "Cash -
        // Box01".
        m_accounts = build.chart(3, QStringLiteral("Cash"), QStringLiteral("Box"));
        QVERIFY(build.ok());
    }
    // Qt Test calls this after a failed test as well, so whatever a test changes in the fault
    // injector or the hooks is undone here rather than at the end of the test body.
    void cleanup()
    {
        Sql::SetFaultInjector({});
        // rangePrint() installs a lambda that captures its local variables by reference. Left in
        // place, the hook would point at variables that no longer exist.
        VoucherTools() = VoucherToolsService();
        // Closed before m_db is destroyed, because the connection is open on that very database.
        FiscalConnection().close();
        m_db.reset();
    }

    // Vouchers 17, 23 and 30 share the document's date. 30 has the highest number but is
    // permanent, so the proposal is 23.
    void choiceDialog()
    {
        voucher(17, SanadDefinitive, {100}, QStringLiteral("1390/03/10"));
        const qint64 v23 = voucher(23, SanadDefinitive, {100}, QStringLiteral("1390/03/10"));
        voucher(30, SanadPermanent, {100}, QStringLiteral("1390/03/10"));
        AutoSanadAsk ask;
        ask.source = 10;
        ask.documentDate = QStringLiteral("1390/03/10");
        ask.description = QStringLiteral("سند اتومات");
        const ProposalRead p = ProposeAutoSanad(db(), ask);
        QVERIFY(p.ok);
        ScriptedMessages answers;
        {
            frmH_A_SelSanad dialog(db(), p.proposal);
            QCOMPARE(text(&dialog, "TxT", 0), QStringLiteral("23"));
            QCOMPARE(text(&dialog, "TxT", 1), QStringLiteral("v23"));
            // The close box: the voucher shown, the caller's text.
            QCOMPARE(dialog.choice().voucherId, v23);
            QCOMPARE(dialog.choice().description, QStringLiteral("سند اتومات"));
            // Loads another voucher into the dialog, as a typed number would. From here the
            // description box holds v17, and saving returns that text instead of the caller's.
            dialog.L_Data(17);
            QCOMPARE(text(&dialog, "TxT", 1), QStringLiteral("v17"));
            dialog.cmdSave_Click();
            QCOMPARE(dialog.choice().voucherId, count(QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = 17")));
            QCOMPARE(dialog.choice().description, QStringLiteral("v17"));
        }
        {
            // A permanent voucher is refused and the proposal comes back.
            frmH_A_SelSanad dialog(db(), p.proposal);
            dialog.L_Data(30);
            // The script object is shared with the block above, so a count of 1 also proves that
            // the first dialog asked nothing.
            QCOMPARE(answers.count(), 1);
            QCOMPARE(answers.asked().last().title, QStringLiteral("سند شماره 30"));
            QCOMPARE(text(&dialog, "TxT", 0), QStringLiteral("23"));
            // A number no voucher has: a new voucher.
            dialog.L_Data(99);
            QCOMPARE(dialog.shownId(), 0);
            dialog.cmdExit_Click();
            QCOMPARE(dialog.choice().voucherId, 0);
            // Voucher id 0 together with post still true is how the dialog tells its caller to
            // post into a new voucher.
            QVERIFY(dialog.choice().post);
        }
        ShowSanadSavedMsg(nullptr);
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اين سند در حسابداري ذخيره شد"));
    }

    // A voucher number typed in the dialog: an existing voucher shows its
    // own description; a number no voucher has makes a new voucher, which
    // takes the document's description, not the one shown before.
    void typedNumberTakesItsDescription_data()
    {
        // The numbers are typed one after another into the same dialog and the last one decides:
        // 17 then 99 must end with the document's text, not with v17.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("existing");
        QTest::newRow("existing voucher") << QStringList{"17"} << "v17" << true;
        QTest::newRow("new number") << QStringList{"99"} << "سند اتومات فاكتور فروش" << false;
        QTest::newRow("existing, then new") << QStringList{"17", "99"} << "سند اتومات فاكتور فروش" << false;
        QTest::newRow("new, then existing") << QStringList{"99", "23"} << "v23" << true;
    }
    void typedNumberTakesItsDescription()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, description);
        QFETCH(bool, existing);
        // Dated a day before the document, so the proposal falls on 23, which has the document's
        // own date.
        voucher(17, SanadDefinitive, {100}, QStringLiteral("1390/03/09"));
        voucher(23, SanadTemporary, {100}, QStringLiteral("1390/03/10"));
        AutoSanadAsk ask;
        ask.source = 31;
        ask.documentDate = QStringLiteral("1390/03/10");
        ask.description = QStringLiteral("سند اتومات فاكتور فروش");
        const ProposalRead p = ProposeAutoSanad(db(), ask);
        QVERIFY(p.ok);
        ScriptedMessages answers;
        frmH_A_SelSanad dialog(db(), p.proposal);
        ShowForm(&dialog, false);
        // A widget reports keyboard focus only while its window is active, and the loop below
        // checks focus.
        Drive::activate(&dialog);
        QCOMPARE(text(&dialog, "TxT", 1), QStringLiteral("v23"));
        auto *number = qobject_cast<QLineEdit *>(FindControlElement(&dialog, QStringLiteral("TxT"), 0));
        for (const QString &typed : numbers) {
            // Return moves the focus off the number box, so it has to be given back before each
            // further number.
            number->setFocus();
            Drive::type(number, typed);
            Drive::press(number, Qt::Key_Return);
            QVERIFY(!number->hasFocus());
        }
        QCOMPARE(text(&dialog, "TxT", 1), description);
        Drive::click(&dialog, "cmdSave");
        QCOMPARE(answers.count(), 0);
        QCOMPARE(dialog.choice().description, description);
        QCOMPARE(dialog.choice().voucherId != 0, existing);
    }

    void storedLineEditor()
    {
        const qint64 v1 = voucher(1, SanadDefinitive, {1500000});
        const qint64 v2 = voucher(2, SanadDefinitive, {1500000});
        const qint64 line = lines(v1)[0];
        // Pairs the debit of voucher 1 with the credit of voucher 2, both 1,500,000, so that the
        // edit below works on a line that is already matched.
        QVERIFY(MatchLines(db(), {line, lines(v2)[1]}, 1).ok);
        ScriptedMessages answers;
        // Without the right to edit vouchers (no user row): refused.
        QVERIFY(!EditSabtById(nullptr, line));
        QCOMPARE(answers.lastPrompt(), QStringLiteral("شما اجازه اصلاح اسناد را نداريد"));

        frmH_ESabt window(db(), line);
        // Loads the line into the controls without showing the window; the boxes are read and
        // filled only after this.
        window.ensureLoaded();
        QCOMPARE(text(&window, "TxT", 0), QStringLiteral("line 1500000"));
        setText(&window, "TxT", 0, QStringLiteral("اصلاح شده"));
        window.cmdSave_Click();
        QVERIFY(window.saved());
        QCOMPARE(
            Sql::first(db(), QStringLiteral("SELECT Sharh FROM SSanad WHERE ID_SS = ?"), {line}).value(0).toString(),
            QStringLiteral("اصلاح شده"));
        QCOMPARE(count(QStringLiteral("SELECT Bed FROM SSanad WHERE ID_SS = ?"), {line}), 1500000);
        // MatchLines succeeded above, yet no match row is left: saving the line dissolves its
        // match even though just the description changed and the amount stayed at 1,500,000.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 0);

        // An automatic line: told, its account locked, the rest saved.
        Sql::exec(db(), QStringLiteral("UPDATE SSanad SET ID_SA = 5, Source = 10 WHERE ID_SS = ?"), {lines(v2)[0]});
        // Set before the window loads, since the account control is already locked by the time
        // loading is done.
        EditAutoSabt = false;
        // Drops the earlier prompts, so lastPrompt() below can only come from this window.
        answers.clear();
        frmH_ESabt automatic(db(), lines(v2)[0]);
        automatic.ensureLoaded();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اين ثبت به صورت خودكار ايجاد شده و قابل اصلاح نمي باشد"));
        auto *account = qobject_cast<Z_Norek *>(FindControlElement(&automatic, QStringLiteral("Z_Norek"), 0));
        QVERIFY(account && !account->Enabled());
        setText(&automatic, "TxT", 0, QStringLiteral("x"));
        automatic.cmdSave_Click();
        QVERIFY(automatic.saved());
        // The description could be saved, but the line must still be on the account it was created
        // with.
        QCOMPARE(count(QStringLiteral("SELECT ID_H FROM SSanad WHERE ID_SS = ?"), {lines(v2)[0]}), m_accounts[1]);
    }

    void lineSearch()
    {
        // Sixteen vouchers of two amounts, four lines each, make 64 lines. The state code % 3 + 1
        // cycles through 2, 3 and 1, so all three states are present and the unfiltered search
        // must list them all.
        for (int code = 1; code <= 16; ++code)
            voucher(code, code % 3 + 1, {qint64(700 + code), 750});
        frmH_SH_Sabt window(db());
        window.ensureLoaded();
        QCOMPARE(LineGridRows(window.grid()), 64);
        // Newest voucher first.
        QCOMPARE(LineGridOf(window.grid())->raw(0, 6).toLongLong(), 16);

        auto *kind = qobject_cast<QComboBox *>(FindControlElement(&window, QStringLiteral("Combox"), 0));
        // The second box limits the number of rows. Voucher 15 has four lines, so a limit of 20
        // does not cut this first search short.
        setText(&window, "TxT", 1, QStringLiteral("20"));
        kind->setCurrentIndex(6);
        setText(&window, "TxT", 0, QStringLiteral("15"));
        window.cmdFind_Click();
        QCOMPARE(LineGridRows(window.grid()), 4);
        // An amount on either side, inside the other conditions.
        kind->setCurrentIndex(1);
        setText(&window, "TxT", 0, QStringLiteral("750"));
        window.cmdFind_Click();
        // 750 stands on a debit and a credit line of each of the 16 vouchers, 32 matches in all,
        // and the limit of 20 cuts them to 20.
        QCOMPARE(LineGridRows(window.grid()), 20);
        // After a search the row still reads from its number at the right,
        // every column in sight; the print button says what it does.
        window.show();
        // The header position and the scroll range mean something only after the shown window has
        // handled its layout events.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(
            LineGridOf(window.grid())->headerData(Drive::rightEdgeColumn(window.grid()), Qt::Horizontal).toString(),
            QStringLiteral("رديف"));
        QCOMPARE(window.grid()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("cmd_MSHPrint"))->text().trimmed().isEmpty());
        // Zero is taken literally as no rows, not as "no limit".
        setText(&window, "TxT", 1, QStringLiteral("0"));
        window.cmdFind_Click();
        QCOMPARE(LineGridRows(window.grid()), 0);
        // A description typed with a quote is a value, not SQL.
        setText(&window, "TxT", 1, QStringLiteral("100"));
        kind->setCurrentIndex(0);
        // With the limit back at 100, an empty result can only come from the condition. Spliced
        // into the statement, the OR '1'='1' part would be true for every line and rows would come
        // back.
        setText(&window, "TxT", 0, QStringLiteral("x' OR '1'='1"));
        window.cmdFind_Click();
        QCOMPARE(LineGridRows(window.grid()), 0);

        // The finder: every state, lowest numbers first.
        frmH_Match finder(db());
        finder.ensureLoaded();
        QCOMPARE(LineGridRows(finder.grid()), 64);
        QCOMPARE(LineGridOf(finder.grid())->raw(0, 6).toLongLong(), 1);
    }

    // Vouchers 1 and 2 put credits of 1000, 990 and 1000 on the first account and the same three
    // debits on the second. Both accounts therefore start with three rows, and the lines of
    // temporary voucher 3 must not add a fourth.
    void matchingWindow()
    {
        const qint64 v1 = voucher(1, SanadDefinitive, {1000});
        const qint64 v2 = voucher(2, SanadDefinitive, {990, 1000});
        voucher(3, SanadTemporary, {1000});
        ScriptedMessages answers;
        ShowMach(nullptr, 0, 0); // no account, no window
        QCOMPARE(answers.count(), 0);

        frmHS_Mach window(db());
        // Takes the account's id as text, in spite of its name, and must be set before the window
        // loads.
        window.cCode_H = QString::number(m_accounts[0]);
        window.ensureLoaded();
        // Lines of the temporary voucher are not listed.
        QCOMPARE(LineGridRows(window.grid()), 3);
        QVERIFY(window.windowTitle().contains(QStringLiteral("Cash - Box01")));
        auto *view = qobject_cast<QComboBox *>(FindControlElement(&window, QStringLiteral("Combox"), 1));
        view->setCurrentIndex(frmHS_Mach::Unmatched);
        // The second account, which holds the debits.
        window.cCode_H = QString::number(m_accounts[1]);
        // Assigning cCode_H is followed by SMA(), which lists the lines of the new account.
        window.SMA();
        QCOMPARE(LineGridRows(window.grid()), 3);
        QItemSelectionModel *sel = window.grid()->selectionModel();
        // Captures sel by reference, so once sel is fetched again further down, the lambda works
        // on the new selection model.
        const auto select = [&](int row) {
            sel->select(window.grid()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        // Debit 1000 (voucher 1) and debit 990 (voucher 2): no balance.
        select(0);
        select(1);
        // 1000 + 990 on the debit side and nothing on the credit side, so the match is refused
        // before any question is asked and HS_Mach stays empty.
        QCOMPARE(window.selectedDebit(), 1990);
        window.cmdTatbigh_Click();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اقلام انتخابي شما تراز نمي باشند"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 0);

        // Debit 1000 of voucher 1 against credit 1000 of voucher 2: make a
        // credit on account 2 to match with.
        Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Bed = 0, Bes = 1000 WHERE ID_SS = ?"), {lines(v2)[2]});
        // Line index 2 of voucher 2 was its debit of 1000 and is now a credit of 1000. The grid
        // has to be listed again to show it.
        window.SMA();
        // Qt gives a view a new selection model when its model is replaced, so the pointer from
        // before SMA() may be stale.
        sel = window.grid()->selectionModel();
        sel->clearSelection();
        select(0);
        select(2);
        QCOMPARE(window.selectedDebit(), 1000);
        QCOMPARE(window.selectedCredit(), 1000);
        answers.push(AnswerYes);
        window.cmdTatbigh_Click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 2);
        // The view still lists unmatched lines, and of the three only the debit of 990 is left.
        QCOMPARE(LineGridRows(window.grid()), 1);

        // Dissolving from the matched view.
        view->setCurrentIndex(frmHS_Mach::Matched);
        QCOMPARE(LineGridRows(window.grid()), 2);
        // One row of the match is enough: deleting clears Mach on both of its lines, not just on
        // the current one.
        window.grid()->setCurrentIndex(window.grid()->model()->index(0, 1));
        answers.push(AnswerYes);
        window.cmdDelete_Click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
        QCOMPARE(LineGridRows(window.grid()), 0);
        Q_UNUSED(v1);
    }

    void rangePrint()
    {
        voucher(5, SanadDefinitive, {1234});
        voucher(6, SanadPermanent, {10});
        voucher(7, SanadTemporary, {10});
        QList<qint64> printed;
        int prepared = 0;
        bool cancel = false;
        QString words;
        // Stands in for the printing service. The window calls it once with prepareOnly set, where
        // false means the user cancelled, and then once per voucher to print, passing the total in
        // words as matn.
        VoucherTools().printSanad = [&](QWidget *, qint64 id, bool prepareOnly, const QString &matn, bool, int) {
            if (prepareOnly) {
                ++prepared;
                return !cancel;
            }
            printed << id;
            words = matn;
            return true;
        };
        ScriptedMessages answers;
        frmH_PSanad window(db());
        window.ensureLoaded();
        setText(&window, "TxT", 0, QStringLiteral("5"));
        setText(&window, "TxT", 1, QStringLiteral("5"));
        window.cmdPrint_Click();
        QCOMPARE(prepared, 1);
        QCOMPARE(printed.size(), 1);
        QVERIFY(words.contains(QStringLiteral("ريال")));
        // The range now runs from 7 down to 5. It is refused with a message, and the printed list
        // keeps its single entry.
        setText(&window, "TxT", 0, QStringLiteral("7"));
        window.cmdPrint_Click();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اعداد وارد شده صحيح نمي باشد"));
        QCOMPARE(printed.size(), 1);
        // The state list: definitive only.
        printed.clear();
        setText(&window, "TxT", 0, QStringLiteral("1"));
        setText(&window, "TxT", 1, QStringLiteral("9"));
        // Vouchers 5, 6 and 7 all lie between 1 and 9, but 6 is permanent and 7 temporary, so
        // index 1 leaves only voucher 5.
        qobject_cast<QComboBox *>(FindControlElement(&window, QStringLiteral("Combox"), 0))->setCurrentIndex(1);
        window.cmdPrint_Click();
        QCOMPARE(printed.size(), 1);
        // A cancelled dialog prints nothing.
        printed.clear();
        // The preparing call now returns false, so the calls that would add to the printed list
        // must not follow.
        cancel = true;
        qobject_cast<QComboBox *>(FindControlElement(&window, QStringLiteral("Combox"), 0))->setCurrentIndex(0);
        window.cmdPrint_Click();
        QVERIFY(printed.isEmpty());
    }

    void bookCommands()
    {
        voucher(5, SanadTemporary);
        voucher(2, SanadTemporary, {100}, QStringLiteral("1390/05/01"));
        // The done messages take an answer too.
        ScriptedMessages answers({AnswerNo, AnswerYes, AnswerYes, AnswerNo, AnswerYes});
        // The answers are used up in order: No stops the sort, Yes runs it, Yes closes its done
        // message, No stops the finalizing and the last Yes runs it. An extra message anywhere
        // would shift all the answers after it.
        QVERIFY(!SortAsnad());
        QCOMPARE(count(QStringLiteral("SELECT Code_S FROM Sanad WHERE Sharh_S = 'v5'")), 5);
        QVERIFY(SortAsnad());
        // Voucher 5 is dated 1390/02/01 and voucher 2 1390/05/01, so numbering by date makes the
        // former number 1.
        QCOMPARE(count(QStringLiteral("SELECT Code_S FROM Sanad WHERE Sharh_S = 'v5'")), 1);
        QCOMPARE(answers.lastPrompt(), QStringLiteral("مرتب سازي با موفقيت به اتمام رسيد"));
        QVERIFY(!FinalizeTempAsnad());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = 1")), 2);
        QVERIFY(FinalizeTempAsnad());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = 2")), 2);
        QVERIFY(answers.lastPrompt().startsWith(QStringLiteral("قطعي سازي اسناد با موفقيت به اتمام رسيد")));
    }

    // A voucher whose sides differ stays temporary, and the message is a
    // warning naming it with its two totals, not a success notice.
    void finalizingNamesWhatItLeft()
    {
        voucher(3, SanadTemporary);
        const qint64 left = voucher(4, SanadTemporary, {100, 2000});
        // SaveVoucher stored a balanced voucher, so one debit is raised from 2000 to 2500 behind
        // its back: debits 100 + 2500 = 2,600 against credits 100 + 2000 = 2,100, the totals the
        // message must quote.
        QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Bed = 2500 WHERE ID_S = ? AND Bed = 2000"), {left}));
        ScriptedMessages answers({AnswerYes, AnswerYes});
        // The command still returns true, because it ran and made voucher 3 definitive; what it
        // left behind is reported in the message only.
        QVERIFY(FinalizeTempAsnad());
        // Two messages in all: the opening question and the warning with the result.
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.asked().at(1).type, MessageType::Warning);
        QCOMPARE(answers.lastPrompt(), QStringLiteral("1 سند قطعي شد، اما اسناد زير تراز نمي باشند و موقت ماندند؛ "
                                                      "آنها را اصلاح و دوباره قطعي نمائيد:\r\n"
                                                      "سند شماره 4: جمع بدهكار 2,600، جمع بستانكار 2,100"));
        QCOMPARE(count(QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {left}), 1);
    }

    void copyWindow()
    {
        voucher(3, SanadDefinitive, {100});
        voucher(25, SanadDefinitive, {100});
        ScriptedMessages answers;
        frmH_CopySanad window(db());
        window.ensureLoaded();
        // The window suggests the highest number in the book plus one: 25 + 1 = 26.
        QCOMPARE(text(&window, "TxT", 1), QStringLiteral("26"));
        // The boxes are, in order, the voucher to copy, the number for the copy and its
        // description.
        setText(&window, "TxT", 0, QStringLiteral("3"));
        setText(&window, "TxT", 1, QStringLiteral("25"));
        setText(&window, "TxT", 2, QStringLiteral("copy"));
        window.cmdSave_Click();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("سند شماره 25 وجود دارد، لطفا شماره ديگري وارد نمائيد"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 2);
        // A date outside the period is refused.
        setText(&window, "TxT", 1, QStringLiteral("26"));
        qobject_cast<Z_Date *>(FindControlElement(&window, QStringLiteral("Z_Date"), 0))
            ->SetText(QStringLiteral("1391/02/01"));
        window.cmdSave_Click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 2);
        qobject_cast<Z_Date *>(FindControlElement(&window, QStringLiteral("Z_Date"), 0))
            ->SetText(QStringLiteral("1390/07/01"));
        // With a free number and a valid date the window asks for confirmation; No leaves the two
        // vouchers as they were.
        answers.push(AnswerNo);
        window.cmdSave_Click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 2);
        answers.push(AnswerYes);
        window.cmdSave_Click();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("سند با موفقيت كپي شد"));
        // The copy starts as temporary (1), although voucher 3 is definitive.
        QCOMPARE(count(QStringLiteral("SELECT BGN FROM Sanad WHERE Code_S = 26")), 1);
    }

    void mergeWindow()
    {
        voucher(1, SanadTemporary, {300});
        voucher(2, SanadTemporary, {450});
        voucher(3, SanadPermanent, {10});
        ScriptedMessages answers;
        frmH_Edgham window(db());
        window.ensureLoaded();
        QCOMPARE(text(&window, "TxT", 1), QStringLiteral("4"));
        // Only the first pass adds a row: the second 1 is a duplicate and 3 is permanent, so
        // neither may enter the list.
        for (const char *code : {"1", "1", "3"}) {
            setText(&window, "TxT", 0, QLatin1String(code));
            window.cmdAdd_Click();
        }
        QCOMPARE(window.grid()->rowCount(), 1);
        window.cmdSave_Click();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("حداقل دو سند بايد وارد شود"));
        setText(&window, "TxT", 0, QStringLiteral("2"));
        window.cmdAdd_Click();
        QCOMPARE(window.grid()->rowCount(), 2);
        // TxTBed is a single control, not an array element, so the array lookup finds nothing and
        // the next check fetches it by name.
        QCOMPARE(text(&window, "TxTBed", -1), QStringLiteral("<none>"));
        // The debit total of the listed vouchers: 300 + 450 = 750.
        QCOMPARE(qobject_cast<QLineEdit *>(FindControl(&window, QStringLiteral("TxTBed")))->text(),
                 QStringLiteral("750"));
        // A voucher made permanent after it was listed stops the merge.
        Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE Code_S = 2"));
        // The list was filled while voucher 2 was still temporary, so the state must be looked at
        // again on saving. Even with Yes answered, the book keeps its three vouchers.
        answers.push(AnswerYes);
        window.cmdSave_Click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 3);
        Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE Code_S = 2"));
        answers.push(AnswerYes);
        window.cmdSave_Click();
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اسناد با موفقيت ادغام شدند"));
        // Voucher 4 takes over the two lines of voucher 1 and the two of voucher 2.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = (SELECT ID_S FROM Sanad WHERE "
                                      "Code_S = 4)")),
                 4);
        // The merged voucher comes out definitive (2), although both of its sources were
        // temporary.
        QCOMPARE(count(QStringLiteral("SELECT BGN FROM Sanad WHERE Code_S = 4")), 2);
    }
};

// The windows need a QApplication, which this macro creates before running the private slots.
QTEST_MAIN(tst_VoucherTools)
#include "tst_voucher_tools.moc"
