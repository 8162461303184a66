#include "inventory/invoices/FaktorLine.h"

#include "inventory/invoices/FaktorTexts.h"
#include "ui/AmountFormat.h"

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

FaktorLineModel::FaktorLineModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &FaktorLineModel::linesChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &FaktorLineModel::linesChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &FaktorLineModel::linesChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &FaktorLineModel::linesChanged);
}

int FaktorLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int FaktorLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FaktorLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const FaktorLine &l = m_lines.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() >= ColQuantity && index.column() <= ColAmount
                   ? QVariant(Qt::AlignVCenter | Qt::AlignLeft)
                   : QVariant(Qt::AlignVCenter | Qt::AlignRight);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ColRow:
        return QString::number(m_numbers.at(index.row()));
    case ColCode:
        return l.Code_K;
    case ColName:
        return l.Name_K;
    case ColUnit:
        return l.Name_VH;
    case ColQuantity:
        return QString::number(l.Num_K, 'g', 15);
    case ColPrice:
        return FormatAmount(l.Price);
    case ColDiscount:
        return FormatAmount(l.Takhfif);
    case ColAmount:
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const headers[ColumnCount] = {FaktorTexts::ColRow,
                                                     FaktorTexts::ColCode,
                                                     FaktorTexts::ColName,
                                                     FaktorTexts::ColUnit,
                                                     FaktorTexts::ColQuantity,
                                                     FaktorTexts::ColPrice,
                                                     FaktorTexts::ColDiscount,
                                                     FaktorTexts::ColAmount,
                                                     "",
                                                     ""};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(headers[section]);
}

int FaktorLineModel::columnTwips(int column)
{
    static const int twips[ColumnCount] = {400, 1300, 3300, 1000, 1000, 1000, 1000, 1000, 0, 0};
    return column >= 0 && column < ColumnCount ? twips[column] : 0;
}

int FaktorLineModel::put(const FaktorLine &line, int editRow)
{
    if (editRow >= 0 && editRow < m_lines.size()) {
        m_lines[editRow] = line;
        emit dataChanged(index(editRow, 0), index(editRow, ColumnCount - 1));
        return editRow;
    }
    const int row = int(m_lines.size());
    // Deleting a row renumbers nothing, so a new row takes the number after
    // the last one shown rather than repeating one.
    const int number = m_numbers.isEmpty() ? 1 : m_numbers.last() + 1;
    beginInsertRows({}, row, row);
    m_lines.append(line);
    m_numbers.append(number);
    endInsertRows();
    return row;
}

FaktorLine FaktorLineModel::line(int row) const
{
    return row >= 0 && row < m_lines.size() ? m_lines.at(row) : FaktorLine{};
}

void FaktorLineModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    m_numbers.removeAt(row);
    endRemoveRows();
}

void FaktorLineModel::clear()
{
    beginResetModel();
    m_lines.clear();
    m_numbers.clear();
    endResetModel();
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
    setLines(converted);
}

void FaktorLineModel::setLines(const QList<FaktorLine> &lines)
{
    beginResetModel();
    m_lines = lines;
    m_numbers.clear();
    for (int i = 1; i <= lines.size(); ++i)
        m_numbers.append(i);
    endResetModel();
}
