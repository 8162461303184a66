/*
 * Builds a fresh period database with a small chart of accounts before each test, then fills in
 * forms, presses their buttons and reads the tables back with SQL. Input goes in through control
 * lookups by name and index, prompts are caught by a scripted message object, and stored rows are
 * compared with the account ids that the setup kept. Windows that block their caller are driven by
 * handlers registered before the call that opens them, so the checks inside a handler run before
 * that call returns. The pickers share one global connection, which has to be withdrawn before the
 * database goes away.
 */
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "inventory/masters/CodeKeyedAccountWindow.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/SelectPerson.h"
#include "inventory/masters/engine/Parties.h"
#include "inventory/masters/frm_A_T_Norek.h"
#include "inventory/masters/frm_A_Vizitor.h"
#include "ledger/accounts/AccountsModule.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_A_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"
#include "ui/Z_TNorek.h"
#include "ui/Z_Texts.h"
#include "ui/Z_VNorek.h"
#include "ui/frmH_Sel_HPS.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using Drive::click;
using Drive::whenShown;

// The person dialog, the agent and cost-type windows and their lists
// driven offscreen: rows made, edited and deleted through them, the party
// and cost pickers finding by code and by list, and every refusal leaving
// the stored rows as they were.
class TstPartyWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void agentsWindow();
    void agentRefusals_data();
    void agentRefusals();
    void costTypesWindow();
    void personDialogAndList();
    void namesStandAtTheRight_data();
    void namesStandAtTheRight();
    void pickersFindByCodeAndList();

private:
    Database &db() { return m_t->db(); }
    // Returns the first column of the first row, so it serves for reading a single id or code as
    // well as for COUNT(*).
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    // Takes a text snapshot of the three tables, one string per row with cells joined by '|', so
    // two snapshots can be compared as plain lists. The ORDER BY clauses keep the comparison
    // stable. Phone numbers are not selected, and a NULL cell reads as an empty string.
    QStringList rows()
    {
        QStringList out;
        for (const char *sql : {"SELECT Code_HT, Name_HT, ID_H, ID_SFH FROM H_TNorek ORDER BY ID_HT",
                                "SELECT Code_HV, Name_HV, ID_H, ID_SFH, ID_H2, ID_SFH2 FROM A_Vizitor ORDER BY ID_HV",
                                "SELECT Code_HF, Name_HF, ID_H, ID_SFH FROM A_Hazine ORDER BY Code_HF"}) {
            Sql::forEach(db(), QLatin1String(sql), {}, [&](const QSqlQuery &q) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                out << cells.join(QLatin1Char('|'));
                return true;
            });
        }
        return out;
    }
    // Box 0 holds the code and box 1 the name in the three windows; box 2 is the phone of an agent
    // or a person. The cast gives null when the index names no line edit, so an index must match
    // the form.
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    static Z_Norek *account(QWidget *form, int i)
    {
        return qobject_cast<Z_Norek *>(FindControlElement(form, QStringLiteral("Z_Norek"), i));
    }
    static Z_Sarfasl *heading(QWidget *form, int i)
    {
        return qobject_cast<Z_Sarfasl *>(FindControlElement(form, QStringLiteral("Z_Sarfasl"), i));
    }
    // Types an account code and, when given, a heading code, as the user would.
    static void pair(QWidget *form, int i, const QString &code, const QString &headingCode = QString())
    {
        // The account goes first because the heading control takes its account id from it on the
        // next line. With "10101" and "12" the pair resolves to m_withHeadings and m_link.
        account(form, i)->SetCode_H(code);
        heading(form, i)->SetID_H(account(form, i)->ID_H());
        // Leaving the heading code out leaves the heading unchosen, which suits 10102 and is also
        // how the tests provoke the missing-heading refusal on 10101.
        if (!headingCode.isEmpty())
            heading(form, i)->SetCode_SF(headingCode);
    }

    // One directory for the whole run, removed with the test object; the database below is
    // replaced for each test.
    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_t;
    // Ids from the chart: m_plain is account 10102, which needs no heading, m_withHeadings is
    // 10101, and m_link is the value stored in ID_SFH when heading 12 is chosen under 10101.
    qint64 m_plain = 0, m_withHeadings = 0, m_link = 0;
};

