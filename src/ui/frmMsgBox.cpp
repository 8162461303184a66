/*
 * Shows the program's modal message box and hands the answer back as a number. ShowMessageBox
 * writes the prompt, type and title into globals, builds the window and opens it modally. formLoad
 * reads those globals to pick picture, sound, buttons and height, and a button slot puts the
 * answer into MsgResult before it unloads the window. InstallMessageBox plugs this into the core's
 * message service, so callers there need not know of the window. Since the state is global, it has
 * to be written before the window is shown and read after it has closed.
 */
#include "ui/frmMsgBox.h"

#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "ui/MessageSound.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

QString MsgPrompt;
// Read again by formActivate when the window is activated, so it has to keep its value while the
// box is open.
int MsgType = 0;
QString MsgTitle;
int MsgResult = AnswerCancel;

namespace {

// The numbers index the colour tables in MessageBadge and the m_image labels, so a new picture
// needs an entry in each of them.
enum Image { CrossImage = 0, CheckImage = 1, ExclamationImage = 2 };

struct TypeLook
{
    int image;
    int sound;
    bool question; // No is shown and has the focus
};

// Translates a message type into its look. Outside 0 to 5 it returns false and leaves look
// untouched, so callers must test the result before using it.
bool lookOf(int type, TypeLook &look)
{
    // The position in the table is the type: type 2 gives the exclamation mark with sound 1 and a
    // No button, while type 1 differs from it just in having no question.
    static const TypeLook looks[] = {
        {CheckImage, 0, false}, {ExclamationImage, 1, false}, {ExclamationImage, 1, true},
        {CheckImage, 0, true},  {CrossImage, 2, false},       {CrossImage, 2, true},
    };
    if (type < 0 || type > 5)
        return false;
    look = looks[type];
    return true;
}

// Design sizes at 96 dots per inch (the window's twips / 15).
constexpr int designWidth = 390;
// A lower limit, not a fixed height: formLoad lets a long prompt exceed it.
constexpr int designHeight = 146;
constexpr int promptWidth = 294;
constexpr int buttonWidth = 89;
constexpr int buttonHeight = 33;
constexpr int badgeSize = 60;

} // namespace

QPixmap MessageBadge(int image, qreal devicePixelRatio)
{
    // Physical pixels: a ratio of 1.5 gives 60 * 1.5 = 90, while the drawing below stays in 60 x
    // 60 units because the pixmap is told its ratio before the painter opens.
    const int px = qRound(badgeSize * devicePixelRatio);
    QPixmap pixmap(px, px);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor top[] = {QColor(236, 84, 72), QColor(86, 190, 96), QColor(255, 204, 64)};
    const QColor bottom[] = {QColor(178, 32, 28), QColor(32, 130, 52), QColor(222, 150, 0)};
    // Out-of-range numbers are clamped, so -1 draws the cross and 7 the exclamation mark instead
    // of reading past the colour tables.
    const int i = qBound(0, image, 2);
    // The disc spans 2 to 58. The margin holds the rim and the shadow, which is moved down by 1.5
    // and so ends at 59.5, still inside the 60.
    const QRectF disc(2, 2, badgeSize - 4, badgeSize - 4);
    // A soft shadow, the disc with a light top, a thin rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(disc.translated(0, 1.5));
    QLinearGradient fill(0, disc.top(), 0, disc.bottom());
    fill.setColorAt(0, top[i]);
    fill.setColorAt(1, bottom[i]);
    p.setBrush(fill);
    p.setPen(QPen(bottom[i].darker(120), 1));
    p.drawEllipse(disc);
    // The shine fades to fully transparent at the disc's centre, so the lower edge of its ellipse
    // leaves no visible line.
    QLinearGradient gloss(0, disc.top(), 0, disc.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(disc.left() + 7, disc.top() + 3, disc.width() - 14, disc.height() / 2));

    const qreal c = badgeSize / 2.0;
    QPen mark(Qt::white, 6.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    if (i == CrossImage) {
        p.drawLine(QPointF(c - 11, c - 11), QPointF(c + 11, c + 11));
        p.drawLine(QPointF(c + 11, c - 11), QPointF(c - 11, c + 11));
    } else if (i == CheckImage) {
        QPainterPath tick;
        tick.moveTo(c - 13, c + 1);
        tick.lineTo(c - 4, c + 10);
        tick.lineTo(c + 13, c - 10);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(c, c - 15), QPointF(c, c + 4));
        // The dot is filled without a pen: the 6.5 wide pen would grow its radius from 4 to 7.25
        // and close the gap to the bar above.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(c, c + 13), 4, 4);
    }
    return pixmap;
}

