/*
 * Shows the rows of H_Sath in a grid and edits one of them in the fields above it. m_id ties the
 * two together: it is the row shown, or 0 while a new level is being entered. New and Edit switch
 * the form to edit mode with ToggleEditMode, and Cancel or a successful save switches it back, so
 * these calls must stay paired. Saving runs from cmdSave_Click through S_Data to SaveLevel;
 * afterwards the level cache and the grid are read again. The colour lives in m_color, with the
 * button as its display.
 */
#include "ledger/accounts/frmH_Sotoh.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/GridColumns.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace AccountsTexts;

frmH_Sotoh::frmH_Sotoh(QWidget *parent)
    : frmH_Sotoh(AccountsConnection(), parent)
{
}

frmH_Sotoh::frmH_Sotoh(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    build();
}

void frmH_Sotoh::build()
{
    setObjectName(QStringLiteral("frmH_Sotoh"));
    setWindowTitle(SotohCaption);
    const auto box = [this](int index, int maxLength) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(maxLength);
        return b;
    };
    // The limits bound the numbers: two digits allow codes up to 99, one digit a length up to 9.
    m_code = box(0, 2);
    m_name = box(1, 50);
    m_length = box(2, 1);
    SetKeyFilter(m_code, KeyFilter::Digits);
    SetKeyFilter(m_length, KeyFilter::Digits);
    m_colorButton = new QPushButton(this);
    m_colorButton->setObjectName(QStringLiteral("ColorBoton"));
    // In a dialog an auto-default button can be pressed by Enter, which would open the colour
    // choice by accident.
    m_colorButton->setAutoDefault(false);
    connect(m_colorButton, &QPushButton::clicked, this, &frmH_Sotoh::ColorBoton_Click);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *fields = new QGridLayout;
    fields->addWidget(m_code, 0, 0);
    fields->addWidget(new QLabel(LevelCodeLabel, this), 0, 1);
    fields->addWidget(m_name, 1, 0);
    fields->addWidget(new QLabel(LevelNameLabel, this), 1, 1);
    fields->addWidget(m_length, 2, 0);
    fields->addWidget(new QLabel(LevelLengthLabel, this), 2, 1);
    fields->addWidget(m_colorButton, 3, 0);
    fields->addWidget(new QLabel(LevelColorLabel, this), 3, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption, void (frmH_Sotoh::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, caption);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdNew", New, &frmH_Sotoh::cmdNew_Click);
    button("cmdEdit", Edit, &frmH_Sotoh::cmdEdit_Click);
    button("cmdDelete", Delete, &frmH_Sotoh::cmdDelete_Click);
    QPushButton *save = button("cmdSave", Save, &frmH_Sotoh::cmdSave_Click);
    QPushButton *cancel = button("cmdCancel", Cancel, &frmH_Sotoh::cmdCancel_Click);
    button("cmdExit", Exit, &frmH_Sotoh::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    // Browse mode: ToggleEditMode inverts these flags.
    for (QWidget *w :
         {static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_length),
          static_cast<QWidget *>(m_colorButton), static_cast<QWidget *>(save), static_cast<QWidget *>(cancel)})
        SetControlEnabled(w, false);

    // Moving through the grid loads the row into the fields. While the grid is disabled a row
    // change is ignored, so it can't overwrite what is being typed or change the id that Save will
    // use.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        const int id = PeriodIdAt(m_grid, row);
        if (id > 0 && m_grid->isEnabled()) {
            m_id = id;
            L_Data(id);
        }
    });
    // Enter leads from code to name to length to the Save button, and stays where it is while the
    // field is empty.
    m_code->setProperty("mvOwnEnter", true);
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (!m_code->text().isEmpty())
            m_name->setFocus();
    });
    m_name->setProperty("mvOwnEnter", true);
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_name->text().isEmpty())
            m_length->setFocus();
    });
    m_length->setProperty("mvOwnEnter", true);
    connect(m_length, &QLineEdit::returnPressed, this, [this, save] {
        if (!m_length->text().isEmpty())
            save->setFocus();
    });
}

void frmH_Sotoh::formLoad()
{
    FormBase::formLoad();
    SMA();
}

void frmH_Sotoh::closeEvent(QCloseEvent *event)
{
    // Covers deletes as well, after which cmdDelete_Click itself refreshes just the grid.
    LoadSotoh();
    FormBase::closeEvent(event);
}

