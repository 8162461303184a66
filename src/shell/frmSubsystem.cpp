/*
 * Lists the rows of the Sysclient table in a grid and lets one of them be added, changed or
 * deleted through four text boxes. SMA fills the grid and picks the first row, L_Data reads one
 * row into the boxes, and S_Data passes the boxes to SaveWorkstation and then runs SMA again.
 * These steps share m_id, the id of the row on show, where 0 stands for a row that is not in the
 * table yet. Edit mode has no flag of its own: it is read from the enabled state of the first box,
 * which ToggleEditMode flips.
 */
#include "shell/frmSubsystem.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/InstallSettings.h"
#include "core/MessageService.h"
#include "platform/TextCipher.h"
#include "shell/UserRules.h"
#include "shell/UsersTexts.h"
#include "ui/ConfirmedDelete.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace UsersText;

namespace {

QString t(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

frmSubsystem::frmSubsystem(QWidget *parent)
    : frmSubsystem(MainConnection(), parent)
{
}

frmSubsystem::frmSubsystem(Database &main, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmSubsystem"));
    setWindowTitle(t(SubsystemCaption));
    setLayoutDirection(Qt::RightToLeft);

    auto *fields = new QGridLayout;
    const char16_t *labels[4] = {ComputerLabel, UnitLabel, FromHourLabel, ToHourLabel};
    // Two label and box pairs to a grid row: i / 2 is the row and (i % 2) * 2 the label's column.
    // Box 3 lands in row 1, with its label in column 2 and itself in column 3.
    for (int i = 0; i < 4; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        // The computer and unit boxes take 50 characters, the two hour boxes only two.
        m_txt[i]->setMaxLength(i < 2 ? 50 : 2);
        auto *label = new QLabel(t(labels[i]), this);
        label->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), i));
        fields->addWidget(label, i / 2, (i % 2) * 2);
        fields->addWidget(m_txt[i], i / 2, (i % 2) * 2 + 1);
        // The boxes keep Enter: it moves on only from a box that is filled.
        m_txt[i]->setProperty("mvOwnEnter", true);
        connect(m_txt[i], &QLineEdit::returnPressed, this, [this, i] {
            if (m_txt[i]->text().isEmpty())
                return;
            // Enter walks the boxes in order and goes from the last one to Save. The button is
            // looked up by name when the key is pressed, because it does not exist yet while this
            // loop runs.
            if (i < 3)
                m_txt[i + 1]->setFocus();
            else if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
                save->setFocus();
        });
    }

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    // Moving through the grid shows the row reached. During an edit the move is ignored, otherwise
    // L_Data would write over the typed text and m_id would point to another row. The id comes
    // from column 1, which is hidden.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || editing())
            return;
        const QTableWidgetItem *item = m_grid->item(row, 1);
        if (item && item->text().toInt() > 0) {
            m_id = item->text().toInt();
            L_Data(m_id);
        }
    });

    // Enter on the grid edits the row on show (with no row it goes on to
    // cmdNew); a double click edits it too.
    m_grid->installEventFilter(this);
    // A table gets its key presses itself but its mouse events through the viewport, so the filter
    // has to sit on both.
    m_grid->viewport()->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const char16_t *caption, void (frmSubsystem::*slot)()) {
        auto *b = new QPushButton(t(caption), this);
        b->setObjectName(QLatin1String(name));
        // Enter in a box is the box's own, never a press of a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *save = button("cmdSave", Save, &frmSubsystem::cmdSave_Click);
    button("cmdNew", New, &frmSubsystem::cmdNew_Click);
    button("cmdEdit", Edit, &frmSubsystem::cmdEdit_Click);
    button("cmdDelete", Delete, &frmSubsystem::cmdDelete_Click);
    QPushButton *cancel = button("cmdCancel", Cancel, &frmSubsystem::cmdCancel_Click);
    button("cmdExit", Exit, &frmSubsystem::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    // The window starts in browse mode: Save, Cancel and the boxes are off, the other buttons on.
    // ToggleEditMode works by flipping these states, so they must be right before its first call.
    for (QWidget *w : {static_cast<QWidget *>(save), static_cast<QWidget *>(cancel)})
        SetControlEnabled(w, false);
    for (QLineEdit *box : m_txt)
        SetControlEnabled(box, false);
    resize(560, 520);
}

void frmSubsystem::formLoad()
{
    FormBase::formLoad();
    SMA();
    // One computer: the list is kept but decides nothing.
    if (m_main.dialect() == Dialect::SQLite)
        ShowMessage(t(EmbeddedMoot), MessageType::Notice, windowTitle());
}

bool frmSubsystem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The Enter of the number pad carries KeypadModifier, so that one is masked out. Enter
        // with Shift, Ctrl or Alt is not taken here and goes on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (m_grid->rowCount() == 0) {
                if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
                    b->setFocus();
            } else {
                cmdEdit_Click();
            }
            return true;
        }
    }
    // The edit is of the row in m_id, which the first press of the double click has already
    // selected. On an empty grid the event is passed on.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick && m_grid->rowCount() > 0) {
        cmdEdit_Click();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

bool frmSubsystem::editing() const
{
    return m_txt[0]->isEnabled();
}

