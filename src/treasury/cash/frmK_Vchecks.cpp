/*
 * Lists received checks page by page and starts the operations that move a check on. m_rows
 * mirrors the grid row for row, so currentRow can turn the grid's position into the check's data.
 * SMA empties both and restarts the pager, which fetches pages through readPage; L_Data then sets
 * the buttons to suit the current row's state. The operation windows get their check through
 * shared variables such as CurCheckID and CheckOpCode, which must be set before a window opens,
 * and KhazanehChanged tells afterwards whether the list has to be read again.
 */
#include "treasury/cash/frmK_Vchecks.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/Lookups.h"
#include "core/MessageService.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "reports/ReportGrid.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/ReceivedCheckWindows.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/cash/frmK_VCheck.h"
#include "treasury/cash/frmK_VKharg.h"
#include "treasury/cash/frmK_Vnorek.h"
#include "treasury/cash/frmK_Vvosol.h"
#include "treasury/checks/CheckMovementReport.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/GridPager.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace T = ReceivedCheckText;

namespace {

// The headings, the widths, NumberColumns and the cells built in readPage all follow the same
// order of twelve columns, so a new column has to be added in each of them.
constexpr int Columns = 12;
constexpr int RowColumn = 11;
constexpr int NameColumn = 9;
// Shares of the grid's width, where 0 hides the column: the state number and the check's id are
// filled in but not shown. In a grid 1000 pixels wide the bank's share of 0.20 gives 200.
constexpr double Widths[Columns] = {0, 0, 0.04, 0.07, 0.08, 0.10, 0.20, 0.08, 0.08, 0.20, 0.09, 0.03};
// Voucher, due date, amount, account number, serial, account code and row number.
const QList<int> NumberColumns{2, 4, 5, 7, 8, 10, 11};

// The row colours go by the state's name, as the list shows it.
QColor stateColour(const QString &name)
{
    // Names are compared character for character, so one spelled with another form of the letter
    // yeh finds no colour. An unknown name gives an invalid QColor, which readPage takes as no
    // background.
    static const std::pair<QString, QColor> colours[] = {
        {QStringLiteral("وصولي"), QColor(0xD2, 0xDF, 0xE6)},    {QStringLiteral("برگشتي"), QColor(0xFF, 0x82, 0x82)},
        {QStringLiteral("مفقودي"), QColor(0xAC, 0x6D, 0x5B)},   {QStringLiteral("ابطالي"), QColor(0x7B, 0x51, 0x6B)},
        {QStringLiteral("صدوري"), QColor(0xFF, 0xFF, 0xF1)},    {QStringLiteral("دريافتي"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("نزد بانك"), QColor(0x00, 0x9F, 0xA2)}, {QStringLiteral("انتقالي"), QColor(0x64, 0x8D, 0x91)}};
    for (const auto &[state, colour] : colours)
        if (state == name)
            return colour;
    return QColor();
}

} // namespace

frmK_Vchecks::frmK_Vchecks(QWidget *parent)
    : frmK_Vchecks(FiscalConnection(), parent)
{
}

frmK_Vchecks::frmK_Vchecks(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_periodUse(T::RegisterCaption)
{
    setObjectName(QStringLiteral("frmK_Vchecks"));
    setWindowTitle(T::RegisterCaption);
    auto *layout = new QGridLayout(this);
    auto *search = new QHBoxLayout;
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    for (const QString &f : T::SearchFields)
        m_field->addItem(f);
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setProperty("mvOwnEnter", true);
    auto *findButton = NamedButton(this, QStringLiteral("cmdFind"), T::Find);
    search->addWidget(new QLabel(T::SearchLabel, this));
    search->addWidget(m_field);
    search->addWidget(m_text, 1);
    search->addWidget(findButton);
    layout->addLayout(search, 0, 0);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setColumnCount(Columns);
    m_grid->setHorizontalHeaderLabels(T::RegisterHeadings.split(QLatin1Char('|')));
    for (int c = 0; c < Columns; ++c)
        m_grid->setColumnHidden(c, Widths[c] == 0);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // The ordinal column is the row number: it stands at the right edge, and
    // the grid shows no second one of its own.
    m_grid->verticalHeader()->hide();
    // This changes only where the column appears. Its logical index stays 11, and cells, widths
    // and fonts go on using that.
    m_grid->horizontalHeader()->moveSection(RowColumn, 0);
    // The account's name takes what the other columns leave, so every column
    // is in sight.
    SetGridElasticColumn(m_grid, NameColumn);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1, 0);

    auto *buttons = new QHBoxLayout;
    // The position of a button is also the operation number given to CmdVosol_Click, so the texts
    // in T::Operations must keep the order that L_Data's switch and the code calculation expect.
    for (int i = 0; i < 6; ++i) {
        m_ops[size_t(i)] = NamedButton(this, ControlArrayName(QStringLiteral("CmdVosol"), i), T::Operations[i]);
        buttons->addWidget(m_ops[size_t(i)]);
        connect(m_ops[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdVosol_Click(i); });
    }
    auto *movement = NamedButton(this, QStringLiteral("CmdGardesh"), T::Movement);
    auto *print = NamedButton(this, QStringLiteral("cmd_MSHPrint"), QString());
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *del = NamedButton(this, QStringLiteral("cmdDelete"), T::Delete);
    auto *exit = NamedButton(this, QStringLiteral("cmdExit"), T::Exit);
    buttons->addWidget(movement);
    buttons->addWidget(print);
    buttons->addWidget(del);
    buttons->addWidget(exit);
    layout->addLayout(buttons, 2, 0);

    // The activated signal comes only from the user's choice, so setting the index in formLoad
    // does not pull the focus here.
    connect(m_field, &QComboBox::activated, this, [this] { m_text->setFocus(); });
    connect(findButton, &QPushButton::clicked, this, &frmK_Vchecks::cmdFind_Click);
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (!m_text->text().isEmpty())
            cmdFind_Click();
        if (m_grid->rowCount() > 0)
            m_grid->setFocus();
    });
    connect(movement, &QPushButton::clicked, this, &frmK_Vchecks::CmdGardesh_Click);
    connect(print, &QPushButton::clicked, this, [this] {
        // The grid holds only the pages read so far, so the rest is fetched first; otherwise the
        // preview would end at the last page read.
        m_pager->readAll();
        QString caption;
        PreviewGrid(m_grid, caption, true, 1);
    });
    connect(del, &QPushButton::clicked, this, &frmK_Vchecks::cmdDelete_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    // Moving sideways within a row changes nothing. On a new row a leftover edit id is dropped and
    // the buttons are set again. SMA and readPage block this signal while they change the grid.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row == previous)
            return;
        EditVCheckID = 0;
        L_Data();
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { editCurrent(); });
    m_pager = new GridPager(m_grid, [this] { return readPage(); });
    resize(1000, 520);
}

