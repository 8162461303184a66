#pragma once

#include "inventory/invoices/engine/Invoice.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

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

// The row numbers of the document line grids: a new row takes the number
// after the last one shown (or of its place, see Numbering), and deleting a
// row renumbers nothing until the document is loaded again. Any change of
// the rows is announced once by linesChanged, for the editor's totals.
class NumberedRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit NumberedRowsModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;

signals:
    void linesChanged();

protected:
    // A new row is numbered after the last one shown (the invoices) or by
    // its place (service invoices); a stock-note row written over takes the
    // number of its place too.
    enum class Numbering { AfterLast, ByPlace, ByPlaceWhenWritten };
    explicit NumberedRowsModel(Numbering numbering, QObject *parent = nullptr);

    int number(int row) const { return m_numbers.value(row); }
    // Each wraps the subclass's own change of its rows.
    void appendNumbered(const std::function<void()> &append);
    void removeNumbered(int row, const std::function<void()> &remove);
    void resetNumbered(int count, const std::function<void()> &reset);
    void rowChanged(int row);
    // The header of a grid whose headings are `headers`.
    static QVariant headerText(const QStringList &headers, int section, Qt::Orientation orientation, int role);

private:
    Numbering m_numbering = Numbering::AfterLast;
    QList<int> m_numbers;
};

// The rows of a line grid held as a list of `Line`.
template <class Line> class NumberedLinesModel : public NumberedRowsModel
{
public:
    using NumberedRowsModel::NumberedRowsModel;

    // Writes `line` over row `editRow`, or as a new last row for -1 (or a
    // row that is not there); returns the row written.
    int put(const Line &line, int editRow = -1)
    {
        if (editRow >= 0 && editRow < m_lines.size()) {
            m_lines[editRow] = line;
            rowChanged(editRow);
            return editRow;
        }
        appendNumbered([&] { m_lines.append(line); });
        return int(m_lines.size()) - 1;
    }
    Line line(int row) const { return m_lines.value(row); }
    QList<Line> lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void removeLine(int row)
    {
        removeNumbered(row, [&] { m_lines.removeAt(row); });
    }
    void setLines(const QList<Line> &lines)
    {
        resetNumbered(int(lines.size()), [&] { m_lines = lines; });
    }
    void clear() { setLines({}); }

protected:
    QList<Line> m_lines;
};

// The editor's line grid. Rows are the data rows (the header is the view's);
// columns as the grid shows them, the item id and cost price hidden.
class FaktorLineModel : public NumberedLinesModel<FaktorLine>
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

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // An edited row (put) keeps its place and number.
    QList<InvoiceLine> invoiceLines() const;
    void setInvoiceLines(const QList<InvoiceLine> &lines);

    // Column widths in twips (0 hides the column).
    static int columnTwips(int column);
};

// One cost line of an invoice: a cost kind and a signed amount (positive
// adds to what the party owes, negative takes off).
struct FaktorCost
{
    int code = 0;
    QString name;
    qint64 amount = 0;
    QString text;
};

// The editor's cost grid.
class FaktorCostModel : public NumberedLinesModel<FaktorCost>
{
    Q_OBJECT
public:
    enum Column { ColRow = 0, ColCode, ColName, ColAmount, ColText, ColumnCount };

    explicit FaktorCostModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    FaktorCost cost(int row) const { return line(row); }
    void removeCost(int row) { removeLine(row); }

    QList<InvoiceCost> invoiceCosts() const;
    // `names`: the cost kinds' names by code.
    void setInvoiceCosts(const QList<InvoiceCost> &costs, const QHash<int, QString> &names);

    static int columnTwips(int column);
};
