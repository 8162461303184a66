#pragma once

// The invoices' own texts, byte for byte (Arabic Yeh and Kaf).
namespace InvoiceTexts {

// Kind titles and party labels.
inline constexpr char TitlePurchase[] = "فاكتور خريد";
inline constexpr char TitleSale[] = "فاكتور فروش";
inline constexpr char TitleServices[] = "فاكتور خدمات";
inline constexpr char TitleConversion[] = "حواله تبديل بين انبار";
inline constexpr char TitleProduction[] = "حواله توليد كالا";
inline constexpr char TitlePurchaseReturn[] = "فاكتور برگشت از خريد";
inline constexpr char TitleSalesReturn[] = "فاكتور برگشت از فروش";
inline constexpr char TitleProForma[] = "پيش فاكتور";
inline constexpr char LabelSeller[] = "فروشنده";
inline constexpr char LabelBuyer[] = "خريدار";
inline constexpr char LabelCustomer[] = "مشتري";

// Posting: the voucher's proposed description and the start of the line text.
inline constexpr char HeaderPurchase[] = "سند اتومات فاكتور خريد";
inline constexpr char HeaderSale[] = "سند اتومات فاكتور فروش";
inline constexpr char HeaderPurchaseReturn[] = "سند اتومات فاكتور برگشت از خريد";
inline constexpr char HeaderSalesReturn[] = "سند اتومات فاكتور برگشت از فروش";
inline constexpr char LinePurchase[] = "فاكتور خريد شماره ";
inline constexpr char LineSale[] = "فاكتور فروش شماره ";
inline constexpr char LinePurchaseReturn[] = "فاكتور برگشت از خريد شماره ";
inline constexpr char LineSalesReturn[] = "فاكتور برگشت از فروش شماره ";

// Checks of the save.
inline constexpr char BelowMinimum[] = "مقدار ورودي شما كمتر از حد مجاز است";
inline constexpr char Incomplete[] = "لطفاً اطلاعات را كامل كنيد";
inline constexpr char RepeatedItem[] = "كالاي تكراري وجود دارد";
inline constexpr char StockShortBefore[] = "موجودي ";
inline constexpr char StockShortAfter[] = " كمتر از حواله است";
inline constexpr char ReturnOverStock[] = "تعداد مورد تقاضا بيشتر از موجودي انبار مي باشد";
inline constexpr char ReturnOverStockTitle[] = "موجودي انبار";
inline constexpr char NoLedgerLink[] = "ارتباط حسابداري با مشتري برقرار نشده است، لطفا به حساب اشخاص مراجعه كنيد";
inline constexpr char DateOutsidePeriod[] = "تاريخ انتخابي خارج از محدوده دوره مالي شما مي باشد";
inline constexpr char DateErrorTitle[] = "خطاي تاريخ";
inline constexpr char RepeatedNumber[] = "كد فاكتور تكراري است آيا كد جديد وارد مي نمائيد؟";
inline constexpr char RepeatedNumberTitle[] = "كد تكراري";
inline constexpr char PermanentVoucher[] = "سند مربوط به اين عمليات دائمي شده است و قابل حذف و اصلاح نمي باشد";
inline constexpr char PermanentVoucherTitle[] = "سند شماره ";
// A payable below zero (the invoice discount and the costs taken off exceed
// the lines): refused, the program's own words for a value out of range.
inline constexpr char NegativePayable[] = "مبلغ قابل پرداخت فاكتور كمتر از صفر است";
// A return line against its source line: never more than the line still
// holds after earlier returns, never above its net unit price, and only
// from a line of the party's invoice of the source kind for the same item.
inline constexpr char ReturnOverBefore[] = "تعداد برگشتي ";
inline constexpr char ReturnOverMiddle[] = " بيشتر از مانده فاكتور اصلي است، مانده قابل برگشت: ";
inline constexpr char ReturnPriceBefore[] = "مبلغ برگشتي ";
inline constexpr char ReturnPriceAfter[] = " بيشتر از مبلغ خالص فاكتور اصلي است";
inline constexpr char ReturnSourceGone[] = "رديف فاكتور اصلي اين برگشتي موجود نمي باشد";
// An invoice whose lines returns were taken from keeps those lines, their
// items and at least what went back; the returns follow, one a line.
inline constexpr char ReturnsTaken[] = "از رديف هاي اين فاكتور برگشت ثبت شده است؛ اين رديف ها حذف نمي شوند، كالاي آنها "
                                       "تغيير نمي كند و تعداد آنها از تعداد برگشتي كمتر نمي شود:";
// An account the invoice's voucher needs and that is not set: the save is
// refused before anything is written.
inline constexpr char NoStockAccount[] = "حساب موجودي انبار تعريف نشده است";
inline constexpr char NoSalesAccount[] = "حساب فروش انبار تعريف نشده است";
inline constexpr char NoPurchaseDiscountAccount[] = "حساب تخفيفات خريد در تنظيمات تعريف نشده است";
inline constexpr char NoSalesDiscountAccount[] = "حساب تخفيفات فروش در تنظيمات تعريف نشده است";
inline constexpr char NoVatAccount[] = "حساب ماليات ارزش افزوده در تنظيمات تعريف نشده است";
inline constexpr char NoDutyAccount[] = "حساب عوارض شهرداري در تنظيمات تعريف نشده است";
inline constexpr char NoCostAccount[] = "براي اين نوع هزينه حساب حسابداري تعريف نشده است";
inline constexpr char NoAgentAccounts[] = "حساب هاي بازارياب كامل تعريف نشده است";

// The return-line dialog and its source-line picker.
inline constexpr char ReturnSave[] = "ذخيره";
inline constexpr char ReturnExit[] = "خروج";
inline constexpr char ReturnUnitPrice[] = ":قيمت واحد";
inline constexpr char ReturnQuantity[] = ":تعداد";
inline constexpr char ReturnTotal[] = ":قيمت كل";
inline constexpr char ReturnCode[] = ":كد كالا";
inline constexpr char ReturnCodeHint[] = "Enter: انتخاب رديف فاكتور";
inline constexpr char PickerCaption[] = "انتخاب كالاي ";
inline constexpr char PickerSearchIn[] = ":جستجو در";
inline constexpr char PickerFind[] = "جستجو";
inline constexpr char PickerNext[] = "بعدي";
inline constexpr char PickerPrevious[] = "قبلي";
inline constexpr char PickerSelect[] = "انتخاب";
inline constexpr const char *PickerFields[] = {"شماره فاكتور", "توضيحات",   "تاريخ فاكتور",
                                               "مبلغ كل",      "نام مشتري", "سريال فاكتور"};
inline constexpr char PickerInvoiceHeadBefore[] = "كد|توضيحات|سريال|مبلغ كل/ريال|";
inline constexpr char PickerInvoiceHeadAfter[] = "|تاريخ|شماره فاكتور|رديف";
inline constexpr char PickerLineHead[] = "كد|مبلغ كل|تخفيف|مبلغ|واحد|تعداد|نام كالا|كد كالا|رديف";
inline constexpr char SavedInLedger[] = "اين سند در حسابداري ذخيره شد";

// Settings window; titled with the menu item that opens it.
inline constexpr char SettingsTitle[] = "تنظيمات فاكتور";
inline constexpr char FramePurchaseDiscount[] = "اتصال به حسابداري/ تحفيفات خريد";
inline constexpr char FrameSalesDiscount[] = "اتصال به حسابداري/تخفيفات فروش";
inline constexpr char FrameDuty[] = "اتصال به حسابداري/عوارض شهرداري";
inline constexpr char FrameTax[] = "اتصال به حسابداري/ماليات ارزش افزوده";
inline constexpr char RateLabel[] = ":درصد محاسبه از جمع كالاها";
inline constexpr char LabelTopTitr[] = ":عنوان بالاي فاكتور";
inline constexpr char LabelTitr[] = ":تيتر فاكتور";
inline constexpr char LabelMatn1[] = ":متن زير فاكتور 1";
inline constexpr char LabelMatn2[] = ":متن زير فاكتور 2";
inline constexpr char LabelEmza1[] = "امضاء 1";
inline constexpr char LabelEmza2[] = "امضاء 2";
inline constexpr char LabelEmza3[] = "امضاء 3";
inline constexpr char DefaultTitr[] = "فاكتور فروش";
inline constexpr char DefaultMatn2[] = "آدرس شركت";
inline constexpr char DefaultEmza1[] = "مدير عامل\n";
inline constexpr char DefaultEmza2[] = "حسابدار\n";
inline constexpr char DefaultEmza3[] = "انبار دار\n";
inline constexpr char Save[] = "ذخيره";
inline constexpr char Exit[] = "خروج";
inline constexpr char NotLastLevel[] = "سند فقط در آخرين سطح حساب ثبت مي شود";
inline constexpr char NoSarfasl[] = "لطفا كد سرفصل معتبر وارد نمائيد";

} // namespace InvoiceTexts

// The party statement and the printed invoice.
namespace InvoiceTexts {
inline constexpr char StatementTitle[] = "صورتحساب";
inline constexpr char BroughtForward[] = "مانده از قبل";
// The statement's note of the party's temporary vouchers it left out.
inline constexpr char StatementTemporaries[] = "تعداد %1 سند موقت اين طرف حساب در اين صورتحساب شمرده نشده است";
inline constexpr char DebitSide[] = "بد";
inline constexpr char CreditSide[] = "بس";
inline constexpr char InvoiceTopText[] = "هوالرزاق";
inline constexpr char InvoiceItems[] = "اقلام فاكتور";
inline constexpr char InvoiceCosts[] = "هزينه هاي فاكتور";
} // namespace InvoiceTexts
