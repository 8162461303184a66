/*
 * Runs the service invoice window: a header, a grid of lines held in a ServiceLineModel, and
 * amounts derived from them. The shared Documents().CurKhadamatID says which invoice to load, 0
 * meaning a new one, while m_id is the id a save is made under. Line changes flow from the model
 * to the total and on to the payable amount. SMA empties the window and reloads it from the
 * database, both on opening and after a save. Whether Save is enabled serves as the mark of edit
 * mode, so the mode has to be switched before SMA runs.
 */
#include "inventory/services/frm_KH_Khadamat.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/services/ServicesTexts.h"
#include "inventory/services/frm_KH_KKhadamt.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"
#include "ui/Z_VNorek.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ServicesTexts;

namespace {
using Col = ServiceLineModel::Column;
constexpr int ColCount = ServiceLineModel::ColumnCount;

QVariant idOrNull(qint64 id)
{
    // An invalid QVariant tells the pickers that nothing is chosen, where a 0 would pass for an
    // id.
    return id > 0 ? QVariant(id) : QVariant();
}
} // namespace

// Uses the pickers' connection, which must exist by now: the pointer is dereferenced without a
// test.
frm_KH_Khadamat::frm_KH_Khadamat(QWidget *parent, bool openedForEdit)
    : frm_KH_Khadamat(*PickerData::connection(), parent, openedForEdit)
{
}

