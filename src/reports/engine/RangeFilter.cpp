/*
 * Collects ranges through chained calls and hands them out in two forms: a piece of SQL with bound
 * ends, or terms on a print's rows. Column names cannot be bound like values, so sql() checks them
 * before writing them into its text.
 */
#include "reports/engine/RangeFilter.h"

#include <QRegularExpression>

namespace {

bool plainName(const QString &column)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(column).hasMatch();
}

} // namespace

RangeFilter &RangeFilter::text(const QString &column, const QString &from, const QString &to)
{
    m_ranges.append({column, from, to.isEmpty() ? from : to});
    return *this;
}

RangeFilter &RangeFilter::number(const QString &column, double from, double to)
{
    m_ranges.append({column, from, to});
    return *this;
}

RangeFilter &RangeFilter::amount(const QString &column, qint64 from, qint64 to)
{
    m_ranges.append({column, from, to});
    return *this;
}

bool RangeFilter::isSound() const
{
    for (const Range &r : m_ranges) {
        if (!plainName(r.column))
            return false;
    }
    return true;
}

QString RangeFilter::sql(QVariantList *values, const QString &qualifier) const
{
    // A name that is not plain selects nothing rather than everything.
    if (!isSound() || (!qualifier.isEmpty() && !plainName(qualifier.chopped(1))))
        return QStringLiteral(" AND 1 = 0");
    // The refusal above comes before anything is appended to `values`, so placeholders and values
    // stay in step: two ranges give four of each.
    QString text;
    for (const Range &r : m_ranges) {
        text += QStringLiteral(" AND ") + qualifier + r.column + QStringLiteral(" BETWEEN ? AND ?");
        *values << r.from << r.to;
    }
    return text;
}

void RangeFilter::addTo(ReportRows &rows) const
{
    // Two inclusive terms select what BETWEEN does. BuildReportQuery later accepts their columns
    // only if the source lists them.
    for (const Range &r : m_ranges) {
        rows.where(r.column, r.from, ReportRowTerm::GreaterOrEqual);
        rows.where(r.column, r.to, ReportRowTerm::LessOrEqual);
    }
}

double RangeBoxNumber(const QString &text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = lead.match(text);
    // The match may include leading blanks, hence the trim. "12.5 kg" gives 12.5, and "1,250"
    // gives 1 because the match stops at the comma.
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}
