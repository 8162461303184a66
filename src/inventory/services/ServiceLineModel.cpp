/*
 * Presents the invoice lines held by the base model as a table of ready-made texts. Row numbers
 * come from the base class, and the line amount is worked out by the line itself whenever it is
 * asked for.
 */
#include "inventory/services/ServiceLineModel.h"

#include "inventory/services/ServicesTexts.h"
#include "ui/AmountFormat.h"

ServiceLineModel::ServiceLineModel(QObject *parent)
    : NumberedLinesModel(Numbering::ByPlace, parent)
{
}

int ServiceLineModel::columnCount(const QModelIndex &parent) const
{
    // A table cell has no children, so a valid parent must report no columns.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ServiceLineModel::data(const QModelIndex &index, int role) const
{
    // Display and edit roles get the same text; other roles get an empty value.
    if (!index.isValid() || index.row() >= m_lines.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const ServiceLine &l = m_lines.at(index.row());
    switch (index.column()) {
    case ColNo:
        return QString::number(number(index.row()));
    case ColKindCode:
        // A line saved without a kind shows none.
        return l.kindCode > 0 ? QString::number(l.kindCode) : QString();
    case ColKindName:
        return l.kindName;
    case ColLineText:
        return l.description;
    case ColUnitPrice:
        return FormatAmount(l.price);
    case ColQty:
        return QString::number(l.quantity);
    case ColLineAmount:
        return FormatAmount(l.amount());
    default:
        return {};
    }
}

QVariant ServiceLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    using namespace ServicesTexts;
    // The captions must stay in the order of the Column enum, one for each of its seven columns.
    static const QStringList headers{ColRow, ColCode, ColKind, ColText, ColPrice, ColQuantity, ColAmount};
    return headerText(headers, section, orientation, role);
}
