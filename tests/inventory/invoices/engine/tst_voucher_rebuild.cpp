#include "InvoiceBook.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/VoucherRebuild.h"

// The voucher rebuild: a year entered out of date order and rebuilt gives
// the vouchers of the same year posted one by one in order; what it skips
// (permanent vouchers, invoices without lines) and the one voucher answer
// for invoices that stand in none; a failure stops the run with the failing
// invoice untouched.
class TstVoucherRebuild : public QObject
{
    Q_OBJECT

    struct Entry
    {
        int kind;
        int number;
        const char *date;
        QList<InvoiceLine> lines;
        bool taxed = false;
        bool agent = false;
    };

    // A year: purchases of the three items and three sales; the second
    // purchase is dated before the first sale.
    static QList<Entry> year(const InvoiceBook &b)
    {
        return {
            {KindPurchase, 3, "1393/01/15", {InvoiceBook::line(b.item3, 3, 500)}},
            {KindPurchase,
             1,
             "1393/02/01",
             {InvoiceBook::line(b.item1, 10, 1000), InvoiceBook::line(b.item2, 5, 2000)}},
            {KindPurchase, 2, "1393/02/03", {InvoiceBook::line(b.item1, 10, 1300)}},
            {KindSale, 1, "1393/02/05", {InvoiceBook::line(b.item1, 4, 1500, 50)}, true, true},
            {KindSale, 3, "1393/02/20", {InvoiceBook::line(b.item3, 1, 900)}},
            {KindSale, 2, "1393/03/01", {InvoiceBook::line(b.item1, 6, 1600), InvoiceBook::line(b.item2, 2, 2500)}}};
    }

    static qint64 enter(InvoiceBook &b, const Entry &e)
    {
        Invoice inv = b.invoice(e.kind, e.number, QLatin1String(e.date), e.lines);
        inv.taxed = e.taxed;
        if (e.agent) {
            inv.agentId = b.agent;
            inv.agentFee = 100;
        }
        InvoiceResult r;
        const qint64 id = b.save(inv, &r);
        if (!id)
            qWarning("not saved: %s %s", qPrintable(r.message), qPrintable(r.failure.error.text()));
        return id;
    }

    // Each invoice's voucher lines and cost prices, by kind and number.
    static QStringList picture(InvoiceBook &b)
    {
        QStringList out;
        Sql::forEach(b.db(), QStringLiteral("SELECT ID_F, Noe_F, Code_F FROM A_Faktor ORDER BY Noe_F, Code_F"), {},
                     [&](const QSqlQuery &q) {
                         out << QStringLiteral("%1/%2").arg(q.value(1).toInt()).arg(q.value(2).toInt());
                         return true;
                     });
        QStringList full;
        for (const QString &key : std::as_const(out)) {
            const int kind = key.section(QLatin1Char('/'), 0, 0).toInt();
            const qint64 id = b.one(QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = ? AND Code_F = ?"),
                                    {kind, key.section(QLatin1Char('/'), 1).toInt()});
            QStringList costs;
            Sql::forEach(b.db(), QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_F = ? ORDER BY ID_FF"), {id},
                         [&](const QSqlQuery &q) {
                             costs << q.value(0).toString();
                             return true;
                         });
            full << key + QStringLiteral(" cost ") + costs.join(QLatin1Char(',')) + QStringLiteral(": ") +
                        b.voucherLines(id, DocumentSource(kind)).join(QStringLiteral("; "));
        }
        return full;
    }

    static AutoSanadChoice newVoucher()
    {
        AutoSanadChoice c;
        c.post = true;
        return c;
    }

    static qint64 idOf(InvoiceBook &b, int kind, int number)
    {
        return b.one(QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = ? AND Code_F = ?"), {kind, number});
    }

    // The rows of a query, cells joined by '|'.
    static QStringList rows(InvoiceBook &b, const QString &sql, const QVariantList &values)
    {
        QStringList out;
        Sql::forEach(b.db(), sql, values, [&](const QSqlQuery &q) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
            return true;
        });
        return out;
    }

