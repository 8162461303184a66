/*
 * Edits one row of a small code table, or links an existing heading to an account. The constructor
 * takes the type, row id and parent from the shared selection context, then either proposes the
 * next free code or loads the row. Saving runs in a fixed order: normalize and check the code,
 * look up an existing heading, check the required boxes, then write through the accounts service.
 * Success is reported by setting SelId to -1 and accepting the dialog, which the list that opened
 * it reads as the signal to reload.
 */
#include "ui/frmH_Sel_New.h"

#include "ui/LaterTables.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/MessageService.h"
#include "core/PersianText.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerFrame.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmH_Sel_New::frmH_Sel_New(QWidget *parent)
    : FormBase(parent)
    , m_code(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_desc(new QLineEdit(this))
    , m_save(new QPushButton(ZText::Save, this))
    , m_exit(new QPushButton(ZText::Exit, this))
{
    setObjectName(QStringLiteral("frmH_Sel_New"));
    // Its boxes keep their own Enter rules; the framework highlights them.
    AttachForm(this, KeyPreview::None);
    // Read once at construction, so the caller must have set the context before creating the
    // window.
    m_type = SelType;
    m_config = SelectionConfigFor(m_type);
    m_rowId = SelId;
    m_parentId = SelParentId;
    const QString caption = m_config ? QString::fromUtf8(m_config->caption) : QString();
    setWindowTitle(ZText::DefinePrefix + caption);

    QLineEdit *boxes[] = {m_code, m_name, m_desc};
    const int maxLen[] = {5, 50, 100};
    const QString labels[] = {ZText::CodeLabelPrefix + caption, ZText::NameLabelPrefix + caption, ZText::Description};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        boxes[i]->setMaxLength(maxLen[i]);
        if (i == 0)
            SetKeyFilter(boxes[i], KeyFilter::Digits, false); // the save checks the code itself
        boxes[i]->installEventFilter(this);
        auto *label = new QLabel(labels[i], this);
        label->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), i));
        // Code and name share the first line: box 0 uses columns 0 and 1, box 1 columns 2 and 3.
        // The description goes below and spans the remaining three columns.
        if (i < 2) {
            grid->addWidget(label, 0, i * 2);
            grid->addWidget(boxes[i], 0, i * 2 + 1);
        } else {
            grid->addWidget(label, 1, 0);
            grid->addWidget(boxes[i], 1, 1, 1, 3);
        }
    }
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_save->setAutoDefault(false);
    m_exit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &frmH_Sel_New::cmdSave_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmH_Sel_New::cmdExit_Click);

    // An id below 1 means a new row. The proposed code is remembered so that S_Data can tell
    // whether the user kept it.
    if (m_rowId < 1) {
        m_proposed = nextCode();
        m_code->setText(m_proposed);
    } else {
        L_Data(m_rowId);
    }
    m_code->setFocus();
}

// Any index other than 0 and 1 gives the description box.
QLineEdit *frmH_Sel_New::box(int index) const
{
    return index == 0 ? m_code : index == 1 ? m_name : m_desc;
}

// In this mode a code that already exists is not a duplicate but a heading to be linked to the
// parent account.
bool frmH_Sel_New::linkMode() const
{
    return m_type == SelSarfaslOfAccount;
}

QString frmH_Sel_New::nextCode() const
{
    if (!m_config)
        return {};
    Database *db = PickerData::connection();
    if (!db || !db->isOpen())
        return {};
    // The code is cast to a number so that the maximum is numeric: compared as text, "9" would
    // rank above "10".
    const QVariant next = MDL_Max_Data(*db, QStringLiteral("CAST(%1 AS BIGINT)").arg(QLatin1String(m_config->codeCol)),
                                       QLatin1String(m_config->editTable), {}, 100);
    return next.isValid() ? next.toString() : QString();
}

void frmH_Sel_New::L_Data(qint64 id)
{
    // Emptied first, so a row that is not found leaves blank boxes instead of old text.
    m_code->clear();
    m_name->clear();
    m_desc->clear();
    if (!m_config)
        return;
    const QVariantList row = PickerData::findRow(RowEditorReadSql(*m_config), {id});
    if (row.size() >= 3) {
        m_code->setText(row[0].toString());
        m_name->setText(row[1].toString());
        m_desc->setText(row[2].toString());
    }
}

void frmH_Sel_New::codeLeft()
{
    // Reset before the early returns, so a heading found for an earlier code cannot be linked
    // after the code has changed.
    m_existing = 0;
    if (!linkMode() || m_code->text().isEmpty())
        return;
    const QVariantList row = PickerData::findRow(LaterSql::SarfaslByCode, {m_code->text()});
    if (row.size() >= 3) {
        // A known code brings its own name and description, replacing what was typed; m_existing
        // then steers S_Data to linking.
        m_existing = row[0].toLongLong();
        m_name->setText(row[1].toString());
        m_desc->setText(row[2].toString());
    }
}

// A text of spaces alone counts as empty; the focus returns to the box that failed.
bool frmH_Sel_New::checkFilled(QLineEdit *box)
{
    if (!box->text().trimmed().isEmpty())
        return true;
    ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, ZText::Warning);
    box->setFocus();
    return false;
}

