/*
 * Drives the windows that create check books, choose a blank leaf, issue a check, change its
 * state, list the register and show a check's movement, then reads the database back to see what
 * they stored or refused. init() gives each test a new TreasuryFixture and points the pickers at
 * its database, and cleanup() clears the process-wide settings, chooser and connections before the
 * fixture goes. The leaf and the operation reach the windows through the globals CurCheckID and
 * CheckOpCode, so a test sets them before it builds the window. ScriptedMessages answers and
 * records the prompts, and where a click opens a modal window the callback that handles it is
 * armed before the click.
 */
#include "core/Connections.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/ReportTexts.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/CheckMovementReport.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/PeriodTreasurySettings.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/TreasuryTexts.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/frmK_Daste.h"
#include "treasury/checks/frmK_Desing.h"
#include "treasury/checks/frmK_Edit.h"
#include "treasury/checks/frmK_GCheck.h"
#include "treasury/checks/frmK_Scheck.h"
#include "treasury/checks/frmK_SelDaste.h"
#include "treasury/checks/frmK_Vosol.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/GridPager.h"
#include "ui/SelectionContext.h"
#include "ui/WindowOpeners.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"
#include <QCheckBox>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Drive::click;

namespace {
// Gives the application-wide focus, which is null while no window of the program is active. The
// tests that compare it therefore wait for their window to become active first.
QWidget *focused()
{
    return QApplication::focusWidget();
}
} // namespace

// The issued-check windows driven offscreen: what they store and refuse.
class tst_issued_windows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bookWindow();
    void bookOfThePickedOfTwoAccounts_data();
    void bookOfThePickedOfTwoAccounts();
    void operationWindow_data();
    void operationWindow();
    void operationFromAStaleWindow();
    void registerWindow();
    void registerReadsAPageAtATime();
    void issueWindow_data();
    void issueWindow();
    void issueTakesTheSecurityCode();
    void chooseLeaf();
    void movementReport();
    void movementSubject_data();
    void movementSubject();
    void bookEnterOrder();
    void issueEnterOrder();
    void issueToTheBooksAndPrint();
    void bookAndCheckThroughTheWindowsAlone();

private:
    // Makes a book of a single leaf with the given serial and issues that leaf for 1,250,000
    // without going through a window. Returns the leaf's id, or -1 when the issue was refused, so
    // callers can test for a value above 0. Each call adds a book of its own.
    qint64 issuedLeaf(qint64 serial)
    {
        const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, serial, serial}).id;
        // First and last serial are the same, so the book has one leaf and its id alone finds it.
        const qint64 leaf = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ?"), {book});
        CheckIssue i;
        i.leafId = leaf;
        i.kindIndex = 0;
        i.payee = QStringLiteral("رضايي");
        i.amount = 1'250'000;
        i.issueDate = QStringLiteral("1393/08/01");
        i.dueDate = QStringLiteral("1393/09/01");
        // The payee's account. Its code is the 108 that the operation window and the movement
        // report are expected to show.
        i.counter = {m_f->accounts[7], 0};
        i.today = i.issueDate;
        // The voucher choice is passed with the call, so this helper does not depend on the
        // chooser that init() installs.
        return IssueCheck(m_f->db(), i, AutoSanadChoice{true, 0, QString()}).ok ? leaf : -1;
    }

    // Program home for the whole run; unlike the fixture it is not renewed between tests.
    QTemporaryDir m_home;
    // Owns the database of the running test. The windows are built on its connection, so they have
    // to be closed or destroyed before cleanup() resets it.
    std::unique_ptr<TreasuryFixture> m_f;
};

// The fixture comes before the picker connection because that connection is the fixture's own. The
// dates and the voucher chooser are process-wide and are set anew for each test.
void tst_issued_windows::init()
{
    // The windows' own behaviour, opened by a user who may open them all.
    GrantAllRights();
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_f = std::make_unique<TreasuryFixture>();
    QVERIFY(m_f->ok);
    InstallChecksEngine();
    PickerData::setConnection(&m_f->db());
    Today = QStringLiteral("1393/08/20");
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    SetProgramAutoSanadChooser(NewVoucherChooser());
}

// The settings go back to their defaults because issueTakesTheSecurityCode() loads a running
// counter into them, which would otherwise show up in later tests. The fiscal connection, which
// some tests open on the fixture's database, is closed before that fixture is destroyed.
void tst_issued_windows::cleanup()
{
    TreasurySettings = TreasurySettingsRecord();
    SetProgramAutoSanadChooser({});
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_f.reset();
}

// Two accounts of one number: the book goes to the account picked in the
// list; a typed number of both is told and makes no book.
void tst_issued_windows::bookOfThePickedOfTwoAccounts_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("picked in the list") << false;
    QTest::newRow("number typed") << true;
}

void tst_issued_windows::bookOfThePickedOfTwoAccounts()
{
    QFETCH(bool, typed);
    // The second account carries the same number, 1234.5, as the fixture's bank, so the number
    // alone no longer tells which account is meant.
    const qint64 twin = m_f->twinBank();
    QVERIFY(twin > 0);
    // The window's layout list needs an entry, since the test chooses index 0 from it.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Desing (Name_Ds) VALUES ('ملي')")));
    ScriptedMessages answers({}, AnswerYes);
    frmK_Daste w(m_f->db(), nullptr);
    w.show();
    const auto box = [&](int i) { return qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), i)); };
    auto *banks = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    click(&w, "cmdNew");
    if (typed) {
        box(0)->setText(QStringLiteral("1234.5"));
    } else {
        QVERIFY(SelectComboId(banks, twin));
        // A selection made from code does not send activated(), so the test sends it. The window
        // answers by writing the account's number into the first box.
        emit banks->activated(banks->currentIndex());
        QCOMPARE(box(0)->text(), QStringLiteral("1234.5"));
    }
    box(1)->setText(QStringLiteral("دسته د"));
    qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 1))->setCurrentIndex(0);
    box(2)->setText(QStringLiteral("301"));
    box(3)->setText(QStringLiteral("302"));
    click(&w, "cmdSave");
    if (typed) {
        // One message only: the shared number is refused before the window asks whether to save.
        // The scripted answer is yes, so a question reaching the user would have gone on to store
        // the book.
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.lastPrompt(), TreasuryTexts::SharedAccountNumber);
        QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Daste")), qint64(0));
        return;
    }
    // The stored account is the twin that was picked, although the number box shows a number that
    // both accounts have.
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_B FROM K_Daste")), twin);
}

