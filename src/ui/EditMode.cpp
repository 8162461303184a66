/*
 * Switches a window between browsing and editing, and empties its inputs, by looking controls up
 * by name; names the window lacks are skipped. The current mode exists only in the controls'
 * enabled flags and the window's cancel button name, so the two must start out in agreement.
 * Clearing does not depend on the mode: it works from its own lists and writes to disabled
 * controls too.
 */
#include "ui/EditMode.h"

#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "core/WorkingState.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

enum class Form { Single, Array };

struct Listed
{
    const char *name;
    Form form;
};

// A control must be reached by one row only: a second match would flip its flag back within the
// same call.
const Listed editModeControls[] = {
    {"cmdEdit", Form::Single},    {"cmdNew", Form::Single},    {"cmdSave", Form::Single},
    {"cmdDelete", Form::Single},  {"cmdCancel", Form::Single}, {"cmdExit", Form::Single},
    {"cmdPrint", Form::Single},   {"cmdSEdit", Form::Single},  {"cmdSNew", Form::Single},
    {"cmdSDelete", Form::Single}, {"cmdHEdit", Form::Single},  {"cmdHNew", Form::Single},
    {"cmdHDelete", Form::Single}, {"cmdSabad", Form::Single},  {"TxTTakh", Form::Single},
    {"ColorBoton", Form::Single}, {"MSH", Form::Single},       {"MSHM", Form::Single},
    {"TxT", Form::Array},         {"Z_Date", Form::Array},     {"Combox", Form::Array},
    {"CheBox", Form::Array},      {"CmdFindB", Form::Array},   {"FrameMNU", Form::Array},
    {"Z_Norek", Form::Array},     {"Z_Sarfasl", Form::Array},  {"Z_TNorek", Form::Array},
    {"Z_Project", Form::Array},   {"Z_Hazine", Form::Array},   {"Z_VNorek", Form::Array},
    {"Z_Price", Form::Array},     {"Z_Kala", Form::Array},
};

QList<QWidget *> controlsOf(QWidget *form, const Listed &listed)
{
    const QString name = QString::fromLatin1(listed.name);
    if (listed.form == Form::Array)
        return FindControlArray(form, name);
    QWidget *single = FindControl(form, name);
    return single ? QList<QWidget *>{single} : QList<QWidget *>{};
}

void clearText(QWidget *control)
{
    // QPlainTextEdit has no `text` property to write, so it is emptied through its own method.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->clear();
    else
        SetControlProperty(control, "text", QString());
}

void clearCombo(QWidget *control)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo)
        return;
    combo->setCurrentIndex(-1);
    // An editable box can hold typed text that belongs to no entry, so the text is emptied as well
    // as the choice.
    if (combo->isEditable())
        combo->setEditText(QString());
}

void clearCheck(QWidget *control)
{
    if (auto *check = qobject_cast<QAbstractButton *>(control))
        check->setChecked(false);
}

void setToday(QWidget *control)
{
    SetControlProperty(control, "text", Today);
}

void blacken(QWidget *control)
{
    if (SetControlProperty(control, "BackColor", QColor(Qt::black)))
        return;
    // Without a writable BackColor the colour goes into the style sheet, replacing any sheet the
    // control already had.
    control->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
}

// A picker is emptied through its own properties, in the order given.
struct PickerClear
{
    const char *name;
    std::initializer_list<std::pair<const char *, QVariant>> values;
};

} // namespace

void ToggleEditMode(QWidget *form)
{
    if (!form)
        return;
    for (const Listed &listed : editModeControls) {
        // ControlEnabled reads the control's own flag, not the effective state. With isEnabled(),
        // an enabled box inside a disabled frame would read as disabled and be enabled again, so
        // its flag would not flip.
        for (QWidget *control : controlsOf(form, listed))
            SetControlEnabled(control, !ControlEnabled(control));
    }
    // Esc flips from the name held now: cmdExit becomes cmdCancel, and cmdCancel becomes cmdExit.
    // A window without exactly one cmdCancel gets cmdExit on every call.
    const bool hasCancel = FindControl(form, QStringLiteral("cmdCancel")) != nullptr;
    const bool cancelIsCancel = CancelButtonName(form).compare(QLatin1String("cmdCancel"), Qt::CaseInsensitive) == 0;
    SetCancelButtonName(form, hasCancel && !cancelIsCancel ? QStringLiteral("cmdCancel") : QStringLiteral("cmdExit"));

    QWidget *first = FindControlElement(form, QStringLiteral("TxT"), 0);
    // The flags are already flipped here, so the focus is set on the call that enables TxT_0, not
    // on the one that disables it.
    if (first && first->isEnabled() && first->isVisibleTo(form))
        first->setFocus(Qt::OtherFocusReason);
}

void ClearForm(QWidget *form)
{
    if (!form)
        return;
    auto each = [form](const char *array, auto &&clear) {
        for (QWidget *control : FindControlArray(form, QString::fromLatin1(array)))
            clear(control);
    };
    auto single = [form](const char *name, auto &&clear) {
        if (QWidget *control = FindControl(form, QString::fromLatin1(name)))
            clear(control);
    };
    each("TxT", clearText);
    each("Z_Date", setToday);
    each("Combox", clearCombo);
    each("CheBox", clearCheck);
    // Z_Price_ML and Z_Price_AS end in letters, not an index, so the Z_Price row below cannot
    // reach them.
    for (const char *name : {"TxTKala", "TxTJame", "TxTTakh", "Z_Price_ML", "Z_Price_AS"})
        single(name, clearText);
    single("ColorBoton", blacken);

    // Writing an invalid QVariant resets a property or gives it its type's default value, so those
    // rows need not know the type.
    static const PickerClear pickers[] = {
        {"Z_Norek", {{"Code_H", QString()}}},
        {"Z_Sarfasl", {{"ID_SFH", 0}, {"Code_SF", QString()}, {"Text", QString()}}},
        {"Z_Project", {{"ID_Pr", QVariant()}}},
        {"Z_Hazine", {{"Code_Hz", QVariant()}}},
        {"Z_A_Hazine", {{"Code_Hf", QVariant()}}},
        {"Z_TNorek", {{"ID_HT", QVariant()}}},
        {"Z_VNorek", {{"ID_HV", QVariant()}}},
        {"Z_Price", {{"Text", QVariant()}}},
        {"Z_Kala", {{"ID_K", QVariant()}}},
    };
    for (const PickerClear &picker : pickers) {
        for (QWidget *control : FindControlArray(form, QString::fromLatin1(picker.name))) {
            for (const auto &[property, value] : picker.values)
                SetControlProperty(control, property, value);
        }
    }
}
