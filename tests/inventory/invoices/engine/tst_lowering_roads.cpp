#include "InvoiceBook.h"
#include "MovementSumsCheck.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"

using namespace InvoiceTexts;

// Every road that lowers an item's stock at some date keeps it at or above
// zero there and at every later date, whatever the total on hand says: a
// purchase cut, moved later, given another item or deleted once its goods
// were sold, a sales return deleted once its goods were sold again, a sale
// moved before the goods came. Refused with the stock message naming the
// item and nothing changed; the same roads go through while the stock stays.
class TstLoweringRoads : public QObject
{
    Q_OBJECT

private slots:
    void roads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("refused");
        QTest::newRow("purchase cut below what was sold") << "cut 9" << true;
        QTest::newRow("purchase cut to what was sold") << "cut 10" << false;
        QTest::newRow("purchase moved after the sale") << "move 1393/01/20" << true;
        QTest::newRow("purchase moved, still before the sale") << "move 1393/01/09" << false;
        QTest::newRow("purchase line given another item") << "item" << true;
        QTest::newRow("purchase deleted") << "delete purchase" << true;
        QTest::newRow("sales return deleted, its goods sold again") << "delete return" << true;
        QTest::newRow("sale moved before the purchase") << "sale 1393/01/01" << true;
        QTest::newRow("sale moved later") << "sale 1393/02/01" << false;
    }

    void roads()
    {
        QFETCH(QString, road);
        QFETCH(bool, refused);
        InvoiceBook b;
        QVERIFY(b.ok);
        // Item 1: 12 bought on 01/05, 8 sold on 01/10, 3 of them back on
        // 01/12, 5 sold on 01/15: 12, 4, 7, 2 at the end of those days.
        Invoice purchase = b.invoice(KindPurchase, 1, QStringLiteral("1393/01/05"),
                                     {InvoiceBook::line(b.item1, 12, 1000), InvoiceBook::line(b.item2, 5, 500)});
        purchase.id = b.save(purchase);
        Invoice sale = b.invoice(KindSale, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 8, 1500)});
        sale.id = b.save(sale);
        QVERIFY(purchase.id && sale.id);
        InvoiceLine back = InvoiceBook::line(b.item1, 3, 1500);
        back.sourceLineId = b.one(QStringLiteral("SELECT ID_FF FROM A_FFaktor WHERE ID_F = ?"), {sale.id});
        const qint64 salesReturn = b.save(b.invoice(KindSalesReturn, 1, QStringLiteral("1393/01/12"), {back}));
        QVERIFY(salesReturn);
        QVERIFY(b.save(b.invoice(KindSale, 2, QStringLiteral("1393/01/15"), {InvoiceBook::line(b.item1, 5, 1500)})));

        const QStringList before = b.invoiceTables();
        InvoiceResult saved;
        QString message;
        bool done = false;
        const QString argument = road.section(QLatin1Char(' '), 1);
        if (road.startsWith(QLatin1String("delete"))) {
            const InvoiceDeletion d =
                DeleteInvoice(b.db(), road.endsWith(QLatin1String("purchase")) ? purchase.id : salesReturn);
            done = d.ok;
            message = d.message;
        } else {
            Invoice &edited = road.startsWith(QLatin1String("sale")) ? sale : purchase;
            if (road.startsWith(QLatin1String("cut")))
                edited.lines[0].quantity = argument.toDouble();
            else if (road == QLatin1String("item"))
                edited.lines[0].itemId = b.item3;
            else
                edited.date = argument;
            done = b.save(edited, &saved) != 0;
            message = saved.message;
        }
        if (!refused) {
            QVERIFY2(done, qPrintable(message + saved.failure.error.text()));
            QCOMPARE(StockBelowZero(b.db()), QString());
            QCOMPARE(MovementSumsDrift(b.db()), QString());
            return;
        }
        QVERIFY(!done);
        QCOMPARE(message,
                 QString::fromUtf8(StockShortBefore) + QStringLiteral("كالا يك") + QString::fromUtf8(StockShortAfter));
        QCOMPARE(b.invoiceTables(), before);
        QVERIFY(!b.db().inTransaction());
    }
};

QTEST_GUILESS_MAIN(TstLoweringRoads)
#include "tst_lowering_roads.moc"
