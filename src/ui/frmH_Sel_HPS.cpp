/*
 * Lists the rows of one selection type, narrows them by name, and hands the chosen row back
 * through the shared selection context. The constructor copies the type and parent from that
 * context, SMA runs the query and fills both m_rows and the grid model, and the buttons and keys
 * work on the current row. Row i of the model is row i of m_rows, and the methods rely on that to
 * turn a grid position into data. Nested windows use the same shared context, so it is restored
 * before and after each of them. Keys arrive through the event filter on the grid and the filter
 * box, or directly in keyPressEvent.
 */
#include "ui/frmH_Sel_HPS.h"

#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "core/SearchTerms.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerFrame.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"
#include "ui/frmH_Sel_New.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

frmH_Sel_HPS::frmH_Sel_HPS(QWidget *parent)
    : FormBase(parent)
    , m_filter(new QLineEdit(this))
    , m_grid(new QTableView(this))
    , m_model(new QStandardItemModel(this))
    , m_typeAhead(new QTimer(this))
{
    setObjectName(QStringLiteral("frmH_Sel_HPS"));
    // Ctrl+Enter must answer "0" on an empty list even when Select is
    // hidden, and the keys act at once: the dialog handles them itself.
    AttachForm(this, KeyPreview::None);
    // The context is copied once, before any nested window can overwrite it; restoreContext later
    // writes these copies back.
    m_type = SelType;
    m_parentId = SelParentId;
    // Null for a type without a configuration: SMA then returns false and the list stays empty.
    m_config = SelectionConfigFor(m_type);
    const QString caption = m_config ? QString::fromUtf8(m_config->caption) : QString();

    m_filter->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_filter->setMaxLength(50);
    auto *label = new QLabel(ZText::Search, this);
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_filter, 1);

    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto makeButton = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Keeps a button from becoming the dialog's automatic default and taking Enter, which has
        // its own meaning in the grid and the filter box.
        b->setAutoDefault(false);
        return b;
    };
    m_new = makeButton("cmdNew", ZText::New);
    m_edit = makeButton("cmdEdit", ZText::Edit);
    m_delete = makeButton("cmdDelete", ZText::Delete);
    m_select = makeButton("cmdSelect", ZText::Select);
    m_exit = makeButton("cmdExit", ZText::Exit);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_new, m_edit, m_delete, m_select, m_exit})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(360, 520);

    m_typeAhead->setObjectName(QStringLiteral("Timer1"));
    // The window for typing a code: codeKey starts the timer with the first character and does not
    // restart it for later ones, so the buffer empties 700 ms after the first key.
    m_typeAhead->setInterval(700);
    m_typeAhead->setSingleShot(true);
    connect(m_typeAhead, &QTimer::timeout, this, [this] { m_codeBuffer.clear(); });

    connect(m_new, &QPushButton::clicked, this, &frmH_Sel_HPS::cmdNew_Click);
    connect(m_edit, &QPushButton::clicked, this, &frmH_Sel_HPS::cmdEdit_Click);
    connect(m_delete, &QPushButton::clicked, this, &frmH_Sel_HPS::cmdDelete_Click);
    connect(m_select, &QPushButton::clicked, this, &frmH_Sel_HPS::cmdSelect_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmH_Sel_HPS::cmdExit_Click);
    // Each change of the text reloads the list through the query; the grid does no filtering of
    // its own.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_pendingFilter = text;
        SMA();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (!m_rows.isEmpty())
            cmdSelect_Click();
    });
    m_grid->installEventFilter(this);
    m_filter->installEventFilter(this);

    setWindowTitle(m_type == SelPerson ? caption : caption + ZText::PluralSuffix);
    SMA();
    m_grid->setFocus();
}

void frmH_Sel_HPS::setSelectVisible(bool visible)
{
    m_selectVisible = visible;
    m_select->setVisible(visible);
}

void frmH_Sel_HPS::restoreContext()
{
    // A nested window may have changed the shared context: this list keeps its own.
    SelType = m_type;
    if (m_type == SelSarfaslOfAccount)
        SelParentId = m_parentId;
}

