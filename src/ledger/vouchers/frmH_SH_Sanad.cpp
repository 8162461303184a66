/*
 * Shows the list of vouchers, from which they are searched, opened, created, deleted, printed or
 * picked for another form. SMA fills the grid through the report-grid hook and lays
 * VoucherListModel over the rows for captions, row numbers and colours. refreshCurrent keeps
 * m_listId equal to the current row, and the actions call it before they use that id. The list,
 * the voucher form and the callers exchange values through shared variables such as SanadToShow,
 * SanadSaved and PickedSanadCode, which must be set before a form opens and read after it closes.
 * ShowSanad and PickSanad are the entry points for other code.
 */
#include "ledger/vouchers/frmH_SH_Sanad.h"

#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/vouchers/VoucherGrid.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/frmH_Sanad.h"
#include "platform/NumberToWords.h"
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
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Column positions in the result of VoucherListSql. The model, the hook call in SMA and the width
// table all depend on them, so a change of the query's columns must be made here as well.
enum ListColumn {
    ColIssuer = 0,
    ColState = 1,
    ColCredit = 2,
    ColDebit = 3,
    ColCount = 4,
    ColDescription = 5,
    ColDate = 6,
    ColNumber = 7,
    ColId = 8,
    ColRow = 9,
    ListColumns = 10
};

// Colours written &HBBGGRR in the list's design, here as red, green, blue.
const QColor TemporaryRow(0xFF, 0x82, 0x82);
const QColor PermanentRow(0xD2, 0xDF, 0xE6);
const QColor UnbalancedRow(0x00, 0xFF, 0x00);

QColor issuerColour(const QString &issuer)
{
    if (issuer == t(VText::IssuerTreasury))
        return QColor(0xD9, 0xE7, 0xE0);
    if (issuer == t(VText::IssuerStock))
        return QColor(0xEA, 0xDD, 0xE0);
    if (issuer == t(VText::IssuerServices))
        return QColor(0xED, 0x9D, 0xE0);
    if (issuer == t(VText::IssuerLedger))
        return QColor(0xD2, 0xDD, 0xE7);
    // An invalid colour means that the issuer has none of its own, and colourOf then keeps the
    // colour of the state.
    return QColor();
}

// The list as the grid shows it: the rows the report grid reads page by
// page, with the row numbers, the captions and the colours of the list.
class VoucherListModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Numbered from the position in the view, so the numbers run 1, 2, 3 whatever the query
        // returned in this column.
        if (role == Qt::DisplayRole && index.column() == ColRow)
            return index.row() + 1;
        if (role == Qt::DisplayRole) {
            // A voucher without lines shows empty cells on both engines.
            if (QIdentityProxyModel::data(index, Qt::UserRole).isNull())
                return QString();
            // Other cells show what the filler's model supplies, including its number formatting.
            return QIdentityProxyModel::data(index, role);
        }
        if (role == Qt::BackgroundRole) {
            const QColor c = colourOf(index);
            // With no colour of the list's own, the request falls through to the rows' model
            // below.
            if (c.isValid())
                return c;
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            // One text holds all captions, separated by "|" in column order. A section beyond the
            // last caption falls back to the header of the rows' model.
            const QStringList captions = t(VText::ListHeaders).split(QLatin1Char('|'));
            if (section >= 0 && section < captions.size())
                return captions.at(section);
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Calls the base class directly, so the comparisons in colourOf see the text of the rows'
    // model and not the row numbers or blanks put in by data.
    QString text(int row, int column) const
    {
        return QIdentityProxyModel::data(index(row, column), Qt::DisplayRole).toString();
    }

    // A later colour replaces an earlier one: state, issuer, balance.
    QColor colourOf(const QModelIndex &index) const
    {
        // The state and balance colours depend on the row alone and fill it entirely; only the
        // issuer colour is tied to one column.
        const int row = index.row();
        QColor c;
        const QString state = text(row, ColState);
        if (state == t(VText::StateTemporary))
            c = TemporaryRow;
        else if (state == t(VText::StatePermanent))
            c = PermanentRow;
        if (index.column() == ColIssuer) {
            const QColor issuer = issuerColour(text(row, ColIssuer));
            if (issuer.isValid())
                c = issuer;
        }
        // Tested last, so it wins in the issuer column too: a temporary voucher with 500 credit
        // and 400 debit is green from end to end. The displayed texts are compared, which works as
        // long as both amounts are formatted alike.
        if (text(row, ColCredit) != text(row, ColDebit))
            c = UnbalancedRow;
        return c;
    }
};

} // namespace

