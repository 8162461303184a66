#include "core/Actions.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/vouchers/VouchersModule.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/YearBooks.h"
#include "ledger/vouchers/frm_H_Ekhtetamie.h"
#include "ledger/vouchers/frm_H_Sod.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Sarfasl.h"
#include "ui/Z_Texts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using Drive::click;

using namespace YText;

// The year-end windows driven as a user would, on the small book of the
// engine tests, checked by what they stored and what they said.
class tst_YearEndWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void profitAndLossWindow();
    void closingWindow();
    void closingWindowMendsACutRun();
    void closingWindowTellsWhyItDoesNotBalance();
    void closingWindowBringsMissingAccounts();

private:
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    static Z_Date *date(QWidget *form, int i)
    {
        return qobject_cast<Z_Date *>(FindControlElement(form, QStringLiteral("Z_Date"), i));
    }
    static qint64 amount(QWidget *form, const char *name)
    {
        return qobject_cast<Z_Price *>(FindControl(form, QLatin1String(name)))->amount();
    }
    static int rows(QWidget *form)
    {
        return qobject_cast<QTableWidget *>(FindControl(form, QStringLiteral("MSH")))->rowCount();
    }
    static qint64 vouchers(Database &db)
    {
        return Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad")).toInt();
    }

    std::unique_ptr<YearBooks> m_b;
};

void tst_YearEndWindows::initTestCase()
{
    static QTemporaryDir home;
    qputenv("MELVORAN_HOME", home.path().toUtf8());
    InstallAccountsModule();
    InstallVouchersModule();
}

void tst_YearEndWindows::init()
{
    m_b = std::make_unique<YearBooks>();
    QVERIFY(m_b->ok);
    PickerData::setConnection(&m_b->db());
    QVERIFY(LoadSotoh());
    Today = QStringLiteral("1393/12/20");
    UserId = 7;
}

void tst_YearEndWindows::cleanup()
{
    PickerData::setConnection(nullptr);
    ResetLevelCache();
    m_b.reset();
}

void tst_YearEndWindows::profitAndLossWindow()
{
    YearBooks &b = *m_b;
    QVERIFY(HasOpener(QStringLiteral("frm_H_Sod")));
    {
        frm_H_Sod w(b.db());
        w.ensureLoaded();
        QCOMPARE(w.windowTitle(), QString::fromUtf16(ProfitCaption));
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("10"));
        QCOMPARE(date(&w, 0)->Text(), QStringLiteral("1393/12/29"));
        QCOMPARE(box(&w, 1)->text(), QString::fromUtf16(ClosingText));
        // Income 1,200,000 less expenses 1,000,000: the profit shows.
        QCOMPARE(rows(&w), 4);
        QCOMPARE(amount(&w, "TxTBed"), 1200000);
        QCOMPARE(amount(&w, "TxTBes"), 1000000);
        QCOMPARE(amount(&w, "TxTMandeh"), 200000);
        {
            // The columns fill the grid's width: the last one is in sight.
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            auto *grid = w.findChild<QTableWidget *>(QStringLiteral("MSH"));
            FitGridColumnsNow(grid);
            int shown = 0;
            for (int c = 0; c < grid->columnCount(); ++c)
                shown += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
            QCOMPARE(shown, grid->viewport()->width());
        }

        ScriptedMessages messages;
        // No account, then an account that has sub-accounts: refused.
        click(&w, "cmdSave");
        QCOMPARE(messages.lastPrompt(), ZText::LastLevelOnly);
        auto *account = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0));
        account->SetCode_H(QStringLiteral("5"));
        click(&w, "cmdSave");
        QCOMPARE(messages.lastPrompt(), ZText::LastLevelOnly);
        // An account with sub-headings needs one.
        account->SetCode_H(QStringLiteral("102"));
        click(&w, "cmdSave");
        QCOMPARE(messages.lastPrompt(), ZText::SarfaslRequired);
        QCOMPARE(vouchers(b.db()), 9);

        account->SetCode_H(QStringLiteral("502"));
        click(&w, "cmdSave");
        QCOMPARE(messages.lastPrompt(), QString::fromUtf16(ProfitDone));
        QVERIFY(w.voucherId() > 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(YearBooks::lines(b.db(), w.voucherId()).size(), 7);
        QCOMPARE(YearBooks::lines(b.db(), w.voucherId()).last(), QStringLiteral("502||2||700000|0"));
    }
    {
        // A second run is asked about; No writes nothing.
        frm_H_Sod w(b.db());
        w.ensureLoaded();
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("11"));
        qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetCode_H(QStringLiteral("502"));
        ScriptedMessages messages({AnswerNo});
        click(&w, "cmdSave");
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.asked().first().type, MessageType::WarningQuestion);
        QVERIFY(messages.lastPrompt().startsWith(QString::fromUtf16(EarlierProfit) + QStringLiteral("10")));
        QCOMPARE(vouchers(b.db()), 10);
    }
}

