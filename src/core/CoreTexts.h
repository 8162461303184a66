#pragma once

#include <QString>

// The Persian texts of the data-access layer, in one place.
namespace CoreTexts {
inline const QString DuplicateCode = QStringLiteral("اين كد تكراري است");
inline const QString DatabaseNotFound = QStringLiteral("بانك اطلاعاتي پيدا نشد، لطفا بانك اطلاعاتي را چك نمائيد");
inline const QString RowInUse = QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد");
inline const QString CodeNotFound = QStringLiteral("كد ورودي شما در بانك اطلاعاتي موجود نمي باشد");
// A change refused by a rule of the database (a check constraint).
inline const QString ChangeRefused = QStringLiteral("اين تغيير با قواعد بانك اطلاعاتي سازگار نيست و ذخيره نشد");
// Another workstation held the same rows at the same moment; nothing was kept.
inline const QString BusyElsewhere =
    QStringLiteral("ايستگاه ديگري همزمان با همين اطلاعات كار مي كرد و ذخيره انجام نشد، لطفا دوباره ذخيره نمائيد");
inline const QString IncompleteInstall =
    QStringLiteral("نصب برنامه كامل انجام نشده است لطفا برنامه را مجدد نصب نمائيد");
inline const QString ErrorTitle = QStringLiteral("خطا");
inline const QString ErrorNumberCaption = QStringLiteral("خطاي شماره ");

// The database server answered but refused the login or its password.
inline const QString ServerLoginRefused =
    QStringLiteral("نام كاربري يا كلمه عبور ورود به سرور بانك اطلاعاتي نادرست است");
inline const QString ChangeServerQuestion = QStringLiteral("اتصال به سرور قطع شده است، مايل به تغيير سرور هستيد؟");
inline const QString DatabaseAttached = QStringLiteral("بانك اطلاعاتي با موفقيت متصل شد");
inline const QString ReconnectQuestion = QStringLiteral("اتصال شما قطع شده است آيا اتصال مجدد برقرار گردد؟");
inline const QString ReconnectTitle = QStringLiteral("اتصال به بانك اطلاعاتي");

inline const QString DeleteQuestionStart = QStringLiteral("آيا مايل به حذف ");
inline const QString DeleteQuestionEnd = QStringLiteral(" هستيد؟");
inline const QString DeleteTitle = QStringLiteral("حذف");

// A window reached from another one the user has no right to open.
inline const QString NoRightToOpen = QStringLiteral("شما اجازه استفاده از اين قسمت را نداريد");

inline const QString FillAllFields = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
inline const QString ValueTooSmall = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
inline const QString ChooseAnOption = QStringLiteral("لطفاً يكي از گزينه ها را انتخاب نمائيد");

inline const QString AllItems = QStringLiteral("همه موارد");
inline const QString ReportPrefix = QStringLiteral("گزارش: ");
} // namespace CoreTexts
