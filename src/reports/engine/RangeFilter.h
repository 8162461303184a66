#pragma once

#include "reports/engine/ReportData.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The ranges a report filter window ticked ("from ... to ..." on a code,
// a date, a quantity or an amount), kept as values: the grid's statement
// gets "AND column BETWEEN ? AND ?" with both ends bound, the print gets
// the same ranges as terms of the layout's rows. The columns are names the
// caller writes in its code; a name that is not a plain identifier is
// refused, never written into a statement.
class RangeFilter
{
public:
    struct Range
    {
        QString column;
        QVariant from;
        QVariant to;
    };

    // A text range (codes, dates compared as text). An empty `to` means
    // the same as `from`: one code, one date.
    RangeFilter &text(const QString &column, const QString &from, const QString &to);
    // A range of numbers (quantities, amounts).
    RangeFilter &number(const QString &column, double from, double to);
    RangeFilter &amount(const QString &column, qint64 from, qint64 to);

    bool isEmpty() const { return m_ranges.isEmpty(); }
    const QList<Range> &ranges() const { return m_ranges; }

    // " AND column BETWEEN ? AND ?" for each range, in order, with the ends
    // appended to `values`; `qualifier` ("s." ...) goes before each column.
    // A column that is not a plain name gives " AND 1 = 0": no rows.
    QString sql(QVariantList *values, const QString &qualifier = QString()) const;
    // The same ranges as terms of a print's rows (column >= from, column
    // <= to).
    void addTo(ReportRows &rows) const;
    // False when a column is not a plain name (letters, digits, "_").
    bool isSound() const;

private:
    QList<Range> m_ranges;
};

// The number a filter box holds, as a number: its leading number ("12.5",
// "-3"); an empty box or one that starts with no number gives 0.
double RangeBoxNumber(const QString &text);
