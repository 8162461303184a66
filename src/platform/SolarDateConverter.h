#pragma once

#include <QCalendar>
#include <QDate>
#include <QString>

// Converts between the Gregorian and the Persian (solar) calendar. The
// arithmetic is Qt's Jalali calendar; this class only fixes the text forms
// the rest of the program relies on.
class SolarDateConverter
{
public:
    // "yyyy/m/d" with one- or two-digit month and day, as 1393/8/1.
    QString gregorianToPersian(const QDate &date) const;
    // Reads "yyyy/mm/dd" (one- or two-digit month and day accepted); an
    // invalid or non-existent date gives an invalid QDate.
    QDate persianToGregorian(const QString &persian) const;

    static bool isLeapYear(int year);
    static int monthLength(int year, int month); // 0 for a month outside 1..12
    static bool isValidDate(int year, int month, int day);
    // Weekday counted from Saturday = 0 to Friday = 6.
    static int weekdayFromSaturday(const QDate &date);

private:
    QCalendar m_jalali{QCalendar::System::Jalali};
};
