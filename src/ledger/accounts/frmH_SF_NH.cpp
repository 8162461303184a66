/*
 * Asks for one account and stores it as a link of the heading passed to the constructor. Loading
 * hands the start code to the picker, and saving lets the picker check its entry before
 * LinkSarfasl decides. A stored link sets m_linked and closes the window; other results show a
 * message and leave it open for another try. ShowSarfaslLinkDialog wraps this into one call that
 * answers whether a link was made.
 */
#include "ledger/accounts/frmH_SF_NH.h"

#include "core/CoreTexts.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/Sarfasl.h"
#include "ui/FormControls.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Texts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace AccountsTexts;

frmH_SF_NH::frmH_SF_NH(Database &db, qint64 headingId, const QString &startCode, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_heading(headingId)
    , m_start(startCode)
{
    setObjectName(QStringLiteral("frmH_SF_NH"));
    setWindowTitle(LinkCaption);
    m_picker = new Z_Norek(this);
    m_picker->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    auto *buttons = new QHBoxLayout;
    QPushButton *save = AddFormButton(this, buttons, "cmdSave", Save);
    QPushButton *exit = AddFormButton(this, buttons, "cmdExit", Exit);
    connect(save, &QPushButton::clicked, this, &frmH_SF_NH::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_SF_NH::cmdExit_Click);
    // When the picker gives up the keyboard, the focus goes to the save button, so an account can
    // be linked without the mouse.
    connect(m_picker, &Z_Norek::KeyLost, save, [save] { save->setFocus(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addLayout(buttons);
    resize(8325 / 15, 1680 / 15);
}

void frmH_SF_NH::formLoad()
{
    ApplyFormSkin(this, 0);
    // A start code of "0" means that no account is proposed, so the picker gets an empty code.
    m_picker->SetCode_H(m_start == QLatin1String("0") ? QString() : m_start);
}

void frmH_SF_NH::cmdSave_Click()
{
    // Moving the focus here takes it away from the picker before its account is checked and read,
    // also when the save wasn't started by a click.
    if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
        b->setFocus();
    if (!m_picker->MSG_Is_End_Sath())
        return;
    QString error;
    switch (LinkSarfasl(m_db, m_heading, m_picker->ID_H().toLongLong(), nullptr, &error)) {
    case SarfaslLinkResult::Linked:
        m_linked = true;
        UnloadForm(this);
        return;
    case SarfaslLinkResult::Duplicate:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, windowTitle());
        return;
    case SarfaslLinkResult::NotLeaf:
        ShowMessage(ZText::LastLevelOnly, MessageType::Warning, windowTitle());
        return;
    case SarfaslLinkResult::NoAccount:
    case SarfaslLinkResult::NoHeading:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return;
    case SarfaslLinkResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("cmdSave_Click"), QString());
        return;
    }
}

void frmH_SF_NH::cmdExit_Click()
{
    UnloadForm(this);
}

bool ShowSarfaslLinkDialog(QWidget *owner, qint64 headingId, const QString &startCode)
{
    if (headingId == 0)
        return false;
    // The dialog lives on the stack, so linked() can still be asked after its window has closed.
    frmH_SF_NH dialog(AccountsConnection(), headingId, startCode, owner);
    ShowForm(&dialog, true);
    return dialog.linked();
}
