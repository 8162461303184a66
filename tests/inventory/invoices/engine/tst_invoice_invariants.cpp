#include "InvoiceBook.h"
#include "MovementSumsCheck.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Kala_PA.h"

#include <QRandomGenerator>
#include <cmath>

// A seeded random run of saves, edits, deletes and reposts over every
// invoice kind, then the ledger and the stock checked against a model of
// what was stored: each item's stock equals its movements, each posted
// invoice's voucher balances, sits in one voucher and points back at it.
class TstInvoiceInvariants : public QObject
{
    Q_OBJECT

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
                QVERIFY(DeleteInvoice(b.db(), some).ok);
                stored.remove(some);
                ++deleted;
            }
            if (op % 250 == 249)
                QCOMPARE(MovementSumsDrift(b.db()), QString());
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
        // sale (whose own lines are what it holds).
        qint64 someSale = 0;
        for (const Invoice &inv : std::as_const(stored))
            if (inv.kind == KindSale)
                someSale = inv.id;
        const QList<qint64> itemList(std::begin(items), std::end(items));
        for (const qint64 invoice : {qint64(0), someSale})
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
    }
};

QTEST_GUILESS_MAIN(TstInvoiceInvariants)
#include "tst_invoice_invariants.moc"
