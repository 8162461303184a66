/*
 * Shows the account tree through a stack of grids in which m_level picks the visible one and
 * m_parentCode picks its rows. Stepping down records the current row in the shared path, raises
 * the level and queries the children; stepping up reuses the grid above, which still holds its
 * rows and selection. The account dialog and the code that asked for a pick both read that shared
 * path, so a row must be recorded before either takes over. A finished pick sets m_level to 0,
 * which leaves no current grid and ends any walk still running.
 */
#include "ledger/accounts/frmH_Norek.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/frmH_N_Norek.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace AccountsTexts;

namespace {
// Columns of the grids: row number, id, code, name, segment (and the kind
// on level 1).
enum { ColNo, ColIdH, ColCode, ColName, ColSegment, ColKind, ColKindId };
} // namespace

frmH_Norek::frmH_Norek(QWidget *parent)
    : frmH_Norek(AccountsConnection(), parent)
{
}

frmH_Norek::frmH_Norek(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    build();
}

void frmH_Norek::build()
{
    setObjectName(QStringLiteral("frmH_Norek"));
    setWindowTitle(NorekCaption);
    AttachForm(this, KeyPreview::WithBackspace);
    FollowLevelCache();

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_filter->setMaxLength(50);
    m_filter->hide();
    // Typing in the filter queries the current level again at each change. Code that clears the
    // box without wanting a query has to block its signals, as cmdPer_Click does.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_nameFilter = text;
        SMA();
    });
    m_filter->setProperty("mvOwnEnter", true);
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        if (QTableWidget *g = currentGrid())
            g->setFocus();
    });

    // One grid per level in one place; only the current level's is shown.
    auto *stack = new QVBoxLayout;
    // The grids are made once, for the number of levels known at construction. Level k sits at
    // index k - 1 of m_grids, which is what grid() undoes.
    for (int k = 1; k <= AccountLevels().SotohCount; ++k) {
        auto *g = new QTableWidget(this);
        g->setObjectName(ControlArrayName(QStringLiteral("MSH"), k));
        g->verticalHeader()->hide();
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
        // The filter gives eventFilter the keys of the grid before the grid handles them itself.
        g->installEventFilter(this);
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
            if (QWidget *next = FindControl(this, QStringLiteral("cmdNext")))
                next->setFocus();
            cmdNext_Click();
        });
        stack->addWidget(g, 1);
        m_grids << g;
    }

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption, void (frmH_Norek::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, caption);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdNew", New, &frmH_Norek::cmdNew_Click);
    button("cmdEdit", Edit, &frmH_Norek::cmdEdit_Click);
    button("cmdDelete", Delete, &frmH_Norek::cmdDelete_Click);
    // The button's hidden state is also the mode flag: formLoad shows it for a pick, and
    // cmdSelect_Click does nothing while it is hidden.
    m_select = button("cmdSelect", Select, &frmH_Norek::cmdSelect_Click);
    m_select->hide();
    button("cmdPer", Previous, &frmH_Norek::cmdPer_Click);
    button("cmdNext", Next, &frmH_Norek::cmdNext_Click);
    button("cmdExit", Exit, &frmH_Norek::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addLayout(stack, 1);
    layout->addLayout(buttons);
    // Lengths are written in fifteenths of a pixel: 7740 / 15 gives a width of 516 and 7290 / 15 a
    // height of 486.
    resize(7740 / 15, 7290 / 15);

    // Typed characters are forgotten 700 ms after the first of them, because typeAhead starts the
    // timer but doesn't restart a running one.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, [this] { m_typed.clear(); });
}

QTableWidget *frmH_Norek::grid(int level) const
{
    // Level 0, the state after a choice, gives a null pointer here, so users of currentGrid() test
    // for it.
    return level >= 1 && level <= m_grids.size() ? m_grids.at(level - 1) : nullptr;
}

int frmH_Norek::rowCount() const
{
    const QTableWidget *g = currentGrid();
    return g ? g->rowCount() : 0;
}

