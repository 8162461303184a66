/*
 * Adds or edits one person with contact data, a start date and a ledger account with its heading.
 * The caller sets EditPersonId before opening and reads PersonSaved afterwards. formLoad then
 * either loads that person or starts a new one, and both ways lead into edit mode. cmdSave_Click
 * checks the fields in order and calls S_Data, which passes them to SavePerson and answers its
 * result. m_curId tells an edit from a new record, and m_editing guards Save and Cancel.
 */
#include "inventory/masters/frm_A_T_Norek.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/masters/engine/Parties.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace MastersTexts;

// Input from the caller: above 0 it is the person to edit, otherwise the window starts a new one.
// It is read in formLoad, so it has to be set before that.
qint64 EditPersonId = 0;
// Output to the caller: reset when the window loads and set once a save succeeds. Canceling after
// that does not take it back.
bool PersonSaved = false;

frm_A_T_Norek::frm_A_T_Norek(QWidget *parent)
    : frm_A_T_Norek(*PickerData::connection(), parent)
{
}

frm_A_T_Norek::frm_A_T_Norek(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_A_T_Norek"));
    setWindowTitle(PersonCaption);
    auto *fields = new QGridLayout;
    // Labels, lengths and boxes share one index, and L_Data fills box i from query field i + 1. A
    // new field has to be added at the same place in all of them.
    const QString labels[] = {PersonCodeLabel, PersonNameLabel, TelLabel, MobileLabel, AddressLabel, NotesLabel};
    const int lengths[] = {10, 50, 12, 12, 100, 50};
    for (int i = 0; i < 6; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        box->setMaxLength(lengths[i]);
        // At the right whatever the text's own direction: a plain right
        // alignment turns to the left for a Persian name.
        box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        m_boxes << box;
        fields->addWidget(box, i, 0);
        fields->addWidget(new QLabel(labels[i], this), i, 1);
    }
    SetKeyFilter(m_boxes[0], KeyFilter::Digits);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    fields->addWidget(m_date, 6, 0);
    fields->addWidget(new QLabel(StartDateLabel, this), 6, 1);
    fields->addWidget(new QLabel(LedgerFrame, this), 7, 0, 1, 2);
    m_account = new Z_Norek(this);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(this);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    fields->addWidget(m_account, 8, 0, 1, 2);
    fields->addWidget(m_heading, 9, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption, void (frm_A_T_Norek::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_new = button("cmdNew", New, &frm_A_T_Norek::cmdNew_Click);
    m_save = button("cmdSave", Save, &frm_A_T_Norek::cmdSave_Click);
    m_cancel = button("cmdCancel", Cancel, &frm_A_T_Norek::cmdCancel_Click);
    m_exit = button("cmdExit", Exit, &frm_A_T_Norek::cmdExit_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The focus runs through the six boxes in order, then the date, the account, the heading and
    // finally Save.
    PartyWindows::EnterMovesOn(m_boxes[0], m_boxes[1], true);
    PartyWindows::EnterMovesOn(m_boxes[1], m_boxes[2], true);
    for (int i = 2; i < 5; ++i)
        PartyWindows::EnterMovesOn(m_boxes[i], m_boxes[i + 1], false);
    PartyWindows::EnterMovesOn(m_boxes[5], m_date->box(0), false);
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_account->codeBox()->setFocus(); });
    PartyWindows::PairPickers(m_account, m_heading);
    connect(m_heading, &Z_Sarfasl::KeyLost, m_save, [this] { m_save->setFocus(); });

    // The browse state the controls are built in: only New and Exit.
    for (QWidget *w :
         {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_account), static_cast<QWidget *>(m_heading),
          static_cast<QWidget *>(m_save), static_cast<QWidget *>(m_cancel)})
        SetControlEnabled(w, false);
    // The boxes have to start disabled like the controls above, because setEditing flips the state
    // and relies on starting from browse mode.
    for (QLineEdit *b : std::as_const(m_boxes))
        SetControlEnabled(b, false);
}

void frm_A_T_Norek::formLoad()
{
    FormBase::formLoad();
    // The flag is reset on each load, so a save from an earlier use of the window does not count
    // for this one.
    PersonSaved = false;
    if (EditPersonId > 0) {
        m_curId = EditPersonId;
        L_Data(m_curId);
        // Edit mode comes before setFocus, since Qt gives no focus to a disabled box.
        setEditing(true);
        m_boxes[0]->setFocus();
    } else {
        cmdNew_Click();
    }
}

void frm_A_T_Norek::setEditing(bool on)
{
    // ToggleEditMode is not told which state is wanted, so calling it twice for the same state
    // would turn the controls the wrong way round. This test keeps them in step with m_editing.
    if (m_editing == on)
        return;
    m_editing = on;
    ToggleEditMode(this);
}