    static QStringList linesOf(InvoiceBook &b, qint64 id)
    {
        return rows(b, QStringLiteral("SELECT * FROM SSanad WHERE ID_SA = ? ORDER BY ID_SS"), {id});
    }

private slots:
    void yearRebuiltEqualsPostingInOrder()
    {
        InvoiceBook inOrder;
        QVERIFY(inOrder.ok);
        for (const Entry &e : year(inOrder))
            QVERIFY(enter(inOrder, e));

        // The same year entered with the second purchase last, then the
        // rates changed: the rebuild keeps each invoice's stored taxes.
        InvoiceBook late;
        QVERIFY(late.ok);
        QList<Entry> entries = year(late);
        entries.move(2, entries.size() - 1);
        for (const Entry &e : std::as_const(entries))
            QVERIFY(enter(late, e));
        QVERIFY(Sql::exec(late.db(), QStringLiteral("UPDATE A_Setting SET Per_ML = 5, Per_AS = 1")).ok);
        QVERIFY(picture(late) != picture(inOrder)); // the first sale was costed without the purchase

        int calls = 0;
        for (const int kind : {int(KindPurchase), int(KindSale)}) {
            QVERIFY(!RebuildVoucherQuestion(late.db(), kind).found); // every invoice has its voucher
            const RebuildSummary s = RebuildInvoiceVouchers(late.db(), kind, newVoucher(), 1, [&](int done, int total) {
                ++calls;
                return done <= total;
            });
            QVERIFY2(s.ok, qPrintable(s.failure.error.text()));
            QCOMPARE(s.total, 3);
            QCOMPARE(s.rebuilt, 3);
            QVERIFY(s.skipped.isEmpty());
        }
        QCOMPARE(calls, 6);
        QCOMPARE(picture(late), picture(inOrder));
        // Each invoice stayed in its own voucher: no voucher was added.
        QCOMPARE(late.one(QStringLiteral("SELECT COUNT(*) FROM Sanad")), qint64(6));
    }

