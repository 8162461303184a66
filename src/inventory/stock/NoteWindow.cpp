/*
 * Runs the part of a stock-note window that does not depend on the kind of note: building the
 * controls, loading, editing lines, cancelling and saving. Line changes go through the lines
 * model, whose signals bring the totals and the current row up to date. Derived windows build
 * their fields, load their document and assemble the note that saveNote checks and stores. The
 * mode is not kept in a flag: whether Save is enabled tells edit mode from browse mode.
 * ToggleEditMode switches to the other mode, so the callers must know or test which one they are
 * in.
 */
#include "inventory/stock/NoteWindow.h"

#include "core/CoreTexts.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/stock/engine/StockNotes.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"

#include "core/Actions.h"
#include "core/WorkingState.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace StockTexts;

NoteWindow::NoteWindow(Database &db, HavaleMode mode, qint64 documentId, int documentKind, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_mode(mode)
    , m_documentId(documentId)
    , m_documentKind(documentKind)
{
    m_lines = new HavaleLineModel(mode, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setModel(m_lines);
    // Follows setModel, because the header has no columns to size until the grid has a model.
    HavaleGridLayout::Setup(m_grid, mode);
    // The lambda calls the virtual recomputeTotals when the signal arrives, so a derived window's
    // own version runs once that window is built.
    connect(m_lines, &HavaleLineModel::linesChanged, this, [this] { recomputeTotals(); });
    // The row a dialog wrote becomes the current one.
    connect(m_lines, &HavaleLineModel::linePut, this,
            [this](int row) { m_grid->setCurrentIndex(m_lines->index(row, HavaleGridLayout::Code)); });
    m_new = NamedButton(this, QStringLiteral("cmdNew"), New);
    m_save = NamedButton(this, QStringLiteral("cmdSave"), Save);
    m_cancel = NamedButton(this, QStringLiteral("cmdCancel"), Cancel);
    m_exit = NamedButton(this, QStringLiteral("cmdExit"), Exit);
    m_lineNew = NamedButton(this, QStringLiteral("cmdSNew"), LineNew);
    m_lineEdit = NamedButton(this, QStringLiteral("cmdSEdit"), LineEdit);
    m_lineDelete = NamedButton(this, QStringLiteral("cmdSDelete"), LineDelete);
    connect(m_lineNew, &QPushButton::clicked, this, &NoteWindow::cmdSNew_Click);
    connect(m_lineEdit, &QPushButton::clicked, this, &NoteWindow::cmdSEdit_Click);
    connect(m_lineDelete, &QPushButton::clicked, this, &NoteWindow::cmdSDelete_Click);
    connect(m_cancel, &QPushButton::clicked, this, &NoteWindow::cmdCancel_Click);
    connect(m_exit, &QPushButton::clicked, this, &NoteWindow::cmdExit_Click);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cmdSEdit_Click(); });
    m_grid->setProperty("mvOwnEnter", true);
    m_grid->installEventFilter(this);
}

QLineEdit *NoteWindow::field(int index) const
{
    // An index outside the list gives a null pointer, so callers may ask for a box the window did
    // not make.
    return m_txt.value(index);
}

void NoteWindow::formLoad()
{
    // Set before loadDocument, so the kind is already in CurFaktorKind while the document is read;
    // closeEvent puts it back to 0.
    if (m_documentKind)
        CurFaktorKind = m_documentKind;
    ApplyFormSkin(this, FormSkin);
    if (m_documentId > 0) {
        // A window without a document kind never counts as opened for edit, so its Cancel empties
        // it and does not close it.
        m_openedForEdit = m_documentKind != 0;
        // Edit mode comes before loading because lockIfPermanent, used while loading, toggles back
        // to browse mode.
        ToggleEditMode(this);
    }
    loadDocument(m_documentId);
}

void NoteWindow::closeEvent(QCloseEvent *event)
{
    if (m_documentKind)
        CurFaktorKind = 0;
    m_documentId = 0;
    FormBase::closeEvent(event);
}

// Needs at least two lengths: TxT_0 is the number and TxT_1 the description, and both are reached
// by index here and in readNote. Must run before headLayout, which places these boxes and the
// date.
void NoteWindow::makeFields(const QList<int> &lengths)
{
    for (int i = 0; i < lengths.size(); ++i) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        b->setMaxLength(lengths.at(i));
        b->setProperty("mvOwnEnter", true);
        m_txt << b;
    }
    SetKeyFilter(m_txt[0], KeyFilter::Digits);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    // Enter walks from the number to the date and from there to the description; an empty number
    // keeps the focus.
    connect(m_txt[0], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[0]->text().isEmpty())
            m_date->setFocus();
    });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_txt[1]->setFocus(); });
}