void frmK_Vchecks::formLoad()
{
    FormBase::formLoad();
    m_search.clear();
    m_field->setCurrentIndex(0);
    // Runs before SMA because the rows are coloured by the state's name. A failure is reported,
    // but the list is still read.
    const DbResult named = NameReceivedCheckStates(m_db);
    if (!named)
        HandleDbError(this, named.error, m_db.dialect(), QStringLiteral("frmK_Vchecks.Form_Load"), named.sql);
    SMA();
}

// The pointer leads into m_rows and is valid only until that list changes, as it does in SMA and
// readPage. Callers must copy what they need beyond that. It is null when no row is current.
const ReceivedRegisterRow *frmK_Vchecks::currentRow() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

void frmK_Vchecks::SMA()
{
    // The id has to be taken before m_rows is cleared, as currentRow points into it.
    const qint64 keep = currentRow() ? currentRow()->checkId : 0;
    m_rows.clear();
    {
        // Emptying the grid would otherwise report a changed row and run L_Data in the middle of
        // the rebuild.
        const QSignalBlocker quiet(m_grid);
        m_grid->setRowCount(0);
    }
    // Pages as far as the row that was current, so that it stays current.
    m_pager->restart(true);
    // Relies on the checks coming in ascending id order. If the pages end at ids 200, 400 and 600
    // and the kept id is 450, reading stops after the third. With nothing to keep, the id test
    // ends the loop after one pass.
    while (m_pager->readMore() && m_pager->hasMore() && keep > 0 && m_rows.last().checkId < keep) {
    }
    // When the kept check is no longer listed the first row becomes current, and in an empty list
    // none does.
    int current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].checkId == keep)
            current = i;
    // The lower limit of 600 keeps the columns readable while the grid itself is narrower, for
    // instance before it has been laid out.
    const int width = qMax(m_grid->viewport()->width(), 600);
    for (int c = 0; c < Columns; ++c)
        if (Widths[c] > 0)
            m_grid->setColumnWidth(c, int(Widths[c] * width));
    if (current >= 0) {
        const QSignalBlocker quiet(m_grid);
        m_grid->setCurrentCell(current, 3);
    }
    // Called directly because the signal that normally leads here was blocked while the current
    // cell was set.
    L_Data();
}

