// Invoices: sales invoices of five lines saved and posted as the editor
// saves them (each in its own transaction: checks, header, lines, cost
// prices, voucher), the same inside one batch transaction, and the
// moving-average cost of an item with 100,000 movements.
#include "BenchBook.h"
#include "InvoiceBenchChart.h"

#include "core/Sql.h"
#include "core/Upgrade.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoicesEngine.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/engine/MastersEngine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The last item is kept for the moving average; sale() uses the other nineteen.
constexpr int Items = 20;
const int Invoices = BenchSize(2000, 10);
const int Movements = BenchSize(100000, 1000);

struct Book
{
    std::unique_ptr<Database> db;
    QList<qint64> items;
    qint64 party = 0;
    qint64 busyItem = 0; // the item with 100,000 movements
    // Goes on rising through all iterations and both SaveSales cases of a book, so no two sales
    // get the same number.
    int nextNumber = 1;
};

bool prepareBook(Book &b, QString *error)
{
    Database &db = *b.db;
    InvoiceBenchChart chart;
    if (!PrepareInvoiceBenchChart(db, Items, &chart, error))
        return false;
    b.items = chart.items;
    b.party = chart.party;
    // Stock enough for every sale.
    Invoice buy;
    buy.kind = KindPurchase;
    buy.number = QStringLiteral("1");
    buy.date = QStringLiteral("1390/01/01");
    buy.partyId = b.party;
    // as_const keeps the loop from detaching the Qt list, which a range-for over a non-const one
    // may do.
    for (const qint64 item : std::as_const(b.items)) {
        InvoiceLine l;
        l.itemId = item;
        l.quantity = 1e9;
        l.price = 1000;
        buy.lines << l;
    }
    if (!SaveInvoice(db, buy, InvoiceSaveContext{}, NewVoucherChooser()))
        return false;

    // The busy item: 100,000 movement lines over 1,000 invoices of a year,
    // purchases and sales alternating, written set-based.
    b.busyItem = b.items.last();
    // Invoice i gets month 1 + (i % 360) / 30 and day 1 + i % 30: 400 gives 1390/02/11, and as an
    // even number it is a purchase. The numbers start at 100001, well away from those sale() hands
    // out from 1.
    const QString headers = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F, Matn) "
        "SELECT 100000 + i, '1390/' || CASE WHEN 1 + (i % 360) / 30 < 10 THEN '0' ELSE '' END || "
        "CAST(1 + (i % 360) / 30 AS VARCHAR(2)) || '/' || CASE WHEN 1 + i % 30 < 10 THEN '0' ELSE '' END || "
        "CAST(1 + i % 30 AS VARCHAR(2)), ?, CASE WHEN i % 2 = 0 THEN 1 ELSE 2 END, '' FROM n");
    if (!Sql::exec(db, headers, {b.party}))
        return false;
    const QString lines =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, Date_FF) "
            "SELECT f.ID_F, ?, 1 + n.i % 3, 900 + n.i % 200, f.Noe_F, 1000, f.Date_F FROM n "
            "JOIN A_Faktor f ON f.Code_F = 100000 + 1 + n.i % 1000 AND f.Noe_F = CASE WHEN (1 + n.i % 1000) % 2 = 0 "
            "THEN 1 ELSE 2 END")
            .arg(Movements);
    // Plain statements wrote these lines, so the movement sums are rebuilt before anything reads
    // them.
    if (!Sql::exec(db, lines, {b.busyItem}) || !RebuildMovementSums(db))
        return false;
    b.nextNumber = 1;
    return true;
}

Invoice sale(Book &b, int n)
{
    Invoice inv;
    inv.kind = KindSale;
    inv.number = QString::number(b.nextNumber++);
    // n = 65 gives month 3, day 6; after 360 sales the dates start over.
    inv.date = QStringLiteral("1390/%1/%2")
                   .arg(1 + (n / 30) % 12, 2, 10, QLatin1Char('0'))
                   .arg(1 + n % 30, 2, 10, QLatin1Char('0'));
    inv.partyId = b.party;
    inv.taxed = true;
    for (int i = 0; i < 5; ++i) {
        InvoiceLine l;
        // Five neighbouring items, all different, wrapping at 19: n = 17 takes 17, 18, 0, 1 and 2.
        // The busy item is never sold here, so its movement count stays as prepared.
        l.itemId = b.items[(n + i) % (Items - 1)];
        l.quantity = 1 + i;
        l.price = 1500 + i * 10;
        l.discount = i;
        inv.lines << l;
    }
    return inv;
}

