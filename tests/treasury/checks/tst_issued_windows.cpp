#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/ScriptedMessages.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/CheckPrintBuffer.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/frmK_Daste.h"
#include "treasury/checks/frmK_GCheck.h"
#include "treasury/checks/frmK_Scheck.h"
#include "treasury/checks/frmK_SelDaste.h"
#include "treasury/checks/frmK_Vosol.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include <QCheckBox>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The issued-check windows driven offscreen: what they store and refuse.
class tst_issued_windows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bookWindow();
    void operationWindow_data();
    void operationWindow();
    void operationFromAStaleWindow();
    void registerWindow();
    void issueWindow_data();
    void issueWindow();
    void chooseLeaf();

private:
    qint64 issuedLeaf(qint64 serial)
    {
        const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, serial, serial}).id;
        const qint64 leaf = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ?"), {book});
        CheckIssue i;
        i.leafId = leaf;
        i.kindIndex = 0;
        i.payee = QStringLiteral("رضايي");
        i.amount = 1'250'000;
        i.issueDate = QStringLiteral("1393/08/01");
        i.dueDate = QStringLiteral("1393/09/01");
        i.counter = {m_f->accounts[7], 0};
        i.today = i.issueDate;
        return IssueCheck(m_f->db(), i, AutoSanadChoice{true, 0, QString()}).ok ? leaf : -1;
    }
    static void click(QWidget *form, const char *name)
    {
        auto *b = qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_issued_windows::init()
{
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

void tst_issued_windows::cleanup()
{
    SetProgramAutoSanadChooser({});
    PickerData::setConnection(nullptr);
    m_f.reset();
}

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
    const auto fill = [&](const QString &first, const QString &last) {
        box(0)->setText(QStringLiteral("1234.5")); // the bank list follows the number
        box(1)->setText(QStringLiteral("دسته ب"));
        combo(1)->setCurrentIndex(0);
        box(2)->setText(first);
        box(3)->setText(last);
    };
    click(&w, "cmdNew");
    fill(QStringLiteral("0101"), QStringLiteral("150"));
    click(&w, "cmdSave");
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.asked()[0].prompt, QStringLiteral("تعريف 50 برگه چك از شماره 101 تا شماره 150ذخيره شود؟"));
    QCOMPARE(answers.lastPrompt(), QStringLiteral("دسته چك از شماره 101 تا شماره 150\nذخيره شد"));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Checks c JOIN K_Daste d ON d.ID_D = c.ID_D "
                                       "WHERE d.ID_B = ? AND d.ID_Ds IS NOT NULL AND c.Code_CH BETWEEN 101 AND 150 "
                                       "AND c.ID_NC = 0"),
                        {m_f->bank}),
             qint64(50));
    QVERIFY(!FindControl(&w, QStringLiteral("cmdSave"))->isEnabled()); // browse again

    // A range reaching into that book is refused whole; a reversed one too.
    const QStringList before = m_f->rows(QStringLiteral("K_Checks"), QStringLiteral("ID_CH"));
    click(&w, "cmdNew");
    fill(QStringLiteral("140"), QStringLiteral("160"));
    answers.clear();
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::RepeatedSerial + QStringLiteral(" 140"));
    QVERIFY(FindControl(&w, QStringLiteral("cmdSave"))->isEnabled()); // still editing
    box(2)->setText(QStringLiteral("170"));
    answers.clear();
    click(&w, "cmdSave");
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::BadSerials);
    QCOMPARE(m_f->rows(QStringLiteral("K_Checks"), QStringLiteral("ID_CH")), before);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Daste")), qint64(1));
}

void tst_issued_windows::operationWindow_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("word");
    QTest::newRow("clearing") << 2 << "پاس ";
    QTest::newRow("return") << 3 << "برگشت ";
    QTest::newRow("lost") << 4 << "مفقودي ";
    QTest::newRow("void") << 5 << "ابطال ";
}

