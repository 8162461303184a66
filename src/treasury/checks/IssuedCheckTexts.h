/*
 * Supplies the wording of the check-book, issuing and issued-check windows as constants, with a
 * few functions that build sentences around numbers, names and amounts. Some texts carry structure
 * as well: heading lists are divided by bars, and arrays are picked from by position. Their order
 * and number of entries must therefore agree with the code that reads them.
 */
#pragma once

#include <QString>

// The texts of the check-book, issuing and issued-check windows.
namespace IssuedCheckTexts {

inline const QString DasteCaption = QStringLiteral("تعريف دسته چك");
inline const QString AccountNumberLabel = QStringLiteral(":شماره حساب");
inline const QString BankLabel = QStringLiteral(":نام بانك");
inline const QString BookTitleLabel = QStringLiteral(":عنوان دسته چك");
inline const QString LayoutLabel = QStringLiteral(":طرح دسته چك");
inline const QString FromLabel = QStringLiteral(":از شماره");
inline const QString ToLabel = QStringLiteral(":تا شماره");
inline const QString New = QStringLiteral("جديد");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString BadSerials = QStringLiteral("شماره چك را درست وارد نمائيد");
// The limit of 10000 leaves is written into the sentence, so changing the limit where it is tested
// means changing this text too.
inline const QString BookTooLarge = QStringLiteral("تعداد برگهاي دسته چك نبايد بيش از 10000 برگ باشد");
inline const QString RepeatedSerial = QStringLiteral("شماره سريال ورودي شما تكراري است");
inline const QString FillAll = QStringLiteral("لطفاً اطلاعات را كامل كنيد");

// "تعريف " count " برگه چك از شماره " first " تا شماره " last " ذخيره شود؟"
inline QString BookQuestion(qint64 count, qint64 first, qint64 last)
{
    // The count is printed as given and not worked out from the serials: for leaves 101 to 125 the
    // caller passes 25, that is 125 - 101 + 1.
    return QStringLiteral("تعريف ") + QString::number(count) + QStringLiteral(" برگه چك از شماره ") +
           QString::number(first) + QStringLiteral(" تا شماره ") + QString::number(last) +
           QStringLiteral(" ذخيره شود؟");
}
inline QString BookSaved(qint64 first, qint64 last)
{
    return QStringLiteral("دسته چك از شماره ") + QString::number(first) + QStringLiteral(" تا شماره ") +
           QString::number(last) + QLatin1Char('\n') + QStringLiteral("ذخيره شد");
}

// Refusals the engine gives; the permanent voucher's text is the vouchers'.
inline const QString StateChanged = QStringLiteral("وضعيت اين چك تغيير كرده است");
inline const QString NoAccount = QStringLiteral("حساب لازم براي اين عمليات در حساب بانكي تعريف نشده است");

// The state operations.
inline const QString OperationSaved = QStringLiteral("اين سند ذخيره شد");
// Ends with a space because the operation's name is appended directly.
inline const QString AnnouncePrefix = QStringLiteral("اعلام ");
inline QString OperationQuestion(const QString &opName, const QString &amount)
{
    // The amount is inserted as it comes, so any digit grouping is the caller's work. The currency
    // word is added here and must not be part of the amount.
    return QStringLiteral("آيا مايل به اعلام ") + opName + QStringLiteral(" اين چك به مبلغ ") + amount +
           QStringLiteral(" ريال هستيد؟");
}

// The issued-check register.
inline const QString RegisterCaption = QStringLiteral("عمليات بانكي");
// Eleven headings, the tenth of them empty: the column between the serial and the row number has
// no caption. Removing one of the two adjacent bars would shift the last heading. The slash
// belongs to the amount's heading and separates nothing.
inline const QString RegisterHeadings =
    QStringLiteral("سند|وضعيت|سررسيد|تاريخ صدور|مبلغ/ريال|بابت|در وجه|شماره حساب|شماره سريال||رديف");
// Runs from the serial to the state, in a different order from RegisterHeadings, so an index here
// is not a column number there.
inline const QString SearchFields[] = {
    QStringLiteral("سريال چك"), QStringLiteral("شماره حساب"), QStringLiteral("در وجه"), QStringLiteral("بابت"),
    QStringLiteral("مبلغ"),     QStringLiteral("تاريخ صدور"), QStringLiteral("سررسيد"), QStringLiteral("وضعيت")};
inline const QString SearchLabel = QStringLiteral(":جستجو در");
inline const QString Find = QStringLiteral("جستجو");
inline const QString Issue = QStringLiteral("صدور");
// By position: 0 cleared, 1 returned, 2 lost, 3 voided.
inline const QString Operations[] = {QStringLiteral("پاس"), QStringLiteral("برگشت"), QStringLiteral("مفقودي"),
                                     QStringLiteral("ابطال")};
inline const QString Delete = QStringLiteral("حذف");
inline const QString Movement = QStringLiteral("گردش مالي");
inline const QString MovementTitle = QStringLiteral("گزارش گردش مالي چك");
// One heading for each of the ten values fillMovement puts in a row. The eighth and ninth are the
// same word, standing over the voucher id and the ledger line id.
inline const QString MovementHeadings =
    QStringLiteral("كد|بستانكار/ريال|بدهكار/ريال|شرح|سرفصل|حساب|شماره|سند|سند|رديف");
inline const QString DeleteQuestion = QStringLiteral("آيا مايل به حذف اين چك هستيد؟");
// The trailing space separates the prefix from whatever is appended to it.
inline const QString DeleteTitlePrefix = QStringLiteral("حذف ");
inline const QString Deleted = QStringLiteral("سند با موفقيت حذف شد");
inline const QString NoVoucher = QStringLiteral("اين چك سندي ندارد");
inline const QString StateBlank = QStringLiteral("خام");
inline const QString StateIssued = QStringLiteral("صدور");

// The issued-checks report.
inline const QString ReportCaption = QStringLiteral("گزارش چكهاي صدوري");
// Entry i is the caption of check box i in Gfrm_K_Check, which reads entries 0 to 6. A shorter
// array would be read past its end, and a new order would put captions on the wrong inputs.
inline const QString ReportFilters[] = {
    QStringLiteral("شماره حساب"), QStringLiteral("شماره چك"), QStringLiteral("مبلغ چك"),  QStringLiteral("تاريخ صدور"),
    QStringLiteral("سر رسيد"),    QStringLiteral("گيرنده"),   QStringLiteral("وضعيت چك:")};
inline const QString RangeFrom = QStringLiteral("از");
inline const QString RangeTo = QStringLiteral("تا");
inline const QString SortLabel = QStringLiteral(":به ترتيب");
// This text and the next two are what Gfrm_K_Check::S_Data shows when a ticked filter lacks its
// account number, payee or state.
inline const QString TypeAccountNumber = QStringLiteral("لطفاً شماره حساب را وارد كنيد");
inline const QString ChoosePayee = QStringLiteral("لطفاً حساب گيرنده را انتخاب كنيد");
inline const QString ChooseState = QStringLiteral("لطفاً وضعيت چك را انتخاب كنيد");

// Issuing a check.
inline const QString IssueCaption = QStringLiteral("چاپ چك");
inline const QString CheckKinds[] = {QStringLiteral("مدت دار"), QStringLiteral("نقدي"), QStringLiteral("انتظامي")};
inline const QString Undated = QStringLiteral("بدون تاريخ");
inline const QString IssueDateLabel = QStringLiteral("تاريخ صدور:");
inline const QString Bearer = QStringLiteral("حامل");
inline const QString Print = QStringLiteral("چاپ");
inline const QString SaveQuestion = QStringLiteral("آيا مايل به ذخيره اين چك ") + QStringLiteral(" هستيد؟");
inline const QString AlreadyIssued = QStringLiteral("اين چك قبلاً صادر شده است");

// Choosing the leaf to issue.
inline const QString SelCaption = QStringLiteral("انتخاب چك");
inline const QString SelBookTitle = QStringLiteral("انتخاب دسته چك");
inline const QString NoBookYet = QStringLiteral("ابتدا بايد دسته چك را تعريف نمائيد");
inline const QString BookLabel = QStringLiteral(":دسته چك");
inline const QString SerialLabel = QStringLiteral(":سريال چك");
// Also the caption of the report window's cmdSelect button, so a new wording appears there too.
inline const QString Confirm = QStringLiteral("تائيد");

} // namespace IssuedCheckTexts
