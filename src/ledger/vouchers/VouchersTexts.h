/*
 * Supplies the Persian wording of the voucher, matching, copy, merge and year-end windows as
 * compile-time UTF-16 arrays. Some texts are whole messages, some are fragments to be joined
 * around a number, and some are templates whose %1-style markers are replaced. VText is opened
 * three times but is one namespace, so a name cannot be used again in a later block; YText is
 * separate and has its own Save and ColRow. The words are spelled with the Arabic yeh and kaf, so
 * an exact comparison with text typed in the Persian forms of those letters fails.
 */
#pragma once

// The vouchers module's own texts.
namespace VText {
// `inline` lets many sources include this header and share one array. The array's size counts the
// closing zero, so the text is one character shorter than its element count.
inline constexpr char16_t NoEditRight[] = u"شما اجازه اصلاح اسناد را نداريد";
inline constexpr char16_t PermanentVoucher[] = u"سند مربوط به اين عمليات دائمي شده است و قابل حذف و اصلاح نمي باشد";
// Ends in a space so that the number can follow directly; it must stay when the wording changes.
inline constexpr char16_t VoucherNumberTitle[] = u"سند شماره ";
inline constexpr char16_t AutoLine[] = u"اين ثبت به صورت خودكار ايجاد شده و قابل اصلاح نمي باشد";
inline constexpr char16_t Warning[] = u"اخطار";
// The question is built from this start, one of the two verbs and MachLossEnd. The joining spaces
// sit at the end of this piece and at the start of MachLossEnd, so the verbs carry none. With
// MachLossDelete it asks whether the user wants to delete a line that has been matched.
inline constexpr char16_t MachLossStart[] = u"اين ثبت آناليز تطبيقي شده است، مايل به ";
inline constexpr char16_t MachLossDelete[] = u"حذف";
inline constexpr char16_t MachLossEdit[] = u"اصلاح";
inline constexpr char16_t MachLossEnd[] = u" آن هستيد؟";
// A sentence of its own that tells the cost of agreeing, the loss of the matching, so it needs a
// separator after the question.
inline constexpr char16_t MachLossNote[] = u"با اين عمل تطبيق آن پاك خواهد شد";
inline constexpr char16_t AutoVoucherGone[] = u"سند اتومات در حسابداري مالي اصلاح و يا حذف شده است";
inline constexpr char16_t ErrorTitle[] = u"خطا";
// Only a warning; the question itself is DeleteVoucherAsk, and the two belong together in one
// message.
inline constexpr char16_t DeleteVoucherNoReturn[] = u"در صورت حذف سند، اطلاعات سند به هيچ وجه بازگردانده نمي شود";
inline constexpr char16_t DeleteVoucherAsk[] = u"آيا مايل به حذف سند حسابداري مي باشيد؟";
inline constexpr char16_t DeleteVoucherTitle[] = u"حذف سند";
inline constexpr char16_t Unbalanced[] = u"سند تراز نمي باشد";
} // namespace VText