// Walks one window through a good book and three refused ones, then a second window through an
// account whose list text is ambiguous. The refusals come after the good book because the first of
// them needs its serials to collide with.
void tst_issued_windows::bookWindow()
{
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Desing (Name_Ds) VALUES ('ملي')")));
    ScriptedMessages answers({}, AnswerYes);
    frmK_Daste w(m_f->db(), nullptr);
    w.show();
    const auto box = [&](int i) { return qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), i)); };
    const auto combo = [&](int i) {
        return qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), i));
    };
    // Fills a whole book except for the bank, which is left to follow from the account number. The
    // layout is taken by index, so one must exist before the window is built.
    const auto fill = [&](const QString &first, const QString &last) {
        box(0)->setText(QStringLiteral("1234.5")); // the bank list follows the number
        box(1)->setText(QStringLiteral("دسته ب"));
        combo(1)->setCurrentIndex(0);
        box(2)->setText(first);
        box(3)->setText(last);
    };
    click(&w, "cmdNew");
    // The leading zero is deliberate: 0101 must be read as the number 101. The question then
    // counts 150 - 101 + 1 = 50 leaves.
    fill(QStringLiteral("0101"), QStringLiteral("150"));
    click(&w, "cmdSave");
    // Two messages in order: the question before the save and the report after it.
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.asked()[0].prompt, QStringLiteral("تعريف 50 برگه چك از شماره 101 تا شماره 150 ذخيره شود؟"));
    QCOMPARE(answers.lastPrompt(), QStringLiteral("دسته چك از شماره 101 تا شماره 150\nذخيره شد"));
    // Counts leaves through their book, so bank, layout, serial range and blank state (ID_NC = 0)
    // must all be right for a leaf to count.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Checks c JOIN K_Daste d ON d.ID_D = c.ID_D "
                                       "WHERE d.ID_B = ? AND d.ID_Ds IS NOT NULL AND c.Code_CH BETWEEN 101 AND 150 "
                                       "AND c.ID_NC = 0"),
                        {m_f->bank}),
             qint64(50));
    QVERIFY(!FindControl(&w, QStringLiteral("cmdSave"))->isEnabled()); // browse again

    // A range reaching into that book is refused whole; a reversed one too.
    const QStringList before = m_f->rows(QStringLiteral("K_Checks"), QStringLiteral("ID_CH"));
    click(&w, "cmdNew");
    // Serials 140 to 150 exist already and 151 to 160 do not. The message names 140, the first
    // that repeats, and the comparison further down shows that the free ones were not stored
    // either.
    fill(QStringLiteral("140"), QStringLiteral("160"));
    answers.clear();
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::RepeatedSerial + QStringLiteral(" 140"));
    QVERIFY(FindControl(&w, QStringLiteral("cmdSave"))->isEnabled()); // still editing
    // The last serial is still 160, so the range now runs from 170 down to 160.
    box(2)->setText(QStringLiteral("170"));
    answers.clear();
    click(&w, "cmdSave");
    // A single message shows that the serials are checked before the question is asked.
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::BadSerials);
    // A book too large is told as such, before the question.
    box(2)->setText(QStringLiteral("1000"));
    // From 1000 to 11000 is 10,001 leaves, none of which collides with the first book, so size is
    // the only ground for refusal.
    box(3)->setText(QStringLiteral("11000"));
    answers.clear();
    click(&w, "cmdSave");
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::BookTooLarge);
    // Covers all three refused attempts at once: the leaves are those of the first save and there
    // is still one book.
    QCOMPARE(m_f->rows(QStringLiteral("K_Checks"), QStringLiteral("ID_CH")), before);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Daste")), qint64(1));

    // A second account of the same branch shows the same text in the list:
    // its number chooses its own row.
    const qint64 second =
        m_f->value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H) SELECT '777', ID_TB, Shobe, "
                                  "Noe_B, ID_H FROM K_Bank WHERE ID_B = ? RETURNING ID_B"),
                   {m_f->bank});
    QVERIFY(second > 0);
    // A new window, because the first one was built before the second account was inserted and the
    // test needs a list that holds both.
    frmK_Daste other(m_f->db(), nullptr);
    other.show();
    auto *banks = qobject_cast<QComboBox *>(FindControlElement(&other, QStringLiteral("Combox"), 0));
    QCOMPARE(banks->count(), 2);
    // Since the two texts are equal, the choice is compared by row id from here on.
    QCOMPARE(banks->itemText(0), banks->itemText(1));
    click(&other, "cmdNew");
    const auto otherBox = [&](int i) {
        return qobject_cast<QLineEdit *>(FindControlElement(&other, QStringLiteral("TxT"), i));
    };
    otherBox(0)->setText(QStringLiteral("777"));
    otherBox(1)->setText(QStringLiteral("دسته ج"));
    qobject_cast<QComboBox *>(FindControlElement(&other, QStringLiteral("Combox"), 1))->setCurrentIndex(0);
    otherBox(2)->setText(QStringLiteral("5001"));
    otherBox(3)->setText(QStringLiteral("5002"));
    answers.clear();
    click(&other, "cmdSave");
    // The list must stand on the second account, and the book must be stored under it. The first
    // check covers what the user sees, the next what the database gets.
    QCOMPARE(ComboId(banks).toLongLong(), second);
    QCOMPARE(m_f->value(QStringLiteral("SELECT d.ID_B FROM K_Daste d JOIN K_Checks c ON c.ID_D = d.ID_D "
                                       "WHERE c.Code_CH = 5001")),
             second);
}

// The operation number is also the state the leaf ends in and the kind of the voucher made. The
// words keep their trailing space because the window's title and button are compared with it
// included.
void tst_issued_windows::operationWindow_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("word");
    QTest::newRow("clearing") << 2 << "پاس ";
    QTest::newRow("return") << 3 << "برگشت ";
    QTest::newRow("lost") << 4 << "مفقودي ";
    QTest::newRow("void") << 5 << "ابطال ";
}

