/*
 * Holds the fixed Persian wording of the voucher rebuild as plain char constants, without logic.
 */
#pragma once

// The voucher rebuild's texts, byte for byte.
namespace RebuildTexts {
// The texts are spelled with the Arabic letters ي and ك, not the Persian ی and ک. Retyping a word
// on a Persian keyboard changes its bytes even though it looks the same.
inline constexpr char Caption[] = "دوباره سازي اسناد حسابداري فاكتور ها";
inline constexpr char Sales[] = "فاكتور فروش";
inline constexpr char Purchases[] = "فاكتور خريد";
inline constexpr char AskSales[] = "آيا مايل به دوباره سازي اسناد حسابداري فاكتور فروش هستيد؟";
inline constexpr char AskPurchases[] = "آيا مايل به دوباره سازي اسناد حسابداري فاكتور خريد هستيد؟";
inline constexpr char AskTitle[] = "اخطار";
inline constexpr char Stop[] = "توقف";
inline constexpr char Exit[] = "خروج";
inline constexpr char NoRight[] = "شما اجازه اصلاح اين فاكتور ها را نداريد";
// The summary.
inline constexpr char Rebuilt[] = "اسناد دوباره سازي شده: ";
// The spaces at the ends belong to the text, so that numbers can be joined on directly: 3, this
// and 10 give "3 از 10".
inline constexpr char Of[] = " از ";
inline constexpr char Skipped[] = "فاكتور هاي رد شده: ";
inline constexpr char Stopped[] = "دوباره سازي متوقف شد";
inline constexpr char Failed[] = "دوباره سازي با خطا متوقف شد، فاكتور شماره ";
inline constexpr char InvoiceNumber[] = "فاكتور شماره ";
inline constexpr char DateWord[] = " تاريخ ";
inline constexpr char ReasonPermanent[] = "سند دائمي شده است، شماره ";
inline constexpr char ReasonNoLines[] = "فاكتور كالا ندارد";
inline constexpr char ReasonRefused[] = "سند آن ثبت نشد: حساب هاي آن كامل نيست يا سند تراز نمي شود";
inline constexpr char ReasonGone[] = "فاكتور حذف شده است";
} // namespace RebuildTexts
