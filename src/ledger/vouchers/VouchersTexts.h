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

// The texts of the voucher windows.
namespace VText {
inline constexpr char16_t SanadCaption[] = u"سندحسابداري";
inline constexpr char16_t NumberLabel[] = u":شماره سند";
inline constexpr char16_t DateLabel[] = u":تاريخ";
inline constexpr char16_t DescriptionLabel[] = u":شرح سند";
inline constexpr char16_t StateLabel[] = u":نوع سند";
inline constexpr char16_t StateTemporary[] = u"موقت";
inline constexpr char16_t StateDefinitive[] = u"قطعي";
inline constexpr char16_t StatePermanent[] = u"دائم";
inline constexpr char16_t DebitTotal[] = u"جمع بدهكار";
inline constexpr char16_t CreditTotal[] = u"جمع بستانكار";
inline constexpr char16_t Difference[] = u"مغايرت";
inline constexpr char16_t DebitSide[] = u"بد";
inline constexpr char16_t CreditSide[] = u"بس";
inline constexpr char16_t LineNew[] = u"ثبت جديد";
inline constexpr char16_t LineEdit[] = u"اصلاح ثبت";
inline constexpr char16_t LineDelete[] = u"حذف ثبت";
inline constexpr char16_t New[] = u"جديد";
inline constexpr char16_t Edit[] = u"اصلاح";
inline constexpr char16_t Delete[] = u"حذف";
inline constexpr char16_t Save[] = u"ذخيره";
inline constexpr char16_t Cancel[] = u"انصراف";
inline constexpr char16_t Print[] = u"چاپ";
inline constexpr char16_t Exit[] = u"خروج";
inline constexpr char16_t Select[] = u"انتخاب";
inline constexpr char16_t ColRow[] = u"رديف";
inline constexpr char16_t ColAccountCode[] = u"كد حساب";
inline constexpr char16_t ColSarfasl[] = u"سرفصل";
inline constexpr char16_t ColAccountName[] = u"نام حساب";
inline constexpr char16_t ColDescription[] = u"شرح";
inline constexpr char16_t ColDebit[] = u"بدهكار";
inline constexpr char16_t ColCredit[] = u"بستانكار";
inline constexpr char16_t ColCode[] = u"كد";
inline constexpr char16_t ColProject[] = u"پروژه";
inline constexpr char16_t ColCostCentre[] = u"هزينه";
inline constexpr char16_t ColSource[] = u"سند";
inline constexpr char16_t ColAuto[] = u"اتومات";
inline constexpr char16_t ColMatch[] = u"تطبيق";
inline constexpr char16_t AutoLineNoDelete[] = u"اين ثبت به صورت خودكار ايجاد شده و قابل حذف نمي باشد";
inline constexpr char16_t DeleteLineAsk[] = u"آيا مايل به حذف ثبت هستيد";
inline constexpr char16_t LeaveUnsaved[] = u"بدون ذخيره خارج مي شويد";
// A new voucher whose number another workstation took meanwhile.
inline constexpr char16_t RenumberedStart[] = u"شماره سند توسط كاربر ديگري استفاده شد، سند با شماره ";
inline constexpr char16_t RenumberedEnd[] = u" ذخيره شد";
inline constexpr char16_t NumberTaken[] = u"شماره سند تكراري است، لطفاً شماره ديگري وارد نمائيد";
inline constexpr char16_t VoucherGone[] = u"اين سند توسط كاربر ديگري حذف شده است";
inline constexpr char16_t NotReadyYet[] = u"اين بخش هنوز آماده نيست";

inline constexpr char16_t SabtCaption[] = u"ثبت حسابداري";
inline constexpr char16_t LineDescriptionLabel[] = u":شرح ثبت";
inline constexpr char16_t DebitLabel[] = u":بدهكار";
inline constexpr char16_t CreditLabel[] = u":بستانكار";

inline constexpr char16_t ListCaption[] = u"اسناد حسابداري";
inline constexpr char16_t SearchIn[] = u":جستجو در";
inline constexpr char16_t SearchNumber[] = u"شماره سند";
inline constexpr char16_t SearchDescription[] = u"شرح سند";
inline constexpr char16_t SearchDate[] = u"تاريخ سند";
inline constexpr char16_t SearchAmount[] = u"مبلغ سند";
inline constexpr char16_t SearchState[] = u"نوع سند";
inline constexpr char16_t SearchIssuer[] = u"صدور سند";
inline constexpr char16_t Find[] = u"جستجو";
inline constexpr char16_t DeleteVoucher[] = u"حذف سند";
inline constexpr char16_t PrintVoucher[] = u"چاپ سند";
inline constexpr char16_t PrintSummary[] = u"چاپ سند سرجمع";
inline constexpr char16_t ListHeaders[] = u"صدور|وضعيت|بستانكار/ريال|بدهكار/ريال|اقلام|شرح سند|تاريخ|شماره|كد|رديف";
inline constexpr char16_t PermanentNoDelete[] = u"اسناد دائم غير قابل حذف و اصلاح هستند";
inline constexpr char16_t HoldsAutoLines[] = u"در اين سند ثبت اتومات وجود دارد و قابل حذف نمي باشد";
inline constexpr char16_t GoOnAsk[] = u"آيا مايل به ادامه هستيد؟";
inline constexpr char16_t IssuerTreasury[] = u"خزانه";
inline constexpr char16_t IssuerStock[] = u"انبار";
inline constexpr char16_t IssuerServices[] = u"خدمات";
inline constexpr char16_t IssuerLedger[] = u"مالي";

inline constexpr char16_t TShathCaption[] = u"شرحهاي آماده";
inline constexpr char16_t TShathLabel[] = u":شرح";
} // namespace VText
