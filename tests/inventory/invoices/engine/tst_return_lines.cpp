#include "InvoiceBook.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"

#include <numeric>

using namespace InvoiceTexts;

// Return lines against the line they take goods back from: what earlier
// returns took counts, the net unit price is the most a line may carry, and
// the source must be the party's line of the source kind for the same item.
class TstReturnLines : public QObject
{
    Q_OBJECT

    // A purchase and a sale of item 1 (10 at 1000 less 100 a unit), the
    // sale after the purchase; the id of the source line for `returnKind`.
    // A second purchase of item 1 keeps more in stock than any return here
    // takes back, so that only the source line limits them.
    static qint64 sourceLine(InvoiceBook &b, int returnKind)
    {
        const qint64 purchase =
            b.save(b.invoice(KindPurchase, 1, QStringLiteral("1393/01/01"),
                             {InvoiceBook::line(b.item1, 20, 1000, 100), InvoiceBook::line(b.item2, 20, 500)}));
        const qint64 more =
            b.save(b.invoice(KindPurchase, 2, QStringLiteral("1393/01/02"), {InvoiceBook::line(b.item1, 20, 1000, 100)}));
        const qint64 sale =
            b.save(b.invoice(KindSale, 1, QStringLiteral("1393/01/05"),
                             {InvoiceBook::line(b.item1, 10, 1000, 100), InvoiceBook::line(b.item2, 5, 700)}));
        if (!purchase || !more || !sale)
            return 0;
        return b.one(QStringLiteral("SELECT MIN(ID_FF) FROM A_FFaktor WHERE ID_F = ?"),
                     {returnKind == KindPurchaseReturn ? purchase : sale});
    }

    static InvoiceLine returnLine(InvoiceBook &b, qint64 source, double quantity, qint64 price = 900)
    {
        InvoiceLine l = InvoiceBook::line(b.item1, quantity, price);
        l.itemName = QStringLiteral("كالا يك");
        l.sourceLineId = source;
        return l;
    }

