/*
 * Lists the stored documents of one kind and leads from the current row to editing, printing,
 * deleting or the party's statement. What differs between kinds, such as the query, the columns
 * and the actions, comes from m_provider; it may be null, and then the list stays empty and the
 * buttons that need it do nothing. SMA reads the rows and wraps them in BrowserListModel,
 * refreshCurrent keeps the current row's id in m_currentId, and the actions refresh that id before
 * they use it. CurFaktorKind, shared with other document windows, is set on each fill and put back
 * to 0 on closing.
 */
#include "inventory/invoices/frm_A_SH_Faktor.h"

#include "core/Actions.h"
#include "core/Amount.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/DocumentBrowserTexts.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/PartyStatement.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/frmSQL.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using namespace BrowserTexts;

QString t(const char *text)
{
    return QString::fromUtf8(text);
}

QString v(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The rows the report grid reads page by page, with the kind's headers and
// the row numbers written into the last column.
class BrowserListModel : public QIdentityProxyModel
{
public:
    BrowserListModel(const DocumentBrowserKind &kind, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_kind(kind)
    {
    }

    // The last column ignores what the query gave and counts from the row's place, so the first
    // row shows 1. Nulls are looked for in Qt::UserRole, not in the display text. Other roles pass
    // through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && role == Qt::DisplayRole && index.column() == columnCount() - 1)
            return index.row() + 1;
        // No voucher, no serial: an empty cell on both engines.
        if (index.isValid() && role == Qt::DisplayRole && QIdentityProxyModel::data(index, Qt::UserRole).isNull())
            return QString();
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_kind.columns.size())
            return m_kind.columns.at(section).header;
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Held by reference, so the kind's description must outlive the model.
    const DocumentBrowserKind &m_kind;
};

// Turns a shown amount back into a number: 1,250,000 loses its commas and goes to RoundAmount as
// 1250000. Any other separator would stay in.
qint64 shownAmount(const QString &cell)
{
    QString digits = cell;
    digits.remove(QLatin1Char(','));
    return RoundAmount(digits);
}

} // namespace

