#include "../../invoices/engine/InvoiceBook.h"
#include "../../invoices/engine/MovementSumsCheck.h"

#include "core/ErrorHandling.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/VoucherRebuild.h"
#include "inventory/stock/engine/StockEngine.h"
#include "inventory/stock/engine/StockNotes.h"

#include <QAtomicInt>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

// Workstations saving documents of the same items at the same moment, each
// on its own connection: every save is kept with its movement sums, the
// stock checks read what the others committed, and no stock goes below
// zero.
class TstConcurrentSaves : public QObject
{
    Q_OBJECT

    // A workstation: its own connection, running `work` on it.
    class Station : public QThread
    {
    public:
        Station(const ConnectionSettings &s, std::function<void(Database &)> work)
            : m_settings(s)
            , m_work(std::move(work))
        {
        }
        bool opened = false;

    protected:
        void run() override
        {
            Database db;
            opened = db.open(m_settings);
            if (opened)
                m_work(db);
        }

    private:
        ConnectionSettings m_settings;
        std::function<void(Database &)> m_work;
    };

    static QString why(const InvoiceResult &r) { return r.message + QLatin1Char(' ') + r.failure.error.text(); }

    // Purchases of `quantity` of the first two items, kept aside from the
    // stations' numbers.
    static bool stock(InvoiceBook &b, int number, double quantity)
    {
        return b.save(
            b.invoice(KindPurchase, number, QStringLiteral("1393/02/01"),
                      {InvoiceBook::line(b.item1, quantity, 1000), InvoiceBook::line(b.item2, quantity, 2000)}));
    }

    // A document that takes `quantity` of item1 out, on `db`: true when it
    // was kept, false when its check refused it; anything else is a fault
    // written to `fault`.
    enum Road { Sale, PurchaseReturn, ProductionOut, ConversionOut };
    static bool takeOut(InvoiceBook &b, Database &db, Road road, int number, double quantity, QString *fault)
    {
        if (road == Sale || road == PurchaseReturn) {
            const int kind = road == Sale ? KindSale : KindPurchaseReturn;
            const InvoiceResult r = SaveInvoice(
                db, b.invoice(kind, number, QStringLiteral("1393/02/05"), {InvoiceBook::line(b.item1, quantity, 900)}),
                b.context, NewVoucherChooser());
            if (r.outcome != InvoiceOutcome::Saved && r.outcome != InvoiceOutcome::Refused)
                *fault = why(r);
            return r.outcome == InvoiceOutcome::Saved;
        }
        StockNote n;
        n.kind = road == ProductionOut ? ProductionNote : ConversionNote;
        n.number = number;
        n.date = QStringLiteral("1393/02/05");
        n.userId = 1;
        n.headItemId = road == ProductionOut ? b.item2 : b.item1;
        n.headQuantity = road == ProductionOut ? 1 : quantity;
        n.headUnitWeight = 1;
        n.lines = {NoteItemLine{road == ProductionOut ? b.item1 : b.item2, quantity, 1}};
        const NoteResult r = SaveStockNote(db, n, AskNoteVoucher(db, n, NewVoucherChooser()));
        if (!r && r.refusal != NoteRefusal::OverStock)
            *fault = QStringLiteral("note refused %1: %2").arg(int(r.refusal)).arg(r.failure.error.text());
        return r.ok;
    }

    static double onHand(Database &db, qint64 item) { return Kala_MJ(db, item).quantity; }

private slots:
    void initTestCase() { InstallStockEngine(); }

