// Opening a report grid over a ledger of a million lines: the model reads
// its first page, not the table.
#include "BenchBook.h"

#include "reports/ReportGridModel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int LedgerLines = 1000000;

const QString AllLines = QStringLiteral("SELECT ID, Code_Acc, Date_Sa, Sharh, Bed, Bes FROM Bench_Lines ORDER BY ID");
const QString OneAccount = QStringLiteral(
    "SELECT ID, Code_Acc, Date_Sa, Sharh, Bed, Bes FROM Bench_Lines WHERE Code_Acc = ? AND ID > ? ORDER BY ID");

// Opens the grid model once per iteration; `readAll` reads every row as
// the grid did before it fetched in pages.
void openGrid(benchmark::State &state, Database *db, bool bound, bool readAll)
{
    const QString sql = bound ? OneAccount : AllLines;
    const QVariantList values = bound ? QVariantList{7, 0} : QVariantList();
    qint64 rows = 0;
    for (auto _ : state) {
        ReportGridModel model;
        if (!model.open(*db, sql, values)) {
            state.SkipWithError(qPrintable(model.lastError().text()));
            break;
        }
        if (readAll)
            model.fetchAll();
        rows = model.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_read"] = double(rows);
}

void registerEngine(const char *engine, Database *db)
{
    const auto add = [&](const char *what, bool bound, bool readAll) {
        auto *b = benchmark::RegisterBenchmark(
            (QByteArray("OpenReportGrid/") + engine + "/" + what).constData(),
            [db, bound, readAll](benchmark::State &state) { openGrid(state, db, bound, readAll); });
        b->Unit(benchmark::kMillisecond);
        if (readAll)
            b->Iterations(3);
    };
    add("all_lines", false, false);
    add("one_account_bound", true, false);
    add("all_lines_read_all", false, true);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    QList<Dialect> engines{Dialect::SQLite};
    if (BenchHasPostgres())
        engines << Dialect::PostgreSQL;
    std::vector<std::unique_ptr<Database>> books;
    std::vector<ConnectionSettings> made;
    for (Dialect dialect : engines) {
        const char *engine = dialect == Dialect::SQLite ? "sqlite" : "postgres";
        const ConnectionSettings s = BenchDatabase(dialect, folder.path());
        made.push_back(s);
        auto db = std::make_unique<Database>();
        QString error;
        if (!db->open(s) || !GenerateLedgerLines(*db, LedgerLines, &error)) {
            std::fprintf(stderr, "%s: no book: %s %s\n", engine, qPrintable(error), qPrintable(db->lastError().text()));
            continue;
        }
        registerEngine(engine, db.get());
        books.push_back(std::move(db));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    books.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return 0;
}
