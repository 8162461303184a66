/*
 * Edits one production note: a head with the produced item and its quantity, and a list of
 * consumed materials that can be typed or filled from a formula. Loading empties the window before
 * it reads the stored note, and also sums what that note takes from each item for the line dialog.
 * Saving checks head and lines, gathers them into a StockNote and leaves the writing to the base
 * window. While a formula is being chosen, the global CurFaktorKind is switched and then set back.
 */
#include "inventory/stock/frm_A_HTolod.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/stock/engine/Formulas.h"
#include "inventory/stock/engine/NoteMath.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_Z_SH.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Kala.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace StockTexts;

// The picker connection is dereferenced at once, so it must be set before a window is opened this
// way.
frm_A_HTolod::frm_A_HTolod(qint64 noteId, QWidget *parent)
    : frm_A_HTolod(*PickerData::connection(), noteId, parent)
{
}

frm_A_HTolod::frm_A_HTolod(Database &db, qint64 noteId, QWidget *parent)
    : NoteWindow(db, HavaleMode::Production, noteId, int(HavaleMode::Production), parent)
{
    setObjectName(QStringLiteral("frm_A_HTolod"));
    setWindowTitle(ProductionCaption);
    // The boxes are used by index: 0 is the note number, 1 the description, 2 the produced
    // quantity.
    makeFields({7, 50, 7});
    m_item = new Z_Kala(this);
    m_item->setObjectName(ControlArrayName(QStringLiteral("Z_Kala"), 0));
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("SkinLabel2"));
    m_unit->setMinimumWidth(80);
    // The button is not kept in a member. afterEditLine() finds it again by the name cmdSabad, so
    // the two names must stay the same.
    QPushButton *formula = NamedButton(this, QStringLiteral("cmdSabad"), FormulaButton);

    QGridLayout *head = headLayout(NoteNumberLabel, {{1, DescriptionLabel}});
    auto *producedFrame = new QGroupBox(ProducedFrame, this);
    auto *produced = new QGridLayout(producedFrame);
    produced->addWidget(m_item, 0, 0, 1, 3);
    produced->addWidget(new QLabel(QuantityLabel, producedFrame), 1, 0);
    produced->addWidget(m_txt[2], 1, 1);
    produced->addWidget(m_unit, 1, 2);
    QHBoxLayout *lineButtons = buttonRow({m_lineNew, m_lineEdit, m_lineDelete, formula});
    QHBoxLayout *buttons = buttonRow({m_new, m_save, m_cancel, m_exit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(producedFrame);
    layout->addLayout(lineButtons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(600, 520);

    // The whole of m_txt is added, so a box added in makeFields() joins the list without a change
    // here.
    QList<QWidget *> editOnly{m_date, m_item, formula};
    for (QLineEdit *b : std::as_const(m_txt))
        editOnly << b;
    finishBuild(editOnly);

    connect(m_new, &QPushButton::clicked, this, &frm_A_HTolod::cmdNew_Click);
    connect(m_save, &QPushButton::clicked, this, &frm_A_HTolod::cmdSave_Click);
    connect(formula, &QPushButton::clicked, this, &frm_A_HTolod::cmdSabad_Click);
    connect(m_item, &Z_Kala::Change, this, [this] { m_unit->setText(m_item->Vahed()); });
    connect(m_item, &Z_Kala::KeyLost, this, [this] { m_txt[2]->setFocus(); });
    connect(m_txt[1], &QLineEdit::returnPressed, this, [this] { m_item->codeBox()->setFocus(); });
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] { m_lineNew->setFocus(); });
}

// Everything is emptied first, so an id of zero or a note that is not found leaves a blank window
// and not the previous note.
void frm_A_HTolod::loadDocument(qint64 id)
{
    ClearForm(this);
    clearOwnFields();
    clearLines();
    if (id <= 0)
        return;
    const LoadedNote loaded = readNote(id, ProductionNote, QStringLiteral("frm_A_HTolod.L_Data"));
    if (!loaded.found)
        return;
    showNoteLines(loaded);
    m_item->SetID_K(loaded.note.headItemId);
    // Set after the picker, so the unit read with the note replaces any text its Change signal put
    // there.
    m_unit->setText(loaded.head.unit);
    m_txt[2]->setText(NoteMath::Text(NoteMath::Micro(loaded.note.headQuantity)));
    // Lines of the same item add up: 3 and 2 of one item are held as 5.
    for (const NoteItemLine &l : loaded.note.lines)
        m_held[l.itemId] += l.quantity;
    lockIfPermanent(loaded);
}

