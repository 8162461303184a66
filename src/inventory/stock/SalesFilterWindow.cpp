/*
 * Builds the frame of a report filter window: rows of check boxes that switch their inputs on and
 * off, four text boxes, and a confirm button. A derived window adds its rows through the add
 * methods and places the text boxes itself. Each check box shares one index with its inputs and
 * its grid row, and tick uses that index to enable them. An event filter on the walked inputs
 * turns Enter into a step to the next useful control, opening the item picker on an empty code
 * box.
 */
#include "inventory/stock/SalesFilterWindow.h"

#include "inventory/stock/engine/SalesReportTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/Z_Date.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace T = SalesReportTexts;

void AddTextRange(RangeFilter &f, bool on, const QString &column, const QString &from, const QString &to)
{
    if (on)
        f.text(column, from.trimmed(), to.trimmed());
}

void AddNumberRange(RangeFilter &f, bool on, const QString &column, const QString &from, const QString &to)
{
    if (!on)
        return;
    const qint64 a = qint64(RangeBoxNumber(from));
    // An empty upper box means a single value, not an open end: from 5 with nothing in the other
    // box asks for 5 to 5, while 5 and 9 ask for 5 to 9.
    f.amount(column, a, to.trimmed().isEmpty() ? a : qint64(RangeBoxNumber(to)));
}

SalesFilterWindow::SalesFilterWindow(const QString &name, const QString &caption, QWidget *parent)
    : FormBase(parent)
    , m_periodUse(caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    m_grid = new QGridLayout(this);
    // The first two boxes never get shorter than the others: a code length of 20 gives 20
    // characters, one of 8 still gives 15.
    for (int i = 0; i < 4; ++i) {
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        // TxT(0) and TxT(1) hold item codes, of the period's full length.
        m_text[i]->setMaxLength(i < 2 ? std::max(15, ItemCodeBoxLength()) : 15);
        SetKeyFilter(m_text[i], KeyFilter::Date);
        walkOnEnter(m_text[i]);
    }
    m_select = new QPushButton(T::Confirm, this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_select->setAutoDefault(false);
}

int SalesFilterWindow::addBox(const QString &caption, const QList<QWidget *> &inputs)
{
    // The number of boxes so far serves as index and grid row at once, so add the check boxes
    // before addRow and addButtons, which append below. After three boxes and one addRow, a fourth
    // box would land on row 3, on top of that added row.
    const int row = int(m_boxes.size());
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(ControlArrayName(QStringLiteral("CheBox"), row));
    m_boxes << box;
    m_inputs << inputs;
    m_grid->addWidget(box, row, 0);
    connect(box, &QCheckBox::toggled, this, [this, row] { tick(row); });
    walkOnEnter(box);
    return row;
}

void SalesFilterWindow::addRange(const QString &caption, QWidget *from, QWidget *to)
{
    auto *a = new QLabel(T::From, this);
    auto *b = new QLabel(T::To, this);
    // The two labels count as inputs, so they grey out along with the boxes they name.
    const int row = addBox(caption, {from, to, a, b});
    m_grid->addWidget(a, row, 1);
    m_grid->addWidget(from, row, 2);
    m_grid->addWidget(b, row, 3);
    m_grid->addWidget(to, row, 4);
}

void SalesFilterWindow::addSingle(const QString &caption, QWidget *input)
{
    // The input spans columns 1 to 4, the width addRange uses for its two labels and two boxes.
    m_grid->addWidget(input, addBox(caption, {input}), 1, 1, 4);
}

void SalesFilterWindow::addRow(QWidget *label, QWidget *input)
{
    const int row = m_grid->rowCount();
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(input, row, 1, 1, 4);
}

void SalesFilterWindow::addButtons(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    m_grid->addLayout(row, m_grid->rowCount(), 0, 1, 5);
}

void SalesFilterWindow::untickAll()
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->setChecked(false);
        // setChecked sends toggled only when the state changes. A box that was already unticked
        // would leave its inputs enabled, so tick is called directly.
        tick(i);
    }
}

void SalesFilterWindow::walkOnEnter(QWidget *w)
{
    w->setProperty("mvOwnEnter", true);
    w->installEventFilter(this);
}

void SalesFilterWindow::tick(int box)
{
    for (QWidget *w : std::as_const(m_inputs[box]))
        w->setEnabled(m_boxes[box]->isChecked());
}

// Finds where Enter leads from a control; null means the focus stays. A ticked box leads to its
// first input, an unticked one to the next box, and the last to the confirm button. With three
// unticked boxes, Enter goes from 0 to 1, to 2, to confirm.
QWidget *SalesFilterWindow::enterTarget(QObject *from) const
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (from != m_boxes[i])
            continue;
        QWidget *first = m_inputs[i].value(0);
        if (first && first->isEnabled()) {
            // A date is made of several boxes, so the focus goes to its first one and not to the
            // control around them.
            if (auto *date = qobject_cast<Z_Date *>(first))
                return date->box(0);
            return first;
        }
        return i + 1 < m_boxes.size() ? static_cast<QWidget *>(m_boxes[i + 1]) : m_select;
    }
    // A box moves on only when it holds something.
    QWidget *const next[4] = {m_text[1], m_boxes.value(1), m_text[3], m_boxes.value(2)};
    for (int i = 0; i < 4; ++i)
        if (from == m_text[i])
            return m_text[i]->text().isEmpty() ? nullptr : next[i];
    // Any other walked input (a list) leads to the confirm button.
    return m_select;
}

bool SalesFilterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries its own modifier, which is masked out so that it counts as
        // plain Enter; Shift or Ctrl with Enter goes on to the base class.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // An empty item-code box: the item tree, whose pick fills it.
            const auto &select = Inventory().SelectKala;
            for (int i = 0; i < 2; ++i) {
                if (watched != m_text[i] || !m_text[i]->text().isEmpty() || !select)
                    continue;
                QString code;
                QVariant id;
                // The picker's -1 means an item was chosen. The box then holds text and
                // enterTarget moves on; without a choice it is still empty and keeps the focus.
                if (select(this, code, id, 0) == -1)
                    m_text[i]->setText(code);
            }
            if (QWidget *next = enterTarget(watched))
                next->setFocus();
            // The key is used up even when there is nowhere to go, so Enter on an empty box does
            // nothing further in the window.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
