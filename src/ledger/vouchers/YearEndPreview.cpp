/*
 * Builds the read-only grid and locked total boxes of the year-end preview and fills them from a
 * list of lines. The header labels, the width table and the cells made for each line share one
 * order of nine columns, so a column moved in one of them must move in the others. A refill
 * replaces rows and totals together, and nothing is remembered between calls.
 */
#include "ledger/vouchers/YearEndPreview.h"

#include "ledger/vouchers/VouchersTexts.h"
#include "ui/AmountFormat.h"
#include "ui/GridColumns.h"
#include "ui/Z_Price.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget *NewYearEndGrid(QWidget *form)
{
    using namespace YText;
    auto *grid = new QTableWidget(0, 9, form);
    grid->setObjectName(QStringLiteral("MSH"));
    grid->setHorizontalHeaderLabels(
        {QString::fromUtf16(ColRow), QString::fromUtf16(ColCode), QString::fromUtf16(ColName),
         QString::fromUtf16(ColSarfasl), QString::fromUtf16(ColSarfaslName), QString::fromUtf16(ColDebit),
         QString::fromUtf16(ColCredit), QString::fromUtf16(ColProject), QString::fromUtf16(ColCostCentre)});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    // Widths in header order, divided by 15 with the fraction dropped: 400 gives 26 pixels, 4000
    // gives 266.
    const int twips[] = {400, 1000, 4000, 1000, 1600, 1250, 1250, 500, 500};
    for (int c = 0; c < 9; ++c)
        grid->setColumnWidth(c, twips[c] / 15);
    // The account's name takes what the others leave, so the last columns
    // stay in sight.
    SetGridElasticColumn(grid, 2);
    return grid;
}

Z_Price *NewTotalBox(QWidget *form, const char *name)
{
    auto *box = new Z_Price(form);
    box->setObjectName(QLatin1String(name));
    box->SetLocked(true);
    return box;
}

void FillYearEndPreview(QTableWidget *grid, const QList<YearEndLine> &lines, Z_Price *debit, Z_Price *credit,
                        Z_Price *difference)
{
    // Going through zero rows drops the old items first, so nothing of an earlier fill is left
    // behind.
    grid->setRowCount(0);
    grid->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const YearEndLine &l = lines.at(row);
        const QStringList cells = {
            QString::number(row + 1), l.accountCode,          l.accountName, l.sarfaslCode,   l.sarfaslName,
            FormatAmount(l.debit),    FormatAmount(l.credit), l.projectCode, l.costCentreCode};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
    }
    if (lines.isEmpty()) {
        // Nothing to take out: the totals stay empty.
        for (Z_Price *box : {debit, credit, difference})
            box->SetText(QString());
        // Leaving here keeps the boxes blank instead of showing three zeros.
        return;
    }
    const VoucherTotals t = TotalsOf(lines);
    debit->SetPrice(double(t.debit));
    credit->SetPrice(double(t.credit));
    difference->SetPrice(double(t.difference()));
}