void saveSales(benchmark::State &state, Book *b, bool batch)
{
    for (auto _ : state) {
        const StatementProfile profile(batch ? "sales, batch" : "sales, each its own transaction");
        std::unique_ptr<Transaction> outer;
        // Opened inside the timed loop, one per iteration, and committed there too, so the batch
        // figure includes the commit.
        if (batch)
            outer = std::make_unique<Transaction>(*b->db);
        for (int n = 0; n < Invoices; ++n) {
            const Invoice inv = sale(*b, n);
            // Chosen anew for each invoice, since the sales saved before it may change what is
            // proposed; the choice is part of the measured time.
            const AutoSanadChoice choice = ChooseAutoSanad(*b->db, InvoiceAsk(inv), ProposalChooser());
            if (!SaveInvoice(*b->db, inv, InvoiceSaveContext{}, choice)) {
                state.SkipWithError("a save failed");
                // Leaves before the commit below, so a batch with a failed save is not committed.
                return;
            }
        }
        if (outer && !outer->commit()) {
            state.SkipWithError("the batch did not commit");
            return;
        }
    }
    state.counters["invoices_per_second"] =
        benchmark::Counter(double(state.iterations() * Invoices), benchmark::Counter::kIsRate);
}

void movingAverage(benchmark::State &state, Book *b)
{
    for (auto _ : state) {
        const MovingAverage avg = Kala_PA(*b->db, b->busyItem, 0, 0, QStringLiteral("1390/12/29"));
        if (!avg) {
            state.SkipWithError("Kala_PA failed");
            return;
        }
        // Keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(avg.cost);
    }
}

// Registers the moving average ahead of the sales, so it is measured before they add to the book.
// The cases hold the raw Book pointer, which main() keeps alive until they have run.
void registerEngine(const char *engine, Book *b)
{
    const QByteArray e(engine);
    BenchRuns(benchmark::RegisterBenchmark(("KalaPA/" + e + "/100000_movements").constData(),
                                           [b](benchmark::State &s) { movingAverage(s, b); })
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime());
    BenchRuns(benchmark::RegisterBenchmark(("SaveSales/" + e + "/5_lines_each_own_transaction").constData(),
                                           [b](benchmark::State &s) { saveSales(s, b, false); })
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime(),
              0, 1);
    BenchRuns(benchmark::RegisterBenchmark(("SaveSales/" + e + "/5_lines_batch").constData(),
                                           [b](benchmark::State &s) { saveSales(s, b, true); })
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime(),
              0, 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    std::vector<std::unique_ptr<Book>> books;
    std::vector<ConnectionSettings> made;
    for (Dialect dialect : BenchEngines()) {
        const char *engine = dialect == Dialect::SQLite ? "sqlite" : "postgres";
        const ConnectionSettings s = BenchDatabase(dialect, folder.path());
        // Noted before the open is tried, so the database is dropped at the end even if its book
        // could not be prepared.
        made.push_back(s);
        auto b = std::make_unique<Book>();
        b->db = std::make_unique<Database>();
        QString error;
        // If the open fails, prepareBook() is not called and error stays empty; the message
        // therefore also carries the connection's last error.
        if (!b->db->open(s) || !prepareBook(*b, &error)) {
            NoteBenchFailure(
                QStringLiteral("%1: no book: %2 %3").arg(QLatin1String(engine), error, b->db->lastError().text()));
            continue;
        }
        registerEngine(engine, b.get());
        // Moving the unique_ptr leaves the Book at its address, so the pointer just given to the
        // cases stays valid.
        books.push_back(std::move(b));
    }
    const int code = RunBenchmarks();
    // Closes the connections, which has to happen before the databases are dropped.
    books.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return code;
}
