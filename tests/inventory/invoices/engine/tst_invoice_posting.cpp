#include "InvoiceBook.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoicePosting.h"

// Each kind's voucher lines to the rial, through the whole save: stored
// figures, cost prices, the writer of the kind and the agent's pair.
class TstInvoicePosting : public QObject
{
    Q_OBJECT

    // "item qty price [discount [returnedCost]]" separated by ";", items 1..3.
    static QList<InvoiceLine> lines(const InvoiceBook &b, const QString &text)
    {
        QList<InvoiceLine> out;
        const qint64 items[] = {b.item1, b.item2, b.item3};
        for (const QString &l : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = l.trimmed().split(QLatin1Char(' '));
            InvoiceLine line = InvoiceBook::line(items[p[0].toInt() - 1], p[1].toDouble(), p[2].toLongLong(),
                                                 p.size() > 3 ? p[3].toLongLong() : 0);
            line.returnedCost = p.size() > 4 ? p[4].toLongLong() : 0;
            out << line;
        }
        return out;
    }

    // Stock to sell from: each item bought at a price of its own.
    static void stock(InvoiceBook &b)
    {
        Invoice buy = b.invoice(KindPurchase, 900, QStringLiteral("1393/01/01"),
                                {InvoiceBook::line(b.item1, 10000, 800), InvoiceBook::line(b.item2, 10000, 400),
                                 InvoiceBook::line(b.item3, 10000, 1000)});
        QVERIFY(b.save(buy));
    }

private slots:
    void lines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("items");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QList<qint64>>("costs");
        QTest::addColumn<bool>("taxed");
        QTest::addColumn<QString>("rates"); // "vat/duty"
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<QStringList>("expected");