// Qt Test calls this before each test function and again before each data row, so no test sees
// rows left by another. A failed check here keeps that test from running.
void TstPartyWindows::init()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_t = std::make_unique<TestDatabase>();
    QVERIFY(m_t->isOpen());
    QVERIFY(BuildSchema(db(), SchemaKind::Period));
    // The pickers get a pointer into the database object owned by m_t, so it must be set again for
    // every new database and cleared in cleanup().
    PickerData::setConnection(&db());
    InstallAccountsModule();
    InstallMastersModule();
    FillSelectionOpeners(Vouchers());
    // A chart "1" > "101" > "10101" (with heading 12) and "10102".
    BookBuilder build(db());
    const BookBuilder::HeadedChart chart = build.headedChart();
    QVERIFY(build.ok());
    m_withHeadings = chart.withHeadings;
    m_plain = chart.plain;
    m_link = chart.ownLink;
    // A global that matches the five digits of last-level codes such as 10101; "101" is the level
    // above and is refused as an account.
    NorekCodeLength = 5;
}

void TstPartyWindows::cleanup()
{
    // The connection is withdrawn before the database is destroyed; in the other order the pickers
    // would hold a dangling pointer.
    PickerData::setConnection(nullptr);
    m_t.reset();
}

void TstPartyWindows::agentsWindow()
{
    // Answers Yes to questions and records each prompt, so nothing waits for a user. It is
    // declared before the window and therefore outlives it.
    ScriptedMessages answers({}, AnswerYes);
    frm_A_Vizitor w(db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), 0);
    for (const char *code : {"12", "7"}) {
        click(&w, "cmdNew");
        QVERIFY(box(&w, 0)->text().isEmpty()); // no code proposed
        // Real key events are sent because QLineEdit::setText does not apply a validator. "12x"
        // must leave "12" in the box.
        QTest::keyClicks(box(&w, 0), QLatin1String(code) + QStringLiteral("x"));
        QCOMPARE(box(&w, 0)->text(), QLatin1String(code)); // digits only
        box(&w, 1)->setText(QStringLiteral("بازارياب ") + QLatin1String(code));
        box(&w, 2)->setText(QStringLiteral("021"));
        // Pair 0 is the payable account, stored in ID_H and ID_SFH; pair 1 is the cost account,
        // stored in ID_H2 and ID_SFH2.
        pair(&w, 0, QStringLiteral("10101"), QStringLiteral("12"));
        pair(&w, 1, QStringLiteral("10102"));
        click(&w, "cmdSave");
        QVERIFY(!w.isEditing());
    }
    // A successful save is silent, so two saves leave the message count at zero.
    QCOMPARE(answers.count(), 0);
    QCOMPARE(w.grid()->rowCount(), 2);
    const DbResult a = Sql::first(
        db(), QStringLiteral(
                  "SELECT ID_HV, Name_HV, Tel_HV, ID_H, ID_SFH, ID_H2, ID_SFH2 FROM A_Vizitor WHERE Code_HV = 12"));
    QCOMPARE(a.value(1).toString(), QStringLiteral("بازارياب 12"));
    QCOMPARE(a.toInt(3), m_withHeadings);
    QCOMPARE(a.toInt(4), m_link);
    QCOMPARE(a.toInt(5), m_plain);
    // A pair without a heading is stored as NULL in the heading column, not as 0.
    QVERIFY(a.isNull(6));
    // After a save the window shows the first agent of the list.
    QCOMPARE(w.Cur_ID(), a.toInt(0));
    // Agent 12 stands in row 0 although 7 is the smaller number, so agent 7 is reached through row
    // 1 below.
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("12"));

    // Edit the second agent: the grid row chooses it.
    w.grid()->setCurrentCell(1, 2);
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("7"));
    click(&w, "cmdEdit");
    box(&w, 1)->setText(QStringLiteral("ديگري"));
    click(&w, "cmdSave");
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT Name_HV FROM A_Vizitor WHERE Code_HV = 7")).value().toString(),
             QStringLiteral("ديگري"));

    // Delete asks with the code and removes the row.
    w.grid()->setCurrentCell(1, 2);
    // Row 1 had to be chosen again first, because the save put the window back on the first agent
    // and the delete would otherwise hit agent 12.
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CoreTexts::DeleteQuestionStart + QStringLiteral("7") + CoreTexts::DeleteQuestionEnd);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_Vizitor")), 1);
    QCOMPARE(w.grid()->rowCount(), 1);
}