// Runs one operation on an issued check and follows it from the window's labels to the leaf, its
// voucher and the ledger lines.
void tst_issued_windows::operationWindow()
{
    QFETCH(int, operation);
    QFETCH(QString, word);
    const qint64 leaf = issuedLeaf(3001);
    QVERIFY(leaf > 0);
    // These globals are the window's input: which leaf and which operation. They must be set
    // before it is built.
    CurCheckID = leaf;
    CheckOpCode = operation;
    // Lowered first so that finding it raised afterwards proves that this save reported the
    // change.
    KhazanehChanged = false;
    ScriptedMessages answers({}, AnswerYes);
    frmK_Vosol w(m_f->db(), nullptr);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("اعلام ") + word);
    QCOMPARE(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("CmdVosol")))->text(), word);
    const auto label = [&](int i) {
        return qobject_cast<QLabel *>(FindControlElement(&w, QStringLiteral("Slbl"), i))->text();
    };
    QCOMPARE(label(2), QStringLiteral("3001"));
    QCOMPARE(label(3), QStringLiteral("1,250,000"));
    QCOMPARE(label(7), QStringLiteral("108")); // the payee's account of the issue voucher
    click(&w, "CmdVosol");
    // The question shows the plain amount; "saved" comes after the commit.
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.asked()[0].prompt, IssuedCheckTexts::OperationQuestion(word, QStringLiteral("1250000")));
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
    // Zero tells the caller that the operation was carried out; a refused one leaves the code
    // standing, as operationFromAStaleWindow() shows.
    QCOMPARE(CheckOpCode, 0);
    QVERIFY(KhazanehChanged);
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {leaf}), qint64(operation));
    // One voucher of this kind for the leaf: the issue voucher has another kind and must not be
    // counted.
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ? AND Noe_SK = ? AND BGN = 1"),
                        {leaf, operation}),
             qint64(1));
    // The ledger lines are reached through their voucher, with Source = 10 selecting those whose
    // ID_SA refers to K_Sanad. Their debits must add up to the check's amount.
    QCOMPARE(m_f->value(QStringLiteral("SELECT SUM(Bed) FROM SSanad s JOIN K_Sanad k ON k.ID_SK = s.ID_SA "
                                       "WHERE s.Source = 10 AND k.Noe_SK = ?"),
                        {operation}),
             qint64(1'250'000));
}

// Checks that the state is compared at the moment of saving and not only when the window opens.
void tst_issued_windows::operationFromAStaleWindow()
{
    const qint64 leaf = issuedLeaf(3002);
    CurCheckID = leaf;
    CheckOpCode = 3;
    ScriptedMessages answers({}, AnswerYes);
    // The window is built while the leaf is still issued, so its own view says that a return
    // (operation 3) is possible.
    frmK_Vosol w(m_f->db(), nullptr);
    w.show();
    // Another workstation clears it meanwhile.
    QVERIFY(ChangeIssuedCheckState(m_f->db(), {leaf, LeafIssued, LeafCleared, Today, 0, Today},
                                   AutoSanadChoice{true, 0, QString()})
                .ok);
    // Taken after the other workstation's change, so the comparison below covers only what the
    // click did.
    const QStringList before = m_f->all();
    click(&w, "CmdVosol");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::StateChanged);
    QCOMPARE(CheckOpCode, 3); // the window stays
    QCOMPARE(m_f->all(), before);
    // State 2 is the other workstation's clearing; the late return has not overwritten it.
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {leaf}), qint64(2));
}

// Puts an issued leaf, one in state 9 and a blank one side by side, then checks the layout of the
// grid, the buttons per leaf, the search and the deletion of a voucher.
void tst_issued_windows::registerWindow()
{
    const qint64 issued = issuedLeaf(4001);
    QVERIFY(issued > 0);
    // The two extra leaves go into the issued leaf's book and are written directly, so they have
    // no vouchers. In the grid the three stand in serial order as rows 0, 1 and 2.
    const qint64 book = m_f->value(QStringLiteral("SELECT ID_D FROM K_Checks WHERE ID_CH = ?"), {issued});
    QVERIFY(
        m_f->exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, BGN, Price) VALUES (?, 4002, 9, 1, 7), "
                                 "(?, 4003, 0, 0, 0)"),
                  {book, book}));
    ScriptedMessages answers({}, AnswerYes);
    frmK_Scheck w(m_f->db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), 3);
    // It reads from the right: the ordinal is the one row number and stands
    // at the right edge, and every column is in sight at the opening size.
    QApplication::processEvents();
    const QHeaderView *heading = w.grid()->horizontalHeader();
    // Visual position 0 holds logical column 10, the ordinal. Cells are still addressed by logical
    // column, so moving a column on screen does not change the numbers used in item().
    QCOMPARE(heading->logicalIndex(0), 10);
    QVERIFY(w.grid()->verticalHeader()->isHidden());
    // The columns together must fit the viewport; the message prints both widths so that a failure
    // tells by how much they exceed it.
    QVERIFY2(heading->length() <= w.grid()->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(heading->length()).arg(w.grid()->viewport()->width())));
    const auto enabled = [&](const QString &name) { return FindControl(&w, name)->isEnabled(); };
    // Issued: the four operations only; issued and cleared: none; blank: issue only.
    const bool expected[3][2] = {{false, true}, {false, false}, {true, false}};
    // In each pair the first value is for the issue button and the second for the four operation
    // buttons. Row 0, {false, true}, is the issued leaf: it cannot be issued again but can be
    // cleared, returned, lost or voided.
    for (int row = 0; row < 3; ++row) {
        w.grid()->setCurrentCell(row, 1);
        QCOMPARE(enabled(QStringLiteral("cmdSodor")), expected[row][0]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(enabled(QStringLiteral("CmdVosol_%1").arg(i)), expected[row][1]);
    }
    QCOMPARE(w.grid()->item(0, 2)->background().color(), QColor(255, 255, 241));
    // Column 0 carries the code of the ledger voucher. Only the issued leaf went through posting,
    // so the highest code in the table is its own.
    QCOMPARE(w.grid()->item(0, 0)->text().toLongLong(), m_f->value(QStringLiteral("SELECT MAX(Code_S) FROM Sanad")));

    // Search by serial; an empty box lists every leaf again.
    qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0))->setText(QStringLiteral("4003"));
    click(&w, "cmdFind");
    QCOMPARE(w.grid()->rowCount(), 1);
    // The leaf found by the search is also made the current one, which the next click relies on.
    QCOMPARE(w.currentLeaf(), m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE Code_CH = 4003")));
    // A blank leaf has no voucher: said so.
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::NoVoucher);
    qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0))->clear();
    click(&w, "cmdFind");
    QCOMPARE(w.grid()->rowCount(), 3);

    // The issued leaf's voucher in a permanent ledger voucher stays.
    w.grid()->setCurrentCell(0, 1);
    const qint64 ledger = m_f->value(QStringLiteral("SELECT MAX(ID_S) FROM Sanad"));
    // Only the ledger voucher is made permanent, not the check's own. The refusal therefore shows
    // that deleting looks through to the voucher the posting went into.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {int(SanadPermanent), ledger}));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), QString::fromUtf16(VText::PermanentVoucher));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ?"), {issued}), qint64(1));
    // Back to temporary: the same click on the same leaf now succeeds, which ties the earlier
    // refusal to that one value.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {int(SanadTemporary), ledger}));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::Deleted);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ?"), {issued}), qint64(0));
    // The row stays in the list, but with its voucher gone it has no ledger code left to show.
    QCOMPARE(w.grid()->item(0, 0)->text(), QString());
}