void frmH_Sotoh::setColor(int color)
{
    m_color = color;
    // The low 24 bits are written as six hex digits, padded with zeros: 255 becomes #0000ff.
    // Without the padding a small value would not be a valid colour. m_color keeps the unmasked
    // number.
    m_colorButton->setStyleSheet(
        QStringLiteral("background-color: #%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')));
}

int frmH_Sotoh::levelRows() const
{
    return m_grid->rowCount();
}

void frmH_Sotoh::SMA()
{
    ClearForm(this);
    setColor(0);
    Recordset rs;
    if (!MDL_Open_Recordset(
            rs, m_db, QStringLiteral("SELECT ID_ST, Code_ST, Name_ST, Len_ST FROM H_Sath ORDER BY Code_ST, ID_ST")))
        return;
    const QStringList headers = {ColRow, ColId, ColLevelCode, ColLevelName, ColLevelLength};
    const QList<int> widths = {500, 0, 1000, 4200, 1000};
    // Keeps the rebuild from firing currentCellChanged and loading rows that are half filled. The
    // signal stays blocked to the end of the method, which is why the first row is loaded by hand
    // below.
    const QSignalBlocker block(m_grid);
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    // A width of 0 hides the column, here the id; the others are divided by 15, so 4200 becomes
    // 280 pixels.
    for (int c = 0; c < widths.size(); ++c) {
        m_grid->setColumnHidden(c, widths[c] == 0);
        m_grid->setColumnWidth(c, widths[c] / 15);
    }
    // The name takes the room the others leave, so the length stays in sight.
    SetGridElasticColumn(m_grid, 3);
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        // Column 0 holds the running number, so each field lands one column to the right: ID_ST in
        // 1, Len_ST in 4.
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(row, c + 1, new QTableWidgetItem(rs.value(c).toString()));
    }
    if (row > 0) {
        m_id = PeriodIdAt(m_grid, 0);
        m_grid->setCurrentCell(0, 2);
        L_Data(m_id);
    }
}

// Clears first, so an id that is no longer stored leaves empty fields and colour 0. It doesn't set
// m_id; the callers do that.
void frmH_Sotoh::L_Data(int id)
{
    ClearForm(this);
    setColor(0);
    Recordset rs;
    if (!MDL_Open_Recordset(
            rs, m_db, QStringLiteral("SELECT Code_ST, Name_ST, Len_ST, Color_ST FROM H_Sath WHERE ID_ST = ?"), {id}) ||
        rs.isEof())
        return;
    m_code->setText(rs.value(0).toString());
    m_name->setText(rs.value(1).toString());
    m_length->setText(rs.value(2).toString());
    setColor(rs.value(3).toInt());
}

void frmH_Sotoh::cmdNew_Click()
{
    // Undoes the lock that cmdEdit_Click puts on the length, which a new level needs to enter.
    m_length->setReadOnly(false);
    m_id = 0;
    ToggleEditMode(this);
    ClearForm(this);
    setColor(0);
    m_code->setText(QString::number(NextLevelCode(m_db)));
    // The proposal is selected, as in the other record windows: a digit
    // typed replaces it.
    m_code->setFocus();
    m_code->selectAll();
}

void frmH_Sotoh::cmdEdit_Click()
{
    // The row count is tested as well as m_id, because SMA leaves the old id in place when the
    // table turns out empty.
    if (levelRows() > 0 && m_id != 0)
        ToggleEditMode(this);
    // The length of a stored level is not changed here.
    m_length->setReadOnly(true);
}

void frmH_Sotoh::cmdCancel_Click()
{
    ToggleEditMode(this);
    // After New the id is 0, so the first row of the grid is shown again. After Edit it is still
    // the edited level, and L_Data puts the stored values back over the typed ones.
    if (levelRows() > 0 && m_id == 0)
        m_id = PeriodIdAt(m_grid, 0);
    if (m_id > 0)
        L_Data(m_id);
    if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
        b->setFocus();
}

void frmH_Sotoh::ColorBoton_Click()
{
    // The picked colour is held in m_color and reaches the database with the next save.
    setColor(PickColor(this, m_color));
}

void frmH_Sotoh::cmdSave_Click()
{
    if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
        b->setFocus();
    // Any answer but yes returns with the form still in edit mode and the typed values kept, as
    // does a field that fails its check below.
    if (ShowMessage(LevelSaveWarning + QLatin1Char('\n') + ContinueQuestion, MessageType::ErrorQuestion,
                    windowTitle()) != AnswerYes)
        return;
    if (!ValidateField(m_code, 1) || !ValidateField(m_name, 0) || !ValidateField(m_length, 1))
        return;
    S_Data(m_id);
}

// Passes the fields to SaveLevel, with id 0 for a new level. An empty number box gives 0 from
// toInt, so the engine has to judge the range. Each result but Saved returns false before the mode
// is toggled, which leaves the input open for correction.
bool frmH_Sotoh::S_Data(int id)
{
    LevelInput in;
    in.id = id;
    in.code = m_code->text().toInt();
    in.name = m_name->text();
    in.length = m_length->text().toInt();
    in.color = m_color;
    QString error;
    switch (SaveLevel(m_db, in, nullptr, &error)) {
    case LevelSaveResult::Saved:
        break;
    case LevelSaveResult::Invalid:
        ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, windowTitle());
        return false;
    case LevelSaveResult::ChangesStoredCodes:
        ShowMessage(LevelChangeRefused, MessageType::Error, windowTitle());
        return false;
    case LevelSaveResult::TooLong:
        ShowMessage(CodeTooLong, MessageType::Warning, windowTitle());
        m_length->setFocus();
        return false;
    case LevelSaveResult::NotFound:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return false;
    case LevelSaveResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return false;
    }
    // The cache is reloaded before the form goes back to browse mode. SMA then selects the first
    // row, not the level just saved.
    LoadSotoh();
    ToggleEditMode(this);
    SMA();
    return true;
}

void frmH_Sotoh::cmdDelete_Click()
{
    if (levelRows() == 0 || m_id <= 0)
        return;
    // The question names the level by the code box, which L_Data keeps in step with m_id.
    if (ShowMessage(CoreTexts::DeleteQuestionStart + m_code->text() + CoreTexts::DeleteQuestionEnd,
                    MessageType::Question, CoreTexts::DeleteTitle) != AnswerYes)
        return;
    QString error;
    switch (DeleteLevel(m_db, m_id, &error)) {
    case LevelDeleteResult::Deleted:
    // A level already gone is treated like a deleted one: refilling the grid drops its row.
    case LevelDeleteResult::NotFound:
        SMA();
        break;
    case LevelDeleteResult::ChangesStoredCodes:
        ShowMessage(LevelChangeRefused, MessageType::Error, windowTitle());
        break;
    case LevelDeleteResult::InUse:
        ShowMessage(CoreTexts::RowInUse, MessageType::Warning, windowTitle());
        break;
    case LevelDeleteResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("cmdDelete_Click"), QString());
        break;
    }
}

void frmH_Sotoh::cmdExit_Click()
{
    UnloadForm(this);
}