bool frmH_Sel_New::checkCode()
{
    // Pasted text passes the key filter: the value itself is checked.
    const QString code = NormalizedInput(m_code->text());
    if (code.isEmpty())
        return true; // the fill check tells
    // Only ASCII 0 to 9 pass, so digits of another script are accepted only if NormalizedInput has
    // turned them into these.
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ShowMessage(ZText::CodeDigitsOnly, MessageType::Warning, ZText::Warning);
            m_code->setFocus();
            m_code->selectAll();
            return false;
        }
    }
    // The normalized code is written back because the lookup and the save both read the box.
    if (code != m_code->text())
        m_code->setText(code);
    return true;
}

void frmH_Sel_New::cmdSave_Click()
{
    // Taking the focus from the code box runs codeLeft through the event filter, possibly on text
    // not yet normalized; the call after checkCode repeats the lookup on the final code.
    m_save->setFocus();
    if (!checkCode())
        return;
    codeLeft(); // the code box's leave check, also when the focus did not move
    // Checked after the lookup, since that may have filled the name.
    if (!checkFilled(m_code) || !checkFilled(m_name))
        return;
    bool ok = false;
    S_Data(m_rowId, ok);
    if (ok)
        accept();
}

// Writes the row and sets ok only on success; the early exits leave it false, so the window stays
// open with the user's input.
void frmH_Sel_New::S_Data(qint64 id, bool &ok)
{
    ok = false;
    Database *db = PickerData::connection();
    if (!m_config || !db || !db->isOpen() || !checkCode())
        return;
    // The writes are the accounts module's; without it nothing is saved.
    const AccountsService &accounts = Accounts();
    if (!accounts.SaveCodeRow || !accounts.LinkSarfasl)
        return;

    CodeRowAnswer answer;
    if (linkMode() && m_existing > 0) {
        if (m_parentId == 0) {
            // No account to link the existing heading to: the code is taken.
            ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, ZText::Warning);
            m_code->setFocus();
            return;
        }
        // Only the two ids are passed, so changes typed into the name or description of an
        // existing heading are not saved here.
        answer = accounts.LinkSarfasl(*db, m_existing, m_parentId);
    } else {
        const QString code = m_code->text();
        answer = accounts.SaveCodeRow(*db, m_type, id, code, m_name->text().trimmed(), m_desc->text(),
                                      linkMode() && id < 1 ? m_parentId : 0);
        if (answer.outcome == CodeRowAnswer::DuplicateCode) {
            ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, ZText::Warning);
            // A code proposed when the window opened may have been taken
            // since by another workstation: propose the next one.
            if (id < 1 && code == m_proposed) {
                m_proposed = nextCode();
                m_code->setText(m_proposed);
            }
            m_code->setFocus();
            return;
        }
    }
    // Duplicates from SaveCodeRow were handled above; what remains is reported as a database error
    // with its statement.
    if (answer.outcome != CodeRowAnswer::Saved) {
        PickerData::reportError(answer.error, QStringLiteral("S_Data"), answer.sql);
        return;
    }
    // The mark that openRowEditor of the list checks for after this window closes.
    SelId = -1;
    ok = true;
}

void frmH_Sel_New::cmdExit_Click()
{
    reject();
}

bool frmH_Sel_New::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return FormBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        // Only the code box has a leave check. The event still goes on to the base class, so the
        // box handles its loss of focus as usual.
        if (box == m_code)
            codeLeft();
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // The window's own keys; every other Ctrl key (paste, copy, undo) is the box's.
        const bool ctrlS = (ke->modifiers() & Qt::ControlModifier) && ke->key() == Qt::Key_S;
        if (ctrlS || ke->key() == Qt::Key_F12 || ke->key() == Qt::Key_Escape) {
            keyPressEvent(ke);
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (box == m_code) {
                // Enter moves from code to name to description to Save, and an empty code or name
                // holds the focus. For a new row in link mode, Enter on an empty code opens the
                // heading picker instead; the picked code is filled in, and the next Enter moves
                // on.
                if (!m_code->text().isEmpty()) {
                    m_name->setFocus();
                } else if (linkMode() && m_rowId < 1) {
                    if (const auto &pick = Vouchers().PickSarfasl) {
                        const SarfaslPick answer = pick(this);
                        m_code->setText(answer.code);
                    }
                }
            } else if (box == m_name) {
                if (!m_name->text().isEmpty())
                    m_desc->setFocus();
            } else {
                m_save->setFocus();
            }
            // Enter is consumed even when the focus stays, so it does not reach the dialog's own
            // handling.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return FormBase::eventFilter(watched, event);
}

// Reached from the event filter for the boxes and directly when a button has the focus. Ctrl
// combinations other than Ctrl+S stop here, apart from Escape and F12, which close the window with
// any modifier.
void frmH_Sel_New::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12)
        cmdExit_Click();
    else if (ctrl && event->key() == Qt::Key_S)
        m_save->click();
    else if (!ctrl)
        FormBase::keyPressEvent(event);
}
