#pragma once

#include "inventory/invoices/FaktorLine.h"
#include "inventory/services/engine/ServiceInvoices.h"

// The line grid of a service invoice window, as the line dialog
// (frm_KH_KKhadamt) writes into it. A new row takes the number of its
// place; an edited row keeps its number, and deleting one renumbers nothing
// until the invoice is loaded again.
class ServiceLineModel : public NumberedRowsModel
{
    Q_OBJECT
public:
    enum Column { ColNo = 0, ColKindCode, ColKindName, ColLineText, ColUnitPrice, ColQty, ColLineAmount, ColumnCount };

    explicit ServiceLineModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Writes `line` over row `editRow`, or as a new last row for -1 (or a
    // row that is not there); returns the row written.
    int put(const ServiceLine &line, int editRow = -1);
    ServiceLine line(int row) const { return m_lines.value(row); }
    QList<ServiceLine> lines() const { return m_lines; }
    void removeLine(int row);
    void setLines(const QList<ServiceLine> &lines);
    void clear() { setLines({}); }
    bool isEmpty() const { return m_lines.isEmpty(); }

private:
    QList<ServiceLine> m_lines;
};
