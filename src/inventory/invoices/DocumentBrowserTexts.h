/*
 * Holds the document browser's captions, headers, search field names and delete-question names as
 * UTF-8 byte arrays. Code that shows one converts it with QString::fromUtf8; a Latin-1 conversion
 * would garble the Persian.
 */
#pragma once

// The document browser's own texts, byte for byte.
namespace BrowserTexts {
inline constexpr char CaptionPrefix[] = "حذف و اصلاح ";
// The colon is stored first: in a label laid out left to right it then appears at the left, where
// the Persian phrase ends.
inline constexpr char SearchIn[] = ":جستجو در";
inline constexpr char Find[] = "جستجو";
inline constexpr char New[] = "جديد";
inline constexpr char Edit[] = "اصلاح";
inline constexpr char Print[] = "چاپ";
inline constexpr char Delete[] = "حذف";
inline constexpr char Exit[] = "خروج";
inline constexpr char Statement[] = "سند بدهكار";
inline constexpr char DeleteNoReturn[] = "در صورت حذف فاكتور، اطلاعات فاكتور به هيچ وجه بازگردانده نمي شود";
inline constexpr char GoOnAsk[] = "آيا مايل به ادامه هستيد؟";

// Column headers.
inline constexpr char ColId[] = "كد";
inline constexpr char ColVoucher[] = "سند";
inline constexpr char ColDescription[] = "توضيحات";
inline constexpr char ColSerial[] = "سريال";
inline constexpr char ColAmount[] = "مبلغ كل/ريال";
inline constexpr char ColDate[] = "تاريخ";
inline constexpr char ColNumber[] = "شماره فاكتور";
inline constexpr char ColRow[] = "رديف";
inline constexpr char ColNoteDate[] = "تاريخ حواله";
inline constexpr char ColNoteNumber[] = "شماره برگه";

// Search fields.
inline constexpr char FieldNumber[] = "شماره فاكتور";
inline constexpr char FieldDescription[] = "توضيحات";
inline constexpr char FieldDate[] = "تاريخ فاكتور";
inline constexpr char FieldAmount[] = "مبلغ كل";
// Fixed as "customer name" for each invoice kind, while the column header of the same data is the
// party label passed to InvoiceLikeColumns.
inline constexpr char FieldParty[] = "نام مشتري";
inline constexpr char FieldSerial[] = "سريال فاكتور";
inline constexpr char FieldNoteNumber[] = "شماره برگه";
// Worded differently from the header ColNoteDate, so the two can't be merged without changing a
// visible text.
inline constexpr char FieldNoteDate[] = "تاريخ برگه";

// The delete question's names.
inline constexpr char NamePurchase[] = "فاكتور خريد شماره ";
// The trailing space in these names separates them from the document number that follows.
inline constexpr char NameSale[] = "فاكتور فروش شماره ";
inline constexpr char NamePurchaseReturn[] = "فاكتور برگشت از خريد شماره ";
inline constexpr char NameSalesReturn[] = "فاكتور برگشت از فروش شماره ";
inline constexpr char NameProForma[] = "پيش فاكتور شماره ";
inline constexpr char NameServices[] = "فاكتور خدمات شماره ";
inline constexpr char NameNote[] = "حواله شماره ";

// A part of the program that is not there yet.
inline constexpr char NotReady[] = "اين بخش هنوز آماده نيست";
} // namespace BrowserTexts
