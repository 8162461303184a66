/*
 * Entry window for a single cash payment or receipt. The constructor builds the controls and the
 * Enter chain, and formLoad fills the box list and copies an existing document into the controls.
 * On save, cmdSave_Click checks the fields and S_Data packs them for SaveCashDocument; the same
 * controls are then read again to fill the global CheckPrintBuffer for the receipt window. m_curId
 * separates a new document (0) from an edit, m_loaded keeps the document as it was read, and
 * m_loading tells the box handler that the code, not the user, is moving the list.
 */
#include "treasury/cash/frmK_Naghd.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/PersianText.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/frmK_Resid.h"
#include "ui/ComboFill.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CashTexts;

namespace {

// A null value and one that is not a number both give 0, which stands for "none" in the ids this
// window collects.
qint64 idOf(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

// The connection pointer is dereferenced here, so it must be set before the window is made without
// an explicit database.
frmK_Naghd::frmK_Naghd(int kind, qint64 editId, QWidget *parent)
    : frmK_Naghd(*PickerData::connection(), kind, editId, parent)
{
}

// Builds and wires the controls; the document itself is read later, in formLoad. m_db is a
// reference, so the database has to outlive the window.
frmK_Naghd::frmK_Naghd(Database &db, int kind, qint64 editId, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_kind(kind)
    , m_curId(editId)
{
    setObjectName(QStringLiteral("frmK_Naghd"));
    setWindowTitle(NaghdCaption);
    auto *grid = new QGridLayout(this);

    m_partyFrame = new QGroupBox(this);
    auto *party = new QGridLayout(m_partyFrame);
    m_account = new Z_Norek(m_partyFrame);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(m_partyFrame);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(m_partyFrame);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_cost = new Z_Hazine(m_partyFrame);
    m_cost->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    party->addWidget(m_account, 0, 0);
    party->addWidget(m_heading, 1, 0);
    party->addWidget(m_project, 2, 0);
    party->addWidget(m_cost, 3, 0);

    m_boxFrame = new QGroupBox(this);
    auto *boxGrid = new QGridLayout(m_boxFrame);
    const auto text = [this](int index, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        return b;
    };
    m_boxCode = text(0, 15);
    m_boxes = new QComboBox(m_boxFrame);
    m_boxes->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    auto *find = new QPushButton(QStringLiteral("..."), m_boxFrame);
    find->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), 0));
    // From the right: caption, box, and the finder at the end of the list.
    boxGrid->addWidget(new QLabel(BoxCodeLabel, m_boxFrame), 0, 0);
    // The edit was created with the form as its parent; adding it to this layout moves it under
    // the group box.
    boxGrid->addWidget(m_boxCode, 0, 1, 1, 2);
    boxGrid->addWidget(new QLabel(BoxNameLabel, m_boxFrame), 1, 0);
    boxGrid->addWidget(m_boxes, 1, 1);
    boxGrid->addWidget(find, 1, 2);
    boxGrid->setColumnStretch(1, 1);

    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("LblPrice"));
    m_words->setWordWrap(true);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_babat = text(1, 50);
    m_tavasot = text(2, 50);
    m_save = new QPushButton(Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_exit = new QPushButton(Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));

    // The increment sits on the last widget of each line, so everything added before it shares
    // that row. A new widget in the middle of a line must use plain row.
    int row = 0;
    grid->addWidget(m_partyFrame, row++, 0, 1, 3);
    grid->addWidget(m_boxFrame, row++, 0, 1, 3);
    // Column 0 is the right edge: each label on the right of its box, and
    // the unit after the amount on its left.
    grid->addWidget(new QLabel(AmountLabel, this), row, 0);
    grid->addWidget(m_price, row, 1);
    grid->addWidget(new QLabel(Rial, this), row++, 2);
    grid->addWidget(m_words, row++, 0, 1, 3);
    grid->addWidget(new QLabel(DateLabel, this), row, 0);
    grid->addWidget(m_date, row++, 1);
    grid->addWidget(new QLabel(BabatLabel, this), row, 0);
    grid->addWidget(m_babat, row++, 1, 1, 2);
    grid->addWidget(new QLabel(TavasotLabel, this), row, 0);
    grid->addWidget(m_tavasot, row++, 1, 1, 2);
    grid->addWidget(m_save, row, 1);
    grid->addWidget(m_exit, row, 0);

    // Keeps both pickers on one account. S_Data takes the account from m_account and the
    // sub-heading from m_heading, so the two must not drift apart.
    connect(m_account, &Z_Norek::Change, m_heading, [this] { m_heading->SetID_H(m_account->ID_H()); });
    connect(m_price, &Z_Price::Change, this, [this] { m_words->setText(m_price->Horof()); });
    // Runs on Enter and also when the field is left by mouse or Tab. Text that is no whole number,
    // and the code 0, leave the list as it is. Choosing a box here ends in boxChosen, which writes
    // the code back with setText; that emits no editingFinished, so the two handlers do not call
    // each other in a circle.
    connect(m_boxCode, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const qint64 code = NormalizedInput(m_boxCode->text()).toLongLong(&ok);
        // The box chosen in the list stays while the code is its own.
        if (ok && code != 0 &&
            ChooseByTypedKey(m_boxes, m_db,
                             QStringLiteral("SELECT ID_SB FROM K_Sandogh WHERE Code_SB = ? ORDER BY ID_SB"),
                             {code}) == TypedKey::Several) {
            ShowMessage(SharedBoxCode, MessageType::Warning, windowTitle());
            m_boxes->setFocus();
        }
    });
    // A choice by the user replaces m_tavasot with the name stored for the box. While m_loading is
    // set the text is kept, because the change comes from filling or loading.
    connect(m_boxes, &QComboBox::currentIndexChanged, this, [this] { boxChosen(m_loading); });
    // Enter walks the document as it is filled in: party, box, amount,
    // date, description, and on to the save button.
    connect(m_account, &Z_Norek::KeyLost, this, [this] { m_heading->setFocus(); });
    // The project picker is visited only when the lookup reports rows for it; otherwise Enter goes
    // straight on to the cost picker. The lookup is repeated each time the heading is left.
    connect(m_heading, &Z_Sarfasl::KeyLost, this, [this] {
        if (HasProjectOrHazine(m_db, 0).has)
            m_project->setFocus();
        else
            m_cost->setFocus();
    });
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_cost->setFocus(); });
    connect(m_cost, &Z_Hazine::KeyLost, this, [this] { m_boxCode->setFocus(); });
    OnEnter(m_boxCode, [this] {
        m_boxes->setFocus();
        m_boxes->showPopup();
    });
    // Without a chosen box Enter does nothing, so the walk cannot pass the list by accident.
    OnEnter(m_boxes, [this] {
        if (m_boxes->currentIndex() >= 0)
            m_price->setFocus();
    });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_date->setFocus(); });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_babat->setFocus(); });
    // Enter on an empty description opens the picker, and the focus stays here so that the picked
    // text can still be changed. The next Enter finds text and moves on; if nothing was picked it
    // opens the picker again.
    OnEnter(m_babat, [this] {
        if (!m_babat->text().isEmpty()) {
            m_tavasot->setFocus();
            return;
        }
        m_babat->setText(PickTShath(this));
        m_babat->setFocus();
    });
    OnEnter(m_tavasot, [this] { m_save->setFocus(); });
    connect(find, &QPushButton::clicked, this, [this] { CmdFindB_Click(0); });
    connect(m_save, &QPushButton::clicked, this, &frmK_Naghd::cmdSave_Click);
    connect(m_exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    // In a dialog an auto-default button can be pressed by Enter in another field. With it off,
    // Enter serves the focus chain above and does not save or close early.
    m_exit->setAutoDefault(false);
    m_save->setAutoDefault(false);
}

