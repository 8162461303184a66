// Opening a report grid over a ledger of a million lines: the model reads
// its first page, not the table.
#include "BenchBook.h"
#include "BigBook.h"

#include "core/Sql.h"
#include "reports/ReportGridModel.h"
#include "reports/engine/LedgerReports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int LedgerLines = 1000000;

const QString AllLines = QStringLiteral("SELECT ID, Code_Acc, Date_Sa, Sharh, Bed, Bes FROM Bench_Lines ORDER BY ID");
const QString OneAccount = QStringLiteral(
    "SELECT ID, Code_Acc, Date_Sa, Sharh, Bed, Bes FROM Bench_Lines WHERE Code_Acc = ? AND ID > ? ORDER BY ID");

// Mean milliseconds of the first-page cases, for the table at the end.
QMap<QString, QPair<double, int>> &firstPages()
{
    static QMap<QString, QPair<double, int>> t;
    return t;
}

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

// A first-page case on the big book: `work` gives the rows on screen (-1
// when it failed); its mean time goes into the table at the end.
void addFirstPage(const QString &name, const std::function<qint64()> &work)
{
    auto *b = benchmark::RegisterBenchmark(name.toUtf8().constData(), [name, work](benchmark::State &state) {
        qint64 rows = 0;
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            rows = work();
            auto &entry = firstPages()[name];
            entry.first += t.nsecsElapsed() / 1e6;
            entry.second += 1;
            if (rows < 0) {
                state.SkipWithError("statement failed");
                break;
            }
            benchmark::DoNotOptimize(rows);
        }
        state.counters["rows_read"] = double(rows);
    });
    BenchRuns(b->Unit(benchmark::kMillisecond), 1.0);
}

// The first page as the grid took it before it read PostgreSQL through a
// cursor: the statement itself run on a connection of its own in a
// read-only transaction, a page of it read, and the connection closed under
// the unfinished statement. The server plans such a statement for its
// whole result.
qint64 plainStatementFirstPage(const ConnectionSettings &s, const ReportQuery &q)
{
    auto own = std::make_unique<Database>();
    if (!own->open(s))
        return -1;
    QSqlQuery begin(own->sql());
    if (!begin.exec(own->dialect() == Dialect::PostgreSQL ? QStringLiteral("BEGIN TRANSACTION READ ONLY")
                                                         : QStringLiteral("BEGIN")))
        return -1;
    QSqlQuery query(own->sql());
    query.setForwardOnly(true);
    if (q.values.isEmpty()) {
        if (!query.exec(q.sql))
            return -1;
    } else {
        bool ok = query.prepare(q.sql);
        for (int i = 0; ok && i < q.values.size(); ++i)
            query.bindValue(i, q.values.at(i));
        if (!ok || !query.exec())
            return -1;
    }
    qint64 rows = 0;
    while (rows < ReportGridModel::PageRows && query.next())
        ++rows;
    // Finishing the statement would read the rest of it.
    own.reset();
    return rows;
}

void registerEngine(const char *engine, Database *db)
{
    const auto add = [&](const char *what, bool bound, bool readAll) {
        auto *b = benchmark::RegisterBenchmark(
            (QByteArray("OpenReportGrid/") + engine + "/" + what).constData(),
            [db, bound, readAll](benchmark::State &state) { openGrid(state, db, bound, readAll); });
        BenchRuns(b->Unit(benchmark::kMillisecond), 0, readAll ? 3 : 0);
    };
    add("all_lines", false, false);
    add("one_account_bound", true, false);
    add("all_lines_read_all", false, true);

    // The whole year's journal of the big book, and one account's ledger
    // over the year (values bound), as the report window opens them.
    const QString p = QString::fromLatin1(engine) + QLatin1Char('/');
    const ReportQuery journal = JournalQuery(JournalLines, JournalRequest(), false);
    addFirstPage(QStringLiteral("YearJournalFirstPage/") + p + QStringLiteral("grid"), [db, journal] {
        ReportGridModel model;
        return model.open(*db, journal.sql, journal.values) ? qint64(model.rowCount()) : -1;
    });
    addFirstPage(QStringLiteral("YearJournalFirstPage/") + p + QStringLiteral("plain_statement"),
                 [db, journal] { return plainStatementFirstPage(db->settings(), journal); });

    LedgerRequest ledger;
    ledger.subject.accountCode =
        Sql::first(*db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {BigBookFirstLeafId + 437})
            .value()
            .toString();
    addFirstPage(QStringLiteral("YearLedgerFirstPage/") + p + QStringLiteral("grid"), [db, ledger] {
        LedgerSummary sum;
        if (!SummarizeLedger(*db, ledger, &sum))
            return qint64(-1);
        const ReportQuery q = LedgerQuery(ledger, sum);
        ReportGridModel model;
        return model.open(*db, q.sql, q.values) ? qint64(model.rowCount()) : -1;
    });
    addFirstPage(QStringLiteral("YearLedgerFirstPage/") + p + QStringLiteral("plain_statement"), [db, ledger] {
        LedgerSummary sum;
        if (!SummarizeLedger(*db, ledger, &sum))
            return qint64(-1);
        return plainStatementFirstPage(db->settings(), LedgerQuery(ledger, sum));
    });
}

void printFirstPages()
{
    std::printf("\n%-44s %10s\n", "first page on screen", "ms");
    for (auto it = firstPages().cbegin(); it != firstPages().cend(); ++it)
        if (it->second > 0)
            std::printf("%-44s %10.1f\n", qPrintable(it.key()), it->first / it->second);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const BigBookSize size = BenchBigBookSize(LedgerLines);
    return ForEachBenchEngine(
        [&size](Database &db, const char *engine, QString *error) {
            QElapsedTimer t;
            t.start();
            if (!MakeBigBook(db, size, error) || !GenerateLedgerLines(db, size.lines, error))
                return false;
            std::fprintf(stderr, "%s: books of %d lines made in %lld ms\n", engine, size.lines, qint64(t.elapsed()));
            registerEngine(engine, &db);
            return true;
        },
        [] {
            const int code = RunBenchmarks();
            printFirstPages();
            return code;
        });
}