void tst_YearEndWindows::closingWindow()
{
    YearBooks &b = *m_b;
    QVERIFY(HasOpener(QStringLiteral("frm_H_Ekhtetamie")));
    const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY(pl.ok);
    QVERIFY(b.makeDefinitive(b.db(), pl.voucherId));
    {
        frm_H_Ekhtetamie w(b.f.main(), b.db(), b.f.where);
        w.ensureLoaded();
        QCOMPARE(w.windowTitle(), QString::fromUtf16(ClosingCaption));
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("11"));
        QCOMPARE(date(&w, 0)->Text(), QStringLiteral("1393/12/29"));
        QCOMPARE(box(&w, 2)->text(), QStringLiteral("94"));
        QCOMPARE(date(&w, 1)->Text(), QStringLiteral("1394/01/01")); // the target's first day
        QCOMPARE(box(&w, 4)->text(), QString::fromUtf16(OpeningText));
        // The preview splits by project and cost centre; once the profit and
        // loss is definitive the sides agree.
        QCOMPARE(rows(&w), 11);
        QCOMPARE(amount(&w, "TxTBed"), 3150000);
        QCOMPARE(amount(&w, "TxTBes"), 3150000);
        QCOMPARE(amount(&w, "TxTMandeh"), 0);

        ScriptedMessages messages;
        // A target without a period: told, nothing written, and the opening
        // date stays as it was.
        box(&w, 2)->setFocus();
        box(&w, 2)->setText(QStringLiteral("95"));
        QTest::keyClick(box(&w, 2), Qt::Key_Return);
        QCOMPARE(date(&w, 1)->Text(), QStringLiteral("1394/01/01"));
        click(&w, "cmdSave");
        // Each refusal says what to do next, on the line after it.
        QCOMPARE(messages.lastPrompt(),
                 QString::fromUtf16(TargetMissing) + QLatin1Char('\n') + QString::fromUtf16(NextTargetMissing));
        // Back to 94 with an opening date outside it.
        box(&w, 2)->setText(QStringLiteral("94"));
        date(&w, 1)->SetText(QStringLiteral("1393/12/29"));
        click(&w, "cmdSave");
        QCOMPARE(messages.lastPrompt(),
                 QString::fromUtf16(OpeningDateOutside) + QLatin1Char('\n') + QString::fromUtf16(NextOpeningDate));
        QCOMPARE(vouchers(b.db()), 10);
        QCOMPARE(vouchers(b.next), 0);

        // The date follows the target code when it changes.
        box(&w, 2)->setFocus();
        QTest::keyClick(box(&w, 2), Qt::Key_Return);
        QCOMPARE(date(&w, 1)->Text(), QStringLiteral("1394/01/01"));
        qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), 0))->setChecked(true);
        messages.clear();
        click(&w, "cmdSave");
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.asked().at(0).prompt, QString::fromUtf16(ClosingDone));
        QCOMPARE(messages.asked().at(1).prompt, QString::fromUtf16(OpeningDone));
        QVERIFY(!w.isVisible());
        QCOMPARE(YearBooks::lines(b.db(), w.closingId()).size(), 10); // split by project
        QCOMPARE(vouchers(b.next), 1);
        QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT Code_S, Date_S, ID_U FROM Sanad")).row,
                 QVariantList({1, QStringLiteral("1394/01/01"), 7}));
    }
    {
        // Again: the earlier closing is named and asked about; No stops.
        frm_H_Ekhtetamie w(b.f.main(), b.db(), b.f.where);
        w.ensureLoaded();
        ScriptedMessages messages({AnswerNo});
        click(&w, "cmdSave");
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.lastPrompt().startsWith(QString::fromUtf16(EarlierClosing) + QStringLiteral("11")));
        QCOMPARE(vouchers(b.db()), 11);
        QCOMPARE(vouchers(b.next), 1);
    }
}

