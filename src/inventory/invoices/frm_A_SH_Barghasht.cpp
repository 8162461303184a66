/*
 * Lets the user pick one line of an earlier invoice in two steps: first the invoices of one party,
 * then the lines of the invoice taken. The two steps have their grids in the same place, and which
 * one is hidden tells the step the window is in. formLoad clears the search and calls SMA to fill
 * the invoices; cmdNext_Click stores the current invoice's id in m_invoiceId and calls SMA2, which
 * binds it to read the lines. cmdSelect_Click puts the line's id in m_chosen and closes the
 * window; chosenLineId hands it out.
 */
#include "inventory/invoices/frm_A_SH_Barghasht.h"

#include "core/Actions.h"
#include "core/Database.h"
#include "core/SearchTerms.h"
#include "inventory/invoices/DocumentBrowserTexts.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "reports/ReportGrid.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace InvoiceTexts;

namespace {
QString text(const char *t)
{
    return QString::fromUtf8(t);
}
} // namespace

// No query runs here: the grids have no model until SMA and SMA2 fill them, so the handlers test
// the model before they use it.
frm_A_SH_Barghasht::frm_A_SH_Barghasht(Database &db, int kind, qint64 partyId, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_kind(kind)
    , m_partyId(partyId)
{
    setObjectName(QStringLiteral("frm_A_SH_Barghasht"));
    m_field = new QComboBox(this);
    m_field->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // The place of a field in this list is the index cmdFind_Click switches on, so a change of
    // order here needs the same change there.
    for (const char *f : PickerFields)
        m_field->addItem(text(f));
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setMaxLength(50);
    auto *find = NamedButton(this, QStringLiteral("cmdFind"), text(PickerFind));
    for (int i = 0; i < 2; ++i) {
        QTableView *g = m_grid[i] = new QTableView(this);
        g->setObjectName(ControlArrayName(QStringLiteral("MSH"), i));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setProperty("mvOwnEnter", true);
        g->installEventFilter(this);
        g->verticalHeader()->hide(); // the row number is a column of its own
        connect(g, &QTableView::doubleClicked, this, &frm_A_SH_Barghasht::cmdNext_Click);
    }
    // isHidden follows hide and show even before the window is on the screen; isVisible would be
    // false for both grids until then.
    m_grid[1]->hide();
    auto *next = NamedButton(this, QStringLiteral("cmdNext"), text(PickerNext));
    auto *per = NamedButton(this, QStringLiteral("cmdPer"), text(PickerPrevious));
    m_select = NamedButton(this, QStringLiteral("cmdSelect"), text(PickerSelect));
    m_select->hide();
    // The grid's preview, as the document list shows it.
    auto *print = NamedButton(this, QStringLiteral("cmd_MSHPrint"), text(BrowserTexts::Print));
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *exit = NamedButton(this, QStringLiteral("cmdExit"), text(ReturnExit));

    auto *layout = new QGridLayout(this);
    // Right to left: the caption, the field list, the text, then Find.
    layout->addWidget(new QLabel(text(PickerSearchIn), this), 0, 0);
    layout->addWidget(m_field, 0, 1, 1, 2);
    layout->addWidget(m_text, 0, 3, 1, 3);
    layout->addWidget(find, 0, 6);
    layout->addWidget(m_grid[0], 1, 0, 1, 7);
    layout->addWidget(m_grid[1], 1, 0, 1, 7);
    int column = 0;
    for (QPushButton *b : {next, per, m_select, print, exit})
        layout->addWidget(b, 2, column++);
    layout->setRowStretch(1, 1);
    resize(900, 480);

    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (m_text->text().isEmpty())
            return;
        cmdFind_Click();
        QTableView *shown = !m_grid[0]->isHidden() ? m_grid[0] : m_grid[1];
        if (shown->model() && shown->model()->rowCount() > 0)
            shown->setFocus();
    });
    connect(m_field, QOverload<int>::of(&QComboBox::activated), this, [this] { m_text->setFocus(); });
    connect(find, &QPushButton::clicked, this, &frm_A_SH_Barghasht::cmdFind_Click);
    connect(next, &QPushButton::clicked, this, &frm_A_SH_Barghasht::cmdNext_Click);
    connect(per, &QPushButton::clicked, this, &frm_A_SH_Barghasht::cmdPer_Click);
    connect(m_select, &QPushButton::clicked, this, &frm_A_SH_Barghasht::cmdSelect_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_SH_Barghasht::cmdExit_Click);
    connect(print, &QPushButton::clicked, this, [this] {
        QString caption;
        PreviewGrid(!m_grid[0]->isHidden() ? m_grid[0] : m_grid[1], caption, true, 1);
    });
}

