#pragma once

#include "core/PeriodUsers.h"
#include "inventory/invoices/engine/VoucherRebuild.h"
#include "ui/FormBase.h"

class Database;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The voucher rebuild as a menu command: the kind (sales or purchases), the
// question, the voucher answer asked once for the run, a progress bar with
// a stop button, and the summary of what was rebuilt and what was skipped
// and why. The program keeps running afterwards.
class frm_A_Save_ALL : public FormBase
{
    Q_OBJECT
public:
    explicit frm_A_Save_ALL(QWidget *parent = nullptr);
    frm_A_Save_ALL(Database &db, QWidget *parent);

    void Save_ALL();
    void cmdExit_Click();

    QRadioButton *salesChoice() const { return m_sales; }
    QRadioButton *purchasesChoice() const { return m_purchases; }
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
    QRadioButton *m_sales, *m_purchases;
    QProgressBar *m_progress;
    QPlainTextEdit *m_summaryView;
    QPushButton *m_start, *m_stop, *m_exit;
    bool m_running = false;
    bool m_stopAsked = false;
    RebuildSummary m_summary;
};
