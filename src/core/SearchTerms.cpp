/*
 * Turns typed search text into SQL conditions and the values bound to them. AddSearchTerm adds one
 * placeholder to where and one value to values, so repeated calls keep both in step. Its text
 * starts with AND, so a condition must already stand before it.
 */
#include "core/SearchTerms.h"

#include "core/PersianText.h"

#include <limits>

namespace {

bool groupingMark(QChar c)
{
    return c == QLatin1Char(',') || c == QChar(0x066C) || c == QChar(0x060C) || c.isSpace();
}

} // namespace

qint64 SearchNumber(const QString &typed)
{
    const QString text = NormalizedInput(typed);
    qint64 value = 0;
    bool digits = false;
    for (const QChar c : text) {
        // 1,250 x gives 1250: the comma and the blank are skipped and the x ends the reading.
        const int d = DigitOf(c);
        if (d < 0) {
            // A mark groups digits only after the first one.
            if (digits && groupingMark(c))
                continue;
            break;
        }
        // Tested before multiplying, because signed overflow is undefined; the value read so far
        // is kept.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10)
            break;
        value = value * 10 + d;
        digits = true;
    }
    return value;
}

QString LikeContains(const QString &typed)
{
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        // A typed 50% becomes %50!%%, where the middle sign matches itself and the outer two match
        // anything.
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString ContainsPattern(const QString &typed)
{
    return LikeContains(FoldForNameMatch(typed));
}

QString SearchExactText(const QString &typed)
{
    return NormalizedInput(typed);
}

QString FoldedLikeSql(const QString &column, Dialect dialect)
{
    return FoldedColumnSql(column, dialect) + QStringLiteral(" LIKE ? ESCAPE '!'");
}

void AddSearchTerm(const QString &column, SearchMatch match, const QString &typed, Dialect dialect, QString *where,
                   QVariantList *values)
{
    switch (match) {
    case SearchMatch::Number:
        *where += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        *values << SearchNumber(typed);
        break;
    case SearchMatch::Exact:
        *where += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        *values << SearchExactText(typed);
        break;
    case SearchMatch::Contains:
        *where += QStringLiteral(" AND ") + FoldedLikeSql(column, dialect);
        *values << ContainsPattern(typed);
        break;
    }
}
