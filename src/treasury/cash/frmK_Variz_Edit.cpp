/*
 * Shows the cash documents or deposits of one kind in a list and, in the same place, the counter
 * lines of the current row. The kind picks the SQL, the column positions, the editor window and
 * the delete function, while m_curGrid tells which of the two grids is in sight. Find, new, edit
 * and delete work on the list only. A search is kept as a condition with its values, and SMA
 * rebuilds the list from them, so a refresh after an edit or a deletion still shows the searched
 * rows. formLoad has to run first: it fills the search fields and reads the first list.
 */
#include "treasury/cash/frmK_Variz_Edit.h"

#include "core/Actions.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/engine/CashDocuments.h"
#include "treasury/cash/engine/Deposits.h"
#include "treasury/cash/frmK_Naghd.h"
#include "treasury/cash/frmK_Variz.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace CashTexts;

namespace {

// This one value selects the deposit branches throughout. Any other kind is treated as a cash
// document and is itself bound into the list's query.
constexpr int DepositKind = 200;

} // namespace

// The connection is dereferenced at once, so it must exist before the window is created this way.
frmK_Variz_Edit::frmK_Variz_Edit(int kind, QWidget *parent)
    : frmK_Variz_Edit(*PickerData::connection(), kind, parent)
{
}

frmK_Variz_Edit::frmK_Variz_Edit(Database &db, int kind, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("frmK_Variz_Edit"));
    auto *grid = new QGridLayout(this);
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog Qt lets Enter press an auto-default button. With that off, Enter in the
        // search box does only what its own handler below does.
        b->setAutoDefault(false);
        return b;
    };
    auto *find = button("cmdFind", Find);
    m_list = new QTableView(this);
    m_list->setObjectName(ControlArrayName(QStringLiteral("MSH"), 0));
    m_counter = new QTableView(this);
    m_counter->setObjectName(ControlArrayName(QStringLiteral("MSH"), 1));
    // Both grids occupy the same cell of the layout, so one of them must be hidden at any time.
    // SMA2 and cmdPer_Click swap them.
    m_counter->hide();
    for (QTableView *g : {m_list, m_counter}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Both grids share the edit handler, but on the counter lines m_curGrid is not 0 and a
        // double click only sets the focus.
        connect(g, &QTableView::doubleClicked, this, &frmK_Variz_Edit::cmdEdit_Click);
    }
    auto *next = button("cmdNext", QStringLiteral("<<"));
    auto *per = button("cmdPer", QStringLiteral(">>"));
    auto *add = button("cmdNew", New);
    auto *edit = button("cmdEdit", Edit);
    auto *del = button("cmdDelete", Delete);
    auto *print = button("cmd_MSHPrint", QString());
    // A picture button, as in the received checks' register: no caption.
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *exit = button("cmdExit", CashTexts::Exit);
    grid->addWidget(m_text, 0, 0, 1, 3);
    grid->addWidget(m_field, 0, 3, 1, 2);
    grid->addWidget(new QLabel(SearchIn, this), 0, 5);
    grid->addWidget(find, 0, 6);
    grid->addWidget(m_list, 1, 0, 1, 7);
    grid->addWidget(m_counter, 1, 0, 1, 7);
    int column = 0;
    for (QPushButton *b : {next, per, add, edit, del, print, exit})
        grid->addWidget(b, 2, column++);
    m_text->setProperty("mvOwnEnter", true);
    // Enter on an empty box does not search, so the earlier result stays. To list everything
    // again, Find is pressed with the box empty. The focus moves to the list only when it has
    // rows.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (!m_text->text().isEmpty())
            cmdFind_Click();
        if (m_list->model() && m_list->model()->rowCount() > 0)
            m_list->setFocus();
    });
    connect(find, &QPushButton::clicked, this, &frmK_Variz_Edit::cmdFind_Click);
    connect(next, &QPushButton::clicked, this, &frmK_Variz_Edit::cmdNext_Click);
    connect(per, &QPushButton::clicked, this, &frmK_Variz_Edit::cmdPer_Click);
    connect(add, &QPushButton::clicked, this, &frmK_Variz_Edit::cmdNew_Click);
    connect(edit, &QPushButton::clicked, this, &frmK_Variz_Edit::cmdEdit_Click);
    connect(del, &QPushButton::clicked, this, &frmK_Variz_Edit::cmdDelete_Click);
    connect(print, &QPushButton::clicked, this, [this] {
        QString caption;
        PreviewGrid(m_curGrid == 0 ? m_list : m_counter, caption, true, 1);
    });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    // Wide enough for every column of the list in sight, as the other lists.
    resize(900, 480);
}