// Each row spoils one field and keeps the others valid, so the message can only come from that
// field. The payable heading stays empty in every row, and the name is never filled in, which
// shows that an empty agent name does not stop the later checks.
void TstPartyWindows::agentRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("payable");
    QTest::addColumn<QString>("payableHeading");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty code") << ""
                                << "10102"
                                << ""
                                << "10102" << CoreTexts::FillAllFields;
    QTest::newRow("code 0") << "0"
                            << "10102"
                            << ""
                            << "10102" << CoreTexts::ValueTooSmall;
    // Code 12 belongs to the agent that the test function stores before it opens the window.
    QTest::newRow("taken code") << "12"
                                << "10102"
                                << ""
                                << "10102" << CoreTexts::DuplicateCode;
    QTest::newRow("payable not last level") << "5"
                                            << "101"
                                            << ""
                                            << "10102" << ZText::LastLevelOnly;
    // An empty account gets the same message as one above the last level, not the general one
    // about unfilled fields.
    QTest::newRow("payable empty") << "5"
                                   << ""
                                   << ""
                                   << "10102" << ZText::LastLevelOnly;
    // 10109 has the full five digits but is not in the chart, so it is reported as not found,
    // unlike "101", which exists at a higher level.
    QTest::newRow("payable unknown") << "5"
                                     << "10109"
                                     << ""
                                     << "10102" << CoreTexts::CodeNotFound;
    // 10101 has headings, so choosing it without one is refused; 10102 in the other rows has none
    // and passes.
    QTest::newRow("payable heading missing") << "5"
                                             << "10101"
                                             << ""
                                             << "10102" << ZText::SarfaslRequired;
    // The cost pair is checked by the same rules as the payable pair, here with a valid payable so
    // that the check gets as far as the cost.
    QTest::newRow("cost not last level") << "5"
                                         << "10102"
                                         << ""
                                         << "101" << ZText::LastLevelOnly;
    QTest::newRow("cost unknown") << "5"
                                  << "10102"
                                  << ""
                                  << "10188" << CoreTexts::CodeNotFound;
}

void TstPartyWindows::agentRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, payable);
    QFETCH(QString, payableHeading);
    QFETCH(QString, cost);
    QFETCH(QString, message);
    VizitorInput stored;
    stored.code = 12;
    // Each pair is an account id and a heading link, where 0 means no heading. The stored agent
    // gives the duplicate case its code and the snapshot a row to protect.
    stored.payable = stored.cost = {m_plain, 0};
    QCOMPARE(SaveVizitor(db(), stored), PartySaveResult::Saved);
    const QStringList before = rows();

    ScriptedMessages answers({}, AnswerYes);
    frm_A_Vizitor w(db(), nullptr);
    w.show();
    click(&w, "cmdNew");
    box(&w, 0)->setText(code);
    pair(&w, 0, payable, payableHeading);
    pair(&w, 1, cost);
    click(&w, "cmdSave");
    QVERIFY(w.isEditing()); // what was typed stays
    // Only the first prompt is compared, and only by its beginning, so a longer text or further
    // messages do not fail the row.
    QVERIFY(answers.count() >= 1);
    QVERIFY2(answers.asked().first().prompt.startsWith(message), qPrintable(answers.asked().first().prompt));
    QCOMPARE(rows(), before);
}

