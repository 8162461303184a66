#include "ui/FormKeys.h"

#include "core/PersianText.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/PopupReturn.h"
#include "ui/TypedNumber.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cstring>

namespace {

const char *const PreviewProperty = "mvKeyPreview";
const char *const BoldProperty = "mvFocusBold";
const char *const CancelProperty = "mvCancelButton";
const char *const PlainStyleProperty = "mvPlainStyle";
const char *const HighlightedProperty = "mvHighlighted";
const char *const PopupReturnProperty = "mvPopupReturn";
const char *const ListEnterProperty = "mvListEnter";
const char *const HighlightColour = "rgb(245, 254, 211)";

// Buttons a hot key tries, in order. `otherwise`: tried only when the button
// before it was not taken; every other button is tried in any case.
struct HotkeyStep
{
    const char *button;
    bool otherwise;
};
struct HotkeyRow
{
    int key;
    std::initializer_list<HotkeyStep> steps;
};
const HotkeyRow hotkeyRows[] = {
    {KeyEnter, {{"cmdSelect", false}, {"cmdOK", true}}},
    {KeyB, {{"cmdBed", false}}},
    {KeyD, {{"cmdDelete", false}, {"cmdSDelete", false}}},
    {KeyE, {{"cmdEdit", false}, {"cmdSEdit", false}}},
    {KeyF, {{"cmdFind", false}}},
    {KeyN, {{"cmdNew", false}, {"cmdSNew", true}, {"cmdNO", false}}},
    {KeyP, {{"cmdPrint", false}}},
    {KeyS, {{"cmdSave", false}}},
    {KeyT, {{"cmdTatbigh", false}}},
};

const HotkeyRow *hotkeyRow(int key)
{
    for (const HotkeyRow &row : hotkeyRows) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The buttons of the row that are usable now, by the row's rules.
QList<QAbstractButton *> takenButtons(QWidget *form, const HotkeyRow &row)
{
    QList<QAbstractButton *> taken;
    bool lastTaken = false;
    for (const HotkeyStep &step : row.steps) {
        if (step.otherwise && lastTaken)
            continue;
        const QString name = QString::fromLatin1(step.button);
        lastTaken = ButtonUsable(form, name);
        if (lastTaken) {
            if (auto *button = qobject_cast<QAbstractButton *>(FindControl(form, name)))
                taken.append(button);
            else
                lastTaken = false;
        }
    }
    return taken;
}

struct PendingHotkey
{
    QPointer<QWidget> form;
    int key = 0;
    // Where the key left the focus; the press is dropped when the field that
    // was left took it back or sent it elsewhere.
    QPointer<QWidget> focusTarget;
};
PendingHotkey pending;

QTimer *hotkeyTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [] { RunPendingHotkey(); });
    }
    return timer;
}

void focusGrid(QWidget *form)
{
    QWidget *grid = FindControl(form, QStringLiteral("MSH"));
    if (!grid)
        grid = FindControlElement(form, QStringLiteral("MSH"), 0);
    if (grid)
        grid->setFocus(Qt::OtherFocusReason);
}

QWidget *attachedForm(QWidget *w)
{
    QWidget *form = w ? w->window() : nullptr;
    return form && form->property(PreviewProperty).isValid() ? form : nullptr;
}

KeyPreview previewOf(QWidget *form)
{
    return KeyPreview(form->property(PreviewProperty).toInt());
}

bool insideComposite(QWidget *w, QWidget *form)
{
    for (QWidget *p = w; p && p != form; p = p->parentWidget()) {
        if (IsCompositeControl(p))
            return true;
    }
    return false;
}

// Fields that Enter leaves for the next one.
bool isEnterField(QWidget *w)
{
    if (w->property("mvOwnEnter").toBool())
        return false;
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
           qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
}

// Text boxes that take the focus highlight.
bool isTextBox(QWidget *w)
{
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (!edit || edit->isReadOnly() || w->property("mvNoHighlight").toBool())
        return false;
    QWidget *parent = w->parentWidget();
    return !qobject_cast<QAbstractSpinBox *>(parent) && !qobject_cast<QComboBox *>(parent);
}

