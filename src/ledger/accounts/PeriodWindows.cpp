/*
 * Fills a read-only, single-selection grid with the periods and gives the period windows helpers
 * to read a row's id back and to add buttons. FillPeriodGrid writes the id as text into column 1,
 * and PeriodIdAt parses it from there, so the two must agree on that column.
 */
#include "ledger/accounts/PeriodWindows.h"

#include "core/DataAccess.h"
#include "core/Database.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

int FillPeriodGrid(QTableWidget *grid, Database &main, const QStringList &headers, const QList<int> &widths)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, main,
                            QStringLiteral("SELECT ID_Dore, Code_Dore, Name_Dore FROM H_Dore ORDER BY Code_Dore")))
        return -1;
    grid->clear();
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A width of 0 hides the column, and 1500 twips become 100 pixels. Columns without an entry in
    // widths keep their current width.
    for (int c = 0; c < widths.size() && c < headers.size(); ++c) {
        grid->setColumnHidden(c, widths[c] == 0);
        grid->setColumnWidth(c, widths[c] / 15); // twips to pixels
    }
    // clear() removes the items but keeps the row count, so the old rows have to be dropped
    // separately.
    grid->setRowCount(0);
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        grid->insertRow(row);
        const QStringList cells = {QString::number(row + 1), rs.value(0).toString(), rs.value(1).toString(),
                                   rs.value(2).toString()};
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(row, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
    }
    return row;
}

int PeriodIdAt(QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = row >= 0 && row < grid->rowCount() ? grid->item(row, 1) : nullptr;
    // Text that is not a number also gives 0.
    return item ? item->text().toInt() : 0;
}

QPushButton *AddFormButton(QWidget *form, QBoxLayout *row, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, form);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}
