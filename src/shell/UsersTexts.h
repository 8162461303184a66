/*
 * Holds the Persian wording of the users, workstations and shortcut windows as UTF-16 constants,
 * so that the code names a text instead of repeating it. The words are spelled with the Arabic
 * letters kaf (U+0643) and yeh (U+064A), so a search typed with the Persian forms does not find
 * them.
 */
#pragma once

// The texts of the users editor, the workstations list and the shortcut
// editor.
namespace UsersText {
inline constexpr char16_t UsersCaption[] = u"تعريف كاربران";
// The labels carry their colon in front. In a line laid out from left to right it is drawn at the
// left, where a Persian label ends.
inline constexpr char16_t CodeLabel[] = u":كد كاربر";
inline constexpr char16_t NameLabel[] = u":نام كاربر";
inline constexpr char16_t PasswordLabel[] = u":كلمه عبور";
inline constexpr char16_t RepeatLabel[] = u":تكرار";
inline constexpr char16_t Save[] = u"ذخيره";
inline constexpr char16_t New[] = u"جديد";
inline constexpr char16_t Edit[] = u"اصلاح";
inline constexpr char16_t Delete[] = u"حذف";
inline constexpr char16_t Cancel[] = u"انصراف";
inline constexpr char16_t Exit[] = u"خروج";
inline constexpr char16_t ColRow[] = u"رديف";
inline constexpr char16_t ColId[] = u"كد";
inline constexpr char16_t ColCode[] = u"كد كاربر";
inline constexpr char16_t ColName[] = u"نام كاربر";
inline constexpr char16_t DeleteAndEditRight[] = u"اجازه حذف واصلاح اسناد";
inline constexpr char16_t TooSmall[] = u"مقدار ورودي شما كمتر از حد مجاز است";
inline constexpr char16_t Incomplete[] = u"لطفاً اطلاعات را كامل كنيد";
inline constexpr char16_t PasswordMismatch[] = u"تكرار كلمه عبور با كلمه عبور يكسان نيست، دوباره سعي كنيد";
// Two halves of one question, with the thing to delete between them. The blank at the end of this
// half and the one at the start of the next keep the words apart.
inline constexpr char16_t DeleteAsk1[] = u"آيا مايل به حذف ";
inline constexpr char16_t DeleteAsk2[] = u" هستيد؟";
// Refusals of the rules the editor keeps.
inline constexpr char16_t DuplicateCode[] = u"اين كد كاربر قبلا تعريف شده است";
// Says that at least one user must keep the right to define users, the rule behind the
// LastAdministrator results.
inline constexpr char16_t LastAdministrator[] = u"بايد دست كم يك كاربر اجازه تعريف كاربران را داشته باشد";
inline constexpr char16_t OwnRow[] = u"كاربري كه وارد برنامه شده است نمي تواند خود را حذف كند";
inline constexpr char16_t NotSaved[] = u"اطلاعات ذخيره نشد";
// The first login of a new installation.
inline constexpr char16_t FirstAdministrator[] =
    u"هنوز هيچ كاربري تعريف نشده است. لطفا مدير برنامه را با همه اجازه ها و كلمه عبور دلخواه تعريف كنيد";
// The wording takes the administrator as already stored, so it fits only after that save; it asks
// whether login with the program's general password should be switched off.
inline constexpr char16_t SwitchMasterOff[] = u"مدير برنامه تعريف شد. آيا ورود با رمز عمومي برنامه غير فعال شود؟";

// Tabs of the rights: caption, box array, rights family.
inline constexpr char16_t TabAnbar[] = u"انبار";
inline constexpr char16_t TabAnbarRep[] = u"گزارشات انبار";
inline constexpr char16_t TabKhadamat[] = u"فاكتور خدمات";
inline constexpr char16_t TabNorek[] = u"حسابداري";
inline constexpr char16_t TabReport[] = u"گزارشات حسابداري";
inline constexpr char16_t TabKhazane[] = u"خزانه داري";
inline constexpr char16_t TabGKhaz[] = u"گزارشات خزانه داري";
inline constexpr char16_t TabModir[] = u"مديريت برنامه";

// Workstations.
inline constexpr char16_t SubsystemCaption[] = u"تعريف زير سيستمهاي شبكه";
inline constexpr char16_t ComputerLabel[] = u":نام كامپيوتر";
inline constexpr char16_t UnitLabel[] = u":واحد";
// This label and the next read as one phrase, "from" and "until hour", around the two hours.
inline constexpr char16_t FromHourLabel[] = u":ساعت مجاز براي اتصال به سرور از";
inline constexpr char16_t ToHourLabel[] = u":الي ساعت";
inline constexpr char16_t ColComputer[] = u"نام كامپيوتر";
inline constexpr char16_t ColUnit[] = u"واحد";
inline constexpr char16_t ColHours[] = u"ساعت مجاز";
// Repeats the limits 0 and 23 that CheckHours applies; the two must change together.
inline constexpr char16_t BadHour[] = u"ساعت بايد عددي از 0 تا 23 باشد";
inline constexpr char16_t DuplicateComputer[] = u"اين كامپيوتر قبلا تعريف شده است";
inline constexpr char16_t FirstAfterLast[] = u"ساعت شروع نمي تواند بعد از ساعت پايان باشد";
// Tells the user that the list has no effect on a single computer, which matches the Moot outcome
// of Check_Client on SQLite.
inline constexpr char16_t EmbeddedMoot[] = u"اين نسخه روي يك كامپيوتر كار مي كند و فهرست زير سيستمها در آن اثري ندارد";
inline constexpr char16_t SecurityTitle[] = u"امنيت نرم افزار";
inline constexpr char16_t Unregistered[] =
    u"اين كامپيوتر براي سرور ناشناخته مي باشد لطفا در سرور قسمت 'زير سيستمها' پيگيري نماييد";
inline constexpr char16_t OutsideHours[] =
    u"اين كامپيوتر در اين ساعت اجازه دسترسي به سرور را ندارد لطفا در سرور قسمت 'زير سيستمها' پيگيري نماييد";

// Shortcuts.
inline constexpr char16_t ShortcutCaptionLabel[] = u":عنوان ميانبر";
inline constexpr char16_t ShortcutTargetLabel[] = u":فرم اجرايي";
inline constexpr char16_t ShortcutTipLabel[] = u":توضيحات";
inline constexpr char16_t ShortcutDeleteAsk[] = u"آيا مايل به حذف ميانبر هستيد؟";
inline constexpr char16_t ShortcutTitle[] = u"ميانبر";
} // namespace UsersText
