/*
 * Edits a date in three line edits for year, month and day. Keys, pastes and focus changes arrive
 * in eventFilter; a changed text goes on to boxChanged, which caps month and day, moves the focus
 * to the next box and emits Change. Leaving a box runs complete(), and leaving the whole control
 * then checks the date against the calendar. The flags m_typing, m_completing and settingText tell
 * boxChanged whether the user, the completion or the program wrote the text, so a new write to a
 * box must run under the right one.
 */
#include "ui/Z_Date.h"

#include "core/MessageService.h"
#include "core/PersianDate.h"
#include "core/PersianText.h"
#include "core/WorkingState.h"
#include "platform/SolarDateConverter.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerFrame.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {
const int MaxLen[3] = {4, 2, 2};
// Text is being set (by the host or a pasted date): a day beyond 31 is
// clamped as the control always did, not refused as a typed one is.
bool settingText = false;
const char *const Design[3] = {"1387", "01", "01"};

// Empty or unreadable text counts as 0, which the callers treat as a value below the range.
int numberOf(const QString &t)
{
    bool ok = false;
    const int v = NormalizedInput(t).toInt(&ok);
    return ok ? v : 0;
}

// A whole date as people paste it: year, month and day in digits of any
// script, parted by "/", "-" or a point. Empty when the text is no date.
QString pastedDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,4})[/.\\-](\\d{1,2})[/.\\-](\\d{1,2})$"));
    const QRegularExpressionMatch m = shape.match(NormalizedNumberText(text, false));
    if (!m.hasMatch())
        return {};
    // The parts are padded because SetText cuts the date by position: 1403-1-5 becomes 1403/01/05.
    return QStringLiteral("%1/%2/%3")
        .arg(m.captured(1).toInt(), 4, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3).toInt(), 2, 10, QLatin1Char('0'));
}
} // namespace

Z_Date::Z_Date(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Z_Date"));
    // The date reads year / month / day from the left, as it is written.
    setLayoutDirection(Qt::LeftToRight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_boxes[i]->setMaxLength(MaxLen[i]);
        m_boxes[i]->setAlignment(Qt::AlignCenter);
        // Set before textChanged is connected, so building the control runs no boxChanged and
        // emits no Change.
        m_boxes[i]->setText(QLatin1String(Design[i]));
        SetKeyFilter(m_boxes[i], KeyFilter::Digits);
        // Qt calls the filter installed last first, so this one sees a key before any filter
        // installed earlier on the box.
        m_boxes[i]->installEventFilter(this);
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this, i] { boxChanged(i); });
        row->addWidget(m_boxes[i], i == 0 ? 2 : 1);
        if (i < 2) {
            m_slashes[i] = new QLabel(QStringLiteral("/"), this);
            m_slashes[i]->setObjectName(ControlArrayName(QStringLiteral("Label1"), i));
            row->addWidget(m_slashes[i]);
        }
    }
    setFocusProxy(m_boxes[0]);
    // The three boxes are not the host window's TxT array.
    SetCompositeControl(this);
}

int Z_Date::CurrentYear()
{
    int year = Today.left(4).toInt();
    // An empty or unusable Today gives a year below 1250; the system date, converted to the
    // Persian calendar, then takes its place.
    if (year < 1250)
        year = DateConverter().gregorianToPersian(QDate::currentDate()).left(4).toInt();
    return year;
}

QString Z_Date::CompleteYear(const QString &typed, int thisYear)
{
    int year = thisYear;
    const int n = int(typed.size());
    if (n >= 4) {
        year = numberOf(typed);
    } else if (n > 0) {
        // The year nearest to this one that ends in the typed digits.
        int span = 1;
        for (int i = 0; i < n; ++i)
            span *= 10;
        // With thisYear 1403, 98 first gives 1498, which is past 1453, so 1398 is returned; 5
        // gives 1405 and stays. With thisYear 1387, 10 gives 1310, which is not above 1337, so it
        // becomes 1410. A tie goes to the later year: 53 in 1403 gives 1453.
        year = thisYear - thisYear % span + numberOf(typed);
        if (year > thisYear + span / 2)
            year -= span;
        else if (year <= thisYear - span / 2)
            year += span;
    }
    // This also covers a full four-digit entry: 1200 is replaced by thisYear.
    if (year < 1250)
        year = thisYear;
    return QString::number(year).rightJustified(4, QLatin1Char('0'));
}

