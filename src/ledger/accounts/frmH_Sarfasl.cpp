/*
 * Manages headings and the accounts linked to them in two grids that share one place. m_active
 * tells which is in use, 0 for the headings and 1 for the links, and m_heading holds the id whose
 * links are shown. SMA and SMA2 load the two lists, cmdNext_Click and cmdPer_Click switch between
 * them, and New and Delete act on the list in use. Headings are edited in a separate window that
 * gets its data through the shared Sel variables and reports back through SelId.
 */
#include "ledger/accounts/frmH_Sarfasl.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/Sarfasl.h"
#include "ledger/accounts/frmH_SF_NH.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/frmH_Sel_New.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace AccountsTexts;

frmH_Sarfasl::frmH_Sarfasl(QWidget *parent)
    : frmH_Sarfasl(AccountsConnection(), parent)
{
}

frmH_Sarfasl::frmH_Sarfasl(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    build();
}

// Both grids come from here, so they behave alike and send their keys through eventFilter.
QTableWidget *frmH_Sarfasl::makeGrid(int index)
{
    auto *g = new QTableWidget(this);
    g->setObjectName(ControlArrayName(QStringLiteral("MSH"), index));
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->installEventFilter(this);
    return g;
}

void frmH_Sarfasl::build()
{
    setObjectName(QStringLiteral("frmH_Sarfasl"));
    setWindowTitle(SarfaslCaption);
    AttachForm(this, KeyPreview::WithBackspace);
    m_search = new QLineEdit(this);
    m_search->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_search->setProperty("mvOwnEnter", true);
    auto *label = new QLabel(SearchLabel, this);
    label->setObjectName(QStringLiteral("SkinLabel1"));
    m_headings = makeGrid(0);
    m_links = makeGrid(1);
    m_links->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(label);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption, void (frmH_Sarfasl::*slot)()) {
        QPushButton *b = AddFormButton(this, buttons, name, caption);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdNew", New, &frmH_Sarfasl::cmdNew_Click);
    button("cmdEdit", Edit, &frmH_Sarfasl::cmdEdit_Click);
    button("cmdDelete", Delete, &frmH_Sarfasl::cmdDelete_Click);
    button("cmdPer", BackToHeadings, &frmH_Sarfasl::cmdPer_Click);
    button("cmdNext", ShowAccounts, &frmH_Sarfasl::cmdNext_Click);
    button("cmdExit", Exit, &frmH_Sarfasl::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_headings, 1);
    layout->addWidget(m_links, 1);
    layout->addLayout(buttons);
    resize(6645 / 15, 8475 / 15);

    // The typed code is dropped 700 ms after its first character; further keys don't extend the
    // time.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, [this] { m_typed.clear(); });

    // Keeps m_heading in step with the selected row. Without a current row the cell reads as empty
    // and the id becomes 0, which cmdNext_Click refuses.
    connect(m_headings, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_heading = cell(m_headings, row, 1).toLongLong(); });
    connect(m_headings, &QTableWidget::cellDoubleClicked, this, [this] { cmdNext_Click(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // A search while the links are shown would bring the headings back, so the text has no
        // effect then.
        if (m_active == 0)
            SMA();
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_headings->setFocus(); });
}

QString frmH_Sarfasl::cell(QTableWidget *g, int row, int column) const
{
    // A row of -1, as with no selection, reads as an empty string.
    const QTableWidgetItem *item = row >= 0 && row < g->rowCount() ? g->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void frmH_Sarfasl::formLoad()
{
    FormBase::formLoad();
    m_active = 0;
    SMA();
}

namespace {
void prepareGrid(QTableWidget *g, const QStringList &headers, const QList<int> &widths)
{
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    // A width of 0 hides the column but keeps its data, here the id. Other widths are divided by
    // 15: 500 gives 33 pixels and 4550 gives 303.
    for (int c = 0; c < widths.size(); ++c) {
        g->setColumnHidden(c, widths[c] == 0);
        g->setColumnWidth(c, widths[c] / 15);
    }
}

void fillRows(QTableWidget *g, Recordset &rs)
{
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        g->insertRow(row);
        g->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        // Both queries return id, code and name in this order, and column 0 is the row number. The
        // rest of the class relies on it: column 1 is the id, 2 the code and 3 the name in either
        // grid.
        for (int c = 0; c < 3; ++c)
            g->setItem(row, c + 1, new QTableWidgetItem(NullToEmpty(rs.value(c)).toString()));
    }
}
} // namespace

