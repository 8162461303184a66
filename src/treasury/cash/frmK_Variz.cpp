/*
 * Enters a bank deposit, new or existing, and stays open for the next one after a save. m_curId
 * decides the mode: 0 writes a new deposit, another id rewrites that one, and m_loaded keeps the
 * deposit as it was read so that the save can hand it back to the engine. cmdSave_Click runs the
 * field checks and the question, then S_Data gathers the fields, has the ledger voucher chosen and
 * saves. After a commit S_Data returns the window to the new-deposit mode before cmdSave_Click
 * clears the fields.
 */
#include "treasury/cash/frmK_Variz.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/ReceivedCheckWindows.h"
#include "treasury/checks/BankNumberBox.h"
#include "ui/ComboFill.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/WindowOpeners.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CashTexts;

namespace {

constexpr int BankAccountList = 1;

// A null id becomes 0, the value a Deposit carries for no project or sub-heading. LoadVariz goes
// the other way and turns 0 back into a null id for the pickers.
qint64 idOf(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

// Uses the pickers' connection, which is dereferenced at once, so it must exist before the window
// is created.
frmK_Variz::frmK_Variz(qint64 editId, QWidget *parent)
    : frmK_Variz(*PickerData::connection(), editId, parent)
{
}

// Keeps a reference to db, so the database object must outlive the window. The id is just stored
// here; reading the deposit waits for formLoad.
frmK_Variz::frmK_Variz(Database &db, qint64 editId, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_periodUse(VarizCaption)
    , m_curId(editId)
{
    setObjectName(QStringLiteral("frmK_Variz"));
    setWindowTitle(VarizCaption);
    auto *grid = new QGridLayout(this);

    auto *party = new QGroupBox(DepositorFrame, this);
    auto *partyGrid = new QGridLayout(party);
    m_account = new Z_Norek(party);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(party);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(party);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    partyGrid->addWidget(m_account, 0, 0);
    partyGrid->addWidget(m_heading, 1, 0);
    partyGrid->addWidget(m_project, 2, 0);

    // The index goes into the control-array name and the length limits the input: text(1, 50)
    // makes TxT number 1 with at most 50 characters.
    const auto text = [this](int index, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        return b;
    };
    auto *bank = new QGroupBox(BankAccountFrame, this);
    auto *bankGrid = new QGridLayout(bank);
    m_number = text(0, 15);
    // The helper makes the window the parent, so this box is moved into the bank frame.
    m_number->setParent(bank);
    m_banks = new QComboBox(bank);
    m_banks->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    auto *find = new QPushButton(QStringLiteral("..."), bank);
    find->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), 0));
    // In a dialog, Enter in a field can press an auto-default button. Here Enter moves the focus
    // instead, so the buttons switch that off.
    find->setAutoDefault(false);
    // Column 0 is the right edge: each label on the right of its box.
    bankGrid->addWidget(new QLabel(AccountNumberLabel, bank), 0, 0);
    bankGrid->addWidget(m_number, 0, 1);
    bankGrid->addWidget(new QLabel(BankNameLabel, bank), 1, 0);
    bankGrid->addWidget(m_banks, 1, 1);
    bankGrid->addWidget(find, 1, 2);

    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("LblPrice"));
    m_words->setWordWrap(true);
    m_slip = text(1, 50);
    SetKeyFilter(m_slip, KeyFilter::Digits);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_text = text(2, 50);
    m_save = new QPushButton(Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_save->setAutoDefault(false);
    m_exit = new QPushButton(Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->setAutoDefault(false);

    int row = 0;
    grid->addWidget(party, row++, 0, 1, 3);
    grid->addWidget(bank, row++, 0, 1, 3);
    grid->addWidget(new QLabel(AmountLabel, this), row, 0);
    grid->addWidget(m_price, row, 1);
    grid->addWidget(new QLabel(Rial, this), row++, 2);
    grid->addWidget(m_words, row++, 0, 1, 3);
    grid->addWidget(new QLabel(SlipLabel, this), row, 0);
    grid->addWidget(m_slip, row++, 1);
    grid->addWidget(new QLabel(DateLabel, this), row, 0);
    grid->addWidget(m_date, row++, 1);
    grid->addWidget(new QLabel(RemarksLabel, this), row, 0);
    grid->addWidget(m_text, row++, 1, 1, 2);
    grid->addWidget(m_save, row, 1);
    grid->addWidget(m_exit, row, 0);

    // Keeps the sub-heading on the account now chosen. With m_heading as the context object, the
    // connection ends when that picker is destroyed.
    connect(m_account, &Z_Norek::Change, m_heading, [this] { m_heading->SetID_H(m_account->ID_H()); });
    connect(m_account, &Z_Norek::KeyLost, this, [this] { m_heading->setFocus(); });
    connect(m_heading, &Z_Sarfasl::KeyLost, this, [this] {
        if (HasProjectOrHazine(m_db, 0).has)
            m_project->setFocus();
        else
            m_number->setFocus();
    });
    // From here the bank number, bank list, amount, date, slip and remarks follow in turn. The
    // slip comes after the date.
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_number->setFocus(); });
    connect(m_price, &Z_Price::Change, this, [this] { m_words->setText(m_price->Horof()); });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_date->setFocus(); });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_slip->setFocus(); });

    // The number and the list follow each other; the list's id is what is saved.
    m_number->setProperty("mvOwnEnter", true);
    // editingFinished comes with Enter as well as with loss of focus, so the number is matched to
    // the list whichever way the user leaves the box.
    connect(m_number, &QLineEdit::editingFinished, this, [this] { numberLeft(); });
    connect(m_number, &QLineEdit::returnPressed, this, [this] {
        m_banks->setFocus();
        m_banks->showPopup();
    });
    // activated comes from a choice by the user, not from setCurrentIndex, so code that selects a
    // bank itself has to call bankChosen, as LoadVariz does.
    connect(m_banks, &QComboBox::activated, this, [this] { bankChosen(); });
    // Enter in the list: drop it down while nothing is chosen, else on to the amount.
    m_banks->setProperty("mvOwnEnter", true);
    m_banks->installEventFilter(this);
    m_slip->setProperty("mvOwnEnter", true);
    connect(m_slip, &QLineEdit::returnPressed, this, [this] {
        if (!m_slip->text().isEmpty())
            m_text->setFocus();
    });
    m_text->setProperty("mvOwnEnter", true);
    // Enter on a filled remark goes to the save button. On an empty one it puts in what PickTShath
    // returns and leaves the focus, so the user can still edit the text before the next Enter.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (!m_text->text().isEmpty()) {
            m_save->setFocus();
            return;
        }
        m_text->setText(PickTShath(this));
    });
    connect(find, &QPushButton::clicked, this, [this] { CmdFindB_Click(0); });
    connect(m_save, &QPushButton::clicked, this, &frmK_Variz::cmdSave_Click);
    connect(m_exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

bool frmK_Variz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_banks && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out. Enter
        // with Shift or Ctrl is left to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (m_banks->currentIndex() < 0)
                m_banks->showPopup();
            else
                m_price->setFocus();
            // Consumes the key, so the list does not act on the same Enter after the focus has
            // moved.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmK_Variz::formLoad()
{
    setWindowTitle(VarizCaption);
    m_date->SetText(Today);
    ApplyFormSkin(this, FormSkin);
    // The list must be filled before LoadVariz runs, because that selects the deposit's bank in it
    // by id.
    fillBanks();
    if (m_curId > 0)
        LoadVariz(m_curId);
}

void frmK_Variz::fillBanks()
{
    MDL_Fill_Combox(m_banks, m_db, 0, BankAccountList);
    // Starts with no bank chosen, so a first row is not taken for the user's choice; the Enter
    // handling reads a negative index as still to be chosen.
    m_banks->setCurrentIndex(-1);
}

void frmK_Variz::bankChosen()
{
    // Writes the chosen account's number into the box. setText does not emit editingFinished, so
    // this does not set off numberLeft and the two cannot call each other in a loop.
    m_number->setText(
        MDL_Find_Data(m_db, QStringLiteral("SELECT NNorek FROM CH_Bank WHERE ID_B = ?"), {ComboId(m_banks)})
            .toString());
}

// Returns true when the caller may go on. A text with leading value 0 passes without a lookup, so
// leaving the box blank does not hold the user there; cmdSave_Click validates the box itself
// afterwards.
bool frmK_Variz::numberLeft()
{
    if (LeadingValue(m_number->text()) == 0)
        return true;
    return ChooseBankByTypedNumber(m_number, m_banks, m_db, windowTitle());
}

void frmK_Variz::LoadVariz(qint64 id)
{
    // Clears first, so a failed read or a deleted deposit leaves no earlier values on show.
    ClearForm(this);
    const LoadedDeposit loaded = LoadDeposit(m_db, id);
    if (!loaded.read) {
        HandleDbError(this, loaded.read.error, m_db.dialect(), QStringLiteral("frmK_Variz.LoadVariz"), loaded.read.sql);
        // With the id at 0 the window is one for a new deposit. If the id stayed, a later save
        // would be aimed at a deposit that was never read.
        m_curId = 0;
        return;
    }
    if (!loaded.found) {
        // Deleted on another workstation since the list was read.
        ShowMessage(DocumentGone, MessageType::Warning, windowTitle());
        m_curId = 0;
        return;
    }
    // Keeps the values as read, apart from the fields the user goes on to edit; S_Data passes them
    // to SaveDeposit.
    m_loaded = loaded.deposit;
    const Deposit &d = loaded.deposit;
    m_slip->setText(d.slip);
    m_date->SetText(d.date);
    m_price->SetPrice(double(d.amount));
    m_words->setText(m_price->Horof());
    m_text->setText(d.text);
    m_account->SetID_H(d.depositor.ID_H);
    // The account is set before the sub-heading because the sub-heading belongs to it.
    m_heading->SetID_H(d.depositor.ID_H);
    m_heading->SetID_SFH(d.depositor.ID_SFH > 0 ? QVariant(d.depositor.ID_SFH) : QVariant());
    m_project->SetID_Pr(d.projectId > 0 ? QVariant(d.projectId) : QVariant());
    // Selecting by id does not emit activated, so the number is filled in by hand once the bank is
    // found in the list.
    if (SelectComboId(m_banks, d.bankAccountId))
        bankChosen();
    // The voucher rewrites only its own two lines: with more the amount
    // stays as it is.
    m_price->SetLocked(loaded.sanadLines > 2);
    if (loaded.permanent) {
        ShowMessage(PermanentVoucher, MessageType::Warning, VoucherNumberTitle + QString::number(loaded.ledgerCode));
        // The two buttons are set after ToggleEditMode so that their final state does not depend
        // on what it did to them: save is off and exit still works.
        ToggleEditMode(this);
        m_save->setEnabled(false);
        m_exit->setEnabled(true);
    }
}

void frmK_Variz::CmdFindB_Click(int index)
{
    if (index != 0)
        return;
    if (ActionOpener open = FindOpener(QStringLiteral("frmK_HBank")))
        open(this, true, 0);
    // The bank window may have changed the accounts, so the list is read again. That also drops
    // the choice, and the number is cleared to agree with it.
    fillBanks();
    m_number->clear();
}

// Does no field checks of its own, so a caller must have made them, as cmdSave_Click does.
bool frmK_Variz::S_Data()
{
    Deposit d;
    d.depositId = m_curId;
    d.slip = m_slip->text();
    d.date = m_date->Text();
    d.amount = m_price->amount();
    d.text = m_text->text();
    d.bankAccountId = idOf(ComboId(m_banks));
    d.depositor = {idOf(m_account->ID_H()), idOf(m_heading->ID_SFH())};
    d.projectId = idOf(m_project->ID_Pr());
    d.userId = UserId;
    d.today = Today;
    // The ledger voucher is chosen before the save's transaction opens.
    const AutoSanadChoice choice = AskDepositVoucher(m_db, d.depositId, d.date, ProgramAutoSanadChooser());
    // An edit passes along the deposit as it was read; a new one has no earlier reading and passes
    // null.
    const DepositResult r = SaveDeposit(m_db, d, choice, d.depositId > 0 ? &m_loaded : nullptr);
    if (!r) {
        // A refusal returns before the resets below, so the id, the loaded values and the fields
        // stay and the user can correct them and save again.
        TellDepositRefusal(r, windowTitle());
        return false;
    }
    ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
    // Ends the edit: with the id left in place, the next deposit typed would overwrite this one.
    // The amount lock goes too, since it came from the old deposit's voucher having more than two
    // lines.
    m_curId = 0;
    m_loaded = Deposit();
    m_price->SetLocked(false);
    m_saved = true;
    return true;
}

// A failed check returns before anything is written, mostly with the focus on the field to fill.
// The question comes last, so the user confirms values that have passed.
void frmK_Variz::cmdSave_Click()
{
    // The account picker holds an account when it shows its name.
    if (m_account->Text().isEmpty()) {
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_account->setFocus();
        return;
    }
    m_heading->SetID_H(m_account->ID_H());
    if (!m_heading->MSG_Empty_ID_SF())
        return;
    // Matches the typed number to the list once more before both are validated, because S_Data
    // saves the list's id and not the number.
    if (!numberLeft())
        return;
    if (!ValidateField(m_number, 1))
        return;
    if (!ValidateField(m_banks, 0))
        return;
    // An amount of 0 or below is refused; 1 is the smallest whole amount that passes.
    if (m_price->amount() <= 0) {
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_price->setFocus();
        return;
    }
    if (!ValidateField(m_slip, 0))
        return;
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (ShowMessage(SaveQuestion, MessageType::Question, windowTitle()) != AnswerYes)
        return;
    // The fields are cleared further down, so a failed save keeps what was typed.
    if (!S_Data())
        return;
    ShowMessage(Saved, MessageType::Notice, windowTitle());
    ClearForm(this);
    // The words label and the date are set separately, so the old amount in words does not stay on
    // show and the next deposit starts with Today.
    m_words->clear();
    m_date->SetText(Today);
    // A disabled picker cannot take the focus, so the bank number gets it instead.
    if (m_account->isEnabled())
        m_account->setFocus();
    else
        m_number->setFocus();
}