// The posting service, the stored-line editor, the searches, the book
// commands, matching, copy and merge.
namespace VText {
inline constexpr char16_t SanadSaved[] = u"اين سند در حسابداري ذخيره شد";
// After a save or a delete: definitive vouchers that changed. %1 is the
// number, or the numbers joined with ReopenedJoin.
inline constexpr char16_t SanadReopened[] = u"سند شماره %1 به حالت موقت برگشت";
// Noun and verb are plural here, so the choice between this and SanadReopened depends on how many
// numbers were joined, not on the joined text.
inline constexpr char16_t SanadsReopened[] = u"اسناد شماره %1 به حالت موقت برگشتند";
inline constexpr char16_t SanadRemoved[] = u"سند شماره %1 حذف شد";
inline constexpr char16_t SanadsRemoved[] = u"اسناد شماره %1 حذف شدند";
// The Persian comma with a space: 12 and 15 become "12، 15", which then replaces %1 as one value.
inline constexpr char16_t ReopenedJoin[] = u"، ";
inline constexpr char16_t SelSanadCaption[] = u"انتخاب سند حسابداري";
// The colon is stored first on purpose of display: in a left-to-right paragraph it is drawn at the
// left end, which is after the last Persian word. Moving it to the end of the string would put it
// on the wrong side there.
inline constexpr char16_t VoucherNumberLabel[] = u":شماره سند";
inline constexpr char16_t DateLabel[] = u":تاريخ";
inline constexpr char16_t DescriptionLabel[] = u":شرح";
inline constexpr char16_t Save[] = u"ذخيره";
inline constexpr char16_t Exit[] = u"خروج";
inline constexpr char16_t Find[] = u"جستجو";
inline constexpr char16_t Delete[] = u"حذف";
inline constexpr char16_t Print[] = u"چاپ";
inline constexpr char16_t Add[] = u"اضافه";
inline constexpr char16_t Incomplete[] = u"لطفاً اطلاعات را كامل كنيد";
// Stored-line editor.
inline constexpr char16_t LineDescriptionLabel[] = u":شرح ثبت";
inline constexpr char16_t DebitLabel[] = u":بدهكار";
inline constexpr char16_t CreditLabel[] = u":بستانكار";
// Voucher-line search and finder.
inline constexpr char16_t ShSabtCaption[] = u"جستجو در اسناد حسابداري";
inline constexpr char16_t SearchIn[] = u":جستجو در";
inline constexpr char16_t ShownCount[] = u":تعداد قابل نمايش";
inline constexpr char16_t EditLine[] = u"اصلاح ثبت";
inline constexpr char16_t KindDescription[] = u"شرح سند";
// Names no side, while the two entries after it narrow the amount to debit or credit.
inline constexpr char16_t KindAmount[] = u"مبلغ";
inline constexpr char16_t KindDebit[] = u"مبلغ بدهكار";
inline constexpr char16_t KindCredit[] = u"مبلغ بستانكار";
inline constexpr char16_t KindSarfaslName[] = u"نام سرفصل";
inline constexpr char16_t KindAccountName[] = u"نام حساب";
inline constexpr char16_t KindVoucherCode[] = u"كد سند";
inline constexpr char16_t ColCode[] = u"كد";
// This heading and the next carry the rial unit; ColCredit and ColDebit are the same headings
// without it.
inline constexpr char16_t ColCreditRial[] = u"بستانكار/ريال";
inline constexpr char16_t ColDebitRial[] = u"بدهكار/ريال";
inline constexpr char16_t ColDescription[] = u"شرح";
inline constexpr char16_t ColSarfasl[] = u"سرفصل";
inline constexpr char16_t ColAccount[] = u"حساب";
inline constexpr char16_t ColNumber[] = u"شماره";
inline constexpr char16_t ColRow[] = u"رديف";
inline constexpr char16_t ColAccountCode[] = u"كد حساب";
inline constexpr char16_t ColAccountName[] = u"نام حساب";
inline constexpr char16_t ColDebit[] = u"بدهكار";
inline constexpr char16_t ColCredit[] = u"بستانكار";
inline constexpr char16_t ColVoucher[] = u"سند";
// Book commands.
inline constexpr char16_t SortAsk1[] =
    u"با انجام اين عمل شماره اسناد به ترتيب شده و شماره جديدي خواهند گرفت و ممكن است شماره هاي قبلي تغيير يابند";
// Follows a warning that asks nothing itself, such as SortAsk1. FinalizeAsk already ends in this
// question and does not need it.
inline constexpr char16_t ContinueAsk[] = u"آيا مايل به ادامه هستيد؟";
inline constexpr char16_t SortTitle[] = u"مرتب سازي اسناد";
inline constexpr char16_t SortDone[] = u"مرتب سازي با موفقيت به اتمام رسيد";
inline constexpr char16_t FinalizeAsk[] =
    u"با اين عمل تمامي اسناد خروج موقت به صورت قطعي خواهند شد، آيا مايل به ادامه هستيد؟";
inline constexpr char16_t FinalizeDone[] = u"قطعي سازي اسناد با موفقيت به اتمام رسيد";
// Finalising left vouchers whose sides differ: the count made definitive,
// then one line per voucher left (number, debit total, credit total).
inline constexpr char16_t FinalizeLeft[] =
    u"%1 سند قطعي شد، اما اسناد زير تراز نمي باشند و موقت ماندند؛ آنها را اصلاح و دوباره قطعي نمائيد:";
// Voucher 12 with debits of 500 and credits of 450 fills the markers as 12, 500, 450. QString::arg
// replaces the lowest marker first, so chained calls must pass the values in that order.
inline constexpr char16_t FinalizeLeftVoucher[] = u"سند شماره %1: جمع بدهكار %2، جمع بستانكار %3";
inline constexpr char16_t PSanadCaption[] = u"چاپ اسناد";
inline constexpr char16_t From[] = u"از";
inline constexpr char16_t To[] = u"تا";
inline constexpr char16_t VoucherKindLabel[] = u":نوع سند";
// The digits are part of the text and run from 0, so reordering these choices means renumbering
// them as well. Temporary vouchers have no choice of their own here.
inline constexpr char16_t KindAll[] = u"0 - همه اسناد";
inline constexpr char16_t KindDefinitive[] = u"1 - قطعي";
inline constexpr char16_t KindPermanent[] = u"2 - دائمي";
inline constexpr char16_t BadRange[] = u"اعداد وارد شده صحيح نمي باشد";
// Matching.
inline constexpr char16_t MachCaption[] = u"آناليز تطبيقي";
// Ends in a colon and a space, ready for the account to be appended; MachCaption is the form
// without an account.
inline constexpr char16_t MachCaptionOf[] = u"آناليز تطبيقي حساب: ";
// The three views count from 1, unlike the voucher kinds above, which count from 0.
inline constexpr char16_t MachViewAll[] = u"1 - نمايش همه اسناد";
inline constexpr char16_t MachViewMatched[] = u"2 - نمايش اسناد تطبق شده";
inline constexpr char16_t MachViewUnmatched[] = u"3 - نمايش اسناد تطبيق نشده";
inline constexpr char16_t ColMatch[] = u"تطبيق";
inline constexpr char16_t ColIssuer[] = u"صدور";
inline constexpr char16_t ColCostCentre[] = u"هزينه";
inline constexpr char16_t ColProject[] = u"پروژه";
inline constexpr char16_t ColAuto[] = u"اتومات";
inline constexpr char16_t Match[] = u"تطبيق";
inline constexpr char16_t SideDebit[] = u"بد";
inline constexpr char16_t SideCredit[] = u"بس";
// Speaks of the lines the user picked, whose debits and credits must be equal before they can be
// matched; Unbalanced speaks of a whole voucher.
inline constexpr char16_t NotBalanced[] = u"اقلام انتخابي شما تراز نمي باشند";
inline constexpr char16_t MatchAsk[] = u"اقلام انتخابي تطبيق شوند؟";
inline constexpr char16_t UnmatchAsk[] = u"آيا مايل به حذف تطبيق هستيد؟";
// Tells the user that the list has been read again, so it is true only once the reload has been
// done.
inline constexpr char16_t MatchGone[] = u"برخي از اقلام انتخابي تغيير كرده اند، فهرست دوباره خوانده شد";
// Copy.
inline constexpr char16_t CopyCaption[] = u"كپي اسناد حسابداري";
inline constexpr char16_t CopySource[] = u"سند اصلي";
inline constexpr char16_t CopyNew[] = u"سند جديد";
inline constexpr char16_t NewVoucherNumberLabel[] = u":شماره سند جديد";
inline constexpr char16_t VoucherDateLabel[] = u":تاريخ سند";
inline constexpr char16_t VoucherDescriptionLabel[] = u":شرح سند";
// Starts with a space because the voucher and its number stand in front: VoucherNumberTitle, 12
// and this piece make one sentence.
inline constexpr char16_t NumberExists2[] = u" وجود دارد، لطفا شماره ديگري وارد نمائيد";
// The source voucher's number goes between this piece and CopyAsk2, which brings the spaces and
// the question mark.
inline constexpr char16_t CopyAsk1[] = u"آيا مايل به كپي سند شماره ";
inline constexpr char16_t CopyAsk2[] = u" هستيد؟ ";
inline constexpr char16_t CopyDone[] = u"سند با موفقيت كپي شد";
// Merge.
inline constexpr char16_t MergeCaption[] = u"ادغام اسناد حسابداري";
inline constexpr char16_t ColVoucherNumber[] = u"شماره سند";
inline constexpr char16_t ColDate[] = u"تاريخ";
inline constexpr char16_t ColVoucherDescription[] = u"شرح سند";
inline constexpr char16_t AtLeastTwo[] = u"حداقل دو سند بايد وارد شود";
// Stops after the target number's place, so it needs an ending such as CopyAsk2 to become a
// question.
inline constexpr char16_t MergeAsk1[] = u"آيا مايل به ادغام اسناد در سند شماره ";
inline constexpr char16_t MergeDone[] = u"اسناد با موفقيت ادغام شدند";
inline constexpr char16_t DateTitle[] = u"خطاي تاريخ";
inline constexpr char16_t OutsidePeriod[] = u"تاريخ انتخابي خارج از محدوده دوره مالي شما مي باشد";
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
// The same words as OpeningFrame under a second name, so one can be reworded without changing the
// other.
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
// This refusal and the next three have their ways forward below in the same order:
// NextTargetMissing, NextTargetAfter, NextTargetUnreachable and NextOpeningDate. A changed refusal
// should be checked against its partner.
inline constexpr char16_t TargetMissing[] = u"سال مالي افتتاحيه تعريف نشده است";
inline constexpr char16_t TargetIsWorking[] = u"سال مالي افتتاحيه نمي تواند سال مالي جاري باشد";
inline constexpr char16_t TargetUnreachable[] = u"بانك اطلاعاتي سال مالي افتتاحيه در دسترس نمي باشد";
inline constexpr char16_t OpeningDateOutside[] = u"تاريخ سند افتتاحيه خارج از محدوده سال مالي افتتاحيه مي باشد";
// Three starts, for the closing, the opening and the profit voucher, share the ending EarlierEnd;
// the earlier voucher's number goes in between.
inline constexpr char16_t EarlierClosing[] = u"سند اختتاميه اين دوره قبلاً با شماره ";
inline constexpr char16_t EarlierOpening[] = u"سند افتتاحيه سال مالي افتتاحيه قبلاً با شماره ";
inline constexpr char16_t EarlierProfit[] = u"سند سود و زيان اين دوره قبلاً با شماره ";
inline constexpr char16_t EarlierEnd[] = u" ايجاد شده است";
inline constexpr char16_t AskAnother[] = u"آيا مايل به ايجاد سند ديگري هستيد؟";
// Ends in a colon because the differing items are listed after it.
inline constexpr char16_t ChartDiffers[] = u"حسابهاي زير در سال مالي افتتاحيه با سال مالي جاري يكسان نيستند:";
// What the target lacks besides plain account codes: an account's link to
// a sub-heading (its code, the heading's code), projects, cost centres.
inline constexpr char16_t ChartLinkGap[] = u"سرفصل %2 حساب %1";
// The trailing space separates the word from the code appended to it, here and in the next text.
inline constexpr char16_t ChartProjectGap[] = u"پروژه ";
inline constexpr char16_t ChartCostCentreGap[] = u"مركز هزينه ";
// The way forward after the chart's refusal.
inline constexpr char16_t ChartBringAsk[] =
    u"مي توانيد حسابها، سطوح و سرفصلهاي ناموجود را از سال مالي جاري به سال مالي افتتاحيه منتقل كنيد "
    u"تا ايجاد سند ادامه يابد. آيا منتقل شوند؟";
// Projects and cost centres are left to the user, whereas ChartBringAsk offers to carry over
// accounts, levels and sub-headings. Neighbouring literals join without a gap, so the first piece
// has to end in a space.
inline constexpr char16_t ChartDefineOthers[] =
    u"پروژه ها و مراكز هزينه ناموجود را با همين كد در سال مالي افتتاحيه تعريف نماييد "
    u"(تعريف پروژه ها، تعريف مراكز هزينه) و دوباره سعي نماييد";
inline constexpr char16_t NextDefineAccounts[] =
    u"حسابهاي ناموجود را در سال مالي افتتاحيه تعريف نماييد و دوباره سعي نماييد";
// %1 is the level whose length differs. If level 2 has two digits in one year and three in the
// other, the message names level 2 and says that no accounts were carried over.
inline constexpr char16_t ChartLevelsDiffer[] =
    u"طول سطح %1 در دو سال مالي يكسان نيست و حسابها منتقل نشد؛ سطوح حسابداري سال مالي افتتاحيه را "
    u"مانند سال مالي جاري تعريف نماييد و دوباره سعي نماييد";
// What the user can do next, on the line after each refusal of the closing.
inline constexpr char16_t NextTargetMissing[] =
    u"كد سال مالي بعد را درست وارد نماييد يا ابتدا آن را در تعريف دوره مالي تعريف نماييد";
inline constexpr char16_t NextTargetAfter[] = u"كد سال مالي بعد از سال مالي جاري را وارد نماييد";
inline constexpr char16_t NextTargetUnreachable[] =
    u"اتصال به بانك اطلاعاتي سال مالي افتتاحيه را بررسي نماييد و دوباره سعي نماييد";
inline constexpr char16_t NextOpeningDate[] = u"تاريخي در محدوده سال مالي افتتاحيه وارد نماييد";
// Promises that pressing Save again creates another voucher, so an earlier one is a warning and
// not a final bar.
inline constexpr char16_t NextEarlier[] = u"سند موجود را بررسي نماييد؛ براي ايجاد سند ديگري دوباره ذخيره را بزنيد";
inline constexpr char16_t NextNothingToClose[] = u"سال مالي بعد را بدون سند افتتاحيه آغاز نماييد";
// States that neither year was changed, so it fits only a failure that left nothing stored on
// either side.
inline constexpr char16_t ClosingFailed[] =
    u"سند اختتاميه و افتتاحيه ايجاد نشد و هيچ يك از دو سال مالي تغيير نكرد؛ خطاي گزارش شده را برطرف "
    u"نماييد و دوباره سعي نماييد";
// The opposite case to ClosingFailed: an opening voucher did stay behind in the target year and
// the user has to delete it.
inline constexpr char16_t OpeningLeft[] = u"سند افتتاحيه در سال مالي افتتاحيه باقي مانده است، آن را حذف نمائيد";
// An opening whose closing is missing was taken out: its number, period and the closed period.
inline constexpr char16_t OrphanOpeningUndone[] =
    u"سند افتتاحيه شماره %1 در سال مالي %2 بدون سند اختتاميه سال مالي %3 مانده بود و حذف شد؛ "
    u"سند اختتاميه و افتتاحيه را دوباره ايجاد نمائيد";
// A closing refused because its lines would not balance: debits, credits;
// then each cause that holds, one to a line.
inline constexpr char16_t ClosingUnbalanced[] =
    u"مانده هاي قطعي حسابها بسته نمي شوند (جمع بدهكار %1 و جمع بستانكار %2) و سند اختتاميه ايجاد نشد:";
// Only definitive balances count, so a period whose vouchers are all temporary can lead here too.
inline constexpr char16_t ClosingNothing[] = u"حسابها مانده قطعي براي بستن ندارند و سند اختتاميه ايجاد نشد";
inline constexpr char16_t ProfitNothing[] = u"حسابهاي سود و زياني مانده قطعي ندارند و سند سود و زيان ايجاد نشد";
// %1 is a count of vouchers here, while in the two profit texts below it is a voucher number.
inline constexpr char16_t ClosingTemporaries[] =
    u"%1 سند موقت در اين دوره هست كه مانده آن شمرده نمي شود؛ اسناد موقت را قطعي نمائيد";
// Gives the order of the year's end: the profit voucher is created and made definitive first, and
// the closing comes after it.
inline constexpr char16_t ClosingNoProfit[] =
    u"سند سود و زيان ايجاد نشده است؛ ابتدا سند سود و زيان را ايجاد و قطعي نمائيد";
inline constexpr char16_t ClosingProfitTemporary[] = u"سند سود و زيان شماره %1 موقت است؛ آن را قطعي نمائيد";
// Covers a profit voucher that exists but no longer matches the balances, because they moved after
// it was made. The remedy is a further profit voucher, again made definitive.
inline constexpr char16_t ClosingProfitStale[] =
    u"مانده حسابهاي سود و زياني پس از سند سود و زيان شماره %1 تغيير كرده است؛ "
    u"سند سود و زيان ديگري ايجاد و قطعي نمائيد";
} // namespace YText
// The texts of the voucher windows.
namespace VText {
inline constexpr char16_t SanadCaption[] = u"سندحسابداري";
inline constexpr char16_t NumberLabel[] = u":شماره سند";
inline constexpr char16_t StateLabel[] = u":نوع سند";
// The three states in rising firmness. Temporary vouchers stay out of the closing's balances, and
// permanent ones can be neither edited nor deleted, as PermanentNoDelete says.
inline constexpr char16_t StateTemporary[] = u"موقت";
inline constexpr char16_t StateDefinitive[] = u"قطعي";
inline constexpr char16_t StatePermanent[] = u"دائم";
inline constexpr char16_t DebitTotal[] = u"جمع بدهكار";
inline constexpr char16_t CreditTotal[] = u"جمع بستانكار";
inline constexpr char16_t Difference[] = u"مغايرت";
// The short side marks repeat the words of SideDebit and SideCredit, which belong to matching.
inline constexpr char16_t DebitSide[] = u"بد";
inline constexpr char16_t CreditSide[] = u"بس";
inline constexpr char16_t LineNew[] = u"ثبت جديد";
inline constexpr char16_t LineEdit[] = u"اصلاح ثبت";
inline constexpr char16_t LineDelete[] = u"حذف ثبت";
inline constexpr char16_t New[] = u"جديد";
inline constexpr char16_t Edit[] = u"اصلاح";
inline constexpr char16_t Cancel[] = u"انصراف";
inline constexpr char16_t Select[] = u"انتخاب";
inline constexpr char16_t ColSource[] = u"سند";
// Refuses deletion, where AutoLine refuses editing; each action needs its own text.
inline constexpr char16_t AutoLineNoDelete[] = u"اين ثبت به صورت خودكار ايجاد شده و قابل حذف نمي باشد";
inline constexpr char16_t DeleteLineAsk[] = u"آيا مايل به حذف ثبت هستيد";
inline constexpr char16_t LeaveUnsaved[] = u"بدون ذخيره خارج مي شويد";
// A new voucher whose number another workstation took meanwhile.
inline constexpr char16_t RenumberedStart[] = u"شماره سند توسط كاربر ديگري استفاده شد، سند با شماره ";
// The number that was really stored goes before this piece: if 12 was taken and 13 was used, 13 is
// inserted.
inline constexpr char16_t RenumberedEnd[] = u" ذخيره شد";
// Here the user must choose another number, unlike the renumbering texts above, which report a
// save that went through.
inline constexpr char16_t NumberTaken[] = u"شماره سند تكراري است، لطفاً شماره ديگري وارد نمائيد";
inline constexpr char16_t VoucherGone[] = u"اين سند توسط كاربر ديگري حذف شده است";
inline constexpr char16_t NotReadyYet[] = u"اين بخش هنوز آماده نيست";

inline constexpr char16_t SabtCaption[] = u"ثبت حسابداري";

inline constexpr char16_t ListCaption[] = u"اسناد حسابداري";
inline constexpr char16_t SearchNumber[] = u"شماره سند";
inline constexpr char16_t SearchDescription[] = u"شرح سند";
inline constexpr char16_t SearchDate[] = u"تاريخ سند";
inline constexpr char16_t SearchAmount[] = u"مبلغ سند";
inline constexpr char16_t SearchState[] = u"نوع سند";
inline constexpr char16_t SearchIssuer[] = u"صدور سند";
inline constexpr char16_t DeleteVoucher[] = u"حذف سند";
inline constexpr char16_t PrintVoucher[] = u"چاپ سند";
inline constexpr char16_t PrintSummary[] = u"چاپ سند سرجمع";
// Ten captions split at the bars, running from the issuer at index 0 to the row number at index 9.
// The order must match the list's columns, and a caption cannot contain a bar itself.
inline constexpr char16_t ListHeaders[] = u"صدور|وضعيت|بستانكار/ريال|بدهكار/ريال|اقلام|شرح سند|تاريخ|شماره|كد|رديف";
inline constexpr char16_t PermanentNoDelete[] = u"اسناد دائم غير قابل حذف و اصلاح هستند";
// A single automatic line is enough to keep the whole voucher from being deleted.
inline constexpr char16_t HoldsAutoLines[] = u"در اين سند ثبت اتومات وجود دارد و قابل حذف نمي باشد";
inline constexpr char16_t GoOnAsk[] = u"آيا مايل به ادامه هستيد؟";
// The four issuers a voucher can show: treasury, stock, services and the ledger itself.
inline constexpr char16_t IssuerTreasury[] = u"خزانه";
inline constexpr char16_t IssuerStock[] = u"انبار";
inline constexpr char16_t IssuerServices[] = u"خدمات";
inline constexpr char16_t IssuerLedger[] = u"مالي";

inline constexpr char16_t TShathCaption[] = u"شرحهاي آماده";
inline constexpr char16_t TShathLabel[] = u":شرح";
} // namespace VText
