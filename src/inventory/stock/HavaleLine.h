#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QTableWidget;
class QWidget;

// One line of a stock-note grid as the line dialog (frm_A_Havaleh_N) fills
// it and the grid of the window that opened it holds it. Passed by value:
// the dialog gets the grid and the row it edits, nothing is shared through
// globals. The caller's mode decides the grid's layout and whether the
// dialog tests the stock.
enum class HavaleMode {
    Conversion = 4, // products of a conversion note: weight columns and total
    Production = 5, // consumed materials: the stock is tested
    Plain = 8       // formula materials
};

struct HavaleLineRecord
{
    qint64 ID_K = 0;
    QString Code_K;
    QString Name_K;
    QString Name_VH;
    double Num_K = 0;
    double Vazn = 0;
};
// Writes `line` into row `row` of `grid` in the layout of `mode`.
void WriteHavaleRow(QTableWidget *grid, int row, HavaleMode mode, const HavaleLineRecord &line);
// Writes `line` over row `editRow` of `grid`, or as a new last row for -1
// (or a row that is not there), in the layout of `mode`, and makes it the
// current row; for a conversion note also the window's product-weight total
// TxTBes. Returns the row written.
int PutHavaleLine(QTableWidget *grid, HavaleMode mode, const HavaleLineRecord &line, int editRow = -1);

// How much of an item the stored note being edited already takes out, so
// that the dialog's stock test counts it as available.
using HeldByNote = std::function<double(qint64 itemId)>;

// Opens the dialog modally over the grid's window for new lines, or over row
// `row` of the grid, which holds `line`. Returns how many lines it wrote.
int NewHavaleLine(QTableWidget *grid, HavaleMode mode, const HeldByNote &held = {});
int EditHavaleLine(QTableWidget *grid, int row, HavaleMode mode, const HavaleLineRecord &line,
                   const HeldByNote &held = {});

// The width a column needs to show its heading, in pixels.
int HeaderWidth(const QTableWidget *grid, const QString &header);

// The grids of the note windows. The header is the table's own, so the
// data rows start at 0; the row column counts them from 1.
namespace HavaleGridLayout {
// Columns of a conversion note's product grid.
enum ConversionColumn { Row = 0, Code = 1, Name = 2, Unit = 3, Quantity = 4, Weight = 5, ItemId = 6, LineWeight = 7 };
// Columns of the production note's and the formula's grid: the item id in 5.
inline constexpr int PlainItemId = 5;
// Headers, widths (twips; 0 hides) and an empty grid for the mode.
void Setup(QTableWidget *grid, HavaleMode mode);
QString Cell(const QTableWidget *grid, int row, int column);
void SetCell(QTableWidget *grid, int row, int column, const QString &text);
int ItemIdColumn(HavaleMode mode);
} // namespace HavaleGridLayout

// The sum of a grid column over its rows, each cell read as its leading
// number (empty and letters as 0), kept to four decimals; exact decimals,
// in millionths.
qint64 SumHavaleColumn(const QTableWidget *grid, int column);