void frm_A_SH_Barghasht::formLoad()
{
    FormBase::formLoad();
    m_where.clear();
    m_values.clear();
    setWindowTitle(text(PickerCaption) + FaktorTitle(m_kind));
    m_field->setCurrentIndex(0);
    // The grids take their shares of the width the window will have.
    layout()->activate();
    SMA();
}

void frm_A_SH_Barghasht::SMA()
{
    CurFaktorKind = m_kind;
    // The invoices of the party and the source kind that have lines (the
    // view holds only those), in number order.
    const QString sql =
        QStringLiteral("SELECT ID_F, Matn, SN_F, CAST(PKOL - Takhfif_Kol AS BIGINT) AS Jame, Name_HT, Date_F, Code_F, "
                       "ROW_NUMBER() OVER (ORDER BY Code_F) FROM AN_F_Faktor WHERE ID_HT = ? AND Noe_F = ?%1 "
                       "ORDER BY Code_F")
            .arg(m_where);
    // Values are bound by position: the party and the source kind for the two fixed marks, then
    // those of the search, whose condition stands after them in the text.
    QVariantList values{m_partyId, ReturnSourceKind(m_kind)};
    values += m_values;
    if (!FillReportGrid(m_grid[0], m_db, sql, values, true, 3, -1, 3, true))
        return;
    // One share for each selected column, in the order of the SELECT: the id has 0, Matn has 0.52,
    // and together they come to 0.98 of the width.
    SetGridCaptions(m_grid[0], text(PickerInvoiceHeadBefore) + Documents().PartyLabel + text(PickerInvoiceHeadAfter),
                    {0, 0.52, 0.05, 0.10, 0.14, 0.09, 0.04, 0.04});
    if (m_grid[0]->model()->rowCount() > 0)
        m_grid[0]->setCurrentIndex(m_grid[0]->model()->index(0, 6));
    m_grid[0]->setFocus();
}

void frm_A_SH_Barghasht::SMA2()
{
    // The amount is the quantity times the price less the discount per unit, rounded to a whole
    // number: 0.75 units at 1001 with 100 off come to 675.75, listed as 676. The row number uses
    // the same order as the rows, so it runs 1, 2, 3 down the grid.
    const QString sql = QStringLiteral(
        "SELECT ID_FF, CAST(ROUND(CAST(Num_K * (Price - Takhfif) AS NUMERIC)) AS BIGINT), Takhfif, Price, Name_VH, "
        "Num_K, Name_K, Code_K, ROW_NUMBER() OVER (ORDER BY ID_FF) FROM AN_F_FFaktor WHERE ID_F = ? ORDER BY ID_FF");
    if (!FillReportGrid(m_grid[1], m_db, sql, {m_invoiceId}, true, 1, 3, 2, true))
        return;
    SetGridCaptions(m_grid[1], text(PickerLineHead), {0, 0.12, 0.10, 0.10, 0.08, 0.08, 0.39, 0.07, 0.04});
    if (m_grid[1]->model()->rowCount() > 0)
        m_grid[1]->setCurrentIndex(m_grid[1]->model()->index(0, 6));
}

