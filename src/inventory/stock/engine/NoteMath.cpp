/*
 * Keeps quantities and weights as whole millionths, so that adding and comparing them carries no
 * binary fraction error. Doubles and cell texts become millionths first, products and roundings go
 * through one shared 128-bit division, and the result returns to a double or a text at the end.
 * UnitCost stands apart: it rounds to four decimals and stays a double.
 */
#include "inventory/stock/engine/NoteMath.h"

#include <cmath>

namespace NoteMath {

namespace {

// Halves away from zero for a quotient of whole numbers.
__int128 divideRounded(__int128 n, __int128 d)
{
    const bool negative = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n;
    const __int128 ad = d < 0 ? -d : d;
    // Adding half the divisor before the truncating division does the rounding: 25 / 10 gives (25
    // + 5) / 10 = 3.
    const __int128 q = (an + ad / 2) / ad;
    return negative ? -q : q;
}

} // namespace

qint64 Micro(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qint64(std::llround(value * double(Scale)));
}

double UnitCost(long double value)
{
    if (!std::isfinite(double(value)))
        return 0;
    return double(std::llround(value * 10000.0L)) / 10000.0;
}

qint64 MicroOfText(const QString &text)
{
    QString digits;
    bool seenPoint = false;
    bool seenDigit = false;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit()) {
            // Digits of other scripts, Persian ones for example, become ASCII here, because
            // toLongLong below reads only those.
            digits += QChar(u'0' + c.digitValue());
            seenDigit = true;
        } else if (c == QLatin1Char(',') && seenDigit && !seenPoint) {
            continue;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits += QLatin1Char('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0;
    const int point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Seven digits decide the sixth place.
    const bool roundUp = fraction.size() > 6 && fraction.at(6).digitValue() >= 5;
    fraction = fraction.left(6).leftJustified(6, QLatin1Char('0'));
    qint64 v = whole.isEmpty() ? 0 : whole.left(12).toLongLong();
    v = v * Scale + fraction.toLongLong() + (roundUp ? 1 : 0);
    return negative ? -v : v;
}

qint64 MulMicro(qint64 a, qint64 b)
{
    // Widened before multiplying: 10000 x 10000 is 10^10 x 10^10 = 10^20 in millionths, beyond 64
    // bits.
    return qint64(divideRounded(__int128(a) * b, Scale));
}

qint64 RoundToFourPlaces(qint64 micro)
{
    return qint64(divideRounded(micro, 100) * 100);
}

double ToDouble(qint64 micro)
{
    return double(micro) / double(Scale);
}

QString Text(qint64 micro)
{
    const bool negative = micro < 0;
    const qint64 a = negative ? -micro : micro;
    QString s = QString::number(a / Scale);
    qint64 fraction = a % Scale;
    if (fraction) {
        // The zeros in front must come back before those behind are cut: 1050000 leaves 50000,
        // which becomes 050000 and then 05, so the text is 1.05.
        QString f = QString::number(fraction).rightJustified(6, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

qint64 RawWeight(qint64 quantity, qint64 waste, qint64 unitWeight)
{
    return MulMicro(quantity - waste, unitWeight);
}

qint64 ProductWeight(const QList<WeightedLine> &lines)
{
    // Each line weight is exact to the sixth place; the total is kept to
    // four, as the grid shows it.
    qint64 total = 0;
    // Rounding waits for the sum: three lines of 0.00004 give 0.00012 and so 0.0001, where
    // rounding each line first would give 0.
    for (const WeightedLine &l : lines)
        total += MulMicro(l.quantity, l.unitWeight);
    return RoundToFourPlaces(total);
}

} // namespace NoteMath
