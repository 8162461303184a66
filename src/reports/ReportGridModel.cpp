#include "reports/ReportGridModel.h"

#include "core/ReadConnections.h"
#include "core/SqlConsole.h"
#include "reports/ReportGrid.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <vector>

namespace {
const char *const GridFontFamily = "H_Traffic";
// The model's connection holds one cursor at a time.
const char *const CursorName = "grid_rows";
// Rows per FETCH when everything left is wanted (printing).
constexpr int WholeReadRows = 8192;

// Where the model may open a connection of its own: not on an SQLite
// database that lives only in the memory of the given connection.
bool canOpenAnother(const ConnectionSettings &s)
{
    if (s.dialect == Dialect::PostgreSQL)
        return true;
    return !s.database.isEmpty() && !s.database.startsWith(QLatin1Char(':')) &&
           !s.database.contains(QLatin1String("mode=memory"));
}

// The statement with its "?" numbered $1, $2, ... as the server takes
// them; quoted text, quoted names and comments are left alone.
QString numberedPlaceholders(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 8);
    *count = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        int end = -1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            end = sql.indexOf(c, i + 1); // a doubled quote reads as two quoted parts
        else if (c == QLatin1Char('-') && next == QLatin1Char('-'))
            end = sql.indexOf(QLatin1Char('\n'), i + 2);
        else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
            end = sql.indexOf(QStringLiteral("*/"), i + 2) + 1;
        else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++*count);
            continue;
        } else {
            out += c;
            continue;
        }
        const int last = end <= i ? n - 1 : end;
        out += QStringView(sql).mid(i, last - i + 1);
        i = last;
    }
    return out;
}

// A value as the server reads a parameter of a type it infers, as Qt's own
// binding hands it over; bytes go in binary form.
QByteArray parameterText(const QVariant &v, int *format)
{
    *format = 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
    case QMetaType::QByteArray:
        *format = 1;
        return v.toByteArray();
    default:
        return v.toString().toUtf8();
    }
}

// Declares the cursor for `sql` on a PostgreSQL connection inside a
// transaction, its values bound as parameters of the statement. False when
// the server refused it (the transaction is then aborted).
bool declareCursor(Database &db, const QString &sql, const QVariantList &values)
{
    int placeholders = 0;
    const QString numbered = numberedPlaceholders(sql, &placeholders);
    if (placeholders != values.size())
        return false;
    const QVariant handle = db.sql().driver()->handle();
    // The driver names the type by its typedef or by the struct behind it.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return false;
    PGconn *conn = *static_cast<PGconn *const *>(handle.constData());
    if (!conn)
        return false;
    const QByteArray text =
        QByteArray("DECLARE ") + CursorName + " NO SCROLL CURSOR WITHOUT HOLD FOR " + numbered.toUtf8();
    std::vector<QByteArray> held;
    std::vector<const char *> data;
    std::vector<int> lengths, formats;
    held.reserve(values.size());
    for (const QVariant &v : values) {
        int format = 0;
        held.push_back(parameterText(v, &format));
        const bool null = v.isNull();
        data.push_back(null ? nullptr : held.back().constData());
        lengths.push_back(int(held.back().size()));
        formats.push_back(format);
    }
    PGresult *r = PQexecParams(conn, text.constData(), int(values.size()), nullptr, data.data(), lengths.data(),
                               formats.data(), 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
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
    // The own connection's read ends with its transaction, at once (an open
    // cursor with it), and the idle connection is kept for the next grid.
    // One that cannot end it (the server is gone) closes.
    if (m_own) {
        m_query.reset();
        if (QSqlQuery(m_own->sql()).exec(QStringLiteral("ROLLBACK")))
            KeepReadConnection(std::move(m_own));
        m_own.reset();
    }
    m_query.reset();
    m_cursor = false;
    m_cursorLeft = 0;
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
        // A kept connection that the server has ended fails to begin: a new
        // one then, once.
        m_own = TakeReadConnection(source);
        ok = m_own && beginReadOnly(*m_own);
        if (!ok && m_own) {
            m_own = TakeReadConnection(source, true);
            ok = m_own && beginReadOnly(*m_own);
        }
        if (ok && m_dialect == Dialect::PostgreSQL) {
            // A page is little work: compiling the statement for its whole
            // result would cost the first page more than it ever saves.
            QSqlQuery(m_own->sql()).exec(QStringLiteral("SET LOCAL jit = off"));
            m_cursor = declareCursor(*m_own, sql, values);
            ok = m_cursor && fetchFromCursor(m_pageRows);
        } else if (ok) {
            ok = run(*m_own, sql, values);
        }
        if (!ok) {
            m_cursor = false;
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
    if (m_shaper.take && !m_headings.isEmpty())
        m_headings = m_shaper.headings;
    if (m_headings.isEmpty()) {
        release();
        endResetModel();
        return true;
    }
    // What may have written is read to its end, so that it is finished;
    // a read on its own connection shows its first page.
    m_complete = false;
    ok = readRows(m_own ? m_pageRows : -1, false);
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

bool ReportGridModel::fetchFromCursor(int rows)
{
    m_query = std::make_unique<QSqlQuery>(m_own->sql());
    m_query->setForwardOnly(true);
    m_cursorLeft = rows;
    return m_query->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(QLatin1String(CursorName)));
}

int ReportGridModel::appendShaped(const QList<QVariantList> &rows)
{
    const int columns = int(m_headings.size());
    for (const QVariantList &row : rows) {
        for (int c = 0; c < columns; ++c)
            m_cells << row.value(c);
    }
    return int(rows.size());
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
        // A FETCH that gave all it was asked for may have more behind it;
        // one that gave less has reached the end.
        if (m_cursor && m_cursorLeft == 0 && !fetchFromCursor(limit < 0 ? WholeReadRows : limit - read)) {
            m_error = m_query->lastError();
            failed = true;
            release();
            break;
        }
        if (m_cursor)
            --m_cursorLeft;
        if (!m_query->next()) {
            failed = m_query->lastError().isValid();
            if (failed)
                m_error = m_query->lastError();
            m_complete = !failed;
            release();
            if (m_complete && m_shaper.finish) {
                QList<QVariantList> last;
                m_shaper.finish(last);
                read += appendShaped(last);
            }
            break;
        }
        if (m_shaper.take) {
            QList<QVariantList> shaped;
            m_shaper.take(*m_query, shaped);
            read += appendShaped(shaped);
            continue;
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
    if (!readRows(m_pageRows, true))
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
