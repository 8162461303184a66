#pragma once

#include <QString>

class QFocusEvent;
class QLineEdit;
class QWidget;

// Numbers as people type or paste them into quantity, weight, rate and
// amount boxes: ASCII, Persian (U+06F0..) and Arabic-Indic (U+0660..)
// digits alike; "." and the Arabic decimal separator "٫" (U+066B) as the
// decimal point, and "/" too where a box never holds a date; "," or "٬"
// (U+066C) only between groups of three digits; a point alone is nothing
// typed yet, as an empty box. Anything else (a second point, a sign, an
// exponent, a letter) is no number: it is refused, never read as part of
// one.
enum class NumberText { Empty, Number, NotANumber };

struct TypedNumber
{
    NumberText kind = NumberText::Empty;
    double value = 0; // 0 unless kind is Number
    bool isNumber() const { return kind == NumberText::Number; }
};

TypedNumber ReadTypedNumber(const QString &text, bool slashIsPoint = true);

// The value of a box that passed its check: 0 for an empty box and for text
// that is no number.
double TypedValue(const QString &text);

// The same text with ASCII digits and "." for every decimal separator; what
// is no digit or separator is kept as it is.
QString NormalizedNumberText(const QString &text, bool slashIsPoint = true);

// A character of a number box as typed: its ASCII digit or ".", a grouping
// "," as it is, or a null QChar for a key to drop.
QChar NumberKey(QChar typed, bool slashIsPoint = true);

// Tells that the box's text cannot be read, in the program's words, and
// gives the box the focus back with its text selected.
void RefuseTypedText(QLineEdit *box);

// The leave check of a number box: text that is no number is said with
// the program's message and the focus goes back to the box. True when the
// box holds a number or nothing.
bool CheckNumberBox(QLineEdit *box);

// Whether `box` losing the focus is a move to another field of its window,
// where its leave check runs: not the window losing the focus, nor a click
// on the window's exit or cancel button.
bool LeavesForAnotherField(QWidget *box, const QFocusEvent *event);