// A long register opens with one page; reaching its last row reads the
// next, and a refresh keeps the current leaf however far down it was.
void tst_issued_windows::registerReadsAPageAtATime()
{
    // 600 leaves, to have more than the two pages that the test loads.
    QVERIFY(CreateCheckBook(m_f->db(), {QStringLiteral("دسته بلند"), m_f->bank, 0, 10001, 10600}).ok);
    frmK_Scheck w(m_f->db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), GridPager::PageRows);
    // Making the last loaded row current is what brings in the next page; no button or scrolling
    // is involved.
    w.grid()->setCurrentCell(GridPager::PageRows - 1, 1);
    QCOMPARE(w.grid()->rowCount(), 2 * GridPager::PageRows);
    // A row on the second page, so that a refresh which went back to one page would lose it.
    w.grid()->setCurrentCell(2 * GridPager::PageRows - 10, 1);
    const qint64 leaf = w.currentLeaf();
    // Row numbers start at 0 and serials at 10001. With a page of 100, say, row 190 holds 10191,
    // which is 10000 + 200 - 9.
    QCOMPARE(w.grid()->item(2 * GridPager::PageRows - 10, 8)->text(),
             QString::number(10000 + 2 * GridPager::PageRows - 9));
    w.SMA();
    QCOMPARE(w.currentLeaf(), leaf);
    // The refresh keeps both pages loaded and reads no third one.
    QCOMPARE(w.grid()->rowCount(), 2 * GridPager::PageRows);
    // The ordinal counts on across pages from 1, so the last row shows the number of rows loaded.
    QCOMPARE(w.grid()->item(w.grid()->rowCount() - 1, 10)->text(), QString::number(2 * GridPager::PageRows));
}

// The leaf's stored state depends on two choices: with the kind untouched it is 9, with kind 0 it
// is 1, and with the undated box ticked it is 250.
void tst_issued_windows::issueWindow_data()
{
    QTest::addColumn<int>("kindIndex"); // -1: untouched
    QTest::addColumn<bool>("undated");
    QTest::addColumn<int>("state");
    QTest::newRow("at sight by default") << -1 << false << 9;
    QTest::newRow("post-dated") << 0 << false << 1;
    QTest::newRow("undated") << -1 << true << 250;
}

void tst_issued_windows::issueWindow()
{
    QFETCH(int, kindIndex);
    QFETCH(bool, undated);
    QFETCH(int, state);
    const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 5001, 5002}).id;
    // The book has two leaves, so the serial is needed to name the one to issue.
    CurCheckID = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ? AND Code_CH = 5001"), {book});
    ScriptedMessages answers({}, AnswerYes);
    frmK_GCheck w(m_f->db(), nullptr);
    w.show();
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&w, QStringLiteral("lblSerial")))->text(), QStringLiteral("5001"));
    // The print buffer is filled as soon as the window opens, before anything is typed.
    QCOMPARE(CheckPrintBuffer.Serial, QStringLiteral("5001"));
    auto *payee = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0));
    QCOMPARE(payee->text(), QStringLiteral("حامل"));
    payee->setText(QStringLiteral("رضايي"));
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetPrice(3'000'000);
    // Setting the account on the picker supplies the counter side of the voucher.
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    if (kindIndex >= 0)
        qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0))->setCurrentIndex(kindIndex);
    if (undated)
        qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), 0))->setChecked(true);
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
    // A saved check disables Save, so this window cannot issue the leaf a second time.
    QVERIFY(!FindControl(&w, QStringLiteral("cmdSave"))->isEnabled());
    const DbResult row = Sql::first(
        m_f->db(), QStringLiteral("SELECT ID_NC, Price, Vajh, Date_V FROM K_Checks WHERE ID_CH = ?"), {CurCheckID});
    QCOMPARE(row.toInt(0), state);
    QCOMPARE(row.toInt(1), qint64(3'000'000));
    QCOMPARE(row.value(2).toString(), QStringLiteral("رضايي"));
    // The due date is stored as NULL for an undated check and has a value for the other two.
    QCOMPARE(row.isNull(3), undated);
    // The voucher's kind is the same number as the leaf's new state, and its debits in the ledger
    // equal the check's amount.
    QCOMPARE(m_f->value(QStringLiteral("SELECT SUM(s.Bed) FROM SSanad s JOIN K_Sanad k ON k.ID_SK = s.ID_SA "
                                       "WHERE s.Source = 10 AND k.ID_CH = ? AND k.Noe_SK = ?"),
                        {CurCheckID, state}),
             qint64(3'000'000));

    // A second window still open on the same leaf cannot issue it again.
    frmK_GCheck again(m_f->db(), nullptr);
    again.show();
    qobject_cast<Z_Price *>(FindControlElement(&again, QStringLiteral("Z_Price"), 0))->SetPrice(5);
    qobject_cast<Z_Norek *>(FindControlElement(&again, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    // The whole fixture content is compared, so a refused issue may leave behind neither a voucher
    // nor a changed leaf.
    const QStringList before = m_f->all();
    click(&again, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::AlreadyIssued);
    QCOMPARE(m_f->all(), before);
}

// A running counter: the window proposes the code it loaded, the save
// takes the stored one (another workstation moved it meanwhile) and shows
// it, and the print after the save carries that code without taking another.
void tst_issued_windows::issueTakesTheSecurityCode()
{
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, FSec, TSec) VALUES ('x', 4, 41)")));
    // Loaded before the window is built, because the window takes its proposed code, 41, from this
    // record.
    QVERIFY(LoadKSetting(m_f->db(), &TreasurySettings));
    const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 5001, 5001}).id;
    CurCheckID = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ?"), {book});
    ScriptedMessages answers({}, AnswerYes);
    CheckPrintRecord printed;
    // Replaces the print window by a function that copies the print buffer at the moment of
    // opening, which is when the real one would receive it.
    SetOpener(QStringLiteral("frmK_Edit"), [&printed](QWidget *, bool, int) { printed = CheckPrintBuffer; });
    frmK_GCheck w(m_f->db(), nullptr);
    w.show();
    auto *code = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 2));
    QCOMPARE(code->text(), QStringLiteral("41"));
    // Moves the stored counter on while the open window and the loaded settings still say 41.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE K_Setting SET TSec = 50")));
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetPrice(3'000'000);
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
    QCOMPARE(code->text(), QStringLiteral("50"));
    // The save took 50 and moved the counter one on. Had it used the loaded 41, the box would
    // still show 41 and the code would be out of step with the table.
    QCOMPARE(m_f->value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(51));
    click(&w, "cmdPrint");
    QCOMPARE(printed.SecurityCode, QStringLiteral("50"));
    // Printing after the save reads the code kept with the check, so the counter must still be at
    // 51.
    QCOMPARE(m_f->value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(51));
    // The function holds a reference to the local `printed`, so it has to be withdrawn before this
    // test returns.
    SetOpener(QStringLiteral("frmK_Edit"), {});
}