// `openedForEdit` decides what Cancel does: close the window at once, or ask and go back to browse
// mode. It does not choose the invoice; formLoad takes that from Documents().
frm_KH_Khadamat::frm_KH_Khadamat(Database &db, QWidget *parent, bool openedForEdit)
    : FormBase(parent)
    , m_db(db)
    , m_openedForEdit(openedForEdit)
{
    setObjectName(QStringLiteral("frm_KH_Khadamat"));
    setWindowTitle(NewPrefix + InvoiceCaption);
    auto *grid = new QGridLayout(this);
    const auto text = [this](int index, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        return b;
    };
    const auto button = [this](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    const auto amount = [this](const char *name, bool locked) {
        auto *p = new Z_Price(this);
        p->setObjectName(QLatin1String(name));
        p->SetLocked(locked);
        return p;
    };
    // Five digits at most, so invoice numbers typed here end at 99999.
    m_number = text(0, 5);
    SetKeyFilter(m_number, KeyFilter::Digits);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    // The boxes hold what their columns hold.
    m_serial = text(1, ServiceSerialLength);
    m_description = text(2, ServiceDescriptionLength);
    m_party = new Z_TNorek(this);
    m_party->setObjectName(ControlArrayName(QStringLiteral("Z_TNorek"), 0));
    m_party->SetCaption(PartyLabel);
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_centre = new Z_Hazine(this);
    m_centre->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    m_agent = new Z_VNorek(this);
    m_agent->setObjectName(ControlArrayName(QStringLiteral("Z_VNorek"), 0));
    m_agent->SetCaption(AgentLabel);
    m_fee = new Z_Price(this);
    m_fee->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    // Total and payable are locked since they are computed; of the three amounts only the discount
    // can be typed.
    m_total = amount("TxTJame", true);
    m_discount = amount("TxTTakh", false);
    m_payable = amount("TxTMandeh", true);

    m_lines = new ServiceLineModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setModel(m_lines);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setMinimumHeight(220);
    // Twips as designed, in proportion.
    const int widths[] = {400, 1000, 1000, 1500, 4000, 1000, 1000};
    // The line amount holds an amount of up to ten digits grouped; the
    // wide price column gives up what it takes, so the description keeps
    // its share of the window.
    const int amountWidth = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999")) + 12;
    // One width per model column: `widths` must have an entry for each index below ColCount.
    int designed[ColCount];
    // A twip is 1/1440 inch, so 15 of them make a pixel at 96 dpi: 1000 becomes 66 and 4000
    // becomes 266, both rounded down.
    for (int c = 0; c < ColCount; ++c)
        designed[c] = widths[c] / 15;
    // If the amount needs 90 pixels and its column was designed at 66, it gains 24 and the price
    // column gives up 24, though it never goes below 90 itself. When the design is already wide
    // enough, nothing moves.
    const int widened = qMax(0, amountWidth - designed[Col::ColLineAmount]);
    designed[Col::ColLineAmount] += widened;
    designed[Col::ColUnitPrice] = qMax(amountWidth, designed[Col::ColUnitPrice] - widened);
    // A column is never narrower than its header needs.
    for (int c = 0; c < ColCount; ++c)
        m_grid->setColumnWidth(c, qMax(designed[c], m_grid->horizontalHeader()->sectionSizeHint(c)));
    // The stretched column ignores the width just set and takes whatever the others leave.
    m_grid->horizontalHeader()->setSectionResizeMode(Col::ColLineText, QHeaderView::Stretch);

    m_lineNew = button(NewLine, "cmdSNew");
    m_lineEdit = button(EditLine, "cmdSEdit");
    m_lineDelete = button(DeleteLine, "cmdSDelete");
    m_new = button(New, "cmdNew");
    m_save = button(Save, "cmdSave");
    m_cancel = button(Cancel, "cmdCancel");
    m_exit = button(Exit, "cmdExit");

    // The layout runs right to left: column 0 is on the right, each label
    // on the right of its box.
    int row = 0;
    grid->addWidget(new QLabel(NumberLabel, this), row, 0);
    grid->addWidget(m_number, row, 1);
    grid->addWidget(new QLabel(DateLabel, this), row, 2);
    grid->addWidget(m_date, row, 3);
    grid->addWidget(new QLabel(SerialLabel, this), row, 4);
    grid->addWidget(m_serial, row++, 5);
    grid->addWidget(m_party, row, 0, 1, 4);
    grid->addWidget(m_project, row, 4, 1, 2);
    grid->addWidget(m_centre, ++row, 4, 1, 2);
    grid->addWidget(m_grid, ++row, 0, 1, 6);
    auto *lineButtons = new QHBoxLayout;
    lineButtons->addWidget(m_lineNew);
    lineButtons->addWidget(m_lineEdit);
    lineButtons->addWidget(m_lineDelete);
    lineButtons->addStretch();
    grid->addLayout(lineButtons, ++row, 0, 1, 6);
    grid->addWidget(m_agent, ++row, 0, 1, 4);
    grid->addWidget(new QLabel(FeeLabel, this), row, 4);
    grid->addWidget(m_fee, row, 5);
    grid->addWidget(new QLabel(TotalLabel, this), ++row, 0);
    grid->addWidget(m_total, row, 1);
    grid->addWidget(new QLabel(DiscountLabel, this), row, 2);
    grid->addWidget(m_discount, row, 3);
    grid->addWidget(new QLabel(PayableLabel, this), row, 4);
    grid->addWidget(m_payable, row, 5);
    grid->addWidget(new QLabel(DescriptionLabel, this), ++row, 0);
    grid->addWidget(m_description, row, 1, 1, 5);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_new, m_save, m_cancel, m_exit})
        buttons->addWidget(b);
    grid->addLayout(buttons, ++row, 0, 1, 6);

    // Browse mode as built: only New and Exit act.
    for (QWidget *w : std::initializer_list<QWidget *>{m_number, m_date, m_serial, m_party, m_project, m_centre, m_grid,
                                                       m_lineNew, m_lineEdit, m_lineDelete, m_agent, m_fee, m_discount,
                                                       m_description, m_save, m_cancel})
        SetControlEnabled(w, false);

    // Enter walks from number to date, serial, party, project, cost centre and then to New line.
    // After the lines it goes on from agent to fee, discount, description and Save.
    PartyWindows::EnterMovesOn(m_number, m_date, true);
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_serial->setFocus(); });
    OnEnter(m_serial, [this] { m_party->codeBox()->setFocus(); });
    connect(m_party, &Z_TNorek::KeyLost, this, &frm_KH_Khadamat::afterParty);
    connect(m_project, &Z_Project::KeyLost, this, &frm_KH_Khadamat::afterProject);
    connect(m_centre, &Z_Hazine::KeyLost, this, [this] { m_lineNew->setFocus(); });
    connect(m_agent, &Z_VNorek::KeyLost, this, [this] { m_fee->setFocus(); });
    connect(m_fee, &Z_Price::KeyLost, this, [this] { m_discount->setFocus(); });
    connect(m_discount, &Z_Price::KeyLost, this, [this] { m_description->setFocus(); });
    DescriptionEnterMovesOn(m_description, m_save);
    // The payable amount depends on both boxes, so a change of either recomputes it.
    connect(m_total, &Z_Price::Change, this, &frm_KH_Khadamat::refreshPayable);
    connect(m_discount, &Z_Price::Change, this, &frm_KH_Khadamat::refreshPayable);
    connect(m_lines, &ServiceLineModel::linesChanged, this, &frm_KH_Khadamat::refreshTotal);
    // The clicked index is dropped: cmdSEdit_Click works on the grid's current row, as it does for
    // the button.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cmdSEdit_Click(); });
    connect(m_new, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdNew_Click);
    connect(m_save, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdSave_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdCancel_Click);
    connect(m_exit, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdExit_Click);
    connect(m_lineNew, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdSNew_Click);
    connect(m_lineEdit, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdSEdit_Click);
    connect(m_lineDelete, &QPushButton::clicked, this, &frm_KH_Khadamat::cmdSDelete_Click);
}

