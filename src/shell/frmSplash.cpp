/*
 * Shows the start window, fades it in while a progress bar fills, and then offers the login
 * fields. formLoad picks the speed and starts the timer, tick moves the bar and finally shows the
 * frame, and L_Data hands the typed code and password to TryLogin. Closing by any way passes
 * through done, which lets success out only if a user is loaded. When Today is already filled the
 * window runs as a second pass: no bar, a faster fade, and a click on the picture closes it.
 */
#include "shell/frmSplash.h"

#include "core/Connections.h"
#include "core/Upgrade.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "shell/LoginTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
// The window's picture, drawn: no picture file is needed to log in.
QPixmap splashPicture(const QSize &size)
{
    // A new pixmap has undefined contents; the gradient must cover all of it before the title is
    // drawn.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(26, 64, 110));
    g.setColorAt(1, QColor(96, 152, 196));
    p.fillRect(pixmap.rect(), g);
    QFont f = p.font();
    f.setPointSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 30, size.width(), 80), Qt::AlignCenter, LoginText::ProgramTitle);
    return pixmap;
}

QString versionText()
{
    const QStringList parts = CurrentProgramVersion().split(QLatin1Char('.'));
    QStringList plain;
    // Going through a number drops leading zeros: "01.02.0003" becomes "1.2.3". A part that is no
    // number shows as 0.
    for (const QString &part : parts)
        plain << QString::number(part.toInt());
    return QStringLiteral("Version ") + plain.join(QLatin1Char('.'));
}
} // namespace

frmSplash::frmSplash(Database *main, const MasterLoginSetting &master, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
    , m_master(master)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    // The window does its own keys: Enter only moves on from a filled box.
    AttachForm(this, KeyPreview::None);
    setFixedSize(552, 367);

    // Made first so that the widgets created after it lie on top of the picture.
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(rect());
    m_image->setPixmap(splashPicture(size()));
    m_image->setScaledContents(true);
    // The label covers the whole window, so clicks on the picture are caught through the filter.
    m_image->installEventFilter(this);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(24, 330, 504, 14);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(24, 300, 200, 20);
    m_version->setStyleSheet(QStringLiteral("color: white"));
    m_version->setLayoutDirection(Qt::LeftToRight);

    m_company = new QLabel(this);
    m_company->setObjectName(QStringLiteral("lblCompany"));
    m_company->setGeometry(24, 110, 504, 30);
    m_company->setAlignment(Qt::AlignCenter);
    m_company->setStyleSheet(QStringLiteral("color: white; font-size: 14pt"));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setAutoFillBackground(true);
    // The left edge is 552 - 8 - 233 = 311, which leaves 8 pixels between the frame and the
    // window's right side.
    m_frame->setGeometry(552 - 8 - 233, 160, 233, 129);
    auto *grid = new QGridLayout(m_frame);
    m_code = new QLineEdit(m_frame);
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_password = new QLineEdit(m_frame);
    m_password->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_password->setEchoMode(QLineEdit::Password);
    // The code in digits of any script; the password as typed, without the
    // marks that copied text brings along.
    SetKeyFilter(m_code, KeyFilter::Digits);
    SetTextBoxClean(m_password);
    auto *codeLabel = new QLabel(LoginText::UserCodeLabel, m_frame);
    codeLabel->setObjectName(ControlArrayName(QStringLiteral("Label4"), 0));
    auto *passwordLabel = new QLabel(LoginText::PasswordLabel, m_frame);
    passwordLabel->setObjectName(ControlArrayName(QStringLiteral("Label4"), 1));
    m_select = new QPushButton(LoginText::Confirm, m_frame);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_exit = new QPushButton(LoginText::Exit, m_frame);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    // A dialog would otherwise make these buttons react to Enter pressed elsewhere; the key
    // handlers below decide that themselves.
    for (QPushButton *b : {m_select, m_exit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    grid->addWidget(codeLabel, 0, 0);
    grid->addWidget(m_code, 0, 1, 1, 2);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_password, 1, 1, 1, 2);
    grid->addWidget(m_select, 2, 0, 1, 2);
    grid->addWidget(m_exit, 2, 2);
    // Stays hidden and disabled until tick has filled the bar, so nothing can be typed during the
    // fade.
    m_frame->hide();
    m_frame->setEnabled(false);
    setTabOrder(m_code, m_password);
    setTabOrder(m_password, m_select);
    setTabOrder(m_select, m_exit);
    m_code->installEventFilter(this);
    m_password->installEventFilter(this);

    connect(m_select, &QPushButton::clicked, this, &frmSplash::cmdSelect_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmSplash::cmdExit_Click);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &frmSplash::tick);
}