// A run cut off between its two commits left an opening alone: the next
// run takes it out, says so, and is not asked about an earlier opening.
void tst_YearEndWindows::closingWindowMendsACutRun()
{
    YearBooks &b = *m_b;
    QVERIFY(b.closeIncome());
    SetCommitFaultInjector([&](const Database &db) {
        if (&db != &b.db())
            return CommitFault::None;
        Sql::SetFaultInjector([](const QString &) { return false; }); // the process ends
        return CommitFault::Refuse;
    });
    const YearEndRun cut = MakeClosingAndOpening(b.db(), b.next, b.closing());
    SetCommitFaultInjector({});
    Sql::SetFaultInjector({});
    QVERIFY(!cut.ok);
    QCOMPARE(vouchers(b.next), 1);

    frm_H_Ekhtetamie w(b.f.main(), b.db(), b.f.where);
    w.ensureLoaded();
    ScriptedMessages messages;
    click(&w, "cmdSave");
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.asked().at(0).prompt, QString::fromUtf16(OrphanOpeningUndone).arg(1).arg(94).arg(93));
    QCOMPARE(messages.asked().at(1).prompt, QString::fromUtf16(ClosingDone));
    QCOMPARE(vouchers(b.next), 1);
    QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT COUNT(*) FROM H_Sanad_Payan WHERE Noe_P = 2")).toInt(), 1);
}

// With the profit and loss still temporary the closing would not balance:
// the window says so, names the temporary vouchers and the voucher to make
// definitive, and nothing is written.
void tst_YearEndWindows::closingWindowTellsWhyItDoesNotBalance()
{
    YearBooks &b = *m_b;
    const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY(pl.ok);
    frm_H_Ekhtetamie w(b.f.main(), b.db(), b.f.where);
    w.ensureLoaded();
    ScriptedMessages messages;
    click(&w, "cmdSave");
    QCOMPARE(messages.count(), 1);
    const QStringList said = messages.lastPrompt().split(QLatin1Char('\n'));
    QCOMPARE(said.size(), 3);
    QVERIFY(said.at(0).startsWith(QString::fromUtf16(ClosingUnbalanced).section(QLatin1Char('('), 0, 0)));
    QCOMPARE(said.at(1), QString::fromUtf16(ClosingTemporaries).arg(2));
    QCOMPARE(said.at(2), QString::fromUtf16(ClosingProfitTemporary).arg(pl.voucherCode));
    QCOMPARE(w.closingId(), qint64(0));
    QCOMPARE(vouchers(b.db()), 10);
    QCOMPARE(vouchers(b.next), 0);
}

// Account 103 was made after the next period: the refusal names it and
// offers to bring it across. "No" writes nothing in either period; "yes"
// brings it and the closing goes on.
void tst_YearEndWindows::closingWindowBringsMissingAccounts()
{
    YearBooks &b = *m_b;
    b.account(QStringLiteral("103"), 0);
    b.post({b.l("103", 5000, 0), b.l("501", 0, 5000)});
    QVERIFY(b.ok && b.closeIncome());
    const auto accountsThere = [&b] {
        return Sql::first(b.next, QStringLiteral("SELECT COUNT(*) FROM Norek")).toInt();
    };
    const qint64 before = accountsThere();
    frm_H_Ekhtetamie w(b.f.main(), b.db(), b.f.where);
    w.ensureLoaded();
    ScriptedMessages messages({AnswerNo});
    click(&w, "cmdSave");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.lastPrompt(),
             QString::fromUtf16(ChartDiffers) + QStringLiteral("\n\u200F103\n") + QString::fromUtf16(ChartBringAsk));
    QCOMPARE(messages.asked().last().type, MessageType::WarningQuestion);
    QCOMPARE(vouchers(b.db()), 11);
    QCOMPARE(vouchers(b.next), 0);
    QCOMPARE(accountsThere(), before);

    messages.clear();
    click(&w, "cmdSave");
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.asked().at(1).prompt, QString::fromUtf16(ClosingDone));
    QCOMPARE(accountsThere(), before + 1);
    QVERIFY(YearBooks::lines(b.next, Sql::first(b.next, QStringLiteral("SELECT ID_S FROM Sanad")).toInt())
                .contains(QStringLiteral("103||||5000|0")));
}

QTEST_MAIN(tst_YearEndWindows)
#include "tst_yearend_windows.moc"
