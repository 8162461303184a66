#include "InvoiceBook.h"
#include "MovementSumsCheck.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/engine/YearEnd.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <cmath>

// A seeded random run of saves, edits, deletes and reposts over every
// invoice kind, then the ledger and the stock checked against a model of
// what was stored: each item's stock equals its movements, each posted
// invoice's voucher balances, sits in one voucher and points back at it;
// the inventory account holds the stock's value; a year's closing with
// temporary vouchers left writes no voucher that does not balance.
class TstInvoiceInvariants : public QObject
{
    Q_OBJECT

    // Vouchers that do not balance, and vouchers without lines.
    static qint64 unbalancedVouchers(Database &db)
    {
        return Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT ID_S FROM SSanad GROUP BY ID_S "
                                             "HAVING SUM(Bed) <> SUM(Bes)) u"))
            .toInt(0, -1);
    }
    static qint64 emptyVouchers(Database &db)
    {
        return Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad s WHERE NOT EXISTS (SELECT 1 FROM SSanad l "
                                             "WHERE l.ID_S = s.ID_S)"))
            .toInt(0, -1);
    }
    static qint64 vouchers(Database &db)
    {
        return Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad")).toInt(0, -1);
    }

private slots:
    void randomRun()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        const qint64 items[] = {b.item1, b.item2, b.item3};
        QRandomGenerator rng(20261217);
        const int kinds[] = {KindPurchase,       KindPurchase,    KindSale,    KindSale,
                             KindPurchaseReturn, KindSalesReturn, KindProForma};
        QHash<qint64, Invoice> stored; // id -> what the model says is stored
        int numbers = 0, saved = 0, refused = 0, deleted = 0, reposted = 0;
        const int operations =
            qEnvironmentVariableIntValue("MV_RANDOM_RUN") > 0 ? qEnvironmentVariableIntValue("MV_RANDOM_RUN") : 2000;
        const auto randomLines = [&](Invoice &inv) {
            inv.lines.clear();
            const int n = 1 + rng.bounded(4);
            for (int i = 0; i < n; ++i) {
                InvoiceLine l =
                    InvoiceBook::line(items[rng.bounded(3)], 1 + rng.bounded(8) + (rng.bounded(4) ? 0 : 0.5),
                                      100 + rng.bounded(5000), rng.bounded(3) ? 0 : rng.bounded(50));
                l.returnedCost = rng.bounded(3000);
                inv.lines << l;
            }
            inv.costs.clear();
            for (int i = rng.bounded(3); i > 0; --i)
                inv.costs << InvoiceCost{1, QStringLiteral("هزينه"), qint64(rng.bounded(400)) - 100};
            inv.discount = rng.bounded(4) ? 0 : rng.bounded(100);
            inv.taxed = rng.bounded(2);
            const bool fee = rng.bounded(3) == 0;
            inv.agentId = fee ? b.agent : 0;
            inv.agentFee = fee ? 1 + rng.bounded(500) : 0;
        };
        for (int op = 0; op < operations; ++op) {
            const int what = stored.isEmpty() ? 0 : rng.bounded(10);
            const QList<qint64> ids = stored.keys();
            const qint64 some = ids.isEmpty() ? 0 : ids[rng.bounded(int(ids.size()))];
            if (what < 5 || what == 9) { // a new invoice, or an edit
                Invoice inv;
                const auto randomDate = [&] {
                    return QStringLiteral("1393/%1/%2")
                        .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                        .arg(1 + rng.bounded(29), 2, 10, QLatin1Char('0'));
                };
                if (what == 9) {
                    inv = stored.value(some);
                    if (rng.bounded(2))
                        inv.date = randomDate(); // the lines follow their invoice's date
                } else {
                    inv = b.invoice(kinds[rng.bounded(7)], ++numbers, QString(), {});
                    inv.date = randomDate();
                }
                randomLines(inv);
                InvoiceResult r;
                const qint64 id = b.save(inv, &r);
                if (id) {
                    inv.id = id;
                    if (inv.kind == KindPurchase)
                        inv.agentId = inv.agentFee = 0;
                    stored.insert(id, inv);
                    ++saved;
                } else {
                    QVERIFY2(r.outcome == InvoiceOutcome::Refused || r.outcome == InvoiceOutcome::NothingToSave,
                             qPrintable(r.message + r.failure.error.text()));
                    ++refused;
                }
            } else if (what < 7) {
                const PostingResult r =
                    RepostInvoice(b.db(), some, rng.bounded(2) ? KeepVoucherChooser() : NewVoucherChooser(), 1);
                QVERIFY(r.ok || (r.refusal == PostingRefusal::NoDocument && stored.value(some).kind == KindProForma));
                ++reposted;
            } else {
                // Refused, with its reason, when returns were taken from it or
                // its goods are no longer all there.
                const InvoiceDeletion d = DeleteInvoice(b.db(), some);
                QVERIFY2(d.ok || !d.message.isEmpty(), qPrintable(d.failure.error.text()));
                if (d.ok) {
                    stored.remove(some);
                    ++deleted;
                } else {
                    ++refused;
                }
            }
            if (op % 250 == 249) {
                QCOMPARE(MovementSumsDrift(b.db()), QString());
                QCOMPARE(StockBelowZero(b.db()), QString());
            }
        }
        qInfo("saved %d, refused %d, reposted %d, deleted %d", saved, refused, reposted, deleted);
        QVERIFY(saved > operations / 3 && deleted > 0 && reposted > 0);

        // Stock: the model's movements, item by item, equal what the views say.
        QHash<qint64, double> expected;
        for (const Invoice &inv : std::as_const(stored))
            for (const InvoiceLine &l : inv.lines) {
                const int sign = inv.kind == KindPurchase || inv.kind == KindSalesReturn ? 1
                                 : inv.kind == KindProForma                              ? 0
                                                                                         : -1;
                expected[l.itemId] += sign * l.quantity;
            }
        for (const qint64 item : items) {
            QVERIFY(qAbs(Kala_MJ(b.db(), item).quantity - expected.value(item)) < 1e-6);
            const DbResult card = Sql::first(
                b.db(), QStringLiteral("SELECT COALESCE(SUM(Num_S - Num_B), 0) FROM AN_Kartex_Pish WHERE ID_K = ?"),
                {item});
            QVERIFY(qAbs(card.value().toDouble() - expected.value(item)) < 1e-6);
        }
        // A sale's figures (one read for all its items) say what Kala_MJ and
        // Kala_PA say of each item, without an invoice and without a stored
        // sale or purchase return (whose own lines are what it holds).
        qint64 someSale = 0, someReturn = 0;
        for (const Invoice &inv : std::as_const(stored)) {
            if (inv.kind == KindSale)
                someSale = inv.id;
            if (inv.kind == KindPurchaseReturn)
                someReturn = inv.id;
        }
        const QList<qint64> itemList(std::begin(items), std::end(items));
        for (const qint64 invoice : {qint64(0), someSale, someReturn})
            for (const QString &date : {QStringLiteral("1393/06/15"), QStringLiteral("1393/12/29")}) {
                const SaleFiguresRead figures = ReadSaleFigures(b.db(), itemList, invoice, date);
                QVERIFY(figures.ok);
                for (const qint64 item : items) {
                    const SaleItemFigures f = figures.items.value(item);
                    const MovingAverage avg = Kala_PA(b.db(), item, invoice, 0, date);
                    QVERIFY(avg.ok);
                    QVERIFY(qAbs(f.quantity - avg.quantity) < 1e-6);
                    QCOMPARE(qint64(std::llround(f.value)), avg.value);
                    QVERIFY(qAbs(f.onHand - Kala_MJ(b.db(), item).quantity) < 1e-6);
                    double held = 0;
                    for (const InvoiceLine &l : stored.value(invoice).lines)
                        held += l.itemId == item ? l.quantity : 0;
                    QVERIFY(qAbs(f.held - held) < 1e-6);
                }
            }

        // The stored movement sums are what the lines make, and every
        // invoice's figures read from them, at its own date and across the
        // year, are exactly those summed over the lines.
        QCOMPARE(MovementSumsDrift(b.db()), QString());
        QCOMPARE(StockBelowZero(b.db()), QString());
        for (const qint64 invoice : QList<qint64>{0} + stored.keys())
            for (const QString &date : {stored.value(invoice).date, QStringLiteral("1393/01/01"),
                                        QStringLiteral("1393/06/15"), QStringLiteral("1393/12/29")})
                if (!date.isEmpty())
                    QCOMPARE(SaleFiguresDrift(b.db(), itemList, invoice, date), QString());

        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM A_Faktor")).toInt(), qint64(stored.size()));
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM A_FFaktor l JOIN A_Faktor f ON f.ID_F = "
                                                   "l.ID_F WHERE l.Date_FF IS NULL OR l.Date_FF <> f.Date_F"))
                     .toInt(),
                 qint64(0));

        // The ledger: every posted invoice in one voucher, balanced; no line
        // of sources 30/31 without its invoice; no voucher left empty.
        for (const Invoice &inv : std::as_const(stored)) {
            const DbResult s = Sql::first(
                b.db(),
                QStringLiteral("SELECT COALESCE(SUM(Bed), 0), COALESCE(SUM(Bes), 0), COUNT(DISTINCT ID_S), COUNT(*) "
                               "FROM SSanad WHERE ID_SA = ? AND Source = ?"),
                {inv.id, DocumentSource(inv.kind)});
            QCOMPARE(s.toInt(0), s.toInt(1));
            QCOMPARE(s.toInt(2), qint64(inv.kind == KindProForma ? 0 : 1));
            QVERIFY(inv.kind == KindProForma || s.toInt(3) > 0);
        }
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM SSanad l WHERE l.Source IN (30, 31) AND "
                                                   "NOT EXISTS (SELECT 1 FROM A_Faktor f WHERE f.ID_F = l.ID_SA AND "
                                                   "((f.Noe_F IN (1, 6) AND l.Source = 30) OR (f.Noe_F IN (2, 7) "
                                                   "AND l.Source = 31)))"))
                     .toInt(),
                 qint64(0));
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM Sanad s WHERE NOT EXISTS (SELECT 1 FROM "
                                                   "SSanad l WHERE l.ID_S = s.ID_S)"))
                     .toInt(),
                 qint64(0));
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE Price_M < 0")).toInt(),
                 qint64(0));

        // The inventory account of the first warehouse (whose goods post a
        // cost of sales) holds what its items' stock is worth, each movement
        // line at its stored unit cost: every voucher line is rounded to the
        // rial, so the two agree to half a rial a line.
        const DbResult worth = Sql::first(
            b.db(),
            QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Noe_FF IN (1, 7) THEN Num_K * Price_M "
                           "ELSE -(Num_K * Price_M) END), 0), COUNT(*) FROM A_FFaktor WHERE ID_K IN (?, ?) "
                           "AND Noe_FF IN (1, 2, 6, 7)"),
            {b.item1, b.item2});
        const qint64 ledger = b.one(QStringLiteral("SELECT COALESCE(SUM(Bed) - SUM(Bes), 0) FROM SSanad WHERE ID_H = ?"),
                                    {b.acc[InvoiceBook::Stock]});
        const double drift = double(ledger) - worth.value(0).toDouble();
        qInfo("inventory account %lld, stock value %.2f, drift %.2f over %lld lines", ledger,
              worth.value(0).toDouble(), drift, worth.toInt(1));
        QVERIFY2(qAbs(drift) <= 0.5 * double(worth.toInt(1)), qPrintable(QString::number(drift)));

        yearClosing(b);
    }

