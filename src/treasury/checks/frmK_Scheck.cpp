/*
 * Lists the issued checks page by page and offers the actions that the current row's state allows.
 * m_rows and the grid's rows run in parallel: readPage appends to both and uses the last row as
 * the starting point of the next page, while SMA empties both and reads again. The actions hand
 * the leaf to other windows through CurCheckID and learn from KhazanehChanged whether the list
 * must be reread. The search is copied into members by find, so later pages use the same condition
 * even if the box has been edited since.
 */
#include "treasury/checks/frmK_Scheck.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "reports/ReportGrid.h"
#include "treasury/checks/CheckMovementReport.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/frmK_Vosol.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/GridPager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <optional>

namespace T = IssuedCheckTexts;

namespace {

// The leaf's id sits in a hidden column of its row, where currentLeaf reads it back.
constexpr int KeyColumn = 9;
constexpr int RowColumn = 10;
constexpr int MemoColumn = 5;
// Each column's share of the grid's width.
constexpr double Shares[11] = {0.05, 0.05, 0.085, 0.085, 0.09, 0.3, 0.12, 0.08, 0.08, 0, 0.04};

// The name must match exactly. An unknown state gives an invalid colour, which readPage takes as
// "leave the background alone".
QColor stateColour(const QString &name)
{
    static const std::pair<QString, QColor> colours[] = {
        {QStringLiteral("خام"), QColor(255, 255, 255)},    {QStringLiteral("صدور"), QColor(255, 255, 241)},
        {QStringLiteral("پاس"), QColor(210, 223, 230)},    {QStringLiteral("برگشت"), QColor(255, 130, 130)},
        {QStringLiteral("مفقود"), QColor(172, 109, 91)},   {QStringLiteral("ابطال"), QColor(123, 81, 107)},
        {QStringLiteral("انتظامي"), QColor(100, 141, 145)}};
    for (const auto &[state, colour] : colours)
        if (state == name)
            return colour;
    return QColor();
}

} // namespace

frmK_Scheck::frmK_Scheck(QWidget *parent)
    : frmK_Scheck(FiscalConnection(), parent)
{
}

frmK_Scheck::frmK_Scheck(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_Scheck"));
    setWindowTitle(T::RegisterCaption);
    auto *layout = new QGridLayout(this);
    auto *search = new QHBoxLayout;
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    for (const QString &f : T::SearchFields)
        m_field->addItem(f);
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    auto *findButton = NamedButton(this, QStringLiteral("cmdFind"), T::Find);
    search->addWidget(new QLabel(T::SearchLabel, this));
    search->addWidget(m_field);
    search->addWidget(m_text, 1);
    search->addWidget(findButton);
    layout->addLayout(search, 0, 0);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setColumnCount(11);
    m_grid->setHorizontalHeaderLabels(T::RegisterHeadings.split(QLatin1Char('|')));
    m_grid->setColumnHidden(KeyColumn, true);
    // The ordinal column is the row number: it stands at the right edge, and
    // the grid shows no second one of its own.
    m_grid->verticalHeader()->hide();
    // Only the visual order changes. Items and widths are still addressed by the logical index, so
    // the ordinal stays column 10 everywhere else.
    m_grid->horizontalHeader()->moveSection(RowColumn, 0);
    // The memo takes what the other columns leave, so every column is in sight.
    SetGridElasticColumn(m_grid, MemoColumn);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1, 0);
    auto *buttons = new QHBoxLayout;
    m_issue = NamedButton(this, QStringLiteral("cmdSodor"), T::Issue);
    buttons->addWidget(m_issue);
    for (int i = 0; i < 4; ++i) {
        m_ops[size_t(i)] = NamedButton(this, ControlArrayName(QStringLiteral("CmdVosol"), i), T::Operations[i]);
        buttons->addWidget(m_ops[size_t(i)]);
        // The index is captured by value, so each button keeps its own number, 0 to 3, for
        // operate.
        connect(m_ops[size_t(i)], &QPushButton::clicked, this, [this, i] { operate(i); });
    }
    auto *del = NamedButton(this, QStringLiteral("cmdDelete"), T::Delete);
    m_movement = NamedButton(this, QStringLiteral("CmdGardesh"), T::Movement);
    auto *preview = NamedButton(this, QStringLiteral("cmd_MSHPrint"), QString());
    preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *exit = NamedButton(this, QStringLiteral("cmdExit"), T::Exit);
    buttons->addWidget(del);
    buttons->addWidget(m_movement);
    buttons->addWidget(preview);
    buttons->addWidget(exit);
    layout->addLayout(buttons, 2, 0);

    connect(findButton, &QPushButton::clicked, this, &frmK_Scheck::find);
    m_text->setProperty("mvOwnEnter", true);
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        // Enter in an empty box only moves the focus and leaves the current filter in place; the
        // find button is what lifts it.
        if (!m_text->text().isEmpty())
            find();
        if (m_grid->rowCount() > 0)
            m_grid->setFocus();
    });
    connect(m_issue, &QPushButton::clicked, this, &frmK_Scheck::issue);
    connect(del, &QPushButton::clicked, this, &frmK_Scheck::remove);
    connect(m_movement, &QPushButton::clicked, this, &frmK_Scheck::movement);
    connect(preview, &QPushButton::clicked, this, [this] {
        // The grid holds only the pages read so far, so the rest is read first to get the whole
        // register into the preview.
        m_pager->readAll();
        QString caption; // the window's own
        PreviewGrid(m_grid, caption, true, 1);
    });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { L_Data(); });
    m_pager = new GridPager(m_grid, [this] { return readPage(); });
    resize(1000, 520);
}

