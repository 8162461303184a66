/*
 * Collects vouchers in a grid and merges them into one new voucher. The grid is the working state:
 * cmdAdd_Click appends a row for each voucher found, cmdDelete_Click takes one out, and totals
 * recomputes both sums from the rows after either. Cells show formatted text but carry the raw
 * value under Qt::UserRole, and all calculations and the final id list use that value. Saving
 * needs two rows or more, valid fields and the user's consent; then S_Data calls MergeVouchers and
 * turns its refusal into a message.
 */
#include "ledger/vouchers/frmH_Edgham.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/NextNumber.h"
#include "core/PeriodDates.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Tests the event type before the cast, since the filter receives events of all kinds, and ignores
// Enter combined with other keys.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

QPushButton *button(QWidget *form, QBoxLayout *row, const char *name, const char16_t *caption)
{
    auto *b = new QPushButton(t(caption), form);
    b->setObjectName(QLatin1String(name));
    // Without this, Enter in a field could press a button of the dialog instead of moving the
    // focus.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// The order is shared with the header labels and the widths array in SMA, which are matched by
// position. A new column has to be added in all three places, and the column count of 7 raised.
enum Column { ColRow = 0, ColId, ColCode, ColDate, ColText, ColDebit, ColCredit };

} // namespace

frmH_Edgham::frmH_Edgham(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmH_Edgham"));
    setWindowTitle(t(VText::MergeCaption));
    // Needs the title set on the line before, as it is used for the name.
    m_periodUse.setName(windowTitle());
    m_code = new QLineEdit(this);
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_code->setMaxLength(50);
    m_code->setProperty("mvOwnEnter", true);
    SetKeyFilter(m_code, KeyFilter::Digits);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing a cell would change the shown text but leave the value under Qt::UserRole, and the
    // sums would no longer agree with what is seen.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_debit = new QLineEdit(this);
    m_debit->setObjectName(QStringLiteral("TxTBed"));
    m_debit->setReadOnly(true);
    m_credit = new QLineEdit(this);
    m_credit->setObjectName(QStringLiteral("TxTBes"));
    m_credit->setReadOnly(true);
    auto *frame = new QGroupBox(t(VText::CopyNew), this);
    m_number = new QLineEdit(frame);
    m_number->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_number->setMaxLength(5);
    m_number->setProperty("mvOwnEnter", true);
    SetKeyFilter(m_number, KeyFilter::Digits);
    m_date = new Z_Date(frame);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_text = new QLineEdit(frame);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 2));
    m_text->setMaxLength(150);
    m_text->setProperty("mvOwnEnter", true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(t(VText::VoucherNumberLabel), this));
    top->addWidget(m_code);
    QPushButton *add = button(this, top, "cmdAdd", VText::Add);
    QPushButton *remove = button(this, top, "cmdDelete", VText::Delete);
    auto *sums = new QHBoxLayout;
    sums->addStretch(1);
    sums->addWidget(m_debit);
    sums->addWidget(m_credit);
    auto *n = new QGridLayout(frame);
    n->addWidget(m_number, 0, 0);
    n->addWidget(new QLabel(t(VText::NewVoucherNumberLabel), frame), 0, 1);
    n->addWidget(m_date, 1, 0);
    n->addWidget(new QLabel(t(VText::VoucherDateLabel), frame), 1, 1);
    n->addWidget(m_text, 2, 0);
    n->addWidget(new QLabel(t(VText::VoucherDescriptionLabel), frame), 2, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *save = button(this, buttons, "cmdSave", VText::Save);
    QPushButton *exit = button(this, buttons, "cmdExit", VText::Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &frmH_Edgham::cmdAdd_Click);
    connect(remove, &QPushButton::clicked, this, &frmH_Edgham::cmdDelete_Click);
    connect(save, &QPushButton::clicked, this, &frmH_Edgham::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_Edgham::cmdExit_Click);
    connect(m_date, &Z_Date::KeyLost, m_text, [this] { m_text->setFocus(); });
    for (QLineEdit *b : {m_code, m_number, m_text})
        b->installEventFilter(this);
    resize(760, 480);
}