QGridLayout *NoteWindow::headLayout(const QString &numberLabel, const QList<QPair<int, QString>> &rows)
{
    // The window runs right to left: column 0 is on the right, so each
    // label comes before its box.
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(numberLabel, this), 0, 0);
    head->addWidget(m_txt[0], 0, 1);
    head->addWidget(new QLabel(DateLabel, this), 0, 2);
    head->addWidget(m_date, 0, 3);
    int row = 1;
    // Each pair holds the index of a box and its label. The first pair lands on grid row 1, with
    // the label in column 0 and the box across columns 1 to 3; `row` moves on only after the box
    // is placed.
    for (const auto &r : rows) {
        head->addWidget(new QLabel(r.second, this), row, 0);
        head->addWidget(m_txt[r.first], row++, 1, 1, 3);
    }
    return head;
}

QHBoxLayout *NoteWindow::buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) {
        // The width follows the caption plus 40 pixels, so a longer text is not cut off.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 40);
        row->addWidget(b);
    }
    row->addStretch();
    return row;
}

LoadedNote NoteWindow::readNote(qint64 id, int kind, const QString &sender)
{
    // Both failures leave `found` false, so a caller need test nothing else before it uses the
    // note. The head fields are written only after both tests, so a failed read leaves them as
    // they were.
    LoadedNote loaded = LoadStockNote(m_db, id);
    if (!loaded.read) {
        HandleDbError(this, loaded.read.error, m_db.dialect(), sender, loaded.read.sql);
        loaded.found = false;
        return loaded;
    }
    // A note of another kind is treated like a missing one, since its lines would not fit this
    // window's grid. The kept id is dropped so that the window no longer stands for that note.
    if (!loaded.found || loaded.note.kind != kind) {
        // Deleted on another workstation since it was listed.
        ShowMessage(NoteGone, MessageType::Warning, windowTitle());
        m_documentId = 0;
        loaded.found = false;
        return loaded;
    }
    m_txt[0]->setText(QString::number(loaded.note.number));
    m_date->SetText(loaded.note.date);
    m_txt[1]->setText(loaded.note.description);
    return loaded;
}

void NoteWindow::showNoteLines(const LoadedNote &loaded)
{
    HavaleGridLayout::Setup(m_grid, m_mode);
    QList<HavaleLineRecord> lines;
    // The braces fill HavaleLineRecord by position, so the order here must follow its fields: id,
    // code, name, unit, quantity, weight of one unit. Swapping the last two would still compile.
    for (const NoteGridRow &r : loaded.rows)
        lines.append({r.itemId, r.code, r.name, r.unit, r.quantity, r.unitWeight});
    m_lines->setLines(lines);
}

void NoteWindow::lockIfPermanent(const LoadedNote &loaded)
{
    if (!loaded.permanent)
        return;
    ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Warning,
                QString::fromUtf16(VText::VoucherNumberTitle) + QString::number(loaded.voucherCode));
    // Toggling leaves edit mode only because formLoad has already entered it; called in browse
    // mode, this would open the note for editing.
    ToggleEditMode(this);
}

int NoteWindow::lineCount() const
{
    return m_lines->rowCount();
}

void NoteWindow::clearLines()
{
    m_lines->clear();
    HavaleGridLayout::Setup(m_grid, m_mode);
}

// Call once the derived window has made its inputs. Save must start disabled with the rest, as
// resetWindow and startNew read the mode from it.
void NoteWindow::finishBuild(const QList<QWidget *> &editOnly)
{
    for (QWidget *w : editOnly)
        SetControlEnabled(w, false);
    for (QWidget *w : QList<QWidget *>{m_grid, m_save, m_cancel, m_lineNew, m_lineEdit, m_lineDelete})
        SetControlEnabled(w, false);
}

void NoteWindow::afterNewLine()
{
    m_lineNew->setFocus();
}

void NoteWindow::afterEditLine()
{
    m_lineNew->setFocus();
}

void NoteWindow::cmdSNew_Click()
{
    // The slot is public and can be called without a click, so the button's state is tested here
    // too.
    if (!m_lineNew->isEnabled())
        return;
    // While the flag is set, cmdCancel_Click does nothing, so the lines model is not emptied under
    // the open dialog.
    m_lineDialogOpen = true;
    const int written = NewHavaleLine(this, *m_lines, heldByNote());
    m_lineDialogOpen = false;
    // A written line is unsaved work: from here Cancel asks before it empties the window, where it
    // would have closed it at once.
    if (written > 0)
        m_openedForEdit = false;
    afterNewLine();
}

// Reached from the button, a double click and Enter on the grid; the last two work without the
// button, hence the test of its state. The row is -1 when nothing is current, and a line without
// an item code is not opened.
void NoteWindow::cmdSEdit_Click()
{
    const int row = m_grid->currentIndex().row();
    if (!m_lineEdit->isEnabled() || row < 0 || row >= lineCount() || m_lines->line(row).Code_K.isEmpty())
        return;
    m_lineDialogOpen = true;
    m_lineNew->setFocus();
    const int written = EditHavaleLine(this, *m_lines, row, heldByNote());
    m_lineDialogOpen = false;
    if (written > 0)
        m_openedForEdit = false;
    afterEditLine();
}