// The order matters: the defaults and the box list come first, then loadNaghd writes the stored
// values over them and needs the list filled to select the box by its id. A kind other than the
// two handled here keeps the caption from the constructor and untitled frames.
void frmK_Naghd::formLoad()
{
    if (m_kind == CashPayment) {
        setWindowTitle(PaymentCaption);
        m_partyFrame->setTitle(PaymentPartyFrame);
        m_boxFrame->setTitle(PaymentBoxFrame);
    } else if (m_kind == CashReceipt) {
        setWindowTitle(ReceiptCaption);
        m_partyFrame->setTitle(ReceiptPartyFrame);
        m_boxFrame->setTitle(ReceiptBoxFrame);
        // Only a starting value: a stored document overwrites it, and so does a box chosen by the
        // user.
        m_tavasot->setText(ReceiptThrough);
    }
    ApplyFormSkin(this, FormSkin);
    fillBoxes();
    m_date->SetText(Today);
    if (m_curId > 0)
        loadNaghd(m_curId);
}

// Refills the list and leaves nothing selected. m_loading covers both steps because each of them
// can move the current index, and m_tavasot must survive that.
void frmK_Naghd::fillBoxes()
{
    m_loading = true;
    MDL_Fill_Combox(m_boxes, m_db, 0, 12);
    m_boxes->setCurrentIndex(-1);
    m_loading = false;
}

