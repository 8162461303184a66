#pragma once

#include <QString>

// The working state of the program: set at start-up and by the login and
// period windows, read everywhere.

// Today's solar date ("yyyy/mm/dd") and the same in words; empty until
// start-up computes them (RefreshToday).
extern QString Today;
extern QString TodayLong;
