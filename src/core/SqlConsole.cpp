#include "core/SqlConsole.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {
// The text with quoted parts and comments blanked out, so that words in
// them do not count.
QString codeOnly(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? int(sql.size()) : end + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

bool IsPlainRead(const QString &sql)
{
    QString code = codeOnly(sql).trimmed();
    // One statement only: a trailing ";" is allowed, another statement not.
    while (code.endsWith(QLatin1Char(';')))
        code.chop(1);
    if (code.contains(QLatin1Char(';')))
        return false;
    QString head = code;
    while (head.startsWith(QLatin1Char('(')))
        head = head.mid(1).trimmed();
    static const QRegularExpression start(QStringLiteral("^(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!start.match(head).hasMatch())
        return false;
    static const QRegularExpression writes(
        QStringLiteral("\\b(INTO|INSERT|UPDATE|DELETE|MERGE|CREATE|DROP|ALTER|TRUNCATE|GRANT|REVOKE|"
                       "VACUUM|ATTACH|DETACH|PRAGMA|COPY|LOCK|CALL|SET|FOR\\s+UPDATE|FOR\\s+SHARE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !writes.match(code).hasMatch();
}