frmH_SH_Sanad::frmH_SH_Sanad(QWidget *parent)
    : FormBase(parent)
    , m_db(FiscalConnection())
    , m_use(QString::fromUtf16(VText::ListCaption))
{
    setObjectName(QStringLiteral("frmH_SH_Sanad"));
    setWindowTitle(t(VText::ListCaption));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps a double click from starting a cell editor, since it opens or picks the voucher.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->installEventFilter(this);
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Only displays the full description of the current row, which refreshCurrent writes here.
    m_text1->setEnabled(false);
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // cmdFind_Click switches on the index of these entries, so their order and the case numbers
    // there must change together.
    m_field->addItems({t(VText::SearchNumber), t(VText::SearchDescription), t(VText::SearchDate),
                       t(VText::SearchAmount), t(VText::SearchState), t(VText::SearchIssuer)});
    m_field->setProperty("mvOwnEnter", true);
    m_field->installEventFilter(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_search->setMaxLength(50);
    m_search->setProperty("mvOwnEnter", true);

    auto *searchRow = new QHBoxLayout;
    auto *caption = new QLabel(t(VText::SearchIn), this);
    caption->setObjectName(QStringLiteral("SkinLabel1"));
    searchRow->addWidget(caption);
    searchRow->addWidget(m_field);
    searchRow->addWidget(m_search, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const char16_t *text, void (frmH_SH_Sanad::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, t(text));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdFind", VText::Find, &frmH_SH_Sanad::cmdFind_Click);
    m_select = button("cmdSelect", VText::Select, &frmH_SH_Sanad::cmdSelect_Click);
    // Hidden until formLoad decides by SanadPickMode; cmdSelect_Click takes a hidden button as a
    // sign that nothing is to be picked.
    m_select->hide();
    m_new = button("cmdNew", VText::New, &frmH_SH_Sanad::cmdNew_Click);
    button("cmdEdit", VText::Edit, &frmH_SH_Sanad::cmdEdit_Click);
    button("cmdDelete", VText::DeleteVoucher, &frmH_SH_Sanad::cmdDelete_Click);
    button("cmdPrint", VText::PrintVoucher, &frmH_SH_Sanad::cmdPrint_Click);
    button("Command1", VText::PrintSummary, &frmH_SH_Sanad::Command1_Click);
    QPushButton *preview = button("cmd_MSHPrint", VText::Print, &frmH_SH_Sanad::cmd_MSHPrint_Click);
    preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button("cmdExit", VText::Exit, &frmH_SH_Sanad::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_text1);
    layout->addLayout(buttons);
    resize(900, 560);

    // The same choice as for Enter in the grid: pick when the list was opened for picking,
    // otherwise open the voucher.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (SanadPickOnEnter)
            cmdSelect_Click();
        else
            cmdEdit_Click();
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // Enter on an empty box leaves the present list alone and only moves to the grid. To drop
        // a search, the Find button is pressed with the box empty.
        if (!m_search->text().isEmpty())
            cmdFind_Click();
        if (rowCount() > 0)
            m_grid->setFocus();
    });
}

frmH_SH_Sanad::~frmH_SH_Sanad() = default;

void frmH_SH_Sanad::formLoad()
{
    FormBase::formLoad();
    // Condition and values are cleared together, because each placeholder in the one needs its
    // value in the other.
    m_searchWhere.clear();
    m_searchValues.clear();
    // The flag must therefore be set before the form is shown, as PickSanad does.
    m_select->setVisible(SanadPickMode);
    m_field->setCurrentIndex(1);
    SMA();
}

void frmH_SH_Sanad::closeEvent(QCloseEvent *event)
{
    // The pick mode is shared, so it ends with this window; otherwise the next list opened for
    // browsing would show the select button.
    SanadPickMode = false;
    FormBase::closeEvent(event);
}

int frmH_SH_Sanad::rowCount() const
{
    // Before the first successful fill there is no model, and the list counts as empty.
    return m_view ? m_view->rowCount() : 0;
}

