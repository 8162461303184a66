/*
 * Holds the fixed Persian wording that the administration windows and failure reports show, as
 * constants shared by the whole program. Being inline, each text is one object however many files
 * include it, and QStringLiteral builds its data at compile time. The wording is written with
 * Arabic yeh and kaf, so a search typed with the Persian letters can miss it. Two texts carry a
 * marker that must be filled in before they are shown.
 */
#pragma once

#include <QString>

// Texts of the database administration: upgrade, backup and restore, SQL
// console. The program's own wording, byte for byte.
namespace AdminText {

// Upgrade
inline const QString NewerDatabase =
    QStringLiteral("نسخه نرم افزار شما قديمي تر از بانك اطلاعاتي شماست آيا ادامه مي دهيد؟");
inline const QString NewerDatabaseTitle = QStringLiteral("اخطار نسخه نرم افزار");
// %1 takes the step's identification through QString::arg; shown unfilled, the user would read a
// literal "%1".
inline const QString UpgradeStepFailed = QStringLiteral("ارتقاء بانك اطلاعاتي در مرحله %1 متوقف شد");
inline const QString UpgradeBusy = QStringLiteral("بانك اطلاعاتي در حال ارتقاء از ايستگاه ديگري است");
// One text for two causes: the folder cannot be written to, or the disk is full.
inline const QString UpgradeCannotWrite =
    QStringLiteral("در پوشه بانك اطلاعاتي نمي توان نوشت يا فضاي خالي ديسك تمام شده است");
inline const QString ErrorTitle = QStringLiteral("خطا");
inline const QString WarningTitle = QStringLiteral("اخطار");

// Backup
inline const QString BackupDialogTitle = QStringLiteral("پشتيبانگيري از اطلاعات");
inline const QString BackupDone = QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد");
inline const QString AutoBackupDone = QStringLiteral("پشتيبانگيري اتومات با موفقيت به اتمام رسيد");
inline const QString BackupDoneTitle = QStringLiteral("پايان پشتيبانگيري");
inline const QString BackupFailed = QStringLiteral("پشتيبانگيري انجام نشد");

// Restore
inline const QString RestoreTitle = QStringLiteral("بازيابي اطلاعات");
inline const QString RestoreNameDiffers = QStringLiteral(
    "نام فايل انتخاي شما با بانك اطلاعاتي يكسان نيست و ممكن است اطلاعات شما از بين برود، آيا مايل به ادامه "
    "يازيابي هستيد؟");
inline const QString RestoreNameDiffersTitle = QStringLiteral("خطا در بازيابي اطلاعات");
inline const QString RestoreOverwrite =
    QStringLiteral("با اين عمل اطلاعات جديد شما پاك خواهد شد آيا مايل به ادامه هستيد؟");
inline const QString RestoreButton = QStringLiteral("بازيابي");
inline const QString ExitButton = QStringLiteral("خروج");
// The dots come first in the stored text, as does the "!" of RestoreFailed. On which side they
// appear depends on the paragraph's direction, so moving them changes the display.
inline const QString Restoring = QStringLiteral("...در حال بازيابي اطلاعات");
inline const QString RestoreDone = QStringLiteral("بازيابي با موفقيت انجام شد");
// "###" is replaced by the number of seconds as plain text; QString::arg does not recognise it, so
// it needs a text replacement.
inline const QString RestoreTime = QStringLiteral("زمان بازيابي ### ثانيه");
inline const QString RestoreFailed = QStringLiteral("!متاسفانه بازيابي اطلاعات ممكن نيست");
inline const QString RestoreNoRight = QStringLiteral("شما اجازه بازيابي اطلاعات را نداريد");
inline const QString RestoreBadFile = QStringLiteral("فايل انتخاب شده پشتيبان معتبر اين برنامه نيست");
// Tells the user that no restore takes place because the safety copy could not be made, so it fits
// only before data is touched.
inline const QString RestoreNoSafetyCopy = QStringLiteral("نسخه ايمني قبل از بازيابي تهيه نشد، بازيابي انجام نمي شود");
// Another instance of the program still works on the database.
inline const QString RestoreInUse =
    QStringLiteral("اين بانك اطلاعاتي در حال استفاده است، ابتدا برنامه را در ساير ايستگاه ها ببنديد");

// SQL console
inline const QString ConsoleCaption = QStringLiteral("SQL پردازشگر فرامين");
inline const QString ConsoleRun = QStringLiteral("ذخيره");
// Worded as a question, warning that the command may delete or change data, so it needs a window
// that offers a choice.
inline const QString ConsoleAskWrite =
    QStringLiteral("اين فرمان اجرايي است و ممكن است اطلاعات شما را حذف و يا تغيير دهد آيا مطمئن به ادامه هستيد؟");
inline const QString ConsoleDone = QStringLiteral("فرمان با موفقيت اجرا شد");
inline const QString ConsoleNoRight = QStringLiteral("شما اجازه استفاده از پردازشگر فرامين را نداريد");

} // namespace AdminText
