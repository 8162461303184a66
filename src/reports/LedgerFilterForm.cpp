/*
 * Gives ledger filter windows their shared parts: numbered options with inputs, Enter-key movement
 * between them, and the reading of ticked options into range and line terms. A derived form sets
 * the option indexes and builds its inputs with numberPair, voucherNumbers, datePair and
 * stateList, handing them to addOption. The check boxes and their first inputs sit in two lists
 * under the same index, which ticked and eventFilter both rely on. An unticked option leaves its
 * term untouched, so the caller's defaults hold.
 */
#include "reports/LedgerFilterForm.h"

#include "core/Connections.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "reports/LedgerReportTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Reads an optional sign and the digits after it, and stops at the first other character: "12a3"
// gives 12, "-5x" gives -5. Empty text, a lone sign, or a number too large for 64 bits gives 0,
// because toLongLong returns 0 when it fails.
qint64 LeadingNumber(const QString &text)
{
    const QString t = ToAsciiDigits(text).trimmed();
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toLongLong();
}

LedgerFilterForm::LedgerFilterForm(const QString &name, const QString &caption, QWidget *parent)
    : FormBase(parent)
    , m_periodUse(caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    m_options = new QGridLayout;
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblSanad"));
    // The select and exit buttons are made here but not placed; the derived form puts them in its
    // own layout and connects the select button.
    m_select = new QPushButton(LedgerText::Select, this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_exit = new QPushButton(LedgerText::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    connect(m_exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_options);
    layout->addWidget(m_notice);
}

void LedgerFilterForm::formLoad()
{
    FormBase::formLoad();
    // A form without a date option has no date boxes, hence the two tests.
    if (m_dateFrom)
        m_dateFrom->SetText(DoreStartDate);
    if (m_dateTo)
        m_dateTo->SetText(Today);
    m_notice->setText(TempSanadNotice(FiscalConnection()));
}

QCheckBox *LedgerFilterForm::addOption(int index, const QString &caption, const QList<QWidget *> &inputs)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(ControlArrayName(QStringLiteral("CheBox"), index));
    // Taken before anything is added, the row count points at a free row, so options appear in the
    // order of the calls and not of their indexes.
    const int row = m_options->rowCount();
    m_options->addWidget(box, row, 0);
    if (!inputs.isEmpty()) {
        auto *holder = new QWidget(this);
        auto *h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *w : inputs) {
            h->addWidget(w);
            // Inputs start disabled to match the unticked box. A caller that ticks the box after
            // addOption returns enables them through the toggled signal below.
            SetControlEnabled(w, false);
        }
        h->addStretch();
        m_options->addWidget(holder, row, 1);
        connect(box, &QCheckBox::toggled, this, [inputs](bool on) {
            for (QWidget *w : inputs)
                SetControlEnabled(w, on);
        });
    }
    // Both lists grow together, with nulls in the gaps, so options may be added in any order:
    // adding index 4 first leaves 0 to 3 null. Readers of m_boxes must test for null.
    while (m_boxes.size() <= index) {
        m_boxes << nullptr;
        m_firstInputs << nullptr;
    }
    m_boxes[index] = box;
    m_firstInputs[index] = inputs.isEmpty() ? nullptr : inputs.first();
    box->setProperty("mvOwnEnter", true);
    box->installEventFilter(this);
    return box;
}

// The two boxes are named from `from` upward, so 4 gives 4 and 5. The holder returned counts as a
// single input for addOption, while the boxes come back through `first` and `second`.
QWidget *LedgerFilterForm::numberPair(int from, int maxLength, QLineEdit **first, QLineEdit **second)
{
    auto *holder = new QWidget(this);
    auto *h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    QLineEdit *boxes[2];
    for (int i = 0; i < 2; ++i) {
        h->addWidget(new QLabel(i == 0 ? LedgerText::From : LedgerText::To, holder));
        boxes[i] = new QLineEdit(holder);
        boxes[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), from + i));
        boxes[i]->setMaxLength(maxLength);
        SetKeyFilter(boxes[i], KeyFilter::Digits);
        h->addWidget(boxes[i]);
    }
    *first = boxes[0];
    *second = boxes[1];
    return holder;
}

// Unlike a plain number pair, these boxes are kept in members and watched by eventFilter, which
// gives Enter its picker and its path onward.
QWidget *LedgerFilterForm::voucherNumbers(int from, int maxLength)
{
    QWidget *holder = numberPair(from, maxLength, &m_numFrom, &m_numTo);
    for (QLineEdit *box : {m_numFrom, m_numTo}) {
        box->setProperty("mvOwnEnter", true);
        box->installEventFilter(this);
    }
    return holder;
}

