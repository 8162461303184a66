/*
 * Prints a numbered run of vouchers through the print hook and shows progress meanwhile.
 * cmdPrint_Click reads the range and state from the fields, fetches the matching vouchers in one
 * call, then uses the same hook first for the dialog and afterwards once per voucher. m_printed
 * counts the vouchers the hook accepted, so the count and the progress bar stand still where a run
 * breaks off. Enter leads through the form by way of eventFilter: first number, second number,
 * state, print button.
 */
#include "ledger/vouchers/frmH_PSanad.h"

#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "platform/NumberToWords.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QPushButton *button(QWidget *form, QBoxLayout *row, const char *name, const char16_t *caption)
{
    auto *b = new QPushButton(t(caption), form);
    b->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button would react to Enter, the key that eventFilter uses to
    // move between the fields.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter with Shift, Ctrl or Alt does not count and goes on to FormBase like any other key.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

} // namespace

frmH_PSanad::frmH_PSanad(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmH_PSanad"));
    setWindowTitle(t(VText::PSanadCaption));
    m_periodUse.setName(windowTitle());
    m_from = new QLineEdit(this);
    m_from->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_to = new QLineEdit(this);
    m_to->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    for (QLineEdit *box : {m_from, m_to}) {
        SetKeyFilter(box, KeyFilter::Digits);
        box->setProperty("mvOwnEnter", true);
        box->installEventFilter(this);
    }
    m_kind = new QComboBox(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // The chosen index goes to VouchersInRange unchanged, so the order of these entries must stay
    // in step with the kinds that function expects.
    m_kind->addItems({t(VText::KindAll), t(VText::KindDefinitive), t(VText::KindPermanent)});
    m_kind->setProperty("mvOwnEnter", true);
    m_kind->installEventFilter(this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setValue(0);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(t(VText::VoucherNumberLabel) + QLatin1Char(' ') + t(VText::From), this), 0, 3);
    fields->addWidget(m_from, 0, 2);
    fields->addWidget(new QLabel(t(VText::To), this), 0, 1);
    fields->addWidget(m_to, 0, 0);
    fields->addWidget(new QLabel(t(VText::VoucherKindLabel), this), 1, 3);
    fields->addWidget(m_kind, 1, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    QPushButton *print = button(this, buttons, "cmdPrint", VText::Print);
    QPushButton *exit = button(this, buttons, "cmdExit", VText::Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &frmH_PSanad::cmdPrint_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_PSanad::cmdExit_Click);
}

void frmH_PSanad::formLoad()
{
    FormBase::formLoad();
    m_kind->setCurrentIndex(0);
}

void frmH_PSanad::cmdPrint_Click()
{
    // Reset before the checks, so a refused or cancelled run reports 0 and not the count of the
    // run before.
    m_printed = 0;
    if (!ValidateField(m_from, 1))
        return;
    // An empty second box reads as 0: a start of 5 then gives the range 5 to 0, which the next
    // test refuses.
    const qint64 from = m_from->text().toLongLong(), to = m_to->text().toLongLong();
    if (from > to) {
        ShowMessage(t(VText::BadRange), MessageType::Warning, windowTitle());
        return;
    }
    const RangeRead range = VouchersInRange(m_db, from, to, m_kind->currentIndex());
    if (!range.ok) {
        HandleError(this, range.failure.error.nativeErrorCode().toInt(), range.failure.error.text(),
                    QStringLiteral("cmdPrint_Click"), range.failure.sql);
        return;
    }
    const auto &print = VoucherTools().printSanad;
    if (!print)
        return;
    // The dialog once; its cancel ends the run.
    if (!print(this, range.vouchers.isEmpty() ? 0 : range.vouchers.first().id, true, QString(), false, 0))
        return;
    // With no matching voucher the dialog has still been shown, with id 0; only the printing loop
    // is skipped.
    if (range.vouchers.isEmpty())
        return;
    m_progress->setMaximum(int(range.vouchers.size()));
    m_progress->setValue(0);
    const NumberToWords words;
    for (const RangeVoucher &v : range.vouchers) {
        // A false result ends the whole run, and the vouchers before it stay counted: if the third
        // of five fails, m_printed is 2.
        if (!print(this, v.id, false, words.convert(QString::number(v.debit), 1), true, 0))
            return;
        ++m_printed;
        m_progress->setValue(m_printed);
        // Lets the bar repaint during the loop. User input is held back, so a click on print or
        // exit cannot start a second run or close the form in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void frmH_PSanad::cmdExit_Click()
{
    UnloadForm(this);
}

bool frmH_PSanad::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == m_from || watched == m_to) {
            auto *box = static_cast<QLineEdit *>(watched);
            if (box->text().isEmpty()) {
                const qint64 picked = VoucherTools().pickSanad ? VoucherTools().pickSanad(this) : 0;
                // Without a picker, or when it returns 0, the box gets "0". The focus stays here,
                // and since the box is no longer empty the next Enter moves on.
                box->setText(QString::number(picked));
            } else if (box == m_from) {
                m_to->setFocus();
            } else {
                m_kind->setFocus();
            }
            return true;
        }
        if (watched == m_kind) {
            // The button is not kept as a member, so it is looked up by the object name the
            // constructor gave it.
            if (QWidget *b = FindControl(this, QStringLiteral("cmdPrint")))
                b->setFocus();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