        const QList<qint64> none;
        QTest::newRow("sale with discounts, a cost, tax and duty")
            << int(KindSale) << "1 3 1000 100; 2 2 500" << qint64(200) << QList<qint64>{10000} << true << "9/3"
            << qint64(0) << QStringList{"party D 13944", "sdisc D 200",       "duty C 111", "vat C 333",
                                        "sales C 3700",  "transport C 10000", "cos D 3200", "stock C 3200"};
        QTest::newRow("sale without the tax flag")
            << int(KindSale) << "1 2 1000" << qint64(0) << none << false << "9/3" << qint64(0)
            << QStringList{"party D 2000", "sales C 2000", "cos D 1600", "stock C 1600"};
        QTest::newRow("sale taxed at rates of zero")
            << int(KindSale) << "1 2 1000" << qint64(0) << none << true << "0/0" << qint64(0)
            << QStringList{"party D 2000", "sales C 2000", "cos D 1600", "stock C 1600"};
        QTest::newRow("half a rial of tax rounds up")
            << int(KindSale) << "2 3 350" << qint64(0) << none << true << "9/0" << qint64(0)
            << QStringList{"party D 1145", "vat C 95", "sales C 1050", "cos D 1200", "stock C 1200"};
        QTest::newRow("sale with a cost taken off and an agent's fee")
            << int(KindSale) << "1 1 10000" << qint64(0) << QList<qint64>{-2000} << false << "9/3" << qint64(1000)
            << QStringList{"party D 8000", "transport D 2000",    "sales C 10000", "cos D 800",
                           "stock C 800",  "distribution D 1000", "payable C 1000"};
        QTest::newRow("sale with a fee of zero and a group of zero")
            << int(KindSale) << "1 1 1000; 3 1 0" << qint64(0) << none << false << "9/3" << qint64(0)
            << QStringList{"party D 1000", "sales C 1000", "cos D 800", "stock C 800"};
        QTest::newRow("sale from a warehouse without a cost-of-sales account")
            << int(KindSale) << "3 2 1500" << qint64(0) << none << false << "9/3" << qint64(0)
            << QStringList{"party D 3000", "sales2 C 3000"};
        QTest::newRow("amounts above 2^31")
            << int(KindSale) << "1 1000 5000000" << qint64(0) << none << true << "9/3" << qint64(0)
            << QStringList{"party D 5600000000", "duty C 150000000", "vat C 450000000",
                           "sales C 5000000000", "cos D 800000",     "stock C 800000"};
        QTest::newRow("purchase with discounts, costs both ways, tax and duty")
            << int(KindPurchase) << "1 2 1000 100; 3 1 500" << qint64(100) << QList<qint64>{300, -50} << true << "9/3"
            << qint64(0) << QStringList{"stock D 1800",    "stock2 D 500",   "vat D 207",   "duty D 69",
                                        "transport D 300", "transport C 50", "pdisc C 100", "party C 2726"};
        QTest::newRow("purchase never gets an agent pair, keeps a line of zero")
            << int(KindPurchase) << "1 1 1000; 3 1 0" << qint64(0) << none << false << "9/3" << qint64(500)
            << QStringList{"stock D 1000", "stock2 0 0", "party C 1000"};
        QTest::newRow("purchase return") << int(KindPurchaseReturn) << "1 1 1000" << qint64(100)
                                         << QList<qint64>{300, -50} << true << "9/3" << qint64(0)
                                         << QStringList{"party D 1270", "pdisc D 100", "transport D 50",
                                                        "duty C 30",    "vat C 90",    "transport C 300",
                                                        "stock C 1000"};
        QTest::newRow("sales return reverses the sale and the agent's fee")
            << int(KindSalesReturn) << "1 2 1000 0 800" << qint64(100) << QList<qint64>{300, -50} << true << "9/3"
            << qint64(500) << QStringList{"sales D 2000",    "vat D 180",     "duty D 60",         "sdisc C 100",
                                          "transport D 300", "party C 2390",  "transport C 50",    "stock D 1600",
                                          "cos C 1600",      "payable D 500", "distribution C 500"};
    }

    void lines()
    {
        QFETCH(int, kind);
        QFETCH(QString, items);
        QFETCH(qint64, discount);
        QFETCH(QList<qint64>, costs);
        QFETCH(bool, taxed);
        QFETCH(QString, rates);
        QFETCH(qint64, fee);
        QFETCH(QStringList, expected);
        InvoiceBook b;
        QVERIFY(b.ok);
        stock(b);
        const QStringList r = rates.split(QLatin1Char('/'));
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE A_Setting SET Per_ML = ?, Per_AS = ?"),
                          {r[0].toDouble(), r[1].toDouble()}));

        Invoice inv = b.invoice(kind, 1, QStringLiteral("1393/01/10"), this->lines(b, items));
        inv.discount = discount;
        inv.taxed = taxed;
        for (const qint64 c : costs)
            inv.costs << InvoiceCost{1, QStringLiteral("حمل"), c};
        if (fee > 0) {
            inv.agentId = b.agent;
            inv.agentFee = fee;
        }
        InvoiceResult saved;
        const qint64 id = b.save(inv, &saved);
        QVERIFY2(id, qPrintable(saved.message + saved.failure.error.text()));
        QCOMPARE(b.voucherLines(id, DocumentSource(kind)), expected);
        // The save posts the invoice as it wrote it; a repost reads it back
        // from the tables and must give the same lines.
        QVERIFY(RepostInvoice(b.db(), id, KeepVoucherChooser(), 1).ok);
        QCOMPARE(b.voucherLines(id, DocumentSource(kind)), expected);
        // Every line balances and points back at the invoice in one voucher.
        const DbResult sums =
            Sql::first(b.db(),
                       QStringLiteral("SELECT SUM(Bed), SUM(Bes), COUNT(DISTINCT ID_S) FROM SSanad WHERE ID_SA = ? AND "
                                      "Source = ?"),
                       {id, DocumentSource(kind)});
        QCOMPARE(sums.toInt(0), sums.toInt(1));
        QCOMPARE(sums.toInt(2), qint64(1));
        // The taxes are stored as posted.
        const DbResult stored =
            Sql::first(b.db(), QStringLiteral("SELECT Price_ML, Price_AS FROM A_Faktor WHERE ID_F = ?"), {id});
        QCOMPARE(stored.toInt(0), saved.vat);
        QCOMPARE(stored.toInt(1), saved.duty);
    }

    // Posting again moves the whole set into the voucher chosen this time;
    // a repost keeps the stored taxes whatever the rates are now.
    void repostMovesAndKeepsStoredTaxes()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        stock(b);
        Invoice inv = b.invoice(KindSale, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 2, 1000)});
        inv.taxed = true;
        const qint64 id = b.save(inv);
        QVERIFY(id);
        const QStringList before = b.voucherLines(id, SourceSales);
        const qint64 first =
            Sql::first(b.db(), QStringLiteral("SELECT ID_S FROM SSanad WHERE ID_SA = ? AND Source = 31"), {id}).toInt();
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE A_Setting SET Per_ML = 50")));
        const PostingResult again = RepostInvoice(b.db(), id, NewVoucherChooser(), 1);
        QVERIFY(again.ok);
        QVERIFY(again.voucherId != first);
        QCOMPARE(b.voucherLines(id, SourceSales), before);
        QCOMPARE(Sql::first(b.db(),
                            QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S <> ? AND ID_SA = ? AND "
                                           "Source = 31"),
                            {again.voucherId, id})
                     .toInt(),
                 qint64(0));
        // The first voucher held nothing else and is gone.
        QVERIFY(!Sql::first(b.db(), QStringLiteral("SELECT 1 FROM Sanad WHERE ID_S = ?"), {first}).found);
    }

    // The pure writer names the accounts it lacks instead of writing lines
    // that would not balance.
    void missingAccountsAreNamed()
    {
        InvoicePostingSnapshot s;
        s.kind = KindSale;
        s.party = {5, 0};
        s.discount = 10;
        PostingItemLine l;
        l.quantity = 1;
        l.price = 100;
        l.sales = {7, 0};
        s.lines << l;
        const InvoiceVoucherLines out = BuildInvoiceVoucherLines(s, InvoiceSettings{}, QStringLiteral("x"));
        QCOMPARE(out.missing, QStringList{QStringLiteral("discount")});
    }
};

QTEST_GUILESS_MAIN(TstInvoicePosting)
#include "tst_invoice_posting.moc"