QString frmH_Norek::cell(QTableWidget *g, int row, int column) const
{
    // A null grid, a row of -1 and a cell without an item all read as an empty string, which
    // spares the callers these tests.
    const QTableWidgetItem *item = g && row >= 0 && row < g->rowCount() ? g->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

QString frmH_Norek::currentCode() const
{
    QTableWidget *g = currentGrid();
    return g ? cell(g, g->currentRow(), ColCode) : QString();
}

void frmH_Norek::formLoad()
{
    FormBase::formLoad();
    m_activated = false;
    m_typed.clear();
    m_parentCode.clear();
    m_level = 1;
    SMA2();
    MSH_VIs();
    // This comes after level 1 is loaded, since FIND_H_IN searches the loaded rows. The button
    // must be shown first: a full start code ends in cmdSelect_Click, which refuses while it is
    // hidden.
    if (NorekPickBusy) {
        m_select->show();
        if (!NorekPickStart.isEmpty())
            FIND_H_IN();
    }
}

// The first activation puts the focus in the grid; later ones, such as the return from a dialog,
// leave it alone. Closing after an immediate choice waits for the event loop, so the window isn't
// closed in the middle of its own activation.
void frmH_Norek::formActivate()
{
    FormBase::formActivate();
    if (!m_activated) {
        m_activated = true;
        if (QTableWidget *g = currentGrid())
            g->setFocus();
    }
    // A start code that chose an account at once: nothing to wait for.
    if (m_chosen)
        QTimer::singleShot(0, this, [this] { close(); });
}

void frmH_Norek::closeEvent(QCloseEvent *event)
{
    // A start code serves one opening; left in place it would steer the next one.
    NorekPickStart.clear();
    FormBase::closeEvent(event);
}

// Queries the rows of a level and rebuilds its grid. The grid is emptied after the query has
// succeeded, so on false the old rows are still there.
bool frmH_Norek::fillGrid(int level)
{
    QTableWidget *g = grid(level);
    if (!g)
        return false;
    Recordset rs;
    QString sql;
    QVariantList values;
    if (level == 1) {
        // Level 1 has no parent to match and ignores the name filter, but it reads two more
        // columns for the kind.
        sql = QStringLiteral("SELECT ID_H, Code_H, Name_H, Code_HT, Name_Noe, ID_Noe FROM H_Norek_Load "
                             "WHERE Code_H <> '' AND Code_ST = 1 ORDER BY Code_H");
    } else {
        sql =
            QStringLiteral("SELECT ID_H, Code_H, Name_H, Code_HT FROM H_Norek_Load WHERE Code_ST = ? AND Code_GH = ?");
        // The values must follow the order of the placeholders: level, parent code, then whatever
        // the search term adds. The term extends the WHERE part, so it has to be added before
        // ORDER BY.
        values = {level, m_parentCode};
        if (!m_nameFilter.isEmpty())
            AddSearchTerm(QStringLiteral("Name_H"), SearchMatch::Contains, m_nameFilter, m_db.dialect(), &sql, &values);
        sql += QStringLiteral(" ORDER BY Code_H");
    }
    if (!MDL_Open_Recordset(rs, m_db, sql, values))
        return false;
    const bool first = level == 1;
    const QStringList headers =
        first ? QStringList{ColRow, QString(), ColAccountCode, ColAccountName, QString(), ColAccountKind, QString()}
              : QStringList{ColRow, ColId, ColAccountCode, ColAccountName, ColId};
    const QList<int> widths = first ? QList<int>{600, 0, 1000, 3680, 0, 1700, 0} : QList<int>{600, 0, 1000, 5380, 0};
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    // A width of 0 marks a hidden column that still carries data, such as the id. The others are
    // divided by 15, so 600 becomes 40 pixels.
    for (int c = 0; c < widths.size(); ++c) {
        g->setColumnHidden(c, widths[c] == 0);
        g->setColumnWidth(c, widths[c] / 15);
    }
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        g->insertRow(row);
        g->setItem(row, ColNo, new QTableWidgetItem(QString::number(row + 1)));
        // Grid column 0 holds the row number, so query column c lands in c + 1: ID_H in 1, Code_H
        // in 2, up to ID_Noe in 6. The SELECT lists and the column enum must change together.
        for (int c = 0; c < rs.columnCount(); ++c)
            g->setItem(row, c + 1, new QTableWidgetItem(NullToEmpty(rs.value(c)).toString()));
    }
    // Selecting a row at once gives currentCode() and record() something to read; an empty level
    // keeps a current row of -1.
    if (row > 0)
        g->setCurrentCell(0, ColCode);
    return true;
}

void frmH_Norek::SMA2()
{
    ClearForm(this);
    m_nameFilter.clear();
    if (fillGrid(1) && grid(1)->rowCount() > 0)
        m_level = 1;
}

void frmH_Norek::SMA()
{
    if (m_level <= 1) {
        SMA2();
        return;
    }
    if (!fillGrid(m_level))
        return;
    // The name filter belongs to the last level. When the query finds nothing its visibility isn't
    // touched, so a filter without matches stays on screen and can be corrected.
    if (rowCount() > 0)
        m_filter->setVisible(m_level == AccountLevels().SotohCount);
}

void frmH_Norek::MSH_VIs()
{
    for (QTableWidget *g : std::as_const(m_grids))
        g->setVisible(g == currentGrid());
    // Scrolling waits until the grid is visible, and brings back the row that was current when the
    // level was left.
    if (QTableWidget *g = currentGrid()) {
        g->setFocus();
        if (g->currentRow() >= 0)
            g->scrollToItem(g->item(g->currentRow(), ColCode));
    }
}

