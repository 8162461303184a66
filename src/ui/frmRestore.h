#pragma once

#include "core/Backup.h"
#include "core/HiTimer.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTimer;

// The restore window: shows what will be restored, takes the safety copy,
// restores, tells the outcome and the time it took, and on closing hands
// back to start-up, which reloads the period and upgrades it.
class frmRestore : public QDialog
{
    Q_OBJECT
public:
    explicit frmRestore(const RestoreJob &job, QWidget *parent = nullptr);

    bool restored() const { return m_restored; }

public slots:
    void cmdRestore_Click();
    void cmdExit_Click();

private slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    RestoreJob m_job;
    QListWidget *m_list;
    QPushButton *m_cmdRestore;
    QPushButton *m_cmdExit;
    QTimer *m_timer;
    HiTimer m_stopwatch;
    bool m_restored = false;
    bool m_handedBack = false;
};

// Installs the window as the restore road's window (opened without waiting).
void InstallRestoreWindow();