QString frmH_SH_Sanad::cell(int row, int column) const
{
    return m_view ? m_view->index(row, column).data().toString() : QString();
}

// Reads the list again with the current search and brings back the row position. The order
// matters: the hook sets its own model on the grid, that model is wrapped, and only then can the
// selection signal, the widths and the current row be set.
void frmH_SH_Sanad::SMA()
{
    // Taken before the fill, because replacing the model loses the current row.
    const int remembered = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    const auto &fill = GridHooks().fillReportGrid;
    if (!fill)
        return;
    const QString sql = VoucherListSql(m_searchWhere);
    // Noted now, as m_view is about to point to a new model. It is released only after a
    // successful fill, since a failed one leaves the old list on screen.
    QAbstractItemModel *previous = m_view ? m_view->sourceModel() : nullptr;
    if (!fill(m_grid, m_db, sql, m_searchValues, true, ColDebit, ColCredit, 0, true))
        return; // reported; the list stays as it was
    // The filler replaced (and disposes of) the list shown before; the rows
    // it read are ours to let go.
    if (previous)
        previous->deleteLater();
    QAbstractItemModel *rows = m_grid->model();
    m_view = new VoucherListModel(m_grid);
    m_view->setSourceModel(rows);
    m_grid->setModel(m_view);
    // The list names its columns from the left, the row number last.
    ShowColumnsFromTheRight(m_grid);
    // Setting the model gave the grid a new selection model, so the connection has to be made anew
    // after each fill.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmH_SH_Sanad::refreshCurrent);

    // Shares of the grid width in the order of ListColumn. The id has share 0 and is hidden, but
    // stays in the model for refreshCurrent to read.
    static const double shares[ListColumns] = {0.04, 0.04, 0.125, 0.125, 0.025, 0.45, 0.09, 0.04, 0, 0.04};
    const int width = qMax(m_grid->viewport()->width(), 860);
    for (int c = 0; c < ListColumns; ++c) {
        m_grid->setColumnHidden(c, shares[c] == 0);
        // At a width of 860 the description gets 387 pixels, while the count column would get 21
        // and is raised to the minimum of 24.
        if (shares[c] > 0)
            m_grid->setColumnWidth(c, qMax(24, int(shares[c] * width)));
    }
    // The description gives way, so every column is in sight.
    SetGridElasticColumn(m_grid, 5);

    const int count = rowCount();
    // The position is restored, not the voucher. If the last of ten rows was deleted, the
    // remembered 9 is cut to 8, the last of the nine that remain.
    if (count > 0 && remembered > 0)
        m_grid->setCurrentIndex(m_view->index(qMin(remembered, count - 1), 0));
    // Called directly as well, because no change signal comes when no row is made current;
    // m_listId would then keep the id of a voucher from the old list.
    refreshCurrent();
    m_search->setFocus();
}

void frmH_SH_Sanad::refreshCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    // An id of 0 stands for no voucher, and the actions test for it before they do anything.
    if (!current.isValid() || !m_view) {
        m_listId = 0;
        m_text1->clear();
        return;
    }
    m_listId = SanadGrid::NumberOf(cell(current.row(), ColId));
    m_text1->setText(cell(current.row(), ColDescription));
}

// Replaces the search condition and reads the list again. Empty or blank text leaves no condition
// and so shows all vouchers.
void frmH_SH_Sanad::cmdFind_Click()
{
    const QString text = m_search->text().trimmed();
    m_searchWhere.clear();
    m_searchValues.clear();
    if (!text.isEmpty()) {
        // One condition at a time; the typed text is always a bound value.
        switch (m_field->currentIndex()) {
        // The voucher's own fields are reached through SS here. In the line search SS is the line
        // table and the voucher number belongs to S, so conditions cannot be copied between the
        // two.
        case 0:
            AddSearchTerm(QStringLiteral("SS.Code_S"), SearchMatch::Number, text, m_db.dialect(), &m_searchWhere,
                          &m_searchValues);
            break;
        case 1:
            AddSearchTerm(QStringLiteral("SS.Sharh_S"), SearchMatch::Contains, text, m_db.dialect(), &m_searchWhere,
                          &m_searchValues);
            break;
        case 2:
            AddSearchTerm(QStringLiteral("SS.Date_S"), SearchMatch::Exact, text, m_db.dialect(), &m_searchWhere,
                          &m_searchValues);
            break;
        // Looks at the debit total only; for an unbalanced voucher a search for its credit total
        // finds nothing.
        case 3:
            AddSearchTerm(QStringLiteral("S.Bed_S"), SearchMatch::Number, text, m_db.dialect(), &m_searchWhere,
                          &m_searchValues);
            break;
        // State and issuer are compared for equality, so the whole word has to be typed; a part of
        // it finds nothing.
        case 4:
            m_searchWhere = QStringLiteral(" AND S.Name_S = ?");
            m_searchValues = {text};
            break;
        case 5:
            m_searchWhere = QStringLiteral(" AND S.Name_Send = ?");
            m_searchValues = {text};
            break;
        default:
            break;
        }
    }
    SMA();
}

