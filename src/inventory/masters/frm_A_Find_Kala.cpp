/*
 * Shows a searchable item list and puts the chosen item into KalaSelection, or opens it for
 * editing or deletes it. SMA builds the query from the name filter, the warehouse and the row
 * count, and refills the grid; the other methods take the item from the current row, with its key
 * in hidden column 1. SMA also moves the focus to the grid, so while the user types a name, the
 * event filter passes later keys back to the name box. Digits and "/" typed in the grid search the
 * loaded codes instead.
 */
#include "inventory/masters/frm_A_Find_Kala.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/SelectKala.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/frm_A_Tkala.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/GridColumns.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace MastersTexts;

// The form keeps a reference to the picker's connection, so that connection must outlive the form.
frm_A_Find_Kala::frm_A_Find_Kala(QWidget *parent)
    : frm_A_Find_Kala(*PickerData::connection(), parent)
{
}

frm_A_Find_Kala::frm_A_Find_Kala(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_A_Find_Kala"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_name->setMaxLength(50);
    m_rows = new QLineEdit(QStringLiteral("50"), this);
    m_rows->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_rows->setMaxLength(3);
    SetKeyFilter(m_rows, KeyFilter::Digits);
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The key handling in eventFilter depends on this; the grid would otherwise use typed
    // characters for its own keyboard search.
    m_grid->installEventFilter(this);
    m_timer = new QTimer(this);
    // Each digit restarts the 700 ms, so digits typed in quick succession form one code and a
    // longer pause begins a new one.
    m_timer->setSingleShot(true);
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, [this] { m_typedCode.clear(); });

    auto *top = new QGridLayout;
    top->addWidget(m_name, 0, 0);
    top->addWidget(new QLabel(SearchLabel, this), 0, 1);
    top->addWidget(m_rows, 0, 2);
    top->addWidget(new QLabel(RowsLabel, this), 0, 3);
    top->addWidget(m_warehouse, 1, 0);
    top->addWidget(new QLabel(WarehouseFilterLabel, this), 1, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption, void (frm_A_Find_Kala::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, an auto-default button reacts to Enter, which this form uses for the list
        // and for reloading.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("cmdSelect", Select, &frm_A_Find_Kala::cmdSelect_Click);
    button("cmdEdit", Edit, &frm_A_Find_Kala::cmdEdit_Click);
    button("cmdDelete", Delete, &frm_A_Find_Kala::cmdDelete_Click);
    button("cmdExit", Exit, &frm_A_Find_Kala::cmdExit_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Runs for typed text and also for the text eventFilter appends, so both ways of typing reload
    // the list.
    connect(m_name, &QLineEdit::textChanged, this, &frm_A_Find_Kala::loadFiltered);
    // Enter goes to the list from the name and reloads from the row count.
    for (QLineEdit *box : {m_name, m_rows})
        box->setProperty("mvOwnEnter", true);
    connect(m_name, &QLineEdit::returnPressed, m_grid, [this] { m_grid->setFocus(); });
    connect(m_rows, &QLineEdit::returnPressed, this, &frm_A_Find_Kala::loadFiltered);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &frm_A_Find_Kala::cmdSelect_Click);
    // Wide enough for every column of the list; the name takes what is left.
    resize(720, 420);
    SetGridElasticColumn(m_grid, 3);
}

// The first load runs while the warehouse box is still empty on a fresh form. Its index is then
// -1, which SMA reads as no warehouse filter.
void frm_A_Find_Kala::formLoad()
{
    FormBase::formLoad();
    SMA();
    // The warehouses carry their ids, so the filter is by warehouse and not
    // by a name that may begin another warehouse's name.
    const QSignalBlocker block(m_warehouse);
    m_warehouse->clear();
    // The entry for all warehouses must stay at index 0, because SMA filters only from index 1 on.
    m_warehouse->addItem(AllEntries, 0);
    Recordset rs;
    if (MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT ID_AN, Name_AN FROM A_TAnbar ORDER BY Code_AN"))) {
        for (; !rs.isEof(); rs.moveNext())
            m_warehouse->addItem(rs.value(1).toString(), rs.value(0));
    }
    m_warehouse->setCurrentIndex(0);
    // activated is sent only for a choice by the user, so filling the box does not reload the
    // list. The unique connection keeps a repeated formLoad from making one choice reload twice.
    connect(m_warehouse, &QComboBox::activated, this, &frm_A_Find_Kala::loadFiltered, Qt::UniqueConnection);
}

// The name filter is handed over for a single run. SMA called directly, as after an edit or a
// delete, lists without the name but keeps the warehouse and the row count.
void frm_A_Find_Kala::loadFiltered()
{
    m_nameFilter = m_name->text();
    SMA();
}

// The order of the selected columns is fixed: column c of the query goes to grid column c + 1,
// behind the row number, and the other methods read key, code and name from grid columns 1, 2 and
// 3.
void frm_A_Find_Kala::SMA()
{
    QString sql = QStringLiteral("SELECT ID_K, Code_K, Name_K, Num_K, Name_VH, Name_Kol FROM AN_Kala WHERE BGN = 0");
    QVariantList values;
    if (!m_nameFilter.isEmpty())
        AddSearchTerm(QStringLiteral("Name_K"), SearchMatch::Contains, m_nameFilter, m_db.dialect(), &sql, &values);
    const qint64 warehouse = m_warehouse->currentIndex() > 0 ? m_warehouse->currentData().toLongLong() : 0;
    if (warehouse > 0) {
        sql += QStringLiteral(" AND ID_AN = ?");
        values << warehouse;
    }
    sql += QStringLiteral(" ORDER BY Code_K LIMIT ?");
    // An empty row count converts to 0 and gives an empty list. The box holds three digits, so at
    // most 999 rows are loaded.
    values << qMax(0, m_rows->text().toInt());
    m_nameFilter.clear();
    Recordset rs;
    // A failed query returns before the grid is cleared, so the previous rows stay visible.
    if (!MDL_Open_Recordset(rs, m_db, sql, values))
        return;
    const QStringList headers{ColRow, QString(), ColItemCode, ColItemName, ColStock, ColUnit, ColWarehouse};
    // A width of 0 hides the column, here the item key. The rest are divided by 15 to get pixels:
    // 600 becomes 40 and 3300 becomes 220, and the visible columns add up to 626 of the form's
    // 720.
    const QList<int> widths{600, 0, 1000, 3300, 1000, 1000, 2500};
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < widths.size(); ++c) {
        m_grid->setColumnHidden(c, widths[c] == 0);
        m_grid->setColumnWidth(c, widths[c] / 15);
    }
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        for (int c = 0; c < 6; ++c)
            m_grid->setItem(row, c + 1, new QTableWidgetItem(rs.value(c).toString()));
    }
    // Column 2 is the first visible data column; column 1 is hidden and would be a poor place for
    // the cursor.
    if (row > 0)
        m_grid->setCurrentCell(0, 2);
    m_grid->setFocus();
}

