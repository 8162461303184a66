/*
 * Shows the lines of one account in a grid and lets the user bind balancing lines into a matching
 * group or dissolve a group. The account and sub-heading are set from outside before the form
 * loads. Loading, a change of view, a search, a match and an unmatch lead to SMA, which runs the
 * query again and then recomputes the totals. A search leaves its condition and bound values in
 * members that the query appends, so it survives a change of view until the next search.
 */
#include "ledger/vouchers/frmHS_Mach.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "core/UserRights.h"
#include "ledger/vouchers/VoucherLineGrid.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/frmH_SH_Sabt.h"
#include "ui/FormControls.h"
#include "ui/frmSQL.h"

#include <QColor>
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

// The object name is what FindControl looks up later, as eventFilter does for cmdTatbigh.
// Auto-default is off because in a dialog it would let Enter press the button, while this form
// gives Enter its own meaning.
QPushButton *button(QWidget *form, QBoxLayout *row, const char *name, const char16_t *caption)
{
    auto *b = new QPushButton(t(caption), form);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Only the press counts, so the release of the same key does not act again. The type test must
// come before the cast, which holds only for key events.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

// The positions of the columns in the SELECT of SMA_H_Match. A column added or moved there must
// follow here, in the captions and in the widths. ColLine gets width 0: it carries ID_SS for the
// code.
enum Column {
    ColLine = 0,
    ColGroup,
    ColIssuer,
    ColHazine,
    ColProject,
    ColCredit,
    ColDebit,
    ColText,
    ColVoucher,
    ColRow
};

// The issuer's name as Noe_Send gives it, in SQL.
QString issuerCase()
{
    // Each branch holds a placeholder that issuerValues fills in the same order; a number added to
    // one list only would shift the values bound after it. The cast gives the placeholder a type,
    // and a source outside the list gives an empty name.
    QString sql = QStringLiteral("CASE SSanad.Source");
    for (int s : {10, 20, 30, 31, 38, 40, 66, 67, 90})
        sql += QStringLiteral(" WHEN %1 THEN CAST(? AS VARCHAR(20))").arg(s);
    return sql + QStringLiteral(" ELSE '' END");
}
// To be bound once for each use of issuerCase in a statement. A search by issuer uses it in the
// select list and again in the filter, so the nine names are bound twice.
QVariantList issuerValues()
{
    QVariantList v;
    for (int s : {10, 20, 30, 31, 38, 40, 66, 67, 90})
        v << Noe_Send(s);
    return v;
}

} // namespace

// Builds and connects the controls without running a query, since the account is set on the
// finished object and read in formLoad.
frmHS_Mach::frmHS_Mach(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmHS_Mach"));
    setWindowTitle(t(VText::MachCaption));
    m_periodUse.setName(windowTitle());
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_view = new QComboBox(this);
    m_view->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    m_view->addItems({t(VText::MachViewAll), t(VText::MachViewMatched), t(VText::MachViewUnmatched)});
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setProperty("mvOwnEnter", true);
    // TxT(0) is the search box, so the totals become TxT(1) to TxT(3): debit, credit and the
    // absolute difference, whose side m_side names.
    for (int i = 0; i < 3; ++i) {
        m_totals[i] = new QLineEdit(this);
        m_totals[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i + 1));
        m_totals[i]->setReadOnly(true);
    }
    m_totals[0]->setStyleSheet(QStringLiteral("color: blue"));
    m_totals[1]->setStyleSheet(QStringLiteral("color: red"));
    m_side = new QLabel(this);
    m_side->setObjectName(ControlArrayName(QStringLiteral("lblBed"), 0));

    auto *top = new QHBoxLayout;
    top->addWidget(m_view);
    top->addStretch(1);
    auto *find = new QLabel(t(VText::SearchIn), this);
    find->setObjectName(QStringLiteral("lblFind"));
    top->addWidget(find);
    top->addWidget(m_field);
    top->addWidget(m_text);
    QPushButton *findButton = button(this, top, "cmdFind", VText::Find);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *bottom = new QHBoxLayout(frame);
    QPushButton *match = button(frame, bottom, "cmdTatbigh", VText::Match);
    QPushButton *dissolve = button(frame, bottom, "cmdDelete", VText::Delete);
    bottom->addStretch(1);
    bottom->addWidget(m_side);
    for (QLineEdit *box : m_totals)
        bottom->addWidget(box);
    auto *print = new QPushButton(t(VText::Print), frame);
    print->setObjectName(QStringLiteral("cmd_MSHPrint"));
    print->setAutoDefault(false);
    bottom->addWidget(print);
    QPushButton *exit = button(frame, bottom, "cmdExit", VText::Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(frame);

    connect(findButton, &QPushButton::clicked, this, &frmHS_Mach::cmdFind_Click);
    connect(match, &QPushButton::clicked, this, &frmHS_Mach::cmdTatbigh_Click);
    connect(dissolve, &QPushButton::clicked, this, &frmHS_Mach::cmdDelete_Click);
    connect(exit, &QPushButton::clicked, this, &frmHS_Mach::cmdExit_Click);
    connect(print, &QPushButton::clicked, this, [this] {
        if (GridHooks().previewGrid) {
            QString caption;
            GridHooks().previewGrid(m_grid, caption, true, 1);
        }
    });
    connect(m_view, &QComboBox::currentIndexChanged, this, [this] {
        if (isLoaded())
            SMA();
    });
    m_field->installEventFilter(this);
    m_text->installEventFilter(this);
    m_grid->installEventFilter(this);
    resize(1060, 560);
}

