#pragma once

#include "core/Database.h"
#include "core/NextNumber.h"
#include "core/Sql.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The reporting helpers, for windows: thin wrappers over the quiet path of
// core/Sql.h that engines use. The SQL text
// holds `?` placeholders and the values travel separately as bound values;
// a value is never written into the text. Each helper shows the hourglass
// while it works, reports a failure through HandleError with its own name
// as the sender, and returns false or an empty QVariant instead of raising.
// A lost connection (PostgreSQL) asks once whether to reconnect; yes reopens
// and runs the statement again. Inside a Transaction no statement is run
// again, since what ran before it on the lost connection is gone.

// A WHERE fragment written by the program (identifiers from its own fixed
// lists) with its `?` values.
struct SqlFilter
{
    QString where;
    QVariantList values;
    bool isEmpty() const { return where.trimmed().isEmpty(); }
};

// The rows of a read, forward only, with the current row readable by column
// name (any letter case) or position. Open means positioned on the first row
// (or at the end when there is none).
class Recordset
{
public:
    bool isOpen() const { return m_open; }
    bool isEof() const { return !m_open || m_eof; }
    void moveNext();
    void close();
    int columnCount() const;
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    // Null values come back as an invalid (empty) QVariant.
    QVariant field(const QString &column) const;

    // Takes an executed query and moves to its first row.
    void attach(QSqlQuery &&query);

private:
    QSqlQuery m_query;
    bool m_open = false;
    bool m_eof = true;
};

// Mode 0 and 1 read (rows are changed through statements, not through the
// recordset); any other mode opens nothing and returns true.
bool MDL_Open_Recordset(Recordset &rs, Database &conn, const QString &sql, const QVariantList &values = {},
                        int mode = 0);
// Runs the statement once with its bound values and reports nothing: for
// statements inside a caller's transaction, which reports its own failure.
// The query is left on the result (or on the error).
bool RunStatement(Database &conn, const QString &sql, const QVariantList &values, QSqlQuery &q);

// Runs an INSERT, UPDATE, DELETE or a definition statement.
bool MDL_Command_Recordset(Database &conn, const QString &sql, const QVariantList &values = {});
inline bool MDL_Execute(Database &conn, const QString &sql, const QVariantList &values = {})
{
    return MDL_Command_Recordset(conn, sql, values);
}
// Asks "آيا مايل به حذف <item> هستيد؟" and runs the statement only on yes.
bool MDL_Delete_Recordset(Database &conn, const QString &itemText, const QString &sql, const QVariantList &values = {});
// The first column of the first row; empty when no row or null. A caller
// that must tell a failure from no row or a null passes `result`.
QVariant MDL_Find_Data(Database &conn, const QString &sql, const QVariantList &values = {},
                       DbResult *result = nullptr);
// The first column of the first row; outs[k] takes column k + 1 while the
// row has that column. No row leaves the outputs as they were.
QVariant MDL_Find_DualData(Database &conn, const QString &sql, const QVariantList &values,
                           const QList<QVariant *> &outs, DbResult *result = nullptr);
// The next free code after the largest `column` of `fromClause` (a table
// name, optionally with a WHERE of `?` values), or `defaultValue` when that
// next code is not above 1. Only a proposal for a window to show: a save
// takes its number with TakeNextNumber (core/NextNumber.h).
QVariant MDL_Max_Data(Database &conn, const QString &column, const QString &fromClause, const QVariantList &values,
                      const QVariant &defaultValue);

QVariant NullToEmpty(const QVariant &v);
// The number a text starts with (blanks, a sign, digits and one point),
// 0 when none: "12abc" gives 12.
double LeadingValue(const QString &text);
// Empty, "" and the number 0 become a database null.
QVariant EmptyToNull(const QVariant &v);

// Shows the hourglass for its lifetime (through the form service).
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
