#pragma once

#include "core/Amount.h"

#include <QString>
#include <QVariant>

// The display form of an amount: digits grouped by threes, nothing for zero.
// `value` may be null, a number, or a text holding a number (its leading
// numeric part is read, so "1,234,567" reads as the number it shows).
// With "," the groups are joined by commas; any other separator is written
// at each of the six joins of the 21-place pattern, also before the first
// digit.
QString FormatAmount(const QVariant &value, const QString &separator = QStringLiteral(","));
