/*
 * Puts small invoice books through saves, edits, deletions and a cost rebuild, then checks that
 * the day and month totals in A_Kala_Rooz and A_Kala_Mah still agree with the movement lines
 * behind them. MovementSumsDrift and SaleFiguresDrift do the comparing and are expected to give an
 * empty string when nothing differs. The scenarios cover one change per data row on a common
 * starting book, equal purchases saved in three orders, and totals disturbed by hand that
 * Update_DB has to restore. Each run builds its own InvoiceBook, so nothing carries over between
 * them.
 */
#include "InvoiceBook.h"
#include "MovementSumsCheck.h"

#include "core/Upgrade.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/VoucherRebuild.h"

// Every road of the invoices that writes, removes, re-dates or re-costs
// movement lines leaves the stored sums as a rebuild from the lines makes
// them, and the sale figures read from them equal the lines' own.
class TstMovementSums : public QObject
{
    Q_OBJECT

private slots:
    void roads_data()
    {
        QTest::addColumn<QString>("road");
        // The row name is also the value roads() compares against its branches, so both spellings
        // must match. A name without a branch would change nothing and fail at the "changed no
        // sum" check.
        for (const char *road : {"new sale", "edit item", "edit quantity", "edit kind", "edit date into another month",
                                 "delete", "cost prices rebuilt"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }

    void roads()
    {
        QFETCH(QString, road);
        InvoiceBook b;
        QVERIFY(b.ok);
        // The second purchase is entered after the sale it precedes, so the
        // sale's cost prices change when rebuilt.
        QVERIFY(b.save(b.invoice(KindPurchase, 1, QStringLiteral("1393/02/01"),
                                 {InvoiceBook::line(b.item1, 10, 1000), InvoiceBook::line(b.item2, 5, 2000),
                                  InvoiceBook::line(b.item3, 9, 400)})));
        Invoice sale = b.invoice(KindSale, 1, QStringLiteral("1393/02/05"),
                                 {InvoiceBook::line(b.item1, 4, 1500), InvoiceBook::line(b.item2, 1, 2500)});
        sale.id = b.save(sale);
        QVERIFY(sale.id);
        Invoice late = b.invoice(KindPurchase, 2, QStringLiteral("1393/02/03"), {InvoiceBook::line(b.item1, 10, 1300)});
        late.id = b.save(late);
        QVERIFY(late.id);
        // The sums have to be right before the road is taken, otherwise a drift found later could
        // come from the setup.
        QCOMPARE(MovementSumsDrift(b.db()), QString());
        const QStringList before = b.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
                                   b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));

        if (road == QLatin1String("new sale")) {
            QVERIFY(b.save(b.invoice(KindSale, 2, QStringLiteral("1393/03/10"), {InvoiceBook::line(b.item1, 2, 1700)})));
        } else if (road == QLatin1String("edit item")) {
            // Item 3 has 9 in stock, enough for the 4 moved onto it, so the save is not refused
            // for short stock. Two items' sums change at once.
            sale.lines[0].itemId = b.item3;
            QVERIFY(b.save(sale));
        } else if (road == QLatin1String("edit quantity")) {
            sale.lines[0].quantity = 7.5;
            QVERIFY(b.save(sale));
        } else if (road == QLatin1String("edit kind")) {
            // A pro-forma moves no stock, so the 10 bought late drop out of the sums. The first
            // purchase still covers the 4 sold.
            late.kind = KindProForma;
            QVERIFY(b.save(late));
        } else if (road == QLatin1String("edit date into another month")) {
            // The sale has to leave the totals of its old day and month and enter those of the new
            // ones.
            sale.date = QStringLiteral("1393/04/02");
            QVERIFY(b.save(sale));
        } else if (road == QLatin1String("delete")) {
            QVERIFY(DeleteInvoice(b.db(), sale.id).ok);
        } else if (road == QLatin1String("cost prices rebuilt")) {
            // The sale was saved while only the purchase at 1000 was there. The rebuild gives its
            // line a new cost without touching its quantity.
            AutoSanadChoice answer;
            answer.post = true;
            QVERIFY(RebuildInvoiceVouchers(b.db(), KindSale, answer, 1).ok);
            // (10 x 1000 + 10 x 1300) / 20, the late purchase counted now.
            QCOMPARE(b.one(QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_F = ? AND ID_K = ?"),
                           {sale.id, b.item1}),
                     qint64(1150));
        }

        const QStringList after = b.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
                                  b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
        // Without this check a road that did nothing would pass, since untouched sums show no
        // drift either.
        QVERIFY2(after != before, "the road changed no sum");
        QCOMPARE(MovementSumsDrift(b.db()), QString());
        const QList<qint64> items{b.item1, b.item2, b.item3};
        // The dates take in the late purchase, the sale, a day after both in the same month, and
        // the later months that two of the roads write to. After the delete road sale.id names an
        // invoice that is gone, and the figures must still agree.
        for (const qint64 invoice : {qint64(0), sale.id, late.id})
            for (const char *date : {"1393/02/03", "1393/02/05", "1393/02/29", "1393/03/10", "1393/04/02"})
                QCOMPARE(SaleFiguresDrift(b.db(), items, invoice, QLatin1String(date)), QString());
    }
};

    // The same purchases saved in another order, or saved and then edited,
    // keep the same sums, each to four decimals and equal to a rebuild: one
    // day's 0.1 + 0.2 + 0.3 is 0.6 whichever line is added first.
    void sameSumsWhateverTheOrder()
    {
        const double quantities[] = {0.1, 0.2, 0.3, 1.7, 2.9};
        QStringList first;
        // "edited backward" meets both tests on the name: the invoices are first saved in order
        // with a quantity of 9, then edited from the last to the first.
        for (const char *order : {"forward", "backward", "edited backward"}) {
            InvoiceBook b;
            QVERIFY(b.ok);
            const bool edited = QByteArray(order).startsWith("edited");
            QList<int> saves{0, 1, 2, 3, 4};
            if (QByteArray(order).endsWith("backward"))
                std::reverse(saves.begin(), saves.end());
            QHash<int, qint64> ids;
            if (edited)
                for (const int i : {0, 1, 2, 3, 4})
                    ids[i] = b.save(b.invoice(KindPurchase, i + 1, QStringLiteral("1393/02/01"),
                                              {InvoiceBook::line(b.item1, 9, 1001)}));
            for (const int i : std::as_const(saves)) {
                // Integer division puts the first three quantities on day 1 and the last two on
                // day 2. In the edited run those last two also change day, so nothing of their 9
                // may stay behind on day 1.
                Invoice inv = b.invoice(KindPurchase, i + 1, QStringLiteral("1393/02/0%1").arg(1 + i / 3),
                                        {InvoiceBook::line(b.item1, quantities[i], 1001)});
                // Without an earlier save the hash gives 0, and the invoice is saved as a new one.
                inv.id = ids.value(i);
                QVERIFY(b.save(inv));
            }
            QCOMPARE(MovementSumsDrift(b.db()), QString());
            const QStringList sums = b.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
                                     b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
            // The forward run sets the sums that the two later runs are held to.
            if (first.isEmpty())
                first = sums;
            QCOMPARE(sums, first);
        }
        // Equal sums could still share one rounding residue, so the text itself is checked too:
        // 0.6 x 1001 = 600.6. Plain doubles added forward give 0.6000000000000001.
        QVERIFY2(first.join(QLatin1Char(' ')).contains(QStringLiteral("|0.6|600.6|")), qPrintable(first.join(' ')));
    }

    // A book kept before the sums were kept to four decimals, their binary
    // residues and all, upgraded: the sums are made again as a rebuild makes
    // them now.
    void upgradeKeepsSumsToFourDecimals()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        for (const double q : {0.1, 0.2, 0.3})
            QVERIFY(b.save(b.invoice(KindPurchase, int(q * 10), QStringLiteral("1393/02/01"),
                                     {InvoiceBook::line(b.item1, q, 1001)})));
        // The residues are written straight into the tables, past the code that keeps the sums
        // rounded.
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE A_Kala_Rooz SET Num_KR = Num_KR + 1e-13, "
                                                 "Price_KR = Price_KR - 1e-12")));
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE A_Kala_Mah SET Num_KM = Num_KM + 1e-13")));
        // Shows that the comparison notices differences this small; otherwise the check after the
        // upgrade would prove nothing.
        QVERIFY(MovementSumsDrift(b.db()) != QString());
        // The stored version date is set back so that Update_DB has an upgrade to do, which its
        // result confirms.
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Version SET Date_Up = '1391/06/27'")));
        QCOMPARE(Update_DB(b.db(), SchemaKind::Period), UpgradeResult::Upgraded);
        QCOMPARE(MovementSumsDrift(b.db()), QString());
        // One item in one month leaves a single row, so the whole table can be compared as one
        // string.
        QCOMPARE(b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM")).join(' '),
                 QStringLiteral("%1|1393/02|0.6|600.6").arg(b.item1));
    }

QTEST_GUILESS_MAIN(TstMovementSums)
#include "tst_movement_sums.moc"
