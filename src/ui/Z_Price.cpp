#include "ui/Z_Price.h"

#include "core/PersianDate.h"
#include "platform/NumberToWords.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerFrame.h"
#include "ui/TypedNumber.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// The box text without its group separators and sign; `negative` tells the sign.
QString unsignedText(const QString &text, const QString &separator, bool *negative)
{
    QString t = text.trimmed();
    if (!separator.isEmpty() && separator != QLatin1String(","))
        t.remove(separator);
    *negative = t.startsWith(QLatin1Char('-'));
    return *negative ? t.mid(1) : t;
}

// The whole-number value of a box text (digits of any script, grouped or
// not), rounded to whole rials; 0 for a text that is no number.
qint64 wholeValue(const QString &text, const QString &separator)
{
    bool negative = false;
    const TypedNumber n = ReadTypedNumber(unsignedText(text, separator, &negative));
    if (!n.isNumber())
        return 0;
    try {
        const qint64 v = RoundAmount(n.value);
        return negative ? -v : v;
    } catch (const std::overflow_error &) {
        return 0;
    }
}

bool isNoNumber(const QString &text, const QString &separator)
{
    bool negative = false;
    return ReadTypedNumber(unsignedText(text, separator, &negative)).kind == NumberText::NotANumber;
}

// Whether the box text is a number with a fraction of a rial.
bool hasFraction(const QString &text, const QString &separator)
{
    bool negative = false;
    const TypedNumber n = ReadTypedNumber(unsignedText(text, separator, &negative));
    return n.isNumber() && n.value != std::floor(n.value);
}

QString bareDigits(qint64 v)
{
    return v == 0 ? QString() : QString::number(v);
}
} // namespace

Z_Price::Z_Price(QWidget *parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Z_Price"));
    setLayoutDirection(Qt::RightToLeft);
    m_box->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_box->setAlignment(Qt::AlignRight);
    m_box->setLayoutDirection(Qt::LeftToRight); // digits and separators read left to right
    m_box->setMaxLength(15);
    // Typed and pasted amounts are read one way: digits of every script,
    // "٫" and "/" as the point; the field has its own leave check.
    SetKeyFilter(m_box, KeyFilter::Quantity, false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_box);
    setFocusProxy(m_box);
    // Its box is not the host window's TxT(0).
    SetCompositeControl(this);
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::textChanged, this, [this] {
        // Amounts are whole rials: a fraction is rounded in the box itself,
        // so that the box always shows the amount it holds.
        if (hasFraction(m_box->text(), m_separator)) {
            m_box->setText(QString::number(wholeValue(m_box->text(), m_separator)));
            return; // the write ran these steps for the rounded text
        }
        recompute();
        emit Change();
    });
}

void Z_Price::recompute()
{
    m_amount = wholeValue(m_box->text(), m_separator);
}

void Z_Price::SetPrice(double value)
{
    qint64 v = 0;
    try {
        v = RoundAmount(value);
    } catch (const std::overflow_error &) {
        v = 0;
    }
    m_box->setText(FormatAmount(v, m_separator));
    m_amount = v;
}

QString Z_Price::Text() const
{
    return m_box->text();
}

void Z_Price::SetText(const QString &text)
{
    m_box->setText(text);
}

bool Z_Price::Locked() const
{
    return m_box->isReadOnly();
}

void Z_Price::SetLocked(bool locked)
{
    m_box->setReadOnly(locked);
}

bool Z_Price::Enabled() const
{
    return m_box->isEnabled();
}

void Z_Price::SetEnabled(bool enabled)
{
    m_box->setEnabled(enabled);
}

QString Z_Price::Horof()
{
    m_words = WordsConverter().convert(QString::number(m_amount < 0 ? -m_amount : m_amount), 1);
    return m_words;
}

void Z_Price::appendZeros(int count)
{
    // A locked or disabled field is not changed, and the amount never grows
    // beyond the field's twelve digits.
    if (m_box->isReadOnly() || !m_box->isEnabled())
        return;
    const QString digits = m_box->text();
    if (digits.size() + count > MaxDigits)
        return;
    m_box->setText(digits + QString(count, QLatin1Char('0')));
    m_box->setCursorPosition(m_box->text().size());
}

bool Z_Price::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!isNoNumber(m_box->text(), m_separator)) {
            m_box->setText(bareDigits(wholeValue(m_box->text(), m_separator)));
            m_box->setMaxLength(MaxDigits);
        }
        TxTSelect(m_box);
        break;
    case QEvent::FocusOut:
        TxTUnSelect(m_box);
        // Text that is no number is said and kept, with the focus back.
        if (isNoNumber(m_box->text(), m_separator)) {
            if (!m_checking && LeavesForAnotherField(m_box, static_cast<QFocusEvent *>(event))) {
                m_checking = true;
                CheckNumberBox(m_box);
                m_checking = false;
            }
            break;
        }
        m_box->setMaxLength(15);
        m_box->setText(FormatAmount(m_amount));
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        emit KeyDown(ke->key(), int(ke->modifiers()));
        if (ke->key() == Qt::Key_Escape) {
            PressHostExitOrCancel(this);
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (ke->modifiers() & Qt::ControlModifier)
                return false;
            if (!m_checkOnEnter || m_amount > 0)
                emit KeyLost();
            return true;
        }
        if (ke->text().size() != 1 || (ke->modifiers() & Qt::ControlModifier))
            return false;
        const QChar typed = ke->text().at(0);
        emit KeyPress(typed);
        if (typed == QLatin1Char('+')) {
            appendZeros(3);
            return true;
        }
        if (typed == QLatin1Char('-')) {
            appendZeros(2);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
