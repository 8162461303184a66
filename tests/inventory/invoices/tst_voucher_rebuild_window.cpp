#include "engine/InvoiceBook.h"

#include "core/Actions.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/VoucherRebuildTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/frm_A_Save_ALL.h"
#include "support/ScriptedMessages.h"
#include "ui/FormControls.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QRadioButton>
#include <QtTest>

// The rebuild window driven offscreen: the question first, the progress
// to the last invoice, the summary with what was skipped and why; the
// rights of the user decide what it may start.
class TstVoucherRebuildWindow : public QObject
{
    Q_OBJECT

    static QString denying(int position)
    {
        QString s = FullRightsString();
        s[position - 1] = QLatin1Char('0');
        return s;
    }

private slots:
    void init()
    {
        m_b = std::make_unique<InvoiceBook>();
        QVERIFY(m_b->ok);
        GrantAllRights();
        UserId = 1;
        InvoiceBook &b = *m_b;
        QVERIFY(
            b.save(b.invoice(KindPurchase, 1, QStringLiteral("1393/02/01"), {InvoiceBook::line(b.item1, 10, 1000)})));
        for (int n = 1; n <= 2; ++n)
            QVERIFY(b.save(b.invoice(KindSale, n, QStringLiteral("1393/02/0%1").arg(n + 1),
                                     {InvoiceBook::line(b.item1, 1, 1500)})));
        // A sale without lines.
        QVERIFY(Sql::exec(b.db(),
                          QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) VALUES (7, '1393/02/09', "
                                         "?, 2)"),
                          {b.party})
                    .ok);
    }
    void cleanup()
    {
        GrantAllRights();
        m_b.reset();
    }

    void runsWithProgressAndSummary()
    {
        // The sales' vouchers definitive: the run sends them back, and says so.
        const QList<qint64> sent = [&] {
            QList<qint64> codes;
            Sql::forEach(m_b->db(),
                         QStringLiteral("SELECT DISTINCT s.Code_S FROM Sanad s JOIN SSanad l ON l.ID_S = s.ID_S "
                                        "WHERE l.Source = 31 ORDER BY s.Code_S"),
                         {}, [&](const QSqlQuery &q) {
                             codes << q.value(0).toLongLong();
                             return true;
                         });
            return codes;
        }();
        QCOMPARE(sent.size(), 2);
        QVERIFY(Sql::exec(m_b->db(), QStringLiteral("UPDATE Sanad SET BGN = 2")));
        QVERIFY(Sql::exec(m_b->db(), QStringLiteral("UPDATE SSanad SET BGN_SS = 2")));
        ScriptedMessages answers({}, AnswerYes);
        frm_A_Save_ALL w(m_b->db(), nullptr);
        ShowForm(&w, false);
        QVERIFY(w.salesChoice()->isChecked());
        QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSave"))), Qt::LeftButton);
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.asked().at(0).prompt, QString::fromUtf8(RebuildTexts::AskSales));
        QCOMPARE(w.progress()->value(), 3);
        QCOMPARE(w.progress()->maximum(), 3);
        QVERIFY(w.summary().ok);
        QCOMPARE(w.summary().rebuilt, 2);
        const QStringList lines = w.summaryText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("اسناد دوباره سازي شده: 2 از 3"));
        QCOMPARE(lines.value(2),
                 QStringLiteral("فاكتور شماره 7 تاريخ 1393/02/09: ") + QString::fromUtf8(RebuildTexts::ReasonNoLines));
        QCOMPARE(lines.value(3), QStringLiteral("اسناد شماره %1، %2 به حالت موقت برگشتند").arg(sent[0]).arg(sent[1]));
        w.close();
    }

    void answeredNoChangesNothing()
    {
        ScriptedMessages answers({AnswerNo}, AnswerNo);
        const qint64 lines = m_b->one(QStringLiteral("SELECT MAX(ID_SS) FROM SSanad"));
        frm_A_Save_ALL w(m_b->db(), nullptr);
        ShowForm(&w, false);
        QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSave"))), Qt::LeftButton);
        QCOMPARE(m_b->one(QStringLiteral("SELECT MAX(ID_SS) FROM SSanad")), lines);
        QCOMPARE(w.summary().total, 0);
        w.close();
    }

    void rightsDecide_data()
    {
        QTest::addColumn<int>("denied");
        QTest::addColumn<bool>("sales");
        QTest::addColumn<bool>("purchases");
        QTest::addColumn<bool>("runs");
        QTest::newRow("all rights") << 0 << true << true << true;
        QTest::newRow("no sales edit") << 15 << false << true << true;
        QTest::newRow("no purchase edit") << 12 << true << false << true;
        QTest::newRow("no rebuild right") << 29 << true << true << false;
    }
    void rightsDecide()
    {
        QFETCH(int, denied);
        QFETCH(bool, sales);
        QFETCH(bool, purchases);
        QFETCH(bool, runs);
        if (denied)
            UserRights[RightsInventory] = denying(denied);
        ScriptedMessages answers({}, AnswerYes);
        frm_A_Save_ALL w(m_b->db(), nullptr);
        ShowForm(&w, false);
        QCOMPARE(w.salesChoice()->isEnabled(), sales);
        QCOMPARE(w.purchasesChoice()->isEnabled(), purchases);
        QTest::mouseClick(qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSave"))), Qt::LeftButton);
        QCOMPARE(w.summary().rebuilt > 0, runs);
        if (!runs)
            QCOMPARE(answers.lastPrompt(), QString::fromUtf8(RebuildTexts::NoRight));
        w.close();
    }

private:
    std::unique_ptr<InvoiceBook> m_b;
};

QTEST_MAIN(TstVoucherRebuildWindow)
#include "tst_voucher_rebuild_window.moc"