// Takes the id from column 0 of the current row in Qt::UserRole, so the way a cell is displayed
// has no part in it. Returns 0 when there is no model or no current row.
qint64 frm_A_SH_Barghasht::currentId(QTableView *grid) const
{
    const QModelIndex current = grid->currentIndex();
    if (!grid->model() || !current.isValid())
        return 0;
    return grid->model()->index(current.row(), 0).data(Qt::UserRole).toLongLong();
}

void frm_A_SH_Barghasht::cmdFind_Click()
{
    // A new search replaces the last one. Text and values are emptied together: a value left
    // without its mark would upset the binding in SMA.
    m_where.clear();
    m_values.clear();
    const QString typed = m_text->text();
    if (!typed.isEmpty()) {
        // Columns from this fixed list; the typed text is always bound.
        switch (m_field->currentIndex()) {
        case 0:
            AddSearchTerm(QStringLiteral("Code_F"), SearchMatch::Number, typed, m_db.dialect(), &m_where, &m_values);
            break;
        case 2:
            AddSearchTerm(QStringLiteral("Date_F"), SearchMatch::Exact, typed, m_db.dialect(), &m_where, &m_values);
            break;
        case 3:
            // The figure the list shows.
            AddSearchTerm(QStringLiteral("CAST(PKOL - Takhfif_Kol AS BIGINT)"), SearchMatch::Number, typed,
                          m_db.dialect(), &m_where, &m_values);
            break;
        // This term shows the form SMA needs: it begins with AND, as it follows the fixed
        // conditions, and has one mark for its one value.
        case 5:
            m_where = QStringLiteral(" AND SN_F = ?");
            m_values << typed;
            break;
        case 1:
        case 4: {
            const QString column = m_field->currentIndex() == 1 ? QStringLiteral("Matn") : QStringLiteral("Name_HT");
            AddSearchTerm(column, SearchMatch::Contains, typed, m_db.dialect(), &m_where, &m_values);
            break;
        }
        default:
            break;
        }
    }
    SMA();
}

// Serves the button, a double click and Enter in both steps: with the lines in view it selects,
// else it opens the lines of the current invoice.
void frm_A_SH_Barghasht::cmdNext_Click()
{
    if (!m_grid[1]->isHidden()) {
        cmdSelect_Click();
        return;
    }
    if (!m_grid[0]->model() || m_grid[0]->model()->rowCount() == 0)
        return;
    if (!m_grid[0]->currentIndex().isValid())
        m_grid[0]->setCurrentIndex(m_grid[0]->model()->index(0, 6));
    m_invoiceId = currentId(m_grid[0]);
    m_grid[0]->hide();
    m_grid[1]->show();
    m_select->show();
    SMA2();
    m_grid[1]->setFocus();
}

// Changes the visible grid and the focus, nothing else: the invoices keep their rows and current
// row, so no query is needed.
void frm_A_SH_Barghasht::cmdPer_Click()
{
    m_grid[1]->hide();
    m_grid[0]->show();
    m_grid[0]->setFocus();
}

void frm_A_SH_Barghasht::cmdSelect_Click()
{
    // The button stays hidden until the first invoice is opened, so this test also stops
    // Ctrl+Enter in the first step, before there are lines to choose from.
    if (m_select->isHidden() || !m_grid[1]->model() || m_grid[1]->model()->rowCount() == 0)
        return;
    if (!m_grid[1]->currentIndex().isValid())
        m_grid[1]->setCurrentIndex(m_grid[1]->model()->index(0, 6));
    m_chosen = currentId(m_grid[1]);
    UnloadForm(this);
}

void frm_A_SH_Barghasht::cmdExit_Click()
{
    m_chosen = 0;
    UnloadForm(this);
}

// Enter goes on, Ctrl+Enter selects and Backspace goes back. Returning true ends the key here, so
// the grid does not act on it as well.
bool frm_A_SH_Barghasht::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_grid[0] || watched == m_grid[1]) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                cmdSelect_Click();
            else
                cmdNext_Click();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            cmdPer_Click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
