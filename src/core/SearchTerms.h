#pragma once

#include <QString>
#include <QVariantList>

// The numeric and exact terms of the program's search boxes, read the way
// an accountant types them; text searches use the folded match of the
// windows (ui/PersianText.h).

// The whole number a numeric search box holds: Persian and Arabic-Indic
// digits count as digits, grouping marks ("," "٬" "،" and spaces between
// digits) are skipped, and reading stops at any other character, or before
// the number would overflow. 0 when the text begins with no digit.
qint64 SearchNumber(const QString &typed);

// The typed text as a LIKE pattern matching it anywhere: "%", "_" and the
// escape "!" itself are escaped by "!", so they match as themselves (use
// "LIKE ? ESCAPE '!'", the same on both engines).
QString LikeContains(const QString &typed);

// A date or code typed for an exact match, its digits read as 0-9.
QString SearchExactText(const QString &typed);

enum class SearchMatch { Number, Exact };
// Appends " AND <column> = ?" to `where` and the typed text, read as
// `match` says, to `values`. `column` comes from the caller's fixed list.
void AddSearchTerm(const QString &column, SearchMatch match, const QString &typed, QString *where,
                   QVariantList *values);