// Gives 0 when no row is current, which Edit and Delete take as nothing to do.
qint64 frm_A_Find_Kala::currentId() const
{
    const int row = m_grid->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, 1) : nullptr;
    return item ? item->text().toLongLong() : 0;
}

bool frm_A_Find_Kala::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl combinations go on to the grid unchanged and never count as search text.
        if (key->modifiers() & Qt::ControlModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_grid->rowCount() > 0)
                cmdSelect_Click();
            // Enter is used up even when the list is empty, so it cannot trigger anything else.
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            m_name->setFocus();
            return true;
        }
        const QString text = key->text();
        // Typing 1 and then 2 in time looks for "1" and then for "12". Only a whole code among the
        // loaded rows matches; without a match the cursor stays where it is.
        if (text.size() == 1 && (text.at(0).isDigit() || text == QLatin1String("/"))) {
            m_typedCode += text;
            m_timer->start();
            for (int r = 0; r < m_grid->rowCount(); ++r) {
                if (m_grid->item(r, 2)->text() == m_typedCode) {
                    m_grid->setCurrentCell(r, 2);
                    break;
                }
            }
            return true;
        }
        if (text.size() == 1 && text.at(0).isPrint()) {
            // The changed text triggers loadFiltered, so the list is reloaded before this call
            // returns.
            m_name->setText(m_name->text() + text);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Also runs on Enter and on a double click. With no current row the form closes and leaves
// KalaSelection as it was.
void frm_A_Find_Kala::cmdSelect_Click()
{
    const int row = m_grid->currentRow();
    if (m_grid->rowCount() > 0 && row >= 0) {
        KalaSelection().ID_K = m_grid->item(row, 1)->text().toLongLong();
        KalaSelection().Code_K = m_grid->item(row, 2)->text();
        KalaSelection().Name_K = m_grid->item(row, 3)->text();
    }
    UnloadForm(this);
}

void frm_A_Find_Kala::cmdEdit_Click()
{
    const qint64 id = currentId();
    if (id <= 0 || !KalaPickMayChange(SelAction::Edit))
        return;
    // The editor never writes the pick: only Select does.
    Recordset rs;
    // The editor needs the item's ID_G, which the list does not carry. An item deleted since the
    // list was loaded gives no row, and nothing is opened.
    if (!MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT ID_G FROM A_Kala WHERE ID_K = ?"), {id}) || rs.isEof())
        return;
    frm_A_Tkala editor(m_db, rs.value(0).toLongLong(), id, this);
    ShowForm(&editor, true);
    SMA();
}

void frm_A_Find_Kala::cmdDelete_Click()
{
    const qint64 id = currentId();
    if (id <= 0) {
        m_grid->setFocus();
        return;
    }
    if (!KalaPickMayChange(SelAction::Delete))
        return;
    // The name is read for the question before anything is deleted, as the reload afterwards
    // replaces the grid's cells.
    const QString name = m_grid->item(m_grid->currentRow(), 3)->text();
    if (ShowMessage(CoreTexts::DeleteQuestionStart + name + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return;
    QString error;
    switch (DeleteItem(m_db, id, &error)) {
    case MasterDeleteResult::Deleted:
    // An item that is already gone is treated like a deleted one: the reload removes its row, and
    // no message is needed.
    case MasterDeleteResult::NotFound:
        SMA();
        break;
    case MasterDeleteResult::InUse:
        ShowMessage(CoreTexts::RowInUse, MessageType::Warning, CoreTexts::DeleteTitle);
        break;
    case MasterDeleteResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("cmdDelete_Click"), QString());
        break;
    }
    m_grid->setFocus();
}

void frm_A_Find_Kala::cmdExit_Click()
{
    UnloadForm(this);
}
