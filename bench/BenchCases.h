#pragma once

// What the report benchmarks share: cases timed per call, and the table of
// each case ("<what>/<engine>/builder") beside its plain statement
// ("<what>/<engine>/plain") with the ratio, and beside a floor
// ("<what>/<engine>/floor") where one is measured.

#include "BenchBook.h"

#include "core/Sql.h"
#include "reports/engine/LedgerReports.h"

#include <QElapsedTimer>
#include <QMap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

// Mean milliseconds per case: the sum and the number of calls.
inline QMap<QString, QPair<double, int>> &BenchTimings()
{
    static QMap<QString, QPair<double, int>> t;
    return t;
}

inline void NoteBenchTiming(const QString &name, double ms)
{
    auto &entry = BenchTimings()[name];
    entry.first += ms;
    entry.second += 1;
}

// Reads every row of a statement; the number of rows, -1 on failure.
inline qint64 ReadAllRows(Database &db, const QString &sql, const QVariantList &values = {})
{
    qint64 rows = 0;
    const DbResult r = Sql::forEach(db, sql, values, [&](const QSqlQuery &) {
        ++rows;
        return true;
    });
    return r.ok ? rows : -1;
}

// Registers `work` (the rows it read, -1 on failure), each call timed.
inline void AddTimedCase(const QString &name, const std::function<qint64()> &work, double minTime)
{
    auto *b = benchmark::RegisterBenchmark(name.toUtf8().constData(), [name, work](benchmark::State &state) {
        qint64 rows = 0;
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            rows = work();
            NoteBenchTiming(name, t.nsecsElapsed() / 1e6);
            if (rows < 0) {
                state.SkipWithError("statement failed");
                break;
            }
            benchmark::DoNotOptimize(rows);
        }
        state.counters["rows"] = double(rows);
    });
    BenchRuns(b->Unit(benchmark::kMillisecond)->UseRealTime(), minTime);
}

// Each builder beside its plain statement, then the cases without one.
inline void PrintBenchRatios()
{
    std::printf("\n%-40s %12s %12s %8s\n", "case", "program ms", "plain ms", "ratio");
    const auto &t = BenchTimings();
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        if (it->second == 0 || it.key().endsWith(QLatin1String("/plain")) || it.key().endsWith(QLatin1String("/floor")))
            continue;
        const double b = it->first / it->second;
        const QString base = it.key().section(QLatin1Char('/'), 0, -2);
        const auto plain = t.constFind(base + QStringLiteral("/plain"));
        if (!it.key().endsWith(QLatin1String("/builder")) || plain == t.cend() || plain->second == 0)
            std::printf("%-40s %12.3f\n", qPrintable(it.key()), b);
        else {
            const double q = plain->first / plain->second;
            std::printf("%-40s %12.3f %12.3f %8.2f\n", qPrintable(base), b, q, b / q);
        }
        // A floor beside the plain statement: the least any statement reads
        // for the same first page.
        const auto floor = t.constFind(base + QStringLiteral("/floor"));
        if (it.key().endsWith(QLatin1String("/builder")) && floor != t.cend() && floor->second != 0) {
            const double f = floor->first / floor->second;
            std::printf("%-40s %12.3f %12.3f %8.2f\n", qPrintable(base + QStringLiteral(" floor")), b, f, b / f);
        }
    }
}

// The ledger of one account over the second half of `year`, with the
// opening balance of the first.
inline LedgerRequest HalfYearLedger(const QString &accountCode, const QString &year)
{
    LedgerRequest r;
    r.subject.accountCode = accountCode;
    r.range.byDate = true;
    r.range.dateFrom = year + QStringLiteral("/07/01");
    r.range.dateTo = year + QStringLiteral("/12/29");
    r.beforeDate = r.range.dateFrom;
    return r;
}