    static QString overMessage(double left)
    {
        return QString::fromUtf8(ReturnOverBefore) + QStringLiteral("كالا يك") + QString::fromUtf8(ReturnOverMiddle) +
               QString::number(left);
    }

private slots:
    // The source line holds 10 (20 for the purchase); `earlier` went back on
    // an earlier return; the new return's lines of that source are summed.
    void limit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("held"); // the source line's quantity
        QTest::addColumn<double>("earlier");
        QTest::addColumn<QList<double>>("wanted");
        QTest::addColumn<bool>("saved");
        for (const int kind : {int(KindSalesReturn), int(KindPurchaseReturn)}) {
            const double held = kind == KindSalesReturn ? 10 : 20;
            const QByteArray k = kind == KindSalesReturn ? "sales return: " : "purchase return: ";
            QTest::newRow(k + "within") << kind << held << 0.0 << QList<double>{held - 4} << true;
            QTest::newRow(k + "at the limit") << kind << held << 0.0 << QList<double>{held} << true;
            QTest::newRow(k + "over") << kind << held << 0.0 << QList<double>{held + 0.5} << false;
            QTest::newRow(k + "second return takes the rest") << kind << held << 4.0 << QList<double>{held - 4} << true;
            QTest::newRow(k + "second return over the rest")
                << kind << held << 4.0 << QList<double>{held - 3.5} << false;
            QTest::newRow(k + "two lines of one source summed")
                << kind << held << 0.0 << QList<double>{held - 1, 2} << false;
        }
    }

    void limit()
    {
        QFETCH(int, kind);
        QFETCH(double, held);
        QFETCH(double, earlier);
        QFETCH(QList<double>, wanted);
        QFETCH(bool, saved);
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 source = sourceLine(b, kind);
        QVERIFY(source);
        if (earlier > 0)
            QVERIFY(b.save(b.invoice(kind, 1, QStringLiteral("1393/01/06"), {returnLine(b, source, earlier)})));
        QList<InvoiceLine> lines;
        for (const double q : wanted)
            lines << returnLine(b, source, q);
        const QStringList before = b.invoiceTables();
        InvoiceResult r;
        b.save(b.invoice(kind, 2, QStringLiteral("1393/01/07"), lines), &r);
        if (saved) {
            QVERIFY2(r, qPrintable(r.message + r.failure.error.text()));
            QCOMPARE(LoadReturnSource(b.db(), source).remaining(),
                     held - earlier - std::accumulate(wanted.begin(), wanted.end(), 0.0));
        } else {
            QCOMPARE(int(r.outcome), int(InvoiceOutcome::Refused));
            QCOMPARE(r.message, overMessage(held - earlier));
            QCOMPARE(b.invoiceTables(), before);
        }
    }

    // The source must be a line of this party's invoice of the source kind
    // for the item of the return line, and still be there.
    void wrongSource_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("another party") << 1;
        QTest::newRow("another item") << 2;
        QTest::newRow("a sale's line for a purchase return") << 3;
        QTest::newRow("a line that is gone") << 4;
    }

    void wrongSource()
    {
        QFETCH(int, change);
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 source = sourceLine(b, KindSalesReturn);
        QVERIFY(source);
        Invoice inv = b.invoice(KindSalesReturn, 1, QStringLiteral("1393/01/07"), {returnLine(b, source, 1)});
        switch (change) {
        case 1:
            inv.partyId = b.one(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (2, 'x', ?) "
                                               "RETURNING ID_HT"),
                                {b.acc[InvoiceBook::Party]});
            break;
        case 2:
            inv.lines[0].itemId = b.item2;
            break;
        case 3:
            inv.kind = KindPurchaseReturn;
            break;
        case 4:
            inv.lines[0].sourceLineId = source + 1000;
            break;
        }
        const QStringList before = b.invoiceTables();
        InvoiceResult r;
        b.save(inv, &r);
        QCOMPARE(int(r.outcome), int(InvoiceOutcome::Refused));
        QCOMPARE(r.message, QString::fromUtf8(ReturnSourceGone));
        QCOMPARE(b.invoiceTables(), before);
    }

    // A return line carries at most the source's net unit price; a sales
    // return is valued at the cost of the sale it reverses, whatever the
    // window handed over.
    void priceAndCost_data()
    {
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the net price") << qint64(900) << qint64(0) << true;
        QTest::newRow("below it") << qint64(850) << qint64(0) << true;
        QTest::newRow("the gross price") << qint64(1000) << qint64(0) << false;
        QTest::newRow("gross less a smaller discount") << qint64(1000) << qint64(50) << false;
        QTest::newRow("gross less the same discount") << qint64(1000) << qint64(100) << true;
    }

    void priceAndCost()
    {
        QFETCH(qint64, price);
        QFETCH(qint64, discount);
        QFETCH(bool, saved);
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 source = sourceLine(b, KindSalesReturn);
        QVERIFY(source);
        InvoiceLine l = returnLine(b, source, 2, price);
        l.discount = discount;
        l.returnedCost = 1; // the window's value never wins over the source's
        InvoiceResult r;
        const qint64 id = b.save(b.invoice(KindSalesReturn, 1, QStringLiteral("1393/01/07"), {l}), &r);
        if (!saved) {
            QCOMPARE(r.message, QString::fromUtf8(ReturnPriceBefore) + QStringLiteral("كالا يك") +
                                    QString::fromUtf8(ReturnPriceAfter));
            return;
        }
        QVERIFY2(id, qPrintable(r.message));
        const qint64 saleCost = b.one(QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_FF = ?"), {source});
        QVERIFY(saleCost > 1);
        QCOMPARE(b.one(QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_F = ?"), {id}), saleCost);
    }

    // Editing a return counts what it held before as its own; a second
    // return sees what the edited one took. The reference is read back, and
    // a source that goes leaves the return without one.
    void editingAReturn()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 source = sourceLine(b, KindSalesReturn);
        QVERIFY(source);
        Invoice inv = b.invoice(KindSalesReturn, 1, QStringLiteral("1393/01/07"), {returnLine(b, source, 6)});
        inv.id = b.save(inv);
        QVERIFY(inv.id);

        InvoiceRead read = LoadInvoice(b.db(), inv.id);
        QVERIFY(read.found);
        QCOMPARE(read.invoice.lines.first().sourceLineId, source);
        QCOMPARE(LoadReturnSource(b.db(), source).remaining(), 4.0);
        QCOMPARE(LoadReturnSource(b.db(), source, inv.id).remaining(), 10.0);

        read.invoice.lines.first().quantity = 10;
        InvoiceResult r;
        QVERIFY2(b.save(read.invoice, &r), qPrintable(r.message));
        QCOMPARE(b.one(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE Source_FF = ?"), {source}), qint64(1));

        b.save(b.invoice(KindSalesReturn, 2, QStringLiteral("1393/01/08"), {returnLine(b, source, 1)}), &r);
        QCOMPARE(r.message, overMessage(0));

        read.invoice.lines.first().quantity = 11;
        b.save(read.invoice, &r);
        QCOMPARE(r.message, overMessage(10));

        // The sale stays while its return does: the return keeps its source.
        const qint64 sale = b.one(QStringLiteral("SELECT ID_F FROM A_FFaktor WHERE ID_FF = ?"), {source});
        QVERIFY(!DeleteInvoice(b.db(), sale).message.isEmpty());
        QCOMPARE(
            b.one(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_F = ? AND Source_FF = ?"), {inv.id, source}),
            qint64(1));
    }

    // After 8 went back on a return, the source invoice keeps that line,
    // its item and at least 8 of it; the refusal names the return, and
    // nothing changes. Other changes of the source go through.
    void sourceKeepsWhatWentBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refused");
        for (const int kind : {int(KindSalesReturn), int(KindPurchaseReturn)}) {
            const QByteArray k = kind == KindSalesReturn ? "sale: " : "purchase: ";
            QTest::newRow(k + "cut below what went back") << kind << "cut 2" << true;
            QTest::newRow(k + "cut to what went back") << kind << "cut 8" << false;
            QTest::newRow(k + "the line dropped") << kind << "drop" << true;
            QTest::newRow(k + "another item on the line") << kind << "item" << true;
            QTest::newRow(k + "deleted") << kind << "delete" << true;
            QTest::newRow(k + "another line cut") << kind << "other" << false;
        }
    }

    void sourceKeepsWhatWentBack()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        QFETCH(bool, refused);
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 source = sourceLine(b, kind);
        QVERIFY(source);
        QVERIFY(b.save(b.invoice(kind, 1, QStringLiteral("1393/01/06"), {returnLine(b, source, 8)})));
        InvoiceRead read =
            LoadInvoice(b.db(), b.one(QStringLiteral("SELECT ID_F FROM A_FFaktor WHERE ID_FF = ?"), {source}));
        QVERIFY(read.found);
        Invoice &inv = read.invoice;
        const QStringList before = b.invoiceTables();
        QString message;
        bool done = false;
        if (change == QLatin1String("delete")) {
            const InvoiceDeletion d = DeleteInvoice(b.db(), inv.id);
            done = d.ok;
            message = d.message;
        } else {
            if (change.startsWith(QLatin1String("cut")))
                inv.lines[0].quantity = change.section(QLatin1Char(' '), 1).toDouble();
            else if (change == QLatin1String("drop"))
                inv.lines.removeFirst();
            else if (change == QLatin1String("item"))
                inv.lines[0].itemId = b.item3;
            else
                inv.lines[1].quantity = 6;
            InvoiceResult r;
            done = b.save(inv, &r) != 0;
            message = r.message + r.failure.error.text();
        }
        if (!refused) {
            QVERIFY2(done, qPrintable(message));
            QCOMPARE(LoadReturnSource(b.db(), source).itemId, b.item1);
            return;
        }
        QVERIFY(!done);
        QCOMPARE(message, QString::fromUtf8(ReturnsTaken) + QLatin1Char('\n') +
                              QString::fromUtf8(kind == KindSalesReturn ? LineSalesReturn : LinePurchaseReturn) +
                              QLatin1Char('1'));
        QCOMPARE(b.invoiceTables(), before);
    }

    // A failure at any statement of a return's save leaves every table as
    // it was; the save then succeeds.
    void faultAtEveryStatement()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 source = sourceLine(b, KindSalesReturn);
        QVERIFY(source);
        const Invoice inv = b.invoice(KindSalesReturn, 1, QStringLiteral("1393/01/07"),
                                      {returnLine(b, source, 4), returnLine(b, source, 6)});
        const AutoSanadChoice choice = ChooseAutoSanad(b.db(), InvoiceAsk(inv), NewVoucherChooser());
        int statements = 0;
        QCOMPARE(b.saveFailingEachStatement(inv, choice, &statements), QString());
        QVERIFY(statements >= 5);
    }
};

QTEST_GUILESS_MAIN(TstReturnLines)
#include "tst_return_lines.moc"