void TstPartyWindows::costTypesWindow()
{
    ScriptedMessages answers({}, AnswerYes);
    frm_A_Hazine w(db(), nullptr);
    w.show();
    click(&w, "cmdNew");
    box(&w, 0)->setText(QStringLiteral("7"));
    box(&w, 1)->setText(QStringLiteral("حمل"));
    pair(&w, 0, QStringLiteral("10101"), QStringLiteral("12"));
    click(&w, "cmdSave");
    QVERIFY(!w.isEditing());
    QCOMPARE(answers.count(), 0);
    // A cost type is identified by its own code, so the current id is 7 itself. This is why
    // changing the code later has to carry the referring rows along.
    QCOMPARE(w.Cur_ID(), 7);
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT ID_SFH FROM A_Hazine WHERE Code_HF = 7")).toInt(), m_link);

    // A new cost type with a stored code never rewrites it; out of range,
    // and an unknown account, are refused too.
    const QStringList before = rows();
    // Codes 7 and 40000 come with the valid account 10102, so the code alone is at fault; code 8
    // is free and comes with the unknown account 10177, so the account alone is.
    for (const auto &c : {QPair<QString, QString>{QStringLiteral("7"), CoreTexts::DuplicateCode},
                          QPair<QString, QString>{QStringLiteral("40000"), MastersTexts::CodeTooLarge},
                          QPair<QString, QString>{QStringLiteral("8"), CoreTexts::CodeNotFound}}) {
        // Prompts are cleared for each case so that the last one cannot be left over from the case
        // before.
        answers.clear();
        click(&w, "cmdNew");
        box(&w, 0)->setText(c.first);
        box(&w, 1)->setText(QStringLiteral("بسته بندي"));
        pair(&w, 0, c.second == CoreTexts::CodeNotFound ? QStringLiteral("10177") : QStringLiteral("10102"));
        click(&w, "cmdSave");
        QVERIFY(w.isEditing());
        QCOMPARE(answers.lastPrompt(), c.second);
        // A refused save leaves the window in editing, so it is cancelled before New is pressed
        // for the next case.
        click(&w, "cmdCancel");
    }
    QCOMPARE(rows(), before);

    // An edit moves the code, and the invoices' cost lines follow it.
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (99, 'x')")));
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) "
                                           "SELECT 1, '1393/01/01', ID_HT, 2 FROM H_TNorek WHERE Code_HT = 99")));
    // The cost line points at the cost type by code. Its invoice in turn needs a person, which is
    // why person 99 and an invoice were inserted first.
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO A_FHazine (Code_HF, ID_F, Sharh, Price) "
                                           "SELECT 7, ID_F, 'x', 5 FROM A_Faktor")));
    click(&w, "cmdEdit");
    box(&w, 0)->setText(QStringLiteral("9"));
    click(&w, "cmdSave");
    QVERIFY(!w.isEditing());
    // The query selects the code of the single cost line, so 9 here is the moved code and not a
    // number of rows.
    QCOMPARE(count(QStringLiteral("SELECT Code_HF FROM A_FHazine")), 9);

    // In use by a cost line: refused with its message, nothing lost.
    answers.clear();
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CoreTexts::RowInUse);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_Hazine")), 1);
    // With the only referring line gone, the same delete on the same cost type goes through.
    QVERIFY(Sql::exec(db(), QStringLiteral("DELETE FROM A_FHazine")));
    click(&w, "cmdDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_Hazine")), 0);
    QCOMPARE(w.grid()->rowCount(), 0);
}

void TstPartyWindows::namesStandAtTheRight_data()
{
    QTest::addColumn<bool>("agent");
    QTest::newRow("person") << false;
    QTest::newRow("agent") << true;
}

