/*
 * Holds the Persian captions, questions and messages of the cash windows as inline constants, so
 * every source file that includes them shares one object per text. One namespace is reopened for
 * each window, which means a name must be unique across all the blocks. Some texts are complete,
 * others are pieces to be joined with a number, and the column texts pack a whole heading row into
 * one string with "|" between the titles. Kaf and yeh are written in their Arabic forms (ك, ي); a
 * new text should use the same letters, or comparing and searching will treat equal words as
 * different.
 */
#pragma once

#include <QString>

// The texts of the cash windows.
namespace CashTexts {

inline const QString CashBoxCaption = QStringLiteral("تعريف صندوق");
inline const QString ColCode = QStringLiteral("كد");
inline const QString ColBoxCode = QStringLiteral("كد صندوق");
inline const QString ColBoxTitle = QStringLiteral("عنوان صندوق");
inline const QString ColCashier = QStringLiteral("صندوقدار");
// The colon is stored before the words. In a left-to-right paragraph it is then drawn at the left,
// which is where a right-to-left label ends.
inline const QString BoxCodeLabel = QStringLiteral(":كد صندوق");
inline const QString BoxTitleLabel = QStringLiteral(":عنوان صندوق");
inline const QString CashierLabel = QStringLiteral(":صندوقدار");
inline const QString MinimumLabel = QStringLiteral(":حداقل موجودي");
inline const QString MaximumLabel = QStringLiteral(":حد اكثر موجودي");
// Entries are told apart by position alone, so a new one belongs at the end unless the code that
// indexes them changes too.
inline const QString BoxPairFrames[] = {QStringLiteral("موجودي"), QStringLiteral("اسناد دريافتني"),
                                        QStringLiteral("اسناد انتظامي")};
inline const QString LastLevelOnly = QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود");
inline const QString HeadingNeeded = QStringLiteral("لطفا كد سرفصل معتبر وارد نمائيد");

} // namespace CashTexts

// The cash document window.
namespace CashTexts {

inline const QString NaghdCaption = QStringLiteral("دريافت و پرداخت نقد");
inline const QString PaymentCaption = QStringLiteral("پرداخت وجه نقد");
inline const QString ReceiptCaption = QStringLiteral("دريافت وجه نقد");
// The two pairs of frames mirror each other: in a payment the party receives and the box pays, in
// a receipt the party pays and the box receives.
inline const QString PaymentPartyFrame = QStringLiteral("مشخصات دريافت كننده وجه");
inline const QString PaymentBoxFrame = QStringLiteral("مشخصات صندوق پرداخت كننده وجه");
inline const QString ReceiptPartyFrame = QStringLiteral("مشخصات پرداخت كننده وجه");
inline const QString ReceiptBoxFrame = QStringLiteral("مشخصات صندوق دريافت كننده وجه");
inline const QString ReceiptThrough = QStringLiteral("صندوق");
inline const QString BoxNameLabel = QStringLiteral(":نام صندوق");
inline const QString AmountLabel = QStringLiteral(":مبلغ");
inline const QString Rial = QStringLiteral("ريال");
inline const QString DateLabel = QStringLiteral(":تاريخ");
inline const QString BabatLabel = QStringLiteral(":بابت");
inline const QString TavasotLabel = QStringLiteral(":توسط");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Exit = QStringLiteral("خروج");
inline const QString SaveQuestion = QStringLiteral("اين سند ذخيره شود");
inline const QString Saved = QStringLiteral("اين سند ذخيره شد");
// Blanks at both ends let it stand between two texts without further spacing.
inline const QString MemoPrefix = QStringLiteral(" بابت ");
inline const QString PermanentVoucher = QStringLiteral("سند مربوط به اين عمليات دائمي شده است و قابل حذف و اصلاح نمي باشد");
// Ends in a blank, so the number can be appended directly.
inline const QString VoucherNumberTitle = QStringLiteral("سند شماره ");
inline const QString NoCashAccount = QStringLiteral("براي اين صندوق حساب موجودي تعريف نشده است");
inline const QString DocumentChanged =
    QStringLiteral("اين سند در ايستگاه ديگري تغيير كرده است؛ آن را دوباره باز كنيد");
inline const QString DocumentGone = QStringLiteral("اين سند در ايستگاه ديگري حذف شده است");
inline const QString BoxGone = QStringLiteral("اين صندوق در ايستگاه ديگري حذف شده است؛ سند ثبت نشد");
inline const QString SharedBoxCode = QStringLiteral("اين كد در چند صندوق آمده است؛ صندوق را از فهرست انتخاب كنيد");

} // namespace CashTexts