void frm_A_T_Norek::L_Data(qint64 id)
{
    // Clearing first means that a missing row leaves an empty form, not the data of the person
    // shown before.
    ClearForm(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db,
                            QStringLiteral("SELECT ID_HT, Code_HT, Name_HT, Tel, Mobile, ADD_HT, Matn, ID_H, ID_SFH, "
                                           "Date_S FROM H_T_Norek WHERE ID_HT = ?"),
                            {id}) ||
        rs.isEof())
        return;
    // Field 0 is the id, so the boxes start at field 1: box 0 takes Code_HT and box 5 takes Matn
    // from field 6.
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setText(rs.value(i + 1).toString());
    // A person without a start date keeps what ClearForm left in the date control.
    if (!rs.value(9).toString().isEmpty())
        m_date->SetText(rs.value(9).toString());
    m_account->SetID_H(rs.value(7));
    // The heading picker also needs the account, and gets it before its own heading.
    m_heading->SetID_H(rs.value(7));
    m_heading->SetID_SFH(rs.value(8));
}

void frm_A_T_Norek::cmdNew_Click()
{
    // An id of 0 makes the next save add a person instead of changing the one loaded before.
    m_curId = 0;
    setEditing(true);
    ClearForm(this);
    // The proposed code is put in after ClearForm, which would wipe it. It is also kept in
    // m_proposed, so that S_Data can tell SavePerson what was offered. A result of 0 or less
    // leaves the code box empty.
    m_proposed = NextPersonCode(m_db);
    if (m_proposed > 0)
        m_boxes[0]->setText(QString::number(m_proposed));
    m_boxes[0]->setFocus();
}

void frm_A_T_Norek::cmdSave_Click()
{
    if (!m_editing)
        return;
    // Moving the focus makes the field being typed in finish its focus-out handling before the
    // values are checked and read.
    m_save->setFocus();
    if (!ValidateField(m_boxes[0], 1) || !PartyWindows::CodeInRange(m_boxes[0], MaxPartyCode))
        return;
    // A name of blanks only is no name.
    if (m_boxes[1]->text().trimmed().isEmpty())
        m_boxes[1]->clear();
    // The code was checked first, then the name, then the account pair; the first failure ends the
    // save, so the user gets one message at a time.
    if (!ValidateField(m_boxes[1], 0) || !PartyWindows::CheckPair(m_account, m_heading))
        return;
    S_Data(m_curId);
}

bool frm_A_T_Norek::S_Data(qint64 id)
{
    PersonInput p;
    p.id = id;
    p.code = PickerData::leadingNumber(m_boxes[0]->text());
    // Only a new person carries a proposal; for an existing one it is 0.
    p.proposedCode = id > 0 ? 0 : m_proposed;
    p.name = m_boxes[1]->text();
    p.tel = m_boxes[2]->text();
    p.mobile = m_boxes[3]->text();
    p.address = m_boxes[4]->text();
    p.notes = m_boxes[5]->text();
    p.startDate = m_date->Text();
    p.account = {m_account->ID_H().toLongLong(), m_heading->ID_SFH().toLongLong()};
    QString error;
    qint64 savedId = 0, savedCode = 0;
    switch (SavePerson(m_db, p, &savedId, &savedCode, &error)) {
    case PartySaveResult::Saved:
        setEditing(false);
        PersonSaved = true;
        // The engine may store another code than the one typed. If 120 was sent and 121 comes
        // back, the box is corrected to 121 and the user is told the new number.
        if (savedCode != p.code) {
            m_boxes[0]->setText(QString::number(savedCode));
            ShowMessage(PersonRenumbered.arg(savedCode), MessageType::Notice, windowTitle());
        }
        return true;
    case PartySaveResult::BadCode:
        ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, windowTitle());
        m_boxes[0]->setFocus();
        return false;
    case PartySaveResult::NoName:
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_boxes[1]->setFocus();
        return false;
    case PartySaveResult::DuplicateCode:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, windowTitle());
        m_boxes[0]->setFocus();
        return false;
    case PartySaveResult::BadAccount:
        ShowMessage(LastLevelOnly + QLatin1Char('\n') + HeadingNeeded, MessageType::Warning, windowTitle());
        m_account->codeBox()->setFocus();
        return false;
    case PartySaveResult::NotFound:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return false;
    case PartySaveResult::Failed:
        // A failure leaves the switch and is reported below with the engine's error text; the
        // other results have returned by then.
        break;
    }
    HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
    return false;
}

void frm_A_T_Norek::cmdCancel_Click()
{
    if (!m_editing)
        return;
    // Edit mode ends before the fields are cleared, and nothing is written to the database. The
    // window stays open with the focus on New.
    setEditing(false);
    ClearForm(this);
    m_new->setFocus();
}

void frm_A_T_Norek::cmdExit_Click()
{
    UnloadForm(this);
}
