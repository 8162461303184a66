#pragma once

#include "core/Database.h"

#include <QList>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

// Large synthetic books for the benchmarks, generated in the database by
// one recursive statement so that setting up stays quick.

// Engines to measure: SQLite always, PostgreSQL when MV_PG_HOST (with
// MV_PG_PORT and MV_PG_USER) names a server.
bool BenchHasPostgres();

// A smoke run (MV_BENCH_SMOKE set; the tests run every benchmark so): a
// small book, every case once, on the one engine MV_TEST_ENGINE names
// ("postgres", else SQLite), and an exit code that says whether every case
// ran. Nothing is timed that matters.
bool BenchSmoke();
// A size of the book: `full`, or `small` in a smoke run.
int BenchSize(int full, int small);
// The engines of this run (see BenchHasPostgres and BenchSmoke).
QList<Dialect> BenchEngines();
// A book or a case that could not be made: said on stderr, and the run
// fails.
void NoteBenchFailure(const QString &what);
// How often a case runs: for at least `minTime` seconds, or `iterations`
// times, or as the library decides (both 0); once in a smoke run.
benchmark::internal::Benchmark *BenchRuns(benchmark::internal::Benchmark *b, double minTime = 0, int iterations = 0);
// Runs the cases the command line selects and shuts the library down. The
// exit code: 1 when a case failed, a book was missing or (in a smoke run)
// no case ran; else 0.
int RunBenchmarks();
// A new, empty database of that engine for this run (an SQLite file under
// `folder`, a PostgreSQL database named after the process).
ConnectionSettings BenchDatabase(Dialect dialect, const QString &folder);
// The server's maintenance database (PostgreSQL), as MV_PG_HOST names it.
ConnectionSettings BenchServer();
// Removes what BenchDatabase made.
void DropBenchDatabase(const ConnectionSettings &settings);

// Bench_Lines: `rows` voucher-like lines (ID, Code_Acc, Date_Sa, Sharh,
// Bed, Bes) in ID order. False with the reason in `error`.
bool GenerateLedgerLines(Database &db, int rows, QString *error);

// A statement profile for finding where a benchmark's time goes: while one
// lives, every statement of the quiet path is counted by its text, and the
// time until the next statement starts is charged to it (so it includes the
// C++ work that follows). Printed to stderr when it ends. Installed only
// when MV_BENCH_TRACE is set.
class StatementProfile
{
public:
    explicit StatementProfile(const char *title);
    ~StatementProfile();
    StatementProfile(const StatementProfile &) = delete;
    StatementProfile &operator=(const StatementProfile &) = delete;

private:
    struct Impl;
    Impl *d = nullptr;
};

// A fresh database of each engine measured, opened and handed to `prepare`
// (which fills it and registers its benchmarks; false: that engine is left
// out, and the run fails); then `run`; then the databases closed and
// dropped. Answers what `run` answers (an exit code).
int ForEachBenchEngine(const std::function<bool(Database &db, const char *engine, QString *error)> &prepare,
                       const std::function<int()> &run);