QString Z_Date::Text() const
{
    return m_boxes[0]->text() + QLatin1Char('/') + m_boxes[1]->text() + QLatin1Char('/') + m_boxes[2]->text();
}

// Reads the year from the first four characters, the month from positions 5 and 6 and the day from
// the last two, so the date needs padded parts. The boxes are written one after another, so Change
// can go out several times, with a mixed date in between.
void Z_Date::SetText(const QString &date)
{
    // The rollback restores the flag on every way out; left set, it would turn a typed day beyond
    // 31 into 01 instead of refusing it.
    const QScopedValueRollback<bool> setting(settingText, true);
    const int y = numberOf(date.left(4));
    m_boxes[0]->setText(QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')));
    m_boxes[1]->setText(QStringLiteral("%1").arg(numberOf(date.mid(5, 2)), 2, 10, QLatin1Char('0')));
    m_boxes[2]->setText(QStringLiteral("%1").arg(numberOf(date.right(2)), 2, 10, QLatin1Char('0')));
    if (y < 1250)
        m_boxes[0]->setText(QString::number(CurrentYear()));
    const int m = numberOf(m_boxes[1]->text());
    if (m > 12)
        m_boxes[1]->setText(QStringLiteral("12"));
    else if (m < 1)
        m_boxes[1]->setText(QStringLiteral("01"));
}

bool Z_Date::Enabled() const
{
    return m_boxes[0]->isEnabled();
}

void Z_Date::SetEnabled(bool enabled)
{
    // The boxes are switched one by one as well as the widget, because Enabled() answers from the
    // year box.
    for (QLineEdit *b : m_boxes)
        b->setEnabled(enabled);
    setEnabled(enabled);
}

// Checks the three boxes together, which boxChanged cannot do for a single one: day 31 passes
// there, but month 07 has only 30 days.
bool Z_Date::IsValidDate(bool quiet)
{
    const bool ok = SolarDateConverter::isValidDate(numberOf(m_boxes[0]->text()), numberOf(m_boxes[1]->text()),
                                                    numberOf(m_boxes[2]->text()));
    if (!ok && !quiet) {
        ShowMessage(ZText::DateDayMissing, MessageType::Warning, ZText::Warning);
        m_boxes[2]->setFocus();
        m_boxes[2]->selectAll();
    }
    return ok;
}

int Z_Date::indexOf(QObject *o) const
{
    for (int i = 0; i < 3; ++i) {
        if (m_boxes[i] == o)
            return i;
    }
    return -1;
}

bool Z_Date::insideControl(QWidget *w) const
{
    return w && indexOf(w) >= 0;
}

void Z_Date::boxChanged(int index)
{
    QLineEdit *b = m_boxes[index];
    // Only the upper end is held while typing. A 0 must pass, as it is the first key of 01 to 09;
    // complete() deals with what is left of it.
    if (index == 1 && numberOf(b->text()) > 12) {
        b->setText(QStringLiteral("12"));
        b->selectAll();
        return; // the write ran these steps for the new text
    }
    if (index == 2 && numberOf(b->text()) > 31) {
        if (m_typing && !m_completing && !settingText) {
            // No month has that day: the key or the paste is refused, and said.
            b->setText(m_typedDay);
            ShowMessage(ZText::DateDayMissing, MessageType::Warning, ZText::Warning);
        } else {
            // Writing the box enters boxChanged again, and that inner call emits Change for the
            // corrected text.
            b->setText(QStringLiteral("01"));
            b->selectAll();
        }
        return;
    }
    // Remembers the last accepted day: after 3, a typed 5 makes 35, which is refused, and 3 is put
    // back.
    if (index == 2)
        m_typedDay = b->text();
    // The fourth digit of the year or the second of the month moves the focus on. In an active
    // window the box left is completed during setFocus, so before the Change below.
    if (m_typing && !m_completing && index < 2 && b->text().size() == b->maxLength() && m_boxes[index + 1]->isEnabled())
        m_boxes[index + 1]->setFocus();
    emit Change();
}

void Z_Date::complete(int index)
{
    m_completing = true;
    QLineEdit *b = m_boxes[index];
    if (index == 0) {
        b->setText(CompleteYear(b->text(), CurrentYear()));
    } else {
        // A 5 becomes 05. An empty box becomes 0 and then 01, and 00 ends as 01 too.
        QString t = b->text();
        if (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        if (t.size() < 2)
            t.append(QLatin1Char('1'));
        if (numberOf(t) == 0)
            t = QStringLiteral("01");
        if (t != b->text())
            b->setText(t);
    }
    m_completing = false;
}

bool Z_Date::eventFilter(QObject *watched, QEvent *event)
{
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    QLineEdit *b = m_boxes[index];
    switch (event->type()) {
    case QEvent::FocusIn:
        m_typing = true;
        // Selects from the third digit on, so typing over 1403 replaces 03 and keeps the century.
        if (index == 0)
            b->setSelection(2, 4);
        else
            b->selectAll();
        break;
    case QEvent::FocusOut: {
        QWidget *next = QApplication::focusWidget();
        // Moving between the three boxes is not leaving; only a focus that goes elsewhere, or to
        // no widget, ends the typing and has the whole date checked.
        const bool leavingControl = !insideControl(next) || next == b;
        complete(index);
        if (leavingControl) {
            // The refusal is queued because it shows a message and sets the focus, which should
            // not happen inside a focus change still under way. It checks again when it runs, so a
            // date corrected meanwhile brings no message. A disabled or hidden control loses the
            // focus without the user leaving it, so it is not checked.
            m_typing = false;
            // A day the month does not have is not handed to the host.
            if (!IsValidDate(true) && isEnabled() && isVisible())
                QMetaObject::invokeMethod(
                    this, [this] { IsValidDate(false); }, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        emit KeyDown(ke->key(), int(ke->modifiers()));
        if (ke->key() == Qt::Key_Escape) {
            PressHostExitOrCancel(this);
            return true;
        }
        // Entering a box puts the cursor at its end, so Left pressed at once in a full box goes to
        // the previous one. With the cursor elsewhere it moves within the text.
        if (ke->key() == Qt::Key_Left && index > 0 && b->cursorPosition() == b->maxLength()) {
            m_boxes[index - 1]->setFocus();
            return true;
        }
        if (ke->key() == Qt::Key_Right && index < 2 && b->cursorPosition() == 0) {
            m_boxes[index + 1]->setFocus();
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // Ctrl+Enter is passed on, as it is the key of the window's cmdOK and cmdSelect
            // buttons.
            if (ke->modifiers() & Qt::ControlModifier)
                return false;
            if (index < 2) {
                m_boxes[index + 1]->setFocus();
            } else {
                // Enter does not take the focus from the day box, so the completion that leaving
                // would run is done here, before the check. KeyLost goes out only for a date that
                // exists.
                complete(2);
                if (IsValidDate(false))
                    emit KeyLost();
            }
            return true;
        }
        if (ke->matches(QKeySequence::Paste)) {
            // A whole date goes into the three boxes, whichever box has the focus.
            const QString date = pastedDate(QGuiApplication::clipboard()->text());
            if (date.isEmpty())
                break; // the box's own filter takes it
            SetText(date);
            return true;
        }
        // KeyPress only informs the host; the key itself still goes on to the box.
        if (ke->text().size() == 1 && !(ke->modifiers() & Qt::ControlModifier))
            emit KeyPress(FilterDigitKey(ke->text().at(0)));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
