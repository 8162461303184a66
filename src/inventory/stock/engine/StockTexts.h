/*
 * Supplies the Persian wording for stock notes, production formulas, the stock carry-over and the
 * stock reports as shared constants, one object each however many sources include them. Engine
 * code reports an outcome as a value such as NoteRefusal, and the words to show for it are kept
 * here. Some texts are complete, some are pieces with a space at an end for joining, some hold
 * %1-style markers to fill, and the column texts are bar-separated lists tied to the order of the
 * grid queries. The letters are Arabic yeh and kaf, so comparing with text typed in the Persian
 * forms fails.
 */
#pragma once

#include <QString>

// The texts of the stock notes and production formulas, engine and windows.
namespace StockTexts {

// Posting.
inline const QString ConversionVoucherText = QStringLiteral("سند اتومات حواله تبديل بين انبار");
inline const QString ProductionVoucherText = QStringLiteral("سند اتومات حواله توليد");
// The closing space is part of the text: the note number is meant to follow directly, and without
// the space the two would run together. ProductionLineText is built the same way.
inline const QString ConversionLineText = QStringLiteral("حواله شماره ");
inline const QString ProductionLineText = QStringLiteral("حواله توليد شماره ");

// Captions.
inline const QString ConversionCaption = QStringLiteral("حواله تبديل بين انبار");
inline const QString ProductionCaption = QStringLiteral("حواله توليد كالا");
inline const QString LineDialogCaption = QStringLiteral("كالاي جديد");
inline const QString FormulaCaption = QStringLiteral("فرمول توليد");
// Joined at start-up from the constant above, so FormulaCaption must stay declared before it; a
// change to that caption changes this one too.
inline const QString FormulaListCaption = QStringLiteral("حذف و اصلاح ") + FormulaCaption;

// Labels and frames.
inline const QString NoteNumberLabel = QStringLiteral(":شماره برگه");
// The colon comes first in the string on purpose of display: in a left-to-right paragraph a
// leading colon is drawn at the left of the Persian words, which is after them for the reader. In
// a right-to-left paragraph it would land in front of them.
inline const QString DateLabel = QStringLiteral(":تاريخ");
inline const QString DescriptionLabel = QStringLiteral(":توضيحات");
inline const QString ItemCodeLabel = QStringLiteral(":كد كالا");
inline const QString ItemNameLabel = QStringLiteral(":نام كالا");
inline const QString QuantityLabel = QStringLiteral(":تعداد");
// Waste is a part of the raw quantity, not an amount on top of it: with 100 taken out and 4
// wasted, the stock still falls by 100.
inline const QString WasteLabel = QStringLiteral(":ميزان ضايعات");
inline const QString RawFrame = QStringLiteral("مواد اوليه");
inline const QString WasteFrame = QStringLiteral("پرت و ضايعات توليد");
inline const QString RawWeightLabel = QStringLiteral(":مواد اوليه");
inline const QString ProductWeightLabel = QStringLiteral(":مواد توليدي");
inline const QString ProducedFrame = QStringLiteral("ماده توليد شده");
inline const QString FormulaNumberLabel = QStringLiteral(":شماره فرمول");
inline const QString FormulaNameLabel = QStringLiteral(":نام فرمول");

// Buttons.
inline const QString New = QStringLiteral("جديد");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Select = QStringLiteral("انتخاب");
inline const QString Edit = QStringLiteral("اصلاح");
inline const QString Delete = QStringLiteral("حذف");
inline const QString LineNew = QStringLiteral("كالاي جديد");
inline const QString LineEdit = QStringLiteral("اصلاح كالا");
inline const QString LineDelete = QStringLiteral("حذف كالا");
inline const QString FormulaButton = QStringLiteral("فرمول توليد");

// Grid headers.
inline const QString ColRow = QStringLiteral("رديف");
inline const QString ColItemCode = QStringLiteral("كد كالا");
inline const QString ColItemName = QStringLiteral("نام كالا");
inline const QString ColUnit = QStringLiteral("واحد");
inline const QString ColQuantity = QStringLiteral("تعداد");
inline const QString ColWeight = QStringLiteral("وزن");
inline const QString ColDescription = QStringLiteral("توضيحات");
inline const QString ColDate = QStringLiteral("تاريخ");
inline const QString ColFormulaName = QStringLiteral("نام فرمول");
inline const QString ColFormulaNumber = QStringLiteral("شماره فرمول");

// Messages.
inline const QString Unbalanced = QStringLiteral("مقدار ورودي و خروجي يكسان نيست");
// The text does not say which item is short. The refusal carries its itemId, and NoteItemMessage
// can add the item's code and name on a line below.
inline const QString OverStock = QStringLiteral("تعداد مورد تقاضا بيشتر از موجودي انبار مي باشد");
inline const QString OverStockTitle = QStringLiteral("موجودي انبار");
inline const QString RepeatedItem = QStringLiteral("كالاي تكراري وجود دارد");
inline const QString DeleteLine = QStringLiteral("آيا مايل به حذف كالا هستيد");
inline const QString LeaveUnsaved = QStringLiteral("بدون ذخيره خارج مي شويد");
// A formula is worked out from the produced quantity, so that quantity has to be entered before
// the formula can fill in materials.
inline const QString FormulaNeedsQuantity = QStringLiteral("تعداد ماده توليد شده را براي محاسبه فرمول وارد نماييد");
inline const QString DeleteWarning = QStringLiteral("در صورت حذف اطلاعات، اطلاعات به هيچ وجه بازگردانده نمي شود");
// First half of a question: the name of what is to be deleted goes between this and DeleteAskEnd.
// The spaces around the name come from the two halves, so the name is inserted without its own.
inline const QString DeleteAsk = QStringLiteral("آيا مايل به حذف ");
inline const QString DeleteAskEnd = QStringLiteral(" هستيد؟");
inline const QString ContinueQuestion = QStringLiteral("آيا مايل به ادامه هستيد؟");
// Refusals the program words itself.
inline const QString NoItemWeight = QStringLiteral("وزن واحد كالا بايد بيشتر از صفر باشد");
// NoteRefusal::NotFound also covers a note that exists but is of the other kind, so this wording
// can stand for either case.
inline const QString NoteGone = QStringLiteral("اين حواله در بانك اطلاعاتي موجود نمي باشد");
inline const QString NoInventoryAccount = QStringLiteral("حساب موجودي انبار تعريف نشده است");
inline const QString NoWasteAccount = QStringLiteral("حساب ضايعات انبار تعريف نشده است");

// The period carry-over of stock.
inline const QString CarryOverCaption = QStringLiteral("فاكتور انتقالي دوره");
inline const QString ClosingFrame = QStringLiteral("اختتاميه");
inline const QString OpeningFrame = QStringLiteral("افتتاحيه");
inline const QString InvoiceCodeLabel = QStringLiteral(":كد فاكتور");
inline const QString InvoiceSerialLabel = QStringLiteral(":سريال فاكتور");
inline const QString TargetPeriodLabel = QStringLiteral(":دوره مالي افتتاحيه");
// Success still leaves a step to the user: the text asks for the accounting voucher to be issued
// afterwards.
inline const QString CarryOverDone = QStringLiteral("انتقال با موفقيت انجام شد لطفا سند حسابداري آن را صادر نماييد");
// Refusals of the carry-over: the program's own words for each.
inline const QString CarryTargetMissing = QStringLiteral("دوره مالي افتتاحيه تعريف نشده است");
inline const QString CarryTargetIsWorking = QStringLiteral("دوره مالي افتتاحيه نمي تواند دوره مالي جاري باشد");
inline const QString CarryTargetBefore = QStringLiteral("دوره مالي افتتاحيه بايد بعد از دوره مالي جاري باشد");
inline const QString CarryTargetUnreachable = QStringLiteral("بانك اطلاعاتي دوره مالي افتتاحيه در دسترس نمي باشد");
// The closing invoice's date is held against the working period, the opening invoice's against the
// target period, hence two refusals and two matching next steps.
inline const QString CarryClosingDateOutside = QStringLiteral("تاريخ انتخابي خارج از محدوده دوره مالي شما مي باشد");
inline const QString CarryOpeningDateOutside =
    QStringLiteral("تاريخ فاكتور افتتاحيه خارج از محدوده دوره مالي افتتاحيه مي باشد");
inline const QString CarryNothingInStock = QStringLiteral("هيچ كالايي موجودي ندارد، انتقالي انجام نشد");
inline const QString CarryClosingNumberTaken = QStringLiteral("كد فاكتور اختتاميه تكراري است");
inline const QString CarryOpeningNumberTaken = QStringLiteral("كد فاكتور افتتاحيه در دوره مالي افتتاحيه تكراري است");
// This promises that neither period changed, so it fits only when nothing remains written in
// either. When the opening invoice stays behind in the target period, CarryOpeningLeft is the one
// that tells the truth.
inline const QString CarryFailed = QStringLiteral("انتقال انجام نشد و هيچ يك از دو دوره تغيير نكرد");
inline const QString CarryOpeningLeft =
    QStringLiteral("فاكتور افتتاحيه در دوره مالي افتتاحيه باقي مانده است، لطفا آن را حذف نماييد");
// Masters the opening needs that the target period does not have under
// their codes; each follows on a line of its own: kind, code, name.
inline const QString CarryMissingInTarget =
    QStringLiteral("موارد زير در دوره مالي افتتاحيه تعريف نشده اند و انتقالي انجام نشد:");
// Codes the target period holds under another name: kind, code, the name
// here, the name there; then the question.
inline const QString CarryNamesDiffer =
    QStringLiteral("كد موارد زير در دوره مالي افتتاحيه به نام ديگري تعريف شده است:");
// Filled with, say, CarryKindItem, 12, A and B, it reads as item 12, A in this period and B in the
// target one. Pass the four values in one arg() call: with chained calls, a name that itself
// contains %4 would be taken for a marker.
inline const QString CarryNameLine = QStringLiteral("%1 %2: %3 در اين دوره و %4 در دوره مالي افتتاحيه");
inline const QString CarryNamesAsk = QStringLiteral("آيا با همين كدها منتقل شوند؟ اگر نه، نام يا كد آنها را در دو "
                                                    "دوره يكسان نماييد و دوباره انتقال دهيد");
inline const QString CarryKindParty = QStringLiteral("طرف حساب");
inline const QString CarryKindProject = QStringLiteral("پروژه");
inline const QString CarryKindCostCentre = QStringLiteral("مركز هزينه");
inline const QString CarryKindItem = QStringLiteral("كالا");
// What the user can do next, on the line after each refusal.
inline const QString CarryNextTargetMissing =
    QStringLiteral("كد دوره مالي بعد را درست وارد نماييد يا ابتدا آن را در تعريف دوره مالي تعريف نماييد");
// Worded to answer both a target equal to the working period and one before it.
inline const QString CarryNextTargetAfter = QStringLiteral("كد دوره مالي بعد از دوره مالي جاري را وارد نماييد");
inline const QString CarryNextTargetUnreachable =
    QStringLiteral("اتصال به بانك اطلاعاتي آن دوره را بررسي نماييد و دوباره انتقال دهيد");
inline const QString CarryNextClosingDate = QStringLiteral("تاريخي در محدوده دوره مالي جاري وارد نماييد");
inline const QString CarryNextOpeningDate = QStringLiteral("تاريخي در محدوده دوره مالي افتتاحيه وارد نماييد");
inline const QString CarryNextNothingInStock = QStringLiteral("موجودي كالاها را در گزارش موجودي كالا بررسي نماييد");
// Names neither invoice, so it can follow either of the two number refusals.
inline const QString CarryNextNumber = QStringLiteral("كد ديگري وارد نماييد");
// The screens listed in brackets cover the four CarryKind texts: parties, projects, cost centres
// and items. A new kind needs its screen added here.
inline const QString CarryNextMissing = QStringLiteral("آنها را با همين كدها در دوره مالي افتتاحيه تعريف نماييد "
                                                       "(تعريف حسابها، تعريف پروژه ها، تعريف مراكز هزينه، تعريف "
                                                       "كالا و گروهها) و دوباره انتقال دهيد");
inline const QString CarryNextFailed = QStringLiteral("خطاي گزارش شده را برطرف نماييد و دوباره انتقال دهيد");
// An opening of a carry-over cut off between its two invoices, taken out:
// its number, the period it stood in, the period it came from.
inline const QString CarryOrphanUndone = QStringLiteral("فاكتور افتتاحيه شماره %1 در دوره مالي %2 بدون فاكتور "
                                                        "اختتاميه دوره مالي %3 مانده بود و حذف شد؛ انتقال "
                                                        "موجودي را دوباره انجام دهيد");

} // namespace StockTexts

