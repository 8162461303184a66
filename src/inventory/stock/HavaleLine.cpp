/*
 * Holds the lines of a stock note for a grid, lays out that grid and opens the line dialog over
 * the model. columns() is the single source for column count, headings, widths and hidden columns,
 * so the mode changes them together. put, append and setLines pass lines through shown(), so the
 * weights are worked out from the same six-decimal figures that the grid displays.
 */
#include "inventory/stock/HavaleLine.h"

#include "inventory/stock/engine/NoteMath.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_A_Havaleh_N.h"
#include "ui/FormControls.h"

#include <QHeaderView>
#include <QTableView>

using namespace StockTexts;

namespace {

struct Column
{
    QString header;
    // Design width; 0 marks a column that Setup hides.
    int twips;
};

// Five shared columns come first, then three more for a conversion or the hidden item id for other
// modes. The order must agree with the HavaleGridLayout constants that data() switches on.
QList<Column> columns(HavaleMode mode)
{
    QList<Column> out{{ColRow, 400}, {ColItemCode, 1300}, {ColItemName, 3300}, {ColUnit, 1000}, {ColQuantity, 1000}};
    if (mode == HavaleMode::Conversion)
        out << Column{ColWeight, 0} << Column{QString(), 0} << Column{ColWeight, 1000};
    else
        out << Column{QStringLiteral("ID_K"), 0};
    return out;
}

// To six decimals, as the grid shows it.
HavaleLineRecord shown(HavaleLineRecord line)
{
    // A quantity of 0.1234564 is held as 0.123456, so no digits beyond the visible ones enter
    // later sums.
    line.Num_K = NoteMath::ToDouble(NoteMath::Micro(line.Num_K));
    line.Vazn = NoteMath::ToDouble(NoteMath::Micro(line.Vazn));
    return line;
}

} // namespace

int HeaderWidth(const QTableView *grid, const QString &header)
{
    // The 24 pixels leave room around the heading's text.
    return grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) + 24;
}

namespace HavaleGridLayout {

// The model must already be on the grid, because widths and hiding apply only to columns that
// exist.
void Setup(QTableView *grid, HavaleMode mode)
{
    const QList<Column> all = columns(mode);
    for (int i = 0; i < all.size(); ++i) {
        grid->setColumnHidden(i, all.at(i).twips == 0);
        // The designed width, never narrower than the heading.
        if (all.at(i).twips > 0)
            grid->setColumnWidth(i, qMax(all.at(i).twips / 15, HeaderWidth(grid, all.at(i).header)));
    }
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(350 / 15);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(false);
}

int ItemIdColumn(HavaleMode mode)
{
    return mode == HavaleMode::Conversion ? ItemId : PlainItemId;
}

} // namespace HavaleGridLayout

HavaleLineModel::HavaleLineModel(HavaleMode mode, QObject *parent)
    : NumberedLinesModel(Numbering::ByPlaceWhenWritten, parent)
    , m_mode(mode)
{
}

int HavaleLineModel::columnCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent has no columns.
    return parent.isValid() ? 0 : int(columns(m_mode).size());
}

QVariant HavaleLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    using namespace HavaleGridLayout;
    const HavaleLineRecord &l = m_lines.at(index.row());
    const qint64 quantity = NoteMath::Micro(l.Num_K);
    const int column = index.column();
    // Tested before the switch because the id's place depends on the mode: in a plain note it is
    // the sixth column, where a conversion has the unit weight.
    if (column == ItemIdColumn(m_mode))
        return QString::number(l.ID_K);
    switch (column) {
    case Row:
        return QString::number(number(index.row()));
    case Code:
        return l.Code_K;
    case Name:
        return l.Name_K;
    case Unit:
        return l.Name_VH;
    case Quantity:
        return NoteMath::Text(quantity);
    case Weight:
        return NoteMath::Text(NoteMath::Micro(l.Vazn));
    case LineWeight:
        // The line weight is worked out on each request and not stored: 2.5 units of 0.4 each give
        // 1.
        return NoteMath::Text(NoteMath::MulMicro(quantity, NoteMath::Micro(l.Vazn)));
    default:
        return {};
    }
}

QVariant HavaleLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QList<Column> all = columns(m_mode);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= all.size())
        return {};
    return all.at(section).header;
}

// Announces the line through linePut, with the row it ended up in, so listeners can react to it.
int HavaleLineModel::put(const HavaleLineRecord &line, int editRow)
{
    const int row = NumberedLinesModel::put(shown(line), editRow);
    emit linePut(row);
    return row;
}

// Adds a line without emitting linePut, unlike put.
void HavaleLineModel::append(const HavaleLineRecord &line)
{
    NumberedLinesModel::put(shown(line));
}

void HavaleLineModel::setLines(const QList<HavaleLineRecord> &lines)
{
    QList<HavaleLineRecord> held;
    for (const HavaleLineRecord &l : lines)
        held.append(shown(l));
    NumberedLinesModel::setLines(held);
}

// Hands over the quantity and unit weight of each line as held, so hidden columns count just as
// visible ones do.
qint64 HavaleLineModel::productWeight() const
{
    QList<NoteMath::WeightedLine> weighted;
    for (const HavaleLineRecord &l : m_lines)
        weighted.append({NoteMath::Micro(l.Num_K), NoteMath::Micro(l.Vazn)});
    return NoteMath::ProductWeight(weighted);
}

namespace {

// The dialog lives on the stack and works on `lines` by reference. ShowForm has to return only
// after it closes, since the count of written lines is read next.
int openDialog(QWidget *owner, HavaleLineModel &lines, int row, const HeldByNote &held)
{
    frm_A_Havaleh_N dialog(lines, row, held, owner);
    ShowForm(&dialog, true);
    return dialog.linesWritten();
}

} // namespace

// Row -1 tells the dialog to add new lines.
int NewHavaleLine(QWidget *owner, HavaleLineModel &lines, const HeldByNote &held)
{
    return openDialog(owner, lines, -1, held);
}

int EditHavaleLine(QWidget *owner, HavaleLineModel &lines, int row, const HeldByNote &held)
{
    // Without this check a row of -1, as when nothing is selected, would open the dialog for new
    // lines instead of an edit.
    if (row < 0 || row >= lines.rowCount())
        return 0;
    return openDialog(owner, lines, row, held);
}