// Finds the box by its id, since titles need not be unique, and puts its code in the code field.
// With no box chosen, a failed read or a missing row, both text fields stay as they are.
void frmK_Naghd::boxChosen(bool keepTavasot)
{
    const qint64 box = idOf(ComboId(m_boxes));
    if (box <= 0)
        return;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT Code_SB, Name_SB FROM K_Sandogh WHERE ID_SB = ?"),
                            {box}) ||
        rs.isEof())
        return;
    m_boxCode->setText(QString::number(rs.value(0).toDouble()));
    if (!keepTavasot)
        m_tavasot->setText(rs.value(1).toString());
}

// Copies the stored document into the controls. A failed read and a missing row are told apart:
// the first shows the database error, the second means there is nothing left to edit.
void frmK_Naghd::loadNaghd(qint64 id)
{
    const LoadedCashDocument loaded = LoadCashDocument(m_db, id);
    if (!loaded.read) {
        HandleDbError(this, loaded.read.error, m_db.dialect(), QStringLiteral("frmK_Naghd.Load_Naghd"),
                      loaded.read.sql);
        return;
    }
    if (!loaded.found) {
        // Deleted on another workstation since the list was read.
        ShowMessage(DocumentGone, MessageType::Warning, windowTitle());
        // With the id at 0 the window goes on as a new document, and a later save no longer aims
        // at the missing row.
        m_curId = 0;
        return;
    }
    // Kept unchanged while the user edits, so that S_Data can hand the save the state this edit
    // started from.
    m_loaded = loaded.document;
    const CashDocument &d = loaded.document;
    m_price->SetPrice(double(d.amount));
    m_words->setText(m_price->Horof());
    m_date->SetText(d.date);
    m_babat->setText(d.babat);
    m_account->SetID_H(d.accountId);
    // The heading picker is given its account here directly, before its own id, so loading does
    // not rest on m_account emitting Change.
    m_heading->SetID_H(d.accountId);
    // The pickers take a null value for "none", so an id of 0 is turned into null here; idOf turns
    // it back into 0 when S_Data collects the document.
    m_heading->SetID_SFH(d.sarfaslLinkId > 0 ? QVariant(d.sarfaslLinkId) : QVariant());
    m_project->SetID_Pr(d.projectId > 0 ? QVariant(d.projectId) : QVariant());
    m_cost->SetID_Hz(d.costCentreId > 0 ? QVariant(d.costCentreId) : QVariant());
    m_loading = true;
    SelectComboId(m_boxes, d.boxId);
    m_loading = false;
    // Fills the code field without relying on the index signal; true keeps m_tavasot, which gets
    // its stored text on the next line.
    boxChosen(true);
    m_tavasot->setText(d.tavasot);
    // The treasury voucher rewrites only its first two lines: with more the
    // amount stays as it is.
    m_price->SetLocked(loaded.sanadLines > 2);
    if (loaded.permanent) {
        ShowMessage(PermanentVoucher, MessageType::Warning, VoucherNumberTitle + QString::number(loaded.ledgerCode));
        ToggleEditMode(this);
        // Comes after ToggleEditMode, so that a read-only window can still be closed with its own
        // button.
        m_exit->setEnabled(true);
    }
}

// Opens the cash box window and then rereads the list, so that boxes added or renamed there
// appear. The refill also drops the current choice, which has to be made again.
void frmK_Naghd::CmdFindB_Click(int index)
{
    if (index != 0)
        return;
    if (ActionOpener open = FindOpener(QStringLiteral("frmK_Sandogh")))
        open(this, true, 0);
    fillBoxes();
}

