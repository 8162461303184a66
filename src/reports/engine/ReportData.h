#pragma once

#include "core/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Database;

// The rows a report draws: column names (as the engine returned them) and
// the values of each row. Columns are found by name in any letter case.
class ReportDataset
{
public:
    QStringList columns;
    QList<QVariantList> rows;

    int columnIndex(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }
    QVariant value(int row, const QString &name) const;
    // The sum of a column over rows [from, to); null values count as 0.
    qint64 sum(const QString &name, int from = 0, int to = -1) const;
};

// Where a layout's rows come from. A layout names its source; the code
// registers each source with a fixed SELECT and the columns a filter or a
// sort may name, so nothing a layout file says reaches an SQL text.
struct ReportSource
{
    QString select;      // a complete SELECT, used as a subquery
    QVariantList values; // bound values of `select`
    QStringList columns; // what filters and sorts may name
    QStringList key;     // columns that tell every row apart: each sort ends with them
    QString unavailable; // non-empty: why the source cannot be read now
};
using ReportSourceMaker = std::function<ReportSource()>;
void RegisterReportSource(const QString &name, ReportSourceMaker maker);
// False when no source of that name is registered.
bool FindReportSource(const QString &name, ReportSource *source);

// Which rows: terms on the source's columns, all of which must hold. The
// values are bound, never written into the statement.
struct ReportRowTerm
{
    enum Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    QString column;
    Op op = Equal;
    QVariant value;
};
struct ReportRows
{
    // The print-header kind (Noe_PRN) the layout's {PRN.…} fields read;
    // 0 for none.
    int headerKind = 0;
    QList<ReportRowTerm> terms;

    ReportRows &where(const QString &column, const QVariant &value, ReportRowTerm::Op op = ReportRowTerm::Equal)
    {
        terms.append({column, op, value});
        return *this;
    }
    // How the selection reads in a log: "ID_S = 12 AND ...".
    QString describe() const;
};

// The statement reading `source` with `rows` and the first sort field
// (empty: the source's own order; `descending` for "-"). Empty values of
// the sort field come last in either direction (an empty text, then null),
// and ties keep the order of the source's key, the same on both engines.
// False with `error` when a term or the sort names a column the source does
// not offer.
bool BuildReportQuery(const ReportSource &source, const ReportRows &rows, const QString &sortField, bool descending,
                      QString *sql, QVariantList *values, QString *error);

// Reads the rows on `db`. The result tells a failed statement.
DbResult LoadReportDataset(Database &db, const QString &sql, const QVariantList &values, ReportDataset *out);
