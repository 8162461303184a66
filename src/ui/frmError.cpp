/*
 * Shows a modal error window whose details stay folded until asked for, and plugs this library's
 * windows into hooks of the core layer. The dialog builds its widgets once; one button then folds
 * the details in and out, while the other two end it as accepted or rejected. The install function
 * fills the error, busy, progress and finder callbacks with lambdas, so it has to run before those
 * hooks can show anything from here. The progress callback keeps one window between calls, and an
 * empty text ends it.
 */
#include "ui/frmError.h"

#include "core/CoreServices.h"
#include "core/ProgressNotice.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmError::frmError(const QString &caption, const QString &details, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QApplication::applicationDisplayName());
    setLayoutDirection(Qt::RightToLeft);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(64, 64));
    m_lblCap = new QLabel(caption, this);
    m_lblCap->setObjectName(QStringLiteral("lblCap"));
    m_lblCap->setWordWrap(true);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrOK"));
    m_cmdOK = new QPushButton(QStringLiteral("تائيد"), frame);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdMore = new QPushButton(QStringLiteral(">>"), frame);
    m_cmdMore->setObjectName(QStringLiteral("cmdMore"));
    auto *exit = new QPushButton(QStringLiteral("خروج"), frame);
    exit->setObjectName(QStringLiteral("cmdExit"));
    auto *buttons = new QHBoxLayout(frame);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdMore);
    buttons->addWidget(exit);

    m_txtMore = new QPlainTextEdit(details, this);
    m_txtMore->setObjectName(QStringLiteral("txtMore"));
    m_txtMore->setReadOnly(true);
    m_txtMore->setLayoutDirection(Qt::LeftToRight);
    m_txtMore->setVisible(false);

    auto *head = new QHBoxLayout;
    head->addWidget(m_lblCap, 1);
    head->addWidget(image);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(frame);
    layout->addWidget(m_txtMore);
    // The window size follows the layout's size hint, so it grows when the details appear and
    // shrinks when they are hidden again.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmError::cmdOK_Click);
    connect(exit, &QPushButton::clicked, this, &frmError::cmdExit_Click);
    connect(m_cmdMore, &QPushButton::clicked, this, &frmError::cmdMore_Click);
}

bool frmError::detailsShown() const
{
    // Asks whether the box would show if the dialog did, so the answer also holds before exec();
    // isVisible() would still be false then.
    return m_txtMore->isVisibleTo(this);
}

void frmError::cmdOK_Click()
{
    accept();
}

void frmError::cmdExit_Click()
{
    reject();
}

void frmError::cmdMore_Click()
{
    const bool show = !detailsShown();
    m_txtMore->setVisible(show);
    m_cmdMore->setText(show ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void frmError::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_cmdOK->setFocus();
}

void InstallDataAccessWindows()
{
    Forms().showErrorWindow = [](const QString &caption, const QString &details) {
        frmError w(caption, details, QApplication::activeWindow());
        w.exec();
    };
    // Override cursors stack: each true must be matched by one false, or the hourglass stays. Two
    // nested true calls need two false calls.
    Forms().setBusy = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    ProgressNotice() = [](const QString &text) {
        // Static, so later calls reuse the window. The QPointer turns null when the window is
        // deleted, here or with its parent, and the next text then builds a new one.
        static QPointer<QDialog> window;
        if (text.isEmpty()) {
            delete window.data();
            return;
        }
        if (!window) {
            window = new QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint);
            window->setObjectName(QStringLiteral("frmProgress"));
            window->setLayoutDirection(Qt::RightToLeft);
            auto *layout = new QVBoxLayout(window);
            auto *label = new QLabel(window);
            label->setObjectName(QStringLiteral("lblProgress"));
            label->setAlignment(Qt::AlignCenter);
            layout->addWidget(label);
            auto *bar = new QProgressBar(window);
            // Minimum and maximum both 0 turn the bar into a busy indicator without a percentage.
            bar->setRange(0, 0);
            layout->addWidget(bar);
            window->setMinimumWidth(360);
        }
        window->findChild<QLabel *>(QStringLiteral("lblProgress"))->setText(text);
        window->show();
        window->raise();
        // Painted now: the task that follows keeps the event loop busy.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window->repaint();
    };
    Forms().openFinder = [](QObject *control) {
        if (auto *w = qobject_cast<QWidget *>(control)) {
            // Sends F4 to the control as if typed. sendEvent delivers before it returns, so the
            // event may live on the stack; an object that is no widget is ignored.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        }
    };
}
