/*
 * Keeps a list of short texts in a table and lets the user add, change, delete or pick one. SMA
 * rereads the table into the grid and loads the first row; moving through the grid puts that row's
 * id in m_key and L_Data shows its text. New and Edit switch to edit mode, and a save or a cancel
 * switches back. S_Data stores the text under m_key, where 0 means an entry not stored yet, and
 * then calls SMA again. Selecting puts the text of the box in PickedTShath and closes the window.
 */
#include "ledger/vouchers/frmH_TShath.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/WorkingState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/ReadyDescriptions.h"
#include "ui/ConfirmedDelete.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The text must end in a zero character, since no length is passed.
QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}
} // namespace

frmH_TShath::frmH_TShath(QWidget *parent)
    : FormBase(parent)
    , m_db(FiscalConnection())
    , m_use(QString::fromUtf16(VText::TShathCaption))
{
    setObjectName(QStringLiteral("frmH_TShath"));
    setWindowTitle(t(VText::TShathCaption));

    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setMaxLength(50);
    m_text->setProperty("mvOwnEnter", true);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(t(VText::TShathLabel), this));
    top->addWidget(m_text);

    auto *buttons = new QHBoxLayout;
    // The name given here is what cmdSave_Click later uses to find the save button, which is not
    // kept as a member.
    const auto button = [&](const char *name, const char16_t *caption, void (frmH_TShath::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, t(caption));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *save = button("cmdSave", VText::Save, &frmH_TShath::cmdSave_Click);
    m_new = button("cmdNew", VText::New, &frmH_TShath::cmdNew_Click);
    button("cmdEdit", VText::Edit, &frmH_TShath::cmdEdit_Click);
    button("cmdDelete", VText::Delete, &frmH_TShath::cmdDelete_Click);
    button("cmdSelect", VText::Select, &frmH_TShath::cmdSelect_Click);
    QPushButton *cancel = button("cmdCancel", VText::Cancel, &frmH_TShath::cmdCancel_Click);
    button("cmdExit", VText::Exit, &frmH_TShath::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    // Browse mode: ToggleEditMode inverts these.
    for (QWidget *w : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(save), static_cast<QWidget *>(cancel)})
        SetControlEnabled(w, false);

    // Row -1 comes when no cell is current. In edit mode the row change is ignored, so m_key and
    // the typed text stay with the entry being edited.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || m_editing)
            return;
        const QTableWidgetItem *key = m_grid->item(row, 1);
        m_key = key ? key->text().toLongLong() : 0;
        L_Data(m_key);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (descriptionCount() > 0)
            cmdSelect_Click();
    });
    // Enter only moves to the save button, and an empty box keeps the focus.
    connect(m_text, &QLineEdit::returnPressed, this, [this, save] {
        if (!m_text->text().isEmpty())
            save->setFocus();
    });
}

int frmH_TShath::descriptionCount() const
{
    return m_grid->rowCount();
}

void frmH_TShath::formLoad()
{
    FormBase::formLoad();
    SMA();
}

// ToggleEditMode inverts the controls instead of setting them, so a second call with the same
// value would leave them opposite to m_editing. The early return prevents that.
void frmH_TShath::setEditing(bool on)
{
    if (m_editing == on)
        return;
    m_editing = on;
    ToggleEditMode(this);
}

// A failed query returns before the grid is touched, so its old rows stay.
void frmH_TShath::SMA()
{
    ClearForm(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT ID_HSH, Sharh_HSH FROM H_TSHarh ORDER BY ID_HSH")))
        return;
    // With the grid's signals blocked, refilling it does not run the currentCellChanged handler;
    // that is why the key and the text of the first row are loaded by hand at the end.
    const QSignalBlocker block(m_grid);
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(3);
    // Set again on every fill, because clear() also removes the headers.
    m_grid->setHorizontalHeaderLabels({t(VText::ColRow), t(VText::ColCode), t(VText::ColDescription)});
    m_grid->setColumnWidth(0, 500 / 15);
    m_grid->setColumnHidden(1, true);
    m_grid->setColumnWidth(2, 6500 / 15);
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        m_grid->setItem(row, 1, new QTableWidgetItem(rs.value(0).toString()));
        m_grid->setItem(row, 2, new QTableWidgetItem(rs.value(1).toString()));
    }
    if (row > 0) {
        m_key = m_grid->item(0, 1)->text().toLongLong();
        m_grid->setCurrentCell(0, 2);
        L_Data(m_key);
    }
}

void frmH_TShath::L_Data(qint64 id)
{
    ClearForm(this);
    m_text->setText(
        MDL_Find_Data(m_db, QStringLiteral("SELECT Sharh_HSH FROM H_TSHarh WHERE ID_HSH = ?"), {id}).toString());
}

// A failed save returns before the mode changes, so the typed text stays open for another try.
bool frmH_TShath::S_Data(qint64 id)
{
    const DbResult stored = SaveReadyDescription(m_db, id, m_text->text());
    if (!stored) {
        HandleDbError(this, stored.error, m_db.dialect(), QStringLiteral("S_Data"), stored.sql);
        return false;
    }
    setEditing(false);
    SMA();
    return true;
}

void frmH_TShath::cmdSelect_Click()
{
    PickedTShath = m_text->text();
    UnloadForm(this);
}

// The box takes the focus only once setEditing has enabled it.
void frmH_TShath::cmdNew_Click()
{
    m_key = 0;
    setEditing(true);
    ClearForm(this);
    m_text->setFocus();
}

void frmH_TShath::cmdEdit_Click()
{
    if (descriptionCount() > 0 && m_key != 0) {
        setEditing(true);
        m_text->setFocus();
    }
}

void frmH_TShath::cmdSave_Click()
{
    if (auto *save = FindControl(this, QStringLiteral("cmdSave")))
        save->setFocus();
    if (!ValidateField(m_text, 0))
        return;
    S_Data(m_key);
}

// After a cancelled New the key is 0, so the first row's entry is shown again; after a cancelled
// Edit the same key is read back from the table.
void frmH_TShath::cmdCancel_Click()
{
    setEditing(false);
    if (descriptionCount() > 0 && m_key == 0)
        m_key = m_grid->item(0, 1)->text().toLongLong();
    if (m_key > 0)
        L_Data(m_key);
    m_new->setFocus();
}

// The list is reread only when ConfirmedDelete returns true.
void frmH_TShath::cmdDelete_Click()
{
    if (descriptionCount() == 0 || m_key == 0)
        return;
    if (ConfirmedDelete(this, m_text->text(), m_db.dialect(), [&] { return DeleteReadyDescription(m_db, m_key); }))
        SMA();
}

void frmH_TShath::cmdExit_Click()
{
    UnloadForm(this);
}

// Plain Enter in the grid picks the current text, or moves to New when the list is empty.
// Returning true keeps the key from the grid's own handling.
bool frmH_TShath::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (descriptionCount() == 0)
                m_new->setFocus();
            else
                cmdSelect_Click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
