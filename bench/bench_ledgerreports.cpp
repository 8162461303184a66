// The ledger reports on a big book (a year, about a thousand accounts on
// three levels, a million voucher lines), each beside the plain engine
// query that computes the same sums; the ratios are printed at the end.
#include "BenchBook.h"
#include "BigBook.h"

#include "core/Sql.h"
#include "ledger/accounts/engine/AccountTree.h"
#include "reports/ReportGridModel.h"
#include "reports/engine/LedgerReports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

// Mean milliseconds per case, for the ratios.
QMap<QString, QPair<double, int>> &timings()
{
    static QMap<QString, QPair<double, int>> t;
    return t;
}

// Reads every row of a statement; the number of rows.
qint64 readAll(Database &db, const QString &sql, const QVariantList &values)
{
    qint64 rows = 0;
    const DbResult r = Sql::forEach(db, sql, values, [&](const QSqlQuery &) {
        ++rows;
        return true;
    });
    return r.ok ? rows : -1;
}

void add(const QString &name, const std::function<qint64()> &work)
{
    auto *b = benchmark::RegisterBenchmark(name.toUtf8().constData(), [name, work](benchmark::State &state) {
        qint64 rows = 0;
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            rows = work();
            const double ms = t.nsecsElapsed() / 1e6;
            auto &entry = timings()[name];
            entry.first += ms;
            entry.second += 1;
            if (rows < 0) {
                state.SkipWithError("statement failed");
                break;
            }
            benchmark::DoNotOptimize(rows);
        }
        state.counters["rows"] = double(rows);
    });
    b->Unit(benchmark::kMillisecond);
    b->MinTime(2.0);
}

const char *const PlainTrialBalance =
    "SELECT ss.ID_H, SUM(ss.Bed), SUM(ss.Bes) FROM Sanad s CROSS JOIN SSanad ss "
    "WHERE ss.ID_S = s.ID_S AND s.BGN > 1 GROUP BY ss.ID_H";
const char *const PlainTree =
    "SELECT ss.ID_H, ss.ID_SFH, SUM(ss.Bed) - SUM(ss.Bes) FROM Sanad s CROSS JOIN SSanad ss "
    "WHERE ss.ID_S = s.ID_S AND s.BGN > 1 GROUP BY ss.ID_H, ss.ID_SFH";
const char *const PlainLedger =
    "SELECT s.Date_S, ss.ID_SS, ss.Bed, ss.Bes FROM SSanad ss CROSS JOIN Sanad s "
    "WHERE ss.ID_S = s.ID_S AND ss.ID_H = ? AND s.BGN > 1 AND s.Date_S BETWEEN ? AND ? ORDER BY s.Date_S, ss.ID_SS";
const char *const PlainOpening =
    "SELECT SUM(ss.Bed) - SUM(ss.Bes) FROM SSanad ss CROSS JOIN Sanad s "
    "WHERE ss.ID_S = s.ID_S AND ss.ID_H = ? AND s.BGN > 1 AND s.Date_S < ?";
const char *const PlainJournal =
    "SELECT ss.Sharh, s.Date_S, ss.Bes, ss.Bed, h.Name_H, h.Code_H, s.Code_S, 1, ss.ID_SS FROM Sanad s "
    "CROSS JOIN SSanad ss JOIN Norek h ON h.ID_H = ss.ID_H "
    "WHERE ss.ID_S = s.ID_S AND s.BGN > 1 AND s.Date_S BETWEEN ? AND ? ORDER BY s.Date_S, ss.ID_SS";