// Covers choosing a leaf for issue with no book at all, with a partly used book, and with two
// books of one title.
void tst_issued_windows::chooseLeaf()
{
    // No book yet: said so, the window closes.
    {
        ScriptedMessages answers({}, AnswerNo);
        frmK_SelDaste w(m_f->db(), nullptr);
        w.show();
        // The message appears once the event loop runs and not during show(), so both checks poll
        // for it.
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::NoBookYet);
        QTRY_VERIFY(!w.isVisible());
    }
    const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 6001, 6003}).id;
    QVERIFY(issuedLeaf(7001) > 0); // another book's issued leaf
    // The state is written directly because the list only has to see a used leaf; no voucher is
    // needed for that.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE K_Checks SET ID_NC = 1 WHERE ID_D = ? AND Code_CH = 6001"), {book}));
    frmK_SelDaste w(m_f->db(), nullptr);
    w.show();
    auto *books = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    auto *serials = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 1));
    QVERIFY(books->count() >= 1);
    SelectComboId(books, book);
    // Three leaves less the used 6001. The issued leaf 7001 belongs to another book and must not
    // turn up here.
    QCOMPARE(serials->count(), 2); // the blank leaves only
    QCOMPARE(serials->itemText(0), QStringLiteral("6002"));
    // Cleared so that the value found afterwards can only come from the click.
    CurCheckID = 0;
    click(&w, "cmdSelect");
    QCOMPARE(CurCheckID,
             m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ? AND Code_CH = 6002"), {book}));

    // Another book under the same title is an entry of its own.
    const qint64 twin = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 6101, 6102}).id;
    frmK_SelDaste again(m_f->db(), nullptr);
    again.show();
    auto *twinBooks = qobject_cast<QComboBox *>(FindControlElement(&again, QStringLiteral("Combox"), 0));
    auto *twinSerials = qobject_cast<QComboBox *>(FindControlElement(&again, QStringLiteral("Combox"), 1));
    QVERIFY(SelectComboId(twinBooks, twin));
    QCOMPARE(twinSerials->count(), 2);
    QCOMPARE(twinSerials->itemText(0), QStringLiteral("6101"));
}

// Follows one check through issue and clearing, then compares the lines of the movement window
// with the ledger. At the end it checks the register's own print preview, which uses the same open
// window.
void tst_issued_windows::movementReport()
{
    const qint64 leaf = issuedLeaf(8001);
    const qint64 other = issuedLeaf(8101); // another check: none of its lines may show
    QVERIFY(leaf > 0 && other > 0);
    QVERIFY(ChangeIssuedCheckState(m_f->db(), {leaf, LeafIssued, LeafCleared, Today, 0, Today},
                                   AutoSanadChoice{true, 0, QString()})
                .ok);
    const qint64 book = m_f->value(QStringLiteral("SELECT ID_D FROM K_Checks WHERE ID_CH = ?"), {leaf});
    QVERIFY(m_f->exec(
        QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, BGN, Price) VALUES (?, 8002, 0, 0, 0)"), {book}));
    // The report window reads the period's connection.
    FiscalConnection().close();
    // Opened on the fixture's settings, so the report reads the very rows that the engine calls
    // above wrote through the fixture's connection.
    QVERIFY(FiscalConnection().open(m_f->t.settings()));
    RegisterCheckMovementReport();

    ScriptedMessages answers({}, AnswerYes);
    frmK_Scheck w(m_f->db(), nullptr);
    w.show();
    // Serials 8001, 8002 and 8101 make rows 0, 1 and 2: the issued and cleared check, the blank
    // leaf and the other check.
    QCOMPARE(w.grid()->rowCount(), 3);
    QWidget *movement = FindControl(&w, QStringLiteral("CmdGardesh"));
    QVERIFY(movement);
    w.grid()->setCurrentCell(1, 1); // the blank leaf has no movement
    QVERIFY(!movement->isEnabled());
    w.grid()->setCurrentCell(0, 1);
    QVERIFY(movement->isEnabled());

    QString caption;
    bool printHidden = false;
    bool editShown = false;
    QList<qint64> lines;
    QList<qint64> codes;
    QStringList accounts;
    // Armed before the click because a modal window holds the click until it closes. The values
    // are copied into locals and compared afterwards, when the window is gone.
    Drive::closeNextModal(
        [&](QWidget *m) {
            // If some other modal window came up, nothing is copied and the empty caption makes
            // the comparison after the click fail.
            auto *r = qobject_cast<Gfrm_H_PR *>(m);
            if (!r)
                return;
            caption = r->windowTitle();
            printHidden = r->cmdPrint()->isHidden();
            editShown = !r->cmdEdit()->isHidden() && r->cmdEdit()->isEnabled();
            for (int i = 0; i < r->dataRows(); ++i) {
                lines << r->cellNumber(i, 8);
                codes << r->cellNumber(i, 6);
                accounts << r->cell(i, 5).toString();
                // Column 9 numbers the rows from 1. A failed comparison here leaves only the
                // callback, and the test is still marked as failed.
                QCOMPARE(r->cellNumber(i, 9), qint64(i + 1));
            }
        },
        Drive::Look::Now);
    click(&w, "CmdGardesh");
    QCOMPARE(caption, IssuedCheckTexts::MovementTitle);
    QVERIFY(printHidden);
    QVERIFY(editShown);
    // The issue and the clearing voucher, two lines each, posted as two
    // ledger lines each: every ledger line beside each of its voucher's
    // two accounts.
    QList<qint64> expected;
    QVERIFY(Sql::forEach(m_f->db(),
                         QStringLiteral("SELECT ss.ID_SS FROM SSanad ss JOIN K_Sanad k ON k.ID_SK = ss.ID_SA "
                                        "WHERE ss.Source = 10 AND k.ID_CH = ?"),
                         {leaf},
                         [&](const QSqlQuery &q) {
                             // Each ledger line is entered twice because the report shows it once
                             // beside each of the voucher's two accounts.
                             expected << q.value(0).toLongLong() << q.value(0).toLongLong();
                             return true;
                         })
                .ok);
    // Two vouchers with two ledger lines each, shown twice: 2 x 2 x 2 = 8.
    QCOMPARE(expected.size(), 8);
    std::sort(expected.begin(), expected.end());
    // Both lists are sorted because the order of the lines is not under test. Duplicates stay in,
    // so a line shown once or three times would still be noticed.
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, expected);
    for (qint64 code : codes)
        QVERIFY(code > 0);
    QVERIFY(accounts.contains(QStringLiteral("108"))); // the payee's account of the issue

    // The register's own grid previews in landscape under its caption.
    QString previewTitle;
    // Starts as portrait so that landscape can only come from the preview's printer.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Drive::closeNextModal(
        [&](QWidget *m) {
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(m)) {
                previewTitle = preview->windowTitle();
                orientation = preview->printer()->pageLayout().orientation();
            }
        },
        Drive::Look::Now);
    click(&w, "cmd_MSHPrint");
    QCOMPARE(previewTitle, ReportText::PreviewCaption + IssuedCheckTexts::RegisterCaption);
    QCOMPARE(orientation, QPageLayout::Landscape);
}

