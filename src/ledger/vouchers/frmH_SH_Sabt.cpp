/*
 * Lists stored voucher lines with one search condition at a time, in a shared base class with two
 * variants. A search runs from cmdFind_Click through filterFor into m_filter, and SMA builds the
 * query from that filter and refills the grid. The variants decide the row limit, the sort order
 * and what happens after a fill by overriding virtual methods that SMA calls. Actions on a row
 * read its hidden values from the grid's proxy, so the column order of the query, the Column enum
 * and the captions must agree.
 */
#include "ledger/vouchers/frmH_SH_Sabt.h"

#include "core/SearchTerms.h"
#include "core/Sql.h"
#include "ledger/vouchers/VoucherLineGrid.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/frmH_ESabt.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/frmSQL.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

QPushButton *button(QWidget *form, QBoxLayout *row, const char *name, const char16_t *caption)
{
    auto *b = new QPushButton(t(caption), form);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

// Follows the SELECT list in SMA position by position; a column added or moved there has to be
// added or moved here too.
enum Column { ColName = 0, ColCredit, ColDebit, ColText, ColSarfasl, ColAccount, ColVoucher, ColLine, ColRow };

} // namespace

qint64 VoucherLineSearch::leadingNumber(const QString &text)
{
    return SearchNumber(text);
}

// Turns a search field and its text into a condition to be appended to a WHERE clause that already
// has a term, hence the leading AND. The typed text is passed on as a bound value or as search
// input and is not written into the SQL here. Empty text or an index outside the list gives an
// empty filter, which means every line.
VoucherLineSearch::Filter VoucherLineSearch::filterFor(int kind, const QString &text, Dialect dialect)
{
    if (text.isEmpty())
        return {};
    if (kind == 1) {
        // Debit or credit, inside the other conditions.
        const qint64 n = leadingNumber(text);
        // The number is bound twice, once for each placeholder: 1500 finds lines with 1500 on
        // either side. The brackets keep the OR together; without them a credit match would ignore
        // the conditions before it.
        return {QStringLiteral(" AND (SS.Bed = ? OR SS.Bes = ?)"), {n, n}};
    }
    // By the kinds of the search box; the second is the one above.
    static const SearchColumn columns[] = {{"SS.Sharh", SearchMatch::Contains},   {"", SearchMatch::Number},
                                           {"SS.Bed", SearchMatch::Number},       {"SS.Bes", SearchMatch::Number},
                                           {"SF.Name_SF", SearchMatch::Contains}, {"N.Name_H", SearchMatch::Contains},
                                           {"S.Code_S", SearchMatch::Number}};
    Filter f;
    if (kind >= 0 && kind < int(std::size(columns)))
        AddSearchTerm(columns[kind], text, dialect, &f.where, &f.values);
    return f;
}