// Letter keys by their place on the keyboard, so that the hot keys work on a
// Persian layout too (X11 and Wayland key codes).
int latinLetter(const QKeyEvent *event)
{
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    switch (event->nativeScanCode()) {
    case 56:
        return Qt::Key_B;
    case 40:
        return Qt::Key_D;
    case 26:
        return Qt::Key_E;
    case 41:
        return Qt::Key_F;
    case 57:
        return Qt::Key_N;
    case 33:
        return Qt::Key_P;
    case 39:
        return Qt::Key_S;
    case 28:
        return Qt::Key_T;
    default:
        return key;
    }
}

// The form key code of an event, or 0 when the window does not pass it.
int passedKey(const QKeyEvent *event, KeyPreview preview)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const int key = event->key();
    if (key == Qt::Key_F12)
        return ctrl || preview != KeyPreview::CtrlOnly ? KeyF12 : 0;
    if (key == Qt::Key_Backspace)
        return ctrl || (preview == KeyPreview::WithBackspace && mods == Qt::NoModifier) ? KeyBackspace : 0;
    if (!ctrl)
        return 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return KeyEnter;
    const int letter = latinLetter(event);
    return hotkeyRow(letter) ? letter : 0;
}

bool anyCtrl(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier || event->key() == Qt::Key_F12;
}

