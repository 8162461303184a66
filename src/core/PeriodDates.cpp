#include "core/PeriodDates.h"

#include "core/PersianDate.h"
#include "core/WorkingState.h"

#include <QRegularExpression>

DateInPeriod IsDateInDore(const QString &date, const PeriodDates &period)
{
    if (period.start.isEmpty() || period.end.isEmpty())
        return DateInPeriod::NoPeriod;
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    const QString d = NormalizeDate(date);
    if (!shape.match(d).hasMatch())
        return DateInPeriod::NotADate;
    // Zero-padded dates: text order is date order.
    if (d < period.start)
        return DateInPeriod::Before;
    if (d > period.end)
        return DateInPeriod::After;
    return DateInPeriod::Inside;
}

PeriodDates WorkingPeriodDates()
{
    return {DoreStartDate, DoreEndDate};
}
