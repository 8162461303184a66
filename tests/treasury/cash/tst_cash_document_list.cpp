#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/engine/CashDocuments.h"
#include "treasury/cash/frmK_Variz_Edit.h"
#include "treasury/checks/ChecksModule.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The cash document list: one kind only, a bound search, the counter lines
// of a document, and a delete that takes the vouchers along or is refused
// while the ledger voucher is permanent.
class tst_cash_document_list : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listSearchCounterLinesAndDelete();

private:
    Database &db() { return m_f->db(); }
    CashResult add(int kind, qint64 amount, const QString &babat)
    {
        CashDocument d;
        d.kind = kind;
        d.boxId = m_f->box;
        d.amount = amount;
        d.date = QStringLiteral("1393/08/01");
        d.babat = babat;
        d.accountId = m_f->accounts[7];
        return SaveCashDocument(db(), d, nullptr, AskCashDocumentVoucher(db(), 0, kind, d.date, NewVoucherChooser()),
                                Today);
    }
    static int rows(QTableView *g) { return g->model() ? g->model()->rowCount() : 0; }
    static void click(QWidget *form, const char *name) { Drive::click(form, name, Drive::Require::Present); }

    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_cash_document_list::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Lent, QStringLiteral("1393/08/05")));
}

void tst_cash_document_list::cleanup()
{
    PickerData::setConnection(nullptr);
    m_f.reset();
}

void tst_cash_document_list::listSearchCounterLinesAndDelete()
{
    const CashResult rent = add(CashPayment, 500, QStringLiteral("اجاره"));
    const CashResult wages = add(CashPayment, 900, QStringLiteral("دستمزد's"));
    QVERIFY(rent.ok && wages.ok);
    QVERIFY(add(CashReceipt, 100, QStringLiteral("فروش")).ok);
    ScriptedMessages answers({}, AnswerYes);
    frmK_Variz_Edit w(db(), CashPayment);
    ShowForm(&w, false);
    QCOMPARE(w.windowTitle(), CashTexts::PaymentsCaption);
    QCOMPARE(rows(w.grid(0)), 2); // the receipt is not in the payments' list
    QCOMPARE(w.grid(0)->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("شرح"));
    QVERIFY(w.grid(0)->isColumnHidden(0));
    // The row reads from the right, and every column is in sight.
    QCoreApplication::processEvents();
    QCOMPARE(Drive::rightEdgeColumn(w.grid(0)), CashDocumentListRowColumn);
    QCOMPARE(w.grid(0)->horizontalScrollBar()->maximum(), 0);
    const auto *print = w.findChild<QPushButton *>(QStringLiteral("cmd_MSHPrint"));
    QVERIFY(print && !print->icon().isNull()); // a picture button shows its picture
    // Numbered in date order, and each with its ledger voucher.
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(w.grid(0)->model()->index(row, CashDocumentListRowColumn).data().toString(), QString::number(row + 1));
        QCOMPARE(w.grid(0)->model()->index(row, 2).data().toLongLong(),
                 (row == 0 ? rent : wages).voucher.posting.voucherCode);
    }

    // A search text with a quote is a value, never statement text.
    auto *field = qobject_cast<QComboBox *>(FindControlElement(&w, QStringLiteral("Combox"), 0));
    auto *text = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 0));
    field->setCurrentIndex(4);
    text->setText(QStringLiteral("'s"));
    click(&w, "cmdFind");
    QCOMPARE(rows(w.grid(0)), 1);
    QCOMPARE(w.grid(0)->model()->index(0, 0).data().toLongLong(), wages.id);
    field->setCurrentIndex(3);
    text->setText(QStringLiteral("500 ريال"));
    click(&w, "cmdFind");
    QCOMPARE(rows(w.grid(0)), 1);
    QCOMPARE(w.grid(0)->model()->index(0, 0).data().toLongLong(), rent.id);
    // The ledger voucher's number stands beside the document.
    QCOMPARE(w.grid(0)->model()->index(0, 2).data().toLongLong(), rent.voucher.posting.voucherCode);

    // The counter line of the payment.
    w.grid(0)->setCurrentIndex(w.grid(0)->model()->index(0, 3));
    click(&w, "cmdNext");
    QVERIFY(!w.grid(1)->isHidden());
    QCOMPARE(rows(w.grid(1)), 1);
    QCOMPARE(w.grid(1)->model()->index(0, 5).data(Qt::UserRole).toLongLong(), qint64(500));
    click(&w, "cmdPer");
    QVERIFY(!w.grid(0)->isHidden());

    // A permanent ledger voucher protects the document.
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                      {int(SanadPermanent), rent.voucher.posting.voucherId}));
    w.grid(0)->setCurrentIndex(w.grid(0)->model()->index(0, 3));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CashTexts::PermanentVoucher);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Naghd WHERE ID_N = ?"), {rent.id}), qint64(1));
    QVERIFY(m_f->exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                      {int(SanadTemporary), rent.voucher.posting.voucherId}));

    // Answered No: nothing goes; Yes: the document and its vouchers go.
    answers.push(AnswerNo);
    click(&w, "cmdDelete");
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Naghd WHERE ID_N = ?"), {rent.id}), qint64(1));
    w.grid(0)->setCurrentIndex(w.grid(0)->model()->index(0, 3));
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CashTexts::Deleted);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Naghd WHERE ID_N = ?"), {rent.id}), qint64(0));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {rent.voucher.sanadId}),
             qint64(0));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10 AND ID_SA = ?"),
                        {rent.voucher.sanadId}),
             qint64(0));
    QCOMPARE(rows(w.grid(0)), 0);
}

QTEST_MAIN(tst_cash_document_list)
#include "tst_cash_document_list.moc"