void tst_issued_windows::operationWindow()
{
    QFETCH(int, operation);
    QFETCH(QString, word);
    const qint64 leaf = issuedLeaf(3001);
    QVERIFY(leaf > 0);
    CurCheckID = leaf;
    CheckOpCode = operation;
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
    QCOMPARE(label(3), QStringLiteral("1 250 000"));
    QCOMPARE(label(7), QStringLiteral("108")); // the payee's account of the issue voucher
    click(&w, "CmdVosol");
    // The question shows the plain amount; "saved" comes after the commit.
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.asked()[0].prompt, IssuedCheckTexts::OperationQuestion(word, QStringLiteral("1250000")));
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
    QCOMPARE(CheckOpCode, 0);
    QVERIFY(KhazanehChanged);
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {leaf}), qint64(operation));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ? AND Noe_SK = ? AND BGN = 1"),
                        {leaf, operation}),
             qint64(1));
    QCOMPARE(m_f->value(QStringLiteral("SELECT SUM(Bed) FROM SSanad s JOIN K_Sanad k ON k.ID_SK = s.ID_SA "
                                       "WHERE s.Source = 10 AND k.Noe_SK = ?"),
                        {operation}),
             qint64(1'250'000));
}

void tst_issued_windows::operationFromAStaleWindow()
{
    const qint64 leaf = issuedLeaf(3002);
    CurCheckID = leaf;
    CheckOpCode = 3;
    ScriptedMessages answers({}, AnswerYes);
    frmK_Vosol w(m_f->db(), nullptr);
    w.show();
    // Another workstation clears it meanwhile.
    QVERIFY(ChangeIssuedCheckState(m_f->db(), {leaf, LeafIssued, LeafCleared, Today, 0, Today},
                                   AutoSanadChoice{true, 0, QString()})
                .ok);
    const QStringList before = m_f->all();
    click(&w, "CmdVosol");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::StateChanged);
    QCOMPARE(CheckOpCode, 3); // the window stays
    QCOMPARE(m_f->all(), before);
    QCOMPARE(m_f->value(QStringLiteral("SELECT ID_NC FROM K_Checks WHERE ID_CH = ?"), {leaf}), qint64(2));
}

