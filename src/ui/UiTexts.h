#pragma once

#include <QString>

// The form framework's own texts (message box, standard tooltips).
namespace UiTexts {

// Caption of a message whose title was left null.
inline QString appTitle()
{
    return QStringLiteral("سيستم حسابداري");
}

// Message box buttons and its design caption.
inline QString msgOk()
{
    return QStringLiteral("تائيد");
}
inline QString msgNo()
{
    return QStringLiteral("خير");
}
inline QString msgCancel()
{
    return QStringLiteral("انصراف");
}
inline QString msgDesignCaption()
{
    return QStringLiteral("اخطار");
}

// Text in a number box that reads as no number.
inline QString notANumber()
{
    return QStringLiteral("مقدار ورودي شما عدد نمي باشد");
}

// Standard tooltips: caption, then the key text on its own line.
struct ToolTip
{
    const char *button;
    const char *caption;
    const char *keys;
};
inline constexpr ToolTip standardToolTips[] = {
    {"cmdSave", "ذخيره اطلاعات", "(Ctrl + S)"}, {"cmdNew", "جديد", " (Ctrl + N)"},
    {"cmdEdit", "اصلاح", " (Ctrl + E)"},        {"cmdDelete", "حذف", " (Ctrl + D)"},
    {"cmdCancel", "انصراف", " (Esc)"},          {"cmdExit", "خروج", " (Esc)"},
    {"cmdPrint", "چاپ", " (Ctrl + P)"},         {"cmdNO", "خير", " (Ctrl + N)"},
    {"cmdOK", "تائيد", " (Ctrl + Enter)"},      {"cmdSelect", "انتخاب", " (Ctrl + Enter)"},
    {"cmdFind", "جستجو", " (Ctrl + F)"},
};

} // namespace UiTexts
