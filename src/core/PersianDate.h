#pragma once

#include <QDate>
#include <QString>
#include <functional>

class NumberToWords;
class SolarDateConverter;

// The program's single shared converters, made on first use.
SolarDateConverter &DateConverter();
NumberToWords &WordsConverter();

// Rebuilds "y/m/d" with a two-digit month and day, joined by `separator`.
QString NormalizeDate(const QString &date, const QString &separator = QStringLiteral("/"));

// The date in words, led by the weekday's name when weekday is 0 (Saturday)
// to 6 (Friday); any other number names no weekday. Begins with a blank.
QString LongDateText(const QString &date, int weekday);

// The date `months` later. The day is capped at the target month's length,
// so the result always exists.
QString AddMonths(const QString &date, int months);

// Computes Today and TodayLong from the system date (or `gregorian` when
// given, for tests). Unless quiet, hands them to the status-bar writer.
void RefreshToday(bool quiet, const QDate &gregorian = QDate());

// Installed by the main window: writes Today and TodayLong into its status bar.
extern std::function<void(const QString &today, const QString &todayLong)> TodayStatusWriter;
