/*
 * Holds the voucher window's lines as a table model and turns them into cell texts for the view
 * and VoucherLine records for the save. The columns of SanadGrid tie the parts together: the width
 * table, the header table and cellText all follow that enum. Edits enter through put, insertLine
 * and removeLine, which tell the view what moved and then emit linesChanged, while setLines
 * replaces everything by a model reset.
 */
#include "ledger/vouchers/VoucherGrid.h"

#include "ledger/vouchers/VouchersTexts.h"
#include "ui/AmountFormat.h"

#include <QBrush>
#include <QColor>
#include <QTableView>

// Carries over the ids, amounts and text; account, sub-heading, project and cost centre codes and
// the account name serve the display only and are left behind.
VoucherLine SabtLine::toVoucherLine() const
{
    VoucherLine l;
    l.accountId = ID_H;
    l.description = Sharh;
    l.debit = Bed;
    l.credit = Bes;
    l.sarfaslLinkId = ID_SFH;
    l.projectId = ID_Pr;
    l.costCentreId = ID_Hz;
    // A source of 0 or less is saved as SourceLedger.
    l.source = Source > 0 ? Source : SourceLedger;
    l.documentId = ID_SA;
    l.matchGroup = Mach;
    l.dissolveMatch = dissolveMatch;
    return l;
}

namespace SanadGrid {

namespace {
// One entry per column in the order of the enum, so a new or moved column needs its width changed
// here too.
constexpr int Twips[ColumnCount] = {400, 1000, 700, 0, 8000, 1250, 1250, 0, 0, 0, 0, 0, 500, 500, 0, 0};
}

void Setup(QTableView *grid)
{
    for (int c = 0; c < ColumnCount; ++c) {
        // Called for the visible columns as well, so one that was hidden before is shown again.
        grid->setColumnHidden(c, Twips[c] == 0);
        // At 96 dots per inch a pixel is 15 twips: 400 becomes 26 pixels and 8000 becomes 533.
        if (Twips[c] > 0)
            grid->setColumnWidth(c, Twips[c] / 15);
    }
}

qint64 NumberOf(const QString &text)
{
    QString digits;
    // Reads from the left and stops at the first character that does not belong to a number.
    // "-1,250" gives -1250, "12-3" gives 12 and "75 x9" gives 75.
    for (const QChar c : text.trimmed()) {
        // digitValue turns Persian or Arabic digits into plain ones, which the conversion at the
        // end can read.
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (c == u',')
            continue;
        else if (c == u'-' && digits.isEmpty())
            digits += c;
        else
            break;
    }
    // A lone minus and a number too large for 64 bits also give 0.
    return digits.toLongLong();
}

} // namespace SanadGrid

using namespace SanadGrid;

namespace {

QString idText(qint64 v)
{
    return QString::number(v);
}

// A project or cost centre that is not set leaves its code empty.
QString codeText(qint64 v)
{
    return v ? QString::number(v) : QString();
}

QString cellText(const SabtLine &l, int row, int column)
{
    // Names such as Bed, Sharh, Source and Mach mean columns here, while the same names after `l.`
    // are the line's fields.
    switch (column) {
    case Row:
        // Worked out from the position and not stored in the line, so it cannot disagree with the
        // row's place.
        return QString::number(row + 1);
    case CodeH:
        return l.Code_H;
    case CodeSF:
        return l.Code_SF;
    case NameKol:
        return l.Name_Kol;
    case Sharh:
        return l.Sharh;
    case Bed:
        return FormatAmount(l.Bed);
    case Bes:
        return FormatAmount(l.Bes);
    case IdH:
        return idText(l.ID_H);
    case IdSFH:
        return idText(l.ID_SFH);
    case IdPr:
        return idText(l.ID_Pr);
    case IdHz:
        return idText(l.ID_Hz);
    case Source:
        return idText(l.Source);
    case CodePr:
        return codeText(l.Code_Pr);
    case CodeHz:
        return codeText(l.Code_Hz);
    case IdSA:
        return idText(l.ID_SA);
    case Mach:
        // Group 12 shows as "12", or as "X12" once the line was edited; a line with no group shows
        // nothing, or only the "X".
        return (l.dissolveMatch ? QStringLiteral("X") : QString()) + codeText(l.Mach);
    default:
        return {};
    }
}

} // namespace