// A request can name its check by a typed value in `extra` or by a condition text in `dateText`.
// Each row gives one or both, whether a check must be found, and which kind and id; for rows that
// find none, the last two are not compared.
void tst_issued_windows::movementSubject_data()
{
    QTest::addColumn<bool>("byValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("link");
    QTest::addColumn<qint64>("id");
    const int issued = int(KhazanehLink::IssuedCheck);
    const int received = int(KhazanehLink::ReceivedCheck);
    QTest::newRow("values") << true << QString() << true << issued << qint64(12);
    QTest::newRow("received by value") << true << QString() << true << received << qint64(7);
    // The two sources disagree on purpose: the text says issued check 12, the value received check
    // 7.
    QTest::newRow("a value wins over a text") << true << " Where KS.ID_CH = 12" << true << received << qint64(7);
    // An id of 0 is not a check, even when it comes as a properly typed value.
    QTest::newRow("a value naming no check") << true << QString() << false << issued << qint64(0);
    QTest::newRow("issued by text") << false << " Where KS.ID_CH = 12" << true << issued << qint64(12);
    QTest::newRow("received by text") << false << " Where KS.ID_CV = 7" << true << received << qint64(7);
    // The text must be exactly one condition on ID_CH or ID_CV with a number. This row and the two
    // after it each go beyond that, and each is refused whole instead of being cut down to the
    // usable part.
    QTest::newRow("more than a number") << false << " Where KS.ID_CH = 12 OR 1 = 1" << false << 0 << qint64(0);
    QTest::newRow("a second statement") << false << " Where KS.ID_CH = 12; DELETE FROM K_Checks" << false << 0
                                        << qint64(0);
    QTest::newRow("another column") << false << " Where KS.ID_SK = 12" << false << 0 << qint64(0);
    QTest::newRow("nothing") << false << QString() << false << 0 << qint64(0);
}

void tst_issued_windows::movementSubject()
{
    QFETCH(bool, byValue);
    QFETCH(QString, text);
    QFETCH(bool, named);
    QFETCH(int, link);
    QFETCH(qint64, id);
    GeneralReportRequest r;
    r.kind = ReportKind::CheckMovement;
    if (byValue)
        r.extra = CheckMovementRequest{KhazanehLink(link), id};
    r.dateText = text;
    // Starts at a kind that no row expects, so a result left unwritten would fail the comparison.
    KhazanehLink got = KhazanehLink::CashDocument;
    qint64 checkId = 0;
    QCOMPARE(CheckMovementSubject(r, &got, &checkId), named);
    if (named) {
        QCOMPARE(int(got), link);
        QCOMPARE(checkId, id);
    }
    // A request of another type names no check.
    r.extra = QVariantList{link, id};
    // This holds as well for the rows whose text alone named a check a moment ago: an `extra` of a
    // foreign type ends the matter, and the text is not tried.
    QVERIFY(!CheckMovementSubject(r, &got, &checkId));
}

void tst_issued_windows::bookEnterOrder()
{
    // Gives the layout list an entry, so that it has something to drop down.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Desing (Name_Ds) VALUES ('ملي')")));
    frmK_Daste w(m_f->db(), nullptr);
    w.show();
    w.activateWindow();
    // Focus can only be compared once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto box = [&](int i) { return qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), i)); };
    const auto combo = [&](int i) {
        return qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), i));
    };
    click(&w, "cmdNew");
    QCOMPARE(focused(), box(0));
    // The account number opens the bank list even when empty.
    QTest::keyClick(box(0), Qt::Key_Return);
    QVERIFY(combo(0)->view()->isVisible());
    // The open list would take the next key, so it is closed before Enter is sent to the combo
    // itself.
    combo(0)->hidePopup();
    QCOMPARE(focused(), combo(0));
    QTest::keyClick(combo(0), Qt::Key_Return);
    QCOMPARE(focused(), box(1));
    // An empty title keeps the focus; a typed one opens the layout list.
    QTest::keyClick(box(1), Qt::Key_Return);
    QCOMPARE(focused(), box(1));
    box(1)->setText(QStringLiteral("دسته ج"));
    QTest::keyClick(box(1), Qt::Key_Return);
    QVERIFY(combo(1)->view()->isVisible());
    combo(1)->hidePopup();
    QCOMPARE(focused(), combo(1));
    QTest::keyClick(combo(1), Qt::Key_Return);
    QCOMPARE(focused(), box(2));
    // An empty first serial holds the focus just as an empty title does.
    QTest::keyClick(box(2), Qt::Key_Return);
    QCOMPARE(focused(), box(2));
    QTest::keyClicks(box(2), QStringLiteral("10"));
    QTest::keyClick(box(2), Qt::Key_Return);
    QCOMPARE(focused(), box(3));
    QTest::keyClicks(box(3), QStringLiteral("20"));
    // Enter reaches Save; it does not save.
    ScriptedMessages answers({}, AnswerYes);
    QTest::keyClick(box(3), Qt::Key_Return);
    QCOMPARE(focused(), FindControl(&w, QStringLiteral("cmdSave")));
    // With yes as the scripted answer a triggered save would have gone through, so no prompt and
    // no book together show that Enter merely moved the focus.
    QCOMPARE(answers.count(), 0);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Daste")), qint64(0));
}