// Builds the controls both variants share. m_count and m_accountName stay null here; only
// frmH_SH_Sabt creates them, so shared code has to test them before use.
VoucherLineSearch::VoucherLineSearch(Database &db, bool withVoucherCode, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    m_kind = new QComboBox(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    for (const char16_t *k : {VText::KindDescription, VText::KindAmount, VText::KindDebit, VText::KindCredit,
                              VText::KindSarfaslName, VText::KindAccountName})
        m_kind->addItem(t(k));
    // Added last so that the other entries have the same index in both variants; it is index 6 in
    // the table of filterFor.
    if (withVoucherCode)
        m_kind->addItem(t(VText::KindVoucherCode));
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setProperty("mvOwnEnter", true);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();

    auto *top = new QHBoxLayout;
    auto *searchIn = new QLabel(t(VText::SearchIn), this);
    searchIn->setObjectName(QStringLiteral("SkinLabel1"));
    top->addWidget(searchIn);
    top->addWidget(m_kind);
    top->addWidget(m_text, 1);
    QPushButton *find = button(this, top, "cmdFind", VText::Find);
    auto *bottom = new QHBoxLayout;
    QPushButton *edit = button(this, bottom, "cmdEdit", VText::EditLine);
    auto *print = new QPushButton(t(VText::Print), this);
    print->setObjectName(QStringLiteral("cmd_MSHPrint"));
    print->setAutoDefault(false);
    bottom->addWidget(print);
    bottom->addStretch(1);
    QPushButton *exit = button(this, bottom, "cmdExit", VText::Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    // Kept so that a derived constructor can put its own controls into the bottom row.
    m_bottom = bottom;

    connect(find, &QPushButton::clicked, this, &VoucherLineSearch::cmdFind_Click);
    connect(exit, &QPushButton::clicked, this, &VoucherLineSearch::cmdExit_Click);
    // The virtual call is resolved at the click, so frmH_SH_Sabt opens its editor while frmH_Match
    // runs the empty base method.
    connect(edit, &QPushButton::clicked, this, [this] { editLine(); });
    connect(print, &QPushButton::clicked, this, [this] {
        if (GridHooks().previewGrid) {
            QString caption;
            GridHooks().previewGrid(m_grid, caption, true, 1);
        }
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { editLine(); });
    m_kind->installEventFilter(this);
    m_text->installEventFilter(this);
    m_grid->installEventFilter(this);
    resize(900, 520);
}

void VoucherLineSearch::formLoad()
{
    FormBase::formLoad();
    m_filter = {};
    m_kind->setCurrentIndex(0);
    SMA();
}

// Refills the grid from m_filter, so a refresh after an edit keeps the last search. It calls the
// pure virtual lineLimit and newestFirst and therefore must not be called from the constructor of
// this base class.
void VoucherLineSearch::SMA()
{
    // The sub-heading is joined with LEFT JOIN so that lines without one still appear; a line
    // whose voucher or account has no match drops out. The constant condition gives the filter
    // something to attach its AND to.
    const QString sql = QStringLiteral("SELECT N.Name_Kol, SS.Bes, SS.Bed, SS.Sharh, SF.Name_SF, N.Code_H, S.Code_S, "
                                       "SS.ID_SS, 1 AS RowNo FROM SSanad SS "
                                       "INNER JOIN Sanad S ON SS.ID_S = S.ID_S "
                                       "INNER JOIN H_Norek_Name N ON N.ID_H = SS.ID_H "
                                       "LEFT JOIN H_Sarfasl_Name SF ON SF.ID_SFH = SS.ID_SFH "
                                       "WHERE SS.ID_SS > 0") +
                        m_filter.where +
                        (newestFirst() ? QStringLiteral(" ORDER BY S.Code_S DESC, SS.ID_SS LIMIT ?")
                                       : QStringLiteral(" ORDER BY S.Code_S, SS.ID_SS LIMIT ?"));
    const QStringList captions = {t(VText::ColCode),        t(VText::ColCreditRial), t(VText::ColDebitRial),
                                  t(VText::ColDescription), t(VText::ColSarfasl),    t(VText::ColAccount),
                                  t(VText::ColNumber),      t(VText::ColCode),       t(VText::ColRow)};
    // The values must follow the order of the placeholders: those of the filter first, the limit
    // last. The limit is kept from going below 0, because engines treat a negative LIMIT
    // differently. The two columns with a share of 0, ColName and ColLine, are there for the code
    // to read.
    FillLineGrid(m_grid, m_db, sql, m_filter.values + QVariantList{qMax<qint64>(0, lineLimit())}, ColDebit, ColCredit,
                 4, captions, {0, 0.09, 0.09, 0.48, 0.15, 0.09, 0.04, 0, 0.04}, ColRow);
    // A view gets a new selection model along with a new model, so the connection is made after
    // the fill and not once in the constructor.
    if (m_grid->selectionModel())
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (m_accountName && current.isValid())
                        m_accountName->setText(m_grid->model()->index(current.row(), ColName).data().toString());
                });
    // Runs after the grid is filled and the filter used, so an override may change the search box
    // without affecting this list.
    afterFill();
    m_text->setFocus();
}

void VoucherLineSearch::cmdFind_Click()
{
    // Empty text replaces the old filter with an empty one, so the Find button on an empty box
    // brings back the full list.
    m_filter = filterFor(m_kind->currentIndex(), m_text->text(), m_db.dialect());
    SMA();
}

void VoucherLineSearch::cmdExit_Click()
{
    UnloadForm(this);
}

// Opens the voucher of the current line, or of the first line when none is current. The grid holds
// the voucher number, while the hook needs the id, so the id is looked up first; the line id goes
// along with it.
void VoucherLineSearch::openVoucher()
{
    if (LineGridRows(m_grid) == 0)
        return;
    const int row = qMax(0, m_grid->currentIndex().row());
    LineGridProxy *proxy = LineGridOf(m_grid);
    if (!proxy)
        return;
    // Uses the proxy's raw value instead of the displayed text, so number formatting in the grid
    // does not matter.
    const qint64 code = proxy->raw(row, ColVoucher).toLongLong();
    const qint64 line = proxy->raw(row, ColLine).toLongLong();
    const DbResult id = Sql::first(m_db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {code});
    if (VoucherTools().showSanad)
        VoucherTools().showSanad(this, id.toInt(), line);
    m_grid->setFocus();
}

bool VoucherLineSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_kind && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->text().isEmpty() || isEnter(event)) {
            m_text->setFocus();
            // Enter is consumed, but a typed character still reaches the list. Keys without text,
            // such as the arrows, do not come here, so the list can be browsed with them.
            return isEnter(event);
        }
    }
    if (watched == m_text && isEnter(event)) {
        // Enter on an empty box does not search again; it only moves to the grid with the list as
        // it stands.
        if (!m_text->text().isEmpty())
            cmdFind_Click();
        // Has to follow the search, because SMA puts the focus back into the text box. With no
        // rows found it stays there for another try.
        if (LineGridRows(m_grid) > 0)
            m_grid->setFocus();
        return true;
    }
    if (watched == m_grid && isEnter(event)) {
        openVoucher();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

frmH_SH_Sabt::frmH_SH_Sabt(Database &db, QWidget *parent)
    : VoucherLineSearch(db, true, parent)
{
    setObjectName(QStringLiteral("frmH_SH_Sabt"));
    setWindowTitle(t(VText::ShSabtCaption));
    m_periodUse.setName(windowTitle());
    m_count = new QLineEdit(QStringLiteral("100"), this);
    m_count->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_count->setProperty("mvOwnEnter", true);
    SetKeyFilter(m_count, KeyFilter::Digits);
    m_accountName = new QLineEdit(this);
    m_accountName->setObjectName(QStringLiteral("Text1"));
    m_accountName->setReadOnly(true);
    // Each insert at position 0 pushes the earlier ones along, so the row starts with the label,
    // then the count box, then the account name, before the shared buttons.
    m_bottom->insertWidget(0, m_accountName, 1);
    m_bottom->insertWidget(0, m_count);
    m_bottom->insertWidget(0, new QLabel(t(VText::ShownCount), this));
    m_count->installEventFilter(this);
    // Enter in the count box searches again, so a new limit takes effect together with whatever
    // the search box holds now.
    connect(m_count, &QLineEdit::returnPressed, this, &VoucherLineSearch::cmdFind_Click);
}

qint64 frmH_SH_Sabt::lineLimit() const
{
    return leadingNumber(m_count->text());
}

void frmH_SH_Sabt::cmdEdit_Click()
{
    if (LineGridRows(m_grid) > 0) {
        const int row = qMax(0, m_grid->currentIndex().row());
        LineGridProxy *proxy = LineGridOf(m_grid);
        // Column 7 is ColLine, the line id. Without a proxy the id is 0 and the editor is not
        // opened.
        const qint64 line = proxy ? proxy->raw(row, 7).toLongLong() : 0;
        // The list is read again only when the editor reports a change; the filter is kept.
        if (line > 0 && EditSabtById(this, line))
            SMA();
    }
    m_grid->setFocus();
}

frmH_Match::frmH_Match(Database &db, QWidget *parent)
    : VoucherLineSearch(db, false, parent)
{
    setObjectName(QStringLiteral("frmH_Match"));
    setWindowTitle(t(VText::ShSabtCaption));
    m_periodUse.setName(windowTitle());
}

void frmH_Match::afterFill()
{
    // Only the box is emptied. m_filter remains, so the list still shows the matches, and the next
    // typed search starts from an empty box.
    m_text->clear();
}
