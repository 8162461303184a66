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

// The year-end windows.
namespace YText {
inline constexpr char16_t ClosingCaption[] = u"ايجاد سند اختتاميه و افتتاحيه";
inline constexpr char16_t ProfitCaption[] = u"سند سود و زيان";
inline constexpr char16_t ClosingNumber[] = u":شماره سند اختتاميه";
inline constexpr char16_t ClosingDate[] = u":تاريخ سند اختتاميه";
inline constexpr char16_t Description[] = u":شرح";
inline constexpr char16_t ByProject[] = u"ثبت به تفكيك پروژه ها";
inline constexpr char16_t ByCostCentre[] = u"ثبت به تفكيك مراكز هزينه";
inline constexpr char16_t TargetCode[] = u":سال مالي افتتاحيه";
inline constexpr char16_t OpeningNumber[] = u":شماره سند افتتاحيه";
inline constexpr char16_t OpeningDate[] = u":تاريخ سند افتتاحيه";
inline constexpr char16_t OpeningFrame[] = u"سند افتتاحيه";
inline constexpr char16_t ClosingText[] = u"بستن حسابها";
inline constexpr char16_t OpeningText[] = u"سند افتتاحيه";
inline constexpr char16_t VoucherNumber[] = u":شماره سند";
inline constexpr char16_t VoucherDate[] = u":تاريخ سند";
inline constexpr char16_t ProfitAccountFrame[] = u"حساب سود و زيان (جاري)";
inline constexpr char16_t Save[] = u"ذخيره";
inline constexpr char16_t Exit[] = u"خروج";
inline constexpr char16_t ColRow[] = u"رديف";
inline constexpr char16_t ColCode[] = u"كد حساب";
inline constexpr char16_t ColName[] = u"نام حساب";
inline constexpr char16_t ColSarfasl[] = u"سرفصل";
inline constexpr char16_t ColSarfaslName[] = u"نام سرفصل";
inline constexpr char16_t ColDebit[] = u"بدهكار";
inline constexpr char16_t ColCredit[] = u"بستانكار";
inline constexpr char16_t ColProject[] = u"پروژه";
inline constexpr char16_t ColCostCentre[] = u"هزينه";
inline constexpr char16_t ClosingDone[] = u"ايجاد سند اختتاميه با موفقيت انجام شد";
inline constexpr char16_t OpeningDone[] = u"ايجاد سند افتتاحيه با موفقيت انجام شد";
inline constexpr char16_t ProfitDone[] = u"ايجاد سند سود و زيان با موفقيت انجام شد";
inline constexpr char16_t TargetMissing[] = u"سال مالي افتتاحيه تعريف نشده است";
inline constexpr char16_t TargetIsWorking[] = u"سال مالي افتتاحيه نمي تواند سال مالي جاري باشد";
inline constexpr char16_t TargetUnreachable[] = u"بانك اطلاعاتي سال مالي افتتاحيه در دسترس نمي باشد";
inline constexpr char16_t OpeningDateOutside[] = u"تاريخ سند افتتاحيه خارج از محدوده سال مالي افتتاحيه مي باشد";
inline constexpr char16_t EarlierClosing[] = u"سند اختتاميه اين دوره قبلاً با شماره ";
inline constexpr char16_t EarlierOpening[] = u"سند افتتاحيه سال مالي افتتاحيه قبلاً با شماره ";
inline constexpr char16_t EarlierProfit[] = u"سند سود و زيان اين دوره قبلاً با شماره ";
inline constexpr char16_t EarlierEnd[] = u" ايجاد شده است";
inline constexpr char16_t AskAnother[] = u"آيا مايل به ايجاد سند ديگري هستيد؟";
inline constexpr char16_t ChartDiffers[] = u"حسابهاي زير در سال مالي افتتاحيه با سال مالي جاري يكسان نيستند:";
inline constexpr char16_t OpeningLeft[] = u"سند افتتاحيه در سال مالي افتتاحيه باقي مانده است، آن را حذف نمائيد";
} // namespace YText