// Rebuilds the list from the table and shows its first row. With no rows m_id keeps its value,
// which is why cmdEdit_Click and cmdDelete_Click test the row count as well as the id.
void frmSubsystem::SMA()
{
    for (QLineEdit *box : m_txt)
        box->clear();
    const QString key = LoadInstallationSettings().workstationKey;
    // Signals stay blocked while the grid is emptied and filled, so the row handler does not run
    // L_Data on a half-built list.
    m_grid->blockSignals(true);
    // clear() drops the header texts too but keeps the rows and columns, hence the new headers and
    // the separate setRowCount(0).
    m_grid->clear();
    m_grid->setColumnCount(6);
    m_grid->setHorizontalHeaderLabels({t(ColRow), t(ColId), t(ColComputer), t(ColUnit), t(ColHours), t(ColHours)});
    m_grid->setColumnHidden(1, true);
    m_grid->setRowCount(0);
    Recordset rs;
    if (MDL_Open_Recordset(
            rs, m_main,
            QStringLiteral("SELECT sysid, sysCom, Vahed, TimeMin, TimeMax FROM Sysclient ORDER BY sysid"))) {
        for (int n = 0; !rs.isEof(); ++n, rs.moveNext()) {
            m_grid->insertRow(n);
            const QStringList cells{
                QString::number(n + 1), rs.value(0).toString(), TextCipher::decipher(rs.value(1).toString(), key),
                rs.value(2).toString(), rs.value(3).toString(), rs.value(4).toString()};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(n, c, new QTableWidgetItem(cells[c]));
        }
    }
    m_grid->blockSignals(false);
    if (m_grid->rowCount() > 0) {
        m_id = m_grid->item(0, 1)->text().toInt();
        // The row handler answers only to a change of the current cell, so the first row is also
        // loaded directly below. The cell chosen is in column 2 because column 1 is hidden.
        m_grid->setCurrentCell(0, 2);
        L_Data(m_id);
    }
}

// Reads the row afresh from the table instead of copying the grid's cells. If the query fails or
// the row is gone, the boxes stay as they were.
void frmSubsystem::L_Data(int id)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_main,
                            QStringLiteral("SELECT sysCom, Vahed, TimeMin, TimeMax FROM Sysclient WHERE sysid = ?"),
                            {id}) ||
        rs.isEof())
        return;
    m_txt[0]->setText(TextCipher::decipher(rs.value(0).toString(), LoadInstallationSettings().workstationKey));
    m_txt[1]->setText(rs.value(1).toString());
    m_txt[2]->setText(rs.value(2).toString());
    m_txt[3]->setText(rs.value(3).toString());
}

// Clearing m_id is what turns the next save into one for a new row. The test of editing() matters
// because a second toggle would leave edit mode.
void frmSubsystem::cmdNew_Click()
{
    m_id = 0;
    if (!editing())
        ToggleEditMode(this);
    for (QLineEdit *box : m_txt)
        box->clear();
    m_txt[0]->setFocus();
}

void frmSubsystem::cmdEdit_Click()
{
    if (m_grid->rowCount() == 0 || m_id == 0 || editing())
        return;
    ToggleEditMode(this);
}

void frmSubsystem::cmdSave_Click()
{
    // Focus leaves the box in use before its text is read, so its focus-out handling comes first.
    if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
        save->setFocus();
    S_Data();
}

// The checks are made in SaveWorkstation; here each refusal becomes a message and, where one box
// is to blame, the focus on that box. Every refusal returns before the toggle, so edit mode and
// the typed text remain.
bool frmSubsystem::S_Data()
{
    WorkstationRecord row{m_id, m_txt[0]->text(), m_txt[1]->text(), m_txt[2]->text(), m_txt[3]->text()};
    const QString title = windowTitle();
    switch (SaveWorkstation(m_main, row)) {
    case WorkstationSaveResult::Saved:
        break;
    case WorkstationSaveResult::EmptyName:
        ShowMessage(t(Incomplete), MessageType::Warning, title);
        m_txt[0]->setFocus();
        return false;
    case WorkstationSaveResult::EmptyUnit:
        ShowMessage(t(Incomplete), MessageType::Warning, title);
        m_txt[1]->setFocus();
        return false;
    // The result does not tell which hour was refused, so the focus goes to the first of the two.
    case WorkstationSaveResult::BadHour:
        ShowMessage(t(BadHour), MessageType::Warning, title);
        m_txt[2]->setFocus();
        return false;
    case WorkstationSaveResult::FirstAfterLast:
        ShowMessage(t(FirstAfterLast), MessageType::Warning, title);
        m_txt[3]->setFocus();
        return false;
    case WorkstationSaveResult::DuplicateName:
        ShowMessage(t(DuplicateComputer), MessageType::Error, title);
        m_txt[0]->setFocus();
        return false;
    case WorkstationSaveResult::Failed:
        ShowMessage(t(NotSaved), MessageType::Error, title);
        return false;
    }
    // Edit mode ends before the reload, since the row handler ignores the grid while editing. SMA
    // then shows the first row, not necessarily the one just saved.
    ToggleEditMode(this);
    SMA();
    return true;
}

void frmSubsystem::cmdCancel_Click()
{
    if (!editing())
        return;
    ToggleEditMode(this);
    // After New the id is 0, so the first row comes back, even if another was on show before.
    // After Edit the id is unchanged and L_Data puts the stored values back over the typed ones.
    if (m_grid->rowCount() > 0 && m_id == 0)
        m_id = m_grid->item(0, 1)->text().toInt();
    if (m_id > 0)
        L_Data(m_id);
}

void frmSubsystem::cmdDelete_Click()
{
    if (m_grid->rowCount() == 0 || m_id == 0 || editing())
        return;
    // The deletion is handed over as a function, and the list is rebuilt only when ConfirmedDelete
    // returns true.
    if (ConfirmedDelete(this, m_txt[0]->text(), m_main.dialect(), [&] { return DeleteWorkstation(m_main, m_id); }))
        SMA();
}

void frmSubsystem::cmdExit_Click()
{
    UnloadForm(this);
}
