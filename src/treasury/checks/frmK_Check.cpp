/*
 * Lets the user fill in a check by hand and, when the receipt box is ticked, the four extra fields
 * a receipt needs. formLoad proposes a security code, and amountChanged keeps the amount in words,
 * and a code based on the amount, in step with typing. cmdPrint_Click checks the input, takes the
 * final code, fills the shared CheckPrintBuffer and opens frmK_Edit. That order matters, because
 * taking a code can use up a counter value.
 */
#include "treasury/checks/frmK_Check.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/engine/CheckPrintServices.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/frmK_Edit.h"
#include "treasury/checks/frmK_Taghvim.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Price.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = CheckPrintText;

namespace {
// Compared with SecurityCodeKind() and must stay equal to SecAmount in TreasurySettings.h.
constexpr int AmountCodeKind = 6;
}

frmK_Check::frmK_Check(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Check"));
    setWindowTitle(T::MiscCaption);
    auto *grid = new QGridLayout(this);

    m_receipt = new QCheckBox(T::WantReceipt, this);
    m_receipt->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_receipt, 0, 0, 1, 2);

    // The index identifies a box throughout this window: 0 account, 1 branch, 2 serial, 3 document
    // number, 4 security code, 5 payee, 6 memo. Labels, lengths, key filters, validation and the
    // copy to the buffer all depend on it, so a new box in the middle would shift them all.
    const QString labels[7] = {T::AccountNumberLabel, T::BankBranchLabel, T::SerialLabel, T::DocNumberLabel,
                               T::SecurityLabel,      T::PayeeLabel,      T::MemoLabel};
    const int lengths[7] = {15, 50, 15, 10, 10, 50, 50};
    for (int i = 0; i < 7; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        box->setMaxLength(lengths[i]);
        m_txt[size_t(i)] = box;
    }
    SetKeyFilter(m_txt[0], KeyFilter::Decimal);
    SetKeyFilter(m_txt[3], KeyFilter::Digits);
    m_txt[5]->setText(T::SamplePayee);

    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("LblPrice"));

    int row = 1;
    // These four labels are kept as members because receiptToggled disables them together with
    // their boxes; the later ones are never changed again.
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(labels[i], this);
        m_receiptLabels[size_t(i)] = label;
        // Column 0 is the right edge: each label on the right of its box.
        grid->addWidget(label, row, 0);
        grid->addWidget(m_txt[size_t(i)], row++, 1);
    }
    grid->addWidget(new QLabel(labels[4], this), row, 0);
    grid->addWidget(m_txt[4], row++, 1);
    auto *dateRow = new QHBoxLayout;
    auto *calendar = new QPushButton(QStringLiteral("..."), this);
    calendar->setObjectName(QStringLiteral("cmdTaghvim"));
    // In a dialog, Qt lets Enter press an auto-default button; this keeps Enter in a text box from
    // opening the calendar.
    calendar->setAutoDefault(false);
    dateRow->addWidget(calendar);
    dateRow->addWidget(m_date, 1);
    grid->addWidget(new QLabel(T::DateLabelMisc, this), row, 0);
    grid->addLayout(dateRow, row++, 1);
    // The amount, then its unit on its left.
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(m_price, 1);
    amountRow->addWidget(new QLabel(T::RialLabel, this));
    grid->addWidget(new QLabel(T::AmountLabel, this), row, 0);
    grid->addLayout(amountRow, row++, 1);
    grid->addWidget(m_words, row++, 0, 1, 2);
    grid->addWidget(new QLabel(labels[5], this), row, 0);
    grid->addWidget(m_txt[5], row++, 1);
    grid->addWidget(new QLabel(labels[6], this), row, 0);
    grid->addWidget(m_txt[6], row++, 1);

    auto *print = new QPushButton(T::Print, this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print, 1);
    buttons->addWidget(exit);
    grid->addLayout(buttons, row, 0, 1, 2);

    // The boxes in the order they are filled: receipt fields, code, date,
    // amount, payee, memo.
    QList<QWidget *> order{m_receipt, m_txt[0], m_txt[1], m_txt[2], m_txt[3], m_txt[4]};
    order << m_date->box(0) << m_date->box(1) << m_date->box(2) << m_price->box() << m_txt[5] << m_txt[6] << print
          << exit;
    // setTabOrder links only two widgets at a time, so the chain has to be built pair by pair from
    // the front.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(m_receipt, &QCheckBox::toggled, this, &frmK_Check::receiptToggled);
    connect(m_price, &Z_Price::Change, this, &frmK_Check::amountChanged);
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_price->box()->setFocus(); });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_txt[5]->setFocus(); });
    // Enter moves on by the window's own rules.
    for (QLineEdit *box : m_txt)
        box->setProperty("mvOwnEnter", true);
    // Boxes 4 and 6 are left out because they have fixed targets below. For the others an empty
    // box holds the focus, and focusNextChild follows the tab order set above, passing over
    // disabled receipt boxes.
    for (int i : {0, 1, 2, 3, 5})
        connect(m_txt[size_t(i)], &QLineEdit::returnPressed, this, [this, i] {
            if (!m_txt[size_t(i)]->text().isEmpty())
                focusNextChild();
        });
    connect(m_txt[4], &QLineEdit::returnPressed, this, [this] { m_date->box(0)->setFocus(); });
    connect(m_txt[6], &QLineEdit::returnPressed, print, [print] { print->setFocus(); });
    connect(calendar, &QPushButton::clicked, this, [this] {
        QString date = m_date->Text();
        m_date->SetText(PickTaghvimDate(this, frmK_Taghvim::Pick, date));
        m_price->box()->setFocus();
    });
    connect(print, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_Check::formLoad()
{
    CheckPrintBuffer.AccountNumber = QStringLiteral("0");
    CheckPrintBuffer.BankBranch.clear();
    m_receipt->setChecked(false);
    // setChecked emits toggled only when the state changes. On a box that is already clear nothing
    // would be emitted, so the direct call makes sure the receipt fields start disabled.
    receiptToggled(false);
    m_date->SetText(Today);
    FormBase::formLoad();
    setSecurityCode(ProposeSecurityCode(QString()));
    // A code made from the amount is not for typing, since amountChanged overwrites it with every
    // new amount.
    m_txt[4]->setReadOnly(SecurityCodeKind() == AmountCodeKind);
}

void frmK_Check::setSecurityCode(const QString &code)
{
    // The limit is for typing: a proposed code (a number and the time) is
    // shown whole.
    m_txt[4]->setMaxLength(qMax(10, int(code.size())));
    // The limit has to be raised first, because QLineEdit cuts text that exceeds it. "123456
    // 09:05:00" has 15 characters and would lose its last five under a limit of 10. A shorter code
    // brings the limit back to 10.
    m_txt[4]->setText(code);
}

// Only the enabled state changes. Text already typed stays in the boxes and is there again when
// the receipt is ticked once more.
void frmK_Check::receiptToggled(bool on)
{
    for (int i = 0; i < 4; ++i) {
        m_txt[size_t(i)]->setEnabled(on);
        m_receiptLabels[size_t(i)]->setEnabled(on);
    }
}

void frmK_Check::amountChanged()
{
    // A zero amount clears the label instead of spelling out zero.
    m_words->setText(m_price->amount() ? m_price->Horof() : QString());
    if (SecurityCodeKind() == AmountCodeKind)
        setSecurityCode(AmountSecurityCode(QString::number(m_price->amount())));
}

// True means that the code was taken and the buffer filled, not that anything was printed. On
// false the buffer has not been touched and the window stays open for correction.
bool frmK_Check::cmdPrint_Click()
{
    if (m_receipt->isChecked()) {
        // Checked only when a receipt is wanted, since these boxes are otherwise disabled and
        // could not be filled. The chain stops at the first box that fails, so later ones are not
        // looked at.
        if (!ValidateField(m_txt[0], 0) || !ValidateField(m_txt[1], 0) || !ValidateField(m_txt[2], 0) ||
            !ValidateField(m_txt[3], 1))
            return false;
    }
    if (m_price->amount() < 1) {
        ShowMessage(CoreTexts::ValueTooSmall, MessageType::Warning, windowTitle());
        m_price->box()->setFocus();
        return false;
    }
    // The last input check stands before the code is taken. If it came later, a rejected payee
    // would cost a running counter a number that no check carries.
    if (!ValidateField(m_txt[5], 0))
        return false;
    // A running counter prints the value taken from the database now, not
    // the one proposed when the window opened.
    QString code = m_txt[4]->text();
    if (!TakePrintedSecurityCode(QString(), &code))
        return false;
    setSecurityCode(code);

    // A fresh record: nothing of an earlier check or receipt stays in it.
    CheckPrintBuffer.reset();
    CheckPrintBuffer.AccountNumber = m_txt[0]->text();
    CheckPrintBuffer.BankBranch = m_txt[1]->text();
    CheckPrintBuffer.Serial = m_txt[2]->text();
    CheckPrintBuffer.DocNumber = m_txt[3]->text();
    // Read back from the box, where setSecurityCode has just put the taken code at full length.
    CheckPrintBuffer.SecurityCode = m_txt[4]->text();
    // Plain digits without separators, the only form that grouped() in Receipts.cpp splits into
    // threes.
    CheckPrintBuffer.Amount = QString::number(m_price->amount());
    CheckPrintBuffer.Payee = m_txt[5]->text();
    CheckPrintBuffer.Memo = m_txt[6]->text();
    CheckPrintBuffer.CheckDate = m_date->Text();

    // Without a registered opener no window appears, but the buffer stays filled and the result is
    // still true.
    if (const ActionOpener chooser = FindOpener(QStringLiteral("frmK_Edit")))
        chooser(this, true, 0);
    return true;
}
