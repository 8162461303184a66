/*
 * Records one event on the received check CurCheckID with the date the user gives. formLoad loads
 * the check through L_Data, which also settles CheckOpName, the word used in the caption, the
 * button and the question. CmdVosol_Click asks for confirmation, checks the date and calls S_Data,
 * which packs the shared CheckState and CheckOpCode with the panel's generation into a
 * ReceivedCheckEvent. A refusal at any of these steps leaves the window open.
 */
#include "treasury/cash/frmK_Vvosol.h"

#include "core/Connections.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/ReceivedCheckWindows.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace T = ReceivedCheckText;

frmK_Vvosol::frmK_Vvosol(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Vvosol"));
    auto *grid = new QGridLayout(this);
    int row = m_panel.build(this, grid, 0);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    grid->addWidget(new QLabel(T::EventDateLabel, this), row, 0);
    grid->addWidget(m_date, row++, 1);
    m_vosol = new QPushButton(this);
    m_vosol->setObjectName(QStringLiteral("CmdVosol"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(m_vosol, row, 0);
    grid->addWidget(exit, row, 1);
    connect(m_date, &Z_Date::KeyLost, m_vosol, [this] { m_vosol->setFocus(); });
    connect(m_vosol, &QPushButton::clicked, this, [this] { CmdVosol_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_Vvosol::formLoad()
{
    // Has to run first: it may replace CheckOpName, from which the button text and the caption are
    // built.
    L_Data();
    m_vosol->setText(CheckOpName);
    setWindowTitle(T::Announce + CheckOpName);
    m_date->SetText(Today);
    FormBase::formLoad();
}

void frmK_Vvosol::L_Data()
{
    const bool found = m_panel.load(CurCheckID);
    // When the check is not found the window still opens, but with the event button off.
    m_vosol->setEnabled(found);
    // An empty word leaves CheckOpName as it was before the window opened.
    const QString word = ReceivedCheckOpName(CheckState, CheckOpCode);
    if (!word.isEmpty())
        CheckOpName = word;
}

void frmK_Vvosol::CmdVosol_Click()
{
    if (ShowMessage(T::AskEventStart + CheckOpName + T::AskEventMiddle + CheckPrintBuffer.Amount + T::AskEventEnd,
                    MessageType::WarningQuestion, windowTitle()) != AnswerYes)
        return;
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (!S_Data())
        return;
    ShowMessage(T::Saved, MessageType::Notice, windowTitle());
    UnloadForm(this);
}

bool frmK_Vvosol::S_Data()
{
    // Cleared before the attempt so that a value left by an earlier event is not taken for this
    // one's.
    KhazanehChanged = false;
    ReceivedCheckEvent e;
    e.checkId = CurCheckID;
    // State and generation are those loaded into the window, so the event is recorded against what
    // the user saw.
    e.shownState = CheckState;
    e.shownGeneration = m_panel.generation;
    e.newState = CheckOpCode;
    e.date = m_date->Text();
    return RecordShownCheckEvent(e, windowTitle());
}