// Edit mode is switched on before SMA because L_Data, called from there, switches it off again for
// an invoice whose voucher is permanent. In the opposite order such an invoice would end up open
// for changes.
void frm_KH_Khadamat::formLoad()
{
    // An invoice opened for editing starts in edit mode.
    if (Documents().CurKhadamatID != 0)
        ToggleEditMode(this);
    FormBase::formLoad();
    SMA();
    setWindowTitle((Documents().CurKhadamatID != 0 ? EditPrefix : NewPrefix) + InvoiceCaption);
    // Save is still disabled for a new window and for a permanent voucher; New is then the place
    // to go on from.
    if (!m_save->isEnabled())
        m_new->setFocus();
}

void frm_KH_Khadamat::afterParty()
{
    // Leaving the party and leaving the project share one helper; the last argument is false here
    // and true once the project has been left.
    PartyWindows::FocusProjectOrOn(m_project->codeBox(), m_centre->codeBox(), m_lineNew, false);
}

void frm_KH_Khadamat::afterProject()
{
    PartyWindows::FocusProjectOrOn(m_project->codeBox(), m_centre->codeBox(), m_lineNew, true);
}

void frm_KH_Khadamat::refreshTotal()
{
    // Summed afresh from all lines on each change, so no running total has to be kept in step with
    // edits and deletions.
    m_total->SetPrice(double(ServiceInvoiceTotal(m_lines->lines())));
    // Called directly so that the payable amount does not depend on SetPrice announcing a change.
    refreshPayable();
}

void frm_KH_Khadamat::refreshPayable()
{
    // A total of 500 with a discount of 600 gives -100: the discount is then emptied, not cut down
    // to 500. A total that shrinks below the discount has the same effect as a discount typed too
    // large.
    const qint64 payable = m_total->amount() - m_discount->amount();
    // The discount never exceeds the total.
    if (payable < 0) {
        m_discount->SetText(QString());
        return;
    }
    m_payable->SetPrice(double(payable));
}

// Empties the window first, so that a failed read or a vanished invoice leaves blank fields and
// not those of the invoice shown before.
void frm_KH_Khadamat::SMA()
{
    ClearForm(this);
    m_lines->clear();
    m_total->SetText(QString());
    m_discount->SetText(QString());
    m_payable->SetText(QString());
    // A new invoice has nothing to read.
    if (Documents().CurKhadamatID == 0)
        return;
    const LoadedServiceInvoice loaded = LoadServiceInvoice(m_db, Documents().CurKhadamatID);
    if (!loaded.read) {
        HandleDbError(this, loaded.read.error, m_db.dialect(), QStringLiteral("frm_KH_Khadamat.SMA"), loaded.read.sql);
        return;
    }
    if (!loaded.found) {
        // Deleted on another workstation since the list was read.
        ShowMessage(InvoiceGone, MessageType::Warning, windowTitle());
        return;
    }
    // Set only after a successful read, so a later save writes to the invoice that is really on
    // screen.
    m_id = loaded.invoice.id;
    // The lines go in before the discount. With the total still at 0, refreshPayable would find
    // the stored discount too large and empty it.
    m_lines->setLines(loaded.invoice.lines);
    L_Data(loaded);
    m_discount->SetPrice(double(loaded.invoice.discount));
    // With a first row current, Change line and Delete line have something to act on at once.
    if (!m_lines->isEmpty())
        m_grid->setCurrentIndex(m_lines->index(0, Col::ColLineText));
}

// Fills the header only; SMA sets the lines and the discount itself because their order matters.
void frm_KH_Khadamat::L_Data(const LoadedServiceInvoice &loaded)
{
    const ServiceInvoice &inv = loaded.invoice;
    m_number->setText(QString::number(inv.code));
    m_date->SetText(inv.date);
    m_serial->setText(inv.serial);
    m_party->SetID_HT(idOrNull(inv.partyId));
    m_agent->SetID_HV(idOrNull(inv.agentId));
    m_fee->SetPrice(double(inv.agentFee));
    m_description->setText(inv.description);
    m_project->SetID_Pr(idOrNull(inv.projectId));
    m_centre->SetID_Hz(idOrNull(inv.costCentreId));
    // A permanent voucher: the invoice can be seen, not changed.
    if (loaded.permanent) {
        ShowMessage(PermanentVoucher, MessageType::Warning, VoucherNumberTitle + QString::number(loaded.voucherCode));
        // After a save the window is already back in browse mode when it reloads. Toggling without
        // this test would switch editing on for the very invoice that must not be changed.
        if (m_save->isEnabled())
            ToggleEditMode(this);
    }
}

