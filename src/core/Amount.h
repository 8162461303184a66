#pragma once

#include <QString>
#include <QVariant>

// Amounts are whole rials in 64-bit integers. These are the rules every
// engine rounds by; the display form (FormatAmount) is the windows' own.

// The stored form of an amount: a whole number of rials, halves away from
// zero; null and non-numeric input give 0. `value` may be a number or a
// text holding one (its leading numeric part is read, so "1,234,567" reads
// as the number it shows). Throws std::overflow_error outside the currency
// range.
qint64 RoundAmount(const QVariant &value);

// The digits (no sign, no leading zeros) of `value` rounded to a whole
// number as RoundAmount does, of any length; empty when it rounds to zero.
// `negative` tells the sign.
QString RoundedAmountDigits(const QVariant &value, bool *negative);
