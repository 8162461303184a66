/*
 * Lays a layer of captions, row numbers and colours over the model that the grid service's filler
 * puts into a table view. A refill notes the old layer's source, lets the filler install its
 * model, wraps that model and then retires the noted one. The other functions find the layer again
 * through the view's model.
 */
#include "ledger/vouchers/VoucherLineGrid.h"

#include "ui/GridColumns.h"
#include "ui/frmSQL.h"

#include <QHeaderView>
#include <QTableView>

QVariant LineGridProxy::raw(int row, int column) const
{
    return sourceModel() ? sourceModel()->index(row, column).data(Qt::UserRole) : QVariant();
}

QVariant LineGridProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions.at(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QVariant LineGridProxy::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // View row 0 shows as "1", and as the integer 1 under UserRole; raw() reads the source model
    // and so never sees this number.
    if (index.column() == rowNumberColumn) {
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::UserRole)
            return index.row() + 1;
    }
    if (role == Qt::BackgroundRole && background) {
        const QVariant b = background(*this, index.row(), index.column());
        if (b.isValid())
            return b;
    }
    return QIdentityProxyModel::data(index, role);
}

LineGridProxy *LineGridOf(QTableView *grid)
{
    return grid ? qobject_cast<LineGridProxy *>(grid->model()) : nullptr;
}

int LineGridRows(QTableView *grid)
{
    return grid && grid->model() ? grid->model()->rowCount() : 0;
}

LineGridProxy *FillLineGrid(QTableView *grid, Database &db, const QString &sql, const QVariantList &values,
                            int debitColumn, int creditColumn, int fontColumns, const QStringList &captions,
                            const QList<double> &widths, int rowNumberColumn)
{
    if (!GridHooks().fillReportGrid)
        return nullptr;
    // Taken before the filler runs, because afterwards the view no longer leads to the old source.
    LineGridProxy *before = LineGridOf(grid);
    QAbstractItemModel *beforeSource = before ? before->sourceModel() : nullptr;
    if (!GridHooks().fillReportGrid(grid, db, sql, values, true, debitColumn, creditColumn, fontColumns, true))
        return nullptr;
    auto *proxy = new LineGridProxy(grid);
    proxy->captions = captions;
    proxy->rowNumberColumn = rowNumberColumn;
    proxy->setSourceModel(grid->model());
    grid->setModel(proxy);
    // A source with another parent is left to its owner.
    if (beforeSource && beforeSource->parent() == grid)
        beforeSource->deleteLater();
    // A viewport of 100 pixels or less gives way to the grid's full width. A share of 0.25 of 800
    // makes 200 pixels.
    const int total = qMax(1, grid->viewport()->width() > 100 ? grid->viewport()->width() : grid->width());
    int widest = -1;
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColumnHidden(c, widths.at(c) <= 0);
        if (widths.at(c) > 0)
            grid->setColumnWidth(c, int(widths.at(c) * total));
        // The strict comparison keeps the first of equal shares: 0.2, 0.4, 0.4 picks column 1.
        if (widths.at(c) > 0 && (widest < 0 || widths.at(c) > widths.at(widest)))
            widest = c;
    }
    // The widest column gives way to cells that need more than their share,
    // so a search never pushes the row number out of sight.
    if (widest >= 0)
        SetGridElasticColumn(grid, widest);
    return proxy;
}