void frmH_SH_Sanad::cmdSelect_Click()
{
    // Asks whether the button was hidden on purpose, which stays true or false regardless of
    // whether the window itself is on screen.
    if (m_select->isHidden())
        return;
    const QModelIndex current = m_grid->currentIndex();
    // Hands over the voucher number, not the id. Without a current row it is 0, the same value as
    // when nothing is picked.
    PickedSanadCode = current.isValid() ? SanadGrid::NumberOf(cell(current.row(), ColNumber)) : 0;
    UnloadForm(this);
}

// Opens one voucher and refreshes the list if it was saved; id 0 is used for a new voucher. The
// voucher lives on the stack, so ShowForm has to return only after it is closed.
void frmH_SH_Sanad::openVoucher(qint64 id)
{
    // Set before the voucher form is created, since the id is passed through this shared variable
    // and not through the constructor.
    SanadToShow = id;
    {
        frmH_Sanad voucher(this);
        ShowForm(&voucher, true);
    }
    // Read after the block, when the voucher form is already destroyed. An unsaved visit leaves
    // the list, its current row and its scroll position untouched.
    if (SanadSaved)
        SMA();
    // SMA leaves the focus in the search box, so the grid is given it afterwards.
    m_grid->setFocus();
}

void frmH_SH_Sanad::cmdNew_Click()
{
    openVoucher(0);
}

void frmH_SH_Sanad::cmdEdit_Click()
{
    if (rowCount() == 0)
        return;
    refreshCurrent();
    // Clears a line left over from another call, so that the voucher is not opened at a line that
    // was asked for elsewhere.
    SanadLineToShow = 0;
    if (m_listId > 0)
        openVoucher(m_listId);
}