void frmH_Edgham::formLoad()
{
    FormBase::formLoad();
    // The columns must exist before rows can be added. This call also brings the two sums to zero.
    SMA();
    const QVariant next =
        ProposeNextNumber(m_db, NumberRule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), {}, {}});
    m_number->setText(next.isValid() ? next.toString() : QString());
    // Just a starting value: cmdAdd_Click replaces it with the date of the voucher added.
    m_date->SetText(Today);
}

void frmH_Edgham::SMA()
{
    // clear() removes the header items along with the cells but keeps the row count, so the rows
    // are dropped and the labels set again below.
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({t(VText::ColRow), t(VText::ColCode), t(VText::ColVoucherNumber),
                                       t(VText::ColDate), t(VText::ColVoucherDescription), t(VText::ColDebitRial),
                                       t(VText::ColCreditRial)});
    // The id stays in the grid for S_Data but is of no use to the reader.
    m_grid->setColumnHidden(ColId, true);
    // The figures are twelve times the width in pixels: 500 becomes 41, 1000 becomes 83 and 2700
    // becomes 225 by whole-number division. The 0 belongs to the hidden id column and is skipped.
    const int widths[] = {500, 0, 500, 1000, 2700, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        if (widths[c] > 0)
            m_grid->setColumnWidth(c, widths[c] / 12);
    totals();
}

// Adds up all rows anew instead of adjusting the old sums, so adding and removing need no separate
// arithmetic. Rows with debits of 1500 and 2500 show 4000. Each row must have its debit and credit
// cells set before this is called, because item() returns null for an empty cell.
void frmH_Edgham::totals()
{
    qint64 debit = 0, credit = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        debit += m_grid->item(r, ColDebit)->data(Qt::UserRole).toLongLong();
        credit += m_grid->item(r, ColCredit)->data(Qt::UserRole).toLongLong();
    }
    m_debit->setText(FormatAmount(debit));
    m_credit->setText(FormatAmount(credit));
}

void frmH_Edgham::cmdAdd_Click()
{
    // toLongLong gives 0 for an empty box and for a number too long for 64 bits.
    const qint64 code = m_code->text().toLongLong();
    // A voucher listed twice would count double in the sums and put its id twice into the merge
    // list. The focus returns to the number box and the grid stays as it was.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, ColCode)->data(Qt::UserRole).toLongLong() == code) {
            m_code->setFocus();
            return;
        }
    const MergeCandidate c = FindMergeCandidate(m_db, code);
    // A failed query and an unknown number end the same way, with no row added and the focus back
    // on the number.
    if (!c.ok || !c.found) {
        m_code->setFocus();
        return;
    }
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // Stores the text for the eye and the raw value for the code. Amounts in particular must be
    // read from the value, since their text has been formatted.
    const auto cell = [&](int column, const QString &text, const QVariant &value) {
        auto *item = new QTableWidgetItem(text);
        item->setData(Qt::UserRole, value);
        m_grid->setItem(row, column, item);
    };
    // Counts additions, not rows, and removing a row does not lower it. After three additions and
    // one removal, the next row is still numbered one above the third.
    ++m_added;
    cell(ColRow, QString::number(m_added), m_added);
    cell(ColId, QString::number(c.id), c.id);
    cell(ColCode, QString::number(c.code), c.code);
    cell(ColDate, c.date, c.date);
    cell(ColText, c.description, c.description);
    cell(ColDebit, FormatAmount(c.debit), c.debit);
    cell(ColCredit, FormatAmount(c.credit), c.credit);
    // Has to wait until all cells of the new row are in place.
    totals();
    // The voucher added last supplies the date and description proposed for the merged one. They
    // overwrite what was in the fields, so own wording is best typed after the last addition.
    m_date->SetText(c.date);
    m_text->setText(c.description);
    m_code->clear();
    m_code->setFocus();
}

