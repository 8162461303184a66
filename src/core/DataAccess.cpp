/*
 * Runs SQL for windows and turns the outcome into a success flag, an open Recordset or a single
 * value. Reads enter through MDL_Open_Recordset and changes through MDL_Command_Recordset; both
 * share runWithReconnect, which owns the retry and the error report. The single-value lookups open
 * a Recordset, take what they need from its first row and pass on nulls as empty values. Deletion
 * asks first and then calls RunStatement directly, so it never offers a reconnect.
 */
#include "core/DataAccess.h"

#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/Sql.h"

#include <QRegularExpression>
#include <QSqlRecord>

BusyCursor::BusyCursor()
{
    if (Forms().setBusy)
        Forms().setBusy(true);
}

BusyCursor::~BusyCursor()
{
    if (Forms().setBusy)
        Forms().setBusy(false);
}

void Recordset::attach(QSqlQuery &&query)
{
    m_query = std::move(query);
    m_open = true;
    // Stepping here already lands on the first row, so an empty result is at its end at once and
    // callers loop with isEof before moveNext.
    m_eof = !m_query.next();
}

void Recordset::moveNext()
{
    if (m_open && !m_eof)
        m_eof = !m_query.next();
}

void Recordset::close()
{
    m_query.finish();
    m_query = QSqlQuery();
    m_open = false;
    m_eof = true;
}

int Recordset::columnCount() const
{
    return m_open ? m_query.record().count() : 0;
}

QVariant Recordset::value(int column) const
{
    // isEof also covers a closed recordset, so the query is never read without a current row.
    return isEof() ? QVariant() : m_query.value(column);
}

QVariant Recordset::value(const QString &column) const
{
    if (isEof())
        return QVariant();
    // QSqlRecord::indexOf ignores letter case, as PostgreSQL folds names.
    const int i = m_query.record().indexOf(column);
    // An unknown column gives the same empty value as a null, so a misspelt name raises no error.
    return i < 0 ? QVariant() : m_query.value(i);
}

QVariant Recordset::field(const QString &column) const
{
    return NullToEmpty(value(column));
}

namespace {
QObject *currentForm()
{
    return Forms().currentForm ? Forms().currentForm() : nullptr;
}
} // namespace

bool RunStatement(Database &conn, const QString &sql, const QVariantList &values, QSqlQuery &q)
{
    return Sql::run(conn, sql, values, q);
}

namespace {
// Runs the statement; on a lost connection asks to reconnect and runs it
// again while the user says yes and the reopen works. Reports the failure
// that started the road.
bool runWithReconnect(Database &conn, const QString &sql, const QVariantList &values, QSqlQuery &q,
                      const QString &sender)
{
    BusyCursor busy;
    if (RunStatement(conn, sql, values, q))
        return true;
    // Kept apart because each retry overwrites the query's error, while the report must name the
    // original failure.
    const QSqlError first = q.lastError();
    QSqlError error = first;
    // The order matters: inTransaction is tested before the prompt, so nobody is asked about a
    // retry that cannot happen. Each new error is classified again, so a different failure after a
    // reconnect ends the loop.
    while (ClassifyDbError(error, conn.dialect(), sql) == DbErrorClass::ConnectionLost && !conn.inTransaction() &&
           ReconnectPrompt(conn)) {
        if (RunStatement(conn, sql, values, q))
            return true;
        error = q.lastError();
    }
    HandleDbError(currentForm(), first, conn.dialect(), sender, sql);
    return false;
}
} // namespace

bool MDL_Open_Recordset(Recordset &rs, Database &conn, const QString &sql, const QVariantList &values, int mode)
{
    // Closing comes before the mode test, so a skipped mode returns true with the recordset closed
    // and isEof true.
    rs.close();
    if (mode != 0 && mode != 1)
        return true;
    QSqlQuery q;
    if (!runWithReconnect(conn, sql, values, q, QStringLiteral("MDL_Open_Recordset")))
        return false;
    rs.attach(std::move(q));
    return true;
}

