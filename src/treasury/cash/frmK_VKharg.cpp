/*
 * Builds the window that hands the received check CurCheckID to a receiver and turns its fields
 * into one event for ConfirmShownCheckEvent. Loading fills the panel, and the panel's state and
 * generation later travel back in that event, so it describes the check as the user saw it. The
 * sub-heading depends on the account, so its ID_H is set both when it gains focus and again just
 * before the save. CurCheckID is shared working state, read at load and once more at save, so it
 * must not change while the window is open.
 */
#include "treasury/cash/frmK_VKharg.h"

#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/ReceivedCheckWindows.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace T = ReceivedCheckText;

frmK_VKharg::frmK_VKharg(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_VKharg"));
    setWindowTitle(T::HandOverCaption);
    auto *grid = new QGridLayout(this);
    // The panel takes the top rows of the grid; build returns the row where this window's own
    // fields continue.
    int row = m_panel.build(this, grid, 0);
    m_account = new Z_Norek(this);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(this);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    // The receiver takes the place of the frame that shows it elsewhere.
    auto *receiver = new QGroupBox(T::ReceiverFrame, this);
    auto *g = new QVBoxLayout(receiver);
    g->addWidget(m_account);
    g->addWidget(m_heading);
    g->addWidget(m_project);
    grid->addWidget(receiver, row++, 0, 1, 2);
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setMaxLength(50);
    // Column 0 is the right edge: each label on the right of its box.
    grid->addWidget(new QLabel(T::RemarksLabel, this), row, 0);
    grid->addWidget(m_text, row++, 1);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    grid->addWidget(new QLabel(T::DateLabel, this), row, 0);
    grid->addWidget(m_date, row++, 1);
    m_save = new QPushButton(T::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(m_save, row, 0);
    grid->addWidget(exit, row, 1);
    connect(m_account, &Z_Norek::KeyLost, this, [this] { m_heading->setFocus(); });
    // The sub-heading offers the chosen account's headings from the moment
    // it is entered, however the focus got there.
    m_heading->codeBox()->installEventFilter(this);
    m_heading->nameBox()->installEventFilter(this);
    connect(m_heading, &Z_Sarfasl::KeyLost, this, [this] { m_project->setFocus(); });
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_text->setFocus(); });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_save->setFocus(); });
    // The box handles Enter itself: returnPressed goes straight to the save button and passes over
    // the date, which already holds Today.
    m_text->setProperty("mvOwnEnter", true);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_VKharg::formLoad()
{
    m_date->SetText(Today);
    L_Data();
    FormBase::formLoad();
}

void frmK_VKharg::L_Data()
{
    // When load returns false the save button is disabled, which closes the click path to
    // cmdSave_Click.
    m_save->setEnabled(m_panel.load(CurCheckID));
}

bool frmK_VKharg::eventFilter(QObject *watched, QEvent *event)
{
    // Focus lands on the picker's two inner boxes, not on the picker itself, so both are watched.
    // The event still goes on to the base class.
    if (event->type() == QEvent::FocusIn && (watched == m_heading->codeBox() || watched == m_heading->nameBox()))
        m_heading->SetID_H(m_account->ID_H());
    return FormBase::eventFilter(watched, event);
}

void frmK_VKharg::cmdSave_Click()
{
    // The picker's name shows only for a valid account.
    if (m_account->Text().isEmpty()) {
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_account->setFocus();
        return;
    }
    // The account can change after the sub-heading last had focus, for example when the user picks
    // another account and clicks save directly. This must come before the sub-heading is checked.
    m_heading->SetID_H(m_account->ID_H());
    if (!m_heading->MSG_Empty_ID_SF())
        return;
    ConfirmShownCheckEvent(this, shownEvent());
}

ReceivedCheckEvent frmK_VKharg::shownEvent() const
{
    ReceivedCheckEvent e;
    e.checkId = CurCheckID;
    // State and generation are the ones the panel loaded, not a fresh reading, so a change made
    // since then can be told apart from what was shown.
    e.shownState = m_panel.state;
    e.shownGeneration = m_panel.generation;
    e.newState = 21;
    e.date = m_date->Text();
    e.text = m_text->text();
    e.receiver = {m_account->ID_H().toLongLong(), m_heading->ID_SFH().toLongLong()};
    // An empty id converts to 0, so a project left blank travels as 0.
    e.projectId = m_project->ID_Pr().toLongLong();
    return e;
}
