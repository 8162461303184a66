/*
 * Finds a window's controls by object name, ignoring case, and reads or writes their properties.
 * Searches share one recursive walk that skips child windows and does not enter composite
 * controls, so a composite must be marked before a search runs or its inner parts are found too. A
 * missing control or property gives null, false or an empty value instead of an error.
 */
#include "ui/FormControls.h"

#include <QMetaProperty>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace {

const char *const CompositeProperty = "mvComposite";

// Every widget of the window that the framework may address by name.
template <typename Visit> void walkControls(QWidget *parent, Visit &&visit)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        visit(w);
        if (!IsCompositeControl(w))
            walkControls(w, visit);
    }
}

// Index of `objectName` as an element of `array`, or -1.
int elementIndex(const QString &objectName, const QString &array)
{
    // The shortest match is the array name, an underscore and one digit: for `TxT`, `TxT_0` has
    // just the 5 characters needed.
    if (objectName.size() < array.size() + 2 || !objectName.startsWith(array, Qt::CaseInsensitive) ||
        objectName.at(array.size()) != QLatin1Char('_'))
        return -1;
    const QStringView digits = QStringView(objectName).mid(array.size() + 1);
    // `TxT_01` is refused, so an index has one spelling, the one ControlArrayName writes.
    if (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        return -1;
    bool ok = false;
    const int index = digits.toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

int propertyIndex(const QObject *object, const char *property)
{
    const QMetaObject *meta = object->metaObject();
    const QLatin1StringView wanted(property);
    // Counts down from the most derived class, so a control's own `Text` or `Enabled` is found
    // before an inherited property that differs only in case.
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        if (QLatin1StringView(meta->property(i).name()).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString ControlArrayName(const QString &array, int index)
{
    return array + QLatin1Char('_') + QString::number(index);
}

QWidget *FindControl(QWidget *form, const QString &name)
{
    if (!form)
        return nullptr;
    QWidget *found = nullptr;
    int count = 0;
    walkControls(form, [&](QWidget *w) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            found = w;
            ++count;
        }
    });
    // Two controls with the same name give null, not the first of them.
    return count == 1 ? found : nullptr;
}

QList<QWidget *> FindControlArray(QWidget *form, const QString &array)
{
    QList<std::pair<int, QWidget *>> elements;
    if (form) {
        walkControls(form, [&](QWidget *w) {
            const int index = elementIndex(w->objectName(), array);
            if (index >= 0)
                elements.append({index, w});
        });
    }
    // Ordered by index, not by place in the window. Gaps close up: elements 0 and 2 land at list
    // positions 0 and 1.
    std::stable_sort(elements.begin(), elements.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> result;
    result.reserve(elements.size());
    for (const auto &e : elements)
        result.append(e.second);
    return result;
}

QWidget *FindControlElement(QWidget *form, const QString &array, int index)
{
    return FindControl(form, ControlArrayName(array, index));
}

void SetCompositeControl(QWidget *control)
{
    if (control)
        control->setProperty(CompositeProperty, true);
}

bool IsCompositeControl(const QWidget *control)
{
    return control && control->property(CompositeProperty).toBool();
}

bool SetControlProperty(QWidget *control, const char *property, const QVariant &value)
{
    if (!control)
        return false;
    const int index = propertyIndex(control, property);
    if (index < 0)
        return false;
    return control->metaObject()->property(index).write(control, value);
}

QVariant ControlProperty(const QWidget *control, const char *property)
{
    if (!control)
        return {};
    const int index = propertyIndex(control, property);
    return index < 0 ? QVariant() : control->metaObject()->property(index).read(control);
}

bool ControlEnabled(const QWidget *control)
{
    if (!control)
        return false;
    // This lookup is case-sensitive: it finds an `Enabled` that the control's class declares, not
    // QWidget's `enabled`.
    const int index = control->metaObject()->indexOfProperty("Enabled");
    if (index >= 0)
        return control->metaObject()->property(index).read(control).toBool();
    // Qt sets this attribute on an explicit disable, not for a disabled parent, so the answer is
    // the control's own flag.
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

void SetControlEnabled(QWidget *control, bool enabled)
{
    if (!control)
        return;
    const int index = control->metaObject()->indexOfProperty("Enabled");
    if (index >= 0)
        control->metaObject()->property(index).write(control, enabled);
    else
        control->setEnabled(enabled);
}

bool ButtonUsable(QWidget *form, const QString &name)
{
    QWidget *button = FindControl(form, name);
    // Unlike ControlEnabled, this takes disabled and hidden parents into account; isVisibleTo also
    // works before the window is shown.
    return button && button->isEnabled() && button->isVisibleTo(form);
}

QPushButton *NamedButton(QWidget *owner, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default, so Enter in another field could press one.
    b->setAutoDefault(false);
    return b;
}
