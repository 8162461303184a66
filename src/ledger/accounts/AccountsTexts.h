/*
 * Holds the user-visible strings as inline constants, so the source files that include the header
 * share one object for each. Most are complete captions or messages, but a few are fragments that
 * make sense once a name is joined to them, and their spaces count. The letters yeh and kaf are
 * written with the Arabic code points, so a search typed with the Persian forms does not find
 * these texts.
 */
#pragma once

#include <QString>

// Persian texts of the chart of accounts, the fiscal periods and the
// company settings.
namespace AccountsTexts {
// Fiscal periods
inline const QString DoreCaption = QStringLiteral("تعريف دوره مالي");
// The colon comes first in the string on purpose of display order: in left-to-right text it is
// drawn to the left of the Persian words, which is where their line ends. Moving it to the end
// would show it on the right.
inline const QString DoreCodeLabel = QStringLiteral(":كد دوره");
inline const QString DoreNameLabel = QStringLiteral(":نام دوره");
inline const QString DoreStartLabel = QStringLiteral(":شروع سال مالي از تاريخ");
inline const QString DoreEndLabel = QStringLiteral(":تا تاريخ");
inline const QString ColRow = QStringLiteral("رديف");
// Headed simply "code", next to "period code" below. A period has both an id and a code, and
// CreateFirstPeriod handles the two separately.
inline const QString ColId = QStringLiteral("كد");
inline const QString ColDoreCode = QStringLiteral("كد دوره");
inline const QString ColDoreName = QStringLiteral("عنوان دوره");
inline const QString ColActive = QStringLiteral("فعال");
inline const QString DuplicateDoreCode = QStringLiteral("كد دوره تكراري است، لطفاً كد ديگري وارد نمائيد");
inline const QString DuplicateDoreName = QStringLiteral("نام دوره تكراري است، لطفاً نام ديگري وارد نمائيد");
// Broader in name than in content: the text speaks of a value below the permitted minimum, so it
// does not suit one that is too large.
inline const QString BadValue = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
inline const QString BadDate = QStringLiteral("تاريخ وارد شده معتبر نيست، لطفاً تاريخ درست وارد نمائيد");
// By its wording a period may start and end on the same day; a start later than the end is what it
// rejects.
inline const QString StartAfterEnd = QStringLiteral("تاريخ شروع دوره نبايد بعد از تاريخ پايان آن باشد");
// The spaces at both ends belong to the text. This message gives use of the period as the reason a
// delete is refused, the next one that another station has it open.
inline const QString DoreInUse = QStringLiteral(" اين دوره مالي در حال استفاده است و قابل حذف نمي باشد ");
inline const QString DoreOpenElsewhere = QStringLiteral("اين دوره مالي در ايستگاه ديگري باز است و قابل حذف نمي باشد");
// First half of a question, with the period's name to follow. It ends in a space but the second
// half does not begin with one, so the space after the name has to come from the code that joins
// them.
inline const QString AskDeleteDore = QStringLiteral("آيا مايل به حذف ");
inline const QString AskDeleteDoreRest = QStringLiteral("هستيد، با اين كار تمام اطلاعات سال مالي مربوطه حذف خواهد شد");
// Has no subject of its own ("was deleted successfully"), so it reads properly after a name.
inline const QString DoreDeleted = QStringLiteral("با موفقيت حذف شد");

// Period choice
inline const QString SelDoreCaption = QStringLiteral("انتخاب سال مالي");
// Asks for another period, so it fits a place where the user can still choose again.
inline const QString PeriodNotUsable = QStringLiteral("دوره مالي انتخاب شده باز نشد، لطفاً دوره مالي ديگري انتخاب كنيد");

// Company settings
inline const QString SettingCaption = QStringLiteral("تنظيمات حسابداري");
inline const QString CompanyTitleLabel = QStringLiteral(":عنوان شركت");
inline const QString AutoBackupCaption = QStringLiteral("پشتيبانگيري خودكار");
inline const QString BackupDirLabel = QStringLiteral(":مسير پشتيبانگيري خودكار");
inline const QString BadBackupDir = QStringLiteral("مسير پشتيبانگيري صحيح نيست، لطفا مسير درست وارد نمائيد");

// Account levels
inline const QString SotohCaption = QStringLiteral("تعريف سطوح حسابداري");
inline const QString LevelCodeLabel = QStringLiteral(":كد سطح");
inline const QString LevelNameLabel = QStringLiteral(":نام سطح");
inline const QString LevelLengthLabel = QStringLiteral(":تعداد حرف");
inline const QString LevelColorLabel = QStringLiteral(":رنگ");
inline const QString ColLevelCode = QStringLiteral("كد سطح");
inline const QString ColLevelName = QStringLiteral("نام سطح");
inline const QString ColLevelLength = QStringLiteral("طول سطح");
// A warning that leaves the decision to the user, unlike LevelChangeRefused, which says that with
// accounts defined just a new last level and changes of name or colour are possible.
inline const QString LevelSaveWarning =
    QStringLiteral("قبل از اعمال تغييرات جديد كليه حسابهاي تعريف شده را حذف كنيد و گر نه با مشكل روبرو خواهيد شد");
inline const QString ContinueQuestion = QStringLiteral("آيا مطمئن به ادامه كار هستيد؟");
inline const QString LevelChangeRefused = QStringLiteral(
    "با وجود حسابهاي تعريف شده اين تغيير در سطوح مجاز نيست، فقط افزودن سطح آخر و اصلاح نام و رنگ ممكن است");
// The limit is spelled out in the text, so it has to be edited along with the check. Lengths of
// 10, 10 and 5 make 25 and still fit; one more letter is too many.
inline const QString CodeTooLong = QStringLiteral("مجموع طول سطوح از 25 حرف بيشتر مي شود");

// Accounts
inline const QString NorekCaption = QStringLiteral("حسابها");
inline const QString AccountCodeLabel = QStringLiteral(":كد حساب");
inline const QString AccountNameLabel = QStringLiteral(":نام حساب");
inline const QString AccountKindLabel = QStringLiteral(":گروه حساب");
inline const QString ColAccountCode = QStringLiteral("كد حساب");
inline const QString ColAccountName = QStringLiteral("نام حساب");
inline const QString ColAccountKind = QStringLiteral("گروه حساب");
// A message, not a label: it says that fewer letters were typed than allowed.
inline const QString SegmentLength = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
inline const QString HasSubAccounts = QStringLiteral("اين حساب داراي زير حساب است و قابل حذف نمي باشد");
inline const QString Select = QStringLiteral("انتخاب");
inline const QString Previous = QStringLiteral("قبلي");
inline const QString Next = QStringLiteral("بعدي");
inline const QString Edit = QStringLiteral("اصلاح");

// Sub-headings
inline const QString SarfaslCaption = QStringLiteral("سرفصل");
inline const QString SearchLabel = QStringLiteral(":جستجو");
inline const QString ColSarfaslCode = QStringLiteral("كد سرفصل");
inline const QString ColSarfaslName = QStringLiteral("عنوان سرفصل");
inline const QString ColLinkedName = QStringLiteral("عنوان حساب");
// Angle brackets are mirrored in right-to-left text, so which way these two point on screen
// depends on the direction of the button's text.
inline const QString BackToHeadings = QStringLiteral(">>");
inline const QString ShowAccounts = QStringLiteral("<<");
inline const QString LinkCaption = QStringLiteral("ارتباط حساب به سرفصل");

// Buttons
inline const QString New = QStringLiteral("جديد");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Ok = QStringLiteral("تائيد");
// Account tree with balances
inline const QString TreeCaption = QStringLiteral("مانده حسابها");
inline const QString TreeAll = QStringLiteral("همه موارد");
inline const QString TreeNonZero = QStringLiteral("مانده بيشتر از صفر");
inline const QString TreeDebit = QStringLiteral("مانده بدهكار");
inline const QString TreeCredit = QStringLiteral("مانده بستانكار");
inline const QString TreeZero = QStringLiteral("مانده صفر");
inline const QString TreeRenameAccount = QStringLiteral("اصلاح نام حساب");
inline const QString TreeRecodeAccount = QStringLiteral("اصلاح كد حساب");
inline const QString TreeDeleteAccount = QStringLiteral("حذف حساب");
inline const QString TreeNewAccount = QStringLiteral("ايجاد حساب جديد");
inline const QString TreeRenameHeading = QStringLiteral("اصلاح نام سرفصل");
inline const QString TreeRecodeHeading = QStringLiteral("اصلاح كد سرفصل");
inline const QString TreeUnlinkHeading = QStringLiteral("حذف ارتباط با حساب");
inline const QString TreeDeleteHeading = QStringLiteral("حذف سرفصل");
inline const QString TreeNewAccountName = QStringLiteral("نام جديد حساب را وارد نماييد");
inline const QString TreeNewAccountCode = QStringLiteral("كد جديد حساب را وارد نماييد");
inline const QString TreeNewHeadingName = QStringLiteral("نام جديد سرفصل را وارد نماييد");
inline const QString TreeNewHeadingCode = QStringLiteral("كد جديد سرفصل را وارد نماييد");
inline const QString TreeRenameTitle = QStringLiteral("تغيير نام");
inline const QString TreeDeleteTitle = QStringLiteral("حذف");
// The name goes in through QString::arg at %1, so the spaces around it are already here, unlike in
// the two-part period question.
inline const QString TreeDeleteQuestion = QStringLiteral("آيا مايل به حذف %1 هستيد؟");
// Carries a space on each side, so it can stand between other words without more being added.
inline const QString TreeLinkWord = QStringLiteral(" ارتباط ");
inline const QString TreeInUse = QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد");
// Covers a change of code as well as a delete, where HasSubAccounts speaks of deleting alone.
inline const QString TreeHasChildren = QStringLiteral("اين حساب داراي زير حساب است و كد آن قابل تغيير يا حذف نمي باشد");
inline const QString TreeNotSaved = QStringLiteral("تغيير ذخيره نشد");
} // namespace AccountsTexts
