#include "inventory/stock/Gfrm_A_SodKala.h"

#include "core/DataAccess.h"
#include "core/WorkingState.h"
#include "inventory/stock/SalesReportKinds.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/Z_Date.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = SalesReportTexts;

TextRange TextRangeOf(bool on, const QString &from, const QString &to)
{
    return {on, from.trimmed(), to.trimmed()};
}

NumberRange NumberRangeOf(bool on, const QString &from, const QString &to)
{
    return {on, qint64(LeadingValue(from)), qint64(LeadingValue(to)), !to.trimmed().isEmpty()};
}

bool PickItemCode(QWidget *owner, QLineEdit *box)
{
    const auto &select = Inventory().SelectKala;
    if (!select)
        return false;
    QString code = box->text();
    QVariant id;
    if (select(owner, code, id, 0) != -1)
        return false;
    box->setText(code);
    return true;
}

Gfrm_A_SodKala::Gfrm_A_SodKala(QWidget *parent)
    : FormBase(parent)
    , m_periodUse(T::ProfitCaption)
{
    setObjectName(QStringLiteral("Gfrm_A_SodKala"));
    setWindowTitle(T::ProfitCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout(this);
    const QString captions[3] = {T::ItemCodeBox, T::InvoiceNumberBox, T::SaleDateBox};
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new QCheckBox(captions[i], this);
        m_boxes[i]->setObjectName(ControlArrayName(QStringLiteral("CheBox"), i));
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i] { tick(i); });
    }
    for (int i = 0; i < 4; ++i) {
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_text[i]->setMaxLength(15);
        SetKeyFilter(m_text[i], KeyFilter::Date);
    }
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new Z_Date(this);
        m_dates[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    m_select = new QPushButton(T::Confirm, this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    auto *report = new QPushButton(T::ItemTotals, this);
    report->setObjectName(QStringLiteral("cmdReport"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *b : {m_select, report, exit})
        b->setAutoDefault(false);

    const auto range = [&](int box, QWidget *from, QWidget *to) {
        auto *a = new QLabel(T::From, this);
        auto *b = new QLabel(T::To, this);
        grid->addWidget(m_boxes[box], box, 0);
        grid->addWidget(a, box, 1);
        grid->addWidget(from, box, 2);
        grid->addWidget(b, box, 3);
        grid->addWidget(to, box, 4);
        m_inputs[box] = {from, to, a, b};
    };
    range(0, m_text[0], m_text[1]);
    range(1, m_text[2], m_text[3]);
    range(2, m_dates[0], m_dates[1]);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(report);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 3, 0, 1, 5);

    for (QWidget *w : std::initializer_list<QWidget *>{m_boxes[0], m_boxes[1], m_boxes[2], m_text[0], m_text[1],
                                                      m_text[2], m_text[3]}) {
        w->setProperty("mvOwnEnter", true);
        w->installEventFilter(this);
    }
    connect(m_select, &QPushButton::clicked, this, [this] { S_Data(0); });
    connect(report, &QPushButton::clicked, this, [this] { S_Data(-1); });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void Gfrm_A_SodKala::formLoad()
{
    // The working period's start, not a fixed year.
    m_dates[0]->SetText(DoreStartDate);
    m_dates[1]->SetText(Today);
    for (int i = 0; i < 3; ++i) {
        m_boxes[i]->setChecked(false);
        tick(i);
    }
    FormBase::formLoad();
    m_boxes[1]->setFocus();
}

void Gfrm_A_SodKala::tick(int box)
{
    for (QWidget *w : std::as_const(m_inputs[box]))
        w->setEnabled(m_boxes[box]->isChecked());
}

ProfitFilter Gfrm_A_SodKala::filter() const
{
    ProfitFilter f;
    f.itemCode = TextRangeOf(m_boxes[0]->isChecked(), m_text[0]->text(), m_text[1]->text());
    f.invoiceNumber = NumberRangeOf(m_boxes[1]->isChecked(), m_text[2]->text(), m_text[3]->text());
    f.date = TextRangeOf(m_boxes[2]->isChecked(), m_dates[0]->Text(), m_dates[1]->Text());
    return f;
}

void Gfrm_A_SodKala::S_Data(int mode)
{
    ProfitRequest r;
    r.filter = filter();
    ShowSodKala(this, r, mode);
}

QWidget *Gfrm_A_SodKala::enterTarget(QObject *from) const
{
    if (from == m_boxes[0])
        return m_text[0]->isEnabled() ? m_text[0] : static_cast<QWidget *>(m_boxes[1]);
    if (from == m_boxes[1])
        return m_text[2]->isEnabled() ? m_text[2] : static_cast<QWidget *>(m_boxes[2]);
    if (from == m_boxes[2])
        return m_dates[0]->isEnabled() ? static_cast<QWidget *>(m_dates[0]->box(0)) : m_select;
    // A box moves on only when it holds something.
    const QWidget *next[4] = {m_text[1], m_boxes[1], m_text[3], m_boxes[2]};
    for (int i = 0; i < 4; ++i)
        if (from == m_text[i])
            return m_text[i]->text().isEmpty() ? nullptr : const_cast<QWidget *>(next[i]);
    return nullptr;
}

bool Gfrm_A_SodKala::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            for (int i = 0; i < 2; ++i)
                if (watched == m_text[i] && m_text[i]->text().isEmpty())
                    PickItemCode(this, m_text[i]);
            if (QWidget *next = enterTarget(watched))
                next->setFocus();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