void registerEngine(const QString &engine, Database *db)
{
    const QString p = engine + QLatin1Char('/');
    add(QStringLiteral("TrialBalance/") + p + QStringLiteral("builder"), [db] {
        TrialBalance tb;
        return BuildTrialBalance(*db, TrialBalanceRequest(), &tb).ok ? qint64(tb.rows.size()) : -1;
    });
    add(QStringLiteral("TrialBalance/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(PlainTrialBalance), {}); });
    add(QStringLiteral("AccountTree/") + p + QStringLiteral("builder"), [db] {
        AccountTree tree;
        return BuildAccountTree(*db, TreeSign::All, &tree).ok ? qint64(tree.nodes.size()) : -1;
    });
    add(QStringLiteral("AccountTree/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(PlainTree), {}); });

    // One last-level account from the middle of the year on, with the
    // opening balance of what lies before.
    const QString leaf = Sql::first(*db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"),
                                    {BigBookFirstLeafId + 437})
                             .value()
                             .toString();
    add(QStringLiteral("Ledger/") + p + QStringLiteral("builder"), [db, leaf] {
        LedgerRequest r;
        r.subject.accountCode = leaf;
        r.range.byDate = true;
        r.range.dateFrom = QStringLiteral("1393/07/01");
        r.range.dateTo = QStringLiteral("1393/12/29");
        r.beforeDate = r.range.dateFrom;
        LedgerSummary sum;
        if (!SummarizeLedger(*db, r, &sum))
            return qint64(-1);
        const ReportQuery q = LedgerQuery(r, sum.opening);
        return readAll(*db, q.sql, q.values);
    });
    add(QStringLiteral("Ledger/") + p + QStringLiteral("plain"), [db] {
        const qint64 id = BigBookFirstLeafId + 437;
        if (!Sql::first(*db, QString::fromLatin1(PlainOpening), {id, QStringLiteral("1393/07/01")}).ok)
            return qint64(-1);
        return readAll(*db, QString::fromLatin1(PlainLedger),
                       {id, QStringLiteral("1393/07/01"), QStringLiteral("1393/12/29")});
    });

    add(QStringLiteral("MonthJournal/") + p + QStringLiteral("builder"), [db] {
        JournalRequest r;
        r.range.byDate = true;
        r.range.dateFrom = QStringLiteral("1393/05/01");
        r.range.dateTo = QStringLiteral("1393/05/31");
        const ReportQuery q = JournalQuery(JournalLines, r, false);
        return readAll(*db, q.sql, q.values);
    });
    add(QStringLiteral("MonthJournal/") + p + QStringLiteral("plain"), [db] {
        return readAll(*db, QString::fromLatin1(PlainJournal), {QStringLiteral("1393/05/01"), QStringLiteral("1393/05/31")});
    });

    // The whole year's journal in a report grid: the first page only.
    add(QStringLiteral("YearJournalFirstPage/") + p + QStringLiteral("grid"), [db] {
        ReportGridModel model;
        const ReportQuery q = JournalQuery(JournalLines, JournalRequest(), false);
        if (!model.open(*db, q.sql, q.values))
            return qint64(-1);
        return qint64(model.rowCount());
    });
}

void printRatios()
{
    std::printf("\n%-40s %12s %12s %8s\n", "report", "builder ms", "plain ms", "ratio");
    for (auto it = timings().cbegin(); it != timings().cend(); ++it) {
        if (!it.key().endsWith(QLatin1String("/builder")))
            continue;
        const QString base = it.key().left(it.key().size() - int(qstrlen("builder")));
        const auto plain = timings().constFind(base + QStringLiteral("plain"));
        if (plain == timings().cend() || plain->second == 0 || it->second == 0)
            continue;
        const double b = it->first / it->second, q = plain->first / plain->second;
        std::printf("%-40s %12.1f %12.1f %8.2f\n", qPrintable(base.chopped(1)), b, q, b / q);
    }
    for (auto it = timings().cbegin(); it != timings().cend(); ++it)
        if (it.key().endsWith(QLatin1String("/grid")))
            std::printf("%-40s %12.1f\n", qPrintable(it.key()), it->first / it->second);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // MV_BENCH_SQL prints the trial balance's statement (for a plan).
    if (qEnvironmentVariableIsSet("MV_BENCH_SQL")) {
        std::printf("%s\n", qPrintable(TrialBalanceQuery(TrialBalanceRequest()).sql));
        return 0;
    }
    BigBookSize size;
    if (qEnvironmentVariableIsSet("MV_BENCH_LINES"))
        size.lines = qEnvironmentVariableIntValue("MV_BENCH_LINES");

    QTemporaryDir folder;
    // MV_BENCH_KEEP keeps the SQLite book for a look (its path is printed).
    const bool keep = qEnvironmentVariableIsSet("MV_BENCH_KEEP");
    folder.setAutoRemove(!keep);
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
        QElapsedTimer t;
        t.start();
        if (!db->open(s) || !MakeBigBook(*db, size, &error)) {
            std::fprintf(stderr, "%s: no book: %s %s\n", engine, qPrintable(error), qPrintable(db->lastError().text()));
            continue;
        }
        std::fprintf(stderr, "%s: book of %d lines made in %lld ms\n", engine, size.lines, qint64(t.elapsed()));
        registerEngine(QString::fromLatin1(engine), db.get());
        books.push_back(std::move(db));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    books.clear();
    for (const ConnectionSettings &s : made) {
        if (keep && s.dialect == Dialect::SQLite)
            std::fprintf(stderr, "kept %s\n", qPrintable(s.database));
        else
            DropBenchDatabase(s);
    }
    return 0;
}
