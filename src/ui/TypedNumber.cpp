/*
 * Turns the text of a number box into a double, nothing or a refusal, and handles the moment the
 * box is left. Text is first mapped character by character through NumberKey, then ReadTypedNumber
 * checks the grouping and gives the conversion digits and a point only. CheckNumberBox and
 * TypedValue both read through ReadTypedNumber with its default slash rule, so the check and the
 * value agree on what a number is.
 */
#include "ui/TypedNumber.h"

#include "core/MessageService.h"
#include "core/PersianText.h"
#include "ui/FormKeys.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <cmath>

namespace {

constexpr char16_t ArabicDecimalSeparator = 0x066B;
constexpr char16_t ArabicThousandsSeparator = 0x066C;

bool isPoint(char16_t c, bool slashIsPoint)
{
    return c == u'.' || c == ArabicDecimalSeparator || (slashIsPoint && c == u'/');
}

} // namespace

QChar NumberKey(QChar typed, bool slashIsPoint)
{
    const char16_t c = typed.unicode();
    if (const int d = DigitOf(typed); d >= 0)
        return QChar(u'0' + d);
    if (isPoint(c, slashIsPoint))
        return QLatin1Char('.');
    if (c == u',' || c == ArabicThousandsSeparator)
        return QLatin1Char(',');
    return QChar();
}

QString NormalizedNumberText(const QString &text, bool slashIsPoint)
{
    QString out = NormalizedInput(text);
    for (QChar &c : out) {
        // A character NumberKey does not know stays in the text, so 12a reaches ReadTypedNumber
        // whole and is refused instead of being read as 12.
        if (const QChar mapped = NumberKey(c, slashIsPoint); !mapped.isNull())
            c = mapped;
    }
    return out;
}

TypedNumber ReadTypedNumber(const QString &text, bool slashIsPoint)
{
    const QString t = NormalizedNumberText(text, slashIsPoint).trimmed();
    // A point alone is a number not begun yet: nothing, as an empty box.
    if (t.isEmpty() || t == QLatin1String("."))
        return {};
    const TypedNumber refused{NumberText::NotANumber, 0};
    QString plain;
    plain.reserve(t.size());
    int point = -1;
    int digitsInGroup = 0; // digits since the last grouping comma, -1 before any comma
    bool grouped = false;
    int digits = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.')) {
            // The point closes the last group, so that group must be full: 1,234.5 passes, 1,23.5
            // does not.
            if (point >= 0 || (grouped && digitsInGroup != 3))
                return refused;
            point = i;
            plain.append(c);
        } else if (c == QLatin1Char(',')) {
            // Groups of three in the whole part only, the first of one to three.
            if (point >= 0 || digits == 0 || (grouped ? digitsInGroup != 3 : digitsInGroup > 3))
                return refused;
            // The count restarts at each comma. In 12,34 the last group ends with 2 digits and the
            // test after the loop refuses it.
            grouped = true;
            digitsInGroup = 0;
        } else if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            ++digits;
            if (point < 0)
                ++digitsInGroup;
            plain.append(c);
        } else {
            return refused;
        }
    }
    if (digits == 0 || (grouped && point < 0 && digitsInGroup != 3))
        return refused;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // A run of digits too long for a double is refused here, so no caller receives infinity.
    if (!ok || !std::isfinite(v))
        return refused;
    return {NumberText::Number, v};
}

double TypedValue(const QString &text)
{
    const TypedNumber n = ReadTypedNumber(text);
    return n.isNumber() ? n.value : 0.0;
}

void RefuseTypedText(QLineEdit *box)
{
    ShowMessage(UiTexts::notANumber(), MessageType::Warning, box->window()->windowTitle());
    // A disabled box cannot take the focus, so only the message is shown for it.
    if (box->isEnabled()) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

bool CheckNumberBox(QLineEdit *box)
{
    if (!box || ReadTypedNumber(box->text()).kind != NumberText::NotANumber)
        return true;
    RefuseTypedText(box);
    return false;
}

bool LeavesForAnotherField(QWidget *box, const QFocusEvent *event)
{
    // Other reasons, such as window activation or a popup, are no move between fields.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return false;
    }
    // This relies on the application naming the new focus widget already while the old one handles
    // its focus-out event.
    QWidget *to = QApplication::focusWidget();
    QWidget *form = box->window();
    if (!to || to == box || to->window() != form || !box->isVisible())
        return false;
    const QString name = to->objectName();
    for (const QString &cancel : {CancelButtonName(form), QStringLiteral("cmdExit"), QStringLiteral("cmdCancel")}) {
        if (name.compare(cancel, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}
