/*
 * Holds the fixed captions, hints and error texts of the login and server windows as inline
 * constants, so every source file that includes them shares one object per text.
 */
#pragma once

#include <QString>

// Persian texts of the login window and the server settings window.
namespace LoginText {
// The colon is stored first: in a left-to-right label it is then drawn to the left of the Persian
// words, where their reading ends.
inline const QString UserCodeLabel = QStringLiteral(":كد كاربر");
inline const QString PasswordLabel = QStringLiteral(":كلمه عبور");
inline const QString Confirm = QStringLiteral("تائيد");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString ProgramTitle = QStringLiteral("سيستم حسابداري");

inline const QString ServerCaption = QStringLiteral("اتصال به سرور  بانك اطلاعاتي");
inline const QString ServerLabel = QStringLiteral("SQL Servers:");
inline const QString LoginLabel = QStringLiteral("User Name:");
// Named apart from PasswordLabel because both live in one namespace.
inline const QString PasswordLabelLatin = QStringLiteral("Password:");
inline const QString DataLabel = QStringLiteral("Data Patch:");
// What the server box means on this program.
inline const QString ServerHint =
    QStringLiteral("(Local): بانك اطلاعاتي داخلي روي همين كامپيوتر؛ نام يا نشاني سرور PostgreSQL و در صورت "
                   "نياز \\ و شماره درگاه");
inline const QString SettingNotWritten = QStringLiteral("فايل تنظيمات سرور ذخيره نشد");
inline const QString Error = QStringLiteral("خطا");
} // namespace LoginText