// The cash document list.
namespace CashTexts {

inline const QString PaymentsCaption = QStringLiteral("پرداختهاي نقدي");
inline const QString ReceiptsCaption = QStringLiteral("دريافتهاي نقدي");
// The position identifies the field, so the order must match the code that turns a choice into a
// search.
inline const QString SearchFields[] = {QStringLiteral("شماره برگه"), QStringLiteral("صندوق"), QStringLiteral("تاريخ"),
                                       QStringLiteral("مبلغ"), QStringLiteral("شرح")};
inline const QString SearchIn = QStringLiteral(":جستجو در");
inline const QString Find = QStringLiteral("جستجو");
inline const QString New = QStringLiteral("جديد");
inline const QString Edit = QStringLiteral("اصلاح");
inline const QString Delete = QStringLiteral("حذف");
inline const QString ListColumns = QStringLiteral("س|وضعيت|سند|شرح|مبلغ/ريال|تاريخ|صندوق|كد|رديف");
// Three columns share one title, so a column here can be found only by its position, never by its
// heading.
inline const QString CounterColumns = QStringLiteral("وضعيت|وضعيت|وضعيت|پروژه| شرح|مبلغ/ريال|نام حساب|كد حساب |رديف");
inline const QString CounterCaption = QStringLiteral("طرف حسابهاي فيش شماره ");
// First half of a question that DeleteQuestionEnd closes; the document number goes between them,
// and both blanks around it are already in the texts.
inline const QString DeleteQuestion = QStringLiteral("آيا مايل به حذف سند نقدي شماره ");
inline const QString DeleteQuestionEnd = QStringLiteral(" هستيد؟");
inline const QString Deleted = QStringLiteral("سند با موفقيت حذف شد");

} // namespace CashTexts

// The deposit window and the deposits' list.
namespace CashTexts {

inline const QString VarizCaption = QStringLiteral("واريز به حساب بانكي");
inline const QString DepositorFrame = QStringLiteral("مشخصات واريز كننده به حساب");
inline const QString BankAccountFrame = QStringLiteral("مشخصات حساب بانكي");
inline const QString AccountNumberLabel = QStringLiteral(":شماره حساب");
inline const QString BankNameLabel = QStringLiteral(":نام بانك");
inline const QString SlipLabel = QStringLiteral(":شماره فيش");
inline const QString RemarksLabel = QStringLiteral(":توضيحات");

inline const QString DepositsCaption = QStringLiteral("واريزهاي نقدي");
// Positions 2 to 4 (date, amount, description) agree with SearchFields; only the first two differ.
inline const QString DepositSearchFields[] = {QStringLiteral("شماره حساب"), QStringLiteral("سريال چك"),
                                              QStringLiteral("تاريخ"), QStringLiteral("مبلغ"), QStringLiteral("شرح")};
// Nine columns, the first two without a title. Their empty parts must survive the split, or each
// later heading moves two places.
inline const QString DepositListColumns = QStringLiteral("||سند|شرح|مبلغ/ريال|تاريخ|شماره سريال|شماره حساب|رديف");
// Left open for the number like DeleteQuestion, and its ending fits here as well.
inline const QString DepositDeleteQuestion = QStringLiteral("آيا مايل به حذف سند واريزي شماره ");

} // namespace CashTexts

// The bank book.
namespace CashTexts {

// Gfrm_K_Daftar also shows this as the title of its messages, through windowTitle().
inline const QString BankBookCaption = QStringLiteral("گزارش دفتر بانك");

} // namespace CashTexts
