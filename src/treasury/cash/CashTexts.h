#pragma once

#include <QString>

// The texts of the cash windows.
namespace CashTexts {

inline const QString CashBoxCaption = QStringLiteral("تعريف صندوق");
inline const QString ColCode = QStringLiteral("كد");
inline const QString ColBoxCode = QStringLiteral("كد صندوق");
inline const QString ColBoxTitle = QStringLiteral("عنوان صندوق");
inline const QString ColCashier = QStringLiteral("صندوقدار");
inline const QString BoxCodeLabel = QStringLiteral(":كد صندوق");
inline const QString BoxTitleLabel = QStringLiteral(":عنوان صندوق");
inline const QString CashierLabel = QStringLiteral(":صندوقدار");
inline const QString MinimumLabel = QStringLiteral(":حداقل موجودي");
inline const QString MaximumLabel = QStringLiteral(":حد اكثر موجودي");
inline const QString BoxPairFrames[] = {QStringLiteral("موجودي"), QStringLiteral("اسناد دريافتني"),
                                        QStringLiteral("اسناد انتظامي")};
inline const QString LastLevelOnly = QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود");
inline const QString HeadingNeeded = QStringLiteral("لطفا كد سرفصل معتبر وارد نمائيد");

} // namespace CashTexts
