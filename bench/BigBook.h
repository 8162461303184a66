#pragma once

#include "core/Database.h"

#include <QString>
#include <memory>
#include <vector>

// A big synthetic book of one fiscal year in a period database, for the
// benchmarks of the reports and closings. Everything is made in the
// database by a few set-based statements, so a million lines take seconds.
//
// What it holds (ids are fixed, so a benchmark can name them):
// - three account levels (H_Sath ids 1, 2, 3; segment lengths 1, 2, 3):
//   ten level-1 accounts "0".."9" (ID_H 1..10), ten level-2 accounts under
//   each (ID_H 11..110, code a + bb), and `leavesPerParent` last-level
//   accounts under each of those (ID_H from 111, code a + bb + ccc, ccc
//   from "001"): 900 leaves and 1,010 accounts by default;
// - 50 sub-headings (ID_SF 1..50, codes "101".."150"), each leaf linked to
//   two of them (ID_SFH 2k+1 and 2k+2 for the k-th leaf);
// - 20 projects and 10 cost centres (ids from 1);
// - `lines` voucher lines (ID_SS 1..lines) in vouchers of
//   `linesPerVoucher` lines (ID_S = Code_S = 1..), dated over the year
//   `year` in voucher order; each voucher balances (pairs of a debit and a
//   credit line of one amount); one voucher in 20 is temporary (BGN 1), one
//   in three of the rest permanent, the others definitive. A third of the
//   lines carry no sub-heading; one in 7 a project, one in 11 a cost centre.
//   Each line carries its voucher's state and date, as the vouchers engine
//   writes them.
struct BigBookSize
{
    int lines = 1000000;
    int linesPerVoucher = 10; // even, so that every voucher balances
    int leavesPerParent = 9;  // leaves under each level-2 account (1..999)
    QString year = QStringLiteral("1393");
    bool statistics = true; // gathered once the book is filled
};

// The size of this run: MV_BENCH_LINES lines when set, else `lines`; a small
// book in a smoke run (BenchSmoke).
BigBookSize BenchBigBookSize(int lines = 1000000);

// The planner's statistics of a filled book, gathered as a running program
// has them.
bool GatherBigBookStatistics(Database &db, QString *error = nullptr);

// Fills an empty period database whose schema is built (BuildDatabaseSchema
// with SchemaKind::Period). False with the reason in `error`.
bool FillBigBook(Database &db, const BigBookSize &size = {}, QString *error = nullptr);

// Builds the period schema on an open, empty database, then fills it.
bool MakeBigBook(Database &db, const BigBookSize &size = {}, QString *error = nullptr);

// Opens the big book on `db`. When MV_BENCH_BOOK names one, that book (an
// SQLite file of that name in the temporary folder, or a PostgreSQL database)
// is reused when it is there, brought up to the current schema, and kept
// afterwards (`kept` true); otherwise a new book is made under `folder` (see
// BenchDatabase) for this run. Returns where it is; `db` is closed on failure.
ConnectionSettings OpenBigBook(Database &db, Dialect dialect, const QString &folder, const BigBookSize &size,
                               bool *kept, QString *error = nullptr);

// The book of every engine to measure (SQLite, and PostgreSQL when
// BenchHasPostgres()), each opened by OpenBigBook with the time it took
// printed; an engine without a book is left out. `made` receives the books
// made for this run only, for DropBenchDatabase at the end.
struct OpenedBook
{
    QString engine; // "sqlite" or "postgres"
    std::unique_ptr<Database> db;
};
std::vector<OpenedBook> OpenBigBooks(const QString &folder, const BigBookSize &size,
                                     std::vector<ConnectionSettings> &made);

// The number of last-level accounts and the first leaf's ID_H.
inline int BigBookLeaves(const BigBookSize &size) { return 100 * size.leavesPerParent; }
inline constexpr int BigBookFirstLeafId = 111;