void frmSplash::formLoad()
{
    // No skin: the window is its picture.
    m_version->setText(versionText());
    // The step must divide 100 evenly, because tick waits for the bar to stand at exactly 100 -
    // step. With 30 the bar would stop at 90 and the fields would never appear.
    m_step = 2;
    m_secondPass = !Today.isEmpty();
    if (m_secondPass) {
        m_progress->hide();
        m_step = 10;
    }
    // Where the window cannot be made transparent there is no fade to watch, so the larger step
    // shortens the wait, in the second pass too.
    m_alpha = SetFormAlpha(this, 1);
    if (!m_alpha)
        m_step = 25;
    m_company->setText(CompanyName);
    m_timer->start();
}

void frmSplash::tick()
{
    if (m_frame->isVisible())
        return;
    const int value = m_progress->value();
    // With step 2 the bar climbs to 98 in 49 ticks and the fiftieth shows the fields. Step 10 gets
    // there from 90, step 25 from 75.
    if (value != 100 - m_step) {
        if (value + m_step <= 100)
            m_progress->setValue(value + m_step);
        // Scales the percentage to opacity: 98 gives 245, and the last tick sets the full 255.
        if (m_alpha)
            SetFormAlpha(this, qRound(m_progress->value() * 2.5));
        return;
    }
    m_progress->setValue(100);
    if (m_alpha)
        SetFormAlpha(this, 255);
    m_frame->setEnabled(true);
    m_frame->show();
    m_timer->stop();
    m_code->setFocus();
}

bool frmSplash::fieldsShown() const
{
    // isVisible is false for a child while its window is not shown. In that case isHidden tells
    // whether the frame itself has been opened.
    return m_frame->isVisible() || (!isVisible() && !m_frame->isHidden());
}

bool frmSplash::L_Data()
{
    // A connection given to the constructor takes precedence over the program's main one.
    Database &main = m_main ? *m_main : MainConnection();
    const LoginOutcome outcome = TryLogin(main, m_code->text(), m_password->text(), m_master);
    if (outcome == LoginOutcome::Refused) {
        // No message: the window stays, the texts stay, the focus goes back.
        m_code->setFocus();
        return false;
    }
    // Reached for every outcome but Refused; done still checks UserLoaded before the result counts
    // as accepted.
    accept();
    return true;
}

void frmSplash::cmdSelect_Click()
{
    // An unfinished form is not sent to the login, so it does not count as a try.
    if (m_code->text().isEmpty() || m_password->text().isEmpty())
        return;
    L_Data();
}

void frmSplash::cmdExit_Click()
{
    reject();
}

void frmSplash::done(int result)
{
    // Stopped first so that no further tick changes a window that is closing.
    m_timer->stop();
    // Leaving by any road without a login ends the program.
    FormBase::done(UserLoaded ? result : QDialog::Rejected);
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_code || watched == m_password)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter walks from code to password to the confirm button and does not log in by itself; a
        // second Enter on the button does. In an empty box the key is swallowed and the focus
        // stays.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            auto *box = static_cast<QLineEdit *>(watched);
            if (!box->text().isEmpty()) {
                if (box == m_code)
                    m_password->setFocus();
                else
                    m_select->setFocus();
            }
            return true;
        }
    }
    if (watched == m_image && event->type() == QEvent::MouseButtonPress && m_secondPass) {
        // Second pass: the picture closes the window; the login already made
        // (UserLoaded) stands.
        accept();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Reduced to Ctrl, Shift and Alt, so that other modifier flags do not spoil the comparisons
    // below.
    const int mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Escape && mods == 0) {
        // Once the fields are there Escape acts as the exit button; during the fade it unloads the
        // form directly.
        if (m_frame->isVisible())
            m_exit->click();
        else
            UnloadForm(this);
        return;
    }
    if (event->key() == Qt::Key_F12) {
        FormKeyDown(this, KeyF12);
        return;
    }
    // Ctrl must be the only modifier: Ctrl+A goes to the form framework, Ctrl+Shift+A does not.
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        FormKeyDown(this, event->key());
        return;
    }
    // The button has no default behaviour, so Enter has to be turned into a click here while it
    // holds the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_select->hasFocus()) {
        m_select->click();
        return;
    }
    FormBase::keyPressEvent(event);
}
