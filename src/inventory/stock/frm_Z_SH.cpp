/*
 * Shows the stored formulas in a grid and acts on its current row. The hidden column 0 holds the
 * code that currentCode reads, and selecting, editing and deleting all start from it. SMA wraps
 * SMA_Sabad, which rebuilds the grid, and puts the selection back; it runs when the form loads,
 * after an editor that saved, and after a delete. A choice is left in m_chosen for the caller to
 * read once the window has closed.
 */
#include "inventory/stock/frm_Z_SH.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "inventory/stock/HavaleLine.h"
#include "inventory/stock/engine/Formulas.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_A_Sabad.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace StockTexts;

frm_Z_SH::frm_Z_SH(Database &db, bool selectable, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_Z_SH"));
    setWindowTitle(FormulaListCaption);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setColumnCount(6);
    // These captions, the query's five columns and the cell numbers used below have to stay in
    // step: 0 is the code, 3 the name, 4 the number, and 5 is counted here, not queried.
    m_grid->setHorizontalHeaderLabels({QString(), ColDescription, ColDate, ColFormulaName, ColFormulaNumber, ColRow});
    m_grid->setColumnHidden(0, true);
    // Named from the left, the row number last: it stands on the right.
    ShowColumnsFromTheRight(m_grid);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setProperty("mvOwnEnter", true);
    m_grid->installEventFilter(this);
    m_select = NamedButton(this, QStringLiteral("cmdSelect"), Select);
    m_select->setVisible(selectable);
    m_new = NamedButton(this, QStringLiteral("cmdNew"), New);
    m_edit = NamedButton(this, QStringLiteral("cmdEdit"), Edit);
    QPushButton *del = NamedButton(this, QStringLiteral("cmdDelete"), Delete);
    QPushButton *exit = NamedButton(this, QStringLiteral("cmdExit"), Exit);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_select, m_new, m_edit, del, exit})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(620, 400);

    connect(m_select, &QPushButton::clicked, this, &frm_Z_SH::cmdSelect_Click);
    connect(m_new, &QPushButton::clicked, this, &frm_Z_SH::cmdNew_Click);
    connect(m_edit, &QPushButton::clicked, this, &frm_Z_SH::cmdEdit_Click);
    connect(del, &QPushButton::clicked, this, &frm_Z_SH::cmdDelete_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    // A double click edits even where the select button is shown, whereas Enter selects.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
}

void frm_Z_SH::formLoad()
{
    FormBase::formLoad();
    SMA();
}

qint64 frm_Z_SH::currentCode() const
{
    const int row = m_grid->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, 0) : nullptr;
    return item ? item->text().toLongLong() : 0;
}

void frm_Z_SH::SMA()
{
    const int remembered = m_grid->currentRow();
    SMA_Sabad();
    // The row is restored by position, not by code. If the last of five rows (index 4) was
    // deleted, four remain and min(4, 3) gives row 3. For a remembered 0 or -1, the first row
    // chosen by SMA_Sabad stands.
    if (m_grid->rowCount() > 0 && remembered > 0)
        m_grid->setCurrentCell(qMin(remembered, m_grid->rowCount() - 1), 4);
}

void frm_Z_SH::SMA_Sabad()
{
    // Emptying the grid also drops its current row, which is why SMA notes the row before calling
    // this. After a failed query the grid stays empty.
    m_grid->setRowCount(0);
    QList<QStringList> rows;
    const DbResult r = Sql::forEach(m_db, QLatin1String(FormulaListSql), {}, [&](const QSqlQuery &q) {
        QStringList cells;
        for (int i = 0; i < 5; ++i)
            cells << q.value(i).toString();
        rows << cells;
        return true;
    });
    if (!r) {
        HandleDbError(this, r.error, m_db.dialect(), QStringLiteral("frm_Z_SH.SMA_Sabad"), r.sql);
        return;
    }
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < 5; ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(rows.at(i).at(c)));
        m_grid->setItem(i, 5, new QTableWidgetItem(QString::number(i + 1)));
    }
    const int width = qMax(400, m_grid->viewport()->width());
    // Percentages of the width, with 0 for the hidden column. At a width of 600 they give 180, 90,
    // 150, 90 and 60; a column whose caption needs more gets the caption's width. The floor of 400
    // keeps a narrow viewport from squeezing them.
    const int shares[] = {0, 30, 15, 25, 15, 10};
    for (int c = 1; c < 6; ++c)
        m_grid->setColumnWidth(
            c, qMax(width * shares[c] / 100, HeaderWidth(m_grid, m_grid->horizontalHeaderItem(c)->text())));
    if (m_grid->rowCount() > 0 && m_grid->currentRow() < 0)
        m_grid->setCurrentCell(0, 4);
}

void frm_Z_SH::cmdSelect_Click()
{
    // Enter in the grid also ends up here, so this test keeps it from choosing and closing when
    // the list was opened without selection.
    if (!m_select->isVisible() || m_grid->currentRow() < 0)
        return;
    m_chosen = currentCode();
    UnloadForm(this);
}

void frm_Z_SH::openEditor(qint64 code)
{
    // The editor lives on the stack, so ShowForm must not return before it is closed; saved() is
    // then read while the object still exists.
    frm_A_Sabad editor(m_db, code, this);
    ShowForm(&editor, true);
    if (editor.saved())
        SMA();
    m_grid->setFocus();
}

void frm_Z_SH::cmdNew_Click()
{
    openEditor(0);
}

void frm_Z_SH::cmdEdit_Click()
{
    const qint64 code = currentCode();
    if (m_grid->rowCount() == 0 || code <= 0)
        return;
    openEditor(code);
}

void frm_Z_SH::cmdDelete_Click()
{
    // A code other than 0 implies a current row, so the name cell read further down exists.
    const qint64 code = currentCode();
    if (code == 0) {
        m_grid->setFocus();
        return;
    }
    if (ShowMessage(DeleteWarning + QLatin1Char('\n') + ContinueQuestion, MessageType::ErrorQuestion, windowTitle()) !=
        AnswerYes)
        return;
    const QString name = m_grid->item(m_grid->currentRow(), 3)->text();
    if (ShowMessage(DeleteAsk + name + DeleteAskEnd, MessageType::WarningQuestion, Delete) != AnswerYes)
        return;
    const FormulaResult r = DeleteFormula(m_db, code);
    // A database error is the one refusal reported. The list is read again whatever the result, so
    // a formula that is already gone drops out of it.
    if (!r && r.refusal == FormulaRefusal::DatabaseError)
        HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("frm_Z_SH.cmdDelete"), r.failure.sql);
    SMA();
}

bool frm_Z_SH::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_grid->rowCount() == 0)
                m_new->setFocus();
            else
                cmdSelect_Click();
            // Returning true consumes Enter, so the grid does not handle it a second time.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