SabtLineModel::SabtLineModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int SabtLineModel::rowCount(const QModelIndex &parent) const
{
    // The cells of a table have no children, so a valid parent must report no rows.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int SabtLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SabtLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::ForegroundRole) {
        if (index.column() == Bed)
            return QBrush(QColor(0, 0, 255));
        if (index.column() == Bes)
            return QBrush(QColor(255, 0, 0));
        return {};
    }
    // Editing gets the same formatted text as display, so amounts read through this role are text;
    // NumberOf turns such text back into a number.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return cellText(m_lines.at(index.row()), index.row(), index.column());
}

QVariant SabtLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    using namespace VText;
    // Follows the order of the Column enum. Some captions appear twice because a code and its id
    // have separate columns.
    static const char16_t *const headers[ColumnCount] = {
        ColRow,     ColAccountCode, ColSarfasl,    ColAccountName, ColDescription, ColDebit,      ColCredit, ColCode,
        ColSarfasl, ColProject,     ColCostCentre, ColSource,      ColProject,     ColCostCentre, ColAuto,   ColMatch};
    // The section is checked before it indexes the table; row headers and other roles are left to
    // the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf16(headers[section]);
}

int SabtLineModel::put(const SabtLine &line, int editRow)
{
    // With three lines, row 1 is overwritten and 1 returned, while -1 or 3 appends and returns 3.
    // Both ways emit linesChanged once, the second through insertLine.
    if (editRow >= 0 && editRow < m_lines.size()) {
        m_lines[editRow] = line;
        emit dataChanged(index(editRow, 0), index(editRow, ColumnCount - 1));
        emit linesChanged();
        return editRow;
    }
    const int row = int(m_lines.size());
    insertLine(row, line);
    return row;
}

void SabtLineModel::insertAt(int row, const SabtLine &line)
{
    // Bounded before beginInsertRows, which needs a valid position: with four lines, row 9 becomes
    // 4 and appends, and -2 becomes 0.
    row = qBound(0, row, int(m_lines.size()));
    beginInsertRows({}, row, row);
    m_lines.insert(row, line);
    endInsertRows();
    // The numbers of the rows below move on.
    if (row + 1 < m_lines.size())
        emit dataChanged(index(row + 1, Row), index(int(m_lines.size()) - 1, Row));
}

void SabtLineModel::insertLine(int row, const SabtLine &line)
{
    insertAt(row, line);
    emit linesChanged();
}

void SabtLineModel::insertBlank(int row)
{
    // Goes to insertAt directly and so emits no linesChanged: a row without an account adds
    // nothing to what is saved.
    insertAt(row, SabtLine{});
}

void SabtLineModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    // `row` is now the line that moved up, so numbers are refreshed from there down. After
    // removing the last row there is nothing to refresh.
    if (row < m_lines.size())
        emit dataChanged(index(row, Row), index(int(m_lines.size()) - 1, Row));
    emit linesChanged();
}

bool SabtLineModel::hasLines() const
{
    for (const SabtLine &l : m_lines)
        if (l.isLine())
            return true;
    return false;
}

QList<VoucherLine> SabtLineModel::voucherLines() const
{
    QList<VoucherLine> out;
    out.reserve(m_lines.size());
    // Entry i of the result is grid row i, because blank rows are kept.
    for (const SabtLine &l : m_lines)
        out.append(l.toVoucherLine());
    return out;
}

void SabtLineModel::setLines(const QList<SabtLine> &lines)
{
    // A reset makes the views drop their selection and stored indexes, since the old rows no
    // longer mean anything.
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

qint64 SabtLineModel::totalDebit() const
{
    // Added up again at each call, so no running total has to be kept in step with the edits.
    qint64 sum = 0;
    for (const SabtLine &l : m_lines)
        sum += l.Bed;
    return sum;
}

qint64 SabtLineModel::totalCredit() const
{
    qint64 sum = 0;
    for (const SabtLine &l : m_lines)
        sum += l.Bes;
    return sum;
}