void frmK_Scheck::formLoad()
{
    m_field->setCurrentIndex(0);
    SMA();
}

qint64 frmK_Scheck::currentLeaf() const
{
    const int row = m_grid->currentRow();
    // 0 stands for "no leaf", and callers stop on it.
    if (row < 0 || !m_grid->item(row, KeyColumn))
        return 0;
    return m_grid->item(row, KeyColumn)->text().toLongLong();
}

void frmK_Scheck::SMA()
{
    const int shown = m_grid->currentRow();
    // The row is copied, not referenced, because m_rows is cleared just below.
    const std::optional<RegisterRow> kept =
        shown >= 0 && shown < m_rows.size() ? std::optional<RegisterRow>(m_rows[shown]) : std::nullopt;
    const qint64 keep = kept ? kept->leafId : 0;
    m_rows.clear();
    {
        // Without the blocker, removing the rows could change the current cell and run L_Data in
        // the middle of the reset.
        const QSignalBlocker quiet(m_grid);
        m_grid->setRowCount(0);
    }
    // Pages as far as the leaf that was current (by the register's order,
    // so a leaf gone meanwhile stops it too), so that it stays current.
    m_pager->restart(true);
    // This must match the order in which the register is read: by serial, then by leaf id where
    // serials are equal.
    const auto before = [](const RegisterRow &a, const RegisterRow &b) {
        return a.serial < b.serial || (a.serial == b.serial && a.leafId < b.leafId);
    };
    // The condition does all the work. With pages ending at serials 100, 200 and 300 and a kept
    // leaf at serial 250, reading stops after the page ending at 300. With no kept leaf it stops
    // after one readMore. hasMore is tested before m_rows.last(), which needs at least one row.
    while (m_pager->readMore() && m_pager->hasMore() && kept && before(m_rows.last(), *kept)) {
    }
    // The first row is the fallback when the kept leaf is no longer listed; -1 means an empty
    // register.
    int current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].leafId == keep)
            current = i;
    // The floor of 600 keeps the columns usable while the viewport is still narrow. At a width of
    // 1000 the amount column gets 0.09 of it, 90 pixels; the hidden key has a share of 0 and is
    // skipped.
    const int width = qMax(m_grid->viewport()->width(), 600);
    for (int c = 0; c < 11; ++c)
        if (Shares[c] > 0)
            m_grid->setColumnWidth(c, int(Shares[c] * width));
    if (current >= 0)
        m_grid->setCurrentCell(current, 1);
    // setCurrentCell reports only a change of cell, so the buttons are set here directly as well,
    // which also covers an empty list.
    L_Data();
}

bool frmK_Scheck::readPage()
{
    QList<RegisterRow> rows;
    // The last row already held tells the query where to go on; null asks for the first page. This
    // has to be read before the new rows are appended.
    const DbResult r = IssuedCheckRegister(m_db, m_filtered, RegisterField(m_conditionField), m_condition, &rows,
                                           m_rows.isEmpty() ? nullptr : &m_rows.last(), GridPager::PageRows);
    if (!r) {
        HandleError(this, ErrCommand, r.error.text(), QStringLiteral("SMA"), QString());
        return false;
    }
    // Only rows from here on get new items; those of earlier pages stay as they are.
    const int first = int(m_rows.size());
    m_rows += rows;
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = first; i < m_rows.size(); ++i) {
        const RegisterRow &row = m_rows[i];
        // The order is that of the logical columns. A ledger code of 0 or less shows as blank, the
        // state name in column 1 is what L_Data and movement compare, and the ordinal runs on
        // across pages.
        const QString cells[11] = {row.ledgerCode > 0 ? QString::number(row.ledgerCode) : QString(),
                                   row.stateName,
                                   row.dueDate,
                                   row.issueDate,
                                   FormatAmount(row.amount).trimmed(),
                                   row.memo,
                                   row.payee,
                                   row.accountNumber,
                                   QString::number(row.serial),
                                   QString::number(row.leafId),
                                   QString::number(i + 1)};
        const QColor back = stateColour(row.stateName);
        for (int c = 0; c < 11; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The ordinal column lies past KeyColumn and so keeps the plain background.
            if (back.isValid() && c <= KeyColumn)
                item->setBackground(back);
            if (c == 2)
                item->setForeground(QColor(255, 0, 255));
            else if (c == 3)
                item->setForeground(QColor(0, 0, 255));
            else if (c == 4)
                item->setForeground(QColor(193, 0, 0));
            m_grid->setItem(i, c, item);
        }
    }
    // A full page means that more may follow. When the total is an exact multiple of the page
    // size, one further read comes back empty and ends it.
    return rows.size() == GridPager::PageRows;
}

