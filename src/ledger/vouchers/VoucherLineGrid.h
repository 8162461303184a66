#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

class Database;
class QTableView;

// The voucher tools' grids: the report grid's filler (reached through the
// form framework's grid service) with the columns captioned by the window,
// the row number written into one column and rows coloured by the window.
// Amounts are read from the row data (raw), never from formatted text.
class LineGridProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QStringList captions;
    int rowNumberColumn = -1;
    // Background of a cell (invalid: the grid's own).
    std::function<QVariant(const LineGridProxy &grid, int row, int column)> background;

    // The stored value of a cell.
    QVariant raw(int row, int column) const;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// Fills `grid` with the rows of `sql`; `widths` are shares of the grid's
// width (0 hides a column). Null when the statement failed (reported by
// the filler) or no grid service is installed; the grid keeps its rows.
LineGridProxy *FillLineGrid(QTableView *grid, Database &db, const QString &sql, const QVariantList &values,
                            int debitColumn, int creditColumn, int fontColumns, const QStringList &captions,
                            const QList<double> &widths, int rowNumberColumn);

// The grid's proxy, or null.
LineGridProxy *LineGridOf(QTableView *grid);
// Number of data rows the grid holds now.
int LineGridRows(QTableView *grid);
