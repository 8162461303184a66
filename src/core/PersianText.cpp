/*
 * Brings typed text and stored names to one form so that they can be compared or parsed. The table
 * in nameFold drives both FoldForNameMatch and FoldedColumnSql, so a change to it reaches the
 * typed side and the column side of a filter together. Input for readers takes another path:
 * CleanTypedText drops the marks, FoldDigits turns the digits, and NormalizedInput joins the two
 * and trims.
 */
#include "core/PersianText.h"

#include <QList>
#include <QPair>

namespace {
constexpr char16_t PersianYeh = 0x06CC;
constexpr char16_t ArabicYeh = 0x064A;
constexpr char16_t AlefMaksura = 0x0649;
constexpr char16_t PersianKaf = 0x06A9;
constexpr char16_t ArabicKaf = 0x0643;
constexpr char16_t PersianZero = 0x06F0;
constexpr char16_t ArabicIndicZero = 0x0660;
constexpr char16_t ZeroWidthNonJoiner = 0x200C;

// Every replacement of the name fold but the Latin capitals, one character
// by a text. (SQLite's parser allows some thirty nested calls, so the
// capitals go through LOWER instead.)
const QList<QPair<QChar, QString>> &nameFold()
{
    // No replacement text is itself a character to be replaced. That keeps the nested REPLACE
    // calls in SQL, which run one after another, equal to the single pass in FoldForNameMatch; a
    // new pair must not break this. The table holds 4 pairs and 20 digits, so the SQL nests 24
    // calls plus LOWER.
    static const QList<QPair<QChar, QString>> pairs = [] {
        QList<QPair<QChar, QString>> p;
        p.append({QChar(PersianYeh), QString(QChar(ArabicYeh))});
        p.append({QChar(AlefMaksura), QString(QChar(ArabicYeh))});
        p.append({QChar(PersianKaf), QString(QChar(ArabicKaf))});
        p.append({QChar(ZeroWidthNonJoiner), QString()});
        for (char16_t d = 0; d < 10; ++d) {
            p.append({QChar(char16_t(PersianZero + d)), QString(QChar(char16_t(u'0' + d)))});
            p.append({QChar(char16_t(ArabicIndicZero + d)), QString(QChar(char16_t(u'0' + d)))});
        }
        return p;
    }();
    return pairs;
}
} // namespace

QString FoldPersianLetters(const QString &text)
{
    // Touches Yeh and Kaf alone; Alef Maksura, digits and capitals stay, unlike in
    // FoldForNameMatch.
    QString out = text;
    out.replace(QChar(PersianYeh), QChar(ArabicYeh));
    out.replace(QChar(PersianKaf), QChar(ArabicKaf));
    return out;
}

int DigitOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    // Each script's digits are consecutive, so the distance from its zero is the value: U+06F5
    // less U+06F0 is 5.
    if (u >= PersianZero && u <= PersianZero + 9)
        return u - PersianZero;
    if (u >= ArabicIndicZero && u <= ArabicIndicZero + 9)
        return u - ArabicIndicZero;
    return -1;
}

QString FoldDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (const int d = DigitOf(c); d >= 0)
            c = QChar(char16_t(u'0' + d));
    }
    return out;
}

bool IsInvisibleMark(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x200E || u == 0x200F || u == 0x061C ||
           u == 0x200D || u == 0xFEFF || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString CleanTypedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Line breaks and tabs go without a blank in their place, so two pasted lines run
        // together.
        if (!IsInvisibleMark(c))
            out.append(c);
    }
    return out;
}

QString NormalizedInput(const QString &text)
{
    // Trimming comes last: a direction mark in front of a blank would otherwise shield that blank
    // from it.
    QString out = FoldDigits(CleanTypedText(text));
    out.remove(QChar(ZeroWidthNonJoiner));
    return out.trimmed();
}

QString FoldForNameMatch(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        bool replaced = false;
        for (const auto &pair : nameFold()) {
            if (pair.first == c) {
                out += pair.second;
                replaced = true;
                break;
            }
        }
        // Plain arithmetic on A to Z instead of QChar's own lowering, which would also fold
        // letters the SQL side leaves alone.
        if (!replaced)
            out += c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() - u'A' + u'a') : c;
    }
    return out;
}

QString FoldedColumnSql(const QString &column, Dialect dialect)
{
    // The characters are fixed ones of the code, none of them a quote.
    QString sql = column;
    for (const auto &pair : nameFold())
        sql = QStringLiteral("REPLACE(%1, '%2', '%3')").arg(sql, QString(pair.first), pair.second);
    // LOWER folds only A-Z on SQLite, and on PostgreSQL only under the "C"
    // collation (else by the server's locale, which would fold more).
    return dialect == Dialect::PostgreSQL ? QStringLiteral("LOWER(%1 COLLATE \"C\")").arg(sql)
                                          : QStringLiteral("LOWER(%1)").arg(sql);
}
