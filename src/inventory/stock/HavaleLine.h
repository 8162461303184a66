#pragma once

#include "inventory/invoices/FaktorLine.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QTableView;
class QWidget;

// One line of a stock-note grid as the line dialog (frm_A_Havaleh_N) fills
// it and the lines model of the window that opened it holds it. Passed by
// value: the dialog gets the model and the row it edits, nothing is shared
// through globals. The model's mode decides the grid's layout and whether
// the dialog tests the stock.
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

// The grids of the note windows. The header is the view's own, so the data
// rows start at 0; the row column counts them from 1.
namespace HavaleGridLayout {
// Columns of a conversion note's product grid.
enum ConversionColumn { Row = 0, Code = 1, Name = 2, Unit = 3, Quantity = 4, Weight = 5, ItemId = 6, LineWeight = 7 };
// Columns of the production note's and the formula's grid: the item id in 5.
inline constexpr int PlainItemId = 5;
// Widths (twips; 0 hides), rows and selection of a grid showing a lines
// model of `mode`.
void Setup(QTableView *grid, HavaleMode mode);
int ItemIdColumn(HavaleMode mode);
} // namespace HavaleGridLayout

// The width a column needs to show its heading, in pixels.
int HeaderWidth(const QTableView *grid, const QString &header);

// The lines of a stock-note window in the layout of its mode, the item id
// (and for a conversion note the weight of one unit) hidden. Quantities and
// weights are held as the grid shows them, to six decimals. A row written
// takes the number of its place; deleting one renumbers nothing until the
// note is read again.
class HavaleLineModel : public NumberedLinesModel<HavaleLineRecord>
{
    Q_OBJECT
public:
    explicit HavaleLineModel(HavaleMode mode, QObject *parent = nullptr);

    HavaleMode mode() const { return m_mode; }
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The line dialog's save: writes `line` over row `editRow`, or as a new
    // last row for -1 (or a row that is not there); returns the row
    // written, which linePut names too.
    int put(const HavaleLineRecord &line, int editRow = -1);
    // A new last row no dialog wrote (a formula's line).
    void append(const HavaleLineRecord &line);
    void setLines(const QList<HavaleLineRecord> &lines);

    // The products' weight total, each line quantity x weight of one unit,
    // kept to four decimals; in millionths.
    qint64 productWeight() const;

signals:
    // A row the line dialog wrote, for the window to make it current.
    void linePut(int row);

private:
    HavaleMode m_mode;
};

// How much of an item the stored note being edited already takes out, so
// that the dialog's stock test counts it as available.
using HeldByNote = std::function<double(qint64 itemId)>;

// Opens the dialog modally over `owner` for new lines, or over row `row` of
// `lines`. Returns how many lines it wrote.
int NewHavaleLine(QWidget *owner, HavaleLineModel &lines, const HeldByNote &held = {});
int EditHavaleLine(QWidget *owner, HavaleLineModel &lines, int row, const HeldByNote &held = {});
