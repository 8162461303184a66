#include "reports/ReportGridModel.h"

#include "core/SqlConsole.h"
#include "reports/ReportGrid.h"

#include <QFont>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const char *const GridFontFamily = "H_Traffic";

// Where the model may open a connection of its own: not on an SQLite
// database that lives only in the memory of the given connection.
bool canOpenAnother(const ConnectionSettings &s)
{
    if (s.dialect == Dialect::PostgreSQL)
        return true;
    return !s.database.isEmpty() && !s.database.startsWith(QLatin1Char(':')) &&
           !s.database.contains(QLatin1String("mode=memory"));
}

bool beginReadOnly(Database &db)
{
    QSqlQuery q(db.sql());
    return db.dialect() == Dialect::PostgreSQL
               ? q.exec(QStringLiteral("BEGIN TRANSACTION READ ONLY"))
               : q.exec(QStringLiteral("PRAGMA query_only = ON")) && q.exec(QStringLiteral("BEGIN"));
}
} // namespace

ReportGridModel::ReportGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ReportGridModel::~ReportGridModel()
{
    release();
}

void ReportGridModel::release()
{
    // A statement left half-read goes with its connection: closing it drops
    // what the server still holds, where finishing the statement would read
    // it to its end (PostgreSQL). Once its driver is gone the statement
    // lets go without a word to the closed connection.
    if (m_own && !m_complete)
        m_own.reset();
    m_query.reset();
    m_own.reset();
    m_complete = true;
}

bool ReportGridModel::open(Database &source, const QString &sql, const QVariantList &values)
{
    beginResetModel();
    release();
    m_sql = sql;
    m_dialect = source.dialect();
    m_error = QSqlError();
    m_headings.clear();
    m_cells.clear();
    m_rows = 0;
    const auto fail = [this](const QSqlError &error) {
        m_error = error;
        release();
        endResetModel();
        return false;
    };

    // A plain read that its own connection cannot run (a temporary table of
    // the given connection, no connection to be had) runs on the given one
    // and is read at once, as anything else is.
    bool ok = false;
    if (IsPlainRead(sql) && canOpenAnother(source.settings())) {
        m_own = std::make_unique<Database>();
        ok = m_own->open(source.settings()) && beginReadOnly(*m_own) && run(*m_own, sql, values);
        if (!ok) {
            m_query.reset();
            m_own.reset();
        }
    }
    if (!ok && !run(source, sql, values))
        return fail(m_query->lastError());
    if (m_query->isSelect()) {
        const QSqlRecord rec = m_query->record();
        for (int i = 0; i < rec.count(); ++i)
            m_headings << rec.fieldName(i);
    }
    if (m_headings.isEmpty()) {
        release();
        endResetModel();
        return true;
    }
    // What may have written is read to its end, so that it is finished;
    // a read on its own connection shows its first page.
    m_complete = false;
    ok = readRows(m_own ? PageRows : -1, false);
    endResetModel();
    return ok;
}

bool ReportGridModel::run(Database &conn, const QString &sql, const QVariantList &values)
{
    m_query = std::make_unique<QSqlQuery>(conn.sql());
    m_query->setForwardOnly(true);
    // Without values the text runs as it is (PostgreSQL prepares no
    // definition statements); values are always bound, never spliced.
    if (values.isEmpty())
        return m_query->exec(sql);
    bool ok = m_query->prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        m_query->bindValue(i, values.at(i));
    return ok && m_query->exec();
}

bool ReportGridModel::readRows(int limit, bool announce)
{
    if (m_complete || !m_query)
        return true;
    // Cells past m_rows are not yet rows of the model: they become rows
    // between the announcements below.
    const int columns = int(m_headings.size());
    int read = 0;
    bool failed = false;
    while (limit < 0 || read < limit) {
        if (!m_query->next()) {
            failed = m_query->lastError().isValid();
            if (failed)
                m_error = m_query->lastError();
            m_complete = !failed;
            release();
            break;
        }
        for (int c = 0; c < columns; ++c)
            m_cells << m_query->value(c);
        ++read;
    }
    if (read > 0) {
        if (announce)
            beginInsertRows(QModelIndex(), m_rows, m_rows + read - 1);
        m_rows += read;
        if (announce)
            endInsertRows();
    }
    return !failed;
}

bool ReportGridModel::fetchAll()
{
    if (readRows(-1, true))
        return true;
    emit fetchFailed(m_error);
    return false;
}

bool ReportGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_complete;
}

void ReportGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_complete)
        return;
    if (!readRows(PageRows, true))
        emit fetchFailed(m_error);
}

int ReportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ReportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

bool ReportGridModel::isAmountColumn(int column) const
{
    return column == m_look.debitColumn || column == m_look.creditColumn || m_look.debitLike.contains(column) ||
           m_look.creditLike.contains(column);
}

void ReportGridModel::setHeadings(const QStringList &captions)
{
    for (int i = 0; i < m_headings.size(); ++i)
        m_headings[i] = i < captions.size() ? captions.at(i) : QString();
    if (!m_headings.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_headings.size()) - 1);
}

void ReportGridModel::setRows(const QStringList &headings, const QList<QVariantList> &rows)
{
    beginResetModel();
    release();
    m_sql.clear();
    m_error = QSqlError();
    m_headings = headings;
    m_cells.clear();
    for (const QVariantList &row : rows)
        for (int c = 0; c < headings.size(); ++c)
            m_cells << row.value(c);
    m_rows = int(rows.size());
    m_complete = true;
    endResetModel();
}

QVariant ReportGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_headings.size())
        return QVariant();
    return m_cells.at(row * int(m_headings.size()) + column);
}

QVariant ReportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_headings.size())
        return QVariant();
    const int column = index.column();
    const int columns = int(m_headings.size());
    const QVariant &raw = m_cells.at(index.row() * columns + column);
    const bool amount = isAmountColumn(column);
    switch (role) {
    case Qt::DisplayRole:
        if (column == m_look.rowNumberColumn)
            return QString::number(index.row() + 1);
        return amount ? FormatGridAmount(raw) : raw.toString();
    case Qt::UserRole:
        return raw;
    case Qt::ForegroundRole:
        if (m_look.cellColour) {
            const QColor own = m_look.cellColour(*this, index.row(), column);
            if (own.isValid())
                return own;
        }
        if (column == m_look.debitColumn && column == m_look.creditColumn)
            return GridColour::DebitAndCredit;
        if (column == m_look.debitColumn || m_look.debitLike.contains(column))
            return GridColour::Debit;
        if (column == m_look.creditColumn || m_look.creditLike.contains(column))
            return GridColour::Credit;
        return QVariant();
    case Qt::FontRole:
        if (amount || column >= columns - m_look.fontColumns)
            return QFont(QLatin1String(GridFontFamily));
        return QVariant();
    case Qt::TextAlignmentRole:
        return amount ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant();
    case Qt::BackgroundRole:
        return m_look.shadeLast && column == columns - 1 ? QVariant(GridColour::Heading) : QVariant();
    default:
        return QVariant();
    }
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