// Collects the controls, asks for the ledger voucher and saves. Any refusal is told to the user
// here and gives an empty string, so cmdSave_Click stops before the receipt and the window stays
// open with the entered values.
QString frmK_Naghd::S_Data()
{
    CashDocument d;
    d.id = m_curId;
    d.kind = m_kind;
    d.boxId = idOf(ComboId(m_boxes));
    d.amount = m_price->amount();
    d.date = m_date->Text();
    d.babat = m_babat->text();
    d.tavasot = m_tavasot->text();
    d.accountId = idOf(m_account->ID_H());
    d.sarfaslLinkId = idOf(m_heading->ID_SFH());
    d.projectId = idOf(m_project->ID_Pr());
    d.costCentreId = idOf(m_cost->ID_Hz());
    d.userId = UserId;
    // The ledger voucher is chosen before the save's transaction opens.
    const AutoSanadChoice choice = AskCashDocumentVoucher(m_db, d.id, d.kind, d.date, ProgramAutoSanadChooser());
    // The loaded document goes along only for an edit; a new one has no earlier state and passes
    // null.
    const CashResult r = SaveCashDocument(m_db, d, d.id > 0 ? &m_loaded : nullptr, choice, Today);
    if (!r) {
        switch (r.refusal) {
        case CashRefusal::NoCashAccount:
            ShowMessage(NoCashAccount, MessageType::Warning, windowTitle());
            break;
        case CashRefusal::BadCounter:
            ShowMessage(LastLevelOnly + QLatin1Char('\n') + HeadingNeeded, MessageType::Warning, windowTitle());
            break;
        case CashRefusal::Permanent:
            ShowMessage(PermanentVoucher, MessageType::Warning, windowTitle());
            break;
        case CashRefusal::Changed:
            ShowMessage(DocumentChanged, MessageType::Warning, windowTitle());
            break;
        case CashRefusal::NotFound:
            ShowMessage(DocumentGone, MessageType::Warning, windowTitle());
            break;
        case CashRefusal::NoBox:
            ShowMessage(BoxGone, MessageType::Warning, windowTitle());
            // The list still holds the box that was refused, so it is reread and the user has to
            // choose again.
            fillBoxes();
            m_boxes->setFocus();
            break;
        case CashRefusal::DatabaseError:
            HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("frmK_Naghd.S_Data"), r.failure.sql);
            break;
        default:
            break; // no voucher chosen: the user said so
        }
        return {};
    }
    ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
    // The document is finished: a further call would store a new one, so the lock that belonged to
    // the loaded document is lifted as well.
    m_curId = 0;
    m_price->SetLocked(false);
    m_saved = true;
    return QString::number(r.id);
}

// The first failed check ends the save with nothing stored. The question comes after the checks,
// so it is asked only for a document that passed them.
void frmK_Naghd::cmdSave_Click()
{
    if (!ValidateField(m_boxCode, 0))
        return;
    // The account picker holds an account when it shows its name.
    if (m_account->Text().isEmpty()) {
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_account->setFocus();
        return;
    }
    if (!ValidateField(m_boxes, 0))
        return;
    if (m_price->amount() <= 0) {
        ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, windowTitle());
        m_price->setFocus();
        return;
    }
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (ShowMessage(SaveQuestion, MessageType::Question, windowTitle()) != AnswerYes)
        return;
    const QString key = S_Data();
    if (key.isEmpty())
        return;
    // Reset first, so that a field not set below, such as Serial, carries nothing over from an
    // earlier print. The controls still hold the saved values, because S_Data does not clear them.
    CheckPrintBuffer.reset();
    CheckPrintBuffer.DocNumber = key;
    CheckPrintBuffer.AccountNumber = m_heading->Code_SF();
    CheckPrintBuffer.AccountCode = m_heading->Code_SF();
    // The party is the sub-heading when one was chosen, else the account.
    const QString party = m_heading->Text().isEmpty() ? m_account->Text() : m_heading->Text();
    CheckPrintBuffer.BankBranch = party;
    CheckPrintBuffer.AccountName = party;
    CheckPrintBuffer.Amount = QString::number(m_price->amount());
    // The prefix is added only to an actual description, so an empty one does not print as a lone
    // prefix.
    CheckPrintBuffer.Memo = m_babat->text().isEmpty() ? QString() : MemoPrefix + m_babat->text();
    CheckPrintBuffer.Payee = m_tavasot->text();
    CheckPrintBuffer.CheckDate = m_date->Text();
    // The kind and title are globals like the buffer, and have to be set before the receipt window
    // is made.
    ResidKind = ResidCashDocument;
    ResidTitle = windowTitle();
    ShowMessage(Saved, MessageType::Notice, windowTitle());
    // The receipt deletes itself when closed; as a child of this form it also cannot outlive it.
    auto *receipt = new frmK_Resid(this);
    receipt->setAttribute(Qt::WA_DeleteOnClose);
    ShowForm(receipt, true);
    UnloadForm(this);
}