    // Four stations sell while four buy the same two items on one day, each
    // save on its own connection: every save is kept, and the sums agree
    // with the lines.
    void eightStationsOnTheSameItems()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(stock(b, 9000, 100));
        constexpr int Rounds = 6;
        QMutex m;
        QStringList faults;
        QAtomicInt kept = 0;
        std::vector<std::unique_ptr<Station>> stations;
        QSemaphore start;
        for (int s = 0; s < 8; ++s) {
            const int kind = s < 4 ? KindSale : KindPurchase;
            stations.push_back(std::make_unique<Station>(b.db().settings(), [&, s, kind](Database &db) {
                start.acquire();
                for (int i = 0; i < Rounds; ++i) {
                    const Invoice inv =
                        b.invoice(kind, 100 * (s + 1) + i, QStringLiteral("1393/02/05"),
                                  {InvoiceBook::line(b.item1, 1, 1200), InvoiceBook::line(b.item2, 2, 2100)});
                    const InvoiceResult r = SaveInvoice(db, inv, b.context, NewVoucherChooser());
                    if (r) {
                        kept.fetchAndAddRelaxed(1);
                    } else {
                        QMutexLocker lock(&m);
                        faults << why(r);
                    }
                }
            }));
            stations.back()->start();
        }
        start.release(8);
        for (auto &s : stations) {
            QVERIFY(s->wait(120000));
            QVERIFY(s->opened);
        }
        qInfo("eight stations on %s: %d tries, %d held", qPrintable(TestDatabase::engineName()), 8 * Rounds,
              kept.loadRelaxed());
        QCOMPARE(faults, QStringList());
        QCOMPARE(kept.loadRelaxed(), 8 * Rounds);
        QCOMPARE(onHand(b.db(), b.item1), 100.0);
        QCOMPARE(onHand(b.db(), b.item2), 100.0);
        QCOMPARE(MovementSumsDrift(b.db()), QString());
    }

    // The voucher rebuild of the sales (which makes the sums again from the
    // lines) while stations sell: all of it is kept.
    void voucherRebuildWhileStationsSell()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(stock(b, 9000, 100));
        for (int i = 1; i <= 5; ++i)
            QVERIFY(
                b.save(b.invoice(KindSale, i, QStringLiteral("1393/02/03"), {InvoiceBook::line(b.item1, 1, 1500)})));
        QMutex m;
        QStringList faults;
        std::vector<std::unique_ptr<Station>> stations;
        QSemaphore start;
        for (int s = 0; s < 4; ++s) {
            stations.push_back(std::make_unique<Station>(b.db().settings(), [&, s](Database &db) {
                start.acquire();
                for (int i = 0; i < 5; ++i) {
                    const InvoiceResult r = SaveInvoice(
                        db,
                        b.invoice(KindSale, 100 * (s + 1) + i, QStringLiteral("1393/02/05"),
                                  {InvoiceBook::line(b.item1, 1, 1500), InvoiceBook::line(b.item2, 1, 2500)}),
                        b.context, NewVoucherChooser());
                    if (!r) {
                        QMutexLocker lock(&m);
                        faults << why(r);
                    }
                }
            }));
            stations.back()->start();
        }
        stations.push_back(std::make_unique<Station>(b.db().settings(), [&](Database &db) {
            start.acquire();
            AutoSanadChoice answer;
            answer.post = true;
            const RebuildSummary s = RebuildInvoiceVouchers(db, KindSale, answer, 1);
            if (!s.ok || !s.skipped.isEmpty()) {
                QMutexLocker lock(&m);
                faults << QStringLiteral("rebuild: ") + s.failure.error.text();
            }
        }));
        stations.back()->start();
        start.release(5);
        for (auto &s : stations) {
            QVERIFY(s->wait(120000));
            QVERIFY(s->opened);
        }
        QCOMPARE(faults, QStringList());
        QCOMPARE(onHand(b.db(), b.item1), 100.0 - 5 - 20);
        QCOMPARE(MovementSumsDrift(b.db()), QString());
    }

    // Two roads take the last two of item1 out at once: the first is held
    // just after its stock check while the second runs. Exactly one is
    // kept, and the stock ends at zero.
    void lastStockTakenOnce_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("sale, then a production note") << int(Sale) << int(ProductionOut);
        QTest::newRow("production note, then a sale") << int(ProductionOut) << int(Sale);
        QTest::newRow("conversion, then a sale") << int(ConversionOut) << int(Sale);
        QTest::newRow("sale, then a sale") << int(Sale) << int(Sale);
        QTest::newRow("purchase return, then a sale") << int(PurchaseReturn) << int(Sale);
        QTest::newRow("sale, then a purchase return") << int(Sale) << int(PurchaseReturn);
        QTest::newRow("purchase return, then a purchase return") << int(PurchaseReturn) << int(PurchaseReturn);
    }

    void lastStockTakenOnce()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        InvoiceBook b;
        QVERIFY(b.ok);
        QVERIFY(stock(b, 9000, 2));
        const bool postgres = TestDatabase::engine() == Dialect::PostgreSQL;

        // The first road stops at its first line, after its stock check,
        // until the second has ended or waits for it.
        QSemaphore paused, go;
        QAtomicPointer<QThread> holder = nullptr;
        Sql::SetFaultInjector([&](const QString &sql) {
            if (QThread::currentThread() == holder.loadAcquire() &&
                (sql.startsWith(QLatin1String("INSERT INTO A_FFaktor")) ||
                 sql.startsWith(QLatin1String("INSERT INTO A_HavaleS")))) {
                holder.storeRelease(nullptr);
                paused.release();
                go.tryAcquire(1, 60000);
            }
            return true;
        });
        QString fault1, fault2;
        bool kept1 = false, kept2 = false;
        Station one(b.db().settings(), [&](Database &db) { kept1 = takeOut(b, db, Road(first), 1, 2, &fault1); });
        Station two(b.db().settings(), [&](Database &db) { kept2 = takeOut(b, db, Road(second), 2, 2, &fault2); });
        holder.storeRelease(&one);
        one.start();
        QVERIFY(paused.tryAcquire(1, 60000));
        two.start();
        // The second ends, or waits for the first's items (PostgreSQL) or
        // for its write transaction (SQLite).
        if (postgres) {
            Database watch;
            QVERIFY(watch.open(b.db().settings()));
            QTRY_VERIFY_WITH_TIMEOUT(
                two.isFinished() ||
                    Sql::first(watch, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toInt() > 0,
                30000);
        } else {
            two.wait(300);
        }
        go.release();
        QVERIFY(one.wait(60000));
        QVERIFY(two.wait(60000));
        Sql::SetFaultInjector({});
        QCOMPARE(fault1, QString());
        QCOMPARE(fault2, QString());
        QVERIFY(kept1);
        QVERIFY(!kept2);
        QCOMPARE(onHand(b.db(), b.item1), 0.0);
        QCOMPARE(MovementSumsDrift(b.db()), QString());
    }
};

QTEST_GUILESS_MAIN(TstConcurrentSaves)
#include "tst_concurrent_saves.moc"
