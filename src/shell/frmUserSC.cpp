/*
 * Edits one shortcut of one user, found by the user id and the shortcut's index: the form it
 * opens, its caption and its tooltip. The constructor fills the list of targets from the catalogue
 * and the texts from User_SC. Save goes through S_Data to SaveShortcut, and the dialog is accepted
 * only when that succeeds, with the stored record kept in m_saved.
 */
#include "shell/frmUserSC.h"

#include "core/MessageService.h"
#include "core/Sql.h"
#include "shell/ShellTexts.h"
#include "shell/ShortcutCatalogue.h"
#include "shell/UsersTexts.h"
#include "ui/FormControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace UsersText;

namespace {

QString t(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

frmUserSC::frmUserSC(Database &main, int userId, int index, const QString &currentName, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
    , m_userId(userId)
    , m_index(index)
{
    setObjectName(QStringLiteral("frmUserSC"));
    setWindowTitle(QString::fromUtf16(ShellText::PopEditShortcut));
    setLayoutDirection(Qt::RightToLeft);
    m_caption = new QLineEdit(this);
    m_caption->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_caption->setMaxLength(50);
    m_tip = new QLineEdit(this);
    m_tip->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_tip->setMaxLength(50);
    m_target = new QComboBox(this);
    m_target->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_target->setEditable(false);
    auto *save = new QPushButton(t(Save), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(t(Exit), this);
    exit->setObjectName(QStringLiteral("cmdExit"));

    // Enter in the boxes is their own (below), never a press of a button.
    for (QLineEdit *box : {m_caption, m_tip})
        box->setProperty("mvOwnEnter", true);
    save->setAutoDefault(false);
    exit->setAutoDefault(false);

    // Right to left: the target, then the caption; the tooltip below both.
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(t(ShortcutTargetLabel), this), 0, 0);
    grid->addWidget(m_target, 0, 1);
    grid->addWidget(new QLabel(t(ShortcutCaptionLabel), this), 0, 2);
    grid->addWidget(m_caption, 0, 3);
    grid->addWidget(new QLabel(t(ShortcutTipLabel), this), 1, 0);
    grid->addWidget(m_tip, 1, 1, 1, 3);
    grid->addWidget(save, 2, 0);
    grid->addWidget(exit, 2, 3);

    // Every titled entry of the catalogue, in its order.
    Load_Form_List();
    // Entries without a title are skipped, so an index in the list may differ from the one in the
    // catalogue. The form name stored with each item identifies the target instead.
    for (int i = 0; i < ShortcutCatalogueSize; ++i) {
        const ShortcutEntry &e = ShortcutAt(i);
        if (!e.title.isEmpty())
            m_target->addItem(e.title, e.name);
    }
    // A name that is not in the list gives -1, which leaves no target chosen.
    m_target->setCurrentIndex(m_target->findData(currentName));
    const DbResult r =
        Sql::first(m_main, QStringLiteral("SELECT Caption, ToolTip FROM User_SC WHERE ID_U = ? AND Index_Sc = ?"),
                   {m_userId, m_index});
    // A shortcut not stored yet has no row, and both boxes start empty.
    if (r.found) {
        m_caption->setText(r.value(0).toString());
        m_tip->setText(r.value(1).toString());
    }

    // activated comes only from a choice made by the user, not from setCurrentIndex, so filling
    // the dialog never replaces a stored caption. A choice overwrites both texts with the target's
    // title.
    connect(m_target, &QComboBox::activated, this, [this](int i) {
        m_caption->setText(m_target->itemText(i));
        m_tip->setText(m_caption->text());
    });
    m_caption->setProperty("mvOwnEnter", true);
    // Enter leaves the caption only when it is filled, while an empty tooltip does not hold the
    // user back.
    connect(m_caption, &QLineEdit::returnPressed, this, [this] {
        if (!m_caption->text().isEmpty())
            m_tip->setFocus();
    });
    m_tip->setProperty("mvOwnEnter", true);
    connect(m_tip, &QLineEdit::returnPressed, save, [save] { save->setFocus(); });
    m_target->installEventFilter(this);
    setTabOrder(m_target, m_caption);
    setTabOrder(m_caption, m_tip);
    setTabOrder(m_tip, save);
    setTabOrder(save, exit);
    connect(save, &QPushButton::clicked, this, &frmUserSC::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmUserSC::cmdExit_Click);
}

// Once a target is chosen, a key pressed in the list moves the focus to the caption. The moving
// keys are swallowed, otherwise Tab would carry the focus one box further. With nothing chosen,
// keys act as usual.
bool frmUserSC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::KeyPress && m_target->currentIndex() >= 0) {
        m_caption->setFocus();
        // A moving key (Enter reaches the list as Tab) has done its work; any
        // other still reaches the list.
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return FormBase::eventFilter(watched, event);
}

void frmUserSC::cmdSave_Click()
{
    // A refused save leaves the dialog open with its texts.
    if (S_Data())
        accept();
}

bool frmUserSC::S_Data()
{
    // With no target chosen the current data is empty, and so is the form name in the record.
    ShortcutRecord s{m_index, m_caption->text(), m_tip->text(), m_target->currentData().toString()};
    switch (SaveShortcut(m_main, m_userId, s)) {
    case ShortcutSaveResult::Saved:
        m_saved = s;
        m_wasSaved = true;
        return true;
    case ShortcutSaveResult::EmptyCaption:
    case ShortcutSaveResult::UnknownTarget:
    case ShortcutSaveResult::BadIndex:
        // The three refusals share one message. The focus goes to the list when no target was
        // chosen and to the caption in the other cases.
        ShowMessage(t(Incomplete), MessageType::Warning);
        (s.formName.isEmpty() ? static_cast<QWidget *>(m_target) : m_caption)->setFocus();
        return false;
    case ShortcutSaveResult::Failed:
        ShowMessage(t(NotSaved), MessageType::Error);
        return false;
    }
    return false;
}

void frmUserSC::cmdExit_Click()
{
    UnloadForm(this);
}
