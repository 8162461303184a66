#include "ui/AmountFormat.h"

QString FormatAmount(const QVariant &value, const QString &separator)
{
    bool negative = false;
    const QString digits = RoundedAmountDigits(value, &negative);
    if (digits.isEmpty())
        return {};

    QString out;
    if (separator == QLatin1String(",")) {
        for (int i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                out += QLatin1Char(',');
            out += digits[i];
        }
    } else {
        // 21 digit places in seven groups; empty places show nothing but the
        // joins are written all the same.
        constexpr int places = 21;
        const QString padded = digits.size() >= places ? digits : QString(places - digits.size(), QChar()) + digits;
        const int lead = padded.size() - places; // digits beyond the pattern go into the first group
        for (int i = 0; i < padded.size(); ++i) {
            const int pos = i - lead; // position within the pattern
            if (pos > 0 && pos % 3 == 0)
                out += separator;
            if (!padded[i].isNull())
                out += padded[i];
        }
    }
    return negative ? QLatin1Char('-') + out : out;
}