void frmK_Scheck::L_Data()
{
    const int row = m_grid->currentRow();
    // A row can exist before its items do, since readPage sets the row count first, so a missing
    // item reads as an empty state.
    const QString state = row >= 0 && m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString();
    m_issue->setEnabled(row >= 0 && state == T::StateBlank);
    for (QPushButton *b : m_ops)
        b->setEnabled(row >= 0 && state == T::StateIssued);
    // A blank leaf has no movement.
    m_movement->setEnabled(row >= 0 && state != T::StateBlank);
}

void frmK_Scheck::find()
{
    // An empty box lists every leaf again; the text itself is bound.
    m_filtered = !m_text->text().isEmpty();
    m_condition = m_text->text();
    // A combo with nothing selected gives -1, which is taken as the first field.
    m_conditionField = qMax(0, m_field->currentIndex());
    SMA();
}

void frmK_Scheck::issue()
{
    CurCheckID = currentLeaf();
    if (CurCheckID <= 0)
        return;
    // Cleared before the window opens, so that a value left by an earlier action doesn't cause a
    // reread. If no opener is found it stays false and the list is kept.
    KhazanehChanged = false;
    if (const ActionOpener open = FindOpener(QStringLiteral("frmK_GCheck")))
        open(this, true, 0);
    if (KhazanehChanged)
        SMA();
    m_grid->setFocus();
}

void frmK_Scheck::operate(int index)
{
    CurCheckID = currentLeaf();
    if (CurCheckID <= 0)
        return;
    KhazanehChanged = false;
    // Buttons 0 to 3 become operation codes 2 to 5.
    CheckOpCode = index + 2;
    {
        // The inner block destroys the window before the register is read again.
        frmK_Vosol w(m_db, this);
        ShowForm(&w, true);
    }
    // L_Data turns these on again according to the state, either through SMA or when another cell
    // becomes current.
    for (QPushButton *b : m_ops)
        b->setEnabled(false);
    if (KhazanehChanged)
        SMA();
    m_grid->setFocus();
}

void frmK_Scheck::movement()
{
    const int row = m_grid->currentRow();
    // The same rule that disables the button in L_Data is checked again here, before CurCheckID is
    // touched.
    if (row < 0 || !m_grid->item(row, 1) || m_grid->item(row, 1)->text() == T::StateBlank)
        return;
    CurCheckID = currentLeaf();
    if (CurCheckID <= 0)
        return;
    ShowCheckMovement(this, KhazanehLink::IssuedCheck, CurCheckID);
    m_grid->setFocus();
}

void frmK_Scheck::remove()
{
    const qint64 leaf = currentLeaf();
    if (leaf <= 0)
        return;
    CurCheckID = leaf;
    // Any answer but yes leaves the data untouched.
    if (ShowMessage(T::DeleteQuestion, MessageType::ErrorQuestion, T::DeleteTitlePrefix + windowTitle()) != AnswerYes) {
        m_grid->setFocus();
        return;
    }
    const KhazanehResult r = Del_SK(m_db, leaf);
    // Only a deletion that went through rereads the list; a refusal leaves the grid as it is. SMA
    // keeps the same leaf current if it is still listed, now with its new state.
    switch (r.refusal) {
    case KhazanehRefusal::None:
        ShowMessage(T::Deleted, MessageType::Notice, windowTitle());
        ShowVouchersReopenedMsg(windowTitle(), r.posting);
        SMA();
        m_grid->setFocus();
        return;
    case KhazanehRefusal::NotFound:
        ShowMessage(T::NoVoucher, MessageType::Warning, windowTitle());
        return;
    case KhazanehRefusal::Permanent:
        ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Warning, windowTitle());
        return;
    // Every other refusal is reported as a command error with the text the engine returned.
    default:
        HandleError(this, ErrCommand, r.failure.error.text(), QStringLiteral("cmdDelete_Click"), QString());
        return;
    }
}
