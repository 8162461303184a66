/*
 * Edits one voucher line at a time on a private copy, m_line, and on saving puts it into the
 * caller's SabtLineModel. Completed fields pass the focus along, skipping projects and cost
 * centres when none exist. For an existing line formLoad calls L_Data, which fills the fields and
 * may lock them or take the Save button away. cmdSave_Click runs the checks, lets S_Data store the
 * line, then empties the form, so the next save adds a new line. The last description written is
 * shared by all instances through one static string.
 */
#include "ledger/vouchers/frmH_Sabt.h"

#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/vouchers/VoucherGrid.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The last description written lives for the whole run: the stored-line
// editor repeats it with "+" as well.
QString &lastSharh()
{
    // One string for all dialog instances; the reference returned lets S_Data assign to it through
    // the call.
    static QString text;
    return text;
}

// Whether any row of projects (kind 0) or cost centres (kind 1) exists; a
// count that fails counts as rows, so the picker is offered, not skipped.
bool hasRows(int kind)
{
    const HasRows r = HasProjectOrHazine(FiscalConnection(), kind);
    return !r.ok || r.has;
}

} // namespace

void ShowSabtNew(QWidget *owner, SabtLineModel &lines)
{
    // The dialog lives on the stack and keeps a reference to `lines`, so ShowForm must not return
    // before it is closed; the modal flag sees to that.
    frmH_Sabt dialog(lines, -1, owner);
    ShowForm(&dialog, true);
}

void ShowSabtEdit(QWidget *owner, SabtLineModel &lines, int row)
{
    frmH_Sabt dialog(lines, row, owner);
    ShowForm(&dialog, true);
}

// m_line is a copy of the model's row, so the voucher stays as it was until S_Data puts the copy
// back. m_lines is a reference, and the model has to outlive the dialog.
frmH_Sabt::frmH_Sabt(SabtLineModel &lines, int editRow, QWidget *parent)
    : FormBase(parent)
    , m_lines(lines)
    , m_editRow(editRow)
    , m_line(lines.line(editRow))
{
    setObjectName(QStringLiteral("frmH_Sabt"));
    setWindowTitle(t(VText::SabtCaption));

    m_account = new Z_Norek(this);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_account->SetEND_Sath(true);
    m_sarfasl = new Z_Sarfasl(this);
    m_sarfasl->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_costCentre = new Z_Hazine(this);
    m_costCentre->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    m_description = new QLineEdit(this);
    m_description->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    // setText cuts at this length too, so a picked or repeated text keeps to the limit as typed
    // text does.
    m_description->setMaxLength(250);
    // Enter in the description is the dialog's own (ready-made texts).
    m_description->setProperty("mvOwnEnter", true);
    m_description->installEventFilter(this);
    m_debit = new Z_Price(this);
    m_debit->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_debit->SetIS_Empty(false);
    m_debit->box()->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_credit = new Z_Price(this);
    m_credit->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 1));
    m_credit->SetIS_Empty(false);
    m_credit->box()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("LblPrice"));

    auto *fields = new QGridLayout;
    fields->addWidget(m_account, 0, 0, 1, 2);
    fields->addWidget(m_sarfasl, 1, 0, 1, 2);
    fields->addWidget(m_project, 2, 0);
    fields->addWidget(m_costCentre, 2, 1);
    fields->addWidget(m_description, 3, 0);
    fields->addWidget(new QLabel(t(VText::LineDescriptionLabel), this), 3, 1);
    fields->addWidget(m_debit, 4, 0);
    fields->addWidget(new QLabel(t(VText::DebitLabel), this), 4, 1);
    fields->addWidget(m_credit, 5, 0);
    fields->addWidget(new QLabel(t(VText::CreditLabel), this), 5, 1);
    fields->addWidget(m_words, 6, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_save = AddFormButton(this, buttons, "cmdSave", t(VText::Save));
    QPushButton *exit = AddFormButton(this, buttons, "cmdExit", t(VText::Exit));
    connect(m_save, &QPushButton::clicked, this, &frmH_Sabt::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_Sabt::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Each field, once complete, hands on to the next.
    connect(m_account, &Z_Norek::KeyLost, this, [this] {
        // The sub-heading picker must know the account before it takes the focus.
        m_sarfasl->SetID_H(m_account->ID_H());
        m_sarfasl->codeBox()->setFocus();
    });
    // With no projects afterProject runs at once and makes the same test for cost centres, so with
    // neither the focus goes from the sub-heading straight to the description.
    connect(m_sarfasl, &Z_Sarfasl::KeyLost, this, [this] {
        if (hasRows(0))
            m_project->codeBox()->setFocus();
        else
            afterProject();
    });
    connect(m_project, &Z_Project::KeyLost, this, &frmH_Sabt::afterProject);
    connect(m_costCentre, &Z_Hazine::KeyLost, this, [this] { m_description->setFocus(); });
    // Enter moves on only from a filled description. In an empty one it opens the ready-made texts
    // and stays in the box, so a second Enter confirms the picked text.
    connect(m_description, &QLineEdit::returnPressed, this, [this] {
        if (!m_description->text().isEmpty()) {
            m_debit->setFocus();
            return;
        }
        m_description->setText(PickTShath(this));
        m_description->end(false);
        m_description->setFocus();
    });
    connect(m_debit, &Z_Price::KeyLost, this, [this] { m_credit->setFocus(); });
    connect(m_credit, &Z_Price::KeyLost, this, [this] {
        if (m_save->isVisible())
            m_save->setFocus();
    });
    connect(m_debit, &Z_Price::Change, this, [this] { amountChanged(m_debit, m_credit); });
    connect(m_credit, &Z_Price::Change, this, [this] { amountChanged(m_credit, m_debit); });
}

QString frmH_Sabt::lastDescription()
{
    return lastSharh();
}

void frmH_Sabt::afterProject()
{
    if (hasRows(1))
        m_costCentre->codeBox()->setFocus();
    else
        m_description->setFocus();
}

// Only an amount above zero empties the other box: 500 typed as debit over a credit of 300 sets
// the credit to 0, and that 0 cannot in turn wipe the debit. The words are set last, so they
// belong to the box just changed.
void frmH_Sabt::amountChanged(Z_Price *changed, Z_Price *other)
{
    // A line carries a debit or a credit, never both.
    if (changed->amount() > 0 && other->amount() != 0)
        other->SetPrice(0);
    m_words->setText(changed->Horof());
}

void frmH_Sabt::formLoad()
{
    ApplyFormSkin(this, 0);
    m_costCentre->SetCode_Hz(0);
    if (m_editRow >= 0)
        L_Data();
}

void frmH_Sabt::L_Data()
{
    ClearForm(this);
    m_account->SetID_H(m_line.ID_H);
    m_sarfasl->SetID_H(m_line.ID_H);
    m_sarfasl->SetID_SFH(m_line.ID_SFH);
    m_project->SetCode_Pr(m_line.Code_Pr);
    m_costCentre->SetCode_Hz(m_line.Code_Hz);
    m_description->setText(m_line.Sharh);
    m_debit->SetPrice(double(m_line.Bed));
    m_credit->SetPrice(double(m_line.Bes));
    // A line of a document keeps its account and amounts unless the company
    // lets such lines be edited; its description may change.
    if (WarnAutoSabt(m_line.ID_SA))
        setLockedFields(true);
    // A true result stops the change, as it does for the voucher window's delete. The line can
    // then be read but not saved; cmdSave_Click tests both properties set here.
    if (ConfirmMachLoss(m_line.Mach, false)) {
        m_save->hide();
        m_save->setEnabled(false);
    }
}

void frmH_Sabt::setLockedFields(bool locked)
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_account), static_cast<QWidget *>(m_sarfasl), static_cast<QWidget *>(m_project),
          static_cast<QWidget *>(m_costCentre), static_cast<QWidget *>(m_debit), static_cast<QWidget *>(m_credit)})
        SetControlEnabled(w, !locked);
}

