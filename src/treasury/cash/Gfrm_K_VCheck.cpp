/*
 * Prints the received checks that pass up to seven optional filters, in a chosen order. A filter's
 * tick box in m_boxes and its inputs in m_inputs share one index; tick uses it to enable the
 * inputs and enterTarget to lead Enter from control to control. On confirmation S_Data copies the
 * controls into ReceivedCheckFilters, and SelectReceivedChecks either fills the selection or names
 * the input that is lacking, which then gets the focus. PrintReceivedChecks is reached only with a
 * filled selection.
 */
#include "treasury/cash/Gfrm_K_VCheck.h"

#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "treasury/cash/PrintReceivedChecks.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/checks/BankNumberBox.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = ReceivedCheckText;

namespace {

constexpr int BankAccountList = 1;

// A null id becomes 0, as does a value that cannot be converted to a number.
qint64 idOf(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// The numeric value of a box, as the filters compare it.
qint64 number(const QLineEdit *box)
{
    return qint64(LeadingValue(box->text()));
}

} // namespace

Gfrm_K_VCheck::Gfrm_K_VCheck(QWidget *parent)
    : FormBase(parent)
    , m_periodUse(T::ReportCaption)
{
    setObjectName(QStringLiteral("Gfrm_K_VCheck"));
    setWindowTitle(T::ReportCaption);
    auto *grid = new QGridLayout(this);
    // The index fixes the meaning throughout the class: 0 bank account, 1 serial, 2 amount, 3
    // receipt date, 4 due date, 5 payer, 6 state.
    for (int i = 0; i < 7; ++i) {
        m_boxes[i] = new QCheckBox(T::FilterCaptions[i], this);
        m_boxes[i]->setObjectName(ControlArrayName(QStringLiteral("CheBox"), i));
        // i is captured by value; a reference would outlive the loop variable.
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i] { tick(i); });
    }
    // Box 0 is the account number, 1 and 2 are the serial limits, 3 and 4 the amount limits.
    for (int i = 0; i < 5; ++i) {
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        // Fifteen digits stay below 2^53, so even a floating-point reading of the box keeps each
        // digit exact.
        m_text[i]->setMaxLength(15);
        SetKeyFilter(m_text[i], KeyFilter::Digits);
    }
    // Dates 0 and 1 bound the receipt, 2 and 3 the due date.
    for (int i = 0; i < 4; ++i) {
        m_dates[i] = new Z_Date(this);
        m_dates[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    m_banks = new QComboBox(this);
    m_banks->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_states = new QComboBox(this);
    m_states->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    m_states->addItems(ReceivedCheckStateNames());
    m_sort = new QComboBox(this);
    m_sort->setObjectName(ControlArrayName(QStringLiteral("Combox"), 2));
    // cmdSelect_Click passes the position in this list to ReceivedChecksSortColumn, so captions
    // and columns must keep the same order.
    m_sort->addItems(ReceivedChecksSortCaptions());
    m_payer = new Z_Norek(this);
    m_payer->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(this);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    auto *select = new QPushButton(T::Confirm, this);
    select->setObjectName(QStringLiteral("cmdSelect"));
    select->setAutoDefault(false);
    // Kept as a member because enterTarget ends its walk on this button.
    m_select = select;
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);

    // One row per filter: its box, then its inputs with their labels.
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    const auto range = [&](int box, int row, QWidget *from, QWidget *to) {
        QLabel *a = label(T::From);
        QLabel *b = label(T::To);
        grid->addWidget(m_boxes[box], row, 4);
        grid->addWidget(a, row, 3);
        grid->addWidget(from, row, 2);
        grid->addWidget(b, row, 1);
        grid->addWidget(to, row, 0);
        // The lower limit must come first, since enterTarget takes entry 0 as the place to go. The
        // labels are listed too, so that they grey out with the boxes.
        m_inputs[box] = {from, to, a, b};
    };
    grid->addWidget(m_boxes[0], 0, 4);
    grid->addWidget(m_text[0], 0, 2, 1, 2);
    grid->addWidget(m_banks, 0, 0, 1, 2);
    m_inputs[0] = {m_text[0], m_banks};
    range(1, 1, m_text[1], m_text[2]);
    range(2, 2, m_text[3], m_text[4]);
    range(3, 3, m_dates[0], m_dates[1]);
    range(4, 4, m_dates[2], m_dates[3]);
    grid->addWidget(m_boxes[5], 5, 4);
    grid->addWidget(m_payer, 5, 2, 1, 2);
    grid->addWidget(m_heading, 5, 0, 1, 2);
    m_inputs[5] = {m_payer, m_heading};
    grid->addWidget(m_boxes[6], 6, 4);
    grid->addWidget(m_states, 6, 0, 1, 4);
    m_inputs[6] = {m_states};
    grid->addWidget(label(T::SortLabel), 7, 4);
    grid->addWidget(m_sort, 7, 0, 1, 4);
    grid->addWidget(select, 8, 2);
    grid->addWidget(exit, 8, 1);

    // The number and the list follow each other; the list's id selects.
    connect(m_banks, &QComboBox::activated, this, [this] {
        m_text[0]->setText(MDL_Find_Data(FiscalConnection(),
                                         QStringLiteral("SELECT NNorek FROM CH_Bank WHERE ID_B = ?"),
                                         {ComboId(m_banks)})
                               .toString());
    });
    connect(m_text[0], &QLineEdit::editingFinished, this, [this] { numberLeft(); });
    // Enter walks the filters in their own order (enterTarget).
    QList<QWidget *> walked{m_banks, m_states};
    for (QCheckBox *b : m_boxes)
        walked << b;
    for (QLineEdit *t : m_text)
        walked << t;
    for (QWidget *w : std::as_const(walked)) {
        // The sort list is left out of this walk; the dates, the payer and the heading move on by
        // their own KeyLost signals below.
        w->setProperty("mvOwnEnter", true);
        w->installEventFilter(this);
    }
    // The heading box follows the payer's account, so the sub-heading that S_Data reads from it
    // belongs to the account chosen last.
    connect(m_payer, &Z_Norek::Change, m_heading, [this] { m_heading->SetID_H(m_payer->ID_H()); });
    connect(m_payer, &Z_Norek::KeyLost, this, [this] { m_heading->setFocus(); });
    connect(m_heading, &Z_Sarfasl::KeyLost, this, [this] { m_boxes[6]->setFocus(); });
    connect(m_dates[0], &Z_Date::KeyLost, this, [this] { m_dates[1]->setFocus(); });
    connect(m_dates[1], &Z_Date::KeyLost, this, [this] { m_boxes[4]->setFocus(); });
    connect(m_dates[2], &Z_Date::KeyLost, this, [this] { m_dates[3]->setFocus(); });
    connect(m_dates[3], &Z_Date::KeyLost, this, [this] { m_boxes[5]->setFocus(); });
    connect(select, &QPushButton::clicked, this, &Gfrm_K_VCheck::cmdSelect_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void Gfrm_K_VCheck::formLoad()
{
    // Both date ranges start out as DoreStartDate to Today, ready for the moment their filter is
    // ticked.
    m_dates[0]->SetText(DoreStartDate);
    m_dates[2]->SetText(DoreStartDate);
    m_dates[1]->SetText(Today);
    m_dates[3]->SetText(Today);
    MDL_Fill_Combox(m_banks, FiscalConnection(), 0, BankAccountList);
    // No bank account is preselected, so ticking that filter asks for a deliberate choice.
    m_banks->setCurrentIndex(-1);
    m_states->setCurrentIndex(1);
    m_sort->setCurrentIndex(0);
    for (int i = 0; i < 7; ++i) {
        m_boxes[i]->setChecked(false);
        // Called directly because setChecked(false) on a box that is already clear emits no
        // toggled, and the inputs would stay enabled.
        tick(i);
    }
    FormBase::formLoad();
}

QWidget *Gfrm_K_VCheck::enterTarget(QObject *from) const
{
    // A check box leads to its first input while that is enabled, else to
    // the next box; the last box to the state list or the confirm button.
    for (int i = 0; i < 7; ++i) {
        if (from != m_boxes[i])
            continue;
        QWidget *first = m_inputs[i].value(0);
        if (first && first->isEnabled())
            return first;
        // With box 1 clear, Enter goes to box 2; with it ticked, to the first serial box. A clear
        // box 6 leads to the confirm button.
        return i < 6 ? static_cast<QWidget *>(m_boxes[i + 1]) : m_select;
    }
    if (from == m_text[0])
        return m_banks;
    if (from == m_banks)
        return m_boxes[1];
    if (from == m_text[1])
        return m_text[2];
    if (from == m_text[2])
        return m_boxes[2];
    if (from == m_text[3])
        return m_text[4];
    if (from == m_text[4])
        return m_boxes[3];
    if (from == m_states)
        return m_select;
    // Null means that this control has no place in the walk, and eventFilter leaves the key to the
    // base form.
    return nullptr;
}

bool Gfrm_K_VCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier; masking it lets both keys count, while
        // Shift or Ctrl with Enter does not.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QWidget *next = enterTarget(watched)) {
                // The typed number is looked up before the list opens, so the popup can show the
                // matching account. The focus moves on whatever the result.
                if (watched == m_text[0])
                    numberLeft();
                next->setFocus();
                if (next == m_banks)
                    m_banks->showPopup();
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

void Gfrm_K_VCheck::tick(int box)
{
    for (QWidget *w : std::as_const(m_inputs[box]))
        w->setEnabled(m_boxes[box]->isChecked());
}

bool Gfrm_K_VCheck::numberLeft()
{
    // Zero stands for nothing typed, and the choice in the list is left alone.
    if (LeadingValue(m_text[0]->text()) == 0)
        return true;
    return ChooseBankByTypedNumber(m_text[0], m_banks, FiscalConnection(), windowTitle());
}

bool Gfrm_K_VCheck::S_Data(ReceivedChecksSelection *selection)
{
    ReceivedCheckFilters f;
    f.bySerial = m_boxes[1]->isChecked();
    // The serial bounds are the boxes' numeric values, compared as texts.
    f.serialFrom = QString::number(number(m_text[1]));
    // Going through a number drops leading zeros: 00120 becomes "120".
    f.serialTo = QString::number(number(m_text[2]));
    f.byAmount = m_boxes[2]->isChecked();
    // Limits are copied even while their box is clear; the by... flags tell which filters count.
    f.amountFrom = number(m_text[3]);
    f.amountTo = number(m_text[4]);
    f.byReceiptDate = m_boxes[3]->isChecked();
    f.receiptFrom = m_dates[0]->Text();
    f.receiptTo = m_dates[1]->Text();
    f.byDueDate = m_boxes[4]->isChecked();
    f.dueFrom = m_dates[2]->Text();
    f.dueTo = m_dates[3]->Text();
    f.byState = m_boxes[6]->isChecked();
    // Without a current entry the name is empty rather than a leftover text.
    f.stateName = m_states->currentIndex() >= 0 ? m_states->currentText() : QString();
    f.byBankAccount = m_boxes[0]->isChecked();
    // Read only when ticked, because looking up the number can refuse and would then block a
    // report that does not use this filter.
    if (f.byBankAccount) {
        if (!numberLeft())
            return false;
        f.bankAccountId = idOf(ComboId(m_banks));
    }
    f.byPayer = m_boxes[5]->isChecked();
    if (f.byPayer) {
        f.payerAccount = idOf(m_payer->ID_H());
        f.payerSubHeading = idOf(m_heading->ID_SFH());
    }
    // Each case that does not return has to set this, as the focus call below uses it unchecked; a
    // new ReceivedChecksGap value needs its own case.
    QWidget *gap = nullptr;
    switch (SelectReceivedChecks(f, selection)) {
    case ReceivedChecksGap::None:
        return true;
    case ReceivedChecksGap::BankAccount:
        gap = m_banks;
        break;
    case ReceivedChecksGap::Payer:
        gap = m_payer;
        break;
    case ReceivedChecksGap::State:
        gap = m_states;
        break;
    }
    // The message is the same for each gap; the focus shows which input is meant.
    ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
    gap->setFocus();
    return false;
}

void Gfrm_K_VCheck::cmdSelect_Click()
{
    ReceivedChecksSelection selection;
    // Nothing more to say here: S_Data has already told the user what is lacking.
    if (!S_Data(&selection))
        return;
    // No sort choice gives an empty column name, so ReceivedChecksSortColumn is never asked for
    // position -1.
    const QString sort = m_sort->currentIndex() >= 0 ? ReceivedChecksSortColumn(m_sort->currentIndex()) : QString();
    QString title = windowTitle();
    PrintReceivedChecks(this, title, selection, sort);
}