private:
    // A year's closing with temporary vouchers left: sales and cost of sales
    // go under an income-statement head and every other account under a
    // balance-sheet one, and about half the vouchers become definitive.
    // Until a definitive profit-and-loss voucher carries the income the
    // closing writes nothing in either year; then both its vouchers balance.
    void yearClosing(InvoiceBook &b)
    {
        Database &db = b.db();
        QVERIFY(Sql::exec(db, QStringLiteral("UPDATE Norek SET ID_Noe = 1 WHERE Code_H = '1'")));
        QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) "
                                             "SELECT '2', '2', 'income', '', 6, ID_ST FROM Norek WHERE Code_H = '1'")));
        for (const int role : {InvoiceBook::Sales, InvoiceBook::CostOfSales, InvoiceBook::Sales2})
            QVERIFY(Sql::exec(db,
                              QStringLiteral("UPDATE Norek SET Code_H = '2' || SUBSTR(Code_H, 2), Code_GH = '2' "
                                             "WHERE ID_H = ?"),
                              {b.acc[role]}));
        QVERIFY(Sql::exec(db, QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S % 2 = 0")));
        QVERIFY(SyncLineState(db));
        const qint64 temporaries = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = 1")).toInt();
        QVERIFY(temporaries > 0);

        // The next year, with the same chart.
        TestDatabase next(SchemaKind::Period);
        QVERIFY(next.isOpen());
        for (const char *table : {"H_Sath (ID_ST, Code_ST, Name_ST, Len_ST, Color_ST)",
                                  "Norek (ID_H, Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST)"}) {
            const QString into = QString::fromLatin1(table);
            const QString columns = into.section(QLatin1Char('('), 1).chopped(1);
            const DbResult r =
                Sql::forEach(db, QStringLiteral("SELECT %1 FROM %2").arg(columns, into.section(QLatin1Char(' '), 0, 0)),
                             {}, [&](const QSqlQuery &q) {
                                 QVariantList values;
                                 for (int i = 0; i < q.record().count(); ++i)
                                     values << q.value(i);
                                 return Sql::exec(next.db(),
                                                  QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                                      .arg(into, QStringLiteral("?, ").repeated(values.size()).chopped(2)),
                                                  values)
                                     .ok;
                             });
            QVERIFY2(r.ok, table);
        }
        ClosingRequest closing;
        closing.workingDates = {QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")};
        closing.workingCode = 93;
        closing.target.code = 94;
        closing.target.dates = {QStringLiteral("1394/01/01"), QStringLiteral("1394/12/29")};
        closing.closingDate = QStringLiteral("1393/12/29");
        closing.openingDate = QStringLiteral("1394/01/01");
        closing.closingDescription = closing.openingDescription = QStringLiteral("x");
        closing.userId = 1;
        ProfitAndLossRequest profit;
        profit.workingDates = closing.workingDates;
        profit.date = closing.closingDate;
        profit.description = QStringLiteral("x");
        profit.accountId = b.acc[InvoiceBook::Payable];
        profit.userId = 1;

        const qint64 before = vouchers(db);
        YearEndRun run = MakeClosingAndOpening(db, next.db(), closing);
        QCOMPARE(int(run.refusal), int(YearEndRefusal::Unbalanced));
        QCOMPARE(run.unbalanced.temporaryVouchers, int(temporaries));
        QCOMPARE(int(run.unbalanced.profitAndLoss), int(UnbalancedClosing::ProfitAndLoss::Missing));
        QCOMPARE(vouchers(db), before);
        QCOMPARE(vouchers(next.db()), qint64(0));

        const YearEndRun pl = MakeProfitAndLoss(db, profit);
        QVERIFY(pl.ok);
        run = MakeClosingAndOpening(db, next.db(), closing);
        QCOMPARE(int(run.refusal), int(YearEndRefusal::Unbalanced));
        QCOMPARE(int(run.unbalanced.profitAndLoss), int(UnbalancedClosing::ProfitAndLoss::Temporary));
        QCOMPARE(vouchers(db), before + 1);
        QCOMPARE(vouchers(next.db()), qint64(0));

        QVERIFY(Sql::exec(db, QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S = ?"), {pl.voucherId}));
        QVERIFY(SyncLineState(db, pl.voucherId));
        run = MakeClosingAndOpening(db, next.db(), closing);
        QVERIFY2(run.ok, qPrintable(run.failure.error.text()));
        QVERIFY(run.lineCount > 0);
        for (Database *book : {&db, &next.db()}) {
            QCOMPARE(unbalancedVouchers(*book), qint64(0));
            QCOMPARE(emptyVouchers(*book), qint64(0));
        }
    }
};

QTEST_GUILESS_MAIN(TstInvoiceInvariants)
#include "tst_invoice_invariants.moc"
