#pragma once

#include "core/Database.h"

#include <QString>
#include <functional>

// Large synthetic books for the benchmarks, generated in the database by
// one recursive statement so that setting up stays quick.

// Engines to measure: SQLite always, PostgreSQL when MV_PG_HOST (with
// MV_PG_PORT and MV_PG_USER) names a server.
bool BenchHasPostgres();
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
// out, said on stderr); then `run`; then the databases closed and dropped.
void ForEachBenchEngine(const std::function<bool(Database &db, const char *engine, QString *error)> &prepare,
                        const std::function<void()> &run);
