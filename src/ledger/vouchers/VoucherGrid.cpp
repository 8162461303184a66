#include "ledger/vouchers/VoucherGrid.h"

#include "core/Amount.h"
#include "ledger/vouchers/VouchersTexts.h"

#include <QHeaderView>
#include <QTableWidget>

#include <stdexcept>

namespace SanadGrid {

void Setup(QTableWidget *grid)
{
    using namespace VText;
    const char16_t *headers[ColumnCount] = {
        ColRow,     ColAccountCode, ColSarfasl,    ColAccountName, ColDescription, ColDebit,      ColCredit, ColCode,
        ColSarfasl, ColProject,     ColCostCentre, ColSource,      ColProject,     ColCostCentre, ColAuto,   ColMatch};
    static const int widths[ColumnCount] = {400, 1000, 700, 0, 8000, 1250, 1250, 0, 0, 0, 0, 0, 500, 500, 0, 0};
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(ColumnCount);
    QStringList labels;
    for (const char16_t *h : headers)
        labels << QString::fromUtf16(h);
    grid->setHorizontalHeaderLabels(labels);
    for (int c = 0; c < ColumnCount; ++c) {
        grid->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            grid->setColumnWidth(c, widths[c] / 15);
    }
}

QString Cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    if (column == Bed || column == Bes)
        item->setForeground(column == Bed ? QColor(0, 0, 255) : QColor(255, 0, 0));
}

bool IsLine(const QTableWidget *grid, int row)
{
    return row >= 0 && row < grid->rowCount() && NumberOf(Cell(grid, row, IdH)) > 0;
}

bool HasLines(const QTableWidget *grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (IsLine(grid, r))
            return true;
    return false;
}

void Renumber(QTableWidget *grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        SetCell(grid, r, Row, QString::number(r + 1));
}

qint64 NumberOf(const QString &text)
{
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (c == u',')
            continue;
        else if (c == u'-' && digits.isEmpty())
            digits += c;
        else
            break;
    }
    return digits.toLongLong();
}

qint64 MatchGroupOf(const QTableWidget *grid, int row)
{
    QString text = Cell(grid, row, Mach).trimmed();
    if (text.startsWith(u'X', Qt::CaseInsensitive))
        text.remove(0, 1);
    return NumberOf(text);
}

VoucherLine LineOf(const QTableWidget *grid, int row)
{
    VoucherLine l;
    l.accountId = NumberOf(Cell(grid, row, IdH));
    l.description = Cell(grid, row, Sharh);
    try {
        l.debit = RoundAmount(Cell(grid, row, Bed));
        l.credit = RoundAmount(Cell(grid, row, Bes));
    } catch (const std::overflow_error &) {
        l.debit = l.credit = 0;
    }
    l.sarfaslLinkId = NumberOf(Cell(grid, row, IdSFH));
    l.projectId = NumberOf(Cell(grid, row, IdPr));
    l.costCentreId = NumberOf(Cell(grid, row, IdHz));
    const qint64 source = NumberOf(Cell(grid, row, Source));
    l.source = source > 0 ? int(source) : SourceLedger;
    l.documentId = NumberOf(Cell(grid, row, IdSA));
    l.matchGroup = MatchGroupOf(grid, row);
    l.dissolveMatch = Cell(grid, row, Mach).trimmed().startsWith(u'X', Qt::CaseInsensitive);
    return l;
}

} // namespace SanadGrid

qint64 SumGridColumn(const QTableWidget *grid, int column)
{
    if (!grid)
        return 0;
    qint64 sum = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
        try {
            sum += RoundAmount(SanadGrid::Cell(grid, r, column));
        } catch (const std::overflow_error &) {
        }
    }
    return sum;
}
