/*
 * Drives the voucher rebuild through its real windows: each test shows the settings window on a
 * fresh book, presses a key in one of its boxes and checks what was asked, shown and stored. The
 * rebuild window is expected to open and finish inside that key press, so its watcher and the
 * scripted answers have to be in place first. The watcher copies the results into a Run and clicks
 * Exit, which lets the press return. The user's rights and the picker connection are shared
 * globals, so init() sets them and cleanup() grants all rights again.
 */
#include "engine/InvoiceBook.h"

#include "core/Actions.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/VoucherRebuildTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/frm_A_Save_ALL.h"
#include "inventory/invoices/frm_A_Setting.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// The voucher rebuild driven offscreen from the invoice settings window: the
// question first, the progress to the last invoice, the summary with what
// was skipped and why; the rights of the user decide what it may start.
class TstVoucherRebuildWindow : public QObject
{
    Q_OBJECT

    // What the rebuild window showed when its run was over.
    struct Run
    {
        // These defaults are what a test reads when the window did not come up: shown stays false,
        // and -1 cannot be mistaken for a progress bar standing at 0.
        bool shown = false;
        int kind = 0, progress = -1, maximum = -1;
        RebuildSummary summary;
        QString text;
    };
    // Reads the rebuild window once its run is over and leaves it with Exit.
    static void watchRun(Run &run)
    {
        // The first function accepts the rebuild window only once finished() holds, so the second
        // reads the final values and not those of a run under way. It writes through a reference,
        // so the Run must outlive the key press that opens the window.
        Drive::onModal(
            [](QWidget *w) {
                auto *rebuild = qobject_cast<frm_A_Save_ALL *>(w);
                return rebuild && rebuild->finished();
            },
            [&run](QWidget *w) {
                auto *rebuild = static_cast<frm_A_Save_ALL *>(w);
                run.shown = true;
                run.kind = rebuild->kind();
                run.progress = rebuild->progress()->value();
                run.maximum = rebuild->progress()->maximum();
                run.summary = rebuild->summary();
                run.text = rebuild->summaryText();
                Drive::click(rebuild, "cmdExit");
            });
    }
    void showSettings(frm_A_Setting &settings)
    {
        ShowForm(&settings, false);
        Drive::activate(&settings);
    }
    static void press(QWidget *settings, int box, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *w = FindControlElement(settings, QStringLiteral("TxT"), box);
        QVERIFY(w);
        w->setFocus();
        Drive::press(w, key, modifiers);
    }

    static QString denying(int position)
    {
        // Positions count from 1 while the string counts from 0: denying(15) clears index 14 and
        // leaves the other rights granted.
        QString s = FullRightsString();
        s[position - 1] = QLatin1Char('0');
        return s;
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and again for each data row, so a rebuild
        // in one row cannot change the vouchers the next one starts from.
        m_b = std::make_unique<InvoiceBook>();
        QVERIFY(m_b->ok);
        GrantAllRights();
        UserId = 1;
        // The picker gets the address of the book's database, so it has to be set again for each
        // new book.
        PickerData::setConnection(&m_b->db());
        InvoiceBook &b = *m_b;
        // The purchase is dated a day before the first sale, and it is the only invoice of its
        // kind, which purchasesFromTheSecondBox() relies on.
        QVERIFY(
            b.save(b.invoice(KindPurchase, 1, QStringLiteral("1393/02/01"), {InvoiceBook::line(b.item1, 10, 1000)})));
        // Sales 1 and 2 fall on 1393/02/02 and 1393/02/03. With the sale inserted below by plain
        // SQL there are three sales, of which two have lines.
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

    // Ctrl+F11 in the first signature box asks the sales question; Yes runs
    // the rebuild with its progress to the last invoice and the summary, and
    // the settings window stays open beneath it, unsaved.
    void runsWithProgressAndSummary()
    {
        // The sales' vouchers definitive: the run sends them back, and says so.
        const QList<qint64> sent = [&] {
            // DISTINCT because a voucher joins to several of its lines, and ordered by number
            // because the summary is later compared with sent[0] before sent[1].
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
        // The sale without lines has no voucher, so three sales give two numbers. The check also
        // guards the two index accesses further down.
        QCOMPARE(sent.size(), 2);
        // The update has no condition, so the purchase's voucher becomes definitive too, yet the
        // summary is expected to name the two sales' vouchers alone.
        QVERIFY(Sql::exec(m_b->db(), QStringLiteral("UPDATE Sanad SET BGN = 2")));
        QVERIFY(Sql::exec(m_b->db(), QStringLiteral("UPDATE SSanad SET BGN_SS = 2")));
        // The list answers the questions in order, and the second argument answers whatever comes
        // after it.
        ScriptedMessages answers({AnswerYes}, AnswerNo);
        frm_A_Setting settings(m_b->db(), nullptr);
        showSettings(settings);
        // Counted once the window is up, so the comparison at the end covers the key press and the
        // rebuild, not the opening.
        const qint64 settingsRows = m_b->one(QStringLiteral("SELECT COUNT(*) FROM A_Setting"));
        Run run;
        watchRun(run);
        press(&settings, 4, Qt::Key_F11, Qt::ControlModifier);
        QVERIFY(run.shown);
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.asked().at(0).prompt, QString::fromUtf8(RebuildTexts::AskSales));
        QCOMPARE(answers.asked().at(0).title, QString::fromUtf8(RebuildTexts::AskTitle));
        QCOMPARE(run.kind, int(KindSale));
        // The bar counts invoices visited, not vouchers rebuilt: it reaches 3 with the sale
        // without lines, while rebuilt stays at 2.
        QCOMPARE(run.progress, 3);
        QCOMPARE(run.maximum, 3);
        QVERIFY(run.summary.ok);
        QCOMPARE(run.summary.rebuilt, 2);
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("اسناد دوباره سازي شده: 2 از 3"));
        QCOMPARE(lines.value(2),
                 QStringLiteral("فاكتور شماره 7 تاريخ 1393/02/09: ") + QString::fromUtf8(RebuildTexts::ReasonNoLines));
        QCOMPARE(lines.value(3), QStringLiteral("اسناد شماره %1، %2 به حالت موقت برگشتند").arg(sent[0]).arg(sent[1]));
        QVERIFY(settings.isVisible());
        QCOMPARE(m_b->one(QStringLiteral("SELECT COUNT(*) FROM A_Setting")), settingsRows);
        settings.close();
    }