class FormKeyboard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            listEnter(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
            return keyEvent(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            focusEvent(qobject_cast<QWidget *>(watched), event->type() == QEvent::FocusIn);
            return false;
        case QEvent::Hide:
            popupClosed(qobject_cast<QWidget *>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    // Enter in an open drop-down list makes the choice and closes the list;
    // it is the list box's Enter as well, so that the window's step after
    // the list (on to the next field, or to Save) runs without a second Enter.
    static void listEnter(QWidget *w, const QKeyEvent *event)
    {
        const int mods = event->modifiers() & ~Qt::KeypadModifier;
        if (!w || mods != Qt::NoModifier || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
            event->isAutoRepeat())
            return;
        QComboBox *combo = nullptr;
        for (QWidget *p = w->parentWidget(); p && !combo; p = p->parentWidget())
            combo = qobject_cast<QComboBox *>(p);
        if (!combo || !combo->view() || !combo->view()->isVisible() || !attachedForm(combo) ||
            (w != combo->view() && !combo->view()->isAncestorOf(w)) || combo->property(ListEnterProperty).toBool())
            return;
        // The list takes the Enter as a shortcut override or as a key press.
        combo->setProperty(ListEnterProperty, true);
        QTimer::singleShot(0, combo, [combo] {
            // The window may not be active again yet (see popupClosed): the
            // step moves the window's focus, which it takes when it is.
            combo->setProperty(ListEnterProperty, false);
            if (combo->window()->focusWidget() != combo || combo->view()->isVisible())
                return;
            if (combo->property("mvOwnEnter").toBool()) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(combo, &press);
                return;
            }
            QWidget *next = combo->nextInFocusChain();
            while (next && next != combo &&
                   !(next->window() == combo->window() && next->isEnabled() && next->isVisible() &&
                     (next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            if (next && next != combo)
                next->setFocus(Qt::TabFocusReason);
        });
    }

    // With no window manager nothing gives the window the focus back when
    // one of its lists or menus closes: it stays inactive, and the next
    // click would only activate it, the activation taking the focus from
    // the field clicked. The window is made active again at once, as a
    // return from its own list (FormBase leaves its focus as it is).
    static void popupClosed(QWidget *w)
    {
        if (!w || w->windowType() != Qt::Popup || !w->parentWidget())
            return;
        QWidget *form = attachedForm(w->parentWidget());
        if (!form)
            return;
        QTimer::singleShot(0, form, [form = QPointer<QWidget>(form)] {
            // Another window the user went to keeps the focus; the closed
            // list itself may still count as the active one.
            QWidget *active = QApplication::activeWindow();
            if (!form || !form->isVisible() || form->isActiveWindow() || QApplication::activePopupWidget() ||
                (active && active != form && active->isVisible()))
                return;
            form->setProperty(PopupReturnProperty, true);
            form->activateWindow();
        });
    }

    static void focusEvent(QWidget *w, bool in)
    {
        if (!w || !isTextBox(w))
            return;
        if (in)
            SetTextBoxClean(static_cast<QLineEdit *>(w));
        QWidget *form = attachedForm(w);
        if (!form)
            return;
        if (in)
            TxTSelect(w, form->property(BoldProperty).toBool());
        else
            TxTUnSelect(w);
    }

    static bool keyEvent(QWidget *w, QKeyEvent *event)
    {
        if (pressFocusedButton(w, event))
            return true;
        QWidget *form = attachedForm(w);
        if (!form || (w != form && w != QApplication::focusWidget()))
            return false;
        const KeyPreview preview = previewOf(form);
        if (preview == KeyPreview::None)
            return false;
        const bool shortcutOverride = event->type() == QEvent::ShortcutOverride;
        const int mods = event->modifiers() & ~Qt::KeypadModifier;
        const int key = event->key();

        if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
            if (!shortcutOverride) {
                const QString cancel = CancelButtonName(form);
                if (ButtonUsable(form, cancel)) {
                    if (auto *button = qobject_cast<QAbstractButton *>(FindControl(form, cancel)))
                        button->click();
                }
            }
            return accept(event);
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
            if (w == form || !isEnterField(w) || insideComposite(w, form))
                return false;
            if (!shortcutOverride) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &tab);
            }
            return accept(event);
        }

        const int code = passedKey(event, preview);
        if (code == 0)
            return preview == KeyPreview::Swallow && anyCtrl(event) ? accept(event) : false;
        if (shortcutOverride)
            return accept(event);
        const bool acted = FormKeyDown(form, code);
        return acted || preview == KeyPreview::Swallow;
    }

    // Enter on a focused push button presses it, as Space does, in every
    // window of the program.
    static bool pressFocusedButton(QWidget *w, QKeyEvent *event)
    {
        auto *button = qobject_cast<QPushButton *>(w);
        const int mods = event->modifiers() & ~Qt::KeypadModifier;
        if (!button || w != QApplication::focusWidget() || mods != Qt::NoModifier ||
            (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
            button->property("mvOwnEnter").toBool())
            return false;
        if (event->type() == QEvent::KeyPress && button->isEnabled() && !event->isAutoRepeat())
            button->click();
        return accept(event);
    }

    static bool accept(QEvent *event)
    {
        event->accept();
        return true;
    }
};

void ensureKeyboard()
{
    static QPointer<FormKeyboard> keyboard;
    if (!keyboard && qApp) {
        keyboard = new FormKeyboard(qApp);
        qApp->installEventFilter(keyboard);
    }
}

const char *filterChars(KeyFilter filter)
{
    switch (filter) {
    case KeyFilter::Digits:
        return "0123456789";
    case KeyFilter::Date:
        return "0123456789./-";
    case KeyFilter::Decimal:
    case KeyFilter::Quantity:
        return "0123456789.";
    }
    return "";
}

void keyFilter(int &keyAscii, KeyFilter filter)
{
    if (keyAscii <= 26)
        return;
    // Digits of every script and "٫" are what they stand for; "/" is the
    // point of a quantity, a date's own mark elsewhere.
    const QChar mapped = NumberKey(QChar(char16_t(keyAscii)), filter == KeyFilter::Quantity);
    const char16_t c = mapped.isNull() ? char16_t(keyAscii) : mapped.unicode();
    keyAscii = c < 128 && std::strchr(filterChars(filter), char(c)) ? c : 0;
}

// The one reading of what goes into a filtered box, typed or pasted: the
// digits of every script as 0-9, the decimal marks as "." where the box
// takes a point, and no marks or blanks around it. What the box does not
// take is kept, for its leave check to refuse in so many words.
QString normalizedFor(KeyFilter filter, const QString &text)
{
    switch (filter) {
    case KeyFilter::Digits:
        return NormalizedInput(text);
    case KeyFilter::Date:
    case KeyFilter::Decimal:
        return NormalizedNumberText(text, false);
    case KeyFilter::Quantity:
        return NormalizedNumberText(text);
    }
    return text;
}

// Whether a filtered box may be left with its text.
bool readable(KeyFilter filter, const QString &text)
{
    if (filter == KeyFilter::Quantity)
        return ReadTypedNumber(text).kind != NumberText::NotANumber;
    const char *allowed = filterChars(filter);
    return std::all_of(text.cbegin(), text.cend(), [allowed](QChar c) {
        return c.unicode() < 128 && c.unicode() != 0 && std::strchr(allowed, char(c.unicode()));
    });
}

class KeyFilterValidator : public QValidator
{
public:
    KeyFilterValidator(KeyFilter filter, QObject *parent)
        : QValidator(parent)
        , m_filter(filter)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const QString before = normalizedFor(m_filter, input.left(pos));
        input = normalizedFor(m_filter, input);
        pos = std::min(int(before.size()), int(input.size()));
        return Acceptable;
    }

private:
    KeyFilter m_filter;
};

// Drops what a text box cannot hold: control characters and the marks that
// copied text brings along.
class CleanTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString before = CleanTypedText(input.left(pos));
        input = CleanTypedText(input);
        pos = std::min(int(before.size()), int(input.size()));
        return Acceptable;
    }
};