// A Persian name starts at the right edge of its box, as the code does.
void TstPartyWindows::namesStandAtTheRight()
{
    // The test renders the box and looks for text pixels, since the text and cursor position would
    // not show where the name is drawn. Both windows keep the name in box 1, so one body serves
    // them.
    QFETCH(bool, agent);
    std::unique_ptr<QWidget> w;
    if (agent)
        w = std::make_unique<frm_A_Vizitor>(db(), nullptr);
    else
        w = std::make_unique<frm_A_T_Norek>(db(), nullptr);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QLineEdit *name = box(w.get(), 1);
    name->setText(QStringLiteral("علي"));
    // The leftmost inked column of the box's inside.
    const QImage image = name->grab().toImage();
    int ink = image.width();
    // A margin of three pixels keeps the frame out of the search, and a grey value under 128
    // counts as ink. In a box 200 pixels wide the leftmost ink must lie beyond column 100.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink = qMin(ink, x);
    QVERIFY2(ink > image.width() / 2, qPrintable(QStringLiteral("%1 of %2").arg(ink).arg(image.width())));
}

void TstPartyWindows::personDialogAndList()
{
    ScriptedMessages answers({}, AnswerYes);
    // A global that the dialog stores as the person's date; it is read back from Date_S near the
    // end.
    Today = QStringLiteral("1393/08/01");
    // The list in its keeping mode: New opens the dialog on a proposed code.
    whenShown<frmH_Sel_HPS>([this](frmH_Sel_HPS *list) {
        QVERIFY(!list->selectVisible());
        QCOMPARE(list->rowCount(), 0);
        // The dialog's handler is set up before New is pressed, because the click returns only
        // after the dialog has closed.
        whenShown<frm_A_T_Norek>([this](frm_A_T_Norek *d) {
            QVERIFY(d->isEditing());
            // With no persons stored the proposed code is 1.
            QCOMPARE(box(d, 0)->text(), QStringLiteral("1"));
            // The blanks around the name are trimmed on saving; the later checks expect the bare
            // name.
            box(d, 1)->setText(QStringLiteral("  علي  "));
            pair(d, 0, QStringLiteral("10101"), QStringLiteral("12"));
            click(d, "cmdSave");
            QVERIFY(!d->isEditing());
            // Another at once: the proposal counts the one just saved, and
            // a name of blanks is refused.
            click(d, "cmdNew");
            QCOMPARE(box(d, 0)->text(), QStringLiteral("2"));
            box(d, 1)->setText(QStringLiteral("   "));
            // The account is valid, so only the blank name can cause this refusal, and the dialog
            // stays in editing for the corrected name.
            pair(d, 0, QStringLiteral("10102"));
            click(d, "cmdSave");
            QVERIFY(d->isEditing());
            box(d, 1)->setText(QStringLiteral("رضا"));
            // The proposed code is taken meanwhile by another workstation.
            Sql::exec(db(), QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (2, 'x', ?)"),
                      {m_plain});
            // Code 2 is now taken, so the save does not fail: it stores the person under the next
            // free code, 3, shows it in the box and announces the change.
            click(d, "cmdSave");
            QVERIFY(!d->isEditing());
            QCOMPARE(box(d, 0)->text(), QStringLiteral("3"));
            click(d, "cmdExit");
        });
        click(list, "cmdNew");
        // Three rows: persons 1 and 3 from the dialog, and person 2 inserted directly.
        QCOMPARE(list->rowCount(), 3); // reloaded after the dialog saved

        // Edit opens the dialog on the current row.
        list->grid()->setCurrentIndex(list->grid()->model()->index(0, 2));
        whenShown<frm_A_T_Norek>([this](frm_A_T_Norek *d) {
            // The dialog works with the row id, so the expected id is looked up from code 1.
            QCOMPARE(d->Cur_ID(), count(QStringLiteral("SELECT ID_HT FROM H_TNorek WHERE Code_HT = 1")));
            QCOMPARE(box(d, 1)->text(), QStringLiteral("علي"));
            QCOMPARE(heading(d, 0)->ID_SFH().toLongLong(), m_link);
            box(d, 2)->setText(QStringLiteral("88"));
            click(d, "cmdSave");
            click(d, "cmdExit");
        });
        click(list, "cmdEdit");
        // The id of the person to edit travels in a global, which must be back at 0 once the
        // dialog has closed.
        QCOMPARE(EditPersonId, 0);

        // A person an invoice names stays; a free one goes.
        Sql::exec(db(), QStringLiteral("CREATE TABLE Tst_Invoice (ID_HT INTEGER)"));
        Sql::exec(db(), QStringLiteral("INSERT INTO Tst_Invoice SELECT ID_HT FROM H_TNorek WHERE Code_HT = 1"));
        // Tells the delete check which table and column may name a person. The table holds the id
        // of person 1, so the first delete is refused and the count stays at 3.
        RegisterPartyReference(PartyRef::Person, QStringLiteral("Tst_Invoice"), QStringLiteral("ID_HT"));
        list->grid()->setCurrentIndex(list->grid()->model()->index(0, 2));
        click(list, "cmdDelete");
        QCOMPARE(list->rowCount(), 3);
        // Row 1 is person 2, which nothing refers to, so it goes and two rows remain.
        list->grid()->setCurrentIndex(list->grid()->model()->index(1, 2));
        click(list, "cmdDelete");
        QCOMPARE(list->rowCount(), 2);
        click(list, "cmdExit");
    });
    // The call blocks while the handler above works through the list. False asks for the list
    // without its Select button, and leaving by Exit returns an empty string.
    QCOMPARE(SelectPerson(nullptr, false), QString());

    const DbResult p = Sql::first(
        db(), QStringLiteral("SELECT Name_HT, Tel, ID_H, ID_SFH, Date_S, BGN FROM H_TNorek WHERE Code_HT = 1"));
    QCOMPARE(p.value(0).toString(), QStringLiteral("علي"));
    QCOMPARE(p.value(1).toString(), QStringLiteral("88"));
    QCOMPARE(p.toInt(2), m_withHeadings);
    QCOMPARE(p.toInt(3), m_link);
    QCOMPARE(p.value(4).toString(), QStringLiteral("1393/08/01"));
    QCOMPARE(p.toInt(5), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_TNorek WHERE Code_HT = 2")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_TNorek WHERE Code_HT = 3")), 1);
    // Several messages came up during the run, so all prompts are gathered and searched; their
    // order is not checked.
    QStringList prompts;
    for (const auto &a : answers.asked())
        prompts << a.prompt;
    QVERIFY(prompts.contains(CoreTexts::FillAllFields));
    QVERIFY(prompts.contains(MastersTexts::PersonRenumbered.arg(3)));
    QVERIFY(prompts.contains(CoreTexts::RowInUse));

    // Refusals of the dialog: an account that is not a last-level one, an
    // unknown one, a missing heading.
    const QStringList before = rows();
    for (const auto &c : {QPair<QString, QString>{QStringLiteral("101"), ZText::LastLevelOnly},
                          QPair<QString, QString>{QStringLiteral("10155"), CoreTexts::CodeNotFound},
                          QPair<QString, QString>{QStringLiteral("10101"), ZText::SarfaslRequired}}) {
        answers.clear();
        // The account is entered without a heading in each case, which is a fault only for 10101.
        // Cancel must then empty the name box, so nothing typed lingers.
        whenShown<frm_A_T_Norek>([c](frm_A_T_Norek *d) {
            box(d, 1)->setText(QStringLiteral("حسن"));
            pair(d, 0, c.first);
            click(d, "cmdSave");
            QVERIFY(d->isEditing());
            click(d, "cmdCancel");
            QVERIFY(box(d, 1)->text().isEmpty());
            click(d, "cmdExit");
        });
        // Id 0 opens the dialog on a new person, and false comes back because nothing was saved.
        QVERIFY(!OpenPersonWindow(nullptr, 0));
        QCOMPARE(answers.lastPrompt(), c.second);
    }
    QCOMPARE(rows(), before);
}

