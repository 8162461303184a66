#pragma once

#include <QString>

// Spells a whole number in Persian words.
//  style 0: the bare words (day and year of a long date)
//  style 1: the words followed by " ريال" (amount fields, line dialogs)
//  style 2: the words followed by " تومان" (toman equivalent on a check)
//  style 8: "فقط " + words + " ريال" (amounts written on checks and reports)
// Any other style gives the bare words. The number is decimal text; blanks,
// thousands separators and a decimal part are ignored. Text that holds no
// digit gives an empty result.
class NumberToWords
{
public:
    QString convert(const QString &number, int style) const;
    static QString spell(qint64 value);
};