// Builds the widgets without looking at the message; what depends on the message is set in
// formLoad.
frmMsgBox::frmMsgBox(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(UiTexts::msgDesignCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("Traffic"), 12);
    font.setBold(true);
    setFont(font);

    m_lblCap = new QLabel(this);
    m_lblCap->setObjectName(QStringLiteral("lblCap"));
    m_lblCap->setWordWrap(true);
    // Plain text keeps a prompt that contains something like <b> from being read as markup.
    m_lblCap->setTextFormat(Qt::PlainText);
    m_lblCap->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    m_lblCap->setFixedWidth(promptWidth);
    m_lblCap->setTextInteractionFlags(Qt::TextSelectableByMouse);

    static const char *const imageNames[] = {"Image1", "Image2", "Image3"};
    auto *pictures = new QWidget(this);
    pictures->setFixedWidth(badgeSize + 6);
    auto *pictureStack = new QVBoxLayout(pictures);
    pictureStack->setContentsMargins(0, 0, 0, 0);
    // The three badges are made hidden and share one layout. A hidden label takes no room, so the
    // one formLoad shows sits centred in the column.
    for (int i = 0; i < 3; ++i) {
        m_image[i] = new QLabel(pictures);
        m_image[i]->setObjectName(QString::fromLatin1(imageNames[i]));
        m_image[i]->setPixmap(MessageBadge(i, devicePixelRatioF()));
        m_image[i]->setFixedSize(badgeSize, badgeSize);
        m_image[i]->hide();
        pictureStack->addWidget(m_image[i], 0, Qt::AlignCenter);
    }

    m_frOK = new QFrame(this);
    m_frOK->setObjectName(QStringLiteral("FrOK"));
    m_frOK->setFrameShape(QFrame::StyledPanel);
    auto makeButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, m_frOK);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(buttonWidth, buttonHeight);
        button->setAutoDefault(true);
        return button;
    };
    m_cmdSelect = makeButton("cmdSelect", UiTexts::msgOk());
    m_cmdNO = makeButton("cmdNO", UiTexts::msgNo());
    m_cmdExit = makeButton("cmdExit", UiTexts::msgCancel());
    // Right to left: OK on the right, Cancel on the left.
    auto *buttons = new QHBoxLayout(m_frOK);
    buttons->setContentsMargins(8, 10, 8, 10);
    buttons->addWidget(m_cmdSelect);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdNO);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdExit);
    // Tab goes from OK over No to Cancel, and skips No while it is hidden.
    setTabOrder(m_cmdSelect, m_cmdNO);
    setTabOrder(m_cmdNO, m_cmdExit);

    auto *body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(m_lblCap, 1);
    body->addWidget(pictures, 0, Qt::AlignVCenter);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 16, 12, 10);
    outer->setSpacing(12);
    outer->addLayout(body, 1);
    outer->addWidget(m_frOK);
    setFixedWidth(designWidth);

    connect(m_cmdSelect, &QPushButton::clicked, this, &frmMsgBox::cmdSelect_Click);
    connect(m_cmdNO, &QPushButton::clicked, this, &frmMsgBox::cmdNO_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmMsgBox::cmdExit_Click);
}

// Fills the window from the globals. With a type outside 0 to 5 it shows the prompt without
// picture or sound and leaves No visible.
void frmMsgBox::formLoad()
{
    setWindowTitle(MsgTitle);
    m_lblCap->setText(MsgPrompt);
    TypeLook look;
    if (lookOf(MsgType, look)) {
        m_image[look.image]->show();
        PlayMessageSound(look.sound);
        m_cmdNO->setVisible(look.question);
    }
    // The window grows with the prompt and never shrinks below its design size.
    layout()->activate();
    // Measured after the text, picture and No button are settled, since they decide the height. A
    // layout needing 120 gets 146, one needing 210 gets 210.
    setFixedHeight(qMax(designHeight, layout()->totalHeightForWidth(designWidth)));
    ApplyFormSkin(this, DialogSkin);
    // The frame and the task bar show the message's own picture, not the program's.
    if (lookOf(MsgType, look))
        setWindowIcon(QIcon(MessageBadge(look.image, devicePixelRatioF())));
}

// Focus goes to No for a question, so that a Space pressed in haste does not agree to it.
void frmMsgBox::formActivate()
{
    TypeLook look;
    if (!lookOf(MsgType, look))
        return;
    (look.question ? m_cmdNO : m_cmdSelect)->setFocus(Qt::ActiveWindowFocusReason);
}

// The answer is stored before the unload, because ShowMessageBox returns MsgResult as soon as the
// window is gone.
void frmMsgBox::cmdSelect_Click()
{
    MsgResult = AnswerYes;
    UnloadForm(this);
}

void frmMsgBox::cmdNO_Click()
{
    MsgResult = AnswerNo;
    UnloadForm(this);
}

void frmMsgBox::cmdExit_Click()
{
    MsgResult = AnswerCancel;
    UnloadForm(this);
}

int ShowMessageBox(const QString &prompt, int type, const QString &title)
{
    // Preset so that closing the window without a button counts as Cancel.
    MsgResult = AnswerCancel;
    MsgPrompt = prompt;
    MsgType = type;
    // A box without a title of its own shows the program's; an empty one
    // would show the platform's name for the program.
    MsgTitle = title.isEmpty() ? UiTexts::appTitle() : title;
    // The box lives on the stack, so the modal ShowForm has to block until it is closed.
    frmMsgBox box;
    ShowForm(&box, true);
    return MsgResult;
}

void InstallMessageBox()
{
    SetMessageHandler([](const QString &prompt, MessageType type, const QString &title) {
        return MessageAnswer(ShowMessageBox(prompt, int(type), title));
    });
    // A line of text is asked in Qt's input box over the active window.
    SetTextQuestionHandler(
        [](const QString &prompt, const QString &proposal, const QString &title) -> std::optional<QString> {
            bool ok = false;
            const QString answer =
                QInputDialog::getText(QApplication::activeWindow(), title.isNull() ? UiTexts::appTitle() : title,
                                      prompt, QLineEdit::Normal, proposal, &ok);
            // Cancel gives no value at all, while OK on an empty line gives an empty string;
            // callers can tell the two apart.
            if (!ok)
                return std::nullopt;
            return answer;
        });
}
