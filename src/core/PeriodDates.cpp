/*
 * Compares dates as normalised text with the limits of a period and then asks the solar calendar
 * whether the day exists. The limits are compared as they stand, so they must be zero-padded
 * already.
 */
#include "core/PeriodDates.h"

#include "core/PersianDate.h"
#include "core/PersianText.h"
#include "core/WorkingState.h"
#include "platform/SolarDateConverter.h"

#include <QRegularExpression>

bool IsCalendarDate(const QString &date)
{
    const QString d = NormalizeDate(NormalizedInput(date));
    return d.size() == 10 &&
           SolarDateConverter::isValidDate(d.left(4).toInt(), d.mid(5, 2).toInt(), d.right(2).toInt());
}

// The range is tested before the calendar. In a period from 1393/01/01 to 1393/12/29, 1394/07/31
// gives After, while 1393/07/31 gives NotADate.
DateInPeriod IsDateInDore(const QString &date, const PeriodDates &period)
{
    if (period.start.isEmpty() || period.end.isEmpty())
        return DateInPeriod::NoPeriod;
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    const QString d = NormalizeDate(NormalizedInput(date));
    if (!shape.match(d).hasMatch())
        return DateInPeriod::NotADate;
    // Zero-padded dates: text order is date order.
    if (d < period.start)
        return DateInPeriod::Before;
    if (d > period.end)
        return DateInPeriod::After;
    // A day its month does not have (1393/07/31) is no date.
    if (!IsCalendarDate(d))
        return DateInPeriod::NotADate;
    return DateInPeriod::Inside;
}

PeriodDates WorkingPeriodDates()
{
    return {DoreStartDate, DoreEndDate};
}