// Clears the earlier search before SMA runs, so that loading starts from the whole list. The
// search fields depend on the kind, and their order must match the column arrays in cmdFind_Click,
// which are addressed by the chosen index.
void frmK_Variz_Edit::formLoad()
{
    ApplyFormSkin(this, FormSkin);
    m_curGrid = 0;
    m_findWhere.clear();
    m_findValues.clear();
    m_field->clear();
    setWindowTitle(caption());
    if (m_kind == DepositKind) {
        for (const QString &f : DepositSearchFields)
            m_field->addItem(f);
    } else {
        for (const QString &f : SearchFields)
            m_field->addItem(f);
    }
    m_field->setCurrentIndex(0);
    SMA();
}

QString frmK_Variz_Edit::caption() const
{
    // A kind that is neither a deposit nor CashPayment falls through to the receipts caption.
    return m_kind == DepositKind ? DepositsCaption : m_kind == CashPayment ? PaymentsCaption : ReceiptsCaption;
}

// Reads the list again from m_kind and the stored search. It takes no arguments, so each caller
// gets the same filter that the last find or load left behind.
void frmK_Variz_Edit::SMA()
{
    const bool deposits = m_kind == DepositKind;
    QVariantList values;
    // The kind goes in first and the search values after it, and this order must follow the
    // placeholders of the statement. With kind 100 and one search value the list is {100, value};
    // for deposits it is just {value}, as their query gets no kind.
    if (!deposits)
        values << m_kind;
    values += m_findValues;
    // The grid numbers the rows in the list's order.
    const int rowColumn = deposits ? DepositListRowColumn : CashDocumentListRowColumn;
    // Takes the model's present look and changes only the row number column, so the rest of the
    // look set for the grid is kept.
    const auto numbered = [rowColumn](ReportGridModel &model) {
        ReportGridModel::Look look = model.look();
        look.rowNumberColumn = rowColumn;
        model.setLook(look);
    };
    if (!FillReportGrid(m_list, m_db, deposits ? DepositListSql(m_findWhere) : CashDocumentListSql(m_findWhere), values,
                        false, 4, 0, deposits ? 4 : 2, true, numbered))
        return;
    // The first two columns get width 0 because they hold the keys: column 0 is the id that edit
    // and delete use, column 1 the one SMA2 uses to find the counter lines. The other seven shares
    // add up to 0.97.
    SetGridCaptions(m_list, deposits ? DepositListColumns : ListColumns,
                    {0, 0, 0.05, 0.4, 0.11, 0.12, 0.12, 0.12, 0.05});
}

// Reads the raw value of the list's current row, even while the counter lines are in sight.
// Without a model or a current row it gives an invalid QVariant, whose toLongLong is 0; edit and
// delete rely on this when they stop at an id of 0 or less.
QVariant frmK_Variz_Edit::cell(int column) const
{
    const QModelIndex current = m_list->currentIndex();
    if (!m_list->model() || !current.isValid())
        return {};
    return m_list->model()->index(current.row(), column).data(Qt::UserRole);
}

