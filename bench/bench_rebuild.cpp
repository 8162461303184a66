// The voucher rebuild of a year's invoices: 5,000 purchase invoices and
// 5,000 sales invoices of three lines each, saved and posted one by one
// (each into a voucher of its own), then rebuilt as the menu command does:
// the purchases reposted, the sales costed again from the moving average
// and reposted, one transaction per invoice, in date order.
#include "BenchBook.h"
#include "InvoiceBenchChart.h"

#include "core/Sql.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/VoucherRebuild.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Sizes the chart and also wraps the item index in invoice(), so both must use this constant. It
// must be at least 3 for the three lines of an invoice to name different items.
constexpr int Items = 20;
const int PerKind = BenchSize(5000, 20);

// The chart holds the party and items prepared in this very database, so the two belong together.
struct Book
{
    std::unique_ptr<Database> db;
    InvoiceBenchChart chart;
};

// Depends on kind and n alone, so every engine gets the same invoices. Purchase n and sale n share
// their date and items, and each line buys 10 but sells at most 3, so by the end of any day no
// item has sold more than was bought.
Invoice invoice(const Book &b, int kind, int n)
{
    Invoice inv;
    inv.kind = kind;
    inv.number = QString::number(n + 1);
    // Spread over the year, not in entry order.
    const int day = (n * 7919) % 360;
    inv.date = QStringLiteral("1390/%1/%2")
                   .arg(1 + day / 30, 2, 10, QLatin1Char('0'))
                   .arg(1 + day % 30, 2, 10, QLatin1Char('0'));
    inv.partyId = b.chart.party;
    inv.taxed = kind == KindSale;
    for (int i = 0; i < 3; ++i) {
        InvoiceLine l;
        l.itemId = b.chart.items[(n + i) % Items];
        l.quantity = kind == KindPurchase ? 10 : 1 + i;
        // Purchase prices run from 1000 to 1096 with n, so the moving average has something to
        // average; sale prices are 1500, 1510 and 1520.
        l.price = kind == KindPurchase ? 1000 + n % 97 : 1500 + i * 10;
        inv.lines << l;
    }
    return inv;
}

bool prepareBook(Book &b, QString *error)
{
    if (!PrepareInvoiceBenchChart(*b.db, Items, &b.chart, error))
        return false;
    // One transaction around all the saves spares a disk sync per invoice; this preparation is not
    // timed.
    Transaction batch(*b.db);
    for (const int kind : {int(KindPurchase), int(KindSale)})
        for (int n = 0; n < PerKind; ++n)
            if (!SaveInvoice(*b.db, invoice(b, kind, n), InvoiceSaveContext{}, NewVoucherChooser())) {
                *error = QStringLiteral("invoice %1 of kind %2 not saved").arg(n).arg(kind);
                return false;
            }
    return batch.commit();
}

void rebuild(benchmark::State &state, Book *b)
{
    AutoSanadChoice answer;
    answer.post = true;
    for (auto _ : state) {
        int rebuilt = 0;
        for (const int kind : {int(KindPurchase), int(KindSale)}) {
            const RebuildSummary s = RebuildInvoiceVouchers(*b->db, kind, answer, 1);
            // A skipped invoice counts as a failure because the rate below assumes that all 2 *
            // PerKind invoices were rebuilt in each iteration. SkipWithError does not leave the
            // function, hence the return.
            if (!s.ok || !s.skipped.isEmpty()) {
                state.SkipWithError("the rebuild stopped or skipped an invoice");
                return;
            }
            rebuilt += s.rebuilt;
        }
        benchmark::DoNotOptimize(rebuilt);
    }
    state.counters["invoices_per_second"] =
        benchmark::Counter(double(state.iterations() * 2 * PerKind), benchmark::Counter::kIsRate);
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
        // Noted before the open is tried, so that a database whose preparation fails halfway is
        // dropped at the end as well.
        made.push_back(s);
        auto b = std::make_unique<Book>();
        b->db = std::make_unique<Database>();
        QString error;
        if (!b->db->open(s) || !prepareBook(*b, &error)) {
            NoteBenchFailure(
                QStringLiteral("%1: no book: %2 %3").arg(QLatin1String(engine), error, b->db->lastError().text()));
            continue;
        }
        // Taken before the move below empties b. The Book itself stays at its heap address when
        // the vector grows, so the pointer held by the benchmark remains good until books.clear().
        Book *book = b.get();
        BenchRuns(benchmark::RegisterBenchmark((QByteArray("Rebuild/") + engine + "/10000_invoices").constData(),
                                               [book](benchmark::State &st) { rebuild(st, book); })
                      ->Unit(benchmark::kMillisecond)
                      ->UseRealTime(),
                  0, 1);
        books.push_back(std::move(b));
    }
    const int code = RunBenchmarks();
    // Only after the run, as the benchmarks use these books, and before the drops, which need the
    // connections closed.
    books.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return code;
}
