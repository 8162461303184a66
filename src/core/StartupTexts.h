#pragma once

#include <QString>

// Persian texts of start-up, the login and the command line.
namespace StartupText {
inline const QString BuiltInUserName = QStringLiteral("مدير");
inline const QString Warning = QStringLiteral("اخطار");
inline const QString Error = QStringLiteral("خطا");

// The period named by the user or the company could not be opened.
inline const QString PeriodNotLoaded = QStringLiteral("دوره مالي كاري باز نشد، لطفاً دوره مالي ديگري انتخاب كنيد");
inline const QString NoPeriodEnds = QStringLiteral("هيچ دوره مالي قابل استفاده اي انتخاب نشد، برنامه بسته مي شود");
inline const QString NoCompanySettings = QStringLiteral("تنظيمات شركت در بانك اطلاعاتي يافت نشد، برنامه بسته مي شود");
inline const QString MainNotOpened = QStringLiteral("اتصال به بانك اطلاعاتي اصلي برقرار نشد، برنامه بسته مي شود");
inline const QString FirstRunFailed = QStringLiteral("ساخت بانك اطلاعاتي اوليه انجام نشد، برنامه بسته مي شود");
// The main database opened but lacks a table of its own.
inline const QString DamagedMain = QStringLiteral("بانك اطلاعاتي اصلي آسيب ديده است (جدول %1 در آن نيست). آيا مايل به "
                                                  "بازيابي آن از فايل پشتيبان هستيد؟");
// The data folder: the program cannot start in it.
inline const QString DataFolderNotWritable = QStringLiteral("در پوشه اطلاعات نمي توان نوشت، برنامه بسته مي شود\n%1");
inline const QString DiskFull = QStringLiteral("فضاي خالي ديسك پوشه اطلاعات تمام شده است، برنامه بسته مي شود\n%1");

// Command line.
inline const QString CommandLoginRefused = QStringLiteral("كد كاربر يا كلمه عبور خط فرمان نادرست است");
inline const QString CommandStatementRefused =
    QStringLiteral("فرمان SQL خط فرمان فقط براي كاربري اجرا مي شود كه در همان خط فرمان وارد شده و اجازه "
                   "پردازشگر فرامين را دارد");
inline const QString RestoreRefused = QStringLiteral("شما اجازه بازيابي اطلاعات را نداريد");
} // namespace StartupText
