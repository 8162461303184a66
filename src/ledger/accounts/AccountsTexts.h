#pragma once

#include <QString>

// Persian texts of the chart of accounts, the fiscal periods and the
// company settings.
namespace AccountsTexts {
// Fiscal periods
inline const QString DoreCaption = QStringLiteral("تعريف دوره مالي");
inline const QString DoreCodeLabel = QStringLiteral(":كد دوره");
inline const QString DoreNameLabel = QStringLiteral(":نام دوره");
inline const QString DoreStartLabel = QStringLiteral(":شروع سال مالي از تاريخ");
inline const QString DoreEndLabel = QStringLiteral(":تا تاريخ");
inline const QString ColRow = QStringLiteral("رديف");
inline const QString ColId = QStringLiteral("كد");
inline const QString ColDoreCode = QStringLiteral("كد دوره");
inline const QString ColDoreName = QStringLiteral("عنوان دوره");
inline const QString ColActive = QStringLiteral("فعال");
inline const QString DuplicateDoreCode = QStringLiteral("كد دوره تكراري است، لطفاً كد ديگري وارد نمائيد");
inline const QString DuplicateDoreName = QStringLiteral("نام دوره تكراري است، لطفاً نام ديگري وارد نمائيد");
inline const QString BadValue = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
inline const QString BadDate = QStringLiteral("تاريخ وارد شده معتبر نيست، لطفاً تاريخ درست وارد نمائيد");
inline const QString StartAfterEnd = QStringLiteral("تاريخ شروع دوره نبايد بعد از تاريخ پايان آن باشد");
inline const QString DoreInUse = QStringLiteral(" اين دوره مالي در حال استفاده است و قابل حذف نمي باشد ");
inline const QString DoreOpenElsewhere = QStringLiteral("اين دوره مالي در ايستگاه ديگري باز است و قابل حذف نمي باشد");
inline const QString AskDeleteDore = QStringLiteral("آيا مايل به حذف ");
inline const QString AskDeleteDoreRest = QStringLiteral("هستيد، با اين كار تمام اطلاعات سال مالي مربوطه حذف خواهد شد");
inline const QString DoreDeleted = QStringLiteral("با موفقيت حذف شد");

// Period choice
inline const QString SelDoreCaption = QStringLiteral("انتخاب سال مالي");
inline const QString PeriodNotUsable = QStringLiteral("دوره مالي انتخاب شده باز نشد، لطفاً دوره مالي ديگري انتخاب كنيد");

// Company settings
inline const QString SettingCaption = QStringLiteral("تنظيمات حسابداري");
inline const QString CompanyTitleLabel = QStringLiteral(":عنوان شركت");
inline const QString AutoBackupCaption = QStringLiteral("پشتيبانگيري خودكار");
inline const QString BackupDirLabel = QStringLiteral(":مسير پشتيبانگيري خودكار");
inline const QString BadBackupDir = QStringLiteral("مسير پشتيبانگيري صحيح نيست، لطفا مسير درست وارد نمائيد");

// Buttons
inline const QString New = QStringLiteral("جديد");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Ok = QStringLiteral("تائيد");
} // namespace AccountsTexts
