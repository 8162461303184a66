#pragma once

#include <QMap>
#include <QString>

class Database;

// The treasury calendar's month: where its first day falls, how long it
// is, and the totals of issued checks (K_Checks by due date Date_V, every
// state) and of received checks to collect (K_VCheck by due date Date_SR,
// except those handed over, states 20 to 29), per day and for the month.
// Totals are 64-bit.
struct TaghvimMonth
{
    bool ok = false;      // false when a read failed (the totals then count 0)
    int startWeekday = 0; // of the first day: Saturday 1 ... Friday 7
    int length = 0;
    qint64 issuedTotal = 0;
    qint64 receivedTotal = 0;
    QMap<int, qint64> issuedByDay; // day of month -> total
    QMap<int, qint64> receivedByDay;
};

// `year`/`month` in the solar calendar. One grouped read per table: no
// statement per day. A period without the issued-check table counts no
// issued checks.
TaghvimMonth ReadTaghvimMonth(Database &db, int year, int month);

// The month's name with its leading blank (" فروردين" ...), "" outside 1..12.
QString M_Name_Mah(int month);

// The cell of a day in the 38-cell grid (row * 7 + column, Saturday in
// column 0): day + startWeekday - 2.
inline int TaghvimCellOfDay(int day, int startWeekday)
{
    return day + startWeekday - 2;
}