// Drops the last search and returns to the view of all lines, so a load starts from the whole
// account. cCode_H and cCode_SF must be set by now, as the title and the query read them.
void frmHS_Mach::formLoad()
{
    FormBase::formLoad();
    m_filter.clear();
    m_filterValues.clear();
    m_view->setCurrentIndex(AllLines);
    setWindowTitle(t(VText::MachCaptionOf) + MachTitle(m_db, cCode_H.toLongLong(), cCode_SF));
    SMA();
}

// Restores the cursor by row number, not by line, so the number is taken before the fill. It is
// limited to the last row: index 7 in a list that shrank to 5 rows becomes 4. The totals come last
// because they depend on the new rows.
void frmHS_Mach::SMA()
{
    const int remembered = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    SMA_H_Match();
    // Filled once, so the chosen field survives later reloads. cmdFind_Click switches on the
    // position, from 0 for the voucher number to 7 for the matching group, so the order here must
    // agree with its cases.
    if (m_field->count() == 0) {
        for (const char16_t *c : {VText::ColVoucher, VText::ColDescription, VText::ColDebit, VText::ColCredit,
                                  VText::ColProject, VText::ColCostCentre, VText::ColIssuer, VText::ColMatch})
            m_field->addItem(t(c));
        m_field->setCurrentIndex(0);
    }
    const int rows = LineGridRows(m_grid);
    if (remembered > 0 && rows > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(qMin(remembered, rows - 1), 0));
    selectionTotals();
}

