#pragma once

#include "inventory/invoices/engine/Invoice.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One item line of an invoice as the line dialogs fill it and the editor's
// line grid holds it. Passed by value: a dialog gets the grid and the row it
// edits, nothing is shared through globals.
struct FaktorLine
{
    qint64 ID_K = 0;
    QString Code_K;
    QString Name_K;
    QString Name_VH;
    double Num_K = 0;
    qint64 Price = 0;   // unit price
    qint64 Takhfif = 0; // discount per unit
    qint64 Price_M = 0; // cost price per unit: only return lines carry one
    // The sold or bought line a return line gives back; 0 for other lines.
    qint64 sourceLineId = 0;

    InvoiceLine toInvoiceLine() const;
    static FaktorLine fromInvoiceLine(const InvoiceLine &line);
};

// The editor's line grid. Rows are the data rows (the header is the view's);
// columns as the grid shows them, the item id and cost price hidden.
class FaktorLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColRow = 0,
        ColCode,
        ColName,
        ColUnit,
        ColQuantity,
        ColPrice,
        ColDiscount,
        ColAmount,
        ColItemId,
        ColCostPrice,
        ColumnCount
    };

    explicit FaktorLineModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Writes `line` over row `editRow`, or as a new last row for -1 (or a
    // row that is not there); returns the row written. The row keeps its
    // number when edited.
    int put(const FaktorLine &line, int editRow = -1);
    FaktorLine line(int row) const;
    // Removes a row; the other rows keep their numbers.
    void removeLine(int row);
    void clear();
    bool isEmpty() const { return m_lines.isEmpty(); }

    QList<FaktorLine> lines() const { return m_lines; }
    QList<InvoiceLine> invoiceLines() const;
    void setInvoiceLines(const QList<InvoiceLine> &lines);
    void setLines(const QList<FaktorLine> &lines);

    // Column widths in twips (0 hides the column).
    static int columnTwips(int column);

signals:
    // Any change of the lines: the editor recomputes its totals.
    void linesChanged();

private:
    QList<FaktorLine> m_lines;
    QList<int> m_numbers; // the number each row shows
};