// Fills the second grid with the counter lines of the list's current row and puts it in the list's
// place. Both statements return nine columns in the same order, differing only in the table and in
// Price or Bes at position 5, so one set of captions and widths serves both. A column changed in
// one must be changed in the other. The row number is computed in the same ID_SSK order as the
// rows, so it runs 1, 2, 3 down the grid.
void frmK_Variz_Edit::SMA2()
{
    const QString sql = m_kind == DepositKind
                            ? QStringLiteral("SELECT ID_SSK, ID_H, ID_SFH, Code_Pr, Sharh, Price, Name_SF, Code_H, "
                                             "ROW_NUMBER() OVER (ORDER BY ID_SSK) FROM CH_Variz_Taraf WHERE ID_SK = ? "
                                             "ORDER BY ID_SSK")
                            : QStringLiteral("SELECT ID_SSK, ID_H, ID_SFH, Code_Pr, Sharh, Bes, Name_SF, Code_H, "
                                             "ROW_NUMBER() OVER (ORDER BY ID_SSK) FROM CH_Naghd_Taraf WHERE ID_SK = ? "
                                             "ORDER BY ID_SSK");
    if (!FillReportGrid(m_counter, m_db, sql, {cell(1).toLongLong()}, false, 5, 5, 2, true))
        return;
    m_list->hide();
    m_counter->show();
    SetGridCaptions(m_counter, CounterColumns, {0, 0, 0, 0.04, 0.41, 0.12, 0.24, 0.12, 0.04});
}

void frmK_Variz_Edit::cmdNext_Click()
{
    // Does nothing when the counter lines are already in sight or when the list has no row to take
    // them from.
    if (m_curGrid != 0 || !m_list->model() || m_list->model()->rowCount() == 0)
        return;
    // SMA2 reads its key through cell(), so a row must be current first. Column 2 is the first one
    // with a width above 0.
    if (!m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_list->model()->index(0, 2));
    SMA2();
    // The list is hidden by now but keeps its current row, so cell() still works. Columns 5 and 7
    // are the same ones the delete question quotes.
    setWindowTitle(CounterCaption + cell(m_kind == DepositKind ? 5 : 7).toString());
    m_counter->setFocus();
    m_curGrid = 1;
}

// Goes back without reading the list again, so the row whose lines were shown is still the current
// one.
void frmK_Variz_Edit::cmdPer_Click()
{
    m_counter->hide();
    m_list->show();
    m_list->setFocus();
    setWindowTitle(caption());
    m_curGrid = 0;
}

// Turns the typed text into the stored condition and its values, then lets SMA read the list. The
// old search is dropped first, so searches replace each other and an empty text brings back every
// row.
void frmK_Variz_Edit::cmdFind_Click()
{
    if (m_curGrid != 0)
        return;
    const QString text = m_text->text();
    m_findWhere.clear();
    m_findValues.clear();
    if (!text.isEmpty()) {
        // Columns from a fixed list; the typed text is always a bound value.
        static const SearchColumn deposits[] = {{"c.NNorek", SearchMatch::Contains},
                                                {"c.SN_Vr", SearchMatch::Contains},
                                                {"c.Date_Vr", SearchMatch::Exact},
                                                {"c.Price", SearchMatch::Number},
                                                {"c.Matn", SearchMatch::Contains}};
        // The number is cast to text so that a part of it can match: 12 typed here finds 3125.
        static const SearchColumn documents[] = {{"CAST(c.Code_N AS VARCHAR(20))", SearchMatch::Contains},
                                                 {"c.Onvan_SB", SearchMatch::Exact},
                                                 {"c.Date_N", SearchMatch::Exact},
                                                 {"c.Price", SearchMatch::Number},
                                                 {"c.Babat", SearchMatch::Contains}};
        // Both arrays have five entries, in the order of the names formLoad put in the combo box.
        // Adding a field means changing the names, the array and the limit of 5 below together.
        const SearchColumn *columns = m_kind == DepositKind ? deposits : documents;
        const int field = m_field->currentIndex();
        // With nothing chosen the index is -1; no condition is added then and the whole list is
        // shown.
        if (field >= 0 && field < 5)
            AddSearchTerm(columns[field], text, m_db.dialect(), &m_findWhere, &m_findValues);
    }
    SMA();
}