void frmH_Sarfasl::SMA()
{
    // The condition leaves out id 0, the value that stands for no heading in m_heading. It also
    // gives the query a WHERE part that the search term can extend.
    QString sql = QStringLiteral("SELECT ID_SF, Code_SF, Name_SF FROM H_Sarfasl WHERE ID_SF <> 0");
    QVariantList values;
    if (!m_search->text().isEmpty())
        AddSearchTerm(QStringLiteral("Name_SF"), SearchMatch::Contains, m_search->text(), m_db.dialect(), &sql,
                      &values);
    sql += QStringLiteral(" ORDER BY Code_SF");
    Recordset rs;
    // When the query fails, the grids stay as they were.
    if (!MDL_Open_Recordset(rs, m_db, sql, values))
        return;
    m_links->hide();
    m_headings->show();
    // Clearing and refilling would fire currentCellChanged with rows that are only half built. The
    // signals are blocked meanwhile, so m_heading has to be set by hand below.
    const QSignalBlocker block(m_headings);
    prepareGrid(m_headings, {ColRow, ColId, ColSarfaslCode, ColSarfaslName}, {500, 0, 1000, 4550});
    fillRows(m_headings, rs);
    if (m_headings->rowCount() > 0) {
        m_headings->setCurrentCell(0, 2);
        m_heading = cell(m_headings, 0, 1).toLongLong();
    }
}

void frmH_Sarfasl::SMA2()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db,
                            QStringLiteral("SELECT ID_SFH, Code_H, Name_Kol FROM H_Sarfasl_Norek WHERE ID_SF = ? "
                                           "ORDER BY Code_H"),
                            {m_heading}))
        return;
    // The switch to the links is made after the query has succeeded. cmdNext_Click reads m_active
    // afterwards to learn whether it happened.
    m_headings->hide();
    m_links->show();
    m_active = 1;
    prepareGrid(m_links, {ColRow, ColId, ColAccountCode, ColLinkedName}, {500, 0, 1000, 4550});
    fillRows(m_links, rs);
    if (m_links->rowCount() > 0)
        m_links->setCurrentCell(0, 2);
}

void frmH_Sarfasl::cmdNext_Click()
{
    // Nothing is opened from an empty list, from the links themselves or without a heading id.
    if (m_headings->rowCount() == 0 || m_active != 0 || m_heading == 0)
        return;
    const QString name = cell(m_headings, m_headings->currentRow(), 3);
    SMA2();
    // The title and the focus follow only if SMA2 really switched; after a failed query the window
    // still shows the headings under its old title.
    if (m_active == 1) {
        setWindowTitle(name);
        m_links->setFocus();
    }
}

void frmH_Sarfasl::cmdPer_Click()
{
    // The headings were just hidden, so they return without a query and with the same row
    // selected, and m_heading still fits that row.
    m_headings->show();
    m_links->hide();
    m_headings->setFocus();
    setWindowTitle(SarfaslCaption);
    m_active = 0;
}

void frmH_Sarfasl::cmdNew_Click()
{
    if (m_active == 0) {
        // SelType is shared with other windows, so its former value is put back after the editor
        // closes.
        const int previous = SelType;
        SelType = SelSarfaslOfAccount;
        // Zero ids and empty texts tell the editor to start with a blank heading, not with values
        // left from an earlier use.
        SelParentId = 0;
        SelId = 0;
        SelCode.clear();
        SelName.clear();
        {
            frmH_Sel_New editor(this);
            ShowForm(&editor, true);
        }
        SelType = previous;
        // An id of -1 after the editor closes is taken as the sign that the list has to be loaded
        // again; otherwise the rows and the selection stay.
        if (SelId == -1)
            SMA();
        m_headings->setFocus();
        return;
    }
    // On the links, New adds an account to the current heading. The "0" makes the dialog start
    // without a proposed account.
    if (ShowSarfaslLinkDialog(this, m_heading, QStringLiteral("0")))
        SMA2();
    if (m_links->isVisible())
        m_links->setFocus();
}

