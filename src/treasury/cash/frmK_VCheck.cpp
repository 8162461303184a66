/*
 * Entry window for received checks, one after another. formLoad starts a new check or, when the
 * global EditVCheckID holds an id, loads that one; cmdSave_Click checks the fields, S_Data stores
 * the check, the receipt is shown, and prepareNext clears the form for the next check. m_editId
 * and m_generation describe the row being edited and are both 0 for a new check, so they must be
 * reset together. m_filling keeps boxChosen quiet while the code itself moves the box list.
 */
#include "treasury/cash/frmK_VCheck.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/ReceivedCheckWindows.h"
#include "treasury/cash/engine/ReceivedCheckRegister.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/frmK_Resid.h"
#include "treasury/checks/frmK_Taghvim.h"
#include "ui/ComboFill.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace T = ReceivedCheckText;

namespace {

// Null becomes 0, the value for "none" in the ids of a ReceivedCheck.
qint64 idOf(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// The reverse of idOf: an id of 0 or below becomes null, which is how a picker is told to hold
// nothing. An id of 7 passes through both and stays 7, and 0 comes back as 0.
QVariant optionalId(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

frmK_VCheck::frmK_VCheck(QWidget *parent)
    : frmK_VCheck(FiscalConnection(), parent)
{
}

// m_db is kept as a reference, so the database has to outlive the window. The lists and the check
// are read in formLoad, not here.
frmK_VCheck::frmK_VCheck(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_periodUse(T::ReceiveCaption)
{
    setObjectName(QStringLiteral("frmK_VCheck"));
    setWindowTitle(T::ReceiveCaption);
    auto *grid = new QGridLayout(this);
    // The index is both part of the object name and the slot in m_txt: 0 account number, 1 branch,
    // 2 serial, 3 box code, 4 description, 5 atf. Most calls below ignore the returned pointer and
    // reach the edit through its slot, so each slot must be filled before it is laid out or
    // connected.
    const auto text = [this](int index, int length, QWidget *owner) {
        auto *b = new QLineEdit(owner);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        m_txt[size_t(index)] = b;
        return b;
    };
    // Index 0 belongs to the bank list and 1 to the box list; the same number tells CmdFindB_Click
    // which window to open and which list to refill.
    const auto finder = [this](int index, QWidget *owner) {
        auto *b = new QPushButton(QStringLiteral("..."), owner);
        b->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), index));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, index] { CmdFindB_Click(index); });
        return b;
    };

    auto *checkFrame = new QGroupBox(T::ReceivedCheckFrame, this);
    auto *cg = new QGridLayout(checkFrame);
    text(0, 15, checkFrame);
    m_bank = new QComboBox(checkFrame);
    m_bank->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    text(1, 30, checkFrame);
    text(2, 10, checkFrame);
    cg->addWidget(m_txt[0], 0, 0, 1, 2);
    cg->addWidget(new QLabel(T::AccountNumberLabel, checkFrame), 0, 2);
    cg->addWidget(finder(0, checkFrame), 1, 0);
    cg->addWidget(m_bank, 1, 1);
    cg->addWidget(new QLabel(T::BankNameLabel, checkFrame), 1, 2);
    cg->addWidget(m_txt[1], 2, 0, 1, 2);
    cg->addWidget(new QLabel(T::BranchLabel, checkFrame), 2, 2);
    cg->addWidget(m_txt[2], 3, 0, 1, 2);
    cg->addWidget(new QLabel(T::SerialLabel, checkFrame), 3, 2);
    // The width goes to the bank's name, not to its "..." button.
    cg->setColumnStretch(1, 1);

    auto *payerFrame = new QGroupBox(T::PayerFrame, this);
    auto *pg = new QGridLayout(payerFrame);
    m_account = new Z_Norek(payerFrame);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(payerFrame);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(payerFrame);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_cost = new Z_Hazine(payerFrame);
    m_cost->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    pg->addWidget(m_account, 0, 0);
    pg->addWidget(m_heading, 1, 0);
    pg->addWidget(m_project, 2, 0);
    pg->addWidget(m_cost, 3, 0);

    auto *boxFrame = new QGroupBox(T::ReceivingBoxFrame, this);
    auto *bg = new QGridLayout(boxFrame);
    text(3, 15, boxFrame);
    m_box = new QComboBox(boxFrame);
    m_box->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    bg->addWidget(m_txt[3], 0, 0, 1, 2);
    bg->addWidget(new QLabel(T::BoxCodeLabel, boxFrame), 0, 2);
    bg->addWidget(finder(1, boxFrame), 1, 0);
    bg->addWidget(m_box, 1, 1);
    bg->addWidget(new QLabel(T::BoxNameLabel, boxFrame), 1, 2);
    bg->setColumnStretch(1, 1);

    auto *amountFrame = new QGroupBox(T::AmountDateFrame, this);
    auto *ag = new QGridLayout(amountFrame);
    m_price = new Z_Price(amountFrame);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_words = new QLabel(amountFrame);
    m_words->setObjectName(QStringLiteral("LblPrice"));
    m_words->setWordWrap(true);
    m_received = new Z_Date(amountFrame);
    m_received->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_due = new Z_Date(amountFrame);
    m_due->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 1));
    auto *calendar = new QPushButton(QStringLiteral("..."), amountFrame);
    calendar->setObjectName(QStringLiteral("cmdTaghvim"));
    calendar->setAutoDefault(false);
    ag->addWidget(new QLabel(T::Rial, amountFrame), 0, 0);
    ag->addWidget(m_price, 0, 1);
    ag->addWidget(new QLabel(T::AmountLabel, amountFrame), 0, 2);
    ag->addWidget(m_words, 1, 0, 1, 3);
    ag->addWidget(m_received, 2, 1);
    ag->addWidget(new QLabel(T::DateLabel, amountFrame), 2, 2);
    ag->addWidget(calendar, 3, 0);
    ag->addWidget(m_due, 3, 1);
    ag->addWidget(new QLabel(T::DueDateLabel, amountFrame), 3, 2);

    text(4, 50, this);
    text(5, 5, this);
    auto *instalment = new QPushButton(QStringLiteral("..."), this);
    instalment->setObjectName(QStringLiteral("CmdNew"));
    instalment->setAutoDefault(false);
    m_save = new QPushButton(T::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_save->setAutoDefault(false);
    m_exit = new QPushButton(T::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->setAutoDefault(false);

    // The increment sits on the second frame of each line, so the two frames share a row.
    int row = 0;
    grid->addWidget(checkFrame, row, 1);
    grid->addWidget(payerFrame, row++, 0);
    grid->addWidget(boxFrame, row, 1);
    grid->addWidget(amountFrame, row++, 0);
    // Created without a parent; the main grid takes it over in addLayout. Its widgets already
    // belong to the form.
    auto *bottom = new QGridLayout;
    bottom->addWidget(m_txt[4], 0, 0, 1, 3);
    bottom->addWidget(new QLabel(T::BabatLabel, this), 0, 3);
    bottom->addWidget(instalment, 1, 0);
    bottom->addWidget(m_txt[5], 1, 1, 1, 2);
    bottom->addWidget(new QLabel(T::AtfLabel, this), 1, 3);
    bottom->addWidget(m_exit, 2, 0);
    bottom->addWidget(m_save, 2, 1);
    grid->addLayout(bottom, row++, 0, 1, 2);

    // The box code and the atf are converted to numbers later; the account number is stored as
    // text.
    SetKeyFilter(m_txt[0], KeyFilter::Decimal);
    SetKeyFilter(m_txt[3], KeyFilter::Decimal);
    SetKeyFilter(m_txt[5], KeyFilter::Decimal);

    // Enter moves through the fields in the order the user fills them.
    for (QLineEdit *box : m_txt)
        box->setProperty("mvOwnEnter", true);
    // An empty field keeps the focus. Otherwise the bank list is opened at once, so the user can
    // choose without another key.
    connect(m_txt[0], &QLineEdit::returnPressed, this, [this] {
        if (m_txt[0]->text().isEmpty())
            return;
        m_bank->setFocus();
        m_bank->showPopup();
    });
    // activated is emitted only for a choice made by the user, so filling or selecting by code
    // does not move the focus. Enter on the list is handled separately and leads to the same
    // field.
    connect(m_bank, &QComboBox::activated, this, [this] { m_txt[1]->setFocus(); });
    OnEnter(m_bank, [this] { m_txt[1]->setFocus(); });
    connect(m_txt[1], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[1]->text().isEmpty())
            m_txt[2]->setFocus();
    });
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[2]->text().isEmpty())
            m_account->setFocus();
    });
    connect(m_account, &Z_Norek::KeyLost, this, [this] { m_heading->setFocus(); });
    // Keeps the heading picker on the chosen account, since the payer is saved from both pickers
    // together.
    connect(m_account, &Z_Norek::Change, this, [this] { m_heading->SetID_H(m_account->ID_H()); });
    // The project picker is passed over when the lookup reports no rows for it.
    connect(m_heading, &Z_Sarfasl::KeyLost, this, [this] {
        const HasRows projects = HasProjectOrHazine(m_db, 0);
        if (projects.has)
            m_project->setFocus();
        else
            m_cost->setFocus();
    });
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_cost->setFocus(); });
    connect(m_cost, &Z_Hazine::KeyLost, this, [this] { m_txt[3]->setFocus(); });
    // editingFinished comes on Enter and on leaving the field by mouse or Tab, so the box follows
    // the typed code in either case. The returnPressed handler only moves the focus.
    connect(m_txt[3], &QLineEdit::editingFinished, this, [this] { boxCodeLeft(); });
    connect(m_txt[3], &QLineEdit::returnPressed, this, [this] {
        m_box->setFocus();
        m_box->showPopup();
    });
    // This signal also comes when the code changes the index, and boxChosen sorts those calls out
    // with m_filling. The focus step hangs on activated instead, so that loading a check does not
    // pull the focus to the amount.
    connect(m_box, &QComboBox::currentIndexChanged, this, [this] { boxChosen(); });
    connect(m_box, &QComboBox::activated, this, [this] { m_price->setFocus(); });
    OnEnter(m_box, [this] { m_price->setFocus(); });
    connect(m_price, &Z_Price::Change, this, [this] { m_words->setText(m_price->Horof()); });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_received->setFocus(); });
    connect(m_received, &Z_Date::KeyLost, this, [this] { m_due->setFocus(); });
    connect(m_due, &Z_Date::KeyLost, this, [this] { m_txt[4]->setFocus(); });
    // With text present Enter moves on. On an empty field it opens the picker, and the focus stays
    // so that the picked text can be changed; nothing is written when nothing was picked.
    connect(m_txt[4], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[4]->text().isEmpty()) {
            m_txt[5]->setFocus();
            return;
        }
        const QString picked = PickTShath(this);
        if (!picked.isEmpty())
            m_txt[4]->setText(picked);
    });
    connect(m_txt[5], &QLineEdit::returnPressed, this, [this] { m_save->setFocus(); });
    // The picker is given the due date now shown, and what it returns is written back to the same
    // field.
    connect(calendar, &QPushButton::clicked, this, [this] {
        QString date = m_due->Text();
        m_due->SetText(PickTaghvimDate(this, -1, date));
        if (m_txt[4]->isEnabled())
            m_txt[4]->setFocus();
    });
    connect(instalment, &QPushButton::clicked, this, &frmK_VCheck::CmdNew_Click);
    connect(m_save, &QPushButton::clicked, this, &frmK_VCheck::cmdSave_Click);
    connect(m_exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

// The lists are filled before L_Data, because showCheck selects the bank and the box by id in
// them. Today's dates are starting values that a loaded check overwrites.
void frmK_VCheck::formLoad()
{
    FormBase::formLoad();
    fillBanks();
    fillBoxes();
    m_received->SetText(Today);
    m_due->SetText(Today);
    m_editId = EditVCheckID;
    // L_Data runs only when there is an id. If it returns false the window has turned into a new
    // entry, so it is given the next atf just like one opened without an id.
    if (m_editId == 0 || !L_Data())
        m_txt[5]->setText(QString::number(NextReceivedCheckAtf(m_db)));
    // The button is a local of the constructor and is found by its object name, so a rename there
    // has to be repeated here.
    findChild<QPushButton *>(QStringLiteral("CmdNew"))->setToolTip(T::Instalments);
}

// The global must not outlast the window: the next one to open reads it in formLoad and would
// start by editing this check again.
void frmK_VCheck::closeEvent(QCloseEvent *event)
{
    EditVCheckID = 0;
    FormBase::closeEvent(event);
}

// Needs no m_filling guard, as no handler is connected to index changes of the bank list.
void frmK_VCheck::fillBanks()
{
    MDL_Fill_Combox(m_bank, m_db, 0, 2);
    m_bank->setCurrentIndex(-1);
}

// Filling and clearing both can move the index; with m_filling set, boxChosen ignores that and the
// typed box code stays.
void frmK_VCheck::fillBoxes()
{
    m_filling = true;
    MDL_Fill_Combox(m_box, m_db, 0, 12);
    m_box->setCurrentIndex(-1);
    m_filling = false;
}

// Selects the box that belongs to a typed code. An empty or unreadable text and the code 0 leave
// the list alone. m_filling is set during the search so that boxChosen does not rewrite the code
// just typed.
void frmK_VCheck::boxCodeLeft()
{
    bool ok = false;
    const double code = m_txt[3]->text().toDouble(&ok);
    if (!ok || code == 0)
        return;
    m_filling = true;
    MDL_Find_Combox(m_box, m_db, QStringLiteral("SELECT ID_SB FROM K_Sandogh WHERE Code_SB = ? ORDER BY ID_SB"),
                    {code});
    m_filling = false;
}

// The opposite direction of boxCodeLeft: the chosen box supplies the code. Writing it with setText
// emits no editingFinished, so this does not lead back into boxCodeLeft. If the lookup gives
// nothing, the old code stays.
void frmK_VCheck::boxChosen()
{
    // The code follows the box chosen by its id, not by its title.
    if (m_filling)
        return;
    const qint64 box = idOf(ComboId(m_box));
    if (box <= 0)
        return;
    const QVariant code = MDL_Find_Data(m_db, QStringLiteral("SELECT Code_SB FROM K_Sandogh WHERE ID_SB = ?"), {box});
    if (!code.isNull())
        m_txt[3]->setText(QString::number(code.toDouble()));
}

// Shared by L_Data and CmdNew_Click. It writes the controls only; setting m_editId and
// m_generation is left to the caller. With withCostCentre false the cost picker keeps what it
// shows.
void frmK_VCheck::showCheck(const ReceivedCheck &c, const QString &boxCode, bool withCostCentre)
{
    m_txt[0]->setText(c.accountNumber);
    SelectComboId(m_bank, c.bankNameId);
    m_txt[1]->setText(c.branch);
    m_txt[2]->setText(c.serial);
    m_price->SetPrice(double(c.amount));
    m_words->setText(m_price->Horof());
    m_account->SetID_H(optionalId(c.payer.ID_H));
    m_received->SetText(c.dateReceived);
    m_due->SetText(c.dueDate);
    // The account goes to the heading picker directly and before the sub-heading, so the result
    // does not depend on a Change signal from m_account.
    m_heading->SetID_H(optionalId(c.payer.ID_H));
    m_heading->SetID_SFH(optionalId(c.payer.ID_SFH));
    m_txt[4]->setText(c.text);
    // An atf of 0 is shown as an empty field, and S_Data reads an empty field back as 0.
    m_txt[5]->setText(c.atf > 0 ? QString::number(c.atf) : QString());
    m_project->SetID_Pr(optionalId(c.projectId));
    if (withCostCentre)
        m_cost->SetID_Hz(optionalId(c.costCentreId));
    m_txt[3]->setText(boxCode);
    // The code was already written from the given text, so boxChosen is kept from looking it up
    // again. A box that is not in the list clears the selection, so that the box of a check shown
    // earlier is not left standing.
    m_filling = true;
    if (!SelectComboId(m_box, c.cashBoxId))
        m_box->setCurrentIndex(-1);
    m_filling = false;
}

// Returns true only when the stored check is on the screen. Otherwise the user has been told why
// and m_editId is 0, so a later save stores a new check.
bool frmK_VCheck::L_Data()
{
    StoredReceivedCheck s;
    const DbResult r = LoadReceivedCheck(m_db, m_editId, &s);
    if (!r) {
        HandleDbError(this, r.error, m_db.dialect(), QStringLiteral("frmK_VCheck.L_Data"), r.sql);
        m_editId = 0;
        return false;
    }
    // Gone, or moved on from the cash box, since the register was read: the
    // window offers a new check instead.
    if (!r.found || s.state != 11) {
        ShowMessage(T::CheckGone, MessageType::Warning, windowTitle());
        m_editId = 0;
        EditVCheckID = 0;
        return false;
    }
    showCheck(s.check, s.cashBoxCode, true);
    // Sent back in shownGeneration on save, which tells SaveReceivedCheck the state of the row the
    // user was looking at.
    m_generation = s.check.shownGeneration;
    // A check without a ledger voucher skips the test. When the test holds, the window is made
    // read-only and only then is the exit button enabled again, so that it can still be closed.
    if (s.ledgerVoucherId > 0 && IsSanadDaem(s.ledgerVoucherId)) {
        ToggleEditMode(this);
        m_exit->setEnabled(true);
    }
    return true;
}

// Fills the form for a further check from the newest stored one, as worked out by NextInstalment.
// The box code is taken over, while the cost picker is left alone. Until the source has been read
// in full nothing on the form changes.
void frmK_VCheck::CmdNew_Click()
{
    const DbResult newest = NewestReceivedCheck(m_db);
    if (!newest) {
        HandleDbError(this, newest.error, m_db.dialect(), QStringLiteral("frmK_VCheck.CmdNew"), newest.sql);
        return;
    }
    if (!newest.found)
        return; // nothing received yet: nothing to copy
    StoredReceivedCheck s;
    const DbResult r = LoadReceivedCheck(m_db, newest.toInt(0), &s);
    if (!r || !r.found)
        return;
    const ReceivedCheck next = NextInstalment(s.check);
    showCheck(next, s.cashBoxCode, false);
    // The copy is a new check. Without these resets, saving it would go to the row that was being
    // edited before the button was pressed.
    m_editId = 0;
    EditVCheckID = 0;
    m_generation = 0;
}

// The list is reread after the opened window, so that new entries appear. That also clears its
// selection, and the bank or box has to be chosen again.
void frmK_VCheck::CmdFindB_Click(int index)
{
    const QString target = index == 0 ? QStringLiteral("frmK_TBank") : QStringLiteral("frmK_Sandogh");
    if (ActionOpener open = FindOpener(target))
        open(this, true, 0);
    if (index == 0)
        fillBanks();
    else
        fillBoxes();
}

// Checks and questions all come before S_Data, and the first one to fail or be declined leaves the
// form as it is with nothing stored. After a save the receipt is shown and the form is made ready
// for the next check.
void frmK_VCheck::cmdSave_Click()
{
    // The casts give the list a single element type, because line edits and a combo box have no
    // common type the compiler would deduce by itself.
    for (QObject *required : {static_cast<QObject *>(m_txt[0]), static_cast<QObject *>(m_bank),
                              static_cast<QObject *>(m_txt[1]), static_cast<QObject *>(m_txt[2])})
        if (!ValidateField(required, 0))
            return;
    // The picker shows a name only for an account it found.
    if (m_account->Text().isEmpty()) {
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_account->setFocus();
        return;
    }
    // Set again before the check, so that it judges the account shown now.
    m_heading->SetID_H(m_account->ID_H());
    if (!m_heading->MSG_Empty_ID_SF())
        return;
    if (!ValidateField(m_box, 0))
        return;
    if (m_price->Price() < 0.001) {
        ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, windowTitle());
        m_price->setFocus();
        return;
    }
    const QVariant repeated =
        MDL_Find_Data(m_db, QStringLiteral("SELECT ID_CV FROM K_VCheck WHERE Serial = ?"), {m_txt[2]->text()});
    // A serial already in the register is a question and not a refusal: with yes the save goes on.
    if (!repeated.isNull() && ShowMessage(T::RepeatedSerial, MessageType::WarningQuestion, windowTitle()) != AnswerYes)
        return;
    if (!CheckDateInDore(m_received->Text()))
        return;
    if (ShowMessage(T::AskReceiveStart + m_account->Text() + T::AskReceiveEnd, MessageType::Question,
                    QApplication::applicationDisplayName()) != AnswerYes)
        return;
    // S_Data has already shown the reason for a refusal, so this only stops; the fields stay for
    // correction.
    if (!S_Data())
        return;
    ShowMessage(T::Saved, MessageType::Notice, windowTitle());
    // Keeps the same check from being saved twice while its receipt is on the screen; prepareNext
    // enables the button again.
    m_save->setEnabled(false);

    // Filled while the controls still hold the saved check, since prepareNext clears them. The
    // reset drops what an earlier print left behind.
    CheckPrintBuffer.reset();
    // The number on the receipt is the voucher id that S_Data took from the save result, not the
    // id of the check.
    CheckPrintBuffer.DocNumber = QString::number(m_receipt);
    CheckPrintBuffer.AccountNumber = m_txt[0]->text();
    CheckPrintBuffer.BankBranch = m_bank->currentText() + QStringLiteral(" شعبه ") + m_txt[1]->text();
    // The cast matches the one in S_Data, so the receipt shows the stored amount. It also fixes
    // the format: 1500000 is written in full, where the double would give 1.5e+06.
    CheckPrintBuffer.Amount = QString::number(qint64(m_price->Price()));
    CheckPrintBuffer.Memo = m_txt[4]->text();
    // The payer is the sub-heading when one was chosen, else the account itself.
    CheckPrintBuffer.Payee = m_heading->Text().isEmpty() ? m_account->Text() : m_heading->Text();
    CheckPrintBuffer.CheckDate = m_due->Text();
    CheckPrintBuffer.Serial = m_txt[2]->text();
    ResidKind = ResidCheckReceived;
    ResidTitle = CheckPrintText::ResidTitleReceived;
    {
        // The receipt lives on the stack and is gone at the closing brace, before the form is
        // cleared, so ShowForm must not return while it is still open.
        frmK_Resid receipt(this);
        ShowForm(&receipt, true);
    }
    prepareNext();
}