void frmH_Edgham::cmdDelete_Click()
{
    const int row = m_grid->currentRow();
    // currentRow() is -1 when no row is current, and the click then does nothing.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->removeRow(row);
    totals();
}

void frmH_Edgham::cmdSave_Click()
{
    // Moves the focus off the field being edited, so that its focus-out handling is done before
    // the fields are checked.
    if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
        b->setFocus();
    if (m_grid->rowCount() < 2) {
        ShowMessage(t(VText::AtLeastTwo), MessageType::Warning, windowTitle());
        m_code->setFocus();
        return;
    }
    // The description is checked only when the number has passed, so the user deals with one field
    // at a time.
    if (!ValidateField(m_number, 1) || !ValidateField(m_text, 0))
        return;
    if (ShowMessage(t(VText::MergeAsk1) + m_number->text() + t(VText::CopyAsk2), MessageType::Question,
                    windowTitle()) != AnswerYes)
        return;
    if (S_Data())
        UnloadForm(this);
}

// Sends the ids in grid order. Number and date go to MergeVouchers without a test here, so its
// refusals are the answer to a taken number or a date outside the period. After a refusal the
// window stays open with the list intact.
bool frmH_Edgham::S_Data()
{
    QList<qint64> ids;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        ids << m_grid->item(r, ColId)->data(Qt::UserRole).toLongLong();
    const qint64 number = m_number->text().toLongLong();
    const BookResult r = MergeVouchers(m_db, ids, number, m_date->Text(), m_text->text(), UserId, WorkingPeriodDates());
    switch (r.refusal) {
    case BookRefusal::None:
        ShowMessage(t(VText::MergeDone), MessageType::Notice, windowTitle());
        return true;
    case BookRefusal::NumberTaken:
        ShowMessage(t(VText::VoucherNumberTitle) + QString::number(number) + t(VText::NumberExists2),
                    MessageType::Warning, windowTitle());
        // The focus goes to the one field that has to change before saving again.
        m_number->setFocus();
        return false;
    case BookRefusal::OutsidePeriod:
        ShowMessage(t(VText::OutsidePeriod), MessageType::Warning, t(VText::DateTitle));
        return false;
    // The rows are a snapshot from the time they were added, and a listed voucher can change its
    // state before the save.
    case BookRefusal::Permanent:
        ShowMessage(t(VText::PermanentVoucher), MessageType::Error, windowTitle());
        return false;
    case BookRefusal::DatabaseError:
        HandleError(this, r.failure.error.nativeErrorCode().toInt(), r.failure.error.text(), QStringLiteral("S_Data"),
                    r.failure.sql);
        return false;
    // Covers the refusals that have no text of their own here.
    default:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return false;
    }
}

void frmH_Edgham::cmdExit_Click()
{
    UnloadForm(this);
}

// Handles Enter for the three boxes that carry the filter and consumes it even where nothing
// moves, as with an empty new number or description.
bool frmH_Edgham::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == m_code) {
            if (m_code->text().isEmpty()) {
                // With an empty box Enter asks the picker hook, if one is set. The picked number
                // is not added yet: the next Enter moves to the add button, which does that.
                const qint64 picked = VoucherTools().pickSanad ? VoucherTools().pickSanad(this) : 0;
                m_code->setText(QString::number(picked));
            } else if (QWidget *b = FindControl(this, QStringLiteral("cmdAdd"))) {
                b->setFocus();
            }
            return true;
        }
        if (watched == m_number) {
            if (!m_number->text().isEmpty())
                m_date->box(0)->setFocus();
            return true;
        }
        if (watched == m_text) {
            if (!m_text->text().isEmpty())
                if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
                    b->setFocus();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