// Checks from the cheapest test to the final delete: a selected row and the right to edit, the
// state in the list, lines with ID_SA above 0 in the database, then two questions. Each step that
// fails ends the method with nothing deleted.
void frmH_SH_Sanad::cmdDelete_Click()
{
    if (rowCount() == 0)
        return;
    refreshCurrent();
    if (m_listId <= 0 || !CanEditAsnad())
        return;
    // Valid at this point, because m_listId is above 0 only when there is a current row.
    const int row = m_grid->currentIndex().row();
    if (cell(row, ColState) == t(VText::StatePermanent)) {
        ShowMessage(t(VText::PermanentNoDelete), MessageType::Error, windowTitle());
        return;
    }
    DbResult autoLines;
    // A failed query must not look like a count of 0, so its result is taken separately and tested
    // before the number.
    const QVariant count = MDL_Find_Data(
        m_db, QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA > 0 AND ID_S = ?"), {m_listId}, &autoLines);
    if (!autoLines.ok)
        return; // reported; without knowing, nothing is deleted
    if (count.toLongLong() > 0) {
        ShowMessage(t(VText::HoldsAutoLines), MessageType::Warning, t(VText::Warning));
        return;
    }
    if (ShowMessage(t(VText::DeleteVoucherNoReturn) + QLatin1Char('\n') + t(VText::GoOnAsk), MessageType::ErrorQuestion,
                    windowTitle()) != AnswerYes)
        return;
    const QString item = t(VText::VoucherNumberTitle) + cell(row, ColNumber);
    if (ShowMessage(CoreTexts::DeleteQuestionStart + item + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return;
    // The voucher goes with its lines and their matchings, in one transaction.
    const VoucherSave deleted = DeleteVoucher(m_db, m_listId);
    if (!deleted) {
        // The state was read when the list was filled and the lines were counted before the
        // questions, so either may have changed since; DeleteVoucher can still refuse for the same
        // reasons.
        switch (deleted.refusal) {
        case VoucherRefusal::Permanent:
            ShowMessage(t(VText::PermanentNoDelete), MessageType::Error, windowTitle());
            break;
        case VoucherRefusal::HoldsAutoLines:
            ShowMessage(t(VText::HoldsAutoLines), MessageType::Warning, t(VText::Warning));
            break;
        case VoucherRefusal::DatabaseError:
            HandleDbError(this, deleted.failure.error, m_db.dialect(), QStringLiteral("MDL_Delete_Recordset"),
                          deleted.failure.sql);
            // After a database error the list is not read again. The other refusals go on to SMA,
            // which shows the present state of the vouchers.
            return;
        default:
            break;
        }
    }
    SMA();
}

// Shared by both print buttons, which differ only in the value of summary that is passed on to the
// report: 0 for the voucher, -1 for Command1.
void frmH_SH_Sanad::print(int summary)
{
    if (rowCount() == 0)
        return;
    refreshCurrent();
    if (QWidget *b = FindControl(this, QStringLiteral("cmdPrint")))
        b->setFocus();
    const int row = m_grid->currentIndex().row();
    // Without a current row the debit counts as 0. No report is printed then, because m_listId is
    // 0 as well.
    const qint64 debit = row >= 0 ? SanadGrid::NumberOf(cell(row, ColDebit)) : 0;
    const QString words = NumberToWords().convert(QString::number(debit), 8);
    const auto &printSanad = Reports().printSanad;
    if (!printSanad)
        ShowMessage(t(VText::NotReadyYet), MessageType::Notice, windowTitle());
    else if (m_listId > 0)
        printSanad(this, m_listId, false, words, false, summary);
    m_grid->setFocus();
}

void frmH_SH_Sanad::cmdPrint_Click()
{
    print(0);
}

void frmH_SH_Sanad::Command1_Click()
{
    print(-1);
}

void frmH_SH_Sanad::cmd_MSHPrint_Click()
{
    const auto &preview = GridHooks().previewGrid;
    if (!preview)
        return;
    QString caption;
    preview(m_grid, caption, true, 1);
}

void frmH_SH_Sanad::cmdExit_Click()
{
    UnloadForm(this);
}

bool frmH_SH_Sanad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter =
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
        if (watched == m_grid && enter) {
            // In an empty list there is nothing to open or pick, so Enter leads to the button for
            // a new voucher.
            if (rowCount() == 0)
                m_new->setFocus();
            else if (SanadPickOnEnter)
                cmdSelect_Click();
            else
                cmdEdit_Click();
            return true;
        }
        if (watched == m_field) {
            // Any key in the field list leads on to the search text.
            QMetaObject::invokeMethod(m_search, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            // Only Enter is consumed; other keys go on to the list itself.
            return enter;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// A null id opens the list and ignores the line; any other id opens that voucher directly, at the
// given line.
void ShowSanad(QWidget *owner, const QVariant &voucherId, qint64 lineId)
{
    if (voucherId.isNull()) {
        frmH_SH_Sanad list(owner);
        ShowForm(&list, true);
        return;
    }
    SanadToShow = qint64(LeadingValue(voucherId.toString()));
    SanadLineToShow = lineId;
    {
        frmH_Sanad voucher(owner);
        ShowForm(&voucher, true);
    }
    // Reset after the voucher closes, so the line does not carry over to the next voucher opened.
    SanadLineToShow = 0;
}

// Opens the list for picking and returns the number of the chosen voucher, or 0 when the window is
// closed without a choice.
qint64 PickSanad(QWidget *owner)
{
    SanadPickMode = true;
    SanadPickOnEnter = true;
    // Cleared first; otherwise closing the window would return the voucher picked the time before.
    PickedSanadCode = 0;
    {
        frmH_SH_Sanad list(owner);
        ShowForm(&list, true);
    }
    // closeEvent ends the pick mode as well, but SanadPickOnEnter is reset only here. Left on, it
    // would make Enter in the ordinary list go to cmdSelect_Click, which does nothing while its
    // button is hidden.
    SanadPickMode = false;
    SanadPickOnEnter = false;
    return PickedSanadCode;
}
