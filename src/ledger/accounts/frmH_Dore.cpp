/*
 * Shows the stored periods in a grid with the fields of the current one, and lets the user create
 * or delete a period. `m_id` ties the handlers together: it holds the id of the period shown, and
 * 0 while a new one is being entered. Loading fills the grid and shows its first row; New switches
 * to edit mode with proposed values, and Save or Cancel switches back. Since the switch inverts
 * the state of the controls, each way into edit mode needs exactly one way out. A stored period is
 * only shown or deleted here, because saving always creates a new one.
 */
#include "ledger/accounts/frmH_Dore.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/Periods.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace AccountsTexts;

// Hands the application's current connections and period location to the constructor below, which
// can also be given others.
frmH_Dore::frmH_Dore(QWidget *parent)
    : frmH_Dore(MainConnection(), FiscalConnection(), CurrentPeriodLocation(), parent)
{
}

frmH_Dore::frmH_Dore(Database &main, Database &working, const PeriodLocation &where, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
    , m_working(working)
    , m_periodUse(DoreCaption)
    , m_where(where)
{
    build();
}

void frmH_Dore::build()
{
    setObjectName(QStringLiteral("frmH_Dore"));
    setWindowTitle(DoreCaption);
    m_code = new QLineEdit(this);
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    // Five digits at most keep the code within 99999, so the conversion to int in `S_Data` cannot
    // overflow.
    m_code->setMaxLength(5);
    SetKeyFilter(m_code, KeyFilter::Digits);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_name->setMaxLength(50);
    m_start = new Z_Date(this);
    m_start->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_end = new Z_Date(this);
    m_end->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 1));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));

    auto *fields = new QGridLayout;
    fields->addWidget(m_code, 0, 0);
    fields->addWidget(new QLabel(DoreCodeLabel, this), 0, 1);
    fields->addWidget(m_name, 1, 0);
    fields->addWidget(new QLabel(DoreNameLabel, this), 1, 1);
    fields->addWidget(m_start, 2, 0);
    fields->addWidget(new QLabel(DoreStartLabel, this), 2, 1);
    fields->addWidget(m_end, 3, 0);
    fields->addWidget(new QLabel(DoreEndLabel, this), 3, 1);

    auto *buttons = new QHBoxLayout;
    // Creates a button and connects its click to the given handler in one step. The returned
    // pointer is kept only for Save and Cancel, which are switched off below.
    const auto button = [&](const char *name, const QString &caption, void (frmH_Dore::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, caption);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdNew", New, &frmH_Dore::cmdNew_Click);
    QPushButton *save = button("cmdSave", Save, &frmH_Dore::cmdSave_Click);
    QPushButton *cancel = button("cmdCancel", Cancel, &frmH_Dore::cmdCancel_Click);
    button("cmdDelete", Delete, &frmH_Dore::cmdDelete_Click);
    button("cmdExit", Exit, &frmH_Dore::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    // Browse mode: ToggleEditMode inverts these flags.
    for (QWidget *w : {static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_name), static_cast<QWidget *>(save),
                       static_cast<QWidget *>(cancel)})
        SetControlEnabled(w, false);
    m_start->SetEnabled(false);
    m_end->SetEnabled(false);

    // The signal passes the new row first, and the rest of its arguments are dropped. Rows without
    // a valid id are ignored, and so are changes while the grid is disabled, which would otherwise
    // replace `m_id` and the fields.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        const int id = PeriodIdAt(m_grid, row);
        if (id > 0 && m_grid->isEnabled()) {
            m_id = id;
            L_Data(id);
        }
    });
    m_code->setProperty("mvOwnEnter", true);
    // Enter leads from code to name, start date, end date and the save button. An empty code or
    // name holds the focus where it is.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (!m_code->text().isEmpty())
            m_name->setFocus();
    });
    m_name->setProperty("mvOwnEnter", true);
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_name->text().isEmpty())
            m_start->box(0)->setFocus();
    });
    connect(m_start, &Z_Date::KeyLost, this, [this] { m_end->box(0)->setFocus(); });
    connect(m_end, &Z_Date::KeyLost, save, [save] { save->setFocus(); });
}

void frmH_Dore::formLoad()
{
    FormBase::formLoad();
    SMA();
}

int frmH_Dore::rowCount() const
{
    return m_grid->rowCount();
}

// Refills the grid and shows its first period; used on loading and after each change to the list.
// The four widths belong to the four columns in order, so the id column gets width 0 and still
// carries the id that `PeriodIdAt` reads.
void frmH_Dore::SMA()
{
    ClearForm(this);
    const int rows = FillPeriodGrid(m_grid, m_main, {ColRow, ColId, ColDoreCode, ColDoreName}, {600, 0, 1000, 5000});
    if (rows > 0) {
        m_id = PeriodIdAt(m_grid, 0);
        m_grid->setCurrentCell(0, 2);
        // Loaded directly because Qt emits `currentCellChanged` only when the current cell really
        // changes, so the handler cannot be relied on here.
        L_Data(m_id);
    }
}

void frmH_Dore::L_Data(int id)
{
    // Cleared first, so that a failed query or a missing row leaves empty fields and not those of
    // the period shown before.
    ClearForm(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_main,
                            QStringLiteral("SELECT Code_Dore, Name_Dore, Date_S, Date_E FROM H_Dore WHERE ID_Dore = ?"),
                            {id}) ||
        rs.isEof())
        return;
    m_code->setText(rs.value(0).toString());
    m_name->setText(rs.value(1).toString());
    m_start->SetText(rs.value(2).toString());
    m_end->SetText(rs.value(3).toString());
}

