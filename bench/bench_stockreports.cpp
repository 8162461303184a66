// Stock reports on a large book: the stock card of an item with 100,000
// invoice lines and 10,000 stock-note lines (MV_BENCH_LINES sets the
// invoice lines; read, walked and handed to the grid model: the first page
// as the window shows it, also from the second half of the year, and beside
// its plain statement) and the first page of the stock list and of the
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

const int Items = BenchSize(10000, 100);
const int Headers = BenchSize(1000, 360); // a document a day at least
const int BusyMovements = BenchSize(
    qEnvironmentVariableIsSet("MV_BENCH_LINES") ? qEnvironmentVariableIntValue("MV_BENCH_LINES") : 100000, 1000);
const int BusyNoteLines = BusyMovements / 10;
const int ListMovements = BenchSize(200000, 1000);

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
    // The busy item's stock notes: a tenth of its movements, in and out in
    // turn, over a hundred notes of the year.
    const QString notes = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
        "INSERT INTO A_Havale (Code_AH, Date_AH, Matn, Noe) "
        "SELECT 1000 + i, '1390/' || CASE WHEN 1 + (i * 3) / 30 < 10 THEN '0' ELSE '' END || "
        "CAST(1 + (i * 3) / 30 AS VARCHAR(2)) || '/' || CASE WHEN 1 + (i * 3) % 30 < 10 THEN '0' ELSE '' END || "
        "CAST(1 + (i * 3) % 30 AS VARCHAR(2)), 'note', 1 FROM n");
    const QString noteLines =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO A_HavaleS (ID_AH, ID_K, Num_K, Price_M, Noe_AH, Date_SAH) "
                       "SELECT h.ID_AH, ?, 1, 1000 + n.i % 7, 1 + n.i % 2, h.Date_AH FROM n "
                       "JOIN A_Havale h ON h.Code_AH = 1000 + 1 + n.i % 100")
            .arg(BusyNoteLines);
    if (!Sql::exec(db, notes) || !Sql::exec(db, noteLines, {b.busyItem}))
        return false;
    if (!RebuildMovementSums(db))
        return false;
    return GatherBigBookStatistics(db, error);
}

// The card as the window opens it: the balance brought forward, the
// ordered read and its first page walked. The rows shown; -1 on failure.
qint64 openStockCard(Book *b, const StockCardFilter &filter)
{
    const StockCardQuery q = StockCardStatement(b->db->dialect(), b->busyItem, filter);
    StockCardOpening opening;
    if (!StockCardBroughtForward(*b->db, b->busyItem, filter, &opening))
        return -1;
    ReportGridModel model;
    ShapeStockCard(model, filter, opening);
    return model.open(*b->db, q.sql, q.values) ? model.rowCount() : -1;
}

