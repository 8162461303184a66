/*
 * Shows warehouses, item groups and items as a tree, one level at a time, and hands the picked
 * item to the caller through KalaSelection(). m_level says which level is on screen, m_grid is the
 * grid of that level, and m_path holds the rows chosen on the way down. showLevel only switches
 * grids, while SMA fills the current one from the database, so going down needs both, in that
 * order. Going up calls showLevel alone and thereby keeps the rows loaded earlier. New, Edit and
 * Delete take the parent from m_path and reload through SMA afterwards.
 */
#include "inventory/masters/frm_A_SelKala.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/SelectKala.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/frm_A_TGroh.h"
#include "inventory/masters/frm_A_Tkala.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace MastersTexts;

// The connection is dereferenced here, so it has to be set before a window is made this way.
frm_A_SelKala::frm_A_SelKala(QWidget *parent)
    : frm_A_SelKala(*PickerData::connection(), parent)
{
}

frm_A_SelKala::frm_A_SelKala(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_A_SelKala"));
    setWindowTitle(TreeCaption);
    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("LblPath"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_filter->setMaxLength(50);

    auto *top = new QHBoxLayout;
    top->addWidget(m_filter);
    top->addWidget(new QLabel(SearchLabel, this));
    auto *buttons = new QHBoxLayout;
    // Buttons stand in the row in the order of these calls. Auto-default is switched off because
    // in a dialog such a button would react to Enter, which the grids use for going down.
    const auto button = [&](const char *name, const QString &caption, void (frm_A_SelKala::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("cmdSelect", Select, &frm_A_SelKala::cmdSelect_Click);
    button("cmdNew", New, &frm_A_SelKala::cmdNew_Click);
    button("cmdEdit", Edit, &frm_A_SelKala::cmdEdit_Click);
    button("cmdDelete", Delete, &frm_A_SelKala::cmdDelete_Click);
    button("cmdExit", Exit, &frm_A_SelKala::cmdExit_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pathLabel);
    layout->addLayout(top);
    // The box must exist before showLevel(0) below, which puts the first grid into it.
    m_gridBox = new QVBoxLayout;
    layout->addLayout(m_gridBox, 1);
    layout->addLayout(buttons);
    // A change of the filter text runs the query of the level shown again; goDown and goUp block
    // this signal while they clear the box.
    connect(m_filter, &QLineEdit::textChanged, this, &frm_A_SelKala::SMA);
    // This makes m_grid valid for the other methods; the rows come later, when formLoad calls SMA.
    showLevel(0);
    // Wide enough for the row, code and name columns of every level.
    resize(560, 420);
}

void frm_A_SelKala::showLevel(int level)
{
    // Grids are made in level order so that the index in m_grids equals the level. With
    // SathGrohCount 2 the item level is 3: grid 0 is MSHA, grids 1 and 2 are members of MSH, and
    // grid 3 is MSHK.
    while (m_grids.size() <= level) {
        const int k = int(m_grids.size());
        auto *g = new QTableWidget(this);
        g->setObjectName(k == 0            ? QStringLiteral("MSHA")
                         : k < itemLevel() ? ControlArrayName(QStringLiteral("MSH"), k)
                                           : QStringLiteral("MSHK"));
        g->verticalHeader()->hide();
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Key presses in the grid pass through eventFilter first, which gives Enter and Backspace
        // their tree meaning.
        g->installEventFilter(this);
        g->hide();
        connect(g, &QTableWidget::cellDoubleClicked, this, &frm_A_SelKala::goDown);
        m_gridBox->addWidget(g);
        m_grids << g;
    }
    m_level = level;
    m_grid = m_grids.at(level);
    for (QTableWidget *g : std::as_const(m_grids))
        g->setVisible(g == m_grid);
    m_grid->setFocus();
    QStringList names;
    // Only the levels above the one shown belong in the path. After goUp from level 2 to level 1,
    // m_path still has two entries, and the label shows just the first.
    for (int k = 0; k < m_level && k < m_path.size(); ++k)
        names << m_path.at(k).name;
    m_pathLabel->setText(names.join(QStringLiteral(" / ")));
}

int frm_A_SelKala::itemLevel() const
{
    // Level 0 is the warehouses and levels 1 to SathGrohCount are the groups, so the items come
    // one level after the last group level.
    return ItemLevels().SathGrohCount + 1;
}

void frm_A_SelKala::formLoad()
{
    FormBase::formLoad();
    // The path is emptied before showLevel so that the label does not show names from an earlier
    // walk.
    m_path.clear();
    showLevel(0);
    SMA();
    // positionOn searches the rows of level 0, so it can only start once SMA has loaded them.
    if (KalaPickMode && !KalaPickCode.isEmpty())
        positionOn(KalaPickCode);
}

void frm_A_SelKala::SMA()
{
    // The placeholders in sql and the entries of values must be added in the same order, since
    // they are matched by position.
    QString sql;
    QVariantList values;
    QStringList headers{ColRow, QString()};
    // The rows of level n belong to the row chosen on level n - 1. Without such an entry the
    // parent is an empty Step with id 0.
    const Step parent = m_level > 0 && m_level - 1 < m_path.size() ? m_path.at(m_level - 1) : Step();
    if (m_level == 0) {
        sql = QStringLiteral("SELECT ID_AN, Code_AN, Name_AN FROM A_TAnbar WHERE BGN = 0");
        headers << ColWarehouseCode << ColWarehouseName;
    } else if (m_level < itemLevel()) {
        sql = QStringLiteral("SELECT ID_G, Code_G, Name_G FROM AN_G_Sath WHERE Code_SG = ?");
        values << m_level;
        // Groups of level 1 hang directly under a warehouse and are found by its id; deeper groups
        // are found by the code of their parent group, not by its id.
        if (m_level == 1) {
            sql += QStringLiteral(" AND ID_AN = ? AND Code_GG = ''");
            values << parent.id;
        } else {
            sql += QStringLiteral(" AND Code_GG = ?");
            values << parent.code;
        }
        headers << ColGroupCode << ColGroupName;
    } else {
        sql = QStringLiteral("SELECT ID_K, Code_K, Name_K, Num_K, Name_VH FROM AN_Kala WHERE BGN = 0 AND ID_G = ?");
        values << parent.id;
        headers << ColItemCode << ColItemName << ColStock << ColUnit;
    }
    // The search term extends the WHERE part, so it has to be added before ORDER BY. It searches
    // the name column of the table being read.
    if (!m_filter->text().isEmpty()) {
        const QString name = m_level == 0            ? QStringLiteral("Name_AN")
                             : m_level < itemLevel() ? QStringLiteral("Name_G")
                                                     : QStringLiteral("Name_K");
        AddSearchTerm(name, SearchMatch::Contains, m_filter->text(), m_db.dialect(), &sql, &values);
    }
    sql += m_level == 0            ? QStringLiteral(" ORDER BY Code_AN")
           : m_level < itemLevel() ? QStringLiteral(" ORDER BY Code_G")
                                   : QStringLiteral(" ORDER BY Code_K");
    Recordset rs;
    // When the query cannot be opened, the method returns before the grid is touched, so the old
    // rows stay.
    if (!MDL_Open_Recordset(rs, m_db, sql, values))
        return;
    // clear() also drops the header items, which is why the labels are set again below after the
    // column count.
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    // Column 1 carries the row's id for currentId; the user does not see it.
    m_grid->setColumnHidden(1, true);
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(2, 90);
    if (m_level < itemLevel()) {
        m_grid->setColumnWidth(3, 360);
    } else {
        m_grid->setColumnWidth(3, 230);
        m_grid->setColumnWidth(4, 80);
        m_grid->setColumnWidth(5, 70);
    }
    // The name takes what the other columns leave of the grid's width.
    SetGridElasticColumn(m_grid, 3);
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        // Query field c goes into grid column c + 1, as column 0 is the running number. Groups
        // have 4 headers, so c runs from 0 to 2; items have 6, so c runs from 0 to 4.
        for (int c = 0; c + 1 < headers.size(); ++c)
            m_grid->setItem(row, c + 1, new QTableWidgetItem(rs.value(c).toString()));
    }
    // Each reload puts the user on the first row, in column 2, because column 1 is hidden. A
    // caller that wants another row has to choose it again after SMA.
    if (row > 0)
        m_grid->setCurrentCell(0, 2);
}

qint64 frm_A_SelKala::currentId() const
{
    // No current row gives an empty text and so 0, which the callers treat as nothing chosen.
    return currentText(1).toLongLong();
}

QString frm_A_SelKala::currentText(int column) const
{
    const int row = m_grid->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void frm_A_SelKala::goDown()
{
    // There is nothing below an item, so going down from one means picking it.
    if (m_level >= itemLevel()) {
        cmdSelect_Click();
        return;
    }
    const qint64 id = currentId();
    if (id <= 0)
        return;
    // Entries from a deeper walk are dropped first, so that the new one lands at index m_level. On
    // level 1 with two entries left over from before, the second is removed and the newly chosen
    // group takes its place.
    while (m_path.size() > m_level)
        m_path.removeLast();
    m_path << Step{id, currentText(2), currentText(3)};
    // The window is captioned with the warehouse or group whose contents it shows.
    setWindowTitle(m_path.last().name);
    // Without the blocker, clearing the filter would run SMA while m_level is still the old level.
    // That would reload the grid being left and lose the row chosen in it.
    const QSignalBlocker block(m_filter);
    m_filter->clear();
    showLevel(m_level + 1);
    SMA();
}

void frm_A_SelKala::goUp()
{
    if (m_level == 0)
        return;
    // The level above keeps its rows and the row chosen there.
    const QSignalBlocker block(m_filter);
    m_filter->clear();
    showLevel(m_level - 1);
    // The title names the owner of the rows shown, so on level 2 it is the group chosen on level
    // 1, which is entry 1 of the path.
    setWindowTitle(m_level == 0 ? WarehousesCaption : m_path.value(m_level - 1).name);
}

bool frm_A_SelKala::selectCode(const QString &code)
{
    // The code has to match in full, and the first match wins. The cells can be read without a
    // null check because SMA fills column 2 of each row it inserts.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, 2)->text() == code) {
            m_grid->setCurrentCell(r, 2);
            return true;
        }
    }
    return false;
}

void frm_A_SelKala::positionOn(const QString &code)
{
    const ItemCodeLayout layout = ItemLevels().layout();
    // Each pass selects the part of the code that belongs to level k and goes down to load the
    // next level. With a levelCount of 2, k runs from 0 to 3 and goDown follows passes 0, 1 and 2.
    // Pass 3 stops after selecting, because goDown on an item would pick it and close the window.
    // A prefix that is empty or not found ends the walk on the level reached.
    for (int k = 0; k <= layout.levelCount() + 1; ++k) {
        const QString prefix = layout.prefix(code, k);
        if (prefix.isEmpty() || !selectCode(prefix) || k == layout.levelCount() + 1)
            return;
        goDown();
    }
}

bool frm_A_SelKala::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning false lets key presses with Ctrl go on to the grid as usual.
        if (key->modifiers() & Qt::ControlModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            goDown();
            // Returning true consumes the key, so the grid does not handle it as well.
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            goUp();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frm_A_SelKala::cmdSelect_Click()
{
    // goDown calls this method on the item level and this method calls goDown above it. The two
    // level tests are opposites, which keeps the calls from going round in a circle.
    if (m_level < itemLevel()) {
        goDown();
        return;
    }
    const qint64 id = currentId();
    if (id <= 0)
        return;
    // The selection is written only here, with an item row current, so leaving by Exit does not
    // change it. The texts are read before the window is unloaded.
    KalaSelection().ID_K = id;
    KalaSelection().Code_K = currentText(2);
    KalaSelection().Name_K = currentText(3);
    UnloadForm(this);
}

void frm_A_SelKala::cmdNew_Click()
{
    if (!KalaPickMayChange(SelAction::New))
        return;
    if (m_level == 0) {
        if (const auto open = FindOpener(QStringLiteral("frm_A_TAnbar")))
            open(this, true, 0);
        // The opener of the warehouse window gives no result here, so the list is simply read
        // again.
        SMA();
        return;
    }
    const Step parent = m_path.value(m_level - 1);
    if (m_level < itemLevel()) {
        // The parent's id is a warehouse id on level 1 and a group id below that, so it goes into
        // a different field of the context. groupId stays 0, which makes the editor start a new
        // group.
        GroupEditContext c;
        c.level = m_level;
        (m_level == 1 ? c.warehouseId : c.parentId) = parent.id;
        c.parentCode = parent.code;
        frm_A_TGroh editor(m_db, c, this);
        // The editor can save several groups before it closes, and the callback refreshes the list
        // behind it after each one. It is a local object, so ShowForm has to run it to its close
        // before returning.
        editor.afterSave = [this] { SMA(); };
        ShowForm(&editor, true);
    } else {
        frm_A_Tkala editor(m_db, parent.id, 0, this);
        editor.afterSave = [this] { SMA(); };
        ShowForm(&editor, true);
    }
    SMA();
}

void frm_A_SelKala::cmdEdit_Click()
{
    const qint64 id = currentId();
    if (id <= 0 || !KalaPickMayChange(SelAction::Edit))
        return;
    // The code is remembered because SMA moves to the first row; selectCode returns to the edited
    // one at the end. If the code itself was changed, nothing matches and the first row stays
    // current.
    const QString code = currentText(2);
    if (m_level == 0) {
        if (const auto open = FindOpener(QStringLiteral("frm_A_TAnbar")))
            open(this, true, 0);
    } else if (m_level < itemLevel()) {
        const Step parent = m_path.value(m_level - 1);
        GroupEditContext c;
        c.level = m_level;
        (m_level == 1 ? c.warehouseId : c.parentId) = parent.id;
        c.parentCode = parent.code;
        // A groupId above 0 makes the editor load this group instead of proposing a new code.
        c.groupId = id;
        frm_A_TGroh editor(m_db, c, this);
        editor.afterSave = [this] { SMA(); };
        ShowForm(&editor, true);
    } else {
        frm_A_Tkala editor(m_db, m_path.value(m_level - 1).id, id, this);
        editor.afterSave = [this] { SMA(); };
        ShowForm(&editor, true);
    }
    SMA();
    selectCode(code);
}

void frm_A_SelKala::cmdDelete_Click()
{
    const qint64 id = currentId();
    // The right to delete is checked before the question, so the user is not asked about something
    // that may not be done.
    if (id <= 0 || !KalaPickMayChange(SelAction::Delete))
        return;
    if (ShowMessage(CoreTexts::DeleteQuestionStart + currentText(3) + CoreTexts::DeleteQuestionEnd,
                    MessageType::Question, CoreTexts::DeleteTitle) != AnswerYes)
        return;
    QString error;
    const MasterDeleteResult r = m_level == 0            ? DeleteWarehouse(m_db, id, &error)
                                 : m_level < itemLevel() ? DeleteGroup(m_db, id, &error)
                                                         : DeleteItem(m_db, id, &error);
    switch (r) {
    case MasterDeleteResult::Deleted:
    // A row that is already gone is treated like a deleted one: the reload takes it off the list.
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
}

void frm_A_SelKala::cmdExit_Click()
{
    UnloadForm(this);
}