// Opens the editor that fits the kind; id 0 stands for a new document. The window is deleted here,
// so saved() has to be read before that, and the list is read again only when something was saved.
void frmK_Variz_Edit::openDocument(qint64 id)
{
    if (m_kind == DepositKind) {
        auto *w = new frmK_Variz(m_db, id, this);
        ShowForm(w, true);
        const bool saved = w->saved();
        delete w;
        if (saved)
            SMA();
        return;
    }
    auto *w = new frmK_Naghd(m_db, m_kind, id, this);
    ShowForm(w, true);
    const bool saved = w->saved();
    delete w;
    if (saved)
        SMA();
}

void frmK_Variz_Edit::cmdNew_Click()
{
    if (m_curGrid != 0) {
        m_counter->setFocus();
        return;
    }
    openDocument(0);
    m_list->setFocus();
}

void frmK_Variz_Edit::cmdEdit_Click()
{
    if (m_curGrid != 0) {
        m_counter->setFocus();
        return;
    }
    // Without a current row this is 0 and no window opens. That matters because openDocument would
    // take 0 as a new document.
    const qint64 id = cell(0).toLongLong();
    if (id <= 0)
        return;
    openDocument(id);
    m_list->setFocus();
}

// Asks first, then calls the delete function of the kind. A permanent voucher and a database error
// are reported and leave the list as it is; otherwise the list is read again.
void frmK_Variz_Edit::cmdDelete_Click()
{
    if (m_curGrid != 0) {
        m_counter->setFocus();
        return;
    }
    const qint64 id = cell(0).toLongLong();
    if (id <= 0)
        return;
    const QString question =
        m_kind == DepositKind ? DepositDeleteQuestion + cell(5).toString() : DeleteQuestion + cell(7).toString();
    if (ShowMessage(question + DeleteQuestionEnd, MessageType::ErrorQuestion, windowTitle()) != AnswerYes) {
        m_list->setFocus();
        return;
    }
    if (m_kind == DepositKind) {
        const DepositResult r = Del_SK_Z(m_db, id);
        if (!r) {
            // For deposits the permanent voucher is found one level down, inside r.voucher. Column
            // 2 gives the voucher number for the title and can still be read, as the list has not
            // been refilled yet.
            if (r.refusal == DepositRefusal::Voucher && r.voucher.refusal == KhazanehRefusal::Permanent)
                ShowMessage(PermanentVoucher, MessageType::Warning, VoucherNumberTitle + cell(2).toString());
            else if (r.refusal == DepositRefusal::DatabaseError)
                HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("frmK_Variz_Edit.cmdDelete"),
                              r.failure.sql);
            else
                SMA(); // gone meanwhile
            return;
        }
        ShowMessage(Deleted, MessageType::Notice, windowTitle());
        ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
        SMA();
        m_list->setFocus();
        return;
    }
    // Cash documents share one delete function, so it needs the kind besides the id. Its result
    // names the permanent voucher directly, unlike that of deposits.
    const CashResult r = Del_SK_N(m_db, id, m_kind);
    if (!r) {
        if (r.refusal == CashRefusal::Permanent)
            ShowMessage(PermanentVoucher, MessageType::Warning, VoucherNumberTitle + cell(2).toString());
        else if (r.refusal == CashRefusal::DatabaseError)
            HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("frmK_Variz_Edit.cmdDelete"),
                          r.failure.sql);
        else
            SMA(); // gone meanwhile
        return;
    }
    ShowMessage(Deleted, MessageType::Notice, windowTitle());
    ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
    SMA();
    m_list->setFocus();
}
