#pragma once

// The vouchers module's own texts.
namespace VText {
inline constexpr char16_t NoEditRight[] = u"شما اجازه اصلاح اسناد را نداريد";
inline constexpr char16_t PermanentVoucher[] = u"سند مربوط به اين عمليات دائمي شده است و قابل حذف و اصلاح نمي باشد";
inline constexpr char16_t VoucherNumberTitle[] = u"سند شماره ";
inline constexpr char16_t AutoLine[] = u"اين ثبت به صورت خودكار ايجاد شده و قابل اصلاح نمي باشد";
inline constexpr char16_t Warning[] = u"اخطار";
inline constexpr char16_t MachLossStart[] = u"اين ثبت آناليز تطبيقي شده است، مايل به ";
inline constexpr char16_t MachLossDelete[] = u"حذف";
inline constexpr char16_t MachLossEdit[] = u"اصلاح";
inline constexpr char16_t MachLossEnd[] = u" آن هستيد؟";
inline constexpr char16_t MachLossNote[] = u"با اين عمل تطبيق آن پاك خواهد شد";
inline constexpr char16_t AutoVoucherGone[] = u"سند اتومات در حسابداري مالي اصلاح و يا حذف شده است";
inline constexpr char16_t ErrorTitle[] = u"خطا";
inline constexpr char16_t DeleteVoucherNoReturn[] = u"در صورت حذف سند، اطلاعات سند به هيچ وجه بازگردانده نمي شود";
inline constexpr char16_t DeleteVoucherAsk[] = u"آيا مايل به حذف سند حسابداري مي باشيد؟";
inline constexpr char16_t DeleteVoucherTitle[] = u"حذف سند";
inline constexpr char16_t Unbalanced[] = u"سند تراز نمي باشد";
} // namespace VText