// Fetches the checks that follow the last id already held, starting from 0, and appends them to
// m_rows and the grid alike. A database error is reported and answered with false, just like the
// end of the register, so the pager asks for no more.
bool frmK_Vchecks::readPage()
{
    QList<ReceivedRegisterRow> rows;
    const DbResult r = ReceivedCheckRegister(m_db, m_searchField, m_search, &rows,
                                             m_rows.isEmpty() ? 0 : m_rows.last().checkId, GridPager::PageRows);
    if (!r) {
        HandleDbError(this, r.error, m_db.dialect(), QStringLiteral("frmK_Vchecks.SMA"), r.sql);
        return false;
    }
    // Only the new rows get cells. With 200 rows held, the loop starts at index 200 and the first
    // new row is numbered 201.
    const int first = int(m_rows.size());
    m_rows += rows;
    const QFont numbers(QStringLiteral("H_Traffic"));
    const QSignalBlocker quiet(m_grid);
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = first; i < m_rows.size(); ++i) {
        const ReceivedRegisterRow &row = m_rows[i];
        // Stands in column order. A ledger code of 0 is left blank rather than shown as a number.
        const QString cells[Columns] = {QString::number(row.state),
                                        QString::number(row.checkId),
                                        row.ledgerCode > 0 ? QString::number(row.ledgerCode) : QString(),
                                        row.stateName,
                                        row.dueDate,
                                        FormatAmount(row.amount).trimmed(),
                                        row.bank,
                                        row.accountNumber,
                                        row.serial,
                                        row.payerName,
                                        row.payerCode,
                                        QString::number(i + 1)};
        const QColor back = stateColour(row.stateName);
        for (int c = 0; c < Columns; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (NumberColumns.contains(c))
                item->setFont(numbers);
            // The last column, the row number, keeps the grid's normal background whatever the
            // state.
            if (back.isValid() && c < Columns - 1)
                item->setBackground(back);
            if (c == 4 || c == 5)
                item->setForeground(QColor(0, 0, 255));
            m_grid->setItem(i, c, item);
        }
    }
    // A full page means there may be more. If the register ends exactly with a full page, one
    // further read brings no rows and ends the paging.
    return rows.size() == GridPager::PageRows;
}

// Derives the allowed operations and m_base from the current row's state. The buttons are the main
// guard for CmdVosol_Click, which does not test the state again itself.
void frmK_Vchecks::L_Data()
{
    const ReceivedRegisterRow *row = currentRow();
    if (!row)
        return;
    CheckState = row->state;
    // Which of collect, return, lost, void, hand over and send to a bank
    // each state allows; a final state allows none.
    std::array<bool, 6> on{};
    // In the three open states m_base is the state less 1, for example 20 for state 21. Other
    // states leave it as it was, which has no effect on the operations because all six buttons are
    // then disabled.
    switch (row->state) {
    case 11:
        on = {true, true, true, true, true, true};
        m_base = 10;
        break;
    case 21:
        on = {false, true, true, true, false, false};
        m_base = 20;
        break;
    case 31:
        on = {true, true, true, true, false, false};
        m_base = 30;
        break;
    default:
        break;
    }
    for (size_t i = 0; i < m_ops.size(); ++i)
        m_ops[i]->setEnabled(on[i]);
}

