/*
 * Holds the Persian wording of the bank, settings and calendar windows as constants, so that a
 * text is changed in one place. Being inline, each constant is a single object for the whole
 * program, however many sources include the header. The arrays carry meaning by position: their
 * order has to agree with the indexes of the code that reads them.
 */
#pragma once

#include <QString>

// The texts of the treasury's bank, settings and calendar windows.
namespace TreasuryTexts {

inline const QString BankNamesCaption = QStringLiteral("تعريف بانكها");
inline const QString BankAccountsCaption = QStringLiteral("تعريف حسابهاي بانكي");
inline const QString SettingsCaption = QStringLiteral("تنظيمات برنامه");
// LoadPeriodTreasurySettings shows this when the settings row is missing and the period has at
// least one check book.
inline const QString NoSettingsRow =
    QStringLiteral("تنظيمات خزانه در اين دوره ثبت نشده است؛ تا ثبت آنها مقادير پيش فرض به كار مي رود");

inline const QString ColRow = QStringLiteral("رديف");
inline const QString ColCode = QStringLiteral("كد");
inline const QString ColBankName = QStringLiteral("نام بانك");
inline const QString ColAccountNumber = QStringLiteral("شماره حساب");
inline const QString ColTel = QStringLiteral("تلفن");
inline const QString ColAccountCode = QStringLiteral("كد حساب");

// In these labels the colon is stored before the word. Laid out left to right, it is then drawn at
// the left end, which is where a right-to-left reader finishes the word.
inline const QString BankNameLabel = QStringLiteral(":نام بانك");
inline const QString AccountNumberLabel = QStringLiteral(":شماره حساب");
inline const QString BranchLabel = QStringLiteral(":شعبه");
inline const QString TelLabel = QStringLiteral(":تلفن");
inline const QString AddressLabel = QStringLiteral(":آدرس");
inline const QString FindButton = QStringLiteral("...");
// Same order as BankAccountPair: balance 0, payable 1, collection 2, memorandum 3. Moving an entry
// would put a frame's title over another pair's account.
inline const QString BankPairFrames[] = {QStringLiteral("موجودي"), QStringLiteral("اسناد پرداختني"),
                                         QStringLiteral("اسناد دريافتني"), QStringLiteral("اسناد انتظامي")};

// A typed account number that several bank accounts share.
inline const QString SharedAccountNumber =
    QStringLiteral("اين شماره حساب در چند حساب بانكي آمده است؛ حساب را از فهرست انتخاب كنيد");

// Tells that vouchers are posted only to accounts of the last level.
inline const QString LastLevelOnly = QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود");
inline const QString HeadingNeeded = QStringLiteral("لطفا كد سرفصل معتبر وارد نمائيد");

// Treasury settings.
inline const QString CompanyTitleLabel = QStringLiteral(":عنوان شركت");
inline const QString BabatLabel = QStringLiteral(":علامت بعد از بابت");
inline const QString HarfLabel = QStringLiteral(":علامت بعد از مبلغ به حروف");
inline const QString AdadLabel = QStringLiteral(":علامت بعد از مبلغ به عدد");
inline const QString TozihLabel = QStringLiteral(":توضيحات");
inline const QString SecKindLabel = QStringLiteral(":نوع");
inline const QString SecCodeLabel = QStringLiteral(":كد امنيتي");
inline const QString ReminderBox = QStringLiteral("نمايش يادآوري در اول برنامه");
// The position is the kind's number: 0 issue time, 1 time and check code, 2 fixed code, 3 fixed
// code and time, 4 rising number, 5 rising number and time, 6 check amount. A new kind belongs at
// the end, since an insertion renumbers those after it.
inline const QString SecKinds[] = {QStringLiteral("درج ساعت صدور"),   QStringLiteral("درج ساعت صدور و كد چك"),
                                   QStringLiteral("درج كد ثابت"),     QStringLiteral("درج كد ثابت و ساعت"),
                                   QStringLiteral("درج عدد افزايشي"), QStringLiteral("درج عدد افزايشي و ساعت"),
                                   QStringLiteral("مبلغ چك")};
inline const QString SaveButton = QStringLiteral("ذخيره");
inline const QString ExitButton = QStringLiteral("خروج");

// Calendar.
inline const QString WeekDays[] = {QStringLiteral("شنبه"),    QStringLiteral("يكشنبه"),    QStringLiteral("دوشنبه"),
                                   QStringLiteral("سه شنبه"), QStringLiteral("چهار شنبه"), QStringLiteral("پنج شنبه"),
                                   QStringLiteral("جمعه")};
// The spaces are part of the text, so it can be joined between two words as it is.
inline const QString YearWord = QStringLiteral(" سال ");
// Unlike the labels above, the month totals keep their colon at the end of the string.
inline const QString MonthReceived = QStringLiteral("جمع وصولي ماه:");
inline const QString MonthIssued = QStringLiteral("جمع صدوري ماه:");
inline const QString Rial = QStringLiteral("ريال");
inline const QString PrintButton = QStringLiteral("چاپ");
inline const QString PreviousMonth = QStringLiteral("ماه قبل");
inline const QString NextMonth = QStringLiteral("ماه بعد");

} // namespace TreasuryTexts
