/*
 * Gives record windows their field grid, list and six buttons, and moves them between browse and
 * edit state. A window adds its fields and sets its list, then calls finishBuild; formLoad fills
 * the list through SMA. While browsing, the current row decides which record L_Data loads. New and
 * Edit enter edit state, Cancel leaves it, and Save leaves it only when validate and S_Data
 * succeed. m_curId is the record shown, 0 for a new one. ToggleEditMode flips flags instead of
 * setting them, so each call must go with one change of m_editing.
 */
#include "ui/StandardRecordWindow.h"

#include "ui/GridColumns.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString ColRow = QStringLiteral("رديف");
const QString NewCaption = QStringLiteral("جديد");
const QString EditCaption = QStringLiteral("اصلاح");
const QString DeleteCaption = QStringLiteral("حذف");
const QString SaveCaption = QStringLiteral("ذخيره");
const QString CancelCaption = QStringLiteral("انصراف");
const QString ExitCaption = QStringLiteral("خروج");
} // namespace

StandardRecordWindow::StandardRecordWindow(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    m_fields = new QGridLayout;
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption, void (StandardRecordWindow::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, Enter typed in an input would otherwise press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("cmdNew", NewCaption, &StandardRecordWindow::cmdNew_Click);
    button("cmdEdit", EditCaption, &StandardRecordWindow::cmdEdit_Click);
    button("cmdDelete", DeleteCaption, &StandardRecordWindow::cmdDelete_Click);
    m_save = button("cmdSave", SaveCaption, &StandardRecordWindow::cmdSave_Click);
    m_cancel = button("cmdCancel", CancelCaption, &StandardRecordWindow::cmdCancel_Click);
    button("cmdExit", ExitCaption, &StandardRecordWindow::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // During an edit the list may change its current row without loading it, which would overwrite
    // what was typed and change m_curId.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_editing)
            showRow(row);
    });
}

void StandardRecordWindow::setList(const QString &sql, const QList<Column> &columns)
{
    m_listSql = sql;
    m_listColumns = columns;
}

void StandardRecordWindow::setFirstInput(QLineEdit *box)
{
    m_firstInput = box;
}

void StandardRecordWindow::finishBuild()
{
    // Browse state: ToggleEditMode inverts the enabled flags of the inputs
    // and of the buttons, so the inputs start off.
    for (int i = 0; i < m_fields->count(); ++i) {
        // Reaches only what is in the grid by now, so the addField calls must come first. An item
        // without a widget gives null and is skipped; labels stay enabled.
        QWidget *w = m_fields->itemAt(i)->widget();
        if (w && !w->inherits("QLabel"))
            SetControlEnabled(w, false);
    }
    SetControlEnabled(m_save, false);
    SetControlEnabled(m_cancel, false);
}

// Links the pairs by position, up to the shorter list. Two pairs give the order account 1, heading
// 1, account 2, heading 2, Save button.
void StandardRecordWindow::chainAccountPairs(const QList<Z_Norek *> &accounts, const QList<Z_Sarfasl *> &headings)
{
    for (qsizetype i = 0; i < accounts.size() && i < headings.size(); ++i) {
        Z_Norek *account = accounts.at(i);
        Z_Sarfasl *heading = headings.at(i);
        connect(account, &Z_Norek::KeyLost, this, [account, heading] {
            // The heading gets the account's id before the focus, so that it is already tied to
            // the account just entered when the user starts on it.
            heading->SetID_H(account->ID_H());
            heading->setFocus();
        });
        QWidget *next = i + 1 < accounts.size() && i + 1 < headings.size() ? static_cast<QWidget *>(accounts.at(i + 1))
                                                                           : static_cast<QWidget *>(m_save);
        connect(heading, &Z_Sarfasl::KeyLost, this, [next] { next->setFocus(); });
    }
}

void StandardRecordWindow::formLoad()
{
    FormBase::formLoad();
    // Runs the statement given to setList, which therefore has to be called before the window
    // loads.
    SMA();
}

void StandardRecordWindow::showRow(int row)
{
    // Grid column 0 is the row number, so column 1 holds the first column of the list statement,
    // which must be the record's id. No row, or an id that is not a positive number, leaves the
    // record shown as it is.
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, 1) : nullptr;
    const qint64 id = item ? item->text().toLongLong() : 0;
    if (id > 0) {
        m_curId = id;
        L_Data(id);
    }
}

void StandardRecordWindow::addField(QWidget *box, const QString &label, QWidget *second)
{
    auto *caption = new QLabel(label, this);
    // Right to left: the label stands first, its text against its box.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_fields->addWidget(caption, m_fieldRows, 0);
    // A box alone spans columns 1 and 2, so it ends level with the rows that have a second widget.
    m_fields->addWidget(box, m_fieldRows, 1, 1, second ? 1 : 2);
    // A finder button keeps its own width, beside its box.
    if (second)
        m_fields->addWidget(second, m_fieldRows, 2,
                            qobject_cast<QAbstractButton *>(second) ? Qt::AlignLeading : Qt::Alignment());
    ++m_fieldRows;
}