void stockCardFirstPage(benchmark::State &state, Book *b, const StockCardFilter &filter)
{
    for (auto _ : state) {
        if (openStockCard(b, filter) != ReportGridModel::PageRows) {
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
        if (!BuildStockCard(*b->db, b->busyItem, StockCardFilter(), &card) ||
            card.rows.size() < BusyMovements + BusyNoteLines) {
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
    AddTimedCase(
        QStringLiteral("StockListPage/") + e + QStringLiteral("/builder"),
        [b] { return gridFirstPage(*b->db, StockListQuery(RangeFilter())); }, 1.0);
    AddTimedCase(
        QStringLiteral("StockListPage/") + e + QStringLiteral("/plain"),
        [b, plain] { return gridFirstPage(*b->db, plain); }, 1.0);
}

// The card's first page beside its plain statement, the same rows in the
// same order as anyone would first write them (each movement joined to its
// document, one sort over both tables), and beside a floor: the item's
// invoice lines with their invoice's number and text read along their index
// in date order, without ordering a day's movements, which the card must.
void addCardPages(const QString &e, Book *b)
{
    ReportQuery plain;
    plain.sql = QStringLiteral(
        "SELECT l.ID_FF, l.ID_F, CASE l.Noe_FF WHEN 2 THEN 5 ELSE l.Noe_FF END, f.Code_F, l.Date_FF, f.Matn, "
        "CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE 0 END, CASE WHEN l.Noe_FF IN (1, 7) THEN l.Price_M ELSE 0 END, "
        "CASE WHEN l.Noe_FF IN (2, 6) THEN l.Num_K ELSE 0 END, CASE WHEN l.Noe_FF IN (2, 6) THEN l.Price_M ELSE 0 END "
        "FROM A_FFaktor l JOIN A_Faktor f ON f.ID_F = l.ID_F WHERE l.ID_K = ? AND l.Noe_FF IN (1, 2, 6, 7) "
        "UNION ALL "
        "SELECT s.ID_SAH, s.ID_AH, CASE s.Noe_AH WHEN 2 THEN 2 ELSE 3 END, h.Code_AH, s.Date_SAH, h.Matn, "
        "CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE 0 END, CASE WHEN s.Noe_AH = 2 THEN s.Price_M ELSE 0 END, "
        "CASE WHEN s.Noe_AH = 1 THEN s.Num_K ELSE 0 END, CASE WHEN s.Noe_AH = 1 THEN s.Price_M ELSE 0 END "
        "FROM A_HavaleS s JOIN A_Havale h ON h.ID_AH = s.ID_AH WHERE s.ID_K = ? AND s.Noe_AH IN (1, 2) "
        "ORDER BY 5, 3, 4, 1");
    plain.values = {b->busyItem, b->busyItem};
    ReportQuery floor;
    floor.sql = QStringLiteral("SELECT l.ID_FF, l.ID_F, l.Noe_FF, f.Code_F, l.Date_FF, f.Matn, l.Num_K, l.Price_M "
                               "FROM A_FFaktor l CROSS JOIN A_Faktor f WHERE f.ID_F = l.ID_F AND l.ID_K = ? "
                               "ORDER BY l.ID_K, l.Date_FF");
    floor.values = {b->busyItem};
    AddTimedCase(
        QStringLiteral("StockCardPage/") + e + QStringLiteral("/builder"),
        [b] { return openStockCard(b, StockCardFilter()); }, 1.0);
    AddTimedCase(
        QStringLiteral("StockCardPage/") + e + QStringLiteral("/plain"),
        [b, plain] { return gridFirstPage(*b->db, plain); }, 1.0);
    AddTimedCase(
        QStringLiteral("StockCardPage/") + e + QStringLiteral("/floor"),
        [b, floor] { return gridFirstPage(*b->db, floor); }, 1.0);
}

void registerEngine(const char *engine, Book *b)
{
    const QByteArray e(engine);
    addListPages(QString::fromLatin1(engine), b);
    addCardPages(QString::fromLatin1(engine), b);
    const auto add = [](const QByteArray &name, auto body) {
        BenchRuns(benchmark::RegisterBenchmark(name.constData(), body)->Unit(benchmark::kMillisecond)->UseRealTime());
    };
    add("StockCard/" + e + "/100000_movements_first_page",
        [b](benchmark::State &s) { stockCardFirstPage(s, b, StockCardFilter()); });
    // From the year's second half: half the movements brought forward.
    StockCardFilter secondHalf;
    secondHalf.byDate = true;
    secondHalf.dateFrom = QStringLiteral("1390/07/01");
    secondHalf.dateTo = QStringLiteral("1390/12/29");
    add("StockCard/" + e + "/100000_movements_first_page_second_half",
        [b, secondHalf](benchmark::State &s) { stockCardFirstPage(s, b, secondHalf); });
    add("StockCard/" + e + "/100000_movements_whole_card", [b](benchmark::State &s) { stockCard(s, b); });
    add("StockList/" + e + "/10000_items_first_page",
        [b](benchmark::State &s) { firstPage(s, b, StockListQuery(RangeFilter())); });
    add("OrderPoints/" + e + "/10000_items_first_page",
        [b](benchmark::State &s) { firstPage(s, b, OrderPointQuery(RangeFilter())); });
    // The whole list read, as a print reads it.
    add("StockList/" + e + "/10000_items_all_rows", [b](benchmark::State &s) {
        for (auto _ : s) {
            ReportGridModel model;
            const ReportQuery q = StockListQuery(RangeFilter());
            if (!model.open(*b->db, q.sql, q.values) || !model.fetchAll())
                s.SkipWithError("the list failed");
            benchmark::DoNotOptimize(model.rowCount());
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Book>> books;
    return ForEachBenchEngine(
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
            const int code = RunBenchmarks();
            PrintBenchRatios();
            return code;
        });
}
