/*
 * Turns a kind number into a fixed SQL statement from one of two tables, either to fill a
 * drop-down list or to find a row's id by its name. Values are bound; of a caller's text only the
 * filter condition of a list enters the SQL. SplitToWhere builds a condition of that form from
 * delimited text. OpenGeneralReport stands apart and passes a report request on to the installed
 * service.
 */
#include "core/Lookups.h"

#include "core/CoreServices.h"
#include "core/ErrorHandling.h"

#include <QRegularExpression>

namespace {
// The statement is kept in two pieces so that a caller's condition can go between the table name
// and the ORDER BY. Where takesFilter is false, a filter passed in is ignored without an error.
struct ListKind
{
    int kind;
    const char *select; // id and name columns, FROM and table
    const char *order;
    bool takesFilter;
};

// Kind 3 shows each check-book name once, with the first book's id.
const ListKind listKinds[] = {
    {1, "SELECT ID_B, Bank FROM CH_Bank", "ORDER BY Bank", false},
    {2, "SELECT ID_TB, Name_TB FROM K_TBank", "ORDER BY Name_TB", true},
    {3, "SELECT ID_D, Name_D FROM CH_Daste", "ORDER BY Name_D, ID_D", true},
    {4, "SELECT ID_Ds, Name_Ds FROM K_Desing", "ORDER BY Name_Ds", true},
    {5, "SELECT ID_CH, Code_CH FROM K_Checks", "ORDER BY Code_CH", true},
    {6, "SELECT ID_H, Name_H FROM Norek", "ORDER BY Name_H", false},
    {8, "SELECT ID_Noe, Name_Noe FROM H_NNorek", "ORDER BY ID_Noe", true},
    {9, "SELECT ID_ST, Name_ST FROM H_Sath", "ORDER BY Code_ST", true},
    {10, "SELECT ID_VH, Name_VH FROM A_T_Vahed", "ORDER BY Name_VH", true},
    {12, "SELECT ID_SB, Onvan_SB FROM K_Sandogh", "ORDER BY Onvan_SB", true},
    {13, "SELECT ID_NC, Name_Noe FROM K_Noe_Check", "ORDER BY ID_NC", true},
    {14, "SELECT ID_HT, Name_HT FROM TNorek", "ORDER BY Name_HT", true},
    {15, "SELECT ID_An, Name_AN FROM A_TAnbar", "ORDER BY Code_AN", true},
};

struct IdKind
{
    int kind;
    const char *sql;
};

// Each statement has one placeholder, for the value sought. The numbers are not always those of
// the lists: Norek is kind 0 here but 6 there.
const IdKind idKinds[] = {
    {0, "SELECT ID_H FROM Norek WHERE Name_H = ?"},      {1, "SELECT ID_B FROM CH_Bank WHERE Bank = ?"},
    {2, "SELECT ID_TB FROM K_TBank WHERE Name_TB = ?"},  {3, "SELECT ID_D FROM K_Daste WHERE Name_D = ?"},
    {4, "SELECT ID_Ds FROM K_Desing WHERE Name_Ds = ?"}, {7, "SELECT ID_S FROM Sanad WHERE Code_S = ?"},
    {9, "SELECT ID_ST FROM H_Sath WHERE Name_ST = ?"},   {10, "SELECT ID_VH FROM A_T_Vahed WHERE Name_VH = ?"},
    {11, "SELECT ID_F FROM A_Faktor WHERE Code_F = ?"},  {12, "SELECT ID_SB FROM K_Sandogh WHERE Onvan_SB = ?"},
};

// The condition a caller passes may start with or without WHERE.
QString whereClause(const SqlFilter &filter)
{
    if (filter.isEmpty())
        return QString();
    // The word boundary keeps a column whose name merely begins with "Where" from passing for the
    // keyword. "ID_B = ?" and "where ID_B = ?" both end up with one WHERE.
    static const QRegularExpression startsWithWhere(QStringLiteral("^\\s*WHERE\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
    const QString w = filter.where.trimmed();
    return startsWithWhere.match(w).hasMatch() ? w : QStringLiteral("WHERE ") + w;
}
} // namespace

bool MDL_Combox_Rows(Database &conn, int kind, const SqlFilter &filter, QList<ListRow> &rows)
{
    // Emptied before the kind is looked up, so a failure or an unknown kind never leaves the rows
    // of an earlier call.
    rows.clear();
    for (const ListKind &k : listKinds) {
        if (k.kind != kind)
            continue;
        QString sql = QLatin1String(k.select);
        QVariantList values;
        if (k.takesFilter && !filter.isEmpty()) {
            sql += QLatin1Char(' ') + whereClause(filter);
            values = filter.values;
        }
        sql += QLatin1Char(' ') + QLatin1String(k.order);
        Recordset rs;
        if (!MDL_Open_Recordset(rs, conn, sql, values, 0))
            return false;
        for (; !rs.isEof(); rs.moveNext())
            rows << ListRow{NullToEmpty(rs.value(0)), rs.value(1).toString()};
        return true;
    }
    return false;
}

QVariant FindIdByName(Database &conn, int kind, const QVariant &value)
{
    for (const IdKind &k : idKinds) {
        if (k.kind == kind)
            return MDL_Find_Data(conn, QLatin1String(k.sql), {value});
    }
    return QVariant();
}

QStringList LookupStatements()
{
    QStringList statements;
    for (const ListKind &k : listKinds)
        statements << QLatin1String(k.select) + QLatin1Char(' ') + QLatin1String(k.order);
    for (const IdKind &k : idKinds)
        statements << QLatin1String(k.sql);
    return statements;
}

SqlFilter SplitToWhere(QVariantList &parts, const QString &text, const QString &column, const QString &delimiter,
                       const QString &joiner, bool numeric)
{
    // The column and the joiner go into the SQL as text and cannot be bound, so only a plain or
    // dotted name and a lone AND or OR between blanks are let through.
    static const QRegularExpression columnName(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_.]*\\s*$"));
    static const QRegularExpression joinWord(QStringLiteral("^\\s+(AND|OR)\\s+$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (text.isEmpty() || delimiter.isEmpty() || !columnName.match(column).hasMatch() ||
        !joinWord.match(joiner).hasMatch())
        return {};
    // Empty pieces are kept: "5,,7" split at the comma gives three conditions, the middle one
    // comparing with an empty text, or with 0 in numeric mode.
    const QStringList pieces = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    SqlFilter filter;
    QString condition;
    parts.clear();
    // With column ID_H and joiner " OR ", the text "1,2" builds " OR ID_H=?  OR ID_H=? ". Cutting
    // the first three characters leaves the two conditions with one leading blank, and the values
    // 1 and 2 stand in the same order as their placeholders.
    for (const QString &piece : pieces) {
        const QVariant value = numeric ? QVariant(LeadingValue(piece)) : QVariant(piece);
        parts << value;
        filter.values << value;
        condition += joiner + column + QStringLiteral("=? ");
    }
    // The first joiner goes, but for its last character.
    filter.where = condition.mid(joiner.size() - 1);
    return filter;
}

void OpenGeneralReport(QObject *owner, int kind, const QString &title, const QString &dateText, int code)
{
    // The service is a function that may not be installed; the request then ends in a logged
    // warning and the caller is not told.
    if (Reports().openGeneralReport)
        Reports().openGeneralReport(owner, kind, title, dateText, code);
    else
        qWarning("no report grid installed for report kind %d", kind);
}