void TstPartyWindows::pickersFindByCodeAndList()
{
    PersonInput p;
    // The code is larger than an unsigned 32-bit number can hold (4294967295), so it proves that
    // person codes stay 64-bit through saving, typing and lookup.
    p.code = 4567890123LL;
    p.name = QStringLiteral("علي");
    p.account = {m_withHeadings, m_link};
    qint64 person = 0;
    QCOMPARE(SavePerson(db(), p, &person), PartySaveResult::Saved);
    VizitorInput v;
    v.code = 31;
    v.name = QStringLiteral("سعيد");
    v.payable = {m_plain, 0};
    // The agent's two pairs use different accounts, so a picker that mixed up payable and cost
    // would be noticed.
    v.cost = {m_withHeadings, m_link};
    qint64 agent = 0;
    QCOMPARE(SaveVizitor(db(), v, &agent), PartySaveResult::Saved);
    CostTypeInput ct;
    ct.code = 7;
    ct.name = QStringLiteral("حمل");
    ct.account = {m_plain, 0};
    QCOMPARE(SaveCostType(db(), ct), PartySaveResult::Saved);

    // The pickers are children of this widget and are deleted with it.
    QWidget host;
    auto *tn = new Z_TNorek(&host);
    auto *vn = new Z_VNorek(&host);
    auto *hz = new Z_A_Hazine(&host);
    host.show();

    // By code: a ten-digit person code, an agent with both pairs, a cost type.
    QTest::keyClicks(tn->codeBox(), QStringLiteral("4567890123"));
    // No Enter key or change of focus is sent, so the lookup has to follow from the typing itself.
    QCOMPARE(tn->ID_HT().toLongLong(), person);
    QCOMPARE(tn->ID_H().toLongLong(), m_withHeadings);
    QCOMPARE(tn->ID_SFH().toLongLong(), m_link);
    vn->SetCode_HV(31);
    QCOMPARE(vn->nameBox()->text(), QStringLiteral("سعيد"));
    QCOMPARE(vn->ID_HV().toLongLong(), agent);
    QCOMPARE(vn->ID_H().toLongLong(), m_plain);
    QCOMPARE(vn->ID_H2().toLongLong(), m_withHeadings);
    QCOMPARE(vn->ID_SFH2().toLongLong(), m_link);
    hz->SetCode_Hf(7);
    QCOMPARE(hz->nameBox()->text(), QStringLiteral("حمل"));
    QCOMPARE(hz->Code_Hf().toLongLong(), 7);

    // An unknown code finds nothing.
    tn->Claer();
    // The picker held a valid person before it was cleared; both ids must read 0 after a miss, so
    // no earlier match survives.
    tn->codeBox()->setText(QStringLiteral("99"));
    QCOMPARE(tn->ID_HT().toLongLong(), 0);
    QCOMPARE(tn->ID_H().toLongLong(), 0);

    // By list: each finder opens its list with Select shown.
    auto pickFirst = [](frmH_Sel_HPS *list) {
        // Select is visible here, unlike in the keeping mode of the person test. One person, one
        // agent and one cost type are stored, so each list has a single row to take.
        QVERIFY(list->selectVisible());
        QCOMPARE(list->rowCount(), 1);
        click(list, "cmdSelect");
    };
    tn->Claer();
    // The handler is registered again before each finder, as RunFinder returns only once the list
    // has closed. Clearing the picker first means that the values checked afterwards must come
    // from the list.
    whenShown<frmH_Sel_HPS>(pickFirst);
    tn->RunFinder();
    QCOMPARE(tn->codeBox()->text(), QStringLiteral("4567890123"));
    QCOMPARE(tn->nameBox()->text(), QStringLiteral("علي"));
    QCOMPARE(tn->ID_HT().toLongLong(), person);
    vn->Claer();
    whenShown<frmH_Sel_HPS>(pickFirst);
    vn->RunFinder();
    QCOMPARE(vn->ID_HV().toLongLong(), agent);
    hz->Claer();
    whenShown<frmH_Sel_HPS>(pickFirst);
    hz->RunFinder();
    QCOMPARE(hz->Code_Hf().toLongLong(), 7);
    QCOMPARE(hz->nameBox()->text(), QStringLiteral("حمل"));
}

// Creates the application object that widgets need and runs the test slots. The moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstPartyWindows)
#include "tst_partywindows.moc"
