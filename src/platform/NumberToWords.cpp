/*
 * Turns decimal text into Persian words. convert() reduces the text to a sign and plain digits,
 * spell() cuts the magnitude into groups of three digits, and belowThousand() words each group.
 * The style then adds the currency words around the result.
 */
#include "platform/NumberToWords.h"

#include <QStringList>

namespace {
const char16_t *const kOnes[] = {u"", u"يك", u"دو", u"سه", u"چهار", u"پنج", u"شش", u"هفت", u"هشت", u"نه",
                                 u"ده", u"يازده", u"دوازده", u"سيزده", u"چهارده", u"پانزده", u"شانزده",
                                 u"هفده", u"هجده", u"نوزده"};
// Entries 0 and 1 stay empty because 10 to 19 come whole from kOnes.
const char16_t *const kTens[] = {u"", u"", u"بيست", u"سي", u"چهل", u"پنجاه", u"شصت", u"هفتاد", u"هشتاد", u"نود"};
const char16_t *const kHundreds[] = {u"", u"صد", u"دويست", u"سيصد", u"چهارصد", u"پانصد", u"ششصد", u"هفتصد",
                                     u"هشتصد", u"نهصد"};
// One entry for each group of three digits; seven reach 10^18, enough for the 19 digits of a
// qint64.
const char16_t *const kScales[] = {u"", u"هزار", u"ميليون", u"ميليارد", u"هزار ميليارد", u"ميليون ميليارد",
                                   u"ميليارد ميليارد"};

const QString kAnd = QStringLiteral(" و ");

// Expects 1 to 999. 342 gives the words for 300, 40 and 2; 115 gives 100 and then 15 directly from
// kOnes.
QString belowThousand(int n)
{
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf16(kHundreds[n / 100]);
    n %= 100;
    if (n >= 20) {
        parts << QString::fromUtf16(kTens[n / 10]);
        n %= 10;
    }
    if (n > 0)
        parts << QString::fromUtf16(kOnes[n]);
    return parts.join(kAnd);
}
} // namespace

QString NumberToWords::spell(qint64 value)
{
    if (value == 0)
        return QStringLiteral("صفر");
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so the smallest qint64 is safe.
    quint64 rest = negative ? quint64(0) - quint64(value) : quint64(value);
    QStringList groups;
    int scale = 0;
    // Runs from the lowest group up, hence the prepend. 1002000 yields 0 (skipped), 2 with the
    // thousand word, then 1 with the million word.
    while (rest > 0) {
        const int chunk = int(rest % 1000);
        rest /= 1000;
        if (chunk > 0) {
            QString words = belowThousand(chunk);
            if (scale > 0)
                words += QLatin1Char(' ') + QString::fromUtf16(kScales[scale]);
            groups.prepend(words);
        }
        // Counts empty groups too, or later groups would get too small a scale word.
        ++scale;
    }
    const QString text = groups.join(kAnd);
    return negative ? QStringLiteral("منفي ") + text : text;
}

QString NumberToWords::convert(const QString &number, int style) const
{
    QString digits;
    bool negative = false;
    bool seenDigit = false;
    for (const QChar c : number.trimmed()) {
        if (c.isDigit()) {
            // digitValue() also maps Persian and Arabic digits to ASCII ones.
            digits += QChar(u'0' + c.digitValue());
            seenDigit = true;
        } else if (c == QLatin1Char('-') && !seenDigit) {
            negative = true;
        } else if (c == QLatin1Char('.') || c == QChar(0x066B)) {
            // Cuts without rounding: "12.75" is read as 12.
            break;
        } else if (c == QLatin1Char(',') || c == QChar(0x066C) || c == QLatin1Char(' ')) {
            continue;
        } else if (seenDigit) {
            break;
        }
    }
    if (digits.isEmpty())
        return {};
    bool ok = false;
    // Fails above 9223372036854775807, which gives an empty result.
    const qint64 magnitude = digits.toLongLong(&ok);
    if (!ok)
        return {};
    const QString words = spell(negative ? -magnitude : magnitude);
    switch (style) {
    case 1:
        return words + QStringLiteral(" ريال");
    case 2:
        return words + QStringLiteral(" تومان");
    case 8:
        return QStringLiteral("فقط ") + words + QStringLiteral(" ريال");
    default:
        return words;
    }
}
