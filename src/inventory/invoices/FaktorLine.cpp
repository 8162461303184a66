/*
 * Converts between the editor's grid lines and the engine's invoice lines and costs, and
 * implements the table models of both grids. The base model keeps the row numbers in a list
 * parallel to the subclass's m_lines. Rows are therefore added, removed and reloaded through its
 * wrappers, which put the subclass's change between Qt's begin and end calls, keep both lists
 * equally long and emit linesChanged last. The data methods then read the number from one list and
 * the contents from the other.
 */
#include "inventory/invoices/FaktorLine.h"

#include "inventory/invoices/FaktorTexts.h"
#include "ui/AmountFormat.h"

#include <QHash>

// The unit name Name_VH has no counterpart in InvoiceLine and is dropped here.
InvoiceLine FaktorLine::toInvoiceLine() const
{
    InvoiceLine out;
    out.itemId = ID_K;
    out.itemCode = Code_K;
    out.itemName = Name_K;
    out.quantity = Num_K;
    out.price = Price;
    out.discount = Takhfif;
    out.returnedCost = Price_M;
    out.sourceLineId = sourceLineId;
    return out;
}

// Name_VH stays empty, so a caller that wants the unit shown has to fill it in afterwards.
FaktorLine FaktorLine::fromInvoiceLine(const InvoiceLine &line)
{
    FaktorLine out;
    out.ID_K = line.itemId;
    out.Code_K = line.itemCode;
    out.Name_K = line.itemName;
    out.Num_K = line.quantity;
    out.Price = line.price;
    out.Takhfif = line.discount;
    out.Price_M = line.returnedCost;
    out.sourceLineId = line.sourceLineId;
    return out;
}

// --- numbered rows

NumberedRowsModel::NumberedRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

NumberedRowsModel::NumberedRowsModel(Numbering numbering, QObject *parent)
    : QAbstractTableModel(parent)
    , m_numbering(numbering)
{
}

int NumberedRowsModel::rowCount(const QModelIndex &parent) const
{
    // Rows of a table have no children, so a valid parent must report 0.
    return parent.isValid() ? 0 : int(m_numbers.size());
}

// The callback must add exactly one row at the end; otherwise the numbers and the lines no longer
// match.
void NumberedRowsModel::appendNumbered(const std::function<void()> &append)
{
    const int row = int(m_numbers.size());
    beginInsertRows({}, row, row);
    append();
    // Take rows numbered 1, 2, 3 with the second deleted, leaving 1 and 3. AfterLast gives the
    // next row 3 + 1 = 4; the other modes give its place, 2 + 1 = 3. An empty grid starts at 1 in
    // each mode.
    m_numbers.append(m_numbering == Numbering::AfterLast && !m_numbers.isEmpty() ? m_numbers.last() + 1 : row + 1);
    endInsertRows();
    emit linesChanged();
}

void NumberedRowsModel::removeNumbered(int row, const std::function<void()> &remove)
{
    // A row out of range, such as -1 for no selection, changes nothing and the callback isn't run.
    if (row < 0 || row >= m_numbers.size())
        return;
    beginRemoveRows({}, row, row);
    remove();
    m_numbers.removeAt(row);
    endRemoveRows();
    // Emitted after endRemoveRows, so a listener that reads the lines for its totals finds the
    // model consistent.
    emit linesChanged();
}

// count must equal the number of rows the callback leaves behind; the numbering restarts at 1 and
// closes gaps left by deletions.
void NumberedRowsModel::resetNumbered(int count, const std::function<void()> &reset)
{
    beginResetModel();
    reset();
    m_numbers.clear();
    for (int i = 1; i <= count; ++i)
        m_numbers.append(i);
    endResetModel();
    emit linesChanged();
}

void NumberedRowsModel::rowChanged(int row)
{
    // Only this mode renumbers on writing: the row at index 2 becomes 3 even if it showed 4
    // before. In the other modes an edited row keeps its number.
    if (m_numbering == Numbering::ByPlaceWhenWritten && row >= 0 && row < m_numbers.size())
        m_numbers[row] = row + 1;
    // Reports the whole row, since one edit can change several cells, the computed amount among
    // them.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit linesChanged();
}

namespace {

QVariant alignment(bool number)
{
    return number ? QVariant(Qt::AlignVCenter | Qt::AlignLeft) : QVariant(Qt::AlignVCenter | Qt::AlignRight);
}

} // namespace

QVariant NumberedRowsModel::headerText(const QStringList &headers, int section, Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers.size())
        return {};
    return headers.at(section);
}

// --- item lines

FaktorLineModel::FaktorLineModel(QObject *parent)
    : NumberedLinesModel(parent)
{
}

int FaktorLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FaktorLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    // Answered before the role filter below, which lets only display and edit through. The range
    // test relies on quantity, price, discount and amount being neighbours in the Column enum.
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column() >= ColQuantity && index.column() <= ColAmount);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const FaktorLine &l = m_lines.at(index.row());
    switch (index.column()) {
    case ColRow:
        return QString::number(number(index.row()));
    case ColCode:
        return l.Code_K;
    case ColName:
        return l.Name_K;
    case ColUnit:
        return l.Name_VH;
    case ColQuantity:
        // Fifteen significant digits hide binary rounding tails and 'g' drops trailing zeros: 0.1
        // + 0.2 shows as 0.3 and 3.0 as 3.
        return QString::number(l.Num_K, 'g', 15);
    case ColPrice:
        return FormatAmount(l.Price);
    case ColDiscount:
        return FormatAmount(l.Takhfif);
    case ColAmount:
        // Worked out on each read and not stored, so it follows any change of quantity, price or
        // discount.
        return FormatAmount(LineAmount(l.toInvoiceLine()));
    case ColItemId:
        return QString::number(l.ID_K);
    case ColCostPrice:
        return QString::number(l.Price_M);
    default:
        return {};
    }
}

QVariant FaktorLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Listed in the order of the Column enum; the two empty headings belong to the hidden item id
    // and cost price.
    static const QStringList headers = {FaktorTexts::ColRow,
                                        FaktorTexts::ColCode,
                                        FaktorTexts::ColName,
                                        FaktorTexts::ColUnit,
                                        FaktorTexts::ColQuantity,
                                        FaktorTexts::ColPrice,
                                        FaktorTexts::ColDiscount,
                                        FaktorTexts::ColAmount,
                                        QString(),
                                        QString()};
    return headerText(headers, section, orientation, role);
}

int FaktorLineModel::columnTwips(int column)
{
    // The visible widths add up to 10000 twips. A column added to the enum without a width here
    // gets 0 and is hidden.
    static const int twips[ColumnCount] = {400, 1300, 3300, 1000, 1000, 1000, 1000, 1000, 0, 0};
    return column >= 0 && column < ColumnCount ? twips[column] : 0;
}

QList<InvoiceLine> FaktorLineModel::invoiceLines() const
{
    QList<InvoiceLine> out;
    out.reserve(m_lines.size());
    for (const FaktorLine &l : m_lines)
        out.append(l.toInvoiceLine());
    return out;
}

void FaktorLineModel::setInvoiceLines(const QList<InvoiceLine> &lines)
{
    QList<FaktorLine> converted;
    converted.reserve(lines.size());
    for (const InvoiceLine &l : lines)
        converted.append(FaktorLine::fromInvoiceLine(l));
    // Goes through setLines, so the loaded rows are numbered from 1 and linesChanged is emitted
    // once, not per line.
    setLines(converted);
}

// --- cost lines

FaktorCostModel::FaktorCostModel(QObject *parent)
    : NumberedLinesModel(parent)
{
}

int FaktorCostModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FaktorCostModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    // Only the amount is aligned as a number; the cost code is aligned like text.
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column() == ColAmount);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const FaktorCost &c = m_lines.at(index.row());
    switch (index.column()) {
    case ColRow:
        return QString::number(number(index.row()));
    case ColCode:
        return QString::number(c.code);
    case ColName:
        return c.name;
    case ColAmount:
        return FormatAmount(c.amount);
    case ColText:
        return c.text;
    default:
        return {};
    }
}

QVariant FaktorCostModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headers = {FaktorTexts::ColRow, FaktorTexts::ColCostCode, FaktorTexts::ColCostName,
                                        FaktorTexts::ColCostAmount, FaktorTexts::ColCostText};
    return headerText(headers, section, orientation, role);
}

int FaktorCostModel::columnTwips(int column)
{
    static const int twips[ColumnCount] = {300, 300, 1100, 900, 1280};
    return column >= 0 && column < ColumnCount ? twips[column] : 0;
}

QList<InvoiceCost> FaktorCostModel::invoiceCosts() const
{
    QList<InvoiceCost> out;
    // The fields are matched by position, and InvoiceCost takes the text before the amount, the
    // reverse of FaktorCost. The cost kind's name is left out, as it can be found again from the
    // code.
    for (const FaktorCost &c : m_lines)
        out.append({c.code, c.text, c.amount});
    return out;
}

void FaktorCostModel::setInvoiceCosts(const QList<InvoiceCost> &costs, const QHash<int, QString> &names)
{
    // The rows are rebuilt inside the callback so that views see the reset as one step. A code
    // missing from names gives a row with an empty name.
    resetNumbered(int(costs.size()), [&] {
        m_lines.clear();
        for (const InvoiceCost &c : costs)
            m_lines.append({c.code, names.value(c.code), c.amount, c.description});
    });
}
