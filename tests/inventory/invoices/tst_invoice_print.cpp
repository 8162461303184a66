#include "../../reports/ReportPdf.h"
#include "engine/InvoiceBook.h"

#include "core/Connections.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/PartyStatement.h"
#include "inventory/invoices/PrintFaktor.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

// The invoice and the party statement printed to PDF and read back; a
// cancelled dialog or a header that cannot be written prints nothing.
class TstInvoicePrint : public QObject
{
    Q_OBJECT

    Database &db() { return m_b->db(); }
    // Makes the vouchers of a document definitive, so the ledger counts them.
    void definitive(qint64 documentId, int kind)
    {
        QVERIFY(
            Sql::exec(db(),
                      QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S IN (SELECT ID_S FROM SSanad WHERE ID_SA = ? "
                                     "AND Source = ?)"),
                      {documentId, DocumentSource(kind)}));
    }
    QString pdf(const QString &name) const { return QDir(m_b->t.tempPath()).filePath(name); }
    // Prints through `print` into a PDF; its text, folded ("" when nothing
    // was printed). `asked` counts the print dialogs.
    QString printed(const QString &name, const std::function<bool()> &print, bool answer = true, int *asked = nullptr)
    {
        const QString file = pdf(name);
        CurrentPrinter().outputFile = file;
        int dialogs = 0;
        SetPrintDialogHandler([&](QWidget *, const QString &title) {
            ++dialogs;
            m_titles << title;
            PrintTitle = title;
            return answer;
        });
        const bool done = print();
        SetPrintDialogHandler({});
        if (asked)
            *asked = dialogs;
        if (!done || !QFile::exists(file))
            return {};
        ReportPdf::keep(file);
        return ReportPdf::text(file);
    }

private slots:
    void init()
    {
        m_b = std::make_unique<InvoiceBook>();
        QVERIFY(m_b->ok);
        FiscalConnection().close();
        QVERIFY(FiscalConnection().open(m_b->t.settings()));
        InstallReportPrinting();
        CompanyName = QStringLiteral("شركت نمونه");
        Today = QStringLiteral("1393/03/01");
        m_titles.clear();
        // Stock to sell, on a voucher that stays temporary (not counted).
        Invoice stock =
            m_b->invoice(KindPurchase, 100, QStringLiteral("1393/01/10"),
                         {InvoiceBook::line(m_b->item1, 100, 500), InvoiceBook::line(m_b->item2, 100, 500)});
        QVERIFY(m_b->save(stock));
    }
    void cleanup()
    {
        CurrentPrinter().outputFile.clear();
        FiscalConnection().close();
        m_b.reset();
    }

