/*
 * Draws one solar month on a fixed grid of cells and optionally returns a picked day. The
 * constructor only builds widgets; L_Data does the reading, first from formLoad and then from the
 * month buttons, and refills the same cells each time. Mouse events from cells and their labels
 * arrive in eventFilter, which finds the cell and passes it to clickCell. m_selCell and m_selDate
 * follow the last click, while m_picked is set only by a double click in pick mode.
 * PickTaghvimDate wraps the whole run, from the caller's date to the returned one.
 */
#include "treasury/checks/frmK_Taghvim.h"

#include "core/PersianDate.h"
#include "core/WorkingState.h"
#include "platform/SolarDateConverter.h"
#include "reports/CurrentPrinter.h"
#include "reports/frmPrint.h"
#include "treasury/checks/TreasuryTexts.h"
#include "treasury/checks/engine/Taghvim.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TreasuryTexts;

namespace {

const QColor OrdinaryDay(255, 255, 192);
const QColor Friday(255, 128, 128);
const QColor Selected(255, 224, 192);
const QColor Navy(0, 0, 128);

// Cells run in rows of seven from index 0, so Friday is the last column: 6, 13, 20, 27 and 34.
bool isFriday(int index)
{
    return index % 7 == 6;
}

void setBack(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Without auto fill a plain child widget would not paint its own palette background, and the
    // colour would not show.
    w->setAutoFillBackground(true);
}

void setFore(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// Pads with zeros to the fixed ten-character form that PickTaghvimDate slices by position: 1402,
// 3, 7 gives "1402/03/07".
QString dateText(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

frmK_Taghvim::frmK_Taghvim(Database &db, int year, int month, int day, int mode, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_openYear(year)
    , m_openMonth(month)
    , m_openDay(day)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("frmK_Taghvim"));
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    for (int c = 0; c < 7; ++c) {
        auto *caption = new QLabel(WeekDays[c], this);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, c);
    }
    QFont figures(QStringLiteral("Traffic"));
    // Index i names the same day cell in m_cells, m_day, m_monthName, m_received and m_issued, so
    // the five lists must grow together.
    for (int i = 0; i < CellCount; ++i) {
        auto *cell = new QFrame(this);
        cell->setObjectName(ControlArrayName(QStringLiteral("PicT"), i));
        cell->setMinimumSize(93, 89);
        auto *day = new QLabel(cell);
        day->setObjectName(ControlArrayName(QStringLiteral("lblRoz"), i));
        auto *name = new QLabel(cell);
        name->setObjectName(ControlArrayName(QStringLiteral("lblMah"), i));
        auto *received = new QLabel(cell);
        received->setObjectName(ControlArrayName(QStringLiteral("lblBes"), i));
        auto *issued = new QLabel(cell);
        issued->setObjectName(ControlArrayName(QStringLiteral("lblBed"), i));
        for (QLabel *l : {day, received, issued}) {
            // Figures read left to right inside a right-to-left window.
            l->setLayoutDirection(Qt::LeftToRight);
            l->setFont(figures);
        }
        setFore(received, QColor(0, 128, 0));
        setFore(issued, QColor(255, 0, 0));
        auto *top = new QHBoxLayout;
        top->addWidget(day);
        top->addStretch();
        top->addWidget(name);
        auto *box = new QVBoxLayout(cell);
        box->setContentsMargins(2, 0, 2, 2);
        box->addLayout(top);
        box->addWidget(received);
        box->addWidget(issued);
        box->addStretch();
        // The labels cover parts of the cell, so they are watched as well; cellOf leads a click on
        // any of them back to its cell.
        for (QObject *o : std::initializer_list<QObject *>{cell, day, name, received, issued})
            o->installEventFilter(this);
        m_cells << cell;
        m_day << day;
        m_monthName << name;
        m_received << received;
        m_issued << issued;
        // Row 0 holds the weekday captions. Cell 0 lands in row 1, column 0, and cell 37 in row 1
        // + 37 / 7 = 6, column 37 % 7 = 2, which leaves columns 3 to 6 free for the totals.
        grid->addWidget(cell, 1 + i / 7, i % 7);
    }
    // The month's totals stand where the sixth row has no cells.
    auto *totals = new QGridLayout;
    m_monthReceived = new QLabel(this);
    m_monthReceived->setObjectName(QStringLiteral("lblS_Bes"));
    m_monthIssued = new QLabel(this);
    m_monthIssued->setObjectName(QStringLiteral("lblS_Bed"));
    for (QLabel *l : {m_monthReceived, m_monthIssued}) {
        l->setFont(figures);
        l->setLayoutDirection(Qt::LeftToRight);
    }
    setFore(m_monthReceived, QColor(0, 128, 0));
    setFore(m_monthIssued, QColor(255, 0, 0));
    totals->addWidget(new QLabel(MonthReceived, this), 0, 0);
    totals->addWidget(m_monthReceived, 0, 1);
    totals->addWidget(new QLabel(MonthIssued, this), 1, 0);
    totals->addWidget(m_monthIssued, 1, 1);
    grid->addLayout(totals, 6, 3, 1, 4);

    auto *buttons = new QHBoxLayout;
    // Builds a button, connects it and records it in m_buttons, the list cmdPrint_Click hides
    // while the window is drawn on paper.
    const auto button = [&](const char *name, const QString &caption, void (frmK_Taghvim::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        m_buttons << b;
    };
    button("cmdPrint", PrintButton, &frmK_Taghvim::cmdPrint_Click);
    button("cmdPer", PreviousMonth, &frmK_Taghvim::cmdPer_Click);
    button("cmdNext", NextMonth, &frmK_Taghvim::cmdNext_Click);
    button("cmdExit", ExitButton, &frmK_Taghvim::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    for (int i = 0; i < CellCount; ++i)
        Claer_Sel(i);
}

void frmK_Taghvim::formLoad()
{
    // The calendar keeps its own look whatever the user's skin.
    ApplyFormSkin(this, 3);
    L_Data(m_openYear, m_openMonth);
}

// Returns a cell to its unselected look. Index -1 is accepted and ignored, so callers can pass
// m_selCell without checking whether anything is selected.
void frmK_Taghvim::Claer_Sel(int index)
{
    if (index < 0 || index >= CellCount)
        return;
    m_cells[index]->setFrameShape(QFrame::Box);
    setBack(m_cells[index], isFriday(index) ? Friday : OrdinaryDay);
    setFore(m_day[index], Navy);
    m_cells[index]->setToolTip(QString());
}

// Moves the highlight. The old cell is reset before the new one is painted, so highlighting the
// same cell twice still ends highlighted. The index must be a real cell; it is not checked here.
void frmK_Taghvim::highlight(int index)
{
    Claer_Sel(m_selCell);
    m_cells[index]->setFrameShape(QFrame::NoFrame);
    setBack(m_cells[index], Selected);
    setFore(m_day[index], QColor(255, 0, 0));
    m_selCell = index;
}

void frmK_Taghvim::L_Data(int year, int month)
{
    // Override cursors are stacked, so this must be matched by the restore at the end; an early
    // return in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_year = year;
    m_month = month;
    setWindowTitle(M_Name_Mah(month) + YearWord + QString::number(year));
    // A new month starts with no highlight; the opening day is marked again
    // when its month comes back.
    Claer_Sel(m_selCell);
    m_selCell = -1;
    m_selDate.clear();
    const TaghvimMonth m = ReadTaghvimMonth(m_db, year, month);
    // All cells are hidden and emptied first because months differ in length and starting weekday.
    // Clearing the day label matters beyond looks: clickCell takes the day number from it.
    for (int i = 0; i < CellCount; ++i) {
        m_cells[i]->setVisible(false);
        m_day[i]->clear();
        m_monthName[i]->clear();
        m_received[i]->clear();
        m_issued[i]->clear();
    }
    // The amount stands apart from its unit; no amount leaves the unit alone.
    const auto inRials = [](qint64 amount) {
        const QString digits = FormatAmount(amount).trimmed();
        return digits.isEmpty() ? Rial : digits + QLatin1Char(' ') + Rial;
    };
    m_monthIssued->setText(inRials(m.issuedTotal));
    m_monthReceived->setText(inRials(m.receivedTotal));
    // Only the month the calendar was opened on has a marked day. Elsewhere the mark is -1, which
    // no cell index in the loop below can equal.
    const int mark = year == m_openYear && month == m_openMonth ? TaghvimCellOfDay(m_openDay, m.startWeekday) : -1;
    for (int day = 1; day <= m.length; ++day) {
        const int i = TaghvimCellOfDay(day, m.startWeekday);
        if (i < 0 || i >= CellCount)
            continue;
        m_cells[i]->setVisible(true);
        m_day[i]->setText(QString::number(day));
        m_monthName[i]->setText(M_Name_Mah(month));
        // Only amounts above zero are written; a day without checks keeps the empty label from the
        // clearing loop.
        if (const qint64 v = m.issuedByDay.value(day); v > 0)
            m_issued[i]->setText(FormatAmount(v));
        if (const qint64 v = m.receivedByDay.value(day); v > 0)
            m_received[i]->setText(FormatAmount(v));
        // This marks the opening day without setting m_selDate, so selectedDate() stays empty
        // until the user clicks.
        if (i == mark)
            highlight(i);
    }
    QApplication::restoreOverrideCursor();
}

// Walks up from the widget that got the event until it meets a day cell, or returns -1 at the top.
// QLabel is itself a QFrame, so the cast succeeds for labels too; it is the lookup in m_cells that
// tells a cell from its labels.
int frmK_Taghvim::cellOf(QObject *watched) const
{
    for (QObject *o = watched; o; o = o->parent()) {
        const int i = m_cells.indexOf(qobject_cast<QFrame *>(o));
        if (i >= 0)
            return i;
    }
    return -1;
}

void frmK_Taghvim::clickCell(int index)
{
    // An empty label converts to 0, so a cell without a day is ignored and the earlier selection
    // stays.
    const int day = m_day[index]->text().toInt();
    if (day <= 0)
        return;
    m_selDate = dateText(m_year, m_month, day);
    highlight(index);
    // Set after highlight, because highlight clears the tooltip when the clicked cell is the one
    // already selected.
    m_cells[index]->setToolTip(m_selDate);
}

bool frmK_Taghvim::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends a press for the first click and a double-click event for the second. The press
    // selects the day in both modes; the double click selects it again and closes the window only
    // in pick mode. Either event on a cell is consumed here, even when it has no effect in view
    // mode.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const int i = cellOf(watched);
        if (i >= 0) {
            if (event->type() == QEvent::MouseButtonPress) {
                clickCell(i);
            } else if (m_mode == Pick) {
                clickCell(i);
                if (!m_selDate.isEmpty()) {
                    // Copied separately from m_selDate, so that a day merely clicked before
                    // closing is not returned as picked.
                    m_picked = m_selDate;
                    UnloadForm(this);
                }
            }
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmK_Taghvim::cmdNext_Click()
{
    // The month wraps before the reload: after 12 comes month 1 of the next year.
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    L_Data(m_year, m_month);
}

void frmK_Taghvim::cmdPer_Click()
{
    // Going back from month 1 gives month 12 of the year before.
    if (--m_month < 1) {
        m_month = 12;
        --m_year;
    }
    L_Data(m_year, m_month);
}

void frmK_Taghvim::cmdPrint_Click()
{
    QString title;
    if (!ShowPrintDialog(this, title))
        return;
    // render() draws the window as it stands, so the buttons are hidden to keep them off the
    // paper. They are shown again below even when the painter could not start.
    for (QPushButton *b : std::as_const(m_buttons))
        b->hide();
    QPrinter printer(QPrinter::HighResolution);
    ApplyCurrentPrinter(printer);
    QPainter painter;
    if (painter.begin(&printer)) {
        const QRect page = painter.viewport();
        const QSize size = this->size();
        // One factor for both directions keeps the proportions, and the smaller ratio makes the
        // whole window fit. An 800 by 600 window on a 4800 by 6000 page gives 6 and 10, so 6 is
        // used.
        const double scale = qMin(double(page.width()) / size.width(), double(page.height()) / size.height());
        painter.scale(scale, scale);
        render(&painter);
        painter.end();
    }
    for (QPushButton *b : std::as_const(m_buttons))
        b->show();
}

void frmK_Taghvim::cmdExit_Click()
{
    UnloadForm(this);
}

// The caller's date is changed only when it comes in empty. In view mode, or when the window is
// closed without a double click, the returned text is that date as passed, not its normalized
// form.
QString PickTaghvimDate(QWidget *owner, int mode, QString &date)
{
    if (date.isEmpty())
        date = Today;
    // A date not in the program's form opens on today's month.
    const QString normal = NormalizeDate(date);
    // The parts are cut by position from "YYYY/MM/DD": the first four characters, two from index 5
    // and the last two. The text is used only if they form a valid solar date.
    const QString open =
        SolarDateConverter::isValidDate(normal.left(4).toInt(), normal.mid(5, 2).toInt(), normal.right(2).toInt())
            ? normal
            : Today;
    auto *calendar = new frmK_Taghvim(*PickerData::connection(), open.left(4).toInt(), open.mid(5, 2).toInt(),
                                      open.right(2).toInt(), mode, owner);
    // The calendar must outlive its closing, because the picked date is read from it afterwards;
    // it is then deleted by hand.
    calendar->setAttribute(Qt::WA_DeleteOnClose, false);
    ShowForm(calendar, true);
    const QString picked = calendar->pickedDate();
    delete calendar;
    return picked.isEmpty() ? date : picked;
}