void StandardRecordWindow::SMA()
{
    ClearForm(this);
    m_curId = 0;
    Recordset rs;
    // Read before the grid is emptied: a failure keeps the old rows, but with m_curId at 0 Edit
    // and Delete do nothing until a row is selected.
    if (!MDL_Open_Recordset(rs, m_db, m_listSql))
        return;
    const QList<Column> &columns = m_listColumns;
    // Keeps the refill from firing currentCellChanged and loading records halfway; this is why the
    // first row is shown by an explicit showRow call below.
    const QSignalBlocker block(m_grid);
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(int(columns.size()) + 1);
    QStringList headers{ColRow};
    for (const Column &c : columns)
        headers << c.header;
    m_grid->setHorizontalHeaderLabels(headers);
    // Widths are divided by 15 to get pixels, dropping the remainder: 500 gives 33. A column of
    // width 0 is hidden.
    m_grid->setColumnWidth(0, 500 / 15);
    int widest = 0;
    for (int c = 0; c < columns.size(); ++c) {
        m_grid->setColumnHidden(c + 1, columns[c].width == 0);
        m_grid->setColumnWidth(c + 1, columns[c].width / 15);
        // The first of equally wide columns wins. Widths 0, 900 and 3000 give widest = 2, which is
        // grid column 3 because of the row number in front.
        if (columns[c].width > columns[widest].width)
            widest = c;
    }
    // The widest column takes the room the others leave, so a small list
    // opens with every column in sight instead of scrolled to its name.
    if (!columns.isEmpty())
        SetGridElasticColumn(m_grid, widest + 1);
    int row = 0;
    for (; !rs.isEof(); rs.moveNext(), ++row) {
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        for (int c = 0; c < columns.size(); ++c)
            m_grid->setItem(row, c + 1, new QTableWidgetItem(rs.value(c).toString()));
    }
    if (row > 0) {
        // Column 2 exists only when the list has two or more columns; otherwise the row number
        // cell becomes current.
        m_grid->setCurrentCell(0, 2 < m_grid->columnCount() ? 2 : 0);
        showRow(0);
    }
    // The list opens at its first columns, whichever cell is current.
    m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->minimum());
}

void StandardRecordWindow::cmdNew_Click()
{
    // Id 0 is what tells S_Data that the record is new.
    m_curId = 0;
    m_editing = true;
    ToggleEditMode(this);
    // Has to come before proposeCode, or it would wipe the proposed code.
    ClearForm(this);
    proposeCode();
    if (m_firstInput) {
        m_firstInput->setFocus();
        // The box took the focus before the code was proposed: select the
        // proposal now, so that a digit typed replaces it.
        m_firstInput->selectAll();
    }
}

void StandardRecordWindow::cmdEdit_Click()
{
    if (m_grid->rowCount() == 0 || m_curId <= 0)
        return;
    m_editing = true;
    ToggleEditMode(this);
    if (m_firstInput)
        m_firstInput->setFocus();
}

void StandardRecordWindow::cmdCancel_Click()
{
    if (!m_editing)
        return;
    m_editing = false;
    ToggleEditMode(this);
    ClearForm(this);
    // After New the id is 0, so the list's current row is shown again, or row 0 when currentRow
    // gives -1. After Edit the same record is loaded anew, which drops the typed changes.
    if (m_curId == 0 && m_grid->rowCount() > 0)
        showRow(qMax(0, m_grid->currentRow()));
    else if (m_curId > 0)
        L_Data(m_curId);
    if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
        b->setFocus();
}

void StandardRecordWindow::cmdSave_Click()
{
    if (!m_editing)
        return;
    // Takes the focus out of the box being typed in, so its focus-out handling runs before
    // validate looks at the values.
    m_save->setFocus();
    if (!validate())
        return;
    qint64 saved = 0;
    if (!S_Data(m_curId, &saved))
        return; // stays in edit state with what was typed
    m_editing = false;
    ToggleEditMode(this);
    // Must precede SMA, which clears the fields and sets m_curId to 0 before it shows the first
    // row.
    afterSave();
    SMA();
}

void StandardRecordWindow::cmdDelete_Click()
{
    if (m_editing || m_grid->rowCount() == 0 || m_curId <= 0)
        return;
    // While browsing, the first input holds the shown record's text, so the question names the
    // record that m_curId would delete.
    if (ShowMessage(CoreTexts::DeleteQuestionStart + (m_firstInput ? m_firstInput->text() : QString()) +
                        CoreTexts::DeleteQuestionEnd,
                    MessageType::Question, CoreTexts::DeleteTitle) != AnswerYes)
        return;
    // The list is read again only when the row went; after a refusal the record stays on display.
    if (removeRow(m_curId))
        SMA();
}

void StandardRecordWindow::cmdExit_Click()
{
    UnloadForm(this);
}
