/*
 * Sends mouse and key events to widgets and sets timers that deal with modal windows from inside
 * their own event loops. The modal helpers here other than ModalCloser pass through onModal, which
 * either looks once or polls until a match; ModalCloser keeps its own timer and goes on after a
 * match. A watch must be set before the call that opens the window, because that call does not
 * return until the window closes.
 */
#include "support/WindowDriver.h"

#include "ui/FormControls.h"
#include "ui/GridColumns.h"

#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace Drive {

namespace {

// The test function and data row running now: a watch lives inside one.
QByteArray currentTest()
{
    // Both names are null outside a test function, and the tag is null without data rows; an empty
    // string stands in, as in "opens/" for a test without rows.
    const char *function = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    return QByteArray(function ? function : "") + '/' + QByteArray(tag ? tag : "");
}

} // namespace

QPushButton *button(QWidget *form, const QString &name)
{
    return qobject_cast<QPushButton *>(FindControl(form, name));
}

void click(QWidget *form, const char *name, Require require)
{
    QPushButton *b = button(form, QLatin1String(name));
    // A failed check returns from this helper only; the calling test runs on with the failure
    // recorded.
    QVERIFY2(b, name);
    if (require != Require::Present)
        QVERIFY2(b->isEnabled(), name);
    // isHidden() is true only for a button hidden itself, so one on a form not yet shown still
    // passes.
    if (require == Require::Shown)
        QVERIFY2(!b->isHidden(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

void type(QWidget *field, const QString &text)
{
    QVERIFY(field);
    field->setFocus();
    // Only a line edit has its content replaced; other widgets get the text at their cursor.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    typeOn(field, text);
}

void typeOn(QWidget *field, const QString &text)
{
    QVERIFY(field);
    // Key by key, with the character itself: Persian letters and digits
    // have no key code of their own.
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, field, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, key, QString(c), Qt::NoModifier);
    }
}

void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", qPrintable(w->objectName()));
}

void onModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act, Look look, QObject *scope)
{
    if (look == Look::Now) {
        // The context object cancels the shot when it is destroyed first; without a scope the
        // application serves as context.
        QTimer::singleShot(0, scope ? scope : qApp, [matches = std::move(matches), act = std::move(act)] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && matches(modal))
                act(modal);
        });
        return;
    }
    // Without a scope the timer has no parent and lives until it deletes itself, after acting or
    // once the test has changed.
    auto *poll = new QTimer(scope);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, test = currentTest(), matches = std::move(matches), act = std::move(act)] {
                         // The first look comes at once, the next ones every 10 ms.
                         poll->setInterval(10);
                         // Another test function or data row is running, so this watch must not
                         // touch its windows.
                         if (currentTest() != test) {
                             poll->stop();
                             poll->deleteLater();
                             return;
                         }
                         QWidget *modal = QApplication::activeModalWidget();
                         if (!modal || !matches(modal))
                             return;
                         // Stop before acting: `act` may open another modal window, whose event
                         // loop would fire this timer again and act twice. deleteLater keeps the
                         // timer and the captured functions alive until `act` is done.
                         poll->stop();
                         poll->deleteLater();
                         act(modal);
                     });
    poll->start(0);
}

void whenModal(const QString &name, std::function<void(QWidget *)> act, Look look)
{
    onModal([name](QWidget *w) { return w->objectName() == name; }, std::move(act), look);
}

void whenAnyModal(std::function<void(QWidget *)> act, Look look, QWidget *except)
{
    onModal([except](QWidget *w) { return w != except; }, std::move(act), look);
}

void closeNextModal(std::function<void(QWidget *)> look, Look when)
{
    onModal([](QWidget *) { return true; },
            [look = std::move(look)](QWidget *w) {
                look(w);
                w->close();
            },
            when);
}

void printPreview(bool *shown, bool *printed, Look look, QObject *scope)
{
    whenShown<QPrintPreviewDialog>(
        [shown, printed](QPrintPreviewDialog *preview) {
            if (shown)
                *shown = true;
            // The flags are only ever set to true, so the caller starts them at false. The dialog
            // is rejected even when no preview widget is found, or the test would hang in its
            // loop.
            if (auto *view = preview->findChild<QPrintPreviewWidget *>()) {
                view->print();
                if (printed)
                    *printed = true;
            }
            preview->reject();
        },
        look, scope);
}

void answer(const QString &name, const char *buttonName, Look look)
{
    // A copy of the name, since the watch may run after the caller's buffer is gone.
    const QByteArray which(buttonName);
    whenModal(
        name, [which](QWidget *w) { click(w, which.constData(), Require::Present); }, look);
}

ModalCloser::ModalCloser(const QString &name, std::function<void(QWidget *)> look)
    : m_name(name)
    , m_look(std::move(look))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        // `look` may run an event loop in which this timer fires again; m_closing, set before
        // `look`, keeps the same window from being counted twice. As a QPointer it turns null when
        // the window is deleted, so a new window at the same address is not mistaken for it.
        if (!modal || modal->objectName() != m_name || m_closing == modal)
            return;
        m_closing = modal;
        ++seen;
        if (m_look)
            m_look(modal);
        modal->close();
    });
    m_timer.start(10);
}

int rightEdgeColumn(const QTableView *grid)
{
    int column = -1, edge = -1;
    for (int c = 0; grid && grid->model() && c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // The position is the column's left edge in the viewport, also in a right-to-left list.
        // Columns at 0 and 50 with widths 50 and 80 end at 50 and 130, so the second is answered.
        const int end = grid->columnViewportPosition(c) + grid->columnWidth(c);
        if (end > edge) {
            edge = end;
            column = c;
        }
    }
    return column;
}

bool columnsFillTheWidth(QTableView *grid)
{
    FitGridColumnsNow(grid);
    int shown = 0;
    for (int c = 0; grid->model() && c < grid->model()->columnCount(); ++c)
        shown += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    // The sum alone could match while the view can still scroll, so the scroll bar must have no
    // range either.
    return shown == grid->viewport()->width() && grid->horizontalScrollBar()->maximum() == 0;
}

} // namespace Drive
