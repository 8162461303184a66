#pragma once

#include <QString>

// Persian texts of the working-period routines of the core library.
namespace PeriodTexts {
inline const QString FiscalYear = QStringLiteral("سال مالي ");
inline const QString DateOutsidePeriod = QStringLiteral("تاريخ انتخابي خارج از محدوده دوره مالي شما مي باشد");
// A date whose month has no such day.
inline const QString DateDayMissing = QStringLiteral("اين روز در ماه وارد شده وجود ندارد، لطفا تاريخ را اصلاح كنيد");
inline const QString DateErrorTitle = QStringLiteral("خطاي تاريخ");
// A period switch while windows still work on the working period.
inline const QString SwitchRefusedWindowsOpen = QStringLiteral("براي تغيير دوره مالي ابتدا پنجره هاي باز را ببنديد");
} // namespace PeriodTexts