bool MDL_Command_Recordset(Database &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery q;
    return runWithReconnect(conn, sql, values, q, QStringLiteral("MDL_Command_Recordset"));
}

bool MDL_Delete_Recordset(Database &conn, const QString &itemText, const QString &sql, const QVariantList &values)
{
    // Declining returns false just as a failed delete does, but without an error report.
    if (ShowMessage(CoreTexts::DeleteQuestionStart + itemText + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return false;
    // Created after the question, so the hourglass does not cover it.
    BusyCursor busy;
    QSqlQuery q;
    if (RunStatement(conn, sql, values, q))
        return true;
    HandleDbError(currentForm(), q.lastError(), conn.dialect(), QStringLiteral("MDL_Delete_Recordset"), sql);
    return false;
}

QVariant MDL_Find_Data(Database &conn, const QString &sql, const QVariantList &values, DbResult *result)
{
    Recordset rs;
    DbResult r;
    r.sql = sql;
    r.ok = MDL_Open_Recordset(rs, conn, sql, values, 0);
    if (r.ok && !rs.isEof()) {
        r.found = true;
        r.row = {rs.value(0)};
    }
    rs.close();
    if (result)
        *result = r;
    return NullToEmpty(r.value(0));
}

QVariant MDL_Find_DualData(Database &conn, const QString &sql, const QVariantList &values,
                           const QList<QVariant *> &outs, DbResult *result)
{
    Recordset rs;
    DbResult r;
    r.sql = sql;
    r.ok = MDL_Open_Recordset(rs, conn, sql, values, 0);
    // Checked even when no row came back, since the column count belongs to the statement.
    if (r.ok && rs.columnCount() < 2) {
        HandleError(currentForm(), ErrCommand, QStringLiteral("the statement returns fewer than two columns"),
                    QStringLiteral("MDL_Find_DualData"), sql);
        r.ok = false;
    }
    if (r.ok && !rs.isEof()) {
        r.found = true;
        for (int k = 0; k < rs.columnCount(); ++k)
            r.row.append(rs.value(k));
    }
    if (result)
        *result = r;
    if (!r.found)
        return QVariant();
    // With three columns and four outputs, k = 0 and 1 take columns 1 and 2, and the rest stay
    // untouched. A null pointer skips its column.
    for (int k = 0; k < outs.size() && k + 1 < r.row.size(); ++k) {
        if (outs.at(k))
            *outs.at(k) = NullToEmpty(r.value(k + 1));
    }
    return NullToEmpty(r.value(0));
}

QVariant MDL_Max_Data(Database &conn, const QString &column, const QString &fromClause, const QVariantList &values,
                      const QVariant &defaultValue)
{
    // Column and clause are joined into the text, so both must be the program's own; only values
    // are bound.
    const QString sql = QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + fromClause;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, conn, sql, values, 0))
        return QVariant();
    const QVariant max = rs.isEof() ? QVariant() : rs.value(0);
    rs.close();
    const QVariant next = NewCode(max);
    bool ok = false;
    const double n = next.toDouble(&ok);
    // An invalid next code is no error and falls through to the default; a valid one that is not
    // numeric is reported.
    if (next.isValid() && !ok) {
        HandleError(currentForm(), ErrCommand, QStringLiteral("the largest code is not a number"),
                    QStringLiteral("MDL_Max_Data"), fromClause);
        return QVariant();
    }
    // A next code of 1 gives defaultValue, 2 is returned as it is.
    return ok && n > 1 ? next : defaultValue;
}

QVariant NullToEmpty(const QVariant &v)
{
    return v.isNull() ? QVariant() : v;
}

double LeadingValue(const QString &text)
{
    // An exponent is not read, so "1e3" gives 1; "-.5x" gives -0.5.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QVariant EmptyToNull(const QVariant &v)
{
    // The text "0" is kept, since strings count as empty only without characters; a false boolean
    // converts to 0 and becomes null.
    const bool empty = !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()) ||
                       (v.typeId() != QMetaType::QString && v.canConvert<double>() && v.toDouble() == 0.0);
    return empty ? QVariant(QMetaType(QMetaType::Int)) : v;
}
