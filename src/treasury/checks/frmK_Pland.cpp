/*
 * Asks how the check is fed and leaves the answer in two shared variables, CheckFeedHorizontal and
 * CheckFeedConfirmed. Opening the dialog clears the confirmation and only the print button sets
 * it, so leaving by the exit button counts as a refusal. The printing itself is not done here.
 */
#include "treasury/checks/frmK_Pland.h"

#include "core/WorkingState.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/engine/CheckFeedSetting.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "ui/FormControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A check standing upright, as it goes into a vertical feed.
QPixmap uprightCheck()
{
    QPixmap pixmap(60, 110);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(QColor(0xF5, 0xF0, 0xDC));
    p.drawRect(QRectF(8, 4, 44, 100));
    p.setPen(QPen(Qt::gray, 1));
    // Draws six short strokes, at y = 20, 34, 48, 62, 76 and 90. The last ends at 98, inside the
    // outline, whose bottom is at 104.
    for (int y = 20; y < 96; y += 14)
        p.drawLine(QPointF(40, y), QPointF(40, y + 8));
    return pixmap;
}

} // namespace

frmK_Pland::frmK_Pland(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Pland"));
    setWindowTitle(CheckPrintText::FeedCaption);
    auto *grid = new QGridLayout(this);
    // Radio buttons with the same parent exclude each other, so cmdPrint_Click needs to read only
    // this one.
    m_horizontal = new QRadioButton(CheckPrintText::Horizontal, this);
    m_horizontal->setObjectName(ControlArrayName(QStringLiteral("Option1"), 0));
    m_vertical = new QRadioButton(CheckPrintText::Vertical, this);
    m_vertical->setObjectName(ControlArrayName(QStringLiteral("Option1"), 1));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setPixmap(uprightCheck());
    auto *print = new QPushButton(CheckPrintText::Print, this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    auto *exit = new QPushButton(CheckPrintText::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(m_horizontal, 0, 0);
    grid->addWidget(m_vertical, 1, 0);
    grid->addWidget(picture, 0, 1, 2, 1);
    grid->addWidget(print, 2, 0);
    grid->addWidget(exit, 2, 1);
    connect(print, &QPushButton::clicked, this, &frmK_Pland::cmdPrint_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_Pland::formLoad()
{
    const bool horizontal = RememberedCheckFeedHorizontal();
    m_horizontal->setChecked(horizontal);
    m_vertical->setChecked(!horizontal);
    ApplyFormSkin(this, FormSkin);
    // A confirmation left from an earlier print must not count for this one.
    CheckFeedConfirmed = false;
}

void frmK_Pland::cmdPrint_Click()
{
    const bool horizontal = m_horizontal->isChecked();
    // The choice is stored for the next opening as well as for this print, and all of it is set
    // before the form unloads, so that it is in place when the dialog closes.
    RememberCheckFeed(horizontal);
    CheckFeedHorizontal = horizontal;
    CheckFeedConfirmed = true;
    UnloadForm(this);
}
