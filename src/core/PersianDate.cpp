/*
 * Turns the current day into solar date text and words, and moves such dates by months.
 * NormalizeDate produces the fixed layout that LongDateText and AddMonths rely on, since both cut
 * year, month and day out by position. RefreshToday runs the chain: convert, normalize, put into
 * words, store in the shared Today and TodayLong, then tell the status writer if one is installed.
 */
#include "core/PersianDate.h"

#include "platform/NumberToWords.h"
#include "platform/SolarDateConverter.h"
#include "core/WorkingState.h"

#include <QStringList>

std::function<void(const QString &, const QString &)> TodayStatusWriter;

namespace {
const char16_t *const kMonthNames[] = {u" فروردين ماه", u" ارديبهشت ماه", u" خرداد ماه", u" تير ماه",
                                       u" مرداد ماه",   u" شهريور ماه",   u" مهر ماه",   u" آبان ماه",
                                       u" آذر ماه",     u" دي ماه",       u" بهمن ماه",  u" اسفند ماه"};
const char16_t *const kWeekdayNames[] = {u" شنبه",     u" يكشنبه",   u" دوشنبه", u" سه شنبه",
                                         u" چهارشنبه", u" پنج شنبه", u" جمعه"};

// The numeric value of the digits a text starts with (0 when none).
int leadingNumber(const QString &text)
{
    // Reading stops at the first character that is no digit, so "12x" gives 12 and "x12" gives 0.
    // Persian digits count too, as QChar knows their values.
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

SolarDateConverter &DateConverter()
{
    static SolarDateConverter converter;
    return converter;
}

NumberToWords &WordsConverter()
{
    static NumberToWords words;
    return words;
}

QString NormalizeDate(const QString &date, const QString &separator)
{
    const QStringList parts = date.trimmed().split(QLatin1Char('/'));
    // Anything but three parts comes back exactly as given, blanks included.
    if (parts.size() != 3)
        return date;
    const int year = leadingNumber(parts[0]);
    const int month = leadingNumber(parts[1]);
    const int day = leadingNumber(parts[2]);
    return QString::number(year) + separator + twoDigits(month) + separator + twoDigits(day);
}

QString LongDateText(const QString &date, int weekday)
{
    // In 1393/07/05 the year fills positions 0 to 3, the month 5 and 6, the day 8 and 9; an
    // unpadded date would be cut in the wrong places.
    const int day = leadingNumber(date.mid(8, 2));
    const int month = leadingNumber(date.mid(5, 2));
    const int year = leadingNumber(date.left(4));
    const NumberToWords &words = WordsConverter();

    QString text;
    if (weekday >= 0 && weekday <= 6)
        text += QString::fromUtf16(kWeekdayNames[weekday]);
    text += QLatin1Char(' ') + words.convert(QString::number(day), 0);
    // A month outside 1 to 12 is written as its number, which keeps the index inside the table.
    text += (month >= 1 && month <= 12) ? QString::fromUtf16(kMonthNames[month - 1]) : QString::number(month);
    text += QStringLiteral(" سال ") + words.convert(QString::number(year), 0);
    return text;
}

QString AddMonths(const QString &date, int months)
{
    int year = leadingNumber(date.left(4));
    int month = leadingNumber(date.mid(5, 2)) + months;
    int day = leadingNumber(date.mid(8, 2));
    while (month > 12) {
        month -= 12;
        ++year;
    }
    // Going back works the same way: month 2 of 1393 less 3 is -1, which becomes month 11 of 1392.
    while (month < 1) {
        month += 12;
        --year;
    }
    // Measured after the year has settled, because month 12 differs in leap years. 1393/06/31 plus
    // one month is capped to 1393/07/30.
    const int length = SolarDateConverter::monthLength(year, month);
    if (day > length)
        day = length;
    return NormalizeDate(QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day));
}

void RefreshToday(bool quiet, const QDate &gregorian)
{
    const QDate now = gregorian.isValid() ? gregorian : QDate::currentDate();
    Today = NormalizeDate(DateConverter().gregorianToPersian(now));
    TodayLong = LongDateText(Today, SolarDateConverter::weekdayFromSaturday(now));
    if (!quiet && TodayStatusWriter)
        TodayStatusWriter(Today, TodayLong);
}
