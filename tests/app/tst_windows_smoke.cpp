// Every window of the menus opened the way a person meets it, over one
// small book: a top-level window, in sight, inside a 1366x768 screen, under
// its own caption, with every grid column as wide as its heading. Items of
// modules not built yet have no opener and are only listed.

#include "ProgramBook.h"
#include "shell/MenuTable.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The single test walks the menu table, runs the opener of each fitting entry and tells new
// windows apart by comparing shownWindows() before and after. Modal and ordinary windows both go
// through faults(), so one set of rules judges them. The book stays open for the whole run.
class TstWindowsSmoke : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMenuWindowOpensReadable();

private:
    // What is wrong with `window`, opened for `caption`; empty when nothing.
    static QStringList faults(QWidget *window);
    static QSet<QWidget *> shownWindows();

    ProgramBook m_program;
};

void TstWindowsSmoke::initTestCase()
{
    m_program.open();
}

void TstWindowsSmoke::cleanupTestCase()
{
    m_program.close();
}

// Menus and tool tips are top-level widgets too, so they are left out; otherwise one that happened
// to be up would count as the window an opener made.
QSet<QWidget *> TstWindowsSmoke::shownWindows()
{
    QSet<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<QMenu *>(w) && !w->windowFlags().testFlag(Qt::ToolTip))
            out.insert(w);
    }
    return out;
}

// Collects findings instead of stopping at the first, so one run names what is wrong with a
// window. An empty list means it passed.
QStringList TstWindowsSmoke::faults(QWidget *window)
{
    // The grids size their columns once the window is up.
    QCoreApplication::processEvents();
    // A second round handles events that were posted while the first one ran.
    QCoreApplication::processEvents();
    QStringList out;
    if (!window->isWindow())
        out << QStringLiteral("not a window of its own");
    if (!window->isVisible())
        out << QStringLiteral("not visible");
    const QRect frame = window->frameGeometry();
    const QSize size = frame.size();
    // The limit is a fixed number, not the size of the test machine's screen, and the frame is
    // counted in: a frame 1366 wide passes, 1367 does not.
    if (size.width() > 1366 || size.height() > 768)
        out << QStringLiteral("%1x%2 is larger than the screen").arg(size.width()).arg(size.height());
    // Its caption in sight: a window manager may not be there to move it.
    const QRect area = window->screen()->availableGeometry();
    // At least 24 pixels must remain below the top edge. On an area ending at row 767, a top of
    // 743 passes and 744 fails.
    if (!area.contains(frame.topLeft()) || frame.top() + 24 > area.bottom())
        out << QStringLiteral("placed at %1,%2 off the screen").arg(frame.x()).arg(frame.y());
    const QString title = window->windowTitle().trimmed();
    // A title equal to the application, object or program file name counts as missing, since it
    // says nothing about this window.
    if (title.isEmpty() || title == QCoreApplication::applicationName() || title == window->objectName() ||
        title == QFileInfo(QCoreApplication::applicationFilePath()).fileName())
        out << QStringLiteral("titled \"%1\"").arg(title);
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisibleTo(window) || !grid->model())
            continue;
        const QHeaderView *header = grid->horizontalHeader();
        if (header->isHidden())
            continue;
        // Bold text generally runs wider than plain, so a column that holds the bold heading holds
        // the plain one too.
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int c = 0; c < header->count(); ++c) {
            const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (grid->isColumnHidden(c) || heading.trimmed().isEmpty())
                continue;
            if (grid->columnWidth(c) < metrics.horizontalAdvance(heading))
                out << QStringLiteral("column \"%1\" of %2 is %3 pixels wide")
                           .arg(heading, grid->objectName())
                           .arg(grid->columnWidth(c));
        }
    }
    return out;
}

void TstWindowsSmoke::everyMenuWindowOpensReadable()
{
    ScriptedMessages answers({}, AnswerCancel);
    QStringList failures;
    QStringList notThereYet;
    int opened = 0;
    for (const MenuEntry &entry : MenuTable()) {
        if (entry.kind != MenuKind::Item ||
            (entry.opening != Opening::Window && entry.opening != Opening::NewDocument &&
             entry.opening != Opening::DocumentList))
            continue;
        const QString target = entry.targetName();
        const ActionOpener open = FindOpener(target);
        if (!open) {
            notThereYet << entry.captionText() + QStringLiteral(" (") + target + QLatin1Char(')');
            continue;
        }
        const QString name = entry.captionText() + QStringLiteral(" (") + target + QLatin1Char(')');
        // Taken anew for each entry, so a window that stayed open from an earlier one is not
        // judged again.
        const QSet<QWidget *> before = shownWindows();
        answers.clear();
        QStringList seen;
        bool found = false;
        // A window that runs its own loop is looked at from inside it.
        Drive::onModal([&](QWidget *modal) { return !before.contains(modal); },
                       [&](QWidget *modal) {
                           found = true;
                           seen = faults(modal);
                           // Closing comes after the look, as a closed window would be reported as
                           // not visible, and it ends the window's own loop so that the opener can
                           // return.
                           modal->close();
                       },
                       Drive::Look::Now);
        open(nullptr, false, entry.arg);
        QCoreApplication::processEvents();
        for (QWidget *w : shownWindows()) {
            // Once a window has been judged, further new ones are passed over here; the next loop
            // still closes them.
            if (before.contains(w) || found)
                continue;
            found = true;
            seen = faults(w);
        }
        for (QWidget *w : shownWindows()) {
            if (!before.contains(w))
                w->close();
        }
        QCoreApplication::processEvents();
        if (!found) {
            seen << QStringLiteral("no window") +
                        (answers.count() ? QStringLiteral(" (said \"%1\")").arg(answers.lastPrompt()) : QString());
        }
        // Counts openers that were run, including those that showed no window.
        ++opened;
        if (!seen.isEmpty())
            failures << name + QStringLiteral(": ") + seen.join(QStringLiteral("; "));
    }
    if (!notThereYet.isEmpty())
        qInfo("not there yet: %s", qPrintable(notThereYet.join(QStringLiteral(", "))));
    // Without this an empty table or missing openers would pass, as nothing would have failed; at
    // least 21 openers must have run.
    QVERIFY(opened > 20);
    QVERIFY2(failures.isEmpty(), qPrintable(QLatin1Char('\n') + failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstWindowsSmoke)
#include "tst_windows_smoke.moc"
