#include "core/Amount.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {
// A number read as text: sign, integer digits (no leading zeros) and the
// first fractional digit, which is all that rounding to a whole needs.
struct LeadingNumber
{
    bool negative = false;
    QString digits; // integer part, no leading zeros
    int firstFraction = 0;
    bool anyNonZero = false;
};

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'f', 6);
    default:
        return value.toString();
    }
}

// Reads the leading numeric part: blanks skipped, then a sign, digits and
// one decimal point; reading stops at the first other character, so a
// grouped text is read group by group only by the caller that removes the
// separators first.
LeadingNumber readLeading(const QString &text)
{
    LeadingNumber n;
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        n.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool inFraction = false;
    bool fractionTaken = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!c.isDigit())
            break;
        const int d = c.digitValue();
        if (d != 0)
            n.anyNonZero = true;
        if (!inFraction) {
            if (!(n.digits.isEmpty() && d == 0))
                n.digits += QChar(u'0' + d);
        } else if (!fractionTaken) {
            n.firstFraction = d;
            fractionTaken = true;
        }
    }
    return n;
}

// A text value that shows a grouped number ("1,234,567") is the number it
// shows; elsewhere a comma ends the number.
QString ungroup(const QString &text)
{
    static const QRegularExpression grouped(QStringLiteral(R"(^\s*[-+]?\d{1,3}(,\d{3})+(\.\d*)?\s*$)"));
    if (grouped.match(text).hasMatch()) {
        QString t = text;
        t.remove(QLatin1Char(','));
        return t;
    }
    return text;
}

} // namespace

QString RoundedAmountDigits(const QVariant &value, bool *negative)
{
    *negative = false;
    if (value.isNull() || !value.isValid())
        return {};
    const QString text = valueText(value);
    if (!readLeading(text).anyNonZero)
        return {};
    const LeadingNumber n = readLeading(ungroup(text));
    *negative = n.negative;
    QString digits = n.digits;
    if (n.firstFraction >= 5) {
        // add one to the decimal digit string
        int i = digits.size() - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    return digits;
}

qint64 RoundAmount(const QVariant &value)
{
    bool negative = false;
    const QString digits = RoundedAmountDigits(value, &negative);
    if (digits.isEmpty())
        return 0;
    constexpr qint64 maxWhole = 922337203685477LL;
    bool ok = false;
    const qint64 magnitude = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
    if (!ok || magnitude > maxWhole)
        throw std::overflow_error("amount outside the currency range");
    return negative ? -magnitude : magnitude;
}