// Values are gathered in the order of their placeholders: issuer names, account, sub-heading,
// search. A search by voucher number within a sub-heading binds 9 + 1 + 1 + 1 = 12 of them.
void frmHS_Mach::SMA_H_Match()
{
    const int view = m_view->currentIndex();
    // Several lines can be picked only in the view where they can be bound; elsewhere one line is
    // enough to name its group.
    m_grid->setSelectionMode(view == Unmatched ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    QString condition, order = QStringLiteral(" ORDER BY Sanad.Code_S, SSanad.ID_SS");
    if (view == Matched) {
        condition = QStringLiteral(" AND SSanad.Mach IS NOT NULL");
        // Keeps the lines of a group together, the smallest Bes first: 500 debit matched with
        // credits of 300 and 200 reads 0, 200, 300 in the credit column.
        order = QStringLiteral(" ORDER BY SSanad.Mach, SSanad.Bes, Sanad.Code_S, SSanad.ID_SS");
    } else if (view == Unmatched) {
        condition = QStringLiteral(" AND SSanad.Mach IS NULL");
    }
    QVariantList values = issuerValues();
    values << cCode_H.toLongLong();
    QString sarfasl;
    if (cCode_SF != 0) {
        sarfasl = QStringLiteral(" AND SSanad.ID_SFH = ?");
        values << cCode_SF;
    }
    // The left joins keep lines without a project or cost centre, which then show code 0. BGN
    // above 1 leaves out temporary vouchers.
    const QString sql = QStringLiteral("SELECT SSanad.ID_SS, SSanad.Mach, ") + issuerCase() +
                        QStringLiteral(" AS Issuer, COALESCE(H_Hazine.Code_Hz, 0), COALESCE(H_Project.Code_Pr, 0), "
                                       "SSanad.Bes, SSanad.Bed, SSanad.Sharh, Sanad.Code_S, 1 AS RowNo FROM SSanad "
                                       "INNER JOIN Sanad ON Sanad.ID_S = SSanad.ID_S "
                                       "LEFT JOIN H_Project ON SSanad.ID_Pr = H_Project.ID_Pr "
                                       "LEFT JOIN H_Hazine ON SSanad.ID_Hz = H_Hazine.ID_Hz "
                                       "WHERE Sanad.BGN > 1 AND SSanad.ID_H = ?") +
                        sarfasl + condition + m_filter + order;
    const QStringList captions = {QStringLiteral("ID_SS"), t(VText::ColMatch),       t(VText::ColIssuer),
                                  t(VText::ColCostCentre), t(VText::ColProject),     t(VText::ColCredit),
                                  t(VText::ColDebit),      t(VText::ColDescription), t(VText::ColVoucher),
                                  t(VText::ColRow)};
    LineGridProxy *proxy = FillLineGrid(m_grid, m_db, sql, values + m_filterValues, ColDebit, ColCredit, 2, captions,
                                        {0, 0.04, 0.06, 0.04, 0.04, 0.11, 0.11, 0.48, 0.05, 0.04}, ColRow);
    if (!proxy)
        return;
    // The issuer column holds a name, not a number, so its colour is chosen by comparing names.
    // That colour goes before the one for matched lines, which covers the columns up to the
    // voucher number.
    proxy->background = [](const LineGridProxy &g, int row, int column) -> QVariant {
        if (column == ColIssuer) {
            const QString issuer = g.raw(row, ColIssuer).toString();
            if (issuer == Noe_Send(10))
                return QColor(217, 231, 224);
            if (issuer == Noe_Send(30))
                return QColor(234, 221, 224);
            if (issuer == Noe_Send(40))
                return QColor(237, 157, 224);
            if (issuer == Noe_Send(90))
                return QColor(210, 221, 231);
        }
        if (column <= ColVoucher && !g.raw(row, ColGroup).isNull())
            return QColor(210, 223, 230);
        return QVariant();
    };
    // Connected after the fill because a view gets a new selection model when it is given a model,
    // and connections to the former one would not carry over.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmHS_Mach::selectionTotals);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmHS_Mach::selectionTotals);
    m_text->setFocus();
}

// Sorted because the selection model promises no order. A grid that has no model yet has no
// selection model either, and gives an empty list.
QList<int> frmHS_Mach::selectedRows() const
{
    QList<int> rows;
    if (!m_grid->selectionModel())
        return rows;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Sums the raw row values rather than the displayed text; outside the unmatched view both sums are
// 0. Debits of 500 against credits of 300 show 200 in blue with the debit label, and the reverse
// shows 200 in red with the credit label.
void frmHS_Mach::selectionTotals()
{
    m_debit = m_credit = 0;
    if (m_view->currentIndex() == Unmatched) {
        if (LineGridProxy *proxy = LineGridOf(m_grid))
            for (const int row : selectedRows()) {
                m_debit += proxy->raw(row, ColDebit).toLongLong();
                m_credit += proxy->raw(row, ColCredit).toLongLong();
            }
        const qint64 difference = m_debit - m_credit;
        m_totals[2]->setText(QString::number(qAbs(difference)));
        if (difference == 0) {
            m_totals[2]->setStyleSheet(QStringLiteral("color: black"));
            m_side->clear();
        } else if (difference > 0) {
            m_totals[2]->setStyleSheet(QStringLiteral("color: blue"));
            m_side->setText(t(VText::SideDebit));
        } else {
            m_totals[2]->setStyleSheet(QStringLiteral("color: red"));
            m_side->setText(t(VText::SideCredit));
        }
    }
    m_totals[0]->setText(QString::number(m_debit));
    m_totals[1]->setText(QString::number(m_credit));
}

// Needs the unmatched view and at least two lines whose signed sum is 0, such as 500 debit with
// 300 and 200 credit: 500 - 300 - 200 = 0. MatchLines may still refuse the lines as unbalanced or
// changed; the list is then read again after the message, while a database error leaves it as it
// stands.
void frmHS_Mach::cmdTatbigh_Click()
{
    const QList<int> rows = selectedRows();
    LineGridProxy *proxy = LineGridOf(m_grid);
    if (m_view->currentIndex() != Unmatched || rows.size() < 2 || !proxy)
        return;
    // Every selected line counts with its sign.
    qint64 balance = 0;
    QList<qint64> lines;
    for (const int row : rows) {
        balance += proxy->raw(row, ColDebit).toLongLong() - proxy->raw(row, ColCredit).toLongLong();
        lines << proxy->raw(row, ColLine).toLongLong();
    }
    if (balance != 0) {
        ShowMessage(t(VText::NotBalanced), MessageType::Warning, windowTitle());
        return;
    }
    if (ShowMessage(t(VText::MatchAsk), MessageType::Question, windowTitle()) != AnswerYes)
        return;
    const BookResult r = MatchLines(m_db, lines, UserId);
    if (r.refusal == BookRefusal::Unbalanced) {
        ShowMessage(t(VText::NotBalanced), MessageType::Warning, windowTitle());
    } else if (r.refusal == BookRefusal::Changed) {
        ShowMessage(t(VText::MatchGone), MessageType::Warning, windowTitle());
    } else if (r.refusal == BookRefusal::DatabaseError) {
        HandleError(this, r.failure.error.nativeErrorCode().toInt(), r.failure.error.text(),
                    QStringLiteral("cmdTatbigh_Click"), r.failure.sql);
        return;
    }
    SMA();
}

// Works from the current row in whichever view is shown and passes the group's number, not the
// line's, so the whole group is dissolved. A line whose group is null or 0 is passed over without
// a message.
void frmHS_Mach::cmdDelete_Click()
{
    LineGridProxy *proxy = LineGridOf(m_grid);
    if (!proxy || LineGridRows(m_grid) == 0 || !m_grid->currentIndex().isValid())
        return;
    const QVariant group = proxy->raw(m_grid->currentIndex().row(), ColGroup);
    if (group.isNull() || group.toLongLong() == 0)
        return;
    if (ShowMessage(t(VText::UnmatchAsk), MessageType::ErrorQuestion, windowTitle()) != AnswerYes)
        return;
    const DbResult r = ClearMach(m_db, group.toLongLong());
    if (!r) {
        HandleError(this, r.error.nativeErrorCode().toInt(), r.error.text(), QStringLiteral("cmdDelete_Click"), r.sql);
        return;
    }
    SMA();
}

// Replaces the last search, and empty text just removes it. The description and issuer are
// searched for contained text; the other fields must equal the number.
void frmHS_Mach::cmdFind_Click()
{
    const QString text = m_text->text();
    m_filter.clear();
    m_filterValues.clear();
    if (!text.isEmpty()) {
        const qint64 n = VoucherLineSearch::leadingNumber(text);
        switch (m_field->currentIndex()) {
        case 0:
            m_filter = QStringLiteral(" AND Sanad.Code_S = ?");
            m_filterValues = {n};
            break;
        case 1:
            AddSearchTerm(QStringLiteral("SSanad.Sharh"), SearchMatch::Contains, text, m_db.dialect(), &m_filter,
                          &m_filterValues);
            break;
        case 2:
            m_filter = QStringLiteral(" AND SSanad.Bed = ?");
            m_filterValues = {n};
            break;
        case 3:
            m_filter = QStringLiteral(" AND SSanad.Bes = ?");
            m_filterValues = {n};
            break;
        case 4:
            // The same COALESCE as in the select list, so that 0 finds the lines without a
            // project; comparing the bare column would miss them, as null equals nothing.
            m_filter = QStringLiteral(" AND COALESCE(H_Project.Code_Pr, 0) = ?");
            m_filterValues = {n};
            break;
        case 5:
            m_filter = QStringLiteral(" AND COALESCE(H_Hazine.Code_Hz, 0) = ?");
            m_filterValues = {n};
            break;
        case 6:
            // The issuer's name as the list shows it, its own values first.
            m_filterValues = issuerValues();
            AddSearchTerm(issuerCase(), SearchMatch::Contains, text, m_db.dialect(), &m_filter, &m_filterValues);
            break;
        case 7:
            m_filter = QStringLiteral(" AND SSanad.Mach = ?");
            m_filterValues = {n};
            break;
        default:
            break;
        }
    }
    SMA();
}

void frmHS_Mach::cmdExit_Click()
{
    UnloadForm(this);
}

// Enter leads from the field list to the text, and from there through the search to the grid. The
// grid gets the focus after the search because SMA_H_Match ends by giving it to the text box.
// Enter in an empty grid moves on to the match button.
bool frmHS_Mach::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && isEnter(event)) {
        m_text->setFocus();
        return true;
    }
    if (watched == m_text && isEnter(event)) {
        if (!m_text->text().isEmpty())
            cmdFind_Click();
        if (LineGridRows(m_grid) > 0)
            m_grid->setFocus();
        return true;
    }
    if (watched == m_grid && isEnter(event)) {
        if (LineGridRows(m_grid) == 0)
            if (QWidget *b = FindControl(this, QStringLiteral("cmdTatbigh")))
                b->setFocus();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

// Both codes are set before ShowForm because formLoad reads them. The window lives on the stack,
// so this relies on ShowForm returning only after it has closed.
void ShowMach(QWidget *owner, qint64 accountId, qint64 sarfaslLinkId)
{
    if (accountId <= 0)
        return;
    frmHS_Mach window(FiscalConnection(), owner);
    window.cCode_H = QString::number(accountId);
    window.cCode_SF = sarfaslLinkId;
    ShowForm(&window, true);
}