void frmH_Sarfasl::cmdEdit_Click()
{
    // Links can be added and deleted but not edited, so this works on the headings alone.
    if (m_active != 0 || m_headings->rowCount() == 0)
        return;
    const int row = m_headings->currentRow();
    const int previous = SelType;
    SelType = SelSarfaslAll;
    SelParentId = 0;
    // The row's id, code and name travel to the editor in the shared variables. SelId is read
    // again afterwards, so it must not be reset before that test.
    SelId = cell(m_headings, row, 1).toLongLong();
    SelCode = cell(m_headings, row, 2);
    SelName = cell(m_headings, row, 3);
    {
        frmH_Sel_New editor(this);
        ShowForm(&editor, true);
    }
    SelType = previous;
    if (SelId == -1)
        SMA();
    m_headings->setFocus();
}

void frmH_Sarfasl::cmdDelete_Click()
{
    // The grid in use decides what is deleted: a heading, or just the link between a heading and
    // an account. Both keep the id in column 1 and the name in column 3, so the steps are shared.
    QTableWidget *g = m_active == 0 ? m_headings : m_links;
    const int row = g->currentRow();
    if (g->rowCount() == 0 || row < 0)
        return;
    const QString item = cell(g, row, 3);
    if (ShowMessage(CoreTexts::DeleteQuestionStart + item + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return;
    const qint64 id = cell(g, row, 1).toLongLong();
    QString error;
    const SarfaslDeleteResult r = m_active == 0 ? DeleteSarfasl(m_db, id, &error) : DeleteSarfaslLink(m_db, id, &error);
    switch (r) {
    // A row that no longer exists is handled like a deleted one, and the refill takes it off the
    // screen.
    case SarfaslDeleteResult::Deleted:
    case SarfaslDeleteResult::NotFound:
        if (m_active == 0)
            SMA();
        else
            SMA2();
        break;
    case SarfaslDeleteResult::InUse:
        ShowMessage(CoreTexts::RowInUse, MessageType::Warning, windowTitle());
        break;
    case SarfaslDeleteResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("cmdDelete_Click"), QString());
        break;
    }
}

void frmH_Sarfasl::cmdExit_Click()
{
    UnloadForm(this);
}

bool frmH_Sarfasl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_headings || watched == m_links)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // On the links Enter moves the focus to the Next button without pressing it, since there
        // is no deeper list. Other keys keep their normal handling.
        if (watched == m_links) {
            if (enter) {
                if (QWidget *next = FindControl(this, QStringLiteral("cmdNext")))
                    next->setFocus();
                return true;
            }
            return FormBase::eventFilter(watched, event);
        }
        // Enter opens the links of the heading. Together with Ctrl it is swallowed and does
        // nothing.
        if (enter) {
            if (!(key->modifiers() & Qt::ControlModifier)) {
                if (QWidget *next = FindControl(this, QStringLiteral("cmdNext")))
                    next->setFocus();
                cmdNext_Click();
            }
            return true;
        }
        // Backspace on the headings leads to the search box, where the text can be corrected.
        if (key->key() == Qt::Key_Backspace) {
            cmdPer_Click();
            m_search->setFocus();
            return true;
        }
        const QString text = ToAsciiDigits(key->text());
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
            return FormBase::eventFilter(watched, event);
        const QChar c = text.at(0);
        // Digits and the slash build up a code to jump to; other characters go into the name
        // search.
        if (c == QLatin1Char('/') || c.isDigit()) {
            m_typed += text;
            if (!m_timer->isActive())
                m_timer->start();
            // The whole code is compared after each key. With headings "1" and "12", typing 1
            // selects the first and a quick 2 moves on to the second; after the pause, 2 starts a
            // new code.
            for (int r = 0; r < m_headings->rowCount(); ++r) {
                if (cell(m_headings, r, 2) == m_typed) {
                    m_headings->setCurrentCell(r, 2);
                    m_headings->scrollToItem(m_headings->item(r, 2));
                    m_headings->setFocus();
                    break;
                }
            }
        } else {
            // Setting the text fires textChanged and so loads the filtered headings. The focus
            // returns to the grid so that the next key comes through here again.
            m_search->setText(m_search->text() + text);
            m_headings->setFocus();
        }
        return true;
    }
    return FormBase::eventFilter(watched, event);
}
