/*
 * Holds the texts of the invoice windows and their line and cost dialogs as ready QString
 * constants, so they are used without conversion, unlike the byte arrays of BrowserTexts. The two
 * grid models take their headings from here. Several texts are fragments to be joined with a name
 * or a figure, so their leading and trailing spaces count.
 */
#pragma once

#include <QString>

// The invoice windows' own texts, byte for byte (Arabic Yeh and Kaf).
namespace FaktorTexts {
// Used as the first heading of both the item grid and the cost grid, so a change shows in both.
inline const QString ColRow = QStringLiteral("رديف");
inline const QString ColCode = QStringLiteral("كد كالا");
inline const QString ColName = QStringLiteral("نام كالا");
inline const QString ColUnit = QStringLiteral("واحد");
inline const QString ColQuantity = QStringLiteral("تعداد");
// Heads the price of one unit; the line's total stands under ColAmount.
inline const QString ColPrice = QStringLiteral("مبلغ جزء");
// Heads the discount per unit, not the discount of the line.
inline const QString ColDiscount = QStringLiteral("تخفيف");
inline const QString ColAmount = QStringLiteral("مبلغ كل");
inline const QString ColCostCode = QStringLiteral("كد هزينه");
inline const QString ColCostName = QStringLiteral("نام هزينه");
inline const QString ColCostAmount = QStringLiteral("مبلغ");
inline const QString ColCostText = QStringLiteral("شرح");
// The trailing space separates the prefix from the words joined to it.
inline const QString NewPrefix = QStringLiteral("ثبت ");
inline const QString EditPrefix = QStringLiteral("اصلاح ");
inline const QString PartyPrefix = QStringLiteral("مشخصات ");
// As in the other labels here, the colon is stored first so that it shows at the left end when
// laid out left to right.
inline const QString NumberLabel = QStringLiteral(":كد فاكتور");
inline const QString DateLabel = QStringLiteral(":تاريخ");
inline const QString SerialLabel = QStringLiteral(":سريال فاكتور");
inline const QString NewLine = QStringLiteral("كالاي جديد");
inline const QString EditLine = QStringLiteral("اصلاح كالا");
inline const QString DeleteLine = QStringLiteral("حذف كالا");
inline const QString NewCost = QStringLiteral("هزينه جديد");
inline const QString EditCost = QStringLiteral("اصلاح هزينه ");
inline const QString DeleteCost = QStringLiteral("حذف هزينه");
inline const QString TotalLabel = QStringLiteral(":جمع كل");
inline const QString DiscountLabel = QStringLiteral(":تخفيف");
inline const QString CostsLabel = QStringLiteral(":جمع هزينه ها");
inline const QString Taxed = QStringLiteral("شامل ماليات و عوارض");
// The percent sign at the start and the two spaces at the end belong to the text; trimming it
// would change the caption.
inline const QString TaxPrefix = QStringLiteral("%ماليات  ");
inline const QString DutyPrefix = QStringLiteral("%عوارض  ");
inline const QString PayableLabel = QStringLiteral(":قابل پرداخت");
inline const QString AgentLabel = QStringLiteral(":بازارياب");
inline const QString FeeLabel = QStringLiteral(":مبلغ حق فروش");
inline const QString DescriptionLabel = QStringLiteral(":توضيحات");
inline const QString New = QStringLiteral("جديد");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Print = QStringLiteral("چاپ");
inline const QString LeaveUnsaved = QStringLiteral("بدون ذخيره خارج مي شويد");
// First half of a question, "do you want to delete ...", which DeleteEnd completes. The name goes
// between them, set apart by the space ending this half and the one starting the other.
inline const QString DeleteStart = QStringLiteral("آيا مايل به حذف ");
inline const QString DeleteEnd = QStringLiteral(" هستيد");
inline const QString LineCaption = QStringLiteral("ثبت كالا");
inline const QString UnitMode = QStringLiteral("واحد جزء");
inline const QString PackageMode = QStringLiteral("واحد مجموع");
inline const QString QuantityLabel = QStringLiteral(":تعداد");
inline const QString UnitPriceLabel = QStringLiteral(":قيمت واحد");
inline const QString LineTotalLabel = QStringLiteral(":قيمت كل");
// States that the quantity asked for exceeds the stock. It puts no question, unlike BelowCost.
inline const QString OverStock = QStringLiteral("تعداد مورد تقاضا بيشتر از موجودي انبار مي باشد");
inline const QString OverStockTitle = QStringLiteral("موجودي انبار");
// Says that the entered price is below the cost price and asks whether to save, so it needs a yes
// or no answer.
inline const QString BelowCost =
    QStringLiteral("مبلغ ورودي شما كمتر از بهاي تمام شده مي باشد، آيا مايل به ذخيره هستيد؟");
// The leading space and closing equals sign let it follow another text and take the cost figure
// after it.
inline const QString CostIs = QStringLiteral(" بهاي تمام شده =");
inline const QString CostCaption = QStringLiteral("هزينه");
inline const QString CostAmountLabel = QStringLiteral(":مبلغ هزينه");
inline const QString SignLabel = QStringLiteral(":نوع");
// This choice and the next stand for the sign of a cost: added to what the party owes, or taken
// off it.
inline const QString SignAdd = QStringLiteral("اضافه شود");
inline const QString SignSubtract = QStringLiteral("كم شود");
inline const QString CostTextLabel = QStringLiteral(":شرح هزينه");
inline const QString PriceRow = QStringLiteral("قيمت ");
// A typed value above what its column holds.
inline const QString ValueTooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
// The invoice was deleted on another workstation since it was listed.
inline const QString InvoiceGone = QStringLiteral("اين فاكتور در بانك اطلاعاتي موجود نمي باشد");
} // namespace FaktorTexts
