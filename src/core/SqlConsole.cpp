/*
 * Scans typed SQL character by character, without parsing its grammar. One path blanks quoted text
 * and comments and then matches words, to decide whether the text is a plain read. The other
 * returns a copy with its values replaced by ?, and keeps double-quoted identifiers, which the
 * first path blanks. In both, an unclosed quote or comment runs to the end of the text.
 */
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
            // A doubled quote closes here and reopens on the next character, so 'it''s' is blanked
            // throughout without a case of its own.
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

QString WithoutLiterals(const QString &sql)
{
    // The dollar sign counts as part of an identifier, so the 1 of a placeholder $1 is not taken
    // for a number.
    const auto identifierChar = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    };
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            --i; // the line break stays
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('"')) {
            // A quoted identifier stays as it is.
            const int end = sql.indexOf(QLatin1Char('"'), i + 1);
            const int last = end < 0 ? n - 1 : end;
            out += sql.mid(i, last - i + 1);
            i = last;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // '' inside a literal is a quote of it; a backslash escapes only
            // in PostgreSQL's E'...' form. The prefix went out before and is
            // harmless.
            const int len = int(out.size());
            // The E must stand alone: E'a\'b' is read as one literal and gives E?, while the E
            // that ends LIKE'...' turns no escapes on.
            const bool escapes = len > 0 && (out.back() == QLatin1Char('E') || out.back() == QLatin1Char('e')) &&
                                 (len == 1 || !identifierChar(out.at(len - 2)));
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && sql.at(j + 1) == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                if (escapes && sql.at(j) == QLatin1Char('\\') && j + 1 < n)
                    ++j;
                ++j;
            }
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        if (c == QLatin1Char('$') && (out.isEmpty() || !identifierChar(out.back()))) {
            // PostgreSQL's dollar quoting: $tag$ ... $tag$.
            const int close = sql.indexOf(QLatin1Char('$'), i + 1);
            if (close > i) {
                const QString tag = sql.mid(i, close - i + 1);
                bool plainTag = true;
                for (const QChar t : QStringView(tag).mid(1, tag.size() - 2))
                    plainTag = plainTag && (t.isLetterOrNumber() || t == QLatin1Char('_'));
                // Only a possible tag opens a quote: $$ and $body$ do, but in "$1, $2" the text
                // between the signs holds a comma, so the $ is copied as it stands.
                if (plainTag && !(tag.size() > 2 && tag.at(1).isDigit())) {
                    const int end = sql.indexOf(tag, close + 1);
                    out += QLatin1Char('?');
                    i = end < 0 ? n : end + int(tag.size()) - 1;
                    continue;
                }
            }
        }
        if ((c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) &&
            (out.isEmpty() || !identifierChar(out.back()))) {
            // A number: digits, a point, an exponent, or a hexadecimal form.
            int j = i;
            // A sign belongs to the number only right after e or E: 1.5e-3 becomes one ?, while
            // 5-3 becomes ?-?.
            while (j < n &&
                   (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('.') || sql.at(j) == QLatin1Char('_') ||
                    ((sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-')) && j > i &&
                     (sql.at(j - 1) == QLatin1Char('e') || sql.at(j - 1) == QLatin1Char('E')))))
                ++j;
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

bool IsPlainRead(const QString &sql)
{
    QString code = codeOnly(sql).trimmed();
    // One statement only: a trailing ";" is allowed, another statement not.
    while (code.endsWith(QLatin1Char(';')))
        code.chop(1);
    if (code.contains(QLatin1Char(';')))
        return false;
    // Brackets come off a copy, so (SELECT 1) UNION (SELECT 2) passes the test of the first word
    // and the search for writing words still sees the whole text.
    QString head = code;
    while (head.startsWith(QLatin1Char('(')))
        head = head.mid(1).trimmed();
    static const QRegularExpression start(QStringLiteral("^(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Empty text, or nothing but comments, also ends here as not a plain read.
    if (!start.match(head).hasMatch())
        return false;
    static const QRegularExpression writes(
        QStringLiteral("\\b(INTO|INSERT|UPDATE|DELETE|MERGE|CREATE|DROP|ALTER|TRUNCATE|GRANT|REVOKE|"
                       "VACUUM|ATTACH|DETACH|PRAGMA|COPY|LOCK|CALL|SET|FOR\\s+UPDATE|FOR\\s+SHARE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The whole text is searched because a WITH can hold a writing part, as in WITH x AS (DELETE
    // ...). Word boundaries let updated_at through, but an unquoted column named set gives false.
    return !writes.match(code).hasMatch();
}