    void invoice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        // Lines 3 x (2,500 - 100) = 7,200 and 2.5 x 1,001 = 2,502.5 -> 2,503;
        // P 9,703, discount 203, cost 500, tax 9% 873, duty 3% 291, payable
        // 11,164. The earlier invoice of 10,000 is the party's balance.
        const QStringList number = {"شماره", "2", "1393/02/05"};
        // Each line of items reads from its right: name, unit, quantity,
        // price, discount, amount.
        const QStringList common = {
            // clang-format off
            "كالا يك", "3", "2,500", "100", "7,200",
            "كالا دو", "2.5", "1,001", "2,503",
            "جمع اقلام فاكتور", "9,703",
            "حمل كرايه", "500",
            "جمع اقلام", "9,703", "تخفيف", "203", "ماليات", "873", "عوارض", "291",
            "قابل پرداخت", "11,164", "فقط يازده هزار و صد و شصت و چهار ريال",
            // clang-format on
        };
        QTest::newRow("sale") << int(KindSale)
                              << QStringList{"فاكتور فروش"} + number + QStringList{"خريدار", "مشتري"} + common +
                                     QStringList{"مانده حساب خريدار پيش از اين فاكتور", "10,000", "بد"};
        QTest::newRow("purchase") << int(KindPurchase)
                                  << QStringList{"فاكتور خريد"} + number + QStringList{"فروشنده", "مشتري"} + common +
                                         QStringList{"مانده حساب فروشنده پيش از اين فاكتور", "10,000", "بس"};
        // A pro-forma invoice posts nothing: the earlier one leaves no balance.
        QTest::newRow("pro-forma") << int(KindProForma)
                                   << QStringList{"پيش فاكتور"} + number + QStringList{"خريدار", "مشتري"} + common +
                                          QStringList{"مانده حساب خريدار پيش از اين فاكتور", "0"};
    }

    void invoice()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        const qint64 earlier =
            m_b->save(m_b->invoice(kind, 1, QStringLiteral("1393/02/01"), {InvoiceBook::line(m_b->item1, 10, 1000)}));
        QVERIFY(earlier);
        definitive(earlier, kind);
        Invoice inv =
            m_b->invoice(kind, 2, QStringLiteral("1393/02/05"),
                         {InvoiceBook::line(m_b->item1, 3, 2500, 100), InvoiceBook::line(m_b->item2, 2.5, 1001)});
        inv.discount = 203;
        inv.taxed = true;
        inv.costs = {{1, QStringLiteral("كرايه"), 500}};
        InvoiceResult saved;
        const qint64 id = m_b->save(inv, &saved);
        QVERIFY2(id, qPrintable(saved.message + saved.failure.error.text()));
        definitive(id, kind); // its own lines never count in the balance before it

        const QString text =
            printed(QStringLiteral("A_Faktor-%1.pdf").arg(kind), [&] { return PrintFaktor(nullptr, id, true); });
        QVERIFY2(!text.isEmpty(), "nothing printed");
        QCOMPARE(m_titles, QStringList{FaktorTitle(kind)});
        QVERIFY2(ReportPdf::missingInOrder(text, expected).isEmpty(),
                 qPrintable(ReportPdf::missingInOrder(text, expected) + QStringLiteral("\n") + text));
        QCOMPARE(ReportPdf::count(text, QStringLiteral("كالا يك")), 1);
        QCOMPARE(ReportPdf::count(text, QStringLiteral("10,000")), kind == KindProForma ? 0 : 1);
    }

    // Cancelling the dialog writes no header and prints nothing; a header
    // that cannot be written (its failure goes to the log) stops the print
    // without a message and without a run over another print's header.
    void stopsQuietly_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("headerFails");
        QTest::newRow("dialog cancelled") << false << false;
        QTest::newRow("header refused") << true << true;
    }

    void stopsQuietly()
    {
        QFETCH(bool, answer);
        QFETCH(bool, headerFails);
        const qint64 id =
            m_b->save(m_b->invoice(KindSale, 1, QStringLiteral("1393/02/01"), {InvoiceBook::line(m_b->item1, 1, 900)}));
        QVERIFY(id);
        ScriptedMessages answers;
        if (headerFails)
            Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("PRN")); });
        int asked = 0;
        for (const auto &print :
             QList<std::function<bool()>>{[&] { return PrintFaktor(nullptr, id, true); },
                                          [&] { return ShowPartyStatement(nullptr, m_b->party, true); }}) {
            QVERIFY(printed(QStringLiteral("stopped.pdf"), print, answer, &asked).isEmpty());
            QCOMPARE(asked, 1);
        }
        Sql::SetFaultInjector({});
        QCOMPARE(answers.count(), 0);
        QVERIFY(!QFile::exists(pdf(QStringLiteral("stopped.pdf"))));
        QCOMPARE(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM PRN")).toInt(), qint64(0));
    }

    // The statement of the party of a sale, read back: four sales of which
    // the oldest is brought forward, the three newest with the balance
    // after each; a stock note's kind offers none.
    void statement()
    {
        const struct
        {
            int number;
            const char *date;
            qint64 price;
        } sales[] = {{1, "1393/02/01", 1000}, {2, "1393/02/03", 250}, {3, "1393/02/03", 40}, {4, "1393/02/09", 7}};
        qint64 last = 0;
        for (const auto &s : sales) {
            last = m_b->save(
                m_b->invoice(KindSale, s.number, QLatin1String(s.date), {InvoiceBook::line(m_b->item1, 2, s.price)}));
            QVERIFY(last);
            definitive(last, KindSale);
        }
        int asked = 0;
        QVERIFY(printed(
                    QStringLiteral("none.pdf"),
                    [&] { return ShowDocumentPartyStatement(nullptr, KindConversion, last, true); }, true, &asked)
                    .isEmpty());
        QCOMPARE(asked, 0);
        const QString text = printed(QStringLiteral("Mandeh.pdf"),
                                     [&] { return ShowDocumentPartyStatement(nullptr, KindSale, last, true); });
        QVERIFY2(!text.isEmpty(), "nothing printed");
        QCOMPARE(m_titles, QStringList{QStringLiteral("صورتحساب")});
        const QStringList expected = {"صورتحساب",     "طرف حساب: مشتري",
                                      "مانده از قبل", "2,000",
                                      "2,000",        "بد",
                                      "1393/02/03",   "500",
                                      "2,500",        "بد",
                                      "1393/02/03",   "80",
                                      "2,580",        "بد",
                                      "1393/02/09",   "14",
                                      "2,594",        "بد"};
        QVERIFY2(ReportPdf::missingInOrder(text, expected).isEmpty(),
                 qPrintable(ReportPdf::missingInOrder(text, expected) + QStringLiteral("\n") + text));
        // The purchase of the stock is still temporary: left out, and said so;
        // a sale left temporary as well makes two.
        const QString notice = QString::fromUtf8(InvoiceTexts::StatementTemporaries);
        QVERIFY2(ReportPdf::missingInOrder(text, {notice.arg(1)}).isEmpty(), qPrintable(text));
        QVERIFY(m_b->save(
            m_b->invoice(KindSale, 5, QStringLiteral("1393/02/10"), {InvoiceBook::line(m_b->item1, 1, 3000)})));
        const QString withTemporary = printed(QStringLiteral("Mandeh2.pdf"), [&] {
            return ShowDocumentPartyStatement(nullptr, KindSale, last, true);
        });
        QVERIFY2(ReportPdf::missingInOrder(withTemporary, {notice.arg(2), QStringLiteral("2,594")}).isEmpty(),
                 qPrintable(withTemporary));
    }

private:
    std::unique_ptr<InvoiceBook> m_b;
    QStringList m_titles;
};

QTEST_MAIN(TstInvoicePrint)
#include "tst_invoice_print.moc"
