/*
 * Edits one formula on top of NoteWindow, with the header in text boxes and the materials in
 * m_lines. Loading runs SMA for the lines, then L_Data for the header; saving gathers both into
 * one Formula for SaveFormula. The paths share m_code: 0 stands for a formula not yet stored, a
 * positive value for the code it was loaded or last saved under. It has to be set before SMA runs,
 * and a refused save leaves it alone.
 */
#include "inventory/stock/frm_A_Sabad.h"

#include "core/CoreTexts.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/stock/engine/Formulas.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace StockTexts;

frm_A_Sabad::frm_A_Sabad(Database &db, qint64 code, QWidget *parent)
    : NoteWindow(db, HavaleMode::Plain, code, 0, parent)
{
    setObjectName(QStringLiteral("frm_A_Sabad"));
    setWindowTitle(FormulaCaption);
    // The boxes are used by position from here on: 0 is the number, 1 the name, 2 the description.
    // A new order means changing headLayout's pairs, L_Data and S_Data too.
    makeFields({5, 50, 50});
    QGridLayout *head = headLayout(FormulaNumberLabel, {{1, FormulaNameLabel}, {2, DescriptionLabel}});
    QHBoxLayout *lineButtons = buttonRow({m_lineNew, m_lineEdit, m_lineDelete});
    QHBoxLayout *buttons = buttonRow({m_new, m_save, m_cancel, m_exit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(lineButtons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(560, 460);

    QList<QWidget *> editOnly{m_date};
    for (QLineEdit *b : std::as_const(m_txt))
        editOnly << b;
    finishBuild(editOnly);

    connect(m_new, &QPushButton::clicked, this, &frm_A_Sabad::cmdNew_Click);
    connect(m_save, &QPushButton::clicked, this, &frm_A_Sabad::cmdSave_Click);
    connect(m_txt[1], &QLineEdit::returnPressed, this, [this] { m_lineNew->setFocus(); });
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] { m_save->setFocus(); });
}

// SMA empties the form before it reads, so L_Data has to come second; the other way round, the
// header just loaded would be wiped.
void frm_A_Sabad::loadDocument(qint64 code)
{
    m_code = code;
    SMA();
    L_Data(code);
}

void frm_A_Sabad::SMA()
{
    ClearForm(this);
    // Clearing before the read means that a code of 0 or a failed query leaves no lines of the
    // previous formula on screen.
    clearLines();
    if (m_code <= 0)
        return;
    QList<FormulaItemRow> rows;
    const DbResult r = FormulaRows(m_db, m_code, &rows);
    if (!r) {
        HandleDbError(this, r.error, m_db.dialect(), QStringLiteral("frm_A_Sabad.SMA"), r.sql);
        return;
    }
    QList<HavaleLineRecord> lines;
    // The record is filled by position, so these values must keep the order of its members; the
    // last one is set to 0.
    for (const FormulaItemRow &x : std::as_const(rows))
        lines.append({x.itemId, x.code, x.name, x.unit, x.quantity, 0});
    m_lines->setLines(lines);
}

void frm_A_Sabad::L_Data(qint64 code)
{
    if (code <= 0)
        return;
    const LoadedFormula f = LoadFormula(m_db, code);
    if (!f.read) {
        HandleDbError(this, f.read.error, m_db.dialect(), QStringLiteral("frm_A_Sabad.L_Data"), f.read.sql);
        return;
    }
    // A failed read is reported above, but a code that finds nothing leaves the boxes empty
    // without a message.
    if (!f.found)
        return;
    m_txt[0]->setText(QString::number(f.formula.code));
    m_date->SetText(f.formula.date);
    m_txt[1]->setText(f.formula.name);
    m_txt[2]->setText(f.formula.matn);
}

void frm_A_Sabad::afterNewLine()
{
    // After the first line the focus returns to the new-line button; from the second on it goes to
    // the description, whose Enter leads to Save.
    if (lineCount() < 2)
        m_lineNew->setFocus();
    else
        m_txt[2]->setFocus();
}

void frm_A_Sabad::cmdNew_Click()
{
    m_code = 0;
    // The toggle flips the state, so it runs just when Save is disabled; calling it while already
    // editing would leave edit mode.
    if (!m_save->isEnabled())
        ToggleEditMode(this);
    ClearForm(this);
    m_lines->clear();
    m_txt[0]->setText(ProposeFormulaCode(m_db).toString());
    m_txt[0]->setFocus();
}

void frm_A_Sabad::cmdSave_Click()
{
    if (!m_save->isEnabled())
        return;
    m_save->setFocus();
    if (lineCount() < 1) {
        m_lineNew->setFocus();
        return;
    }
    if (!ValidateField(m_txt[0], 1) || !ValidateField(m_txt[1], 0))
        return;
    if (S_Data())
        m_new->setFocus();
}

bool frm_A_Sabad::S_Data()
{
    Formula f;
    f.code = m_txt[0]->text().toLongLong();
    f.date = m_date->Text();
    f.name = m_txt[1]->text();
    f.matn = m_txt[2]->text();
    f.userId = UserId;
    for (const HavaleLineRecord &l : m_lines->lines())
        f.lines.append({l.ID_K, l.Num_K});
    // Both codes are passed: the typed one in f, the stored one in m_code. A formula opened as 12
    // and renumbered 15 goes in as 15 and 12.
    const FormulaResult r = SaveFormula(m_db, f, m_code);
    if (!r) {
        switch (r.refusal) {
        case FormulaRefusal::CodeTaken:
            ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, windowTitle());
            m_txt[0]->setFocus();
            break;
        case FormulaRefusal::NoItem:
            ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
            break;
        case FormulaRefusal::NotFound:
            ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
            break;
        case FormulaRefusal::DatabaseError:
            HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("frm_A_Sabad.S_Data"), r.failure.sql);
            break;
        default:
            ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, windowTitle());
            break;
        }
        // Returning before the toggle keeps edit mode on and the typed values in place for another
        // try.
        return false;
    }
    m_code = r.code;
    m_saved = true;
    ToggleEditMode(this);
    SMA();
    return true;
}