// The keys and the leave of a filtered box. A typed key the filter does not
// take is dropped; a paste is read whole before it goes in, so that the
// marks around it take no room of the box's length; leaving the box with
// text it does not take is refused with a message and the focus back.
class FilteredBox : public QObject
{
public:
    FilteredBox(QLineEdit *box, KeyFilter filter, bool leaveCheck)
        : QObject(box)
        , m_box(box)
        , m_filter(filter)
        , m_leaveCheck(leaveCheck)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                pasteWhole();
                return true;
            }
            if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            // Esc, Backspace, Enter and the other control keys are keys, not text.
            if (!key->text().at(0).isPrint())
                return false;
            int code = key->text().at(0).unicode();
            keyFilter(code, m_filter);
            return code == 0;
        }
        // The menu's Paste reads the clipboard as Ctrl+V does. The menu ties
        // its Paste to the box's paste() by name or by pointer, as Qt builds it.
        if (event->type() == QEvent::ContextMenu) {
            QMenu *menu = m_box->createStandardContextMenu();
            for (QAction *action : menu->actions()) {
                if (QObject::disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste) ||
                    QObject::disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste())))
                    QObject::connect(action, &QAction::triggered, this, &FilteredBox::pasteWhole);
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        if (m_leaveCheck && event->type() == QEvent::FocusOut && !m_checking &&
            LeavesForAnotherField(m_box, static_cast<QFocusEvent *>(event)) && !readable(m_filter, m_box->text())) {
            m_checking = true;
            RefuseTypedText(m_box);
            m_checking = false;
        }
        return false;
    }

private:
    void pasteWhole()
    {
        if (!m_box->isReadOnly())
            m_box->insert(normalizedFor(m_filter, QGuiApplication::clipboard()->text()));
    }

    QLineEdit *m_box;
    KeyFilter m_filter;
    bool m_leaveCheck;
    bool m_checking = false;
};

} // namespace