    // Only Ctrl+F11, and only in the two first signature boxes, asks; each
    // asks for its own kind, and No changes nothing.
    void onlyCtrlF11InTheSignatureBoxesAsks_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("asked");
        const QString sales = QString::fromUtf8(RebuildTexts::AskSales);
        const QString purchases = QString::fromUtf8(RebuildTexts::AskPurchases);
        // The signature boxes are 4, 5 and 6. An empty last column means that no question may
        // appear.
        QTest::newRow("first signature") << 4 << int(Qt::ControlModifier) << sales;
        QTest::newRow("second signature") << 5 << int(Qt::ControlModifier) << purchases;
        QTest::newRow("third signature") << 6 << int(Qt::ControlModifier) << QString();
        QTest::newRow("top title") << 0 << int(Qt::ControlModifier) << QString();
        QTest::newRow("F11 alone") << 4 << int(Qt::NoModifier) << QString();
        QTest::newRow("Ctrl+Shift+F11") << 5 << int(Qt::ControlModifier | Qt::ShiftModifier) << QString();
    }
    void onlyCtrlF11InTheSignatureBoxesAsks()
    {
        QFETCH(int, box);
        QFETCH(int, modifiers);
        QFETCH(QString, asked);
        // With no scripted answers, any question gets No, so the rows that do ask must leave the
        // vouchers alone as well.
        ScriptedMessages answers({}, AnswerNo);
        // The highest line id serves as a cheap mark of the stored voucher lines, since lines
        // added with new ids would raise it.
        const qint64 lines = m_b->one(QStringLiteral("SELECT MAX(ID_SS) FROM SSanad"));
        frm_A_Setting settings(m_b->db(), nullptr);
        showSettings(settings);
        Run run;
        watchRun(run);
        press(&settings, box, Qt::Key_F11, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(answers.count(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty())
            QCOMPARE(answers.lastPrompt(), asked);
        QVERIFY(!run.shown);
        QCOMPARE(m_b->one(QStringLiteral("SELECT MAX(ID_SS) FROM SSanad")), lines);
        QVERIFY(settings.isVisible());
        settings.close();
    }

    // The second box rebuilds the purchases only.
    void purchasesFromTheSecondBox()
    {
        ScriptedMessages answers({AnswerYes}, AnswerNo);
        frm_A_Setting settings(m_b->db(), nullptr);
        showSettings(settings);
        Run run;
        watchRun(run);
        press(&settings, 5, Qt::Key_F11, Qt::ControlModifier);
        QVERIFY(run.shown);
        QCOMPARE(run.kind, int(KindPurchase));
        QCOMPARE(run.summary.total, 1);
        QCOMPARE(run.summary.rebuilt, 1);
        settings.close();
    }

    // The rebuild changes the kind's invoice vouchers: without the right to
    // edit those invoices it is refused before the question.
    void rightsDecide_data()
    {
        // A value of 0 denies nothing; otherwise it is the position of the right in the inventory
        // string, 15 for editing sales and 12 for editing purchases.
        QTest::addColumn<int>("denied");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("runs");
        QTest::newRow("all rights, sales") << 0 << 4 << true;
        QTest::newRow("all rights, purchases") << 0 << 5 << true;
        QTest::newRow("no sales edit, sales") << 15 << 4 << false;
        QTest::newRow("no sales edit, purchases") << 15 << 5 << true;
        QTest::newRow("no purchase edit, purchases") << 12 << 5 << false;
    }
    void rightsDecide()
    {
        QFETCH(int, denied);
        QFETCH(int, box);
        QFETCH(bool, runs);
        if (denied)
            UserRights[RightsInventory] = denying(denied);
        // Yes is the answer to everything here, so a run that does not start was stopped by the
        // rights and not by a declined question.
        ScriptedMessages answers({}, AnswerYes);
        frm_A_Setting settings(m_b->db(), nullptr);
        showSettings(settings);
        Run run;
        watchRun(run);
        press(&settings, box, Qt::Key_F11, Qt::ControlModifier);
        QCOMPARE(run.shown, runs);
        QCOMPARE(run.summary.rebuilt > 0, runs);
        if (!runs) {
            // The refusal is itself a message and is counted: exactly one means that the rebuild
            // question did not come before it.
            QCOMPARE(answers.count(), 1);
            QCOMPARE(answers.lastPrompt(), QString::fromUtf8(RebuildTexts::NoRight));
        }
        settings.close();
    }

private:
    // Owns the database that the settings windows refer to. Those windows are locals of the tests,
    // so they are gone before cleanup() frees the book.
    std::unique_ptr<InvoiceBook> m_b;
};

QTEST_MAIN(TstVoucherRebuildWindow)
#include "tst_voucher_rebuild_window.moc"
