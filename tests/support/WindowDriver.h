#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

class QPushButton;
class QTableView;

// Drives windows in tests as a person would: clicks buttons found by their
// given names, types into fields, presses keys, and deals with the modal
// window the next action shows (a message box, a dialog, a report).
//
// A modal window runs its own event loop, so the test cannot act on it
// after the call that shows it; a watch set before the call acts on it from
// inside that loop. A watch acts once. `Wait` keeps looking (every 10 ms)
// until a matching window is the active modal one; it is dropped unacted
// when the test function (or its data row) that set it ends. `Now` looks
// only at the first turn of the event loop: when the call shows no matching
// window, nothing happens. A watch given a `scope` also ends with it (a
// local object, so that a watch that never acted cannot reach the test's
// locals after they are gone).
namespace Drive {

enum class Look { Wait, Now };

// The push button `name` of `form` (its given name, case-insensitive;
// null when there is none).
QPushButton *button(QWidget *form, const QString &name);

// Clicks the button `name` of `form` with the mouse. The test fails when
// the button is missing, or under `Enabled` when it is disabled, or under
// `Shown` when it is disabled or hidden.
enum class Require { Present, Enabled, Shown };
void click(QWidget *form, const char *name, Require require = Require::Enabled);

// Types `text` into `field` as keys, after selecting what it holds, so the
// field's own key handling runs.
void type(QWidget *field, const QString &text);
// Types `text` as keys where the cursor of `field` stands, selecting nothing.
void typeOn(QWidget *field, const QString &text);

// Presses a key on `widget`.
void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Makes the modal window `w` the active one and waits until it is, so keys
// typed go where a person's would.
void activate(QWidget *w);

// Runs `act` on the next active modal window for which `matches` holds.
void onModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act, Look look = Look::Wait,
             QObject *scope = nullptr);

// The next modal window whose objectName is `name`.
void whenModal(const QString &name, std::function<void(QWidget *)> act, Look look = Look::Wait);

// The next modal window of class W.
template <class W> void whenShown(std::function<void(W *)> act, Look look = Look::Wait, QObject *scope = nullptr)
{
    onModal([](QWidget *w) { return qobject_cast<W *>(w) != nullptr; },
            [act = std::move(act)](QWidget *w) { act(static_cast<W *>(w)); }, look, scope);
}

// At the first turn of the event loop the active modal window must be a W
// (the test fails when it is not); `act` runs on it.
template <class W> void expectShown(std::function<void(W *)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        QVERIFY2(w, W::staticMetaObject.className());
        act(w);
    });
}

// Prints the next print preview as it stands (to the printer it was set
// up with) and closes it. `shown` tells whether a preview came, `printed`
// whether it was printed from.
void printPreview(bool *shown, bool *printed, Look look, QObject *scope = nullptr);

// The next modal window, whatever it is, except `except` (a window already
// open that stays).
void whenAnyModal(std::function<void(QWidget *)> act, Look look = Look::Wait, QWidget *except = nullptr);

// Runs `look` on the next modal window, whatever it is, then closes it.
void closeNextModal(std::function<void(QWidget *)> look, Look when);

// Answers the next modal window named `name` with its button `buttonName`.
void answer(const QString &name, const char *buttonName, Look look = Look::Wait);

// Closes every modal window named `name` that comes up while it lives,
// after letting the test look at it; counts them.
class ModalCloser
{
public:
    explicit ModalCloser(const QString &name, std::function<void(QWidget *)> look = {});
    int seen = 0;

private:
    QString m_name;
    std::function<void(QWidget *)> m_look;
    QTimer m_timer;
    QPointer<QWidget> m_closing;
};

// The shown column of `grid` that reaches furthest right on the screen (-1
// when none is shown): in a right-to-left list, where the row reads from.
int rightEdgeColumn(const QTableView *grid);

// Fits the columns of a shown `grid` as the program does; true when its shown
// columns fill its width exactly, none pushed out of sight.
bool columnsFillTheWidth(QTableView *grid);

} // namespace Drive
