// Stock reports on a large book: the stock card of an item with 100,000
// movements (read, walked and handed to the grid model: the first page as
// the window shows it, also from the second half of the year) and the first page of the stock list and of the
// order points over 10,000 items with 200,000 further movements, with
// statistics gathered as the program gathers them.
#include "BenchBook.h"
#include "BenchCases.h"
#include "BenchItems.h"
#include "BigBook.h"

#include "core/Sql.h"
#include "core/Upgrade.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "inventory/stock/StockReportKinds.h"
#include "inventory/stock/engine/StockCard.h"
#include "inventory/stock/engine/StockReports.h"
#include "reports/ReportGridModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Items = 10000;
constexpr int Headers = 1000;
constexpr int BusyMovements = 100000;
constexpr int ListMovements = 200000;

struct Book
{
    Database *db = nullptr;
    qint64 busyItem = 0;
};

bool prepareBook(Book &b, QString *error)
{
    Database &db = *b.db;
    if (!BuildDatabaseSchema(db, SchemaKind::Period, error))
        return false;
    if (AddBenchItems(db, Items) <= 0)
        return false;
    const qint64 party =
        Sql::first(db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (1, 'p') RETURNING ID_HT"))
            .toInt();
    const QString headers =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F, Matn) "
            "SELECT 100000 + i, '1390/' || CASE WHEN 1 + (i % 360) / 30 < 10 THEN '0' ELSE '' END || "
            "CAST(1 + (i % 360) / 30 AS VARCHAR(2)) || '/' || CASE WHEN 1 + i % 30 < 10 THEN '0' ELSE '' END || "
            "CAST(1 + i % 30 AS VARCHAR(2)), ?, CASE WHEN i % 2 = 0 THEN 1 ELSE 2 END, 'doc' FROM n")
            .arg(Headers);
    if (!Sql::exec(db, headers, {party}))
        return false;
    // The busy item (the first), then 20 movements of each item.
    b.busyItem = Sql::first(db, QStringLiteral("SELECT MIN(ID_K) FROM A_Kala")).toInt();
    const QString lines = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, Date_FF) "
        "SELECT f.ID_F, %2, 1 + n.i % 3, 900 + n.i % 200, f.Noe_F, 1000 + n.i % 7, f.Date_F FROM n "
        "JOIN A_Faktor f ON f.Code_F = 100000 + 1 + n.i % %3 AND f.Noe_F = CASE WHEN (1 + n.i % %3) % 2 = 0 "
        "THEN 1 ELSE 2 END");
    if (!Sql::exec(db, lines.arg(BusyMovements).arg(QStringLiteral("?")).arg(Headers), {b.busyItem}))
        return false;
    if (!Sql::exec(db, lines.arg(ListMovements)
                           .arg(QStringLiteral("(SELECT MIN(ID_K) FROM A_Kala) + n.i % %1").arg(Items))
                           .arg(Headers)))
        return false;
    if (!RebuildMovementSums(db))
        return false;
    return GatherBigBookStatistics(db, error);
}

// The card as the window opens it: the balance brought forward, the
// ordered read and its first page walked.
void stockCardFirstPage(benchmark::State &state, Book *b, const StockCardFilter &filter)
{
    const StockCardQuery q = StockCardStatement(b->busyItem, filter);
    for (auto _ : state) {
        StockCardOpening opening;
        if (!StockCardBroughtForward(*b->db, b->busyItem, filter, &opening)) {
            state.SkipWithError("the balance brought forward failed");
            return;
        }
        ReportGridModel model;
        ShapeStockCard(model, filter, opening);
        if (!model.open(*b->db, q.sql, q.values) || model.rowCount() != ReportGridModel::PageRows) {
            state.SkipWithError("the card failed");
            return;
        }
    }
}

// The whole card walked (a print).
void stockCard(benchmark::State &state, Book *b)
{
    for (auto _ : state) {
        StockCard card;
        if (!BuildStockCard(*b->db, b->busyItem, StockCardFilter(), &card) || card.rows.size() < BusyMovements) {
            state.SkipWithError("the card failed");
            return;
        }
        benchmark::DoNotOptimize(card.rows.size());
    }
}