void tst_issued_windows::registerWindow()
{
    const qint64 issued = issuedLeaf(4001);
    QVERIFY(issued > 0);
    const qint64 book = m_f->value(QStringLiteral("SELECT ID_D FROM K_Checks WHERE ID_CH = ?"), {issued});
    QVERIFY(
        m_f->exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, BGN, Price) VALUES (?, 4002, 9, 1, 7), "
                                 "(?, 4003, 0, 0, 0)"),
                  {book, book}));
    ScriptedMessages answers({}, AnswerYes);
    frmK_Scheck w(m_f->db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), 3);
    const auto enabled = [&](const QString &name) { return FindControl(&w, name)->isEnabled(); };
    // Issued: the four operations only; issued and cleared: none; blank: issue only.
    const bool expected[3][2] = {{false, true}, {false, false}, {true, false}};
    for (int row = 0; row < 3; ++row) {
        w.grid()->setCurrentCell(row, 1);
        QCOMPARE(enabled(QStringLiteral("cmdSodor")), expected[row][0]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(enabled(QStringLiteral("CmdVosol_%1").arg(i)), expected[row][1]);
    }
    QCOMPARE(w.grid()->item(0, 2)->background().color(), QColor(255, 255, 241));
    QCOMPARE(w.grid()->item(0, 0)->text().toLongLong(), m_f->value(QStringLiteral("SELECT MAX(Code_S) FROM Sanad")));

    // Search by serial; an empty box lists every leaf again.
    qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0))->setText(QStringLiteral("4003"));
    click(&w, "cmdFind");
    QCOMPARE(w.grid()->rowCount(), 1);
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
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {int(SanadPermanent), ledger}));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), QString::fromUtf16(VText::PermanentVoucher));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ?"), {issued}), qint64(1));
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {int(SanadTemporary), ledger}));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::Deleted);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_CH = ?"), {issued}), qint64(0));
    QCOMPARE(w.grid()->item(0, 0)->text(), QString());
}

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
    CurCheckID = m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ? AND Code_CH = 5001"), {book});
    ScriptedMessages answers({}, AnswerYes);
    frmK_GCheck w(m_f->db(), nullptr);
    w.show();
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&w, QStringLiteral("lblSerial")))->text(), QStringLiteral("5001"));
    QCOMPARE(CheckPrintBuffer.Serial, QStringLiteral("5001"));
    auto *payee = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0));
    QCOMPARE(payee->text(), QStringLiteral("حامل"));
    payee->setText(QStringLiteral("رضايي"));
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 0))->SetPrice(3'000'000);
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    if (kindIndex >= 0)
        qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0))->setCurrentIndex(kindIndex);
    if (undated)
        qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), 0))->setChecked(true);
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::OperationSaved);
    QVERIFY(!FindControl(&w, QStringLiteral("cmdSave"))->isEnabled());
    const DbResult row = Sql::first(
        m_f->db(), QStringLiteral("SELECT ID_NC, Price, Vajh, Date_V FROM K_Checks WHERE ID_CH = ?"), {CurCheckID});
    QCOMPARE(row.toInt(0), state);
    QCOMPARE(row.toInt(1), qint64(3'000'000));
    QCOMPARE(row.value(2).toString(), QStringLiteral("رضايي"));
    QCOMPARE(row.isNull(3), undated);
    QCOMPARE(m_f->value(QStringLiteral("SELECT SUM(s.Bed) FROM SSanad s JOIN K_Sanad k ON k.ID_SK = s.ID_SA "
                                       "WHERE s.Source = 10 AND k.ID_CH = ? AND k.Noe_SK = ?"),
                        {CurCheckID, state}),
             qint64(3'000'000));

    // A second window still open on the same leaf cannot issue it again.
    frmK_GCheck again(m_f->db(), nullptr);
    again.show();
    qobject_cast<Z_Price *>(FindControlElement(&again, QStringLiteral("Z_Price"), 0))->SetPrice(5);
    qobject_cast<Z_Norek *>(FindControlElement(&again, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[7]);
    const QStringList before = m_f->all();
    click(&again, "cmdSave");
    QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::AlreadyIssued);
    QCOMPARE(m_f->all(), before);
}

void tst_issued_windows::chooseLeaf()
{
    // No book yet: said so, the window closes.
    {
        ScriptedMessages answers({}, AnswerNo);
        frmK_SelDaste w(m_f->db(), nullptr);
        w.show();
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.lastPrompt(), IssuedCheckTexts::NoBookYet);
        QTRY_VERIFY(!w.isVisible());
    }
    const qint64 book = CreateCheckBook(m_f->db(), {QStringLiteral("دسته"), m_f->bank, 0, 6001, 6003}).id;
    QVERIFY(issuedLeaf(7001) > 0); // another book's issued leaf
    QVERIFY(m_f->exec(QStringLiteral("UPDATE K_Checks SET ID_NC = 1 WHERE ID_D = ? AND Code_CH = 6001"), {book}));
    frmK_SelDaste w(m_f->db(), nullptr);
    w.show();
    auto *books = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    auto *serials = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 1));
    QVERIFY(books->count() >= 1);
    SelectComboId(books, book);
    QCOMPARE(serials->count(), 2); // the blank leaves only
    QCOMPARE(serials->itemText(0), QStringLiteral("6002"));
    CurCheckID = 0;
    click(&w, "cmdSelect");
    QCOMPARE(CurCheckID,
             m_f->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE ID_D = ? AND Code_CH = 6002"), {book}));
}

QTEST_MAIN(tst_issued_windows)
#include "tst_issued_windows.moc"
