#include "InvoiceBook.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoicePosting.h"
#include "support/CaseFolders.h"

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
    // One folder per case under posting-cases/, each with a case.txt of lines
    // "key value...": `kind` (sale, purchase, sales-return, purchase-return),
    // one `item` per invoice line "item qty price [discount [returnedCost]]"
    // (items 1..3), optionally `discount`, one `cost` per cost line, `taxed`,
    // `rates` "vat duty" and an agent's `fee`; then one `line` per expected
    // voucher line in order: account, side and amount.
    void lines_data() { AddCaseRows(QFINDTESTDATA("posting-cases")); }

    void lines()
    {
        QFETCH(QString, folder);
        const QHash<QString, int> kinds{{QStringLiteral("sale"), KindSale},
                                        {QStringLiteral("purchase"), KindPurchase},
                                        {QStringLiteral("sales-return"), KindSalesReturn},
                                        {QStringLiteral("purchase-return"), KindPurchaseReturn}};
        int kind = 0;
        QStringList items;
        qint64 discount = 0, fee = 0;
        QList<qint64> costs;
        bool taxed = false;
        QStringList rates;
        QStringList expected;
        QVERIFY(ReadCase(folder, [&](const QString &key, const QStringList &w) {
            if (key == QLatin1String("kind"))
                kind = kinds.value(w.value(0));
            else if (key == QLatin1String("item") && w.size() >= 3)
                items << w.join(QLatin1Char(' '));
            else if (key == QLatin1String("discount"))
                discount = w.value(0).toLongLong();
            else if (key == QLatin1String("cost"))
                costs << w.value(0).toLongLong();
            else if (key == QLatin1String("taxed"))
                taxed = true;
            else if (key == QLatin1String("rates") && w.size() == 2)
                rates = w;
            else if (key == QLatin1String("fee"))
                fee = w.value(0).toLongLong();
            else if (key == QLatin1String("line") && w.size() == 3)
                expected << w.join(QLatin1Char(' '));
            else
                return false;
            return true;
        }));
        QVERIFY(kind > 0 && !items.isEmpty() && rates.size() == 2 && !expected.isEmpty());
        InvoiceBook b;
        QVERIFY(b.ok);
        stock(b);
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE A_Setting SET Per_ML = ?, Per_AS = ?"),
                          {rates[0].toDouble(), rates[1].toDouble()}));

        Invoice inv = b.invoice(kind, 1, QStringLiteral("1393/01/10"), this->lines(b, items.join(QLatin1Char(';'))));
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
