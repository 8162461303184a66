/*
 * Holds the captions, labels, column headings and messages of the master windows as shared
 * constants. Being inline, each constant is one object however many sources include the header,
 * and QStringLiteral lays out the characters at compile time. The texts are spelled with the
 * Arabic letters ك and ي, so a search typed with the Persian ک and ی does not find them. Some
 * messages are joined with a line break by their users, and PersonRenumbered carries a %1 that a
 * changed wording must keep.
 */
#pragma once

#include <QString>

// The Persian texts of the inventory master windows, in one place.
namespace MastersTexts {
inline const QString UnitsCaption = QStringLiteral("تعريف واحد كالا");
// Field labels have their colon in front. In a left-to-right label it then stands at the left end,
// which is after the word when read in Persian. Column headings have no colon, so the two kinds
// are not interchangeable.
inline const QString UnitLabel = QStringLiteral(":واحد كالا");
// Also heads the zero-width id column of the level list.
inline const QString ColCode = QStringLiteral("كد");
inline const QString ColUnit = QStringLiteral("واحد كالا");

inline const QString LevelsCaption = QStringLiteral("سطوح انبار");
inline const QString LevelCodeLabel = QStringLiteral(":كد سطح");
inline const QString LevelNameLabel = QStringLiteral(":نام سطح");
inline const QString LevelLengthLabel = QStringLiteral(":تعداد حرف");
inline const QString ColourLabel = QStringLiteral(":رنگ");
inline const QString ColLevelCode = QStringLiteral("كد سطح");
inline const QString ColLevelName = QStringLiteral("نام سطح");
inline const QString ColLevelLength = QStringLiteral("طول سطح");
// Tells the user to delete all defined items before changing levels. The level window puts
// ContinueQuestion on the next line and asks both as one question.
inline const QString LevelSaveWarning =
    QStringLiteral("قبل از اعمال تغييرات جديد كليه كالاهاي تعريف شده را حذف كنيد و گر نه با مشكل روبرو خواهيد شد");
inline const QString ContinueQuestion = QStringLiteral("آيا مطمئن به ادامه كار هستيد؟");
// A level change while groups exist, and a level beyond what the tree shows.
inline const QString LevelChangeRefused =
    QStringLiteral("تا زماني كه گروه كالا تعريف شده است سطوح انبار قابل تغيير نمي باشد");
// Covers both ways a layout can be too big, too many levels or too long a total, since the engine
// reports them with one result.
inline const QString TooManyLevels = QStringLiteral("تعداد يا طول سطوح بيش از حد مجاز است");

inline const QString WarehouseCaption = QStringLiteral("تعريف انبار");
inline const QString WarehouseCodeLabel = QStringLiteral(":كد انبار");
inline const QString WarehouseNameLabel = QStringLiteral(":نام انبار");
inline const QString ColWarehouseCode = QStringLiteral("كد انبار");
inline const QString ColWarehouseName = QStringLiteral("نام انبار");
inline const QString PurchaseFrame = QStringLiteral("خريد");
inline const QString SalesFrame = QStringLiteral("فروش");
// Eight captions found by position: purchase, purchase return, cost of goods sold, sale, sale
// return, sales income, waste, purchase cost. Inserting one in the middle shifts the meaning of
// those after it.
inline const QString AccountCaptions[] = {QStringLiteral("خريد كالا"),     QStringLiteral("برگشت خريد"),
                                          QStringLiteral("بهاي تمام شده"), QStringLiteral("فروش كالا"),
                                          QStringLiteral("برگشت فروش"),    QStringLiteral("درآمد فروش"),
                                          QStringLiteral("ضايعات"),        QStringLiteral("هزينه خريد")};
inline const QString OtherFrame = QStringLiteral("ساير");
// Despite its name this is a message, saying that fewer characters were typed than are required.
inline const QString SegmentLength = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
// Says that entries are posted to the last account level only. SaveAnswers shows it together with
// HeadingNeeded, as its result does not tell which of the two rules was broken.
inline const QString LastLevelOnly = QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود");
inline const QString HeadingNeeded =
    QStringLiteral("براي اين حساب سرفصل تعريف شده است، سرفصل مربوط به همين حساب را انتخاب كنيد");
// Says that the warehouse has no cost of goods sold account and that sales from it are not posted.
inline const QString NoCostOfSales =
    QStringLiteral("براي اين انبار حساب بهاي تمام شده تعريف نشده است و فروش از آن ثبت نمي شود");
inline const QString CodeOfParentInUse = QStringLiteral("اين كد داراي زير گروه يا كالا است و قابل تغيير نمي باشد");

inline const QString GroupCodeLabel = QStringLiteral(":كد گروه");
inline const QString GroupNameLabel = QStringLiteral(":نام گروه");
inline const QString ItemCodeLabel = QStringLiteral(":كد كالا");
inline const QString ItemNameLabel = QStringLiteral(":نام كالا");
inline const QString SerialLabel = QStringLiteral(":سريال");
inline const QString NotesLabel = QStringLiteral(":توضيحات");
inline const QString PackUnitLabel = QStringLiteral(":واحد جمع");
inline const QString UnitMissing = QStringLiteral("واحد كالا را انتخاب كنيد");
// Both parentheses are opening ones. In a left-to-right label the leading one lands at the left
// end beside the colon and closes the bracket as the eye reads it; balancing the string would
// spoil the display.
inline const QString PerPackageLabel = QStringLiteral(":(تعداد در جمع (بسته بندي");
inline const QString OrderPointLabel = QStringLiteral(":حد سفارش");
inline const QString WeightLabel = QStringLiteral(":وزن هر واحد كالا");
// The item window's caption: this, then the name of the item's group.
inline const QString GroupCaption = QStringLiteral("گروه: ");
// Index 0 holds the label of price 1, so the index is one less than the number shown.
inline const QString PriceLabels[] = {QStringLiteral(":قيمت 1"), QStringLiteral(":قيمت 2"), QStringLiteral(":قيمت 3")};

inline const QString TreeCaption = QStringLiteral("انتخاب كالا");
inline const QString WarehousesCaption = QStringLiteral("انبارها");
inline const QString SearchLabel = QStringLiteral(":جستجو");
inline const QString RowsLabel = QStringLiteral(":تعداد نمايش");
inline const QString WarehouseFilterLabel = QStringLiteral(":انبار");
inline const QString AllEntries = QStringLiteral("همه موارد");
inline const QString ColRow = QStringLiteral("رديف");
inline const QString ColItemCode = QStringLiteral("كد كالا");
inline const QString ColItemName = QStringLiteral("نام كالا");
inline const QString ColStock = QStringLiteral("موجودي فعلي");
inline const QString ColWarehouse = QStringLiteral("انبار");
inline const QString ColGroupCode = QStringLiteral("كد گروه");
inline const QString ColGroupName = QStringLiteral("نام گروه");
// These short names become plain identifiers wherever the namespace is opened with a using
// directive, as in the level window; another Select or Save in scope there would be ambiguous.
inline const QString Select = QStringLiteral("انتخاب");
inline const QString New = QStringLiteral("جديد");
inline const QString Edit = QStringLiteral("اصلاح");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Exit = QStringLiteral("خروج");
// The text speaks of defining accounts, while the labels below it speak of a customer.
inline const QString PersonCaption = QStringLiteral("تعريف حسابها");
inline const QString PersonCodeLabel = QStringLiteral(":كد مشتري");
inline const QString PersonNameLabel = QStringLiteral(":نام مشتري");
inline const QString TelLabel = QStringLiteral(":تلفن");
inline const QString MobileLabel = QStringLiteral(":همراه");
inline const QString AddressLabel = QStringLiteral(":آدرس");
inline const QString StartDateLabel = QStringLiteral(":شروع همكاري");
inline const QString LedgerFrame = QStringLiteral("اتصال به حسابداري");
inline const QString Cancel = QStringLiteral("انصراف");
// A kept proposal that another workstation took meanwhile.
inline const QString PersonRenumbered =
    QStringLiteral("كد پيشنهادي در اين فاصله ثبت شده بود؛ اين حساب با كد %1 ذخيره شد");
// CodeInRange shows this for a number above the limit and also for a code of more than ten
// characters.
inline const QString CodeTooLarge = QStringLiteral("مقدار ورودي شما بيش از حد مجاز است");

inline const QString VizitorCaption = QStringLiteral("تعريف بازاريابان");
inline const QString CodeLabel = QStringLiteral(":كد");
inline const QString VizitorNameLabel = QStringLiteral(":نام واسطه فروش");
// The slashes spell out a path: link to accounting, accounts payable, creditor side. The next
// frame does the same for distribution costs on the debtor side.
inline const QString PayableFrame = QStringLiteral("اتصال به حسابداري/حساب پرداختني/بستانكار");
inline const QString DistributionFrame = QStringLiteral("اتصال به حسابداري/هزينه هاي توزيع/بدهكار");
inline const QString ColName = QStringLiteral("نام");
inline const QString ColTel = QStringLiteral("تلفن");

inline const QString CostTypesCaption = QStringLiteral("تعريف هزينه ها");
inline const QString CostTitleLabel = QStringLiteral(":عنوان هزينه");
} // namespace MastersTexts
