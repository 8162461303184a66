#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QPushButton;

class QWidget;

// Windows find their controls by their given names: a single
// control keeps its name as objectName ("cmdSave", "MSH"); element i of a
// control array is named array + "_" + i ("TxT_0", "TxT_1", "Z_Date_0").
// Names match without regard to letter case. The search looks through the
// window's plain containers but not inside other windows nor inside a
// composite control (see SetCompositeControl). docs/forms.md has the rule.

// objectName of element `index` of the control array `array`.
QString ControlArrayName(const QString &array, int index);

// The single control `name` of `form`; nullptr when the window has none, or
// more than one, of that name.
QWidget *FindControl(QWidget *form, const QString &name);

// The elements of control array `array`, in index order (lowest first).
QList<QWidget *> FindControlArray(QWidget *form, const QString &array);

// Element `index` of control array `array`, or nullptr.
QWidget *FindControlElement(QWidget *form, const QString &array, int index);

// Marks a widget built of several widgets (a picker, the amount field): the
// framework treats it as one control and does not look at its children.
void SetCompositeControl(QWidget *control);
bool IsCompositeControl(const QWidget *control);

// Reads or writes a control's Qt property whose name matches `property`
// without regard to case. False when the control has no such property or
// refuses the value. An invalid QVariant writes the property's empty value.
bool SetControlProperty(QWidget *control, const char *property, const QVariant &value);
QVariant ControlProperty(const QWidget *control, const char *property);

// The control's own enabled flag (not the one inherited from its parents). A
// composite control that declares a property named exactly "Enabled" is
// read and switched through it instead.
bool ControlEnabled(const QWidget *control);
void SetControlEnabled(QWidget *control, bool enabled);

// A button the user may use now: enabled and not hidden within its window.
// Hot keys and Esc press only such buttons.
bool ButtonUsable(QWidget *form, const QString &name);

// A named button of `owner` that Enter in a field never presses: the
// windows move with Enter, and a button is pressed by its own keys.
QPushButton *NamedButton(QWidget *owner, const QString &name, const QString &caption);