// The stock card, stock and order-point reports.
namespace StockReportTexts {
inline const QString Opening = QStringLiteral("مانده از قبل");
inline const QString KartexCaption = QStringLiteral("كارتكس كالاها");
// Ends in a space to leave room for a text after it, unlike KartexCaption, which stands alone.
inline const QString KartexTitle = QStringLiteral("كارتكس ");
inline const QString KartexReportCaption = QStringLiteral(" گزارش ");
inline const QString StockCaption = QStringLiteral("گزارش موجودي كالاها");
inline const QString StockTitle = QStringLiteral("گزارش موجودي كالا");
inline const QString StockReportCaption = QStringLiteral(" گزارش موجودي كالا ");
inline const QString OrderPointCaption = QStringLiteral("گزارش حد سفارش");
inline const QString IssueDate = QStringLiteral("تاريخ صدور:");
inline const QString ItemQuantity = QStringLiteral("تعداد كالا:");
inline const QString ItemAmount = QStringLiteral("مبلغ كالا:");
inline const QString ItemCode = QStringLiteral("كد كالا");
inline const QString StockQuantity = QStringLiteral("موجودي عددي");
inline const QString StockValue = QStringLiteral("موجودي ريالي");
inline const QString From = QStringLiteral("از");
inline const QString To = QStringLiteral("تا");
inline const QString Confirm = QStringLiteral("تائيد");
// StockTexts has an Exit as well; code that opens both namespaces with using directives must
// qualify the name or it is ambiguous.
inline const QString Exit = QStringLiteral("خروج");
inline const QString Incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
inline const QString KartexColumns =
    QStringLiteral("|جمع|ريالي|مقداري|جمع|ريالي|مقداري|جمع|ريالي|مقداري|شرح|تاريخ|شماره|نوع|رديف");
// The captions over the stock list's two runs of in, out and stock columns.
inline const QString QuantityGroup = QStringLiteral("مقداري");
inline const QString ValueGroup = QStringLiteral("ريالي");
// Split at the bars this gives 11 fields, one for each column of StockListQuery in the same order.
// The leading bar makes the first caption empty, for ID_K; then come three value columns, three
// quantity columns, unit, name, code and row number. A column added or moved in the query needs
// the same change here, or the captions shift.
inline const QString StockColumns = QStringLiteral("|موجودي|خروجي|ورودي|موجودي|خروجي|ورودي|واحد|نام كالا|كد كالا|رديف");
// Nine fields matching OrderPointQuery: the empty one for ID_K, then the order point Had, three
// quantities, unit, name, code and row number. There are no value columns, so the list is not
// interchangeable with StockColumns.
inline const QString OrderPointColumns = QStringLiteral("|حدسفارش|موجودي|خروجي|ورودي|واحد|نام كالا|كد كالا|رديف");
} // namespace StockReportTexts