HeldByNote frm_A_HTolod::heldByNote() const
{
    // The lines the dialog is not editing already count against the stock
    // at save; the dialog is only told what the stored note holds.
    const QHash<qint64, double> held = m_held;
    // The function carries its own copy of the sums, so it stays valid after m_held is cleared or
    // the window is gone. An item the note does not hold gives 0.
    return [held](qint64 item) { return held.value(item); };
}

void frm_A_HTolod::afterNewLine()
{
    // A note without lines cannot be saved, so the focus stays on adding one until there is a
    // line.
    if (lineCount() < 1)
        m_lineNew->setFocus();
    else
        m_save->setFocus();
}

void frm_A_HTolod::afterEditLine()
{
    if (QWidget *formula = FindControl(this, QStringLiteral("cmdSabad")))
        formula->setFocus();
}

void frm_A_HTolod::clearOwnFields()
{
    // Without this, the sums in loadDocument() would be added on top of those of the note shown
    // before.
    m_held.clear();
    m_unit->clear();
}

void frm_A_HTolod::cmdNew_Click()
{
    startNew();
    // The number is only a proposal, as S_Data() reads whatever stands in the box at save.
    m_txt[0]->setText(ProposeNoteNumber(m_db, ProductionNote).toString());
}

// Reads the formula and scales its rows by the produced quantity. Lines already in the list are
// not cleared, so a second formula adds to the first. A failed read is reported and appends
// nothing.
void frm_A_HTolod::addFormulaLines(qint64 code)
{
    QList<FormulaItemRow> rows;
    const DbResult r = FormulaRows(m_db, code, &rows);
    if (!r) {
        HandleDbError(this, r.error, m_db.dialect(), QStringLiteral("frm_A_HTolod.SMA"), r.sql);
        return;
    }
    const double produced = NoteMath::ToDouble(NoteMath::MicroOfText(m_txt[2]->text()));
    for (const FormulaItemRow &x : ExpandFormula(rows, produced))
        m_lines->append({x.itemId, x.code, x.name, x.unit, x.quantity, 0});
    if (!rows.isEmpty())
        m_openedForEdit = false;
}

void frm_A_HTolod::cmdSabad_Click()
{
    // The formula is scaled by this quantity, so a zero would give lines without any amount.
    if (NoteMath::MicroOfText(m_txt[2]->text()) == 0) {
        ShowMessage(FormulaNeedsQuantity, MessageType::Warning, windowTitle());
        m_txt[2]->setFocus();
        return;
    }
    qint64 chosen = 0;
    {
        // The list runs with CurFaktorKind set to Plain, and the value goes back to this window's
        // own kind before lines are added. The choice is copied out because the list is destroyed
        // at the end of the block.
        CurFaktorKind = int(HavaleMode::Plain);
        frm_Z_SH list(m_db, true, this);
        ShowForm(&list, true);
        chosen = list.chosenCode();
        CurFaktorKind = int(HavaleMode::Production);
    }
    // Zero means that no formula was chosen.
    if (chosen > 0)
        addFormulaLines(chosen);
}

void frm_A_HTolod::cmdSave_Click()
{
    // The method is public and can be called without a click, so a disabled button has to be
    // respected here too.
    if (!m_save->isEnabled())
        return;
    m_save->setFocus();
    if (lineCount() < 1) {
        m_lineNew->setFocus();
        return;
    }
    if (!ValidateField(m_txt[0], 1) || !ValidateField(m_txt[2], 1) || !ValidateField(m_item, 0))
        return;
    // Passing the field check is not enough: the save needs the id of a real item, which goes into
    // the note as headItemId.
    if (m_item->ID_K().toLongLong() <= 0) {
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        m_item->codeBox()->setFocus();
        return;
    }
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (S_Data())
        m_new->setFocus();
}

// Does no checks of its own. Those are in cmdSave_Click(), which should be the way in for user
// input.
bool frm_A_HTolod::S_Data()
{
    StockNote n;
    n.id = m_documentId;
    n.kind = ProductionNote;
    n.number = m_txt[0]->text().toLongLong();
    n.date = m_date->Text();
    n.description = m_txt[1]->text();
    n.userId = UserId;
    n.headItemId = m_item->ID_K().toLongLong();
    n.headQuantity = NoteMath::ToDouble(NoteMath::MicroOfText(m_txt[2]->text()));
    // The conversion window passes the line's Vazn in the third place. No weights are compared in
    // this window, so a constant 1.0 goes in.
    for (const HavaleLineRecord &l : m_lines->lines())
        n.lines.append({l.ID_K, l.Num_K, 1.0});
    return saveNote(n, QStringLiteral("frm_A_HTolod.S_Data"));
}