namespace {

// Enter held with Shift, Ctrl or Alt does not count, and is left to the base form.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

// The first control of an input that takes the focus: the input itself, or
// the first such control inside a pair's holder.
QWidget *focusTarget(QWidget *input)
{
    // A pair's holder is a plain widget that takes no focus, so the search goes on inside it,
    // where the labels are passed over too. An option without inputs gives null, which the caller
    // tests.
    if (!input || input->focusPolicy() != Qt::NoFocus || input->focusProxy())
        return input;
    const QList<QWidget *> inside = input->findChildren<QWidget *>();
    for (QWidget *w : inside)
        if ((w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            return w;
    return input;
}

} // namespace

void LedgerFilterForm::focusNextOption(int index)
{
    // The search does not wrap: after the last option the focus goes to m_afterOptions, or to the
    // select button where none is set.
    for (int i = index + 1; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)) {
            m_boxes.at(i)->setFocus();
            return;
        }
    }
    (m_afterOptions ? m_afterOptions : static_cast<QWidget *>(m_select))->setFocus();
}

// Handles Enter for the option boxes and the two voucher number boxes; other events go on to
// FormBase. Returning true ends the key press here, so the base does not move the focus a second
// time.
bool LedgerFilterForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *optionBox = qobject_cast<QCheckBox *>(watched);
    if (isEnter(event) && optionBox) {
        const int option = m_boxes.indexOf(optionBox);
        if (option >= 0) {
            QWidget *input = focusTarget(m_firstInputs.at(option));
            // A ticked option leads into its first input, with a list dropped down at once. An
            // unticked one is skipped, since its inputs are disabled and could not take the focus.
            if (ticked(option) && input) {
                input->setFocus();
                if (auto *list = qobject_cast<QComboBox *>(input))
                    list->showPopup();
            } else {
                focusNextOption(option);
            }
            return true;
        }
    }
    if (isEnter(event) && watched && (watched == m_numFrom || watched == m_numTo)) {
        auto *box = static_cast<QLineEdit *>(watched);
        // An empty box is filled and keeps the focus; as even "0" is text, the next Enter moves
        // on. From the first box it goes to the second, and from there to m_afterNumbers or the
        // next option.
        if (box->text().isEmpty()) {
            // The voucher list as a picker; nothing chosen gives 0.
            const qint64 picked = VoucherTools().pickSanad ? VoucherTools().pickSanad(this) : 0;
            box->setText(QString::number(picked));
        } else if (box == m_numFrom) {
            m_numTo->setFocus();
        } else if (m_afterNumbers) {
            m_afterNumbers->setFocus();
        } else {
            focusNextOption(m_numberBox);
        }
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

// The names are fixed at 0 and 1 with no starting index, so a second pair in the same form would
// repeat them.
QWidget *LedgerFilterForm::datePair(Z_Date **first, Z_Date **second)
{
    auto *holder = new QWidget(this);
    auto *h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        h->addWidget(new QLabel(i == 0 ? LedgerText::From : LedgerText::To, holder));
        auto *d = new Z_Date(holder);
        d->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
        h->addWidget(d);
        (i == 0 ? *first : *second) = d;
    }
    return holder;
}

QComboBox *LedgerFilterForm::stateList(int index)
{
    auto *c = new QComboBox(this);
    c->setObjectName(ControlArrayName(QStringLiteral("Combox"), index));
    // The order matters: readLines works out the state from the position in this list.
    c->addItems({LedgerText::Definitive, LedgerText::Permanent});
    c->setCurrentIndex(0);
    return c;
}

bool LedgerFilterForm::ticked(int index) const
{
    // An index out of range or never filled counts as unticked, so a derived form may lack an
    // option without further tests.
    return index >= 0 && index < m_boxes.size() && m_boxes.at(index) && m_boxes.at(index)->isChecked();
}

bool LedgerFilterForm::readRange(RangeTerms &range) const
{
    if (ticked(m_numberBox)) {
        range.byNumber = true;
        // An empty number box reads as 0. The order of the two ends is not checked here, and the
        // function has no failing case.
        range.numberFrom = LeadingNumber(m_numFrom->text());
        range.numberTo = LeadingNumber(m_numTo->text());
    }
    if (ticked(m_dateBox)) {
        range.byDate = true;
        range.dateFrom = m_dateFrom->Text();
        range.dateTo = m_dateTo->Text();
    }
    return true;
}

bool LedgerFilterForm::readLines(LineTerms &lines) const
{
    // The list position is shifted by two: the first entry gives state 2, the second 3.
    if (ticked(m_stateBox))
        lines.state = m_state->currentIndex() + 2;
    if (ticked(m_projectBox))
        lines.project = m_project->ID_Pr().toLongLong();
    if (ticked(m_hazineBox))
        lines.costCentre = m_hazine->ID_Hz().toLongLong();
    // A ticked project or cost centre with nothing usable chosen is refused here: the user gets a
    // message, the focus goes to the control concerned, and the caller must stop on false.
    switch (CheckTerms(lines)) {
    case TermsProblem::None:
        return true;
    case TermsProblem::NoProject:
        ShowMessage(LedgerText::ChooseProject, MessageType::Warning, windowTitle());
        m_project->setFocus();
        return false;
    case TermsProblem::NoCostCentre:
        ShowMessage(LedgerText::ChooseCostCentre, MessageType::Warning, windowTitle());
        m_hazine->setFocus();
        return false;
    }
    return true;
}