bool frmH_Sel_HPS::SMA()
{
    // For these types a reload also drops the previous answer, so a caller does not read a stale
    // id or code after the dialog closes without a selection.
    if (m_type == SelPerson || m_type == SelAHazine || m_type == SelKhSharh) {
        SelId = 0;
        SelCode.clear();
    }
    restoreContext();
    if (!m_config)
        return false;
    const QString nameCol = QLatin1String(m_config->nameCol);
    QString sql = SelectionListSql(*m_config);
    QVariantList values;
    // The parent id has to be the first bound value: the list statement comes before the search
    // term, whose value is appended after it.
    if (m_type == SelSarfaslOfAccount)
        values << m_parentId;
    if (!m_pendingFilter.isEmpty()) {
        const Database *db = PickerData::connection();
        // The term extends both the statement and the value list, so placeholders and values stay
        // in step. Without a connection the SQLite dialect is assumed.
        AddSearchTerm(nameCol, SearchMatch::Contains, m_pendingFilter, db ? db->dialect() : Dialect::SQLite, &sql,
                      &values);
    }
    sql += QStringLiteral(" ORDER BY %1").arg(QLatin1String(m_config->codeCol));
    QList<QVariantList> rows;
    // The rows are read into a local list, so a failed query returns before m_rows or the grid is
    // touched.
    if (!PickerData::selectAll(sql, values, &rows))
        return false;

    const QString caption = QString::fromUtf8(m_config->caption);
    // Clearing also removes the columns and headers, which is why they are set up again on each
    // load.
    m_model->clear();
    m_model->setColumnCount(4);
    m_model->setHorizontalHeaderLabels(
        {ZText::RowNo, ZText::CodePrefix, ZText::CodePrefix + caption, ZText::TitlePrefix + caption});
    m_codeBuffer.clear();
    // From here m_rows and the model must keep the same order and length. Value c of a row goes to
    // column c + 1, as column 0 holds the running number: the id lands in column 1, the code in 2
    // and the name in 3.
    m_rows = rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        QList<QStandardItem *> items;
        items << new QStandardItem(QString::number(i + 1));
        for (int c = 0; c < 3; ++c)
            items << new QStandardItem(m_rows[i].value(c).toString());
        m_model->appendRow(items);
    }
    // Column 1 carries the id, which the user does not need to see.
    m_grid->setColumnHidden(1, true);
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(2, 80);
    // The current cell is put in column 2 because column 1 is hidden.
    if (!m_rows.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 2));
    // The text serves one successful load; after a failed one it stays pending for the next call.
    m_pendingFilter.clear();
    return true;
}

// Gives -1 when the grid has no current cell or its row lies outside m_rows; callers test for that
// before indexing.
int frmH_Sel_HPS::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() && i.row() < m_rows.size() ? i.row() : -1;
}

qint64 frmH_Sel_HPS::currentId() const
{
    const int r = currentRow();
    return r < 0 ? 0 : m_rows[r].value(0).toLongLong();
}

bool frmH_Sel_HPS::allowed(SelAction action)
{
    // Without an installed rights check the action is permitted; the message appears only when a
    // check refuses.
    const auto &check = Rights().SelectionAllowed;
    if (!check || check(m_type, action))
        return true;
    ShowMessage(ZText::NoRight, MessageType::Warning, ZText::Warning);
    return false;
}

void frmH_Sel_HPS::cmdSelect_Click()
{
    // An empty list is itself an answer: id 0 and code "0", accepted even while Select is hidden.
    // SelName is left as it was.
    if (m_rows.isEmpty()) {
        SelId = 0;
        SelCode = QStringLiteral("0");
        accept();
        return;
    }
    const int r = currentRow();
    // With rows present, a hidden Select button also blocks Enter, double-click and Ctrl+Enter,
    // since they all end up here.
    if (r < 0 || !m_selectVisible)
        return;
    SelId = m_rows[r].value(0).toLongLong();
    SelCode = m_rows[r].value(1).toString();
    SelName = m_rows[r].value(2).toString();
    accept();
}

void frmH_Sel_HPS::clearFilterAndReload()
{
    // Clearing an already empty box emits no textChanged, so the reload has to be called directly
    // in that case.
    if (m_filter->text().isEmpty())
        SMA();
    else
        m_filter->clear(); // the change reloads
}

bool frmH_Sel_HPS::ownedElsewhere() const
{
    return m_type == SelPerson || m_type == SelVizitor || m_type == SelAHazine || m_type == SelKhSharh;
}

// Lets another module's window do the editing. personId counts only for SelPerson, where 0 comes
// from New; the other types open their window without a row. Call it only when ownedElsewhere()
// holds, because the last branch below takes any remaining type as SelKhSharh.
void frmH_Sel_HPS::openOwnerWindow(qint64 personId)
{
    restoreContext();
    bool saved = false;
    if (m_type == SelPerson) {
        const auto &open = Inventory().OpenPersonWindow;
        saved = open && open(this, personId);
    } else {
        const auto &open = m_type == SelVizitor   ? Inventory().OpenVizitorWindow
                           : m_type == SelAHazine ? Inventory().OpenAHazineWindow
                                                  : Invoices().OpenKhSharhWindow;
        if (open)
            open(this);
    }
    restoreContext();
    if (m_type == SelPerson) {
        SelId = 0;
        SelCode.clear();
    }
    clearFilterAndReload();
    if (saved)
        SMA();
}

void frmH_Sel_HPS::openRowEditor(qint64 id, const QString &code, const QString &name)
{
    restoreContext();
    // The editor reads these values in its constructor, so they must be set before it is created.
    // An id of 0 asks for a new row.
    SelId = id;
    SelCode = code;
    SelName = name;
    {
        frmH_Sel_New editor(this);
        ShowForm(&editor, true);
    }
    restoreContext();
    // The editor sets SelId to -1 after a successful save and leaves it alone on exit, so a
    // cancelled edit causes no reload. restoreContext does not touch SelId, so the mark survives
    // the call above.
    if (SelId == -1)
        clearFilterAndReload();
}

