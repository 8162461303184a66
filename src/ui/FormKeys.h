#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The keyboard of every window: Enter to the next field, Esc to the window's
// cancel button, F12 to close, Ctrl hot keys to the standard buttons, the
// Backspace rule, the focus highlight of text boxes and the key filters.
// AttachForm turns it on for a window (FormBase does so itself).

enum class KeyPreview {
    Standard,      // F12 with any modifiers and every Ctrl combination
    CtrlOnly,      // only Ctrl combinations (Ctrl+F12 closes, F12 alone does not)
    WithBackspace, // Standard, and Backspace alone goes back one level (cmdPer)
    Swallow,       // Standard, and those keys never reach the focused control
    None,          // the window handles every key itself
};

void AttachForm(QWidget *form, KeyPreview preview = KeyPreview::Standard);

// Focused text boxes turn bold on this window (true by default).
void SetFocusBold(QWidget *form, bool bold);

// The button Esc presses: "cmdExit" in browse mode, "cmdCancel" in edit mode.
QString CancelButtonName(QWidget *form);
void SetCancelButtonName(QWidget *form, const QString &name);

// Enter (without modifiers) in `control` runs `action` instead of the move
// to the next field in tab order; an open list of a combo box keeps its own
// Enter.
void OnEnter(QWidget *control, std::function<void()> action);

// Key codes as the windows pass them.
enum FormKey {
    KeyBackspace = 8,
    KeyEnter = 13,
    KeyB = 66,
    KeyD = 68,
    KeyE = 69,
    KeyF = 70,
    KeyN = 78,
    KeyP = 80,
    KeyS = 83,
    KeyT = 84,
    KeyF12 = 123,
};

// A Ctrl hot key, F12 or Backspace for `form`. A hot key moves the focus to
// its buttons at once and presses them from a one-shot timer, after the
// control that was left has run its checks. True when the key was one of
// those the routine knows.
bool FormKeyDown(QWidget *form, int keyCode);

// Carries out the pending hot key now (the timer's tick).
void RunPendingHotkey();
bool IsHotkeyPending();

// Focus highlight: whole text selected, background (245, 254, 211), bold if
// asked; TxTUnSelect puts back the skin's look.
void TxTSelect(QWidget *control, bool bold = true);
void TxTUnSelect(QWidget *control);

// Key filters on a typed character code: set to 0 when the key is dropped.
// Codes 1 to 26 pass. Persian (U+06F0..) and Arabic-Indic (U+0660..) digits
// are turned into the ASCII digits they stand for.
void KeyOnlyDigits(int &keyAscii);
void KeyOnlyDate(int &keyAscii);
void KeyOnlyDecimal(int &keyAscii);

// Persian and Arabic-Indic digits of `text` as ASCII digits.
QString ToAsciiDigits(const QString &text);

// Keeps a text box to one of the filters, for typing and for pasting alike:
// digits of every script become 0-9 and the marks and blanks around pasted
// text go; a typed key the filter does not take is dropped; pasted text the
// box does not take is kept, and leaving the box with it is refused with
// the program's message and the focus back (unless `leaveCheck` is false,
// for a field with a leave step of its own). Decimal keeps digits and "."
// (account numbers). A Quantity box (quantities, weights, rates) takes "٫"
// and "/" as its point as well; read it with ReadTypedNumber.
enum class KeyFilter { Digits, Date, Decimal, Quantity };
void SetKeyFilter(QLineEdit *box, KeyFilter filter, bool leaveCheck = true);

// A text box drops control characters and the direction marks of copied
// text, typed or pasted. Every text box of a window gets this on its first
// focus; a box with a validator of its own keeps it.
void SetTextBoxClean(QLineEdit *box);
// The same for a multi-line box, which keeps its line breaks and tabs.
void SetTextBoxClean(QPlainTextEdit *box);

// The keyboard layout (1 Persian, 2 English). The desktop owns the layout on
// this platform; the program accepts Persian digits instead. Does nothing.
void SetKeyboardLanguage(int language);