void tst_issued_windows::issueEnterOrder()
{
    const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 5101, 5101}).id;
    CurCheckID = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ?"), {book});
    // A picker whose table is empty passes the focus on by itself.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (2, 'اداري')")));
    int picks = 0;
    // The hook is process-wide and counts its calls in a local, so it is taken out again at the
    // end of the test.
    VoucherTools().pickTShath = [&](QWidget *) {
        ++picks;
        return QStringLiteral("خريد لوازم");
    };
    frmK_GCheck w(m_f->db(), nullptr);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto box = [&](int i) { return qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), i)); };
    auto *price = qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0));
    auto *sarfasl = qobject_cast<Z_Sarfasl *>(FindControlElement(&w, QStringLiteral("Z_Sarfasl"), 0));
    auto *project = qobject_cast<Z_Project *>(FindControlElement(&w, QStringLiteral("Z_Project"), 0));
    auto *cost = qobject_cast<Z_Hazine *>(FindControlElement(&w, QStringLiteral("Z_Hazine"), 0));
    auto *kind = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    auto *undated = qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), 0));
    QVERIFY(price && sarfasl && project && cost && kind && undated);

    // An empty payee keeps the focus; a named one goes on to the memo.
    box(0)->clear();
    box(0)->setFocus();
    QTest::keyClick(box(0), Qt::Key_Return);
    QCOMPARE(focused(), box(0));
    box(0)->setText(QStringLiteral("رضايي"));
    QTest::keyClick(box(0), Qt::Key_Return);
    QCOMPARE(focused(), box(1));
    // An empty memo takes a ready-made description and keeps the focus.
    QTest::keyClick(box(1), Qt::Key_Return);
    QCOMPARE(picks, 1);
    QCOMPARE(box(1)->text(), QStringLiteral("خريد لوازم"));
    QCOMPARE(focused(), box(1));
    QTest::keyClick(box(1), Qt::Key_Return);
    // The memo now has text, so the second Enter moves on without asking for a description again.
    QCOMPARE(picks, 1);
    QCOMPARE(focused(), price->box());

    // After the sub-heading: the cost centre while there is no project,
    // the project once there is one.
    emit sarfasl->KeyLost();
    QCOMPARE(focused(), cost->codeBox());
    // The project is added while the window is open, and the next pass already stops at it. The
    // table is therefore looked up at each pass and not once at opening.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (3, 'پروژه')")));
    emit sarfasl->KeyLost();
    QCOMPARE(focused(), project->codeBox());
    emit project->KeyLost();
    QCOMPARE(focused(), cost->codeBox());
    // The cost centre drops the kind list down; Enter there reaches Save.
    emit cost->KeyLost();
    QVERIFY(kind->view()->isVisible());
    kind->hidePopup();
    QCOMPARE(focused(), kind);
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(focused(), FindControl(&w, QStringLiteral("cmdSave")));

    // Undated: no due date and no calendar; the cost centre goes straight
    // to Save and the box's Enter to the issue date.
    undated->setChecked(true);
    QVERIFY(!FindControl(&w, QStringLiteral("cmdTaghvim"))->isEnabled());
    emit cost->KeyLost();
    QCOMPARE(focused(), FindControl(&w, QStringLiteral("cmdSave")));
    undated->setFocus();
    QTest::keyClick(undated, Qt::Key_Return);
    // Element 1 is the issue date and element 0 the due date. Enter in the box goes to the first
    // while it is ticked and to the second once it is unticked.
    auto *issueDate = qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), 1));
    QCOMPARE(focused(), issueDate->box(0));
    undated->setChecked(false);
    QVERIFY(FindControl(&w, QStringLiteral("cmdTaghvim"))->isEnabled());
    undated->setFocus();
    QTest::keyClick(undated, Qt::Key_Return);
    auto *dueDate = qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), 0));
    QCOMPARE(focused(), dueDate->box(0));
    // Withdrawn because the function refers to the local counter.
    VoucherTools().pickTShath = {};
}

// Prints before saving, saves, closes, and then follows the project and the cost centre into the
// check's voucher and the ledger.
void tst_issued_windows::issueToTheBooksAndPrint()
{
    const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 5201, 5201}).id;
    CurCheckID = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ?"), {book});
    const qint64 projectId =
        m_f->value(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (4, 'پروژه') RETURNING ID_Pr"));
    const qint64 costId =
        m_f->value(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (5, 'اداري') RETURNING ID_Hz"));
    QVERIFY(projectId > 0 && costId > 0);
    QString printedName;
    // The opener only notes the account name that the window put into the print buffer; it
    // captures locals and is removed further down.
    SetOpener(QStringLiteral("frmK_Edit"), [&](QWidget *, bool, int) { printedName = CheckPrintBuffer.AccountName; });
    ScriptedMessages answers({}, AnswerYes);
    {
        frmK_GCheck w(m_f->db(), nullptr);
        w.show();
        qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetPrice(2'000'000);
        auto *account = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0));
        account->SetID_H(m_f->accounts[7]);
        qobject_cast<Z_Project *>(FindControlElement(&w, QStringLiteral("Z_Project"), 0))->SetID_Pr(projectId);
        qobject_cast<Z_Hazine *>(FindControlElement(&w, QStringLiteral("Z_Hazine"), 0))->SetID_Hz(costId);
        // Printing works before the save, from what is entered at that moment. The amount goes
        // into the buffer as plain digits without separators.
        click(&w, "cmdPrint");
        QVERIFY(!printedName.isEmpty());
        QCOMPARE(printedName, account->Text());
        QCOMPARE(CheckPrintBuffer.Amount, QStringLiteral("2000000"));
        click(&w, "cmdSave");
        QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
        // Closing leaves no layout and no amount for the next print.
        click(&w, "cmdExit");
        QCOMPARE(CheckPrintBuffer.LayoutName, QString());
        QCOMPARE(CheckPrintBuffer.Amount, QStringLiteral("0"));
    }
    SetOpener(QStringLiteral("frmK_Edit"), {});
    // The counter line of the voucher, in the books too, carries the project
    // and the cost centre.
    const QString counter = QStringLiteral("SELECT COUNT(*) FROM %1 l JOIN K_Sanad k ON k.ID_SK = l.%2 "
                                           "WHERE k.ID_CH = ? AND l.ID_H = ? AND l.ID_Pr = ? AND l.ID_Hz = ?");
    // The query is used twice, with the table and its link to the voucher filled in: K_SSanad
    // through ID_SK for the check's own lines, SSanad through ID_SA with Source = 10 for the
    // ledger. Exactly one line in each must carry account, project and cost centre together.
    QCOMPARE(m_f->value(counter.arg(QStringLiteral("K_SSanad"), QStringLiteral("ID_SK")),
                        {CurCheckID, m_f->accounts[7], projectId, costId}),
             qint64(1));
    QCOMPARE(m_f->value(counter.arg(QStringLiteral("SSanad"), QStringLiteral("ID_SA")) +
                            QStringLiteral(" AND l.Source = 10"),
                        {CurCheckID, m_f->accounts[7], projectId, costId}),
             qint64(1));
}

