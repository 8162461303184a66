/*
 * Runs one database restore from a small window and logs its course in a list. The button only
 * arms a one-shot timer; the timer's slot does the work in the window's own thread and reports
 * success or the error text. Closing the window calls FinishRestore once, whether or not something
 * was restored, so start-up goes on from there.
 */
#include "ui/frmRestore.h"

#include "core/UpgradeTexts.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmRestore::frmRestore(const RestoreJob &job, QWidget *parent)
    : QDialog(parent)
    , m_job(job)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(AdminText::RestoreTitle);
    setLayoutDirection(Qt::RightToLeft);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    // Server names and file paths read from the left, although the window itself is laid out from
    // the right.
    m_list->setLayoutDirection(Qt::LeftToRight);
    m_cmdRestore = new QPushButton(AdminText::RestoreButton, this);
    m_cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    m_cmdExit = new QPushButton(AdminText::ExitButton, this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    // One millisecond is enough to return to the event loop before the blocking work begins.
    m_timer->setInterval(1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdRestore);
    buttons->addStretch();
    buttons->addWidget(m_cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(520, 320);

    // An SQLite database is a file without a server, so there is no host to show.
    const QString server = job.target.dialect == Dialect::SQLite ? QStringLiteral("(Local)") : job.target.host;
    m_list->addItem(QStringLiteral("Server Name = ") + server);
    m_list->addItem(QStringLiteral("DateBase Name = ") + job.dbName);
    m_list->addItem(QStringLiteral("Backup File = ") + job.file);

    connect(m_cmdRestore, &QPushButton::clicked, this, &frmRestore::cmdRestore_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmRestore::cmdExit_Click);
    connect(m_timer, &QTimer::timeout, this, &frmRestore::Timer1_Timer);
}

void frmRestore::cmdRestore_Click()
{
    m_list->addItem(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_list->addItem(AdminText::Restoring);
    // Disabled before the timer starts, so a second click cannot queue another restore. A failure
    // enables it again for a new try.
    m_cmdRestore->setEnabled(false);
    // The long work runs after the list has been painted.
    m_timer->start();
}

void frmRestore::Timer1_Timer()
{
    // The path is made at the moment of the run, so a retry passes its own time to the safety
    // copy's name.
    const QString safety = SafetyCopyPath(m_job.safetyFolder, m_job.dbName, QDateTime::currentDateTime());
    m_stopwatch.StartTimer(false);
    QString error;
    // A job that names its kind passes it on; otherwise the overload without a kind is used.
    const bool done = m_job.kind ? RestoreDatabase(m_job.target, *m_job.kind, m_job.file, safety, &error)
                                 : RestoreDatabase(m_job.target, m_job.file, safety, &error);
    if (done) {
        m_restored = true;
        m_list->addItem(AdminText::RestoreDone);
        m_list->addItem(m_stopwatch.FormatTime(AdminText::RestoreTime, -1, 7));
    } else {
        m_list->addItem(AdminText::RestoreFailed);
        m_list->addItem(QStringLiteral("Error : ") + error);
        m_list->addItem(QString());
        m_cmdRestore->setEnabled(true);
    }
    m_stopwatch.StopTimer();
}

void frmRestore::cmdExit_Click()
{
    close();
}

void frmRestore::closeEvent(QCloseEvent *event)
{
    // A close between the click and the timer's tick is refused; otherwise start-up would be
    // called while the restore is still waiting to run.
    if (m_timer->isActive()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    // A window can receive more than one close event, and the flag keeps the hand-back to one.
    if (!m_handedBack) {
        m_handedBack = true;
        FinishRestore();
    }
}

void InstallRestoreWindow()
{
    RestoreHooks().showRestoreWindow = [](const RestoreJob &job) {
        auto *window = new frmRestore(job);
        // Nobody keeps the pointer: the window frees itself on closing, and this call returns
        // while it is still open.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    };
}