void frmH_Dore::cmdNew_Click()
{
    // Marks that no stored period is shown; `cmdCancel_Click` relies on this 0 to know that it
    // must pick a row again.
    m_id = 0;
    ToggleEditMode(this);
    // Has to come before the proposed values are set, or it would wipe them. With 104 as the
    // highest stored code, the form then shows 105 with the name and dates proposed for 105.
    ClearForm(this);
    const int code = NextPeriodCode(m_main);
    const ProposedPeriod p = ProposePeriod(code);
    m_code->setText(QString::number(code));
    m_name->setText(p.name);
    m_start->SetText(p.startDate);
    m_end->SetText(p.endDate);
}

void frmH_Dore::cmdSave_Click()
{
    // Taking the focus makes the field being edited lose it, so whatever is tied to leaving that
    // field runs before the values are read.
    if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
        save->setFocus();
    if (!ValidateField(m_code, 0))
        return;
    S_Data();
}

// Checks the entry, creates the period and returns to browse mode. On false the form stays in edit
// mode with the typed values, so the user can correct them and save again.
bool frmH_Dore::S_Data()
{
    NewPeriod p;
    // Leading zeros drop out here, so "00105" is checked and stored as 105. An empty text would
    // give 0.
    p.code = m_code->text().toInt();
    p.name = m_name->text().trimmed();
    p.startDate = m_start->Text();
    p.endDate = m_end->Text();
    // Each refusal that shows a message also puts the focus on the field to correct; a date that
    // cannot be used leads to the start date, and a wrong order to the end date.
    switch (CheckNewPeriod(m_main, p)) {
    case PeriodCheck::Ok:
        break;
    case PeriodCheck::BadCode:
        ShowMessage(BadValue, MessageType::Error);
        m_code->setFocus();
        return false;
    case PeriodCheck::DuplicateCode:
        ShowMessage(DuplicateDoreCode, MessageType::Error);
        m_code->setFocus();
        return false;
    case PeriodCheck::DuplicateName:
        ShowMessage(DuplicateDoreName, MessageType::Error);
        m_name->setFocus();
        return false;
    case PeriodCheck::BadDate:
        ShowMessage(BadDate, MessageType::Error);
        m_start->box(0)->setFocus();
        return false;
    case PeriodCheck::StartAfterEnd:
        ShowMessage(StartAfterEnd, MessageType::Error);
        m_end->box(0)->setFocus();
        return false;
    case PeriodCheck::Failed:
        return false;
    }
    QString error;
    if (!New_Doreh(m_main, m_working, m_where, p, &error)) {
        // Another workstation may have made the same period meanwhile: its
        // row, or its database, is there now, and that is said as such.
        const PeriodCheck again = CheckNewPeriod(m_main, p);
        // The database settings follow from the code, so a database found there means that the
        // code is taken, even when no period row shows it. This is looked up only when the
        // repeated check has not already named a duplicate.
        const ConnectionSettings target = PeriodConnectionSettings(m_where, p.code);
        if (again == PeriodCheck::DuplicateName) {
            ShowMessage(DuplicateDoreName, MessageType::Error);
            m_name->setFocus();
        } else if (again == PeriodCheck::DuplicateCode ||
                   Database::databaseExists(AdminSettingsFor(target), target.database)) {
            ShowMessage(DuplicateDoreCode, MessageType::Error);
            m_code->setFocus();
        } else {
            HandleError(this, ErrCommand, error, QStringLiteral("New_Doreh"), QString());
        }
        return false;
    }
    // Edit mode is left only once the period exists; `SMA` then reads the list again, including
    // the new row.
    ToggleEditMode(this);
    SMA();
    // The save button it left is off now; the next period starts at "جديد".
    if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
        b->setFocus();
    return true;
}

void frmH_Dore::cmdCancel_Click()
{
    ToggleEditMode(this);
    // After New, `m_id` is 0 and the period shown before is no longer known, so the first row is
    // taken. With an empty grid it stays 0 and nothing is loaded.
    if (rowCount() > 0 && m_id == 0)
        m_id = PeriodIdAt(m_grid, 0);
    if (m_id > 0)
        L_Data(m_id);
    if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
        b->setFocus();
}

void frmH_Dore::cmdDelete_Click()
{
    if (rowCount() == 0 || m_id <= 0)
        return;
    // Tested before the question, so that the user is not asked to confirm a deletion that would
    // be refused. `DeletePeriod` gets the working id too and can answer `Working` itself.
    if (m_id == CurDoreID) {
        ShowMessage(DoreInUse, MessageType::Error);
        return;
    }
    if (ShowMessage(AskDeleteDore + m_name->text() + AskDeleteDoreRest, MessageType::ErrorQuestion) != AnswerYes)
        return;
    QString error;
    switch (DeletePeriod(m_main, m_where, m_id, CurDoreID, &error)) {
    case PeriodDeleteResult::Deleted:
        // The message comes before `SMA`, which clears the name field that the text is built from.
        ShowMessage(m_name->text() + QLatin1Char(' ') + DoreDeleted, MessageType::Error);
        SMA();
        break;
    case PeriodDeleteResult::Working:
        ShowMessage(DoreInUse, MessageType::Error);
        break;
    case PeriodDeleteResult::InUse:
        ShowMessage(DoreOpenElsewhere, MessageType::Error);
        break;
    // The period is gone already, so the list is just read again without a message.
    case PeriodDeleteResult::NotFound:
        SMA();
        break;
    case PeriodDeleteResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("D_Atach"), QString());
        break;
    }
}

void frmH_Dore::cmdExit_Click()
{
    UnloadForm(this);
}
