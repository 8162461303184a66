#pragma once

#include "ledger/vouchers/engine/Vouchers.h"

#include <QString>

class QTableWidget;

// The line grid of the voucher window (MSH): one row per line, sixteen
// columns. Ids and codes that are not set read "0" or empty; column 15 holds
// the matching group, or "X" and the group for a line whose matching the
// next save dissolves. A row whose account id is empty is a blank row that
// the save skips.
namespace SanadGrid {
enum Column {
    Row = 0,
    CodeH = 1,
    CodeSF = 2,
    NameKol = 3,
    Sharh = 4,
    Bed = 5,
    Bes = 6,
    IdH = 7,
    IdSFH = 8,
    IdPr = 9,
    IdHz = 10,
    Source = 11,
    CodePr = 12,
    CodeHz = 13,
    IdSA = 14,
    Mach = 15,
    ColumnCount = 16
};

// Headers and widths (twips; 0 hides the column) of an empty grid.
void Setup(QTableWidget *grid);
// The text of a cell ("" for a missing one).
QString Cell(const QTableWidget *grid, int row, int column);
void SetCell(QTableWidget *grid, int row, int column, const QString &text);
// A line row: its account id is set.
bool IsLine(const QTableWidget *grid, int row);
bool HasLines(const QTableWidget *grid);
// Writes 1..n into column 0.
void Renumber(QTableWidget *grid);
// The number a cell shows ("1,250" reads 1250; empty and letters read 0).
qint64 NumberOf(const QString &text);
// The matching group of a row, with or without its "X".
qint64 MatchGroupOf(const QTableWidget *grid, int row);
// The line a row holds, for the save.
VoucherLine LineOf(const QTableWidget *grid, int row);
} // namespace SanadGrid

// The total of an amount column over every row of a grid: each cell read as
// an amount (group separators allowed, empty is 0) and rounded to rials.
qint64 SumGridColumn(const QTableWidget *grid, int column);
