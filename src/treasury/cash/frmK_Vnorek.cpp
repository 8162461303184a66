/*
 * Records that a received check goes to a bank account. The check comes from the shared
 * CurCheckID, and the panel loads it together with the state and generation that are later sent
 * along with the save. The account can be given by typing its number or by picking it from the
 * list, and numberLeft brings the two together before anything is saved. Saving builds one event
 * with the new state 31 and hands it to ConfirmShownCheckEvent.
 */
#include "treasury/cash/frmK_Vnorek.h"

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
#include "treasury/checks/BankNumberBox.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = ReceivedCheckText;

namespace {
constexpr int BankAccountList = 1;
}

frmK_Vnorek::frmK_Vnorek(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Vnorek"));
    auto *grid = new QGridLayout(this);
    // The panel takes the first rows of the layout and returns the next free one, from which the
    // window's own fields go on.
    int row = m_panel.build(this, grid, 0);
    auto *receiver = new QGroupBox(T::ReceiverFrame, this);
    auto *g = new QGridLayout(receiver);
    m_number = new QLineEdit(receiver);
    m_number->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_number->setMaxLength(15);
    m_bank = new QComboBox(receiver);
    m_bank->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // Column 0 is the right edge: each label on the right of its box.
    g->addWidget(new QLabel(T::AccountNumberLabel, receiver), 0, 0);
    g->addWidget(m_number, 0, 1);
    g->addWidget(new QLabel(T::AccountNameLabel, receiver), 1, 0);
    g->addWidget(m_bank, 1, 1);
    grid->addWidget(receiver, row++, 0, 1, 2);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    grid->addWidget(new QLabel(T::EventDateLabel, this), row, 0);
    grid->addWidget(m_date, row++, 1);
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_text->setMaxLength(20);
    grid->addWidget(new QLabel(T::RemarksLabel, this), row, 0);
    grid->addWidget(m_text, row++, 1);
    m_save = new QPushButton(T::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(m_save, row, 0);
    grid->addWidget(exit, row, 1);

    // The number and the list follow each other; the list's id is what is saved.
    connect(m_bank, &QComboBox::activated, this, [this] {
        m_number->setText(MDL_Find_Data(FiscalConnection(), QStringLiteral("SELECT NNorek FROM CH_Bank WHERE ID_B = ?"),
                                        {ComboId(m_bank)})
                              .toString());
    });
    m_number->setProperty("mvOwnEnter", true);
    m_text->setProperty("mvOwnEnter", true);
    // This signal comes on Enter as well as when the box loses the focus, so a typed number is
    // looked up however the user leaves it.
    connect(m_number, &QLineEdit::editingFinished, this, [this] { numberLeft(); });
    connect(m_number, &QLineEdit::returnPressed, this, [this] {
        m_bank->setFocus();
        m_bank->showPopup();
    });
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (!m_text->text().isEmpty())
            m_save->setFocus();
    });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_Vnorek::formLoad()
{
    // Only a starting value: L_Data replaces it with the date the check was received when the
    // check is found, so the two calls must keep this order.
    m_date->SetText(Today);
    L_Data();
    MDL_Fill_Combox(m_bank, FiscalConnection(), 0, BankAccountList);
    // Filling the list must not choose an account by itself. The user has to pick one or type its
    // number.
    m_bank->setCurrentIndex(-1);
    setWindowTitle(T::ToBankCaption);
    FormBase::formLoad();
}

// Saving is possible only once the panel has loaded the check, because the event takes its state
// and generation from there.
void frmK_Vnorek::L_Data()
{
    const bool found = m_panel.load(CurCheckID);
    m_save->setEnabled(found);
    if (found)
        m_date->SetText(m_panel.dateReceived);
}

// Matches the list to the typed number and returns false when that fails, which stops the save. A
// number whose leading value is 0 is not looked up, so the account chosen in the list stands.
bool frmK_Vnorek::numberLeft()
{
    if (LeadingValue(m_number->text()) == 0)
        return true;
    return ChooseBankByTypedNumber(m_number, m_bank, FiscalConnection(), windowTitle());
}

void frmK_Vnorek::cmdSave_Click()
{
    // The number is matched again here, before the fields are checked and the event is built, so
    // that the account id read from the list belongs to the number in the box.
    if (!numberLeft())
        return;
    if (!ValidateField(m_number, 0) || !ValidateField(m_bank, 0))
        return;
    ConfirmShownCheckEvent(this, shownEvent());
}

// Collects the event from the window as it stands. The state and generation are those loaded by
// the panel, not fresh ones, so the event says what the user was looking at.
ReceivedCheckEvent frmK_Vnorek::shownEvent() const
{
    ReceivedCheckEvent e;
    e.checkId = CurCheckID;
    e.shownState = m_panel.state;
    e.shownGeneration = m_panel.generation;
    // In the register a check in state 31 can still be collected, returned, lost or voided, but no
    // longer handed over or sent to a bank.
    e.newState = 31;
    e.date = m_date->Text();
    e.text = m_text->text();
    e.bankAccountId = ComboId(m_bank).toLongLong();
    return e;
}
