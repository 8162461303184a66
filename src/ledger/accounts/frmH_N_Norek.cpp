/*
 * Edits one account at a time, with its input and its answers passed partly through shared
 * NorekEdit variables that the opener sets before the dialog is shown. On load the kind list is
 * filled, and L_Data then turns those variables into field contents, a level and an id. Saving
 * runs from the checks in cmdSave_Click through S_Data to SaveAccount, whose result is answered
 * with a message or with a reset for the next entry. m_id carries the difference between the two
 * uses: 0 stands for a new account, another value for the one being edited.
 */
#include "ledger/accounts/frmH_N_Norek.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ui/ComboFill.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace AccountsTexts;

frmH_N_Norek::frmH_N_Norek(QWidget *parent)
    : frmH_N_Norek(AccountsConnection(), parent)
{
}

frmH_N_Norek::frmH_N_Norek(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    build();
}

void frmH_N_Norek::build()
{
    setObjectName(QStringLiteral("frmH_N_Norek"));
    m_parent = new QLineEdit(this);
    m_parent->setObjectName(QStringLiteral("TxTHM"));
    m_parent->setMaxLength(60);
    m_parent->setEnabled(false);
    m_segment = new QLineEdit(this);
    m_segment->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    SetKeyFilter(m_segment, KeyFilter::Digits);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_name->setMaxLength(50);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));

    auto *code = new QHBoxLayout;
    code->addWidget(m_segment, 1);
    code->addWidget(m_parent, 2);
    auto *fields = new QGridLayout;
    fields->addLayout(code, 0, 0);
    fields->addWidget(new QLabel(AccountCodeLabel, this), 0, 1);
    fields->addWidget(m_name, 1, 0);
    fields->addWidget(new QLabel(AccountNameLabel, this), 1, 1);
    fields->addWidget(m_kind, 2, 0);
    fields->addWidget(new QLabel(AccountKindLabel, this), 2, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *save = AddFormButton(this, buttons, "cmdSave", Save);
    QPushButton *exit = AddFormButton(this, buttons, "cmdExit", Exit);
    connect(save, &QPushButton::clicked, this, &frmH_N_Norek::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_N_Norek::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_segment->setProperty("mvOwnEnter", true);
    m_name->setProperty("mvOwnEnter", true);
    connect(m_segment, &QLineEdit::returnPressed, this, [this] {
        if (!m_segment->text().isEmpty())
            m_name->setFocus();
    });
    // Enter in the name goes to the kind list when it can be changed, which is on level 1, and
    // otherwise straight to the save button. An empty name keeps the focus where it is.
    connect(m_name, &QLineEdit::returnPressed, this, [this, save] {
        if (m_name->text().isEmpty())
            return;
        if (m_kind->isEnabled()) {
            m_kind->setFocus();
            m_kind->showPopup();
        } else {
            save->setFocus();
        }
    });
    // A kind chosen in the open list with Enter or the mouse is the choice
    // made: the focus goes on to the save button at once, as Enter in the
    // closed box does.
    m_kind->view()->installEventFilter(this);
    // An item view receives its mouse events through the viewport and its keys itself, so both
    // objects need the filter.
    m_kind->view()->viewport()->installEventFilter(this);
}

bool frmH_N_Norek::eventFilter(QObject *watched, QEvent *event)
{
    const bool inList = watched == m_kind->view() || watched == m_kind->view()->viewport();
    bool chosen = false;
    if (inList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        chosen = key == Qt::Key_Return || key == Qt::Key_Enter;
    } else if (inList && event->type() == QEvent::MouseButtonRelease) {
        chosen = true;
    }
    // The zero timer lets the combo box handle the key or click first, take the choice and close
    // its list. If the list is still open by then, as after a release that picked nothing, the
    // focus stays in it.
    if (chosen)
        QTimer::singleShot(0, this, [this] {
            if (m_kind->view()->isVisible())
                return;
            if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
                save->setFocus();
        });
    return FormBase::eventFilter(watched, event);
}

void frmH_N_Norek::formLoad()
{
    ApplyFormSkin(this, 0);
    // The list has to be filled before L_Data runs, because L_Data selects an entry in it by id.
    MDL_Fill_Combox(m_kind, m_db, 0, 8);
    L_Data();
}

void frmH_N_Norek::proposeSegment()
{
    // The field's maximum length doubles as the segment width of the level, so L_Data sets it
    // before asking for a proposal.
    m_segment->setText(NextNorekSegment(m_db, m_parent->text(), m_segment->maxLength()));
}

void frmH_N_Norek::L_Data()
{
    ClearForm(this);
    // NorekLevel is 0 while no opener has set it; that counts as level 1.
    m_level = qMax(NorekLevel, 1);
    setWindowTitle(NorekEditParentName);
    m_parent->setText(NorekEditParentCode);
    // Levels count from 1 and the Sotoh entries from 0, so level 2 reads entry 1. A width below 1
    // is raised to 1 to keep the field usable.
    const int length = AccountLevels().Sotoh.value(m_level - 1).Len_ST;
    m_segment->setMaxLength(qMax(length, 1));
    if (NorekEditKindId > 0)
        SelectComboId(m_kind, NorekEditKindId);
    // The kind is chosen on level 1 alone. Further down the list is disabled and shows
    // NorekEditKindId, which the chart window took from the level 1 row it passed.
    m_kind->setEnabled(m_level == 1);
    if (NorekEditMode) {
        // The opener copies the selected row into this path entry just before it shows the dialog,
        // so no query is needed here.
        const NorekPathEntry &e = NorekPathAt(m_level);
        m_segment->setText(e.Code_HT);
        m_id = e.ID_H;
        m_name->setText(e.Name_H);
    } else {
        m_id = 0;
        proposeSegment();
    }
    // Edit mode holds for one load: the next L_Data starts a new account unless the opener sets
    // the flag again.
    NorekEditMode = false;
}

void frmH_N_Norek::S_Data(qint64 id, bool &ok)
{
    // Starting from false lets every branch but Saved return without touching the flag.
    ok = false;
    AccountInput in;
    in.id = id;
    in.level = m_level;
    in.parentCode = m_parent->text();
    in.segment = m_segment->text().trimmed();
    in.name = m_name->text();
    // Below level 1 the disabled list is ignored and 0 is passed as the kind.
    in.kind = m_level == 1 ? ComboId(m_kind).toInt() : 0;
    QString error;
    // SaveAccount also gets the address of m_id, so the member may differ from the id parameter
    // after the call.
    switch (SaveAccount(m_db, AccountLevels().rules(), in, &m_id, &error)) {
    case AccountSaveResult::Saved:
        ok = true;
        return;
    case AccountSaveResult::BadSegment:
        ShowMessage(SegmentLength, MessageType::Warning, windowTitle());
        m_segment->setFocus();
        return;
    case AccountSaveResult::NoName:
    case AccountSaveResult::NoKind:
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        return;
    case AccountSaveResult::DuplicateCode:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, windowTitle());
        m_segment->setFocus();
        return;
    case AccountSaveResult::NoLevel:
    case AccountSaveResult::ParentMissing:
    case AccountSaveResult::NotFound:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return;
    case AccountSaveResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return;
    }
}

void frmH_N_Norek::cmdSave_Click()
{
    TxTUnSelect(m_segment);
    if (!ValidateField(m_segment, 0) || !ValidateField(m_name, 0))
        return;
    // The segment must fill its width exactly: with a width of 2, "5" is refused and "05" goes on.
    // Spaces at the ends don't count.
    if (m_segment->text().trimmed().size() != m_segment->maxLength()) {
        ShowMessage(SegmentLength, MessageType::Warning, windowTitle());
        m_segment->setFocus();
        return;
    }
    if (m_kind->isEnabled() && !ValidateField(m_kind, 0))
        return;
    bool ok = false;
    S_Data(m_id, ok);
    if (ok) {
        // The parent code is put back after the form is cleared, since the next sibling belongs
        // under the same account.
        const QString parent = m_parent->text();
        ClearForm(this);
        m_parent->setText(parent);
        if (FrmHHH)
            FrmHHH();
        // Even after an edit the dialog goes on with a new account; without this reset the next
        // save would write to the same id again. The proposal comes last, when the saved segment
        // is already stored.
        m_id = 0;
        proposeSegment();
    }
    activateWindow();
    m_segment->setFocus();
}

void frmH_N_Norek::cmdExit_Click()
{
    UnloadForm(this);
}