void NoteWindow::cmdSDelete_Click()
{
    const int row = m_grid->currentIndex().row();
    if (!m_lineDelete->isEnabled() || row < 0 || row >= lineCount())
        return;
    if (ShowMessage(DeleteLine, MessageType::WarningQuestion, windowTitle()) != AnswerYes)
        return;
    // The other rows keep their numbers until the grid is read again.
    m_lines->removeLine(row);
}

// There are three ways out. A document opened from outside with no line written since closes the
// window. A window with lines asks first and stays as it is unless the answer is yes. One with no
// lines is reset without a question.
void NoteWindow::cmdCancel_Click()
{
    if (m_lineDialogOpen)
        return;
    if (m_openedForEdit) {
        cmdExit_Click();
        return;
    }
    if (lineCount() > 0 && ShowMessage(LeaveUnsaved, MessageType::WarningQuestion, windowTitle()) != AnswerYes)
        return;
    resetWindow();
}

void NoteWindow::resetWindow()
{
    // Toggled only from edit mode; in browse mode the same call would unlock the inputs.
    if (m_save->isEnabled())
        ToggleEditMode(this);
    ClearForm(this);
    m_lines->clear();
    // Runs after the lines are cleared, because that change can recompute the totals and write to
    // labels this call empties.
    clearOwnFields();
    m_documentId = 0;
    m_new->setFocus();
}

void NoteWindow::startNew()
{
    m_documentId = 0;
    m_openedForEdit = false;
    // Pressing New while already editing must not toggle, or the window would fall back to browse
    // mode.
    if (!m_save->isEnabled())
        ToggleEditMode(this);
    ClearForm(this);
    m_lines->clear();
    clearOwnFields();
    m_txt[0]->setFocus();
}

// Expects edit mode, since success toggles it. The steps run from cheap to final: CheckNote sees
// only the note, AskNoteVoucher may ask the user, and SaveStockNote writes. A refusal from the
// first or the last returns before any field is cleared, so the user can correct the entry and
// save again.
bool NoteWindow::saveNote(const StockNote &note, const QString &sender)
{
    // What the note itself refuses is said before the voucher is asked.
    const NoteResult checked = CheckNote(note);
    if (!checked) {
        reportRefusal(checked, sender);
        return false;
    }
    // The voucher is chosen before the save's transaction opens.
    const AutoSanadChoice choice = AskNoteVoucher(m_db, note, ProgramAutoSanadChooser());
    const NoteResult r = SaveStockNote(m_db, note, choice);
    if (!r) {
        reportRefusal(r, sender);
        return false;
    }
    ShowSanadSavedMsg(this);
    ShowVouchersReopenedMsg(windowTitle(), r.posting);
    m_saved = true;
    m_openedForEdit = false;
    ToggleEditMode(this);
    ClearForm(this);
    clearOwnFields();
    // The lines are read back from the database under the id the save returned, so the grid shows
    // what was stored. This follows clearOwnFields, so the totals computed from these lines stay
    // visible.
    showNoteLines(LoadStockNote(m_db, r.id));
    m_documentId = 0;
    return true;
}

bool NoteWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSEdit_Click();
            // Returning true ends the key press here, so the grid does not also act on Enter.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void NoteWindow::reportRefusal(const NoteResult &r, const QString &sender)
{
    const QString title = windowTitle();
    switch (r.refusal) {
    case NoteRefusal::NumberTaken:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, title);
        break;
    case NoteRefusal::NoItem:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, title);
        break;
    case NoteRefusal::BadWeight:
        // Weight and stock refusals concern one item, so their messages are built from r.itemId;
        // the others use a fixed text.
        ShowMessage(NoteItemMessage(m_db, NoItemWeight, r.itemId), MessageType::Warning, title);
        break;
    case NoteRefusal::NoQuantity:
    case NoteRefusal::BadNumber:
        ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, title);
        break;
    case NoteRefusal::Unbalanced:
        ShowMessage(Unbalanced, MessageType::Warning, title);
        break;
    case NoteRefusal::RepeatedItem:
        ShowMessage(RepeatedItem, MessageType::Warning, title);
        break;
    case NoteRefusal::NoInventoryAccount:
        ShowMessage(NoInventoryAccount, MessageType::Warning, title);
        break;
    case NoteRefusal::NoWasteAccount:
        ShowMessage(NoWasteAccount, MessageType::Warning, title);
        break;
    case NoteRefusal::OverStock:
        ShowMessage(NoteItemMessage(m_db, OverStock, r.itemId), MessageType::Warning, OverStockTitle);
        break;
    case NoteRefusal::Permanent:
        ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Warning, title);
        break;
    case NoteRefusal::NotFound:
        ShowMessage(NoteGone, MessageType::Warning, title);
        break;
    case NoteRefusal::DatabaseError:
        HandleDbError(this, r.failure.error, m_db.dialect(), sender, r.failure.sql);
        break;
    default:
        break; // no voucher chosen, no lines: the user knows
    }
}

void NoteWindow::cmdExit_Click()
{
    UnloadForm(this);
}