void frm_KH_Khadamat::cmdNew_Click()
{
    // Both ids go to 0: m_id so that the save does not write over the invoice shown before, the
    // shared one so that no reload brings it back.
    m_id = 0;
    Documents().CurKhadamatID = 0;
    ToggleEditMode(this);
    ClearForm(this);
    m_lines->clear();
    m_discount->SetText(QString());
    // Raised to 1 when the call gives 0 or less. The number is only a proposal; the save can still
    // refuse it as a duplicate.
    m_number->setText(QString::number(qMax<qint64>(1, NextServiceInvoiceNumber(m_db))));
    m_number->setFocus();
}

// Gathers the window into a ServiceInvoice and saves it. It returns true only when the invoice was
// stored; on a refusal the entered values stay in place and edit mode stays on, so the user can
// correct them and save again.
bool frm_KH_Khadamat::S_Data()
{
    ServiceInvoice inv;
    // 0 for a new invoice, else the id SMA loaded.
    inv.id = m_id;
    inv.code = m_number->text().toLongLong();
    inv.date = m_date->Text();
    inv.serial = m_serial->text();
    inv.partyId = m_party->ID_HT().toLongLong();
    inv.description = m_description->text();
    inv.discount = m_discount->amount();
    inv.agentId = m_agent->ID_HV().toLongLong();
    inv.agentFee = m_fee->amount();
    inv.projectId = m_project->ID_Pr().toLongLong();
    inv.costCentreId = m_centre->ID_Hz().toLongLong();
    inv.userId = UserId;
    inv.lines = m_lines->lines();
    // The voucher is chosen before the save's transaction opens.
    const AutoSanadChoice choice = AskServiceInvoiceVoucher(m_db, inv, ProgramAutoSanadChooser());
    const ServiceResult r = SaveServiceInvoice(m_db, inv, choice);
    if (!r) {
        // Shows the reason, then moves to the box that can cure it; a null `focus` leaves the
        // focus where it is.
        const auto refuse = [this](const QString &text, QWidget *focus) {
            ShowMessage(text, MessageType::Warning, windowTitle());
            if (focus)
                focus->setFocus();
        };
        switch (r.refusal) {
        case ServiceRefusal::DuplicateNumber:
            // Yes only puts a fresh number in the box. Nothing is saved until the user presses
            // Save again.
            if (ShowMessage(DuplicateNumber, MessageType::WarningQuestion, DuplicateTitle) == AnswerYes)
                m_number->setText(QString::number(NextServiceInvoiceNumber(m_db)));
            break;
        case ServiceRefusal::UnknownKind:
            refuse(CoreTexts::CodeNotFound, m_grid);
            // `line` is the position of the refused line in the list sent, which is also its grid
            // row; below 0, no single line is to blame.
            if (r.line >= 0)
                m_grid->setCurrentIndex(m_lines->index(r.line, Col::ColKindCode));
            break;
        case ServiceRefusal::BadQuantity:
        case ServiceRefusal::BadPrice:
            refuse(CoreTexts::ValueTooSmall, m_grid);
            // Quantity and price share one message, so the current cell shows which of the two is
            // meant.
            if (r.line >= 0)
                m_grid->setCurrentIndex(
                    m_lines->index(r.line, r.refusal == ServiceRefusal::BadPrice ? Col::ColUnitPrice : Col::ColQty));
            break;
        case ServiceRefusal::BadDiscount:
            refuse(CoreTexts::ValueTooSmall, m_discount);
            break;
        case ServiceRefusal::NoPartyAccount:
            refuse(NoPartyAccount, m_party->codeBox());
            break;
        case ServiceRefusal::NoDiscountAccount:
            refuse(NoDiscountAccount, m_discount);
            break;
        case ServiceRefusal::NoAgentAccounts:
            refuse(NoAgentAccounts, m_agent->codeBox());
            break;
        case ServiceRefusal::Permanent:
            // No box could cure this one, so no focus is moved.
            refuse(PermanentVoucher, nullptr);
            break;
        case ServiceRefusal::DatabaseError:
            HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("Faktor_KH_Save"), r.failure.sql);
            break;
        case ServiceRefusal::NotChosen:
        case ServiceRefusal::NoLines:
            break; // the user said so, or there is nothing to save
        default:
            // The boxes keep their texts to their columns; what is left is
            // a value the window's checks let through.
            refuse(CoreTexts::FillAllFields, nullptr);
            break;
        }
        return false;
    }
    // The shared id is set before SMA, which reads it. A new invoice stored as 57 is thus reloaded
    // as 57, and the window shows what the database holds, not what was typed.
    Documents().CurKhadamatID = r.id;
    m_id = r.id;
    m_saved = true;
    ShowSanadSavedMsg(this);
    ShowVouchersReopenedMsg(windowTitle(), r.posting);
    // Back to browse mode before the reload, as L_Data's test for a permanent voucher looks at the
    // mode.
    ToggleEditMode(this);
    SMA();
    return true;
}

