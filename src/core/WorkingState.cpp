#include "WorkingState.h"

QString Today;
QString TodayLong;
