/*
 * Lists the periods in a grid and makes the one the user marks the working period. SMA fills the
 * grid and marks the current period; a double-click or a key press moves the mark through
 * markCurrentRow, which changes m_chosen and the grid but stores nothing. OK hands m_chosen to
 * S_Data, which calls ChooseWorkingPeriod and reports a refusal. The window closes when the period
 * was opened and otherwise stays for another choice.
 */
#include "ledger/accounts/frmH_SelDore.h"

#include "ledger/accounts/AccountsTexts.h"
#include "core/Connections.h"
#include "ui/EditMode.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/PeriodTexts.h"
#include "core/PeriodUsers.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/Periods.h"
#include "core/WorkingState.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace AccountsTexts;

namespace {
constexpr int TitleColumn = 3;
constexpr int ActiveColumn = 4;
const QString Mark = QStringLiteral("X");
} // namespace

frmH_SelDore::frmH_SelDore(QWidget *parent)
    : frmH_SelDore(MainConnection(), FiscalConnectionSlot(), CurrentPeriodLocation(), parent)
{
}

// The two connections are held by reference and must outlive the window, while the location is
// copied. The fiscal one is the owning pointer itself, so a choice can put a new Database in it.
frmH_SelDore::frmH_SelDore(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where,
                           QWidget *parent)
    : FormBase(parent)
    , m_main(main)
    , m_fiscal(fiscal)
    , m_where(where)
{
    setObjectName(QStringLiteral("frmH_SelDore"));
    setWindowTitle(SelDoreCaption);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { markCurrentRow(); });

    auto *buttons = new QHBoxLayout;
    connect(AddFormButton(this, buttons, "cmdOK", Ok), &QPushButton::clicked, this, &frmH_SelDore::cmdOK_Click);
    connect(AddFormButton(this, buttons, "cmdExit", Exit), &QPushButton::clicked, this, &frmH_SelDore::cmdExit_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

void frmH_SelDore::formLoad()
{
    FormBase::formLoad();
    SMA();
}

void frmH_SelDore::SMA()
{
    ClearForm(this);
    // Stays 0 until a row matches CurDoreID or the user marks one.
    m_chosen = 0;
    const int rows =
        FillPeriodGrid(m_grid, m_main, {ColRow, ColId, ColDoreCode, ColDoreName, ColActive}, {600, 0, 700, 2700, 600});
    for (int r = 0; r < rows; ++r) {
        if (PeriodIdAt(m_grid, r) == CurDoreID) {
            // The cell must already hold an item, since item() returns null for an empty cell.
            m_grid->item(r, ActiveColumn)->setText(Mark);
            m_chosen = CurDoreID;
        }
    }
    fitColumns();
}

void frmH_SelDore::fitColumns()
{
    // The given widths are too narrow for the headers in the program's
    // font: the short columns take their contents' width, the title the rest.
    QHeaderView *header = m_grid->horizontalHeader();
    int total = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        // Read before the resize, which overwrites it. With 40 given and 55 needed by the
        // contents, 55 goes into the total; with 180 given and 90 needed, 180 does.
        const int given = m_grid->columnWidth(c);
        m_grid->resizeColumnToContents(c); // cells and header
        total += std::max(given, m_grid->columnWidth(c));
        header->setSectionResizeMode(c, c == TitleColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    // Adds room for the vertical scroll bar and for the frame on both sides, so that neither cuts
    // into the columns.
    total += m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth();
    m_grid->setMinimumWidth(total);
}

// Any key but the cursor movements marks the row under the cursor.
bool frmH_SelDore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
                           key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home ||
                           key == Qt::Key_End;
        // Ctrl combinations don't mark either, so a shortcut leaves the choice alone. The event
        // goes on to the base filter in both cases.
        if (!moves && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier) == 0)
            markCurrentRow();
    }
    return FormBase::eventFilter(watched, event);
}

void frmH_SelDore::markCurrentRow()
{
    // The current row is -1 when no cell is current, and the old choice then stands.
    const int row = m_grid->currentRow();
    if (m_grid->rowCount() == 0 || row < 0)
        return;
    m_chosen = PeriodIdAt(m_grid, row);
    // Rewriting the whole column keeps the mark on one row: going from row 2 to row 5 blanks 2 and
    // marks 5.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->item(r, ActiveColumn)->setText(r == row ? Mark : QString());
}

bool frmH_SelDore::S_Data(int id)
{
    switch (ChooseWorkingPeriod(m_main, m_fiscal, m_where, id)) {
    case PeriodOpenResult::Opened:
        return true;
    case PeriodOpenResult::InUse:
        // The users of the period connection are listed under the refusal, so the user can see
        // what stands in the way.
        ShowMessage(PeriodTexts::SwitchRefusedWindowsOpen + QLatin1Char('\n') +
                        PeriodConnectionUsers().join(QStringLiteral("، ")),
                    MessageType::Warning, SelDoreCaption);
        return false;
    case PeriodOpenResult::UpgradeFailed:
    case PeriodOpenResult::UpgradeRefused:
        // The upgrade has told the user.
        return false;
    default:
        ShowMessage(PeriodNotUsable, MessageType::Error);
        return false;
    }
}

void frmH_SelDore::cmdOK_Click()
{
    if (S_Data(m_chosen))
        UnloadForm(this);
}

void frmH_SelDore::cmdExit_Click()
{
    UnloadForm(this);
}
