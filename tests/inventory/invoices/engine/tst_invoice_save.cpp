#include "InvoiceBook.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/engine/Kala_PA.h"

#include <numeric>

using namespace InvoiceTexts;

// The invoice save: its checks in order with their messages, the stock
// rule of sales and purchase returns, numbers under the unique key, child rows rewritten in
// place, and one transaction from the header to the voucher.
class TstInvoiceSave : public QObject
{
    Q_OBJECT

    static qint64 buy(InvoiceBook &b, double quantity, int number = 900)
    {
        return b.save(
            b.invoice(KindPurchase, number, QStringLiteral("1393/01/01"),
                      {InvoiceBook::line(b.item1, quantity, 1000), InvoiceBook::line(b.item2, quantity, 500)}));
    }

private slots:
    void checks_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const int refused = int(InvoiceOutcome::Refused);
        QTest::newRow("no line") << 1 << int(InvoiceOutcome::NothingToSave) << QString() << QString();
        QTest::newRow("number 0") << 2 << refused << BelowMinimum << "TxT(0)";
        QTest::newRow("number empty") << 3 << refused << BelowMinimum << "TxT(0)";
        QTest::newRow("no party") << 4 << refused << Incomplete << "Z_TNorek(0)";
        QTest::newRow("agent without a fee") << 5 << refused << BelowMinimum << "Z_Price(0)";
        QTest::newRow("fee without an agent") << 6 << refused << Incomplete << "Z_VNorek(0)";
        QTest::newRow("purchase: the agent is not asked") << 7 << int(InvoiceOutcome::Saved) << QString() << QString();
        QTest::newRow("party without a ledger account") << 8 << refused << NoLedgerLink << "Z_TNorek(0)";
        QTest::newRow("date outside the period") << 9 << refused << DateOutsidePeriod << "Z_Date(0)";
        QTest::newRow("payable below zero") << 10 << refused << NegativePayable << "TxTTakh";
        QTest::newRow("pro-forma still needs the ledger link") << 11 << refused << NoLedgerLink << "Z_TNorek(0)";
        QTest::newRow("a sound sale") << 0 << int(InvoiceOutcome::Saved) << QString() << QString();
    }

    void checks()
    {
        QFETCH(int, change);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, field);
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        const QStringList before = b.invoiceTables();
        Invoice inv = b.invoice(KindSale, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 2, 1000)});
        const qint64 bare =
            b.one(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (2, 'x') RETURNING ID_HT"));
        switch (change) {
        case 1:
            inv.lines.clear();
            break;
        case 2:
            inv.number = QStringLiteral("0");
            break;
        case 3:
            inv.number.clear();
            break;
        case 4:
            inv.partyId = 0;
            break;
        case 5:
            inv.agentId = b.agent;
            break;
        case 6:
            inv.agentFee = 100;
            break;
        case 7:
            inv.kind = KindPurchase;
            inv.agentFee = 100;
            break;
        case 8:
            inv.partyId = bare;
            break;
        case 9:
            inv.date = QStringLiteral("1394/01/01");
            break;
        case 10:
            inv.costs << InvoiceCost{1, QString(), -2001};
            break;
        case 11:
            inv.kind = KindProForma;
            inv.partyId = bare;
            break;
        }
        InvoiceResult r;
        b.save(inv, &r);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, field);
        if (change == 9)
            QCOMPARE(r.title, QString::fromUtf8(DateErrorTitle));
        if (outcome != int(InvoiceOutcome::Saved))
            QCOMPARE(b.invoiceTables(), before);
    }

    // An account the voucher needs and that is not set refuses the save with
    // its own message before anything is written (the check and the save
    // alike); an account the voucher does not need refuses nothing.
    void missingAccounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("unset"); // the statement that takes the account away
        QTest::addColumn<int>("change");    // 1 discount, 2 taxed, 4 agent's fee, 5 price 0, 6 a cost of no kind
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QString sales = QStringLiteral("UPDATE A_TAnbar SET ID_H_Forosh = NULL");
        const QString stock = QStringLiteral("UPDATE A_TAnbar SET ID_H_Kharid = NULL");
        QTest::newRow("sale, warehouse without a sales account")
            << int(KindSale) << sales << 0 << NoSalesAccount << "MSH";
        QTest::newRow("sale, cost of sales without a stock account")
            << int(KindSale) << stock << 0 << NoStockAccount << "MSH";
        QTest::newRow("purchase, warehouse without a stock account")
            << int(KindPurchase) << stock << 0 << NoStockAccount << "MSH";
        QTest::newRow("purchase return, warehouse without a stock account")
            << int(KindPurchaseReturn) << stock << 0 << NoStockAccount << "MSH";
        QTest::newRow("sale of price 0 needs no sales account")
            << int(KindSale) << sales << 5 << QString() << QString();
        QTest::newRow("sale, sales discount")
            << int(KindSale) << QStringLiteral("UPDATE A_Setting SET ID_F_H_Takh = NULL") << 1 << NoSalesDiscountAccount
            << "TxTTakh";
        QTest::newRow("purchase, purchase discount")
            << int(KindPurchase) << QStringLiteral("UPDATE A_Setting SET ID_K_H_Takh = NULL") << 1
            << NoPurchaseDiscountAccount << "TxTTakh";
        QTest::newRow("sale without a discount needs no discount account")
            << int(KindSale) << QStringLiteral("UPDATE A_Setting SET ID_F_H_Takh = NULL") << 0 << QString()
            << QString();
        QTest::newRow("taxed sale, value-added tax")
            << int(KindSale) << QStringLiteral("UPDATE A_Setting SET ID_H_ML = NULL") << 2 << NoVatAccount
            << "CheBox(0)";
        QTest::newRow("taxed purchase, duty")
            << int(KindPurchase) << QStringLiteral("UPDATE A_Setting SET ID_H_AS = NULL") << 2 << NoDutyAccount
            << "CheBox(0)";
        QTest::newRow("cost kind that is gone") << int(KindSale) << QString() << 6 << NoCostAccount << "MSHM";
        QTest::newRow("agent without a distribution account")
            << int(KindSale) << QStringLiteral("UPDATE A_Vizitor SET ID_H2 = NULL") << 4 << NoAgentAccounts
            << "Z_VNorek(0)";
    }

    void missingAccounts()
    {
        QFETCH(int, kind);
        QFETCH(QString, unset);
        QFETCH(int, change);
        QFETCH(QString, message);
        QFETCH(QString, field);
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        QVERIFY(unset.isEmpty() || Sql::exec(b.db(), unset));
        const QStringList before = b.invoiceTables();
        Invoice inv = b.invoice(kind, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 2, 1000)});
        inv.discount = change == 1 ? 100 : 0;
        inv.taxed = change == 2;
        if (change == 6)
            inv.costs = {{9, QStringLiteral("حمل"), 300}};
        if (change == 4) {
            inv.agentId = b.agent;
            inv.agentFee = 50;
        }
        if (change == 5)
            inv.lines.first().price = 0;
        const InvoiceResult check = CheckInvoice(b.db(), inv, b.context);
        InvoiceResult r;
        b.save(inv, &r);
        for (const InvoiceResult &x : {check, r}) {
            QCOMPARE(x.outcome, message.isEmpty() ? InvoiceOutcome::Saved : InvoiceOutcome::Refused);
            QCOMPARE(x.message, message);
            QCOMPARE(x.field, field);
        }
        if (!message.isEmpty())
            QCOMPARE(b.invoiceTables(), before);
    }

    // A sale whose amounts are all zero has nothing to post: no voucher
    // header is made; a sale edited down to zero takes its lines and the
    // voucher they alone stood in with it, and a repost makes none either.
    void zeroSaleMakesNoVoucher()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        // Item 3's warehouse has no cost-of-sales account: a sale of price
        // 0 posts nothing at all.
        QVERIFY(
            b.save(b.invoice(KindPurchase, 900, QStringLiteral("1393/01/01"), {InvoiceBook::line(b.item3, 10, 0)})));
        const QString vouchers = QStringLiteral("SELECT COUNT(*) FROM Sanad");
        const qint64 before = b.one(vouchers);
        Invoice sale = b.invoice(KindSale, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item3, 2, 0)});
        sale.id = b.save(sale);
        QVERIFY(sale.id);
        QCOMPARE(b.one(vouchers), before);
        QCOMPARE(b.voucherLines(sale.id, 31), QStringList());
        QCOMPARE(Kala_MJ(b.db(), b.item3).quantity, 8.0);

        sale.lines.first().price = 700;
        QCOMPARE(b.save(sale), sale.id);
        QCOMPARE(b.one(vouchers), before + 1);
        QCOMPARE(b.voucherLines(sale.id, 31), (QStringList{"party D 1400", "sales2 C 1400"}));
        sale.lines.first().price = 0;
        QCOMPARE(b.save(sale), sale.id);
        QCOMPARE(b.one(vouchers), before);
        QCOMPARE(b.voucherLines(sale.id, 31), QStringList());

        const PostingResult repost = RepostInvoice(b.db(), sale.id, NewVoucherChooser(), 1);
        QVERIFY(repost.ok);
        QCOMPARE(b.one(vouchers), before);
    }

    // Each item a sale or a purchase return takes out, its quantity over the
    // whole invoice against its stock and what this invoice's stored lines
    // did to it (a purchase edited into either brought its lines in); a
    // refusal writes nothing.
    void stockRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("storedKind");       // of the stored invoice that is edited, 0: its own kind
        QTest::addColumn<double>("held");          // that invoice's quantity of item 1, 0: a new one
        QTest::addColumn<QList<double>>("wanted"); // lines of item 1
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("notices");
        for (const int kind : {int(KindSale), int(KindPurchaseReturn)}) {
            const QByteArray k = kind == KindSale ? "sale: " : "purchase return: ";
            QTest::newRow(k + "new, equal to stock") << kind << 0 << 0.0 << QList<double>{10} << true << 0;
            QTest::newRow(k + "new, above stock") << kind << 0 << 0.0 << QList<double>{10.5} << false << 0;
            QTest::newRow(k + "repeated item summed above stock")
                << kind << 0 << 0.0 << QList<double>{6, 5} << false << 2;
            QTest::newRow(k + "repeated item summed within stock")
                << kind << 0 << 0.0 << QList<double>{6, 4} << true << 2;
            QTest::newRow(k + "edited: stock left plus what it held")
                << kind << 0 << 8.0 << QList<double>{10} << true << 0;
            QTest::newRow(k + "edited: above") << kind << 0 << 8.0 << QList<double>{7, 4} << false << 2;
            QTest::newRow(k + "edited from a purchase: the stock without it")
                << kind << int(KindPurchase) << 4.0 << QList<double>{10} << true << 0;
            QTest::newRow(k + "edited from a purchase: above")
                << kind << int(KindPurchase) << 4.0 << QList<double>{12} << false << 0;
        }
    }

    void stockRule()
    {
        QFETCH(int, kind);
        QFETCH(int, storedKind);
        QFETCH(double, held);
        QFETCH(QList<double>, wanted);
        QFETCH(bool, saved);
        QFETCH(int, notices);
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        Invoice inv = b.invoice(storedKind ? storedKind : kind, 1, QStringLiteral("1393/01/10"), {});
        if (held > 0) {
            inv.lines = {InvoiceBook::line(b.item1, held, kind == KindSale ? 2000 : 1000)};
            inv.id = b.save(inv);
            QVERIFY(inv.id);
        }
        inv.kind = kind;
        inv.lines.clear();
        for (const double q : wanted) {
            InvoiceLine l = InvoiceBook::line(b.item1, q, kind == KindSale ? 2000 : 1000);
            l.itemName = QStringLiteral("كالا يك");
            inv.lines << l;
        }
        const QStringList before = b.invoiceTables();
        const double stock = Kala_MJ(b.db(), b.item1).quantity;
        InvoiceResult r;
        b.save(inv, &r);
        QCOMPARE(bool(r), saved);
        QCOMPARE(r.notices.size(), notices);
        if (!saved) {
            QCOMPARE(r.message, kind == KindSale ? QString::fromUtf8(StockShortBefore) + QStringLiteral("كالا يك") +
                                                       QString::fromUtf8(StockShortAfter)
                                                 : QString::fromUtf8(ReturnOverStock));
            QCOMPARE(r.title, kind == KindSale ? QString() : QString::fromUtf8(ReturnOverStockTitle));
            QCOMPARE(r.field, QStringLiteral("MSH"));
            QCOMPARE(b.invoiceTables(), before);
        }
        QCOMPARE(Kala_MJ(b.db(), b.item1).quantity,
                 saved ? 10 - std::accumulate(wanted.begin(), wanted.end(), 0.0) : stock);
    }

    // A taken number is the unique key's answer; the next free number comes
    // with it, and nothing of the refused save stays.
    void duplicateNumbers()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10, 5));
        const QStringList before = b.invoiceTables();
        Invoice again = b.invoice(KindPurchase, 5, QStringLiteral("1393/01/02"), {InvoiceBook::line(b.item1, 1, 10)});
        InvoiceResult r;
        QVERIFY(!b.save(again, &r));
        QCOMPARE(r.outcome, InvoiceOutcome::DuplicateNumber);
        QCOMPARE(r.message, QString::fromUtf8(RepeatedNumber));
        QCOMPARE(NextInvoiceNumber(b.db(), KindPurchase), qint64(6));
        QCOMPARE(b.invoiceTables(), before);
        // Another kind may have the number; an edit may not take a taken one.
        again.kind = KindSale;
        const qint64 sale = b.save(again);
        QVERIFY(sale);
        QCOMPARE(
            Sql::first(b.db(), QStringLiteral("SELECT SN FROM A_Faktor WHERE ID_F = ?"), {sale}).value().toString(),
            QStringLiteral("25"));
        Invoice second = again;
        second.number = QStringLiteral("6");
        second.id = b.save(second);
        QVERIFY(second.id);
        second.number = QStringLiteral("5");
        QVERIFY(!b.save(second, &r));
        QCOMPARE(r.outcome, InvoiceOutcome::DuplicateNumber);
        QCOMPARE(NextInvoiceNumber(b.db(), KindSale), qint64(7));
    }

    // Lines follow their positions: two of five removed keep the first three
    // keys; one added adds a row. Costs likewise.
    void childRowsRewrittenInPlace()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        Invoice inv = b.invoice(KindPurchase, 1, QStringLiteral("1393/01/02"), {});
        for (int i = 0; i < 5; ++i)
            inv.lines << InvoiceBook::line(i % 2 ? b.item1 : b.item2, i + 1, 100);
        inv.costs = {{1, QStringLiteral("الف"), 10}, {1, QStringLiteral("ب"), 20}};
        inv.id = b.save(inv);
        QVERIFY(inv.id);
        const QStringList keys = b.rows(QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"));
        inv.lines.remove(3, 2);
        inv.costs.removeLast();
        QCOMPARE(b.save(inv), inv.id);
        QStringList after = b.rows(QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"));
        QCOMPARE(after, keys.mid(0, 3));
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM A_FHazine")).toInt(), qint64(1));
        inv.lines << InvoiceBook::line(b.item1, 9, 100);
        QCOMPARE(b.save(inv), inv.id);
        after = b.rows(QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"));
        QCOMPARE(after.size(), 4);
        QCOMPARE(after.mid(0, 3), keys.mid(0, 3));
        const InvoiceRead read = LoadInvoice(b.db(), inv.id);
        QVERIFY(read.found);
        QCOMPARE(read.invoice.lines.size(), 4);
        QCOMPARE(read.invoice.lines.last().quantity, 9.0);
        QCOMPARE(read.invoice.costs.size(), 1);
    }

    // A failure at any statement of a save (its posting included) leaves
    // every table as it was and no transaction open; the save then succeeds.
    void faultAtEveryStatement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("edit");
        QTest::newRow("new sale") << int(KindSale) << false;
        QTest::newRow("edited sale") << int(KindSale) << true;
        QTest::newRow("new purchase return") << int(KindPurchaseReturn) << false;
        QTest::newRow("new pro-forma") << int(KindProForma) << false;
    }

    void faultAtEveryStatement()
    {
        QFETCH(int, kind);
        QFETCH(bool, edit);
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        Invoice inv = b.invoice(kind, 1, QStringLiteral("1393/01/10"),
                                {InvoiceBook::line(b.item1, 2, 3000, 100), InvoiceBook::line(b.item2, 1, 800)});
        inv.taxed = true;
        inv.discount = 50;
        inv.costs = {{1, QStringLiteral("حمل"), 700}, {1, QStringLiteral("كسر"), -100}};
        inv.agentId = b.agent;
        inv.agentFee = 300;
        if (edit) {
            inv.id = b.save(inv);
            QVERIFY(inv.id);
            inv.lines.removeLast();
            inv.lines.first().quantity = 3;
            inv.costs.removeLast();
        }
        const AutoSanadChoice choice = ChooseAutoSanad(b.db(), InvoiceAsk(inv), NewVoucherChooser());
        int statements = 0;
        QCOMPARE(b.saveFailingEachStatement(inv, choice, &statements), QString());
        QVERIFY(statements >= 5);
    }

    // A pro-forma invoice is stored and never posted; a delete takes the
    // invoice, its lines and costs and its voucher lines together, and is
    // refused while the voucher is permanent.
    void proFormaAndDelete()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        const qint64 pro =
            b.save(b.invoice(KindProForma, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 50, 1000)}));
        QVERIFY(pro);
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ?"), {pro}).toInt(),
                 qint64(0));
        QCOMPARE(Kala_MJ(b.db(), b.item1).quantity, 10.0);

        Invoice sale = b.invoice(KindSale, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 1, 1000)});
        sale.costs = {{1, QStringLiteral("حمل"), 10}};
        const qint64 id = b.save(sale);
        QVERIFY(id);
        const qint64 voucher =
            Sql::first(b.db(), QStringLiteral("SELECT ID_S FROM SSanad WHERE ID_SA = ? AND Source = 31"), {id}).toInt();
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {voucher}));
        const QStringList before = b.invoiceTables();
        QCOMPARE(DeleteInvoice(b.db(), id).refusal, PostingRefusal::PermanentDocument);
        QCOMPARE(b.invoiceTables(), before);
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S = ?"), {voucher}));
        QVERIFY(DeleteInvoice(b.db(), id).ok);
        for (const char *t : {"A_Faktor", "A_FFaktor", "A_FHazine", "SSanad"})
            QCOMPARE(Sql::first(b.db(),
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_%2 = ?")
                                    .arg(QLatin1String(t), QLatin1String(qstrcmp(t, "SSanad") ? "F" : "SA")),
                                {id})
                         .toInt(),
                     qint64(0));
    }

    // The party's balance for the print: definitive vouchers up to the
    // date, less the invoice's own lines; a person without a sub-heading
    // sees its lines.
    void partyBalanceAndCosts()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        Invoice sale = b.invoice(KindSale, 1, QStringLiteral("1393/01/10"), {InvoiceBook::line(b.item1, 1, 1000)});
        sale.costs = {{1, QStringLiteral("الف"), 500}, {1, QStringLiteral("ب"), -200}};
        const qint64 id = b.save(sale);
        QVERIFY(id);
        QCOMPARE(Jame_HZ(b.db(), id).toInt(), qint64(300));
        QCOMPARE(Mande_HT(b.db(), b.party, QStringLiteral("1393/01/10"), id).toInt(), qint64(0)); // temporary
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 2")));
        // The purchase credited the party 3000 + 5000; the sale is its own.
        QCOMPARE(Mande_HT(b.db(), b.party, QStringLiteral("1393/01/10"), id).toInt(), qint64(-15000));
        const DbResult print = Sql::first(
            b.db(), QStringLiteral("SELECT MAX(Mandeh), MAX(Price_Hz), MAX(PKOL) FROM AN_Rpt_Faktor WHERE ID_F = ?"),
            {id});
        QCOMPARE(print.value(0).toLongLong(), qint64(-15000));
        QCOMPARE(print.value(1).toLongLong(), qint64(300));
        QCOMPARE(print.value(2).toLongLong(), qint64(1000));
    }

    // A purchase's (and a purchase return's) line costs what was paid for
    // the unit, its price less its discount, as its voucher posts the goods:
    // the stock account then holds what the stock is worth once goods are
    // sold. A pro-forma line keeps its unit price.
    void costPriceIsWhatWasPaid_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("cost");
        QTest::newRow("purchase") << int(KindPurchase) << qint64(900);
        QTest::newRow("purchase return") << int(KindPurchaseReturn) << qint64(900);
        QTest::newRow("pro-forma") << int(KindProForma) << qint64(1000);
    }

    void costPriceIsWhatWasPaid()
    {
        QFETCH(int, kind);
        QFETCH(qint64, cost);
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        const qint64 id =
            b.save(b.invoice(kind, 1, QStringLiteral("1393/01/05"), {InvoiceBook::line(b.item1, 4, 1000, 100)}));
        QVERIFY(id);
        QCOMPARE(b.one(QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_F = ?"), {id}), cost);
        if (kind != KindPurchase)
            return;
        // 10 at 1,000 and 4 at 900 in, 7 sold at their average: the stock
        // account holds the 7 left at it.
        QVERIFY(b.save(b.invoice(KindSale, 2, QStringLiteral("1393/01/09"), {InvoiceBook::line(b.item1, 7, 3000)})));
        const qint64 average = Kala_PA(b.db(), b.item1, 0, 0, QStringLiteral("1393/01/09")).cost;
        QCOMPARE(average, qint64(971)); // 13,600 / 14
        QCOMPARE(
            b.one(QStringLiteral("SELECT SUM(Bed) - SUM(Bes) FROM SSanad WHERE ID_H = ?"), {b.acc[InvoiceBook::Stock]}),
            qint64(10 * 1000 + 4 * 900 - 7 * 971 + 10 * 500));
    }

    // An invoice moved to an earlier date and kept in its voucher stands in
    // a voucher dated after it: up to the invoice's date its lines were not
    // counted, so none of them is taken off.
    void partyBalanceVoucherDatedLater()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(buy(b, 10));
        Invoice sale = b.invoice(KindSale, 1, QStringLiteral("1393/01/20"), {InvoiceBook::line(b.item1, 1, 2000)});
        sale.id = b.save(sale);
        QVERIFY(sale.id);
        sale.date = QStringLiteral("1393/01/10");
        QVERIFY(SaveInvoice(b.db(), sale, b.context, KeepVoucherChooser()));
        const QString voucherDate = QStringLiteral(
            "SELECT MIN(s.Date_S) FROM Sanad s JOIN SSanad l ON l.ID_S = s.ID_S WHERE l.ID_SA = ? AND l.Source = 31");
        QCOMPARE(Sql::first(b.db(), voucherDate, {sale.id}).value().toString(), QStringLiteral("1393/01/20"));
        QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 2")));
        // The purchase credited the party 15,000; the sale is not counted by
        // the 10th, and counted and taken off by the 20th.
        QCOMPARE(Mande_HT(b.db(), b.party, QStringLiteral("1393/01/10"), sale.id).toInt(), qint64(-15000));
        QCOMPARE(Mande_HT(b.db(), b.party, QStringLiteral("1393/01/20"), sale.id).toInt(), qint64(-15000));
        // The print source of the invoice says the same.
        QCOMPARE(b.one(QStringLiteral("SELECT MAX(Mandeh) FROM AN_Rpt_Faktor WHERE ID_F = ?"), {sale.id}),
                 qint64(-15000));
    }
};

QTEST_GUILESS_MAIN(TstInvoiceSave)
#include "tst_invoice_save.moc"
