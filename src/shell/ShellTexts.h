/*
 * Gives the shell its Persian texts as constant UTF-16 arrays, which callers turn into a QString
 * with QString::fromUtf16. The arrays live as long as the program, so MenuEntry can hold bare
 * pointers to them. Menu captions come first, by area, then the catalogue titles that differ from
 * them, then messages and pop-up menus. Form_Name compares titles exactly, so one changed letter
 * breaks a match: Arabic Yeh (U+064A) is not Persian Yeh (U+06CC), though the two look alike.
 */
#pragma once

// Persian texts of the application shell: menu captions, shortcut catalogue
// titles and the main window's messages. Kept byte for byte (Arabic Yeh and
// Kaf) since users know them by sight.

namespace ShellText {

// Top-level menus and submenu headers.
inline constexpr char16_t TitrAnbar[] = u"انبارداري";
inline constexpr char16_t TitrAnbarReports[] = u"گزارشات انبار";
// Same text as the catalogue title C_KhNew; changing one does not change the other.
inline constexpr char16_t TitrKhadamat[] = u"فاكتور خدمات";
inline constexpr char16_t TitrHesabdari[] = u"حسابداري";
inline constexpr char16_t TitrHesabdariReports[] = u"گزارشات حسابداري";
inline constexpr char16_t TitrKhazane[] = u"خزانه داري";
inline constexpr char16_t TitrKhazaneReports[] = u"گزارشات خزانه";
inline constexpr char16_t TitrModir[] = u"مديريت برنامه";
inline constexpr char16_t TitrExit[] = u"خروج";
inline constexpr char16_t SubTarif[] = u"تعاريف";
inline constexpr char16_t SubFaktor[] = u"ثبت فاكتور";
inline constexpr char16_t SubBarghasht[] = u"فاكتور برگشت";
inline constexpr char16_t SubHavale[] = u"حواله توليد";
inline constexpr char16_t SubAsnad[] = u"اسناد حسابداري";
inline constexpr char16_t SubEmkanat[] = u"امكانات";
inline constexpr char16_t SubDafater[] = u"دفاتر حسابداري";
inline constexpr char16_t SubTaraz[] = u"ترازها";
inline constexpr char16_t SubBankPay[] = u"پرداخت بانكي";
inline constexpr char16_t SubBankReceive[] = u"دريافت بانكي";
inline constexpr char16_t SubNaghd[] = u"عمليات نقدي";
inline constexpr char16_t SubChecks[] = u"گزارش چكها";
// Only a text: MenuEntry::isSeparator goes by the entry's kind and does not compare this.
inline constexpr char16_t Separator[] = u"-";

// Inventory definitions.
inline constexpr char16_t A_TAnbar[] = u"تعريف انبار";
inline constexpr char16_t A_SelKala[] = u"تعريف كالا و گروهها";
inline constexpr char16_t A_TVahed[] = u"تعريف واحد كالا";
// The same text as H_Norek. If both served as catalogue titles, Form_Name would return the
// lower-numbered action for either; C_Persons adds the word for persons and so tells them apart.
inline constexpr char16_t A_Persons[] = u"تعريف حسابها";
inline constexpr char16_t A_Vizitor[] = u"تعريف واسطه فروش";
inline constexpr char16_t A_Setting[] = u"تنظيمات فاكتور";
inline constexpr char16_t A_Sotoh[] = u"تعريف سطوح انبار";
// Invoices.
inline constexpr char16_t A_FaktorK[] = u"ثبت فاكتور خريد";
inline constexpr char16_t A_FaktorEK[] = u"اصلاح فاكتور خريد";
inline constexpr char16_t A_FaktorF[] = u"ثبت فاكتور فروش";
inline constexpr char16_t A_FaktorEF[] = u"اصلاح فاكتور فروش";
inline constexpr char16_t A_FaktorP[] = u"پيش فكتور جديد";
inline constexpr char16_t A_FaktorEP[] = u"اصلاح پيش فاكتور ها";
// Reads "return from purchase" with no word for invoice; C_FaktorBK and the three titles after it
// add that word.
inline constexpr char16_t A_FaktorBK[] = u"برگشت از خريد";
inline constexpr char16_t A_FaktorBEK[] = u"اصلاح برگشت از خريد";
inline constexpr char16_t A_FaktorBF[] = u"برگشت از فروش";
inline constexpr char16_t A_FaktorBEF[] = u"اصلاح برگشت از فروش";
inline constexpr char16_t A_Havaleh[] = u"حواله تبديل بين انبار";
inline constexpr char16_t A_Tolid[] = u"ثبت فرم توليد كالا";
inline constexpr char16_t A_HavalehE[] = u"اصلاح حواله تبديل بين انبار";
inline constexpr char16_t A_TolidE[] = u"اصلاح فرم توليد كالا";
// Inventory reports.
inline constexpr char16_t B_Kartex[] = u"كارتكس كالا";
inline constexpr char16_t B_Kala[] = u"گزارش موجودي كالا";
inline constexpr char16_t B_SodKala[] = u"گزارش سود و زيان كالاها";
inline constexpr char16_t B_Had[] = u"گزارش حد سفارش";
inline constexpr char16_t B_Eftetah[] = u"فاكتور انتقالي دوره";
inline constexpr char16_t B_Forosh[] = u"گزارش فاكتورها";
// Services.
inline constexpr char16_t D_Setting[] = u"تنظيمات";
inline constexpr char16_t D_New[] = u"فاكتور خدمات جديد";
inline constexpr char16_t D_Edit[] = u"حذف و اصلاح فاكتور خدمات";
// Ledger definitions, vouchers and tools.
inline constexpr char16_t H_Dore[] = u"تعريف دوره مالي";
inline constexpr char16_t H_Sotoh[] = u"تعريف سطوح حسابداري";
inline constexpr char16_t H_Norek[] = u"تعريف حسابها";
inline constexpr char16_t H_Project[] = u"تعريف پروژه ها";
inline constexpr char16_t H_Hazine[] = u"تعريف مراكز هزينه";
inline constexpr char16_t H_Sarfasl[] = u"تعريف سرفصل";
inline constexpr char16_t H_Setting[] = u"تنظيمات حسابداري";
inline constexpr char16_t H_SelDore[] = u"انتخاب دوره مالي";
inline constexpr char16_t H_Sanad[] = u"سند حسابداري جديد";
inline constexpr char16_t H_SH_Sanad[] = u"حذف و اصلاح سند حسابداري";
inline constexpr char16_t H_Copy[] = u"كپي اسناد حسابداري";
inline constexpr char16_t H_Edgham[] = u"ادغام اسناد حسابداري";
inline constexpr char16_t H_Sort[] = u"مرتب سازي اسناد حسابداري";
inline constexpr char16_t H_Ghatie[] = u"قطعي كردن اسناد موقت";
inline constexpr char16_t H_Search[] = u"جستجو در اسناد حسابداري";
inline constexpr char16_t H_Print[] = u"چاپ اسناد حسابداري";
inline constexpr char16_t H_Sod[] = u"سند سود و زيان";
inline constexpr char16_t H_Ekhtetamie[] = u"سند افتتاحيه و اختتاميه";
// Ledger reports.
inline constexpr char16_t R_Roz[] = u"دفتر روزنامه";
inline constexpr char16_t R_Daftar_H[] = u"دفاتر حسابها";
inline constexpr char16_t R_Daftar_S[] = u"دفاتر سرفصلها";
inline constexpr char16_t R_Daftar_HS[] = u"دفاتر سطح و سرفصل";
inline constexpr char16_t R_Tree[] = u"گزارش درختي مانده حسابها";
// Also passed to the report by the OpenGeneralReport opener, so a new wording here reaches further
// than the menu.
inline constexpr char16_t R_TarazKol[] = u"تراز آزمايشي كل";
inline constexpr char16_t R_Taraz4[] = u"تراز آزمايشي چهار ستوني";
// Treasury.
inline constexpr char16_t K_TBank[] = u"تعريف بانكها";
inline constexpr char16_t K_Sandogh[] = u"تعريف صندوقها";
inline constexpr char16_t K_HBank[] = u"تعريف حساب بانكي";
inline constexpr char16_t K_Daste[] = u"تعريف دسته چك";
inline constexpr char16_t K_Edit[] = u"طراحي چكها";
inline constexpr char16_t K_Setting[] = u"تنظيمات";
inline constexpr char16_t K_Check[] = u"چاپ چك متفرقه";
inline constexpr char16_t K_SelDaste[] = u"صدور چك";
inline constexpr char16_t K_Scheck[] = u"عمليات چكهاي صدوري";
inline constexpr char16_t K_Variz[] = u"واريز به حساب بانكي";
// Receiving a cheque; K_Vchecks below is the work on cheques already received. The two names
// differ only in the case of one letter and a final s, so they are easily swapped.
inline constexpr char16_t K_VCheck[] = u"دريافت چك";
inline constexpr char16_t K_Vchecks[] = u"عمليات چكهاي دريافتي";
inline constexpr char16_t K_VarizEdit[] = u"عمليات واريزهاي نقدي";
inline constexpr char16_t K_PNaghd[] = u"پرداخت نقدي";
inline constexpr char16_t K_PENaghd[] = u"حذف و اصلاح پرداخت نقدي";
inline constexpr char16_t K_DNaghd[] = u"دريافت نقدي";
inline constexpr char16_t K_DENaghd[] = u"حذف و اصلاح دريافت نقدي";
// Treasury reports.
inline constexpr char16_t G_Taghvim[] = u"تقويم بانكي";
inline constexpr char16_t G_Check[] = u"گزارش چكهاي صدوري";
inline constexpr char16_t G_VCheck[] = u"گزارش چكهاي دريافتي";
inline constexpr char16_t G_Daftar[] = u"دفتر بانك";
// Administration.
inline constexpr char16_t S_Backup[] = u"پشتيبانگيري از حسابداري";
// Also the title of the open dialog in the Restore_Data opener, and of the notice shown when no
// restore window is installed.
inline constexpr char16_t S_Restore[] = u"بازيابي اطلاعات";
inline constexpr char16_t S_Users[] = u"تعريف كاربران";
// The Latin word is first in storage; where it is drawn depends on the base direction, so an
// editor may show it at the other end.
inline constexpr char16_t S_Sql[] = u"SQL پردازشگر فرامين";
inline constexpr char16_t S_Subsystem[] = u"زير سيستمها";
// Leaving and appearance.
inline constexpr char16_t X_Close[] = u"بستن";
inline constexpr char16_t X_Exit[] = u"خروج از برنامه";
inline constexpr char16_t X_Skin[] = u"پوسته";
inline constexpr char16_t X_Picture[] = u"تصوير زمينه";
inline constexpr char16_t X_NoPicture[] = u"حذف تصوير زمينه";

// Shortcut catalogue titles that differ from the menu captions.
inline constexpr char16_t C_SelKala[] = u"تعريف گروه ها و كالا";
inline constexpr char16_t C_Persons[] = u"تعريف حساب اشخاص";
inline constexpr char16_t C_Vizitor[] = u"تعريف بازارياب";
inline constexpr char16_t C_FaktorK[] = u"فاكتور خريد";
inline constexpr char16_t C_FaktorF[] = u"فاكتور فروش";
inline constexpr char16_t C_FaktorBK[] = u"فاكتور برگشت از خريد";
inline constexpr char16_t C_FaktorBEK[] = u"اصلاح فاكتور برگشت از خريد";
inline constexpr char16_t C_FaktorBF[] = u"فاكتور برگشت از فروش";
inline constexpr char16_t C_FaktorBEF[] = u"اصلاح فاكتور برگشت از فروش";
inline constexpr char16_t C_Tolid[] = u"حواله توليد";
inline constexpr char16_t C_TolidE[] = u"اصلاح حواله توليد";
inline constexpr char16_t C_Kala[] = u"گزارش موجودي كالاها";
inline constexpr char16_t C_KhSetting[] = u"تنظيمات خدمات";
inline constexpr char16_t C_KhNew[] = u"فاكتور خدمات";
inline constexpr char16_t C_KhEdit[] = u"اصلاح فاكتور خدمات";
inline constexpr char16_t C_Sotoh[] = u"تعربف سطوح حسابداري";
inline constexpr char16_t C_Project[] = u"تعريف پروژه";
inline constexpr char16_t C_Hazine[] = u"تعريف مركز هزينه";
inline constexpr char16_t C_SelDore[] = u"انتخاب دوره";
inline constexpr char16_t C_Sanad[] = u"سند جديد";
inline constexpr char16_t C_SH_Sanad[] = u"اصلاح اسناد حسابداري";
inline constexpr char16_t C_Search[] = u"جستجوي در اسناد حسابداري";
inline constexpr char16_t C_Daftar_H[] = u"دفتر حسابها";
inline constexpr char16_t C_Daftar_S[] = u"دفتر سرفصل";
inline constexpr char16_t C_Daftar_HS[] = u"دفتر حساب و سرفصل";
inline constexpr char16_t C_Tree[] = u"مانده حسابها";
inline constexpr char16_t C_Taraz4[] = u"گزارش تراز مالي";
inline constexpr char16_t C_Sandogh[] = u"تعريف صندوق";
inline constexpr char16_t C_KSetting[] = u"تنظيمات خزانه";
inline constexpr char16_t C_Variz[] = u"واريز به بانك";
// Shorter than K_PNaghd by one final letter, which is enough to make an exact comparison fail.
inline constexpr char16_t C_PNaghd[] = u"پرداخت نقد";
inline constexpr char16_t C_PENaghd[] = u"اصلاح پرداخت نقد";
inline constexpr char16_t C_DNaghd[] = u"دريافت نقد";
inline constexpr char16_t C_DENaghd[] = u"اصلاح دريافت نقد";

// Main window.
inline constexpr char16_t ExitQuestion[] = u"آيا مايل به خروج از برنامه هستيد؟";
// The spaces at both ends belong to the text; the last one keeps whatever follows apart from the
// colon.
inline constexpr char16_t UserPanelPrefix[] = u" كاربر: ";
inline constexpr char16_t SkinTooltip[] = u"انتخاب پوسته";
// The bounds 1 and 12 are written into the sentence, so a different range of skins needs a new
// text as well.
inline constexpr char16_t SkinPrompt[] = u"شماره پوسته را بين 1 و 12 انتخاب نمائيد";
inline constexpr char16_t PictureTitle[] = u"تصوير زمينه";
// Qt reads the patterns between the brackets, divided by spaces; only the words before them are
// free wording.
inline constexpr char16_t PictureFilter[] = u"تصاوير (*.png *.jpg *.jpeg *.bmp *.gif)";
// Shown by RunMenuEntry under the item's caption when no opener is found, and by the restoreFile
// hook under S_Restore.
inline constexpr char16_t NotReadyYet[] = u"اين بخش هنوز آماده نيست";
inline constexpr char16_t Warning[] = u"اخطار";
inline constexpr char16_t ProgramTitle[] = u"سيستم حسابداري";

// Pop-up menus of the shortcut bar and of the account tree.
inline constexpr char16_t PopEditShortcut[] = u"اصلاح ميانبر";
inline constexpr char16_t PopDeleteShortcut[] = u"حذف ميانبر";
inline constexpr char16_t PopNorekName[] = u"اصلاح نام حساب";
inline constexpr char16_t PopNorekCode[] = u"اصلاح كد حساب";
inline constexpr char16_t PopNorekDelete[] = u"حذف حساب";
inline constexpr char16_t PopNorekNew[] = u"ايجاد حساب جديد";
inline constexpr char16_t PopSarfaslName[] = u"اصلاح نام سرفصل";
inline constexpr char16_t PopSarfaslCode[] = u"اصلاح كد سرفصل";
// Speaks of removing the link to an account, whereas PopSarfaslDelete speaks of removing the
// heading itself.
inline constexpr char16_t PopSarfaslUnlink[] = u"حذف ارتباط با حساب";
inline constexpr char16_t PopSarfaslDelete[] = u"حذف سرفصل";

} // namespace ShellText
