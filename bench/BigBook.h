#pragma once

#include "core/Database.h"

#include <QString>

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
struct BigBookSize
{
    int lines = 1000000;
    int linesPerVoucher = 10; // even, so that every voucher balances
    int leavesPerParent = 9;  // leaves under each level-2 account (1..999)
    QString year = QStringLiteral("1393");
};

// Fills an empty period database whose schema is built (BuildDatabaseSchema
// with SchemaKind::Period). False with the reason in `error`.
bool FillBigBook(Database &db, const BigBookSize &size = {}, QString *error = nullptr);

// Builds the period schema on an open, empty database, then fills it.
bool MakeBigBook(Database &db, const BigBookSize &size = {}, QString *error = nullptr);

// The number of last-level accounts and the first leaf's ID_H.
inline int BigBookLeaves(const BigBookSize &size) { return 100 * size.leavesPerParent; }
inline constexpr int BigBookFirstLeafId = 111;