void frmH_Norek::record(int level)
{
    QTableWidget *g = grid(level);
    if (!g || g->currentRow() < 0)
        return;
    const int row = g->currentRow();
    // The entry is a reference into the shared path, so these assignments are seen by the dialog
    // and by the caller of a pick.
    NorekPathEntry &e = NorekPathAt(level);
    e.ID_H = cell(g, row, ColIdH).toLongLong();
    e.Code_H = cell(g, row, ColCode);
    e.Name_H = cell(g, row, ColName);
    e.Code_HT = cell(g, row, ColSegment);
    // The level 1 grid has 7 columns and the deeper ones 5, so with ColKind at 5 the test holds
    // for level 1 alone. NorekEditKindId therefore keeps the kind of the level 1 ancestor while
    // the user goes further down.
    if (g->columnCount() > ColKind) {
        e.Name_Noe = cell(g, row, ColKind);
        e.ID_Noe = cell(g, row, ColKindId).toLongLong();
        NorekEditKindId = e.ID_Noe;
    }
}

void frmH_Norek::cmdNext_Click()
{
    m_typed.clear();
    // There is nothing to step into on an empty level, so Next offers to create its first account.
    if (rowCount() == 0) {
        cmdNew_Click();
        if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
            b->setFocus();
        return;
    }
    // At the last level Next means choosing the row. Outside a pick cmdSelect_Click returns at
    // once and nothing happens.
    if (m_level >= AccountLevels().SotohCount) {
        cmdSelect_Click();
        return;
    }
    // The code and the row are read while m_level still points at the grid being left.
    // m_parentCode must be set before SMA, whose query uses it.
    const QString code = currentCode();
    setWindowTitle(Norek_Name(m_db, code));
    record(m_level);
    m_parentCode = code;
    ++m_level;
    SMA();
    MSH_VIs();
}

void frmH_Norek::cmdPer_Click()
{
    m_typed.clear();
    m_nameFilter.clear();
    {
        // Without the blocker, clearing the text would run SMA and query the level that is about
        // to be left.
        const QSignalBlocker block(m_filter);
        m_filter->clear();
    }
    m_filter->hide();
    if (m_level <= 1)
        return;
    --m_level;
    // The parent of the new level is the current row one grid higher: going from level 3 to 2, it
    // is read from grid 1. No query runs, but m_parentCode must be right for the next refill.
    if (m_level > 1) {
        QTableWidget *above = grid(m_level - 1);
        const QString code = cell(above, above->currentRow(), ColCode);
        setWindowTitle(Norek_Name(m_db, code));
        m_parentCode = code;
    } else {
        setWindowTitle(NorekCaption);
        m_parentCode.clear();
    }
    MSH_VIs();
}

void frmH_Norek::cmdSelect_Click()
{
    // isHidden() tells whether the button itself was hidden, so the answer is right even before
    // the window is on screen, when isVisible() would still be false.
    if (m_select->isHidden())
        return;
    if (m_level < 1 || rowCount() == 0)
        return;
    if (NorekPickLeafOnly) {
        const NorekLeaf leaf = IsLeafNorek(m_db, currentCode());
        if (leaf != NorekLeaf::Leaf) {
            // A group account is refused without a word where a leaf is asked.
            if (QTableWidget *g = currentGrid())
                g->setFocus();
            return;
        }
    }
    // The row and the level are handed over before m_level becomes 0, since both depend on it.
    // m_chosen lets formActivate close the window when the choice was made during loading.
    record(m_level);
    NorekLevel = m_level;
    m_level = 0;
    m_chosen = true;
    UnloadForm(this);
}

// Passes the arguments to the account dialog through the shared variables and resets most of them
// when it returns. It does nothing after a choice, when the level is 0.
void frmH_Norek::openDialog(bool edit)
{
    if (m_level < 1)
        return;
    if (edit) {
        if (rowCount() == 0)
            return;
        // The dialog reads the fields of an edited account from the path entry of this level, so
        // the current row is copied there first.
        record(m_level);
    }
    NorekEditParentCode.clear();
    NorekEditParentName.clear();
    if (m_level > 1) {
        // The entry one level up was recorded by cmdNext_Click on the way down, so it names the
        // parent of the rows shown.
        NorekEditParentCode = NorekPathAt(m_level - 1).Code_H;
        NorekEditParentName = NorekPathAt(m_level - 1).Name_H;
    }
    NorekLevel = m_level;
    NorekEditMode = edit;
    {
        frmH_N_Norek dialog(m_db, this);
        // The grid behind the dialog is refilled after each save, while the dialog stays open for
        // the next account.
        dialog.FrmHHH = [this] { SMA(); };
        ShowForm(&dialog, true);
    }
    if (QTableWidget *g = currentGrid())
        g->setFocus();
    NorekEditParentCode.clear();
    NorekEditParentName.clear();
    NorekLevel = 0;
}

