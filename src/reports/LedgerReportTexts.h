/*
 * Holds the Persian wording of the ledger report windows, their filter windows and their printers.
 * Inline variables let several source files include the header and share one object for each text.
 * The letters are the Arabic yeh and kaf (ي, ك), so a comparison or search with the Persian ی and
 * ک would not match. Some texts are pieces with a fixed form: print titles end in a dash to be
 * continued, and column captions are packed into one string with bars.
 */
#pragma once

#include <QString>

// Texts of the ledger report windows and their printers.
namespace LedgerText {
// Report grid window.
inline const QString Print = QStringLiteral("چاپ");
inline const QString EditLine = QStringLiteral("اصلاح ثبت");
inline const QString Matching = QStringLiteral("آناليز تطبيقي");
inline const QString Exit = QStringLiteral("خروج");
inline const QString OnlyTurnover = QStringLiteral("فقط حسابهاي با گردش مالي");
inline const QString OnlyNonZero = QStringLiteral("فقط حسابهاي با مانده بيشتر از صفر");
// Short forms of بدهكار (debit) and بستانكار (credit), which the column captions spell in full.
inline const QString DebitSide = QStringLiteral("بد");
inline const QString CreditSide = QStringLiteral("بس");
inline const QString NotReady = QStringLiteral("اين بخش هنوز آماده نيست");
// Captions of the report kinds.
inline const QString TarazKol = QStringLiteral("تراز آزمايشي كل");
inline const QString Taraz4 = QStringLiteral("تراز مالي چهار ستوني");
inline const QString Taraz2 = QStringLiteral("تراز مالي دو ستوني");
inline const QString Rozname = QStringLiteral("دفتر روزنامه");
inline const QString Mahname = QStringLiteral("سند سرجمع ماهانه");
inline const QString RoznameSum = QStringLiteral("دفتر سرجمع روزنامه");
inline const QString DaftarKol = QStringLiteral("دفتر كل");
// Print titles.
inline const QString PrintRozname = QStringLiteral("دفتر روزنامه - ");
inline const QString PrintMahname = QStringLiteral("دفتر ماهنامه - ");
inline const QString PrintDaftarKol = QStringLiteral("دفتر كل - ");
inline const QString PrintLedgers = QStringLiteral("دفتر حسابها - ");
// The printer appends DoreName directly to this text, so the closing " - " with its last space is
// what separates the two. The other print titles end the same way.
inline const QString PrintTaraz = QStringLiteral("گزارش تراز كل - ");
// Column captions.
// Captions over the totals boxes of the report window.
inline const QString TotalDebit = QStringLiteral("جمع بدهكار");
inline const QString TotalCredit = QStringLiteral("جمع بستانكار");
inline const QString TotalBalance = QStringLiteral("مانده");
inline const QString BalanceDebit = QStringLiteral("مانده بدهكار");
inline const QString BalanceCredit = QStringLiteral("مانده بستانكار");
// Each caption string holds one report's columns, parted by |, with رديف (row) at the end. Number
// and order must match the columns they are put over. Here there are seven, read from the end:
// row, account code, description, debit and credit turnover, debit and credit balance.
inline const QString ColTaraz4 =
    QStringLiteral("مانده بستانكار|مانده بدهكار|گردش بستانكار|گردش بدهكار|شرح حساب|كد حساب|رديف");
// The S form has one caption more, كد سرفصل (sub-heading code), between the account code and the
// description, which makes eight.
inline const QString ColTaraz4S =
    QStringLiteral("مانده بستانكار|مانده بدهكار|گردش بستانكار|گردش بدهكار|شرح حساب|كد سرفصل|كد حساب|رديف");
inline const QString ColTaraz2 = QStringLiteral("بستانكار|بدهكار|شرح حساب|كد حساب|رديف");
inline const QString ColTaraz2S = QStringLiteral("بستانكار|بدهكار|شرح حساب|كد سرفصل|كد حساب|رديف");
inline const QString ColRozname = QStringLiteral("شرح سند|تاريخ سند|بستانكار|بدهكار|شرح حساب|كد حساب|سند|رديف");
// Same wording as ColTaraz2 but a separate constant, so either report's columns can change alone.
inline const QString ColMahname = QStringLiteral("بستانكار|بدهكار|شرح حساب|كد حساب|رديف");
inline const QString ColRozname2 = QStringLiteral("بستانكار|بدهكار|شرح حساب|كد حساب|تاريخ سند|رديف");
inline const QString ColRozname3 = QStringLiteral("بستانكار|بدهكار|شرح حساب|كد حساب|تاريخ سند|شماره سند|رديف");
inline const QString ColLedger = QStringLiteral("ت|مانده|بستانكار|بدهكار|شرح سند|تاريخ سند|سند|رديف");

// Filter windows.
inline const QString TrzCaption = QStringLiteral("تراز مالي");
inline const QString VoucherNumber = QStringLiteral("شماره سند");
inline const QString VoucherDate = QStringLiteral("تاريخ سند");
inline const QString AccountCode = QStringLiteral("كد حساب");
inline const QString SubHeadingCode = QStringLiteral("كد سرفصل");
inline const QString LimitLevel = QStringLiteral("محدود كردن سطح");
inline const QString VoucherKind = QStringLiteral("نوع سند");
inline const QString Projects = QStringLiteral("پروژه ها");
inline const QString CostCentre = QStringLiteral("مركز هزينه");
inline const QString TwoColumns = QStringLiteral("تراز دو ستوني");
inline const QString FourColumns = QStringLiteral("تراز چهار ستوني");
inline const QString Title2 = QStringLiteral("تراز 2 ستوني");
inline const QString Title4 = QStringLiteral("تراز 4 ستوني");
// The state's number stands first, the form LeadingNumber reads: this text would give 1 and the
// next one 2.
inline const QString Definitive = QStringLiteral("1 - قطعي");
inline const QString Permanent = QStringLiteral("2 - دائمي");
inline const QString From = QStringLiteral("از");
inline const QString To = QStringLiteral("تا");
inline const QString Select = QStringLiteral("تائيد");
inline const QString MonthlySum = QStringLiteral("سرجمع ماهانه");
inline const QString DailySum = QStringLiteral("سرجمع روزانه");
inline const QString VoucherSum = QStringLiteral("سرجمع اسناد");
inline const QString TitleMonthly = QStringLiteral("دفتر سرجمع ماهانه");
inline const QString TitleVouchers = QStringLiteral("دفتر سرجمع اسناد");
inline const QString DaftarH = QStringLiteral("دفتر حساب");
inline const QString DaftarS = QStringLiteral("دفتر سرفصل");
inline const QString DaftarHS = QStringLiteral("دفتر حساب و سرفصل");
inline const QString SubHeadingList = QStringLiteral("سرفصل حسابداري");
// The user is told to join several codes with the letter و, so whatever reads the typed list must
// split on that same letter. The note for accounts and both examples use it too.
inline const QString SubHeadingListNote =
    QStringLiteral("توجه: در صورت نياز به گزارش از چند سرفصل سرفصلها را با \"و\" از هم جدا نمائيد");
inline const QString AccountListNote =
    QStringLiteral("توجه: در صورت نياز به گزارش از چند حساب،حسابها را با \"و\" از هم جدا نمائيد");
inline const QString SubHeadingExample = QStringLiteral("مثال: 101و102و103و104و105");
inline const QString AccountExample = QStringLiteral("مثال: 1010010001و1010010002");
// The colon is stored before the words: in a left-to-right line it is drawn at their left, which
// is after them for a reader of Persian.
inline const QString SubHeadingLabel = QStringLiteral(":كد سرفصل");
// Messages.
inline const QString Incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
inline const QString BelowMinimum = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
inline const QString ChooseProject = QStringLiteral("لطفاً پروژه را انتخاب كنيد");
inline const QString ChooseCostCentre = QStringLiteral("لطفاً مركز هزينه را انتخاب كنيد");
} // namespace LedgerText