void firstPage(benchmark::State &state, Book *b, const ReportQuery &q)
{
    for (auto _ : state) {
        ReportGridModel model;
        if (!model.open(*b->db, q.sql, q.values)) {
            state.SkipWithError(qPrintable(model.lastError().text()));
            return;
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The first page of the stock list beside its plain statement: the items
// in code order, each with the raw sums of its lines on either side.
qint64 gridFirstPage(Database &db, const ReportQuery &q)
{
    ReportGridModel model;
    return model.open(db, q.sql, q.values) ? model.rowCount() : -1;
}

QString plainSums(const QString &table, const QString &kinds, const QString &term)
{
    return QStringLiteral("(SELECT SUM(%3) FROM %1 x WHERE x.ID_K = k.ID_K AND %2)").arg(table, kinds, term);
}

void addListPages(const QString &e, Book *b)
{
    QStringList sums;
    for (const QString &term : {QStringLiteral("x.Num_K"), QStringLiteral("x.Num_K * x.Price_M")}) {
        for (const QString &kinds : {QStringLiteral("x.Noe_FF IN (1, 7)"), QStringLiteral("x.Noe_FF IN (2, 6)")})
            sums << plainSums(QStringLiteral("A_FFaktor"), kinds, term);
        for (const QString &kinds : {QStringLiteral("x.Noe_AH = 2"), QStringLiteral("x.Noe_AH = 1")})
            sums << plainSums(QStringLiteral("A_HavaleS"), kinds, term);
    }
    ReportQuery plain;
    plain.sql = QStringLiteral("SELECT k.ID_K, k.Code_K, k.Name_K, ") + sums.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM A_Kala k ORDER BY k.Code_K");
    AddTimedCase(QStringLiteral("StockListPage/") + e + QStringLiteral("/builder"),
                 [b] { return gridFirstPage(*b->db, StockListQuery(RangeFilter())); }, 1.0);
    AddTimedCase(QStringLiteral("StockListPage/") + e + QStringLiteral("/plain"),
                 [b, plain] { return gridFirstPage(*b->db, plain); }, 1.0);
}

void registerEngine(const char *engine, Book *b)
{
    const QByteArray e(engine);
    addListPages(QString::fromLatin1(engine), b);
    benchmark::RegisterBenchmark(("StockCard/" + e + "/100000_movements_first_page").constData(),
                                 [b](benchmark::State &s) { stockCardFirstPage(s, b, StockCardFilter()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // From the year's second half: half the movements brought forward.
    StockCardFilter secondHalf;
    secondHalf.byDate = true;
    secondHalf.dateFrom = QStringLiteral("1390/07/01");
    secondHalf.dateTo = QStringLiteral("1390/12/29");
    benchmark::RegisterBenchmark(("StockCard/" + e + "/100000_movements_first_page_second_half").constData(),
                                 [b, secondHalf](benchmark::State &s) { stockCardFirstPage(s, b, secondHalf); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("StockCard/" + e + "/100000_movements_whole_card").constData(),
                                 [b](benchmark::State &s) { stockCard(s, b); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("StockList/" + e + "/10000_items_first_page").constData(),
                                 [b](benchmark::State &s) { firstPage(s, b, StockListQuery(RangeFilter())); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("OrderPoints/" + e + "/10000_items_first_page").constData(),
                                 [b](benchmark::State &s) { firstPage(s, b, OrderPointQuery(RangeFilter())); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The whole list read, as a print reads it.
    benchmark::RegisterBenchmark(("StockList/" + e + "/10000_items_all_rows").constData(),
                                 [b](benchmark::State &s) {
                                     for (auto _ : s) {
                                         ReportGridModel model;
                                         const ReportQuery q = StockListQuery(RangeFilter());
                                         if (!model.open(*b->db, q.sql, q.values) || !model.fetchAll())
                                             s.SkipWithError("the list failed");
                                         benchmark::DoNotOptimize(model.rowCount());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Book>> books;
    ForEachBenchEngine(
        [&](Database &db, const char *engine, QString *error) {
            auto b = std::make_unique<Book>();
            b->db = &db;
            if (!prepareBook(*b, error))
                return false;
            registerEngine(engine, b.get());
            books.push_back(std::move(b));
            return true;
        },
        [] {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            PrintBenchRatios();
        });
    return 0;
}