bool frmH_Sabt::S_Data()
{
    // A null or unreadable id becomes 0 here and is refused along with negative ones.
    const qint64 accountId = m_account->ID_H().toLongLong();
    if (accountId <= 0) {
        // A code that names no account is said, not passed over in silence.
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        m_account->codeBox()->setFocus();
        return false;
    }
    m_line.ID_Pr = m_project->ID_Pr().toLongLong();
    m_line.ID_Hz = m_costCentre->ID_Hz().toLongLong();
    m_line.Code_Pr = qint64(m_project->Code_Pr());
    m_line.Code_Hz = qint64(m_costCentre->Code_Hz());
    // Id and code are cleared as a pair: code 12 typed for a project that does not exist gives id
    // 0, and 12 must not remain on the line without it.
    if (m_line.ID_Pr <= 0)
        m_line.ID_Pr = m_line.Code_Pr = 0;
    if (m_line.ID_Hz <= 0)
        m_line.ID_Hz = m_line.Code_Hz = 0;
    m_line.ID_H = accountId;
    m_line.Code_H = m_account->Code_H();
    m_line.Name_Kol = m_account->Text();
    m_line.ID_SFH = m_sarfasl->ID_SFH().toLongLong();
    m_line.Code_SF = m_line.ID_SFH > 0 ? m_sarfasl->Code_SF() : QString();
    m_line.Sharh = m_description->text();
    m_line.Bed = m_debit->amount();
    m_line.Bes = m_credit->amount();
    // A matched line written here loses its matching at the voucher's save.
    m_line.dissolveMatch = m_line.Mach > 0;
    m_lines.put(m_line, m_editRow);
    // Only the first save of an edit writes over its row.
    m_editRow = -1;
    lastSharh() = m_line.Sharh;
    return true;
}

void frmH_Sabt::cmdSave_Click()
{
    if (!m_save->isVisible() || !m_save->isEnabled())
        return;
    // Taking the focus makes the field being edited lose it, so its entry is finished before the
    // checks read it.
    m_save->setFocus();
    if (!ValidateField(m_description, 0))
        return;
    if (!m_account->MSG_Is_End_Sath(true))
        return;
    // The account may have changed since KeyLost last passed it on, and the sub-heading is checked
    // against the present one.
    m_sarfasl->SetID_H(m_account->ID_H());
    if (!m_sarfasl->MSG_Empty_ID_SF())
        return;
    if (m_debit->amount() == 0 && m_credit->amount() == 0) {
        ValidateField(m_debit->box(), 1);
        m_debit->setFocus();
        return;
    }
    if (!S_Data())
        return;
    // Ready for the next line, a line of the ledger's own.
    ClearForm(this);
    m_words->clear();
    // ClearForm empties only the controls. These four values have no field of their own, so
    // without the reset a new line would carry the document id and match group of the line just
    // saved. S_Data rewrites the values that come from fields.
    m_line.Source = SourceLedger;
    m_line.ID_SA = 0;
    m_line.Mach = 0;
    m_line.dissolveMatch = false;
    setLockedFields(false);
    m_account->codeBox()->setFocus();
}

void frmH_Sabt::cmdExit_Click()
{
    UnloadForm(this);
}

bool frmH_Sabt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_description && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // "+" in an empty box repeats the last line's description.
        if (key->text() == QLatin1String("+") && m_description->text().isEmpty()) {
            m_description->setText(lastSharh());
            m_description->end(false);
            // Returning true keeps the "+" itself out of the box; after other text it is typed as
            // usual.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
