/*
 * Gathers one solar month for the treasury calendar: its length, the weekday it starts on and the
 * sums due on each day. ReadTaghvimMonth works out the first and last date as text and has
 * sumByDay read each table once over that range. Both the range test and the splitting by day
 * depend on dates of fixed width, which dateText provides.
 */
#include "treasury/checks/engine/Taghvim.h"

#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "platform/SolarDateConverter.h"

#include <QSqlQuery>

namespace {

QString dateText(int year, int month, int day)
{
    // Zero padding makes text order the same as date order, which BETWEEN relies on. 1403/02/09
    // sorts before 1403/02/10, while an unpadded 9 would sort after 10.
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// Sums by day of the due dates between `first` and `last`; false when the
// read failed.
bool sumByDay(Database &db, const QString &sql, const QString &first, const QString &last, QMap<int, qint64> &byDay,
              qint64 &total)
{
    const DbResult r = Sql::forEach(db, sql, {first, last}, [&](const QSqlQuery &q) {
        // The last two characters are the day, so 1403/02/09 gives 9. Text that does not end in a
        // number gives 0, which is no day of the month.
        const int day = q.value(0).toString().right(2).toInt();
        const qint64 sum = q.value(1).toLongLong();
        byDay[day] += sum;
        total += sum;
        return true;
    });
    return r.ok;
}

} // namespace

QString M_Name_Mah(int month)
{
    static const char16_t *const names[] = {u" فروردين", u" ارديبهشت", u" خرداد", u" تير", u" مرداد", u" شهريور",
                                            u" مهر",     u" آبان",     u" آذر",   u" دي",  u" بهمن",  u" اسفند"};
    return month >= 1 && month <= 12 ? QString::fromUtf16(names[month - 1]) : QString();
}

TaghvimMonth ReadTaghvimMonth(Database &db, int year, int month)
{
    TaghvimMonth m;
    m.length = SolarDateConverter::monthLength(year, month);
    // This return and the next leave `ok` false and the totals at zero, before any query has run.
    if (m.length <= 0)
        return m;
    const QDate first = SolarDateConverter().persianToGregorian(dateText(year, month, 1));
    if (!first.isValid())
        return m;
    // The added one makes Saturday 1. A month starting on Monday gets 3, and TaghvimCellOfDay then
    // puts its first day in cell 1 + 3 - 2 = 2.
    m.startWeekday = SolarDateConverter::weekdayFromSaturday(first) + 1;
    const QString from = dateText(year, month, 1);
    const QString to = dateText(year, month, m.length);

    m.ok = true;
    QString stored;
    if (SchemaObjectType(db, QStringLiteral("K_Checks"), &stored) == QLatin1String("table")) {
        m.ok = sumByDay(db,
                        QStringLiteral("SELECT Date_V, SUM(Price) FROM K_Checks WHERE Date_V BETWEEN ? AND ? "
                                       "GROUP BY Date_V"),
                        from, to, m.issuedByDay, m.issuedTotal);
    }
    // The read stands in front of `&& m.ok` so that it runs even when the first one failed. The
    // other way round, the short circuit would skip it and leave the received totals empty.
    m.ok = sumByDay(db,
                    QStringLiteral("SELECT Date_SR, SUM(Price) FROM K_VCheck WHERE ID_NC NOT BETWEEN 20 AND 29 "
                                   "AND Date_SR BETWEEN ? AND ? GROUP BY Date_SR"),
                    from, to, m.receivedByDay, m.receivedTotal) &&
           m.ok;
    return m;
}