    // A definitive voucher that takes its invoice again goes back to
    // temporary, as every posting sends it: the summary names each such
    // voucher once, so the ledger's definitive view is not emptied in silence.
    void definitiveVouchersSentBackAreNamed()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        for (const Entry &e : year(b))
            QVERIFY(enter(b, e));
        const QString voucherOf = QStringLiteral("SELECT MIN(s.Code_S) FROM SSanad l JOIN Sanad s ON s.ID_S = l.ID_S "
                                                 "WHERE l.ID_SA = ? AND l.Source = 30");
        const qint64 first = b.one(voucherOf, {idOf(b, KindPurchase, 1)});
        const qint64 third = b.one(voucherOf, {idOf(b, KindPurchase, 3)});
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE Code_S IN (?, ?)"), {first, third}));
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET BGN_SS = 2 WHERE ID_S IN (SELECT ID_S FROM Sanad "
                                                 "WHERE BGN = 2)")));
        const RebuildSummary s = RebuildInvoiceVouchers(b.db(), KindPurchase, newVoucher(), 1);
        QVERIFY(s.ok);
        QCOMPARE(s.rebuilt, 3);
        QCOMPARE(s.reopened, (QList<qint64>{third, first})); // in the run's order: purchase 3 is dated first
        QVERIFY(s.removed.isEmpty());
        QCOMPARE(b.one(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = 2")), qint64(0));
    }

    void skipsAndTheOneVoucherAnswer()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QList<Entry> entries = year(b);
        for (const Entry &e : std::as_const(entries))
            QVERIFY(enter(b, e));
        // Sale 1's voucher is permanent; sales 2 and 3 stand in no voucher;
        // sale 9 has no lines.
        const qint64 sale1 = idOf(b, KindSale, 1), sale2 = idOf(b, KindSale, 2), sale3 = idOf(b, KindSale, 3);
        QVERIFY(Sql::exec(b.db(),
                          QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S IN (SELECT ID_S FROM SSanad WHERE "
                                         "ID_SA = ? AND Source = 31)"),
                          {sale1})
                    .ok);
        for (const qint64 id : {sale2, sale3}) {
            Transaction tx(b.db());
            QVERIFY(Del_SND(b.db(), id, SourceSales));
            QVERIFY(tx.commit());
        }
        QVERIFY(Sql::exec(b.db(),
                          QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) VALUES (9, "
                                         "'1393/01/02', ?, 2)"),
                          {b.party})
                    .ok);
        const QStringList permanentBefore = linesOf(b, sale1);
        const qint64 vouchersBefore = b.one(QStringLiteral("SELECT COUNT(*) FROM Sanad"));

        const RebuildQuestion q = RebuildVoucherQuestion(b.db(), KindSale);
        QVERIFY(q.ok && q.found);
        QCOMPARE(q.ask.documentId, sale3); // the earliest without a voucher
        QCOMPARE(q.ask.source, SourceSales);

        const RebuildSummary s = RebuildInvoiceVouchers(b.db(), KindSale, newVoucher(), 1);
        QVERIFY(s.ok);
        QCOMPARE(s.total, 4);
        QCOMPARE(s.rebuilt, 2);
        QCOMPARE(s.skipped.size(), 2);
        QCOMPARE(s.skipped[0].number, qint64(9));
        QCOMPARE(int(s.skipped[0].reason), int(RebuildSkip::NoLines));
        QCOMPARE(s.skipped[1].invoiceId, sale1);
        QCOMPARE(int(s.skipped[1].reason), int(RebuildSkip::PermanentVoucher));
        QVERIFY(s.skipped[1].voucherCode > 0);
        QCOMPARE(linesOf(b, sale1), permanentBefore);
        // Both went into one new voucher.
        const QString voucherOf = QStringLiteral("SELECT MIN(ID_S) FROM SSanad WHERE ID_SA = ? AND Source = 31");
        QVERIFY(b.one(voucherOf, {sale2}) > 0);
        QCOMPARE(b.one(voucherOf, {sale2}), b.one(voucherOf, {sale3}));
        QCOMPARE(b.one(QStringLiteral("SELECT COUNT(*) FROM Sanad")), vouchersBefore + 1);
    }

    void aFailureStopsWithTheInvoiceUntouched_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("failedNumber");
        QTest::addColumn<int>("rebuilt");
        // The second sale in date order (sale 3) fails at its voucher lines.
        QTest::newRow("voucher lines") << "INSERT INTO SSanad" << 2 << 3 << 1;
        // The first (sale 1) cannot read which voucher holds it.
        QTest::newRow("voucher choice") << "SELECT ID_S FROM SSanad WHERE ID_SA" << 1 << 1 << 0;
    }

    void aFailureStopsWithTheInvoiceUntouched()
    {
        QFETCH(QString, statement);
        QFETCH(int, nth);
        QFETCH(int, failedNumber);
        QFETCH(int, rebuilt);
        InvoiceBook b;
        QVERIFY(b.ok);
        for (const Entry &e : year(b))
            QVERIFY(enter(b, e));
        const qint64 failing = idOf(b, KindSale, failedNumber);
        const QString costs = QStringLiteral("SELECT * FROM A_FFaktor WHERE ID_F = ? ORDER BY ID_FF");
        const QStringList linesBefore = linesOf(b, failing);
        const QStringList costsBefore = rows(b, costs, {failing});
        int seen = 0;
        Sql::SetFaultInjector([&](const QString &sql) { return !(sql.startsWith(statement) && ++seen == nth); });
        const RebuildSummary s = RebuildInvoiceVouchers(b.db(), KindSale, newVoucher(), 1);
        Sql::SetFaultInjector({});
        QVERIFY(!s.ok);
        QVERIFY(s.failure.error.isValid());
        QCOMPARE(s.rebuilt, rebuilt);
        QCOMPARE(s.failedNumber, qint64(failedNumber));
        QCOMPARE(s.failedInvoice, failing);
        QVERIFY(s.skipped.isEmpty());
        QVERIFY(!b.db().inTransaction());
        QCOMPARE(rows(b, costs, {failing}), costsBefore);
        QCOMPARE(linesOf(b, failing).size(), linesBefore.size());
        QCOMPARE(b.voucherLines(failing, SourceSales).size(), linesBefore.size());
    }
};

QTEST_GUILESS_MAIN(TstVoucherRebuild)
#include "tst_voucher_rebuild.moc"
