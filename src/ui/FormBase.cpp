#include "ui/FormBase.h"

#include "core/WorkingState.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/GridColumns.h"
#include "ui/PopupReturn.h"
#include "ui/Skins.h"
#include "ui/UiTexts.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>

QPointer<QWidget> CurrentForm;

FormServices &FormHooks()
{
    static FormServices services;
    return services;
}

namespace {

// Ends a nested loop when a window that is not a dialog closes or hides.
class CloseWatcher : public QObject
{
public:
    explicit CloseWatcher(QEventLoop *loop)
        : m_loop(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

void runModal(QWidget *form)
{
    if (auto *dialog = qobject_cast<QDialog *>(form)) {
        dialog->exec();
        return;
    }
    QEventLoop loop;
    CloseWatcher watcher(&loop);
    QPointer<QWidget> guard(form);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->installEventFilter(&watcher);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (form->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}

// The window a form was opened over, if any.
QWidget *ownerWindow(QWidget *form)
{
    return form->parentWidget() ? form->parentWidget()->window() : nullptr;
}

// A window opened over another (a dialog), not the main window.
bool isOwnedWindow(const QWidget *w)
{
    return w->windowType() == Qt::Dialog && w->parentWidget();
}

// 1000 twips above the vertical centre.
void placeNearCentre(QWidget *form)
{
    if (form->isMaximized() || form->isFullScreen())
        return;
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int lift = qRound(1000.0 / 1440.0 * screen->logicalDotsPerInchY());
    const QSize size = form->frameGeometry().size();
    form->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2 - lift);
    KeepInsideScreen(form);
}

bool isPlacedWindow(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false; // popups, tool tips and the desktop place themselves
    }
}

// Puts every top-level window inside its screen as it is shown: a bare X
// server with no window manager keeps whatever place the program asks for,
// even one above the top of the screen.
class ScreenKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (isPlacedWindow(w))
                KeepInsideScreen(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

void ensureScreenKeeper()
{
    static QPointer<ScreenKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new ScreenKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

} // namespace

void KeepInsideScreen(QWidget *window)
{
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The top left corner wins over the bottom right when the window is
    // larger than the screen: the caption and the first fields stay in sight.
    const int x = qMax(area.left(), qMin(frame.left(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(frame.top(), area.top() + area.height() - frame.height()));
    if (x != frame.left() || y != frame.top())
        window->move(x, y);
}

bool ShowForm(QWidget *form, bool modal)
{
    if (!form)
        return true;
    if (auto *base = qobject_cast<FormBase *>(form))
        base->ensureLoaded();
    if (FormHooks().SendNotice)
        FormHooks().SendNotice(1, form->windowTitle());
    if (modal) {
        // The window that opened this one gets the focus back when it
        // closes, and is brought over the main window again: with no window
        // manager nothing else would, and the owner would stay behind.
        const QPointer<QWidget> owner = ownerWindow(form);
        runModal(form);
        if (owner && owner->isVisible() && isOwnedWindow(owner)) {
            owner->raise();
            owner->activateWindow();
            return true;
        }
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
    if (!Today.isEmpty() && FormHooks().FocusShortcutBar && !QApplication::activeModalWidget())
        FormHooks().FocusShortcutBar();
    return true;
}

void FormActivated(QWidget *form)
{
    if (!form)
        return;
    CurrentForm = form;
    if (QWidget *active = form->focusWidget())
        active->setFocus(Qt::ActiveWindowFocusReason);
    auto *grid = qobject_cast<QAbstractItemView *>(FindControl(form, QStringLiteral("MSH")));
    if (!grid || !grid->model() || grid->model()->rowCount(grid->rootIndex()) <= 0)
        return;
    if (grid->isEnabled() && grid->isVisibleTo(form))
        grid->setFocus(Qt::ActiveWindowFocusReason);
}

void UnloadForm(QWidget *form)
{
    if (!form)
        return;
    if (!form->close()) {
        form->activateWindow();
        form->setFocus(Qt::OtherFocusReason);
    }
}

void SetStandardToolTips(QWidget *form)
{
    for (const auto &tip : UiTexts::standardToolTips) {
        if (QWidget *button = FindControl(form, QString::fromLatin1(tip.button)))
            button->setToolTip(QString::fromUtf8(tip.caption) + QLatin1Char('\n') + QString::fromUtf8(tip.keys));
    }
}

void ApplyFormSkin(QWidget *form, int skinIndex)
{
    if (!form)
        return;
    SetStandardToolTips(form);
    form->setWindowIcon(ProgramIcon());
    ensureScreenKeeper();
    form->setLayoutDirection(Qt::RightToLeft);
    form->setStyleSheet(SkinStyleSheet(skinIndex));
    form->setProperty("mvSkin", skinIndex);
    // An unshown window takes its layout's size when shown; centre that size.
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    placeNearCentre(form);
}

bool SetFormAlpha(QWidget *form, int alpha)
{
    if (!form || !form->isWindow())
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    form->setWindowOpacity(qBound(0, alpha, 255) / 255.0);
    return true;
}

void FormNoOp(QWidget *)
{
}

QIcon ProgramIcon()
{
    static QIcon icon;
    if (!icon.isNull())
        return icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        // A ledger: a blue book with ruled lines and a green tick.
        QLinearGradient cover(0, 0, 0, s);
        cover.setColorAt(0, QColor(46, 110, 180));
        cover.setColorAt(1, QColor(24, 68, 128));
        p.setPen(Qt::NoPen);
        p.setBrush(cover);
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.06, s * 0.84, s * 0.88), s * 0.12, s * 0.12);
        p.setBrush(QColor(250, 250, 245));
        p.drawRoundedRect(QRectF(s * 0.2, s * 0.16, s * 0.62, s * 0.68), s * 0.05, s * 0.05);
        p.setPen(QPen(QColor(150, 170, 200), qMax(1.0, s / 32)));
        for (int i = 1; i <= 4; ++i)
            p.drawLine(QPointF(s * 0.27, s * (0.16 + 0.136 * i)), QPointF(s * 0.75, s * (0.16 + 0.136 * i)));
        p.setPen(QPen(QColor(40, 160, 70), qMax(1.5, s / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(s * 0.36, s * 0.52);
        tick.lineTo(s * 0.48, s * 0.66);
        tick.lineTo(s * 0.72, s * 0.34);
        p.drawPath(tick);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

FormBase::FormBase(QWidget *parent)
    : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    AttachForm(this);
    ensureScreenKeeper();
}

FormBase::~FormBase()
{
    for (QObject *part : findChildren<QObject *>())
        QObject::disconnect(part, nullptr, this, nullptr);
}

void FormBase::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    formLoad();
}

void FormBase::formLoad()
{
    ApplyFormSkin(this, FormSkin);
}

void FormBase::formActivate()
{
    FormActivated(this);
}

void FormBase::showEvent(QShowEvent *event)
{
    ensureLoaded();
    // A window without a caption of its own goes under its owner's, never
    // under the program's file name.
    if (windowTitle().isEmpty() && parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
    for (QTableView *grid : findChildren<QTableView *>())
        KeepGridColumnsReadable(grid);
    QDialog::showEvent(event);
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // Enter that no field used stops here: it never presses a button the
    // focus is not on (a dialog's default button would jump to a save).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormBase::changeEvent(QEvent *event)
{
    // Back from its own list the window keeps its focus where it is.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !TakePopupReturn(this))
        formActivate();
    QDialog::changeEvent(event);
}