namespace {

class EnterAction : public QObject
{
public:
    EnterAction(QWidget *control, std::function<void()> action)
        : QObject(control)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void OnEnter(QWidget *control, std::function<void()> action)
{
    if (!control)
        return;
    control->setProperty("mvOwnEnter", true);
    control->installEventFilter(new EnterAction(control, std::move(action)));
}

void AttachForm(QWidget *form, KeyPreview preview)
{
    if (!form)
        return;
    form->setProperty(PreviewProperty, int(preview));
    if (!form->property(BoldProperty).isValid())
        form->setProperty(BoldProperty, true);
    ensureKeyboard();
}

void SetFocusBold(QWidget *form, bool bold)
{
    if (form)
        form->setProperty(BoldProperty, bold);
}

QString CancelButtonName(QWidget *form)
{
    const QString name = form ? form->property(CancelProperty).toString() : QString();
    return name.isEmpty() ? QStringLiteral("cmdExit") : name;
}

void SetCancelButtonName(QWidget *form, const QString &name)
{
    if (form)
        form->setProperty(CancelProperty, name);
}

bool FormKeyDown(QWidget *form, int keyCode)
{
    if (!form)
        return false;
    if (keyCode == KeyBackspace) {
        auto *back = qobject_cast<QAbstractButton *>(FindControl(form, QStringLiteral("cmdPer")));
        if (!back || !ButtonUsable(form, QStringLiteral("cmdPer")))
            return false;
        back->click();
        focusGrid(form);
        return true;
    }
    if (keyCode == KeyF12) {
        if (ButtonUsable(form, QStringLiteral("cmdExit")))
            UnloadForm(form);
        return true;
    }
    const HotkeyRow *row = hotkeyRow(keyCode);
    if (!row)
        return false;
    // A key still pending is carried out first, before this key moves the
    // focus away from its button.
    if (IsHotkeyPending())
        RunPendingHotkey();
    const QList<QAbstractButton *> taken = takenButtons(form, *row);
    for (QAbstractButton *button : taken)
        button->setFocus(Qt::ShortcutFocusReason);
    pending.form = form;
    pending.key = keyCode;
    pending.focusTarget = taken.isEmpty() ? nullptr : taken.last();
    hotkeyTimer()->start();
    return true;
}

void RunPendingHotkey()
{
    const PendingHotkey run = pending;
    pending = PendingHotkey();
    hotkeyTimer()->stop();
    QWidget *form = run.form;
    const HotkeyRow *row = hotkeyRow(run.key);
    if (!form || !row || !run.focusTarget || form->focusWidget() != run.focusTarget)
        return;
    for (QAbstractButton *button : takenButtons(form, *row))
        button->click();
}

bool TakePopupReturn(QWidget *form)
{
    if (!form || !form->property(PopupReturnProperty).toBool())
        return false;
    form->setProperty(PopupReturnProperty, false);
    return true;
}

bool IsHotkeyPending()
{
    return pending.key != 0;
}

void TxTSelect(QWidget *control, bool bold)
{
    if (!control)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    if (!control->property(HighlightedProperty).toBool()) {
        control->setProperty(PlainStyleProperty, control->styleSheet());
        control->setProperty(HighlightedProperty, true);
    }
    const char *selector = qobject_cast<QLineEdit *>(control)          ? "QLineEdit"
                           : qobject_cast<QAbstractSpinBox *>(control) ? "QAbstractSpinBox"
                           : qobject_cast<QComboBox *>(control)        ? "QComboBox"
                           : qobject_cast<QTextEdit *>(control)        ? "QTextEdit"
                           : qobject_cast<QPlainTextEdit *>(control)   ? "QPlainTextEdit"
                                                                       : "QWidget";
    control->setStyleSheet(control->property(PlainStyleProperty).toString() +
                           QStringLiteral("\n%1 { background-color: %2;%3 }")
                               .arg(QLatin1String(selector), QLatin1String(HighlightColour),
                                    bold ? QStringLiteral(" font-weight: bold;") : QString()));
}

void TxTUnSelect(QWidget *control)
{
    if (!control || !control->property(HighlightedProperty).toBool())
        return;
    control->setStyleSheet(control->property(PlainStyleProperty).toString());
    control->setProperty(HighlightedProperty, false);
}

void KeyOnlyDigits(int &keyAscii)
{
    keyFilter(keyAscii, KeyFilter::Digits);
}

void KeyOnlyDate(int &keyAscii)
{
    keyFilter(keyAscii, KeyFilter::Date);
}

void KeyOnlyDecimal(int &keyAscii)
{
    keyFilter(keyAscii, KeyFilter::Decimal);
}

QString ToAsciiDigits(const QString &text)
{
    return FoldDigits(text);
}

void SetKeyFilter(QLineEdit *box, KeyFilter filter, bool leaveCheck)
{
    if (!box)
        return;
    box->setValidator(new KeyFilterValidator(filter, box));
    box->installEventFilter(new FilteredBox(box, filter, leaveCheck));
}

void SetTextBoxClean(QLineEdit *box)
{
    if (box && !box->validator())
        box->setValidator(new CleanTextValidator(box));
}

void SetTextBoxClean(QPlainTextEdit *box)
{
    if (!box)
        return;
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        QTextCursor cursor(box->document());
        bool removed = false;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || !IsInvisibleMark(c))
                continue;
            // Undone with the typing or paste that brought it.
            if (!removed)
                cursor.joinPreviousEditBlock();
            removed = true;
            cursor.setPosition(int(i));
            cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        if (removed)
            cursor.endEditBlock();
    });
}

void SetKeyboardLanguage(int)
{
}
