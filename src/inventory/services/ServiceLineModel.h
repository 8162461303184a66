#pragma once

#include "inventory/invoices/FaktorLine.h"
#include "inventory/services/engine/ServiceInvoices.h"

// The line grid of a service invoice window, as the line dialog
// (frm_KH_KKhadamt) writes into it. A new row takes the number of its
// place; an edited row keeps its number, and deleting one renumbers nothing
// until the invoice is loaded again.
class ServiceLineModel : public NumberedLinesModel<ServiceLine>
{
    Q_OBJECT
public:
    enum Column { ColNo = 0, ColKindCode, ColKindName, ColLineText, ColUnitPrice, ColQty, ColLineAmount, ColumnCount };

    explicit ServiceLineModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
