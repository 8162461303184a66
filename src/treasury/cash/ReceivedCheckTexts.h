/*
 * Holds the Persian texts of the received-check windows as constants shared by the code that
 * includes them, so that one wording serves several windows. Some are whole captions or messages;
 * others are fragments to be joined around a value, and their leading or trailing spaces are part
 * of the text. Several messages each answer more than one refusal in ReceivedCheckWindows.cpp, so
 * rewording one changes what is said in all those cases. The letters ye and kaf are the Arabic
 * forms, which do not compare equal to the Persian ones.
 */
#pragma once

#include <QString>

// The texts of the received-check windows.
namespace ReceivedCheckText {

inline const QString ReceiveCaption = QStringLiteral("دريافت چك");
inline const QString RegisterCaption = QStringLiteral("عمليات چكهاي ورودي");
inline const QString HandOverCaption = QStringLiteral("واگذاري چك");
inline const QString ToBankCaption = QStringLiteral("انتقال چك به حساب بانكي");
inline const QString DepositCaption = QStringLiteral("واريز به حساب بانكي");
inline const QString ReportCaption = QStringLiteral("گزارش چكهاي دريافتي");
// Ends in a space so that an operation name can follow: with OpCollect it reads "اعلام وصول".
inline const QString Announce = QStringLiteral("اعلام ");

inline const QString CheckFrame = QStringLiteral("مشخصات چك");
inline const QString PayerFrame = QStringLiteral("مشخصات پرداخت كننده چك");
inline const QString ReceiverFrame = QStringLiteral("مشخصات دريافت كننده چك");
// The colon is the first character of the string. In a left-to-right paragraph it is drawn at the
// left end, which is where a right-to-left reader finishes the caption.
inline const QString AccountNumberLabel = QStringLiteral(":شماره حساب");
inline const QString BankBranchLabel = QStringLiteral(":بانك و شعبه");
inline const QString SerialLabel = QStringLiteral(":سريال چك");
inline const QString AmountLabel = QStringLiteral(":مبلغ");
inline const QString Rial = QStringLiteral("ريال");
inline const QString DateLabel = QStringLiteral(":تاريخ");
// This caption and the next serve both the payer and the receiver frame of the check panel; for a
// check at the bank the receiver's pair is replaced by the account number and bank name captions.
inline const QString AccountCodeLabel = QStringLiteral(":كد حساب");
inline const QString AccountNameLabel = QStringLiteral(":نام حساب");
inline const QString EventDateLabel = QStringLiteral(":تاريخ وصول");
inline const QString RemarksLabel = QStringLiteral(":توضيحات");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Exit = QStringLiteral("خروج");

inline const QString OpCollect = QStringLiteral("وصول");
inline const QString OpReturn = QStringLiteral("برگشت");
inline const QString OpLost = QStringLiteral("مفقودي");
inline const QString OpVoid = QStringLiteral("ابطال");

// Start, operation, middle, amount and end make one question: with OpReturn and 5,000 it reads
// "آيا مايل به اعلام برگشت اين چك به مبلغ 5,000 ريال هستيد؟". The spaces at the joints belong to
// the fragments.
inline const QString AskEventStart = QStringLiteral("آيا مايل به اعلام ");
inline const QString AskEventMiddle = QStringLiteral(" اين چك به مبلغ ");
inline const QString AskEventEnd = QStringLiteral(" ريال هستيد؟");
inline const QString AskSave = QStringLiteral("اين سند ذخيره شود");
inline const QString Saved = QStringLiteral("اين سند ذخيره شد");
// Shown for a missing payer or amount of a check, and for a missing depositor, amount or slip of a
// deposit.
inline const QString Incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
// Told when the check moved on since the window read it (another
// workstation), or when the bank account or cash box is not in the list.
inline const QString StateChanged = QStringLiteral("وضعيت اين چك تغيير كرده است، فهرست را دوباره باز كنيد");
// Also shown when the bank name of a check is refused, so the wording names no particular list.
inline const QString NotInList = QStringLiteral("لطفاً از فهرست انتخاب كنيد");
// The general answer to a voucher refusal that has no message of its own.
inline const QString NotSaved = QStringLiteral("اين سند ذخيره نشد");

// The receiving window.
inline const QString ReceivedCheckFrame = QStringLiteral("مشخصات چك دريافتي");
inline const QString ReceivingBoxFrame = QStringLiteral("مشخصات صندوق دريافت كننده");
inline const QString AmountDateFrame = QStringLiteral("مبلغ/تاريخ");
// Used outside the receiving window too: the check panel captions the receiver's bank with it in
// state 31.
inline const QString BankNameLabel = QStringLiteral(":نام بانك");
inline const QString BranchLabel = QStringLiteral(":شعبه");
inline const QString BoxCodeLabel = QStringLiteral(":كد صندوق");
inline const QString BoxNameLabel = QStringLiteral(":نام صندوق");
inline const QString DueDateLabel = QStringLiteral(":سررسيد");
inline const QString BabatLabel = QStringLiteral(":بابت");
inline const QString AtfLabel = QStringLiteral(":شماره عطف دفتر اسناد دريافتني");
inline const QString Instalments = QStringLiteral("چكهاي اقساطي");
// Worded as a question, not a refusal: a repeated serial is something the user may accept.
inline const QString RepeatedSerial =
    QStringLiteral("اين شماره سريال چك قبلا ذخيره شده است، آيا مايل به ذخيره مجدد هستيد؟");
// The payer's account goes between the two fragments, which bring the spaces around it.
inline const QString AskReceiveStart = QStringLiteral("آيا مايل به ذخيره اين چك از حساب ");
inline const QString AskReceiveEnd = QStringLiteral(" هستيد؟");
// Told when the check to edit is gone or has moved on from the cash box.
inline const QString CheckGone = QStringLiteral("اين چك ديگر در صندوق نيست، فهرست را دوباره باز كنيد");

// The register.
inline const QString SearchLabel = QStringLiteral(":جستجو در");
inline const QString Find = QStringLiteral("جستجو");
// The array takes its length from this list, so code that pairs an entry with a column by position
// must change together with any insertion or reordering.
inline const QString SearchFields[] = {QStringLiteral("سريال چك"), QStringLiteral("شماره حساب"), QStringLiteral("بانك"),
                                       QStringLiteral("نام حساب"), QStringLiteral("سرفصل"),      QStringLiteral("مبلغ"),
                                       QStringLiteral("سررسيد"),   QStringLiteral("وضعيت")};
// Twelve headings split by "|", listed from the left edge to the right: the row number comes last
// and so stands at the right, where reading starts.
inline const QString RegisterHeadings =
    QStringLiteral("ي|وضعيت|سند|وضعيت|سررسيد|مبلغ/ريال|بانك و شعبه|شماره حساب|سريال چك|نام حساب|كد حساب|رديف");
// The first four repeat OpCollect, OpReturn, OpLost and OpVoid in that order; a change to one
// wording has to be made in both places.
inline const QString Operations[] = {QStringLiteral("وصول"),  QStringLiteral("برگشت"), QStringLiteral("مفقودي"),
                                     QStringLiteral("ابطال"), QStringLiteral("خرج"),   QStringLiteral("حساب")};
inline const QString Movement = QStringLiteral("گردش مالي");
inline const QString Delete = QStringLiteral("حذف");
// The check's number goes between start and end, as in "آيا مايل به حذف چك شماره 120 هستيد؟".
inline const QString DeleteStart = QStringLiteral("آيا مايل به حذف چك شماره ");
inline const QString DeleteEnd = QStringLiteral(" هستيد؟");
inline const QString DeleteTitlePrefix = QStringLiteral("حذف ");
inline const QString Deleted = QStringLiteral("سند با موفقيت حذف شد");
// Told when a delete found no voucher of the check's state to remove.
inline const QString NothingDeleted = QStringLiteral("اين چك سندي ندارد");
// The received-checks report's filter window.
inline const QString FilterCaptions[] = {
    QStringLiteral("شماره حساب"), QStringLiteral("شماره چك"), QStringLiteral("مبلغ چك"),  QStringLiteral("تاريخ صدور"),
    QStringLiteral("سر رسيد"),    QStringLiteral("دهنده"),    QStringLiteral("وضعيت چك:")};
inline const QString From = QStringLiteral("از");
inline const QString To = QStringLiteral("تا");
inline const QString SortLabel = QStringLiteral(":به ترتيب");
inline const QString Confirm = QStringLiteral("تائيد");

} // namespace ReceivedCheckText
