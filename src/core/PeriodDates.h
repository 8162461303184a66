#pragma once

#include <QString>

// Whether a date lies in a period: a pure check that shows nothing, for
// engines and windows alike (the windows' message is CheckDateInDore).

struct PeriodDates
{
    QString start; // "yyyy/mm/dd"
    QString end;
};

enum class DateInPeriod {
    Inside,   // both ends included
    Before,   // before the first day
    After,    // after the last day
    NotADate, // not a "y/m/d" date
    NoPeriod  // the period has no dates (none is loaded)
};

// "1393/5/7" counts as "1393/05/07", in digits of any script. A date of
// the period that the calendar does not have (1393/07/31) is NotADate.
DateInPeriod IsDateInDore(const QString &date, const PeriodDates &period);

// Whether a "y/m/d" date is a day of the solar calendar.
bool IsCalendarDate(const QString &date);

// The dates of the working period (DoreStartDate, DoreEndDate).
PeriodDates WorkingPeriodDates();
