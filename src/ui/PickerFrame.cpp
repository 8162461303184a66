#include "ui/PickerFrame.h"

#include "core/PersianText.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void PressHostExitOrCancel(QWidget *field)
{
    QWidget *host = field ? field->window() : nullptr;
    if (!host)
        return;
    auto find = [host](const QString &name) -> QAbstractButton * {
        const auto buttons = host->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons) {
            if (b->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return b;
        }
        return nullptr;
    };
    if (QAbstractButton *exit = find(QStringLiteral("cmdExit")); exit && exit->isEnabled()) {
        exit->click();
        return;
    }
    if (QAbstractButton *cancel = find(QStringLiteral("cmdCancel")); cancel && cancel->isEnabled())
        cancel->click();
}

QChar FilterDigitKey(QChar c)
{
    if (c.unicode() <= 26 || c.unicode() == 127)
        return c;
    const int d = DigitOf(c);
    return d >= 0 ? QChar(char16_t(u'0' + d)) : QChar();
}

PickerFrame::PickerFrame(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_code(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_finder(new QToolButton(this))
{
    setLayoutDirection(Qt::RightToLeft);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_name->setObjectName(QStringLiteral("TxTNorek"));
    m_finder->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), 0));
    m_finder->setText(ZText::FinderCaption);
    m_finder->setFocusPolicy(Qt::NoFocus);
    m_code->setAlignment(Qt::AlignRight);
    // At the right whatever the text's own direction: a plain right
    // alignment turns to the left for a Persian name.
    m_name->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::ClickFocus);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Right to left: caption, code, name (stretching), finder.
    row->addWidget(m_label);
    row->addWidget(m_code);
    row->addWidget(m_name, 1);
    row->addWidget(m_finder);
    setFocusProxy(m_code);
    // The inner boxes are not the host window's TxT array, and Enter in the
    // code box follows the picker's rule, not the window's.
    SetCompositeControl(this);

    // Typed and pasted codes are read one way; what is no code is refused
    // when the box is left.
    SetKeyFilter(m_code, KeyFilter::Digits);
    m_code->installEventFilter(this);
    connect(m_finder, &QToolButton::clicked, this, [this] { finder(); });
    // A long name shows its start (or, for a path of names, its end) in the
    // box, and stays readable whole as the tooltip of the code and the finder.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_nameEnd)
            m_name->end(false);
        else
            m_name->home(false);
        m_code->setToolTip(t);
        m_finder->setToolTip(t);
    });
}

QFont PickerFrame::Font() const
{
    return m_name->font();
}

void PickerFrame::setNameFont(const QFont &font)
{
    m_name->setFont(font);
}

bool PickerFrame::Enabled() const
{
    return m_code->isEnabled();
}

void PickerFrame::SetEnabled(bool enabled)
{
    m_code->setEnabled(enabled);
    m_finder->setEnabled(enabled);
    m_label->setEnabled(enabled);
}

QString PickerFrame::Text() const
{
    return m_name->text();
}

void PickerFrame::SetText(const QString &text)
{
    m_name->setText(text);
}

QString PickerFrame::Caption() const
{
    return m_label->text();
}

void PickerFrame::SetCaption(const QString &caption)
{
    m_label->setText(caption);
}

void PickerFrame::Claer()
{
    m_code->clear();
    m_name->clear();
}

void PickerFrame::enterPressed()
{
    if (m_code->text().isEmpty())
        finder();
    else
        emit KeyLost();
}

qint64 PickerFrame::codeValue() const
{
    return PickerData::leadingNumber(m_code->text());
}

qint64 PickerFrame::putCode(const QVariant &code)
{
    m_code->setText(code.isValid() && !code.isNull() ? code.toString() : QString());
    return codeValue();
}

void PickerFrame::finishFinder()
{
    if (codeValue() > 0) {
        lookupTypedCode();
        emit KeyLost();
    }
}

void PickerFrame::takeFinderAnswer(const QString &code)
{
    m_code->setText(code);
    finishFinder();
}

void PickerFrame::highlight(bool on)
{
    if (on)
        TxTSelect(m_code);
    else
        TxTUnSelect(m_code);
}

void PickerFrame::leaveStep()
{
    highlight(false);
    if (codeValue() > 0)
        lookupTypedCode();
    else
        m_name->clear();
    if (m_name->text().isEmpty())
        noSelection();
}

QWidget *PickerFrame::hostWindow() const
{
    return window();
}

bool PickerFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_code)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        highlight(true);
        focusEntered();
        break;
    case QEvent::FocusOut:
        leaveStep();
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (ke->modifiers() & Qt::ControlModifier)
                return false; // Ctrl+Enter belongs to the window's hot keys
            enterPressed();
            return true;
        }
        if (ke->key() == Qt::Key_F4) {
            finder();
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            PressHostExitOrCancel(this);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