void frmK_Vchecks::cmdFind_Click()
{
    // The text itself is bound; an empty one lists every check again.
    if (m_field->currentIndex() < 0 && !m_text->text().isEmpty())
        return;
    // The combo box index becomes the enum value directly, so T::SearchFields must list its names
    // in the order of ReceivedRegisterField.
    if (m_field->currentIndex() >= 0)
        m_searchField = ReceivedRegisterField(m_field->currentIndex());
    m_search = m_text->text();
    SMA();
}

void frmK_Vchecks::CmdVosol_Click(int index)
{
    const ReceivedRegisterRow *row = currentRow();
    if (!row)
        return;
    CurCheckID = row->checkId;
    CheckState = row->state;
    // Cleared before the window opens, so that a true value afterwards can only come from this
    // operation and not from an earlier one.
    KhazanehChanged = false;
    if (index <= 3) {
        // The code is built from the state's base and the button: collecting (0) from state 11
        // gives 10 + 0 + 2 = 12, and voiding (3) from state 31 gives 30 + 3 + 2 = 35.
        CheckOpCode = m_base + index + 2;
        {
            frmK_Vvosol w(this);
            ShowForm(&w, true);
        }
        for (QPushButton *b : m_ops)
            b->setEnabled(false);
    } else if (index == 4) {
        // Handing over and sending to a bank are enabled only in state 11, so their codes are
        // fixed and m_base plays no part.
        CheckOpCode = 20;
        frmK_VKharg w(this);
        ShowForm(&w, true);
    } else {
        CheckOpCode = 30;
        frmK_Vnorek w(this);
        ShowForm(&w, true);
    }
    if (KhazanehChanged)
        SMA();
}

void frmK_Vchecks::editCurrent()
{
    const ReceivedRegisterRow *row = currentRow();
    // Only a check in state 11 can be edited. A double click reaches this method whatever the
    // state, so the test has to stand here.
    if (!row || !m_ops[0]->isEnabled() || row->state != 11)
        return;
    // The window's constructor takes no id, so the check is passed in this shared variable. It
    // goes back to 0 once the window is closed, so that a later use does not pick up this check.
    EditVCheckID = row->checkId;
    m_ops[0]->setFocus();
    {
        frmK_VCheck w(m_db, this);
        ShowForm(&w, true);
    }
    EditVCheckID = 0;
    // The list is read again whether or not anything was changed; SMA keeps the same check
    // current.
    SMA();
    m_grid->setFocus();
}

void frmK_Vchecks::CmdGardesh_Click()
{
    const ReceivedRegisterRow *row = currentRow();
    if (!row)
        return;
    CurCheckID = row->checkId;
    // The check's id travels as a value.
    ShowCheckMovement(this, KhazanehLink::ReceivedCheck, row->checkId);
}

void frmK_Vchecks::cmdDelete_Click()
{
    const ReceivedRegisterRow *current = currentRow();
    if (!current || current->checkId <= 0)
        return;
    // A copy, because the pointer leads into m_rows, while the id, state and generation are still
    // needed after the question has been answered.
    const ReceivedRegisterRow row = *current;
    CurCheckID = row.checkId;
    if (ShowMessage(T::DeleteStart + row.serial + T::DeleteEnd, MessageType::ErrorQuestion,
                    T::DeleteTitlePrefix + windowTitle()) != AnswerYes) {
        m_grid->setFocus();
        return;
    }
    // From the state and generation the list showed: a check another
    // workstation moved on meanwhile is not walked back blindly.
    const ReceivedCheckResult r = DeleteReceivedCheckEvent(m_db, row.checkId, row.state, row.generation);
    if (!r) {
        // A check not found and the other refusals lead to a fresh list, as what was shown may be
        // out of date. A permanent voucher only gives a warning, and the list stays as it is.
        if (r.refusal == ReceivedCheckRefusal::NotFound) {
            ShowMessage(T::NothingDeleted, MessageType::Warning, windowTitle());
        } else if (r.refusal == ReceivedCheckRefusal::Voucher && r.voucher.refusal == KhazanehRefusal::Permanent) {
            ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Warning, windowTitle());
            return;
        } else {
            TellReceivedCheckRefusal(r, windowTitle());
        }
        SMA();
        m_grid->setFocus();
        return;
    }
    ShowMessage(T::Deleted, MessageType::Notice, windowTitle());
    ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
    SMA();
    m_grid->setFocus();
}
