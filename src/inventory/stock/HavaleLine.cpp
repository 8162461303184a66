#include "inventory/stock/HavaleLine.h"

#include "inventory/stock/engine/NoteMath.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_A_Havaleh_N.h"
#include "ui/FormControls.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace StockTexts;

int HeaderWidth(const QTableWidget *grid, const QString &header)
{
    return grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) + 24;
}

namespace HavaleGridLayout {

void Setup(QTableWidget *grid, HavaleMode mode)
{
    struct Column
    {
        QString header;
        int twips;
    };
    QList<Column> columns{
        {ColRow, 400}, {ColItemCode, 1300}, {ColItemName, 3300}, {ColUnit, 1000}, {ColQuantity, 1000}};
    if (mode == HavaleMode::Conversion)
        columns << Column{ColWeight, 0} << Column{QString(), 0} << Column{ColWeight, 1000};
    else
        columns << Column{QStringLiteral("ID_K"), 0};
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const Column &c : std::as_const(columns))
        headers << c.header;
    grid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnHidden(i, columns.at(i).twips == 0);
        // The designed width, never narrower than the heading.
        if (columns.at(i).twips > 0)
            grid->setColumnWidth(i, qMax(columns.at(i).twips / 15, HeaderWidth(grid, columns.at(i).header)));
    }
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(350 / 15);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(false);
}

QString Cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget *grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

int ItemIdColumn(HavaleMode mode)
{
    return mode == HavaleMode::Conversion ? ItemId : PlainItemId;
}

} // namespace HavaleGridLayout

qint64 SumHavaleColumn(const QTableWidget *grid, int column)
{
    qint64 total = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        total += NoteMath::MicroOfText(HavaleGridLayout::Cell(grid, r, column));
    return NoteMath::RoundToFourPlaces(total);
}

void WriteHavaleRow(QTableWidget *grid, int row, HavaleMode mode, const HavaleLineRecord &line)
{
    using namespace HavaleGridLayout;
    const qint64 quantity = NoteMath::Micro(line.Num_K);
    SetCell(grid, row, Row, QString::number(row + 1));
    SetCell(grid, row, Code, line.Code_K);
    SetCell(grid, row, Name, line.Name_K);
    SetCell(grid, row, Unit, line.Name_VH);
    SetCell(grid, row, Quantity, NoteMath::Text(quantity));
    if (mode == HavaleMode::Conversion) {
        const qint64 weight = NoteMath::Micro(line.Vazn);
        SetCell(grid, row, Weight, NoteMath::Text(weight));
        SetCell(grid, row, ItemId, QString::number(line.ID_K));
        SetCell(grid, row, LineWeight, NoteMath::Text(NoteMath::MulMicro(quantity, weight)));
    } else {
        SetCell(grid, row, PlainItemId, QString::number(line.ID_K));
    }
}

int PutHavaleLine(QTableWidget *grid, HavaleMode mode, const HavaleLineRecord &line, int editRow)
{
    if (!grid)
        return -1;
    using namespace HavaleGridLayout;
    int row = editRow;
    if (row < 0 || row >= grid->rowCount()) {
        row = grid->rowCount();
        grid->insertRow(row);
    }
    WriteHavaleRow(grid, row, mode, line);
    if (mode == HavaleMode::Conversion) {
        if (QWidget *total = FindControl(grid->window(), QStringLiteral("TxTBes")))
            SetControlProperty(total, "text", NoteMath::Text(SumHavaleColumn(grid, LineWeight)));
    }
    grid->setCurrentCell(row, Code);
    return row;
}

namespace {

int openDialog(QTableWidget *grid, int row, HavaleMode mode, const HavaleLineRecord &line, const HeldByNote &held)
{
    frm_A_Havaleh_N dialog(grid, row, line, mode, held, grid ? grid->window() : nullptr);
    ShowForm(&dialog, true);
    return dialog.linesWritten();
}

} // namespace

int NewHavaleLine(QTableWidget *grid, HavaleMode mode, const HeldByNote &held)
{
    return openDialog(grid, -1, mode, HavaleLineRecord{}, held);
}

int EditHavaleLine(QTableWidget *grid, int row, HavaleMode mode, const HavaleLineRecord &line,
                   const HeldByNote &held)
{
    return openDialog(grid, row, mode, line, held);
}
