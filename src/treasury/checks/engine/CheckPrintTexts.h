/*
 * Holds the Persian wording of check printing as shared string constants, grouped by the window or
 * printout that shows them. Some are whole captions; others are pieces to be joined with amounts,
 * names and dates, and those carry their own blanks at the ends. The letters yeh and kaf are the
 * Arabic ones (U+064A, U+0643), so a comparison with text typed with the Persian letters does not
 * match.
 */
#pragma once

#include <QString>

// Texts of check printing: the designer, the feed dialog, the receipts, the
// miscellaneous check and the layout chooser.
namespace CheckPrintText {
// Pieces of the check's fields.
inline const QString TomanJoin = QStringLiteral(" معادل ");
// The blanks on both sides are part of the text; without them the joined words would run together.
inline const QString RialJoin = QStringLiteral(" و ");
// Has no letter of its own, so it does not decide the reading direction that DrawCheckField picks
// for a text.
inline const QString DigitsLead = QStringLiteral("-/ ");
// The Latin letters matter: a text whose first letter comes from this mark, such as "_Rls 580000",
// is laid out left to right by DrawCheckField.
inline const QString RialsMark = QStringLiteral("_Rls ");

// The chooser's samples, shown when no check is pending.
inline const QString SampleAmount = QStringLiteral("580000");
inline const QString SamplePayee = QStringLiteral("حامل");
// Begins with a blank and already contains the word for "on account of", so a text built around it
// needs no such lead.
inline const QString SampleMemo = QStringLiteral(" بابت خريد نرم افزار");
inline const QString SampleSecurityCode = QStringLiteral("51220");

// Receipt titles.
inline const QString ResidTitleHandedOver = QStringLiteral("سند دريافت چك بانكي");
inline const QString ResidTitleReceived = QStringLiteral("رسيد دريافت چك بانكي");

// Receipt body pieces.
inline const QString Mablagh = QStringLiteral("مبلغ ");
// Carries blanks for use inside a sentence; RialLabel is the same word without them, for standing
// alone.
inline const QString Rial = QStringLiteral(" ريال ");
inline const QString ByCheckNo = QStringLiteral(" طي چك به شماره ");
inline const QString AccountNo = QStringLiteral(" شماره حساب ");
inline const QString At = QStringLiteral(" نزد ");
inline const QString DatedOn = QStringLiteral(" به تاريخ ");
inline const QString PayTo = QStringLiteral(" در وجه ");
inline const QString OnDate = QStringLiteral(" در تاريخ ");
inline const QString ToAccount = QStringLiteral(" به حساب ");
inline const QString By = QStringLiteral(" توسط ");
// A dotted line that leaves room for a name to be written by hand.
inline const QString DottedName = QStringLiteral(" ..... ..... ..... ..... ..... ..... ..... ");
inline const QString Received = QStringLiteral(" دريافت گرديد./");
// Same wording as TomanJoin but a separate constant, so changing the receipt's word leaves the
// check's word as it is.
inline const QString Equal = QStringLiteral(" معادل ");
inline const QString InCash = QStringLiteral(" نقداً ");
inline const QString FromAccount = QStringLiteral(" از حساب ");
inline const QString ByThisReceipt = QStringLiteral("به موجب اين رسيد، يك برگه چك ");
inline const QString SerialNo = QStringLiteral(" به شماره سريال ");
inline const QString AndAmount = QStringLiteral(" و مبلغ ");
// Here the colon follows the word, which suits a right-to-left paragraph; the labels of the
// miscellaneous check store it first.
inline const QString NumberLabel = QStringLiteral("شماره: ");
inline const QString DateLabel = QStringLiteral("تاريخ: ");
inline const QString ReceiverSignature = QStringLiteral("امضاء دريافت كننده");
inline const QString ResidCaption = QStringLiteral("رسيد");

// The designer.
inline const QString NewLayout = QStringLiteral("طرح جديد");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Edit = QStringLiteral("اصلاح");
inline const QString Print = QStringLiteral("چاپ");
inline const QString Receipt = QStringLiteral("رسيد");
inline const QString Settings = QStringLiteral("تنظيمات");
inline const QString TomanBox = QStringLiteral("معادل تومان");
inline const QString AskName = QStringLiteral("لطفاً نام دلخواه را وارد نمائيد");
// Ends in a blank so that a bank's name can follow directly.
inline const QString ProposedName = QStringLiteral("طرح چك بانك ");
// Worded as a yes-or-no question about overwriting, which fits the NameTaken answer of
// SaveCheckLayout: a yes means saving again with replaceExisting set.
inline const QString NameTaken = QStringLiteral("اين نام تكراري است، آيا مايل به رونويسي آن هستيد؟");
inline const QString SelectPicture = QStringLiteral("انتخاب تصوير چك");
inline const QString RemovePicture = QStringLiteral("حذف تصوير چك");
inline const QString PictureMenu = QStringLiteral("تصوير");
inline const QString ChooseFont = QStringLiteral("انتخاب قلم");
inline const QString TextColour = QStringLiteral("رنگ قلم");
inline const QString BackColour = QStringLiteral("رنگ زمينه متن");
inline const QString Alignment = QStringLiteral("چيدمان");
inline const QString AlignLeft = QStringLiteral("چپ چين");
inline const QString AlignRight = QStringLiteral("راست چين");
inline const QString AlignCentre = QStringLiteral("وسط چين");
inline const QString Printed = QStringLiteral("چاپ شود");
// Failures the designer reports (the program's own words).
inline const QString SaveFailed = QStringLiteral("ذخيره طرح انجام نشد");
inline const QString PrintFailed = QStringLiteral("چاپ چك انجام نشد");
inline const QString ReceiptPrintFailed = QStringLiteral("چاپ رسيد انجام نشد");
inline const QString ErrorTitle = QStringLiteral("خطا");

// The feed dialog.
inline const QString FeedCaption = QStringLiteral("چاپ چك");
inline const QString Horizontal = QStringLiteral("افقي");
inline const QString Vertical = QStringLiteral("عمودي");

// The miscellaneous check and the chooser.
inline const QString MiscCaption = QStringLiteral("چاپ چك متفرقه");
inline const QString WantReceipt = QStringLiteral("چاپ رسيد");
// The colon is stored before the word. In a left-to-right paragraph it is then drawn at the left
// of the Persian text, which is where a right-to-left reader expects the end of the label; in a
// right-to-left paragraph it would appear in front of the word.
inline const QString AccountNumberLabel = QStringLiteral(":شماره حساب");
inline const QString BankBranchLabel = QStringLiteral(":بانك و شعبه");
inline const QString SerialLabel = QStringLiteral(":شماره سريال چك");
inline const QString DocNumberLabel = QStringLiteral(":شماره سند");
inline const QString SecurityLabel = QStringLiteral(":شناسايي");
inline const QString DateLabelMisc = QStringLiteral(":تاريخ");
inline const QString AmountLabel = QStringLiteral(":مبلغ");
inline const QString RialLabel = QStringLiteral("ريال");
inline const QString PayeeLabel = QStringLiteral(":در وجه");
inline const QString MemoLabel = QStringLiteral(":بابت");
inline const QString ChooserCaption = QStringLiteral("انتخاب طرح");
inline const QString LayoutLabel = QStringLiteral(":طرح");
inline const QString Confirm = QStringLiteral("تائيد");
inline const QString Cancel = QStringLiteral("انصراف");
} // namespace CheckPrintText
