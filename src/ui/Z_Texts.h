#pragma once

#include "core/PeriodTexts.h"

#include <QString>

// The Persian texts of the input fields, pickers and selection dialogs, kept
// together. They use the Arabic Yeh and Kaf like every text of the program.
namespace ZText {
inline const QString Warning = QStringLiteral("اخطار");

// amount and date fields
inline const QString DateDayMissing = PeriodTexts::DateDayMissing;

// account and sub-heading pickers
inline const QString AccountCodeCaption = QStringLiteral(":كد حساب");
inline const QString LastLevelOnly = QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود");
inline const QString SarfaslCaption = QStringLiteral(":سرفصل");
// A code of the row editor holds digits only.
inline const QString CodeDigitsOnly = QStringLiteral("لطفا كد را فقط با ارقام وارد نمائيد");
inline const QString SarfaslRequired = QStringLiteral("لطفا كد سرفصل معتبر وارد نمائيد");
inline const QString ItemCodeCaption = QStringLiteral(":كد كالا");
inline const QString ProjectCodeCaption = QStringLiteral(":كد پروژه");
inline const QString CostCodeCaption = QStringLiteral(":كد هزينه");
inline const QString ServiceCodeCaption = QStringLiteral(":كد خدمات");
inline const QString PersonCaptionDefault = QStringLiteral("كد حساب");
inline const QString AgentCaptionDefault = QStringLiteral("بازارياب");
inline const QString FinderCaption = QStringLiteral("...");

// list dialog
inline const QString Search = QStringLiteral(":جستجو");
inline const QString RowNo = QStringLiteral("رديف");
inline const QString CodePrefix = QStringLiteral("كد ");
inline const QString TitlePrefix = QStringLiteral("عنوان ");
inline const QString PluralSuffix = QStringLiteral(" ها");
inline const QString New = QStringLiteral("جديد");
inline const QString Edit = QStringLiteral("اصلاح");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Select = QStringLiteral("انتخاب");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString NoRight = QStringLiteral("شما مجوز اين كار را نداريد");

// row editor
inline const QString DefinePrefix = QStringLiteral("تعريف ");
inline const QString CodeLabelPrefix = QStringLiteral(":كد ");
inline const QString NameLabelPrefix = QStringLiteral(":نام ");
inline const QString Description = QStringLiteral(":توضيحات");
} // namespace ZText