frm_A_SH_Faktor::frm_A_SH_Faktor(Database &db, int kind, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_kind(kind)
    , m_provider(FindDocumentBrowserKind(kind))
{
    build();
}

frm_A_SH_Faktor::frm_A_SH_Faktor(int kind, QWidget *parent)
    : frm_A_SH_Faktor(FiscalConnection(), kind, parent)
{
}

frm_A_SH_Faktor::~frm_A_SH_Faktor() = default;

void frm_A_SH_Faktor::build()
{
    setObjectName(QStringLiteral("frm_A_SH_Faktor"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->installEventFilter(this);
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_field->setProperty("mvOwnEnter", true);
    m_field->installEventFilter(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_search->setMaxLength(50);
    m_search->setProperty("mvOwnEnter", true);

    auto *searchRow = new QHBoxLayout;
    auto *caption = new QLabel(t(SearchIn), this);
    caption->setObjectName(QStringLiteral("SkinLabel1"));
    searchRow->addWidget(caption);
    searchRow->addWidget(m_field);
    searchRow->addWidget(m_search, 1);

    auto *buttons = new QHBoxLayout;
    // The buttons are added in the order of these calls; cmdEdit and cmdPrint are looked up by
    // these names later.
    const auto button = [&](const char *name, const char *text, void (frm_A_SH_Faktor::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, t(text));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdFind", Find, &frm_A_SH_Faktor::cmdFind_Click);
    m_new = button("cmdNew", New, &frm_A_SH_Faktor::cmdNew_Click);
    button("cmdEdit", Edit, &frm_A_SH_Faktor::cmdEdit_Click);
    QPushButton *print = button("cmdPrint", Print, &frm_A_SH_Faktor::cmdPrint_Click);
    button("cmdDelete", Delete, &frm_A_SH_Faktor::cmdDelete_Click);
    m_statement = button("cmdBed", Statement, &frm_A_SH_Faktor::cmdBed_Click);
    QPushButton *preview = button("cmd_MSHPrint", Print, &frm_A_SH_Faktor::cmd_MSHPrint_Click);
    preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button("cmdExit", Exit, &frm_A_SH_Faktor::cmdExit_Click);
    // A kind without a party has no statement, one without a print no print.
    m_statement->setVisible(m_provider && m_provider->party);
    print->setVisible(m_provider && m_provider->print);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(920, 560);

    connect(m_grid, &QTableView::doubleClicked, this, &frm_A_SH_Faktor::cmdEdit_Click);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (!m_search->text().isEmpty())
            cmdFind_Click();
        if (rowCount() > 0)
            m_grid->setFocus();
    });
}

void frm_A_SH_Faktor::formLoad()
{
    FormBase::formLoad();
    CurFaktorKind = m_kind;
    setWindowTitle(t(CaptionPrefix) + FaktorTitle(m_kind));
    m_searchWhere.clear();
    m_searchValues.clear();
    SMA();
    // Comes after SMA, which fills the field list on its first run.
    m_field->setCurrentIndex(0);
}

void frm_A_SH_Faktor::closeEvent(QCloseEvent *event)
{
    CurFaktorKind = 0;
    FormBase::closeEvent(event);
}

// Until the first good fill there is no m_view, so the list counts as empty, and the handlers that
// need a row stop early.
int frm_A_SH_Faktor::rowCount() const
{
    return m_view ? m_view->rowCount() : 0;
}

QString frm_A_SH_Faktor::cell(int row, int column) const
{
    return m_view ? m_view->index(row, column).data().toString() : QString();
}

void frm_A_SH_Faktor::SMA()
{
    CurFaktorKind = m_kind;
    if (!m_provider)
        return;
    // Filled once, so the field the user picked stays picked through later fills.
    if (m_field->count() == 0)
        for (const BrowserSearchField &f : m_provider->searchFields)
            m_field->addItem(f.caption);
    // The place in the list is remembered, not the id, and it must be read before the fill brings
    // in another model.
    const int remembered = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    const auto &fill = GridHooks().fillReportGrid;
    if (!fill)
        return;
    QVariantList values = m_provider->listValues;
    values += m_searchValues;
    // The grid shows m_view, so the rows of the last fill are behind it and have to be noted
    // before m_view is replaced.
    QAbstractItemModel *previous = m_view ? m_view->sourceModel() : nullptr;
    if (!fill(m_grid, m_db, m_provider->listSql(m_searchWhere), values, true, m_provider->amountColumn, -1, 3, true))
        return; // reported; the list stays as it was
    if (previous)
        previous->deleteLater();
    QAbstractItemModel *rows = m_grid->model();
    m_view = new BrowserListModel(*m_provider, m_grid);
    m_view->setSourceModel(rows);
    m_grid->setModel(m_view);
    // setModel gives the grid a new selection model, so the connection has to be made again after
    // each fill.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &frm_A_SH_Faktor::refreshCurrent);

    // At least 880 is assumed, as the viewport can be narrower before the window is laid out. A
    // share of 0.25 then gives 220, while one of 0.02 comes to 17 and is raised to 24.
    const int width = qMax(m_grid->viewport()->width(), 880);
    int widest = -1;
    for (int c = 0; c < m_provider->columns.size(); ++c) {
        const double share = m_provider->columns.at(c).share;
        m_grid->setColumnHidden(c, share == 0);
        if (share > 0)
            m_grid->setColumnWidth(c, qMax(24, int(share * width)));
        if (widest < 0 || share > m_provider->columns.at(widest).share)
            widest = c;
    }
    // The description gives way, so every column is in sight.
    if (widest >= 0)
        SetGridElasticColumn(m_grid, widest);

    const int count = rowCount();
    // After the last of ten rows is deleted, the remembered 9 is cut to 8, the new last row. Row 0
    // and no row (-1) both lead to the first.
    if (count > 0 && remembered > 0)
        m_grid->setCurrentIndex(m_view->index(qMin(remembered, count - 1), 0));
    else if (count > 0)
        m_grid->setCurrentIndex(m_view->index(0, 0));
    // An empty list sets off no currentChanged, so the id is refreshed here; otherwise it would
    // still name a row that is gone.
    refreshCurrent();
    m_grid->setFocus();
}

// The id is parsed from the text of column 0, which must be plain digits; other text, or no
// current row, gives 0, taken as no document.
void frm_A_SH_Faktor::refreshCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    m_currentId = current.isValid() && m_view ? cell(current.row(), 0).toLongLong() : 0;
}

void frm_A_SH_Faktor::cmdFind_Click()
{
    m_searchWhere.clear();
    m_searchValues.clear();
    const int field = m_field->currentIndex();
    if (m_provider && field >= 0 && field < m_provider->searchFields.size())
        DocumentSearchCondition(m_provider->searchFields.at(field), m_search->text(), m_db.dialect(), &m_searchWhere,
                                &m_searchValues);
    SMA();
}

// An id of 0 opens a new document. m_provider must not be null, which both callers test first.
void frm_A_SH_Faktor::openDocument(qint64 id)
{
    if (!m_provider->edit) {
        ShowMessage(t(NotReady), MessageType::Notice, windowTitle());
        return;
    }
    // A stored document passes its kind's edit item, a new one its kind's
    // new item, as from the menus: the list itself needs only the first.
    if (const DocumentKindInfo *info = FindDocumentKind(m_kind))
        if (!MayOpen(QLatin1String(id > 0 ? info->storedAction : info->newAction)))
            return;
    CurFaktorKind = m_kind;
    const bool saved = m_provider->edit(this, id);
    // The document window put 0 back when it closed.
    CurFaktorKind = m_kind;
    // The rows are read again when something was saved; otherwise the list and its current row
    // stay as they are.
    if (saved)
        SMA();
    m_grid->setFocus();
}

void frm_A_SH_Faktor::cmdNew_Click()
{
    if (m_provider)
        openDocument(0);
}

void frm_A_SH_Faktor::cmdEdit_Click()
{
    if (rowCount() == 0 || !m_provider)
        return;
    refreshCurrent();
    if (QWidget *b = FindControl(this, QStringLiteral("cmdEdit")))
        b->setFocus();
    // An id of 0 must not get through, or openDocument would start a new document.
    if (m_currentId > 0)
        openDocument(m_currentId);
}

// Asks two or three questions, and a No to one of them ends it with nothing removed; the removal
// itself is left to the kind's remove. A permanent voucher ends it before the second question.
void frm_A_SH_Faktor::cmdDelete_Click()
{
    if (rowCount() == 0 || !m_provider)
        return;
    refreshCurrent();
    if (m_currentId == 0) {
        m_grid->setFocus();
        return;
    }
    // Id and name are fixed here, so the questions and the removal speak of the same document even
    // if the current row changes meanwhile.
    const qint64 id = m_currentId;
    const QString name = m_provider->deleteName + cell(m_grid->currentIndex().row(), m_provider->numberColumn);
    // Every question comes before anything is removed.
    if (ShowMessage(t(DeleteNoReturn) + QLatin1Char('\n') + t(GoOnAsk), MessageType::ErrorQuestion, windowTitle()) !=
        AnswerYes)
        return;
    DbResult voucher;
    // A kind with source 0 has no voucher looked up; the voucher question further down is skipped
    // by the same test.
    if (m_provider->source > 0) {
        voucher = DocumentVoucher(m_db, m_provider->source, id);
        if (!voucher) {
            HandleDbError(this, voucher.error, m_db.dialect(), QStringLiteral("cmdDelete_Click"), voucher.sql);
            return;
        }
        // A 3 in column 2 marks a permanent voucher, whose number is in column 1.
        if (voucher.found && voucher.toInt(2) == 3) {
            ShowMessage(v(VText::PermanentVoucher), MessageType::Warning,
                        v(VText::VoucherNumberTitle) + QString::number(voucher.toInt(1)));
            return;
        }
    }
    if (ShowMessage(CoreTexts::DeleteQuestionStart + name + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return;
    // With no voucher found there is nothing to ask, just a notice, and the deletion goes on.
    if (m_provider->source > 0) {
        if (voucher.found) {
            // The document never goes without its voucher lines: No keeps both.
            if (ShowMessage(v(VText::DeleteVoucherNoReturn) + QLatin1Char('\n') + v(VText::DeleteVoucherAsk),
                            MessageType::ErrorQuestion, v(VText::DeleteVoucherTitle)) != AnswerYes)
                return;
        } else {
            ShowMessage(v(VText::AutoVoucherGone), MessageType::Warning, v(VText::ErrorTitle));
        }
    }
    const BrowserDeletion done = m_provider->remove(m_db, id);
    switch (done.outcome) {
    case BrowserDeletion::Permanent: {
        // It became permanent since the question: nothing was removed.
        const DbResult now = DocumentVoucher(m_db, m_provider->source, id);
        ShowMessage(v(VText::PermanentVoucher), MessageType::Warning,
                    v(VText::VoucherNumberTitle) + QString::number(now.toInt(1)));
        break;
    }
    case BrowserDeletion::Failed:
        HandleDbError(this, done.failure.error, m_db.dialect(), QStringLiteral("MDL_Delete_Recordset"),
                      done.failure.sql);
        break;
    case BrowserDeletion::Deleted:
        ShowVouchersReopenedMsg(windowTitle(), done);
        break;
    // There was no such document to remove; the fill below brings the list up to date.
    case BrowserDeletion::NotFound:
        break;
    case BrowserDeletion::Refused:
        ShowMessage(done.message, MessageType::Warning, windowTitle());
        break;
    }
    // Runs after each outcome, failures included, since the stored rows may differ from those
    // shown.
    SMA();
}

void frm_A_SH_Faktor::cmdPrint_Click()
{
    if (rowCount() == 0 || !m_provider || !m_provider->print)
        return;
    refreshCurrent();
    if (m_currentId == 0)
        return;
    if (QWidget *b = FindControl(this, QStringLiteral("cmdPrint")))
        b->setFocus();
    // The amount is read from the grid as shown; a kind without an amount column (a negative
    // number) passes 0.
    const qint64 amount =
        m_provider->amountColumn >= 0 ? shownAmount(cell(m_grid->currentIndex().row(), m_provider->amountColumn)) : 0;
    m_provider->print(this, m_currentId, amount);
    m_grid->setFocus();
}

void frm_A_SH_Faktor::cmdBed_Click()
{
    if (rowCount() == 0 || !m_provider || !m_provider->party)
        return;
    refreshCurrent();
    if (m_currentId == 0)
        return;
    m_statement->setFocus();
    // The party is looked up by the document's id, and a result of 0 or less opens no statement.
    const DbResult party = m_provider->party(m_db, m_currentId);
    if (!party) {
        HandleDbError(this, party.error, m_db.dialect(), QStringLiteral("cmdBed_Click"), party.sql);
        return;
    }
    if (party.found && party.toInt() > 0)
        ShowPartyStatement(this, party.toInt());
}

void frm_A_SH_Faktor::cmd_MSHPrint_Click()
{
    const auto &preview = GridHooks().previewGrid;
    if (!preview)
        return;
    QString caption;
    preview(m_grid, caption, true, 1);
}

void frm_A_SH_Faktor::cmdExit_Click()
{
    UnloadForm(this);
}

// Enter in the grid opens the current document, or goes to the New button when the list is empty,
// so the key has a use either way. With Ctrl or Shift it is passed on to FormBase.
bool frm_A_SH_Faktor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter =
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
        if (watched == m_grid && enter) {
            if (rowCount() == 0)
                m_new->setFocus();
            else
                cmdEdit_Click();
            return true;
        }
        if (watched == m_field && key->modifiers() == Qt::NoModifier) {
            // A key in the field list leads on to the search text.
            QMetaObject::invokeMethod(m_search, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            // The focus change is queued, so it comes after the field list has handled this key.
            // Enter is swallowed; other keys still reach the list, so a typed letter can pick a
            // field first.
            return enter;
        }
    }
    return FormBase::eventFilter(watched, event);
}
