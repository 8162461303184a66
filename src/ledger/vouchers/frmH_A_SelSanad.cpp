/*
 * Asks which voucher is to take automatically made lines, and words the notices shown about such
 * vouchers. The dialog opens on the caller's proposal; a number typed over it is looked up by
 * L_Data, which fills the fields and keeps the voucher's id in m_shownId, 0 standing for a new
 * voucher. Closing the dialog in one way or another settles what choice() returns, and the chooser
 * at the end wraps showing the dialog and reading that answer into one call.
 */
#include "ledger/vouchers/frmH_A_SelSanad.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

frmH_A_SelSanad::frmH_A_SelSanad(Database &db, const AutoSanadProposal &proposal, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_proposal(proposal)
{
    setObjectName(QStringLiteral("frmH_A_SelSanad"));
    setWindowTitle(t(VText::SelSanadCaption));
    m_number = new QLineEdit(this);
    m_number->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_number->setProperty("mvOwnEnter", true);
    SetKeyFilter(m_number, KeyFilter::Digits);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_description = new QLineEdit(this);
    m_description->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    // The limit also cuts text set by code, so Save returns at most 150 characters even of a
    // loaded description.
    m_description->setMaxLength(150);
    m_description->setProperty("mvOwnEnter", true);

    auto *fields = new QGridLayout;
    fields->addWidget(m_number, 0, 0);
    fields->addWidget(new QLabel(t(VText::VoucherNumberLabel), this), 0, 1);
    fields->addWidget(m_date, 1, 0);
    fields->addWidget(new QLabel(t(VText::DateLabel), this), 1, 1);
    fields->addWidget(m_description, 2, 0);
    fields->addWidget(new QLabel(t(VText::DescriptionLabel), this), 2, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *save = button(this, buttons, "cmdSave", VText::Save);
    QPushButton *exit = button(this, buttons, "cmdExit", VText::Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &frmH_A_SelSanad::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_A_SelSanad::cmdExit_Click);
    connect(m_number, &QLineEdit::editingFinished, this, [this] { L_Data(m_number->text().toLongLong()); });
    connect(m_date, &Z_Date::KeyLost, m_description, [this] { m_description->setFocus(); });
    m_number->installEventFilter(this);
    m_description->installEventFilter(this);

    // Sets m_shownId along with the fields, so choice() has the proposal to return even if nothing
    // is edited.
    L_Data(0);
}

void frmH_A_SelSanad::formLoad()
{
    FormBase::formLoad();
}

// Code 0 means the proposal, and an emptied number box converts to 0 as well. The proposal's own
// voucher keeps its description when it exists (proposedId above 0); otherwise the document's is
// shown. Any other code is looked up, and m_shownId is set to match what was found.
void frmH_A_SelSanad::L_Data(qint64 code)
{
    if (code == 0) {
        m_number->setText(QString::number(m_proposal.proposedCode));
        m_date->SetText(m_proposal.proposedDate);
        m_description->setText(m_proposal.proposedId > 0 ? m_proposal.proposedDescription : m_proposal.description);
        m_shownId = m_proposal.proposedId;
    } else {
        const AutoSanadTarget target = FindAutoSanadTarget(m_db, code);
        if (!target.ok) {
            HandleError(this, 0, m_db.sql().lastError().text(), QStringLiteral("L_Data"), QString());
            m_shownId = 0;
        } else if (target.found && target.permanent) {
            // A permanent voucher takes no lines: back to the proposal.
            ShowMessage(t(VText::PermanentVoucher), MessageType::Error,
                        t(VText::VoucherNumberTitle) + QString::number(code));
            // Goes one level deep, since 0 takes the first branch, and also puts the proposed
            // number back in place of the refused one.
            L_Data(0);
            return;
        } else if (target.found) {
            m_number->setText(QString::number(target.code));
            m_description->setText(target.description);
            m_date->SetText(target.date);
            m_shownId = target.id;
        } else {
            // A new voucher: it takes the document's own description, not
            // the one of the voucher shown before.
            m_description->setText(m_proposal.description);
            m_shownId = 0;
        }
    }
}

// Both buttons store their answer and set m_decided before unloading, so the flag tells them apart
// from any other way of closing.
AutoSanadChoice frmH_A_SelSanad::choice() const
{
    // The close box posts into the voucher last shown, with the caller's text.
    return m_decided ? m_choice : AutoSanadChoice{true, m_shownId, m_proposal.description};
}

// Moving the focus first makes the number box finish its editing, so that L_Data has updated
// m_shownId before it is read into the choice. If the number does not validate, the dialog stays
// open.
void frmH_A_SelSanad::cmdSave_Click()
{
    QWidget *save = FindControl(this, QStringLiteral("cmdSave"));
    if (save)
        save->setFocus();
    if (!ValidateField(m_number, 0))
        return;
    m_choice = AutoSanadChoice{true, m_shownId, m_description->text()};
    m_decided = true;
    UnloadForm(this);
}

// Answers with id 0, a new voucher, and the caller's description, whatever number and text are
// shown.
void frmH_A_SelSanad::cmdExit_Click()
{
    m_choice = AutoSanadChoice{true, 0, m_proposal.description};
    m_decided = true;
    UnloadForm(this);
}

// Enter is swallowed in both text boxes, so QLineEdit does not finish editing on it; the lookup
// comes from the focus leaving the number box.
bool frmH_A_SelSanad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (watched == m_number) {
                if (m_number->text().isEmpty()) {
                    // Enter in an empty box opens the voucher picker, or gives 0 when no picker is
                    // installed. setText does not emit editingFinished, so nothing is looked up at
                    // this point.
                    const qint64 picked = VoucherTools().pickSanad ? VoucherTools().pickSanad(this) : 0;
                    m_number->setText(QString::number(picked));
                } else {
                    m_date->box(0)->setFocus();
                }
                return true;
            }
            if (watched == m_description) {
                if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
                    save->setFocus();
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

void ShowSanadSavedMsg(QWidget *owner)
{
    ShowMessage(t(VText::SanadSaved), MessageType::Notice, owner ? owner->windowTitle() : QString());
}

// Gives one line of text per non-empty list, with the singular wording for exactly one number.
// Reopened 12 and 15 with removed 7 give two lines, the first plural and the second singular; two
// empty lists give an empty string, on which ShowVouchersReopenedMsg stays silent.
QString VouchersReopenedText(const QList<qint64> &reopened, const QList<qint64> &removed)
{
    const auto line = [](const QList<qint64> &codes, const char16_t *one, const char16_t *many) {
        QStringList numbers;
        for (const qint64 code : codes)
            numbers << QString::number(code);
        return t(codes.size() == 1 ? one : many).arg(numbers.join(t(VText::ReopenedJoin)));
    };
    QStringList lines;
    if (!reopened.isEmpty())
        lines << line(reopened, VText::SanadReopened, VText::SanadsReopened);
    if (!removed.isEmpty())
        lines << line(removed, VText::SanadRemoved, VText::SanadsRemoved);
    return lines.join(QLatin1Char('\n'));
}

void ShowVouchersReopenedMsg(const QString &title, const QList<qint64> &reopened, const QList<qint64> &removed)
{
    const QString text = VouchersReopenedText(reopened, removed);
    if (!text.isEmpty())
        ShowMessage(text, MessageType::Notice, title);
}

// The connection and the active window are fetched at each call, not when the chooser is made.
// choice() is read right after ShowForm, which must therefore return only once the dialog is
// closed.
AutoSanadChooser AutoSanadDialogChooser()
{
    return [](const AutoSanadProposal &proposal) {
        frmH_A_SelSanad dialog(FiscalConnection(), proposal, QApplication::activeWindow());
        ShowForm(&dialog, true);
        return dialog.choice();
    };
}