// Builds the check from the controls, asks for the voucher and saves. m_receipt and
// KhazanehChanged are set only after a successful save; a refusal leaves m_editId and m_generation
// alone, so the corrected form is saved as the same new entry or edit.
bool frmK_VCheck::S_Data()
{
    ReceivedCheck c;
    // 0 stores a new check, any other id edits that row; m_generation belongs to the same row.
    c.checkId = m_editId;
    c.shownGeneration = m_generation;
    c.accountNumber = m_txt[0]->text();
    c.bankNameId = idOf(ComboId(m_bank));
    c.branch = m_txt[1]->text();
    c.serial = m_txt[2]->text();
    c.dateReceived = m_received->Text();
    c.amount = qint64(m_price->Price());
    c.dueDate = m_due->Text();
    c.atf = qint64(m_txt[5]->text().toDouble());
    c.text = m_txt[4]->text();
    // Filled by position: the account first, then the sub-heading, which is 0 when none was
    // chosen.
    c.payer = {idOf(m_account->ID_H()), idOf(m_heading->ID_SFH())};
    c.projectId = idOf(m_project->ID_Pr());
    c.costCentreId = idOf(m_cost->ID_Hz());
    c.cashBoxId = idOf(ComboId(m_box));
    c.userId = UserId;
    c.today = Today;
    // The ledger voucher is chosen before the save's transaction opens; an
    // edit proposes the voucher holding the receipt.
    const AutoSanadChoice choice =
        AskReceivedCheckVoucher(m_db, c.checkId, c.dateReceived, false, ProgramAutoSanadChooser());
    const ReceivedCheckResult r = SaveReceivedCheck(m_db, c, choice);
    if (!r) {
        TellReceivedCheckRefusal(r, windowTitle());
        return false;
    }
    ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
    m_receipt = r.voucher.sanadId;
    KhazanehChanged = true;
    return true;
}

// Puts the window back to a new entry, also after an edit, so the next save does not touch the
// check just stored. ClearForm runs first because the next atf is written into one of the fields
// it clears.
void frmK_VCheck::prepareNext()
{
    ClearForm(this);
    m_words->clear();
    m_bank->setCurrentIndex(-1);
    // Clearing the selection is not a choice of the user, so boxChosen is kept out of it.
    m_filling = true;
    m_box->setCurrentIndex(-1);
    m_filling = false;
    m_editId = 0;
    EditVCheckID = 0;
    m_generation = 0;
    m_txt[5]->setText(QString::number(NextReceivedCheckAtf(m_db)));
    m_save->setEnabled(true);
    m_txt[0]->setFocus();
}
