#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Quantities and weights of stock notes are compared and multiplied as exact
// decimals: a double from a box or a column is read to six decimal places
// (the boxes hold at most seven characters), so 0.1 + 0.2 is 0.3 here and a
// weight balance never fails on a binary fraction.
namespace NoteMath {

inline constexpr qint64 Scale = 1000000; // six decimals

// The exact decimal of `value`, in millionths (halves away from zero).
qint64 Micro(double value);
// The leading number of a cell's text ("12.5", "1,250" as 1250; empty and
// letters as 0), in millionths.
qint64 MicroOfText(const QString &text);
// A product of two millionth values, in millionths, halves away from zero.
qint64 MulMicro(qint64 a, qint64 b);
// Millionths rounded to four decimals (the precision of the grids' weight
// total), still in millionths.
qint64 RoundToFourPlaces(qint64 micro);
double ToDouble(qint64 micro);
// A unit cost as a note stores it: four decimals (money precision), halves
// away from zero. It becomes whole rials only where it is shown or posted.
double UnitCost(long double value);
// The shortest text of a millionth value ("1.5", "10", "0.333333").
QString Text(qint64 micro);

// The weight of a conversion note's raw material actually converted,
// (quantity - waste) x weight of one unit, exactly.
qint64 RawWeight(qint64 quantity, qint64 waste, qint64 unitWeight);
// The products' weight total: each line quantity x weight of one unit, the
// sum kept to four decimals.
struct WeightedLine
{
    qint64 quantity = 0;   // millionths
    qint64 unitWeight = 0; // millionths
};
qint64 ProductWeight(const QList<WeightedLine> &lines);

} // namespace NoteMath