// A new user's road: the layout is designed from the check-book window, the
// book is saved with it, and a leaf is chosen and issued, each step in its
// own window as a person meets it.
void tst_issued_windows::bookAndCheckThroughTheWindowsAlone()
{
    FiscalConnection().close();
    // The windows below are built without a connection, unlike in the other tests, so the fiscal
    // connection has to be open on the fixture's database first.
    QVERIFY(FiscalConnection().open(m_f->t.settings()));
    // Registers the real issue window under its name, because choosing a leaf opens it through
    // that name.
    RegisterWindowOpener<frmK_GCheck>("frmK_GCheck");
    ScriptedMessages answers({}, AnswerYes);
    const QString layoutName = QStringLiteral("طرح ملي");
    // Queued now, because the name is asked for in the middle of the nested windows, where the
    // test has no other place to answer.
    answers.pushText(layoutName); // the name box of the new layout
    bool designerShown = false;
    bool designerTopLevel = false;

    frmK_Daste book(nullptr);
    book.show();
    click(&book, "cmdNew");
    // The chooser, then the designer of a new layout, then the name box.
    Drive::closeNextModal(
        [&](QWidget *chooser) {
            QVERIFY(qobject_cast<frmK_Edit *>(chooser));
            auto *list = qobject_cast<QComboBox *>(FindControlElement(chooser, QStringLiteral("Combox"), 0));
            list->setCurrentIndex(list->count() - 1); // a new layout
            // Armed inside the chooser's callback, before the click that opens the designer. The
            // calls thus nest as the windows do: the click on the book window brings up the
            // chooser, and its confirm button the designer.
            Drive::expectShown<frmK_Desing>([&](frmK_Desing *designer) {
                designerShown = designer->isVisible();
                // A top-level widget with a native window handle is a window of its own on screen
                // and not a child drawn inside the chooser.
                designerTopLevel = designer->isWindow() && designer->windowHandle();
                QTest::mouseClick(
                    qobject_cast<QPushButton *>(FindControlElement(designer, QStringLiteral("LS_Button"), 1)),
                    Qt::LeftButton);
                // Closing the designer lets the chooser's click return, and with it the click on
                // the book window.
                designer->close();
            });
            click(chooser, "cmdSelect");
        },
        Drive::Look::Now);
    QTest::mouseClick(qobject_cast<QPushButton *>(FindControlElement(&book, QStringLiteral("CmdFindB"), 1)),
                      Qt::LeftButton);
    QVERIFY(designerShown);
    QVERIFY(designerTopLevel);
    const qint64 layout = m_f->value(QStringLiteral("SELECT ID_Ds FROM K_Desing WHERE Name_Ds = ?"), {layoutName});
    QVERIFY(layout > 0);
    auto *layouts = qobject_cast<QComboBox *>(FindControlElement(&book, QStringLiteral("Combox"), 1));
    QCOMPARE(layouts->currentText(), layoutName); // the new layout is the book's

    const auto box = [&](int i) {
        return qobject_cast<QLineEdit *>(FindControlElement(&book, QStringLiteral("TxT"), i));
    };
    QTest::keyClicks(box(0), QStringLiteral("1234.5"));
    box(0)->clearFocus();                        // leaving the number picks its bank
    box(1)->setText(QStringLiteral("دسته اول")); // Persian text is not typed key by key here
    QTest::keyClicks(box(2), QStringLiteral("301"));
    QTest::keyClicks(box(3), QStringLiteral("310"));
    click(&book, "cmdSave");
    QCOMPARE(answers.lastPrompt(), QStringLiteral("دسته چك از شماره 301 تا شماره 310\nذخيره شد"));
    // Found by bank and layout together, so one query proves that the typed number picked the bank
    // and that the new layout went into the book.
    const qint64 bookId =
        m_f->value(QStringLiteral("SELECT ID_D FROM K_Daste WHERE ID_B = ? AND ID_Ds = ?"), {m_f->bank, layout});
    QVERIFY(bookId > 0);
    book.close();

    // The issue road: the book and its first blank leaf, then the issue window.
    frmK_SelDaste choose(nullptr);
    choose.show();
    auto *books = qobject_cast<QComboBox *>(FindControlElement(&choose, QStringLiteral("Combox"), 0));
    SelectComboId(books, bookId);
    // The issue window opens as a modal from the click below, so its whole use is written down
    // here beforehand.
    Drive::closeNextModal(
        [&](QWidget *issue) {
            QVERIFY(qobject_cast<frmK_GCheck *>(issue));
            auto *payee = qobject_cast<QLineEdit *>(FindControlElement(issue, QStringLiteral("TxT"), 0));
            payee->setText(QStringLiteral("رضايي"));
            qobject_cast<Z_Price *>(FindControlElement(issue, QStringLiteral("Z_Price"), 0))->SetPrice(4'500'000);
            qobject_cast<Z_Norek *>(FindControlElement(issue, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
            click(issue, "cmdSave");
        },
        Drive::Look::Now);
    click(&choose, "cmdSelect");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
    // A state other than 0 marks a used leaf; the book is new, so the one found is the one just
    // issued.
    const DbResult leaf = Sql::first(m_f->db(),
                                     QStringLiteral("SELECT Code_CH, Price, Vajh FROM K_Checks WHERE ID_D = ? AND "
                                                    "ID_NC <> 0"),
                                     {bookId});
    QVERIFY(leaf.found);
    // No serial was chosen in the window, so it must have offered the first blank leaf of 301 to
    // 310.
    QCOMPARE(leaf.toInt(0), qint64(301));
    QCOMPARE(leaf.toInt(1), qint64(4'500'000));
    QCOMPARE(leaf.value(2).toString(), QStringLiteral("رضايي"));
    // Openers are process-wide; this takes out the one registered at the start of the test.
    SetOpener(QStringLiteral("frmK_GCheck"), {});
}

QTEST_MAIN(tst_issued_windows)
#include "tst_issued_windows.moc"