void frm_KH_Khadamat::cmdSave_Click()
{
    // Takes the focus from the box being edited, so its leaving is handled before any value is
    // read.
    m_save->setFocus();
    if (m_lines->isEmpty())
        return;
    if (!ValidateField(m_number, 1) || !ValidateField(m_party, 0))
        return;
    // Agent and fee go together: an agent needs a fee, and the next test makes a fee need an
    // agent. With neither, both tests pass.
    if (m_agent->ID_HV().toLongLong() > 0 && !ValidateField(m_fee, 1))
        return;
    if (m_fee->amount() > 0 && !ValidateField(m_agent, 0))
        return;
    // The last check before saving; a date it refuses leaves the invoice unsaved.
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (S_Data())
        m_new->setFocus();
}

void frm_KH_Khadamat::cmdCancel_Click()
{
    // The line dialog works on m_lines by reference, so the lines must not be cleared beneath it.
    if (m_lineDialogOpen)
        return;
    // An invoice opened for editing closes without a question. Once the line dialog has written a
    // line the flag is false, and Cancel asks like it does for a new invoice.
    if (m_openedForEdit) {
        cmdExit_Click();
        return;
    }
    // An invoice without lines is dropped unasked, since cmdSave_Click would not have stored it
    // either.
    if (!m_lines->isEmpty() &&
        ShowMessage(LeaveUnsaved, MessageType::WarningQuestion, QGuiApplication::applicationDisplayName()) != AnswerYes)
        return;
    ToggleEditMode(this);
    ClearForm(this);
    m_id = 0;
    m_lines->clear();
    m_discount->SetText(QString());
    m_new->setFocus();
}

void frm_KH_Khadamat::cmdExit_Click()
{
    UnloadForm(this);
}

void frm_KH_Khadamat::closeEvent(QCloseEvent *event)
{
    // This state outlives the window. Left standing, it would make the next invoice window load
    // this invoice in formLoad.
    Documents().CurKhadamatID = 0;
    CurFaktorKind = 0;
    FormBase::closeEvent(event);
}

// Shared by New line (`row` -1) and Change line. The dialog writes straight into m_lines, so
// nothing has to be copied back afterwards.
void frm_KH_Khadamat::openLineDialog(int row)
{
    m_lineDialogOpen = true;
    {
        // The inner block destroys the dialog before the flag is lowered, so Cancel stays blocked
        // for as long as the dialog exists.
        frm_KH_KKhadamt dialog(*m_lines, row, this);
        ShowForm(&dialog, true);
        // A dialog closed without saving leaves the flag alone, and Cancel keeps closing the
        // window without asking.
        if (dialog.linesWritten() > 0)
            m_openedForEdit = false;
    }
    m_lineDialogOpen = false;
}

void frm_KH_Khadamat::cmdSNew_Click()
{
    openLineDialog(-1);
    // Looks at the whole grid, not at this dialog: earlier lines are enough to move on to the
    // agent even when nothing was added now.
    if (!m_lines->isEmpty())
        m_agent->codeBox()->setFocus();
    else
        m_lineNew->setFocus();
}

void frm_KH_Khadamat::cmdSEdit_Click()
{
    m_lineEdit->setFocus();
    // The row is -1 when no cell is current, which the test below turns away.
    const int row = m_grid->currentIndex().row();
    if (m_lines->isEmpty() || row < 0)
        return;
    openLineDialog(row);
}

void frm_KH_Khadamat::cmdSDelete_Click()
{
    const int row = m_grid->currentIndex().row();
    if (m_lines->isEmpty() || row < 0)
        return;
    // The text as the grid shows it, so the question names the line by the unit price the user
    // sees.
    const QString price = m_lines->index(row, Col::ColUnitPrice).data().toString();
    if (ShowMessage(CoreTexts::DeleteQuestionStart + price + DeleteLineEnd, MessageType::WarningQuestion,
                    QGuiApplication::applicationDisplayName()) != AnswerYes)
        return;
    // The other rows keep their numbers until the invoice is loaded again.
    m_lines->removeLine(row);
}
