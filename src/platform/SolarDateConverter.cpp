/*
 * Puts Qt's Jalali calendar behind slash-separated date text and integer checks.
 * persianToGregorian() converts only what isValidDate() accepts, and that check relies on
 * monthLength().
 */
#include "platform/SolarDateConverter.h"

#include <QStringList>

namespace {
// Shared by the static methods, which cannot reach m_jalali.
const QCalendar &jalali()
{
    static const QCalendar cal(QCalendar::System::Jalali);
    return cal;
}
} // namespace

QString SolarDateConverter::gregorianToPersian(const QDate &date) const
{
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay p = m_jalali.partsFromDate(date);
    // Month and day are not zero-padded, so these texts do not sort by date.
    return QStringLiteral("%1/%2/%3").arg(p.year).arg(p.month).arg(p.day);
}

QDate SolarDateConverter::persianToGregorian(const QString &persian) const
{
    const QStringList parts = persian.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool okY = false, okM = false, okD = false;
    const int y = parts[0].toInt(&okY);
    const int m = parts[1].toInt(&okM);
    const int d = parts[2].toInt(&okD);
    if (!okY || !okM || !okD || !isValidDate(y, m, d))
        return {};
    return m_jalali.dateFromParts(y, m, d);
}

bool SolarDateConverter::isLeapYear(int year)
{
    return jalali().isLeapYear(year);
}

int SolarDateConverter::monthLength(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return jalali().daysInMonth(month, year);
}

bool SolarDateConverter::isValidDate(int year, int month, int day)
{
    // Month 13 has length 0, so no day in it passes.
    return year > 0 && day >= 1 && day <= monthLength(year, month);
}

int SolarDateConverter::weekdayFromSaturday(const QDate &date)
{
    // Qt: Monday = 1 .. Sunday = 7; Saturday is 6.
    return (date.dayOfWeek() + 1) % 7;
}