void frmH_Norek::cmdNew_Click()
{
    openDialog(false);
}

void frmH_Norek::cmdEdit_Click()
{
    openDialog(true);
}

void frmH_Norek::cmdDelete_Click()
{
    QTableWidget *g = currentGrid();
    if (!g || rowCount() == 0 || g->currentRow() < 0)
        return;
    const int row = g->currentRow();
    const QString name = cell(g, row, ColName);
    if (ShowMessage(CoreTexts::DeleteQuestionStart + name + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return;
    QString error;
    // An account that is no longer found is treated like a deleted one: the refill removes its
    // row.
    switch (DeleteAccount(m_db, cell(g, row, ColIdH).toLongLong(), &error)) {
    case AccountDeleteResult::Deleted:
    case AccountDeleteResult::NotFound:
        SMA();
        g->setFocus();
        break;
    case AccountDeleteResult::HasChildren:
        ShowMessage(HasSubAccounts, MessageType::Warning, windowTitle());
        break;
    case AccountDeleteResult::InUse:
        ShowMessage(CoreTexts::RowInUse, MessageType::Warning, windowTitle());
        break;
    case AccountDeleteResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("cmdDelete_Click"), QString());
        break;
    }
}

void frmH_Norek::cmdExit_Click()
{
    UnloadForm(this);
}

// Walks down along NorekPickStart, one segment per level. With widths 2 and 3, "01005" selects
// "01" on level 1 and then "01005" on level 2. A code that ends early or isn't found leaves the
// window at the last level reached, so "010" stops on level 2.
void frmH_Norek::FIND_H_IN()
{
    // The walk works on a copy, because a choice at the last level closes the window and
    // closeEvent clears the shared code.
    const QString start = NorekPickStart;
    int length = 0;
    const int levels = AccountLevels().SotohCount;
    for (int i = 0; i < levels && m_level >= 1; ++i) {
        const int segment = AccountLevels().Sotoh.value(m_level - 1).Len_ST;
        length += segment;
        const QString prefix = start.left(length);
        if (prefix.size() < length)
            break;
        QTableWidget *g = currentGrid();
        int match = -1;
        for (int r = 0; g && r < g->rowCount(); ++r) {
            if (cell(g, r, ColCode) == prefix) {
                match = r;
                break;
            }
        }
        if (match < 0)
            break;
        g->setFocus();
        g->setCurrentCell(match, ColCode);
        // This loads the next level for the following round. On the last level it chooses the row,
        // which sets m_level to 0 and ends the loop.
        cmdNext_Click();
    }
    NorekPickStart.clear();
}

void frmH_Norek::typeAhead(const QString &text)
{
    m_typed += text;
    if (!m_timer->isActive())
        m_timer->start();
    QTableWidget *g = currentGrid();
    // The search waits for a complete segment: with a width of 3, "0" and "00" are just collected
    // and "005" is looked up. Longer input finds nothing until the timer clears it.
    const int segment = AccountLevels().Sotoh.value(m_level - 1).Len_ST;
    if (!g || g->rowCount() == 0 || m_typed.size() != segment)
        return;
    for (int r = 0; r < g->rowCount(); ++r) {
        // The rows hold full codes and the user types the last segment, so "005" finds "01005".
        // The rows share one parent, which makes the ending enough.
        if (cell(g, r, ColCode).endsWith(m_typed)) {
            g->setCurrentCell(r, ColCode);
            g->scrollToItem(g->item(r, ColCode));
            g->setFocus();
            return;
        }
    }
}

bool frmH_Norek::eventFilter(QObject *watched, QEvent *event)
{
    // The cast pointer is used for the comparison with m_grids alone, so it does no harm when the
    // watched object is something else.
    if (event->type() == QEvent::KeyPress && m_grids.contains(static_cast<QTableWidget *>(watched))) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ControlModifier)) {
            m_typed.clear();
            if (QWidget *next = FindControl(this, QStringLiteral("cmdNext")))
                next->setFocus();
            cmdNext_Click();
            return true;
        }
        // Backspace drops the typed characters and is passed on, not consumed.
        if (key->key() == Qt::Key_Backspace) {
            m_typed.clear();
            return false;
        }
        const QString text = ToAsciiDigits(key->text());
        // Printable keys are consumed, since the table would otherwise run its own keyboard search
        // and move the row as well.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            typeAhead(text);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
