/*
 * Turns a named report source into rows held in memory. A maker registered under a name builds the
 * source on lookup, BuildReportQuery wraps its select with terms and a sort order, and
 * LoadReportDataset runs the statement and fills a ReportDataset that is then read by column name.
 * Sources must be registered before they are looked up. Term and sort columns must be among those
 * the source lists, while term values are bound.
 */
#include "reports/engine/ReportData.h"

#include <QHash>
#include <QSqlRecord>

// Case is ignored because engines differ in how they return names; PostgreSQL, for one, folds
// unquoted names to lower case. With duplicate names the first column wins.
int ReportDataset::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportDataset::value(int row, const QString &name) const
{
    const int c = columnIndex(name);
    if (c < 0 || row < 0 || row >= rows.size())
        return {};
    return rows.at(row).value(c);
}

// Adds rows `from` up to but not including `to`; a negative or too large `to` means the end. With
// five rows, from 2 and to -1 add rows 2, 3 and 4. Nulls count as 0, and so does an unknown
// column.
qint64 ReportDataset::sum(const QString &name, int from, int to) const
{
    const int c = columnIndex(name);
    if (c < 0)
        return 0;
    if (to < 0 || to > rows.size())
        to = int(rows.size());
    qint64 total = 0;
    for (int r = qMax(0, from); r < to; ++r)
        total += rows.at(r).value(c).toLongLong();
    return total;
}

namespace {
QHash<QString, ReportSourceMaker> &sources()
{
    // Being local, the table is created on first use, so a registration made during static
    // initialisation finds it ready.
    static QHash<QString, ReportSourceMaker> all;
    return all;
}

// The column as the source lists it, or empty when it offers none such.
QString offered(const ReportSource &source, const QString &column)
{
    // Returning the source's own spelling means that the caller's text never enters the statement.
    for (const QString &c : source.columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

const char *opText(ReportRowTerm::Op op)
{
    switch (op) {
    case ReportRowTerm::Equal:
        return " = ";
    case ReportRowTerm::NotEqual:
        return " <> ";
    case ReportRowTerm::Less:
        return " < ";
    case ReportRowTerm::LessOrEqual:
        return " <= ";
    case ReportRowTerm::Greater:
        return " > ";
    case ReportRowTerm::GreaterOrEqual:
        return " >= ";
    }
    return " = ";
}
} // namespace

void RegisterReportSource(const QString &name, ReportSourceMaker maker)
{
    // Names are looked up in lower case too; registering a name again replaces its maker.
    sources().insert(name.toLower(), std::move(maker));
}

bool FindReportSource(const QString &name, ReportSource *source)
{
    const auto it = sources().constFind(name.toLower());
    // An empty maker counts as not found, since it could not be called. Otherwise it runs on every
    // lookup, so each caller gets a newly built source.
    if (it == sources().constEnd() || !*it)
        return false;
    *source = (*it)();
    return true;
}

// The values are written in without quotes: this text is for reading, while BuildReportQuery makes
// the statement that runs.
QString ReportRows::describe() const
{
    QStringList parts;
    if (headerKind)
        parts << QStringLiteral("Noe_PRN = %1").arg(headerKind);
    for (const ReportRowTerm &t : terms)
        parts << t.column + QLatin1String(opText(t.op)) + t.value.toString();
    return parts.join(QStringLiteral(" AND "));
}

bool BuildReportQuery(const ReportSource &source, const ReportRows &rows, const QString &sortField, bool descending,
                      QString *sql, QVariantList *values, QString *error)
{
    // With the select wrapped as R, terms and sorting can name its computed columns too. The
    // source's own placeholders come first in the text, so its values must precede those of the
    // terms.
    QString text = QStringLiteral("SELECT * FROM (") + source.select + QStringLiteral(") R");
    QVariantList bound = source.values;
    QStringList where;
    for (const ReportRowTerm &t : rows.terms) {
        const QString column = offered(source, t.column);
        if (column.isEmpty()) {
            *error = QStringLiteral("the report's rows cannot be chosen by ") + t.column;
            return false;
        }
        where << QStringLiteral("R.") + column + QLatin1String(opText(t.op)) + QStringLiteral("?");
        bound << t.value;
    }
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!sortField.isEmpty()) {
        const QString column = offered(source, sortField);
        if (column.isEmpty()) {
            *error = QStringLiteral("the report cannot be sorted on ") + sortField;
            return false;
        }
        // Each engine puts nulls at its own end: the order says where.
        const QString field = QStringLiteral("R.") + column;
        // The rank puts filled values first, then empty texts, then nulls. DESC applies only to
        // the value after it, so b, '', NULL, a sorted descending gives b, a, '', NULL.
        text += QStringLiteral(" ORDER BY CASE WHEN %1 IS NULL THEN 2 WHEN CAST(%1 AS VARCHAR(255)) = '' THEN 1 "
                               "ELSE 0 END, %1")
                    .arg(field) +
                (descending ? QStringLiteral(" DESC") : QString());
        // The key columns settle ties, always ascending with nulls last, so rows with equal sort
        // values keep a fixed order.
        for (const QString &k : source.key)
            text += QStringLiteral(", CASE WHEN R.%1 IS NULL THEN 1 ELSE 0 END, R.%1").arg(k);
    }
    *sql = text;
    *values = bound;
    return true;
}

DbResult LoadReportDataset(Database &db, const QString &sql, const QVariantList &values, ReportDataset *out)
{
    DbResult r;
    r.sql = sql;
    QSqlQuery q;
    r.ok = Sql::run(db, sql, values, q);
    if (!r.ok) {
        r.error = q.lastError();
        return r;
    }
    // Rows gather in a local dataset, so a failure halfway leaves `out` as it was. A result
    // without rows still delivers its column names, with `found` false.
    ReportDataset data;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        data.columns << record.fieldName(i);
    while (q.next()) {
        r.found = true;
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        data.rows.append(row);
    }
    // next() returns false both at the end and on a failed fetch; only the error tells a complete
    // result from a cut one.
    if (q.lastError().isValid()) {
        r.ok = false;
        r.error = q.lastError();
        return r;
    }
    *out = data;
    return r;
}
