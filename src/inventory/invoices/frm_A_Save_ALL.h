#pragma once

#include "core/PeriodUsers.h"
#include "inventory/invoices/engine/VoucherRebuild.h"
#include "ui/FormBase.h"

class Database;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The voucher rebuild of one kind (sales or purchases), opened by Ctrl+F11
// in the invoice settings window once the user has answered its question.
// The run starts as the window opens: the voucher answer asked once for the
// run, a progress bar with a stop button, and the summary of what was
// rebuilt and what was skipped and why. The program keeps running
// afterwards.
class frm_A_Save_ALL : public FormBase
{
    Q_OBJECT
public:
    frm_A_Save_ALL(Database &db, int kind, QWidget *parent);

    // The rebuild changes the kind's invoice vouchers: the user needs the
    // right to edit those invoices.
    static bool MayRebuild(int kind);

    void Save_ALL();
    void cmdExit_Click();

    int kind() const { return m_kind; }
    bool finished() const { return m_started && !m_running; }
    QProgressBar *progress() const { return m_progress; }
    QString summaryText() const;
    const RebuildSummary &summary() const { return m_summary; }

protected:
    void formLoad() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showSummary();

    Database &m_db;
    PeriodConnectionUse m_use;
    int m_kind;
    QProgressBar *m_progress;
    QPlainTextEdit *m_summaryView;
    QPushButton *m_stop, *m_exit;
    bool m_running = false;
    bool m_started = false;
    bool m_stopAsked = false;
    RebuildSummary m_summary;
};
