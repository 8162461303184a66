#pragma once

#include "core/Database.h"

#include <QString>
#include <QVariantList>

// The numeric and exact terms of the program's search boxes, read the way
// an accountant types them; text searches use the folded match of the
// windows (core/PersianText.h).

// The whole number a numeric search box holds: Persian and Arabic-Indic
// digits count as digits, grouping marks ("," "٬" "،" and spaces between
// digits) are skipped, and reading stops at any other character, or before
// the number would overflow; the direction marks of copied text are left
// out. 0 when the text begins with no digit.
qint64 SearchNumber(const QString &typed);

// The typed text as a LIKE pattern matching it anywhere: "%", "_" and the
// escape "!" itself are escaped by "!", so they match as themselves (use
// "LIKE ? ESCAPE '!'", the same on both engines).
QString LikeContains(const QString &typed);

// The same, folded as the name filters fold (core/PersianText.h).
QString ContainsPattern(const QString &typed);

// A date or code typed for an exact match, its digits read as 0-9, without
// the direction marks and blanks that copied text brings along.
QString SearchExactText(const QString &typed);

enum class SearchMatch {
    Number,  // the whole number typed (SearchNumber), "= ?"
    Exact,   // the text as typed, its digits as 0-9, "= ?"
    Contains // the folded match of the name filters (FoldedLikeSql)
};
// One searchable column of a list or register; `column` is an identifier or
// expression of the list's own fixed table, never typed text.
struct SearchColumn
{
    const char *column;
    SearchMatch match;
};

// "<column> LIKE ? ESCAPE '!'" with the column folded as the name filters
// fold it (core/PersianText.h), for the value ContainsPattern(typed): Yeh,
// Alef Maksura and Kaf in either form, Persian and Arabic-Indic digits as
// 0-9, no zero-width non-joiner, A-Z as a-z, "%" and "_" as themselves. The
// same rows on both engines.
QString FoldedLikeSql(const QString &column, Dialect dialect);

// Appends " AND " and the term of `match` on `column` to `where`, and the
// typed text, read as `match` says, to `values`.
void AddSearchTerm(const QString &column, SearchMatch match, const QString &typed, Dialect dialect, QString *where,
                   QVariantList *values);
inline void AddSearchTerm(const SearchColumn &column, const QString &typed, Dialect dialect, QString *where,
                          QVariantList *values)
{
    AddSearchTerm(QLatin1String(column.column), column.match, typed, dialect, where, values);
}