void frmH_Sel_HPS::cmdNew_Click()
{
    if (!allowed(SelAction::New))
        return;
    if (ownedElsewhere())
        openOwnerWindow(0);
    else
        openRowEditor(0, {}, {});
    m_grid->setFocus();
}

void frmH_Sel_HPS::cmdEdit_Click()
{
    // Headings cannot be edited from this list.
    if (m_type == SelSarfaslOfAccount || m_type == SelSarfaslAll)
        return;
    const int r = currentRow();
    // The row editor needs a row with a real id; types with their own window may open it without a
    // current row.
    if (!ownedElsewhere() && (r < 0 || currentId() == 0))
        return;
    if (!allowed(SelAction::Edit))
        return;
    if (ownedElsewhere())
        openOwnerWindow(currentId());
    else
        openRowEditor(m_rows[r].value(0).toLongLong(), m_rows[r].value(1).toString(), m_rows[r].value(2).toString());
    m_grid->setFocus();
}

void frmH_Sel_HPS::cmdDelete_Click()
{
    const int r = currentRow();
    if (m_rows.isEmpty() || r < 0 || !m_config) {
        m_grid->setFocus();
        return;
    }
    if (!allowed(SelAction::Delete)) {
        m_grid->setFocus();
        return;
    }
    restoreContext();
    // The module keeping the rows deletes through its engine and refuses a
    // row still in use; the list stays as it was then.
    const SelectionDelete remove = SelectionDeleteOf(m_type);
    // A type without a delete function counts as not deleted, so the list is not reloaded.
    const bool gone = remove && remove(this, m_rows[r].value(0).toLongLong(), m_rows[r].value(2).toString());
    restoreContext();
    if (gone)
        SMA();
    m_grid->setFocus();
}

void frmH_Sel_HPS::cmdExit_Click()
{
    reject();
}

// Jumps to the row whose code equals the whole buffer; a partial match moves nothing. Typing 1
// then 2 within 700 ms first selects code "1", if listed, then "12". With keys at 0, 300 and 800
// ms, the third begins a new buffer, because the timer fired at 700.
void frmH_Sel_HPS::codeKey(QChar c)
{
    m_codeBuffer += c;
    if (!m_typeAhead->isActive())
        m_typeAhead->start();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].value(1).toString() == m_codeBuffer) {
            m_grid->setFocus();
            m_grid->setCurrentIndex(m_model->index(i, 2));
            return;
        }
    }
}

bool frmH_Sel_HPS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return FormBase::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    // Ctrl combinations, F12 and Escape are handled by the dialog wherever the focus is, and the
    // watched widget does not get them.
    if ((ke->modifiers() & Qt::ControlModifier) || ke->key() == Qt::Key_F12 || ke->key() == Qt::Key_Escape) {
        keyPressEvent(ke);
        return true;
    }
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    if (watched == m_filter) {
        if (enter) {
            m_grid->setFocus();
            return true;
        }
        return false;
    }
    if (watched != m_grid)
        return false;
    if (enter) {
        // Enter on an empty list leads to New instead of answering 0; only Ctrl+Enter or the
        // Select button gives that answer.
        if (m_rows.isEmpty())
            m_new->setFocus();
        else
            cmdSelect_Click();
        return true;
    }
    // Backspace only moves to the filter box; the key is consumed, so no character is deleted yet.
    if (ke->key() == Qt::Key_Backspace) {
        m_filter->setFocus();
        return true;
    }
    // Digits and "/" search by code, while other printable characters extend the name filter. The
    // digit returned by FilterDigitKey is buffered, not the typed character. Setting the filter
    // text reloads the list, and the focus stays in the grid for further typing.
    if (ke->text().size() == 1) {
        const QChar typed = ke->text().at(0);
        const QChar digit = FilterDigitKey(typed);
        if (typed == QLatin1Char('/') || (!digit.isNull() && digit.isDigit())) {
            codeKey(typed == QLatin1Char('/') ? typed : digit);
            return true;
        }
        if (typed.isPrint()) {
            m_filter->setText(m_filter->text() + typed);
            return true;
        }
    }
    return false;
}

void frmH_Sel_HPS::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    auto press = [](QPushButton *b) {
        // click() would also work on a hidden button, so the shortcut has to check that itself.
        if (b->isEnabled() && !b->isHidden())
            b->click();
    };
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12) {
        cmdExit_Click();
    } else if (ctrl && event->key() == Qt::Key_N) {
        press(m_new);
    } else if (ctrl && event->key() == Qt::Key_E) {
        press(m_edit);
    } else if (ctrl && event->key() == Qt::Key_D) {
        press(m_delete);
    } else if (ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        cmdSelect_Click(); // on an empty maintenance list it still answers 0 and "0"
    } else if (!ctrl) {
        // Other Ctrl combinations end here and do not reach the base class.
        FormBase::keyPressEvent(event);
    }
}
