#pragma once

#include <QString>
#include <array>

struct CheckPrintRecord;
struct TreasuryPrintMarks;

// The eight printed texts of a check, by field index:
//  0 date in digits, 1 amount in words, 2 mark, payee and memo,
//  3 amount in digits, 4 amount with the rial mark, 5 security code,
//  6 date in words, 7 description.
inline constexpr int CheckFieldCount = 8;
using CheckFieldTextArray = std::array<QString, CheckFieldCount>;

// What a check says: the values of the check about to be printed (the
// buffer's) and the treasury's marks.
struct CheckFieldSource
{
    QString amount;    // plain digits
    QString checkDate; // "yyyy/mm/dd"
    QString payee;
    QString memo;
    QString securityCode; // the code text the issuing window proposed
    QString harf;         // mark on both sides of the amount in words
    QString babat;        // mark leading the payee-and-memo line
    QString adad;         // mark with the amount in digits
    QString tozih;        // description line
    bool toman = false;   // the words followed by their toman equivalent
};

// The amount in digits grouped by threes with ","; empty for zero.
QString GroupedAmount(qint64 amount);

// Builds the eight texts into `texts` and the amount in words into
// `amountWords`. An amount that is not a whole number leaves the texts made
// from it (1, 3, 4 and the words) as they were; the others are rebuilt.
// False when the amount could not be read.
bool BuildFieldTexts(const CheckFieldSource &source, CheckFieldTextArray &texts, QString &amountWords);

// The source of a check's texts: the buffer's values and the treasury marks.
CheckFieldSource FieldSourceOf(const CheckPrintRecord &buffer, const TreasuryPrintMarks &marks, bool toman);
