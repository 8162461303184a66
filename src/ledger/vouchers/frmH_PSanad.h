#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QComboBox;
class QLineEdit;
class QProgressBar;

// Prints the vouchers numbered from TxT(0) to TxT(1) that have lines, of the
// state the list names (all, definitive, permanent): the print dialog once,
// then each voucher with its debit total in words. A cancelled dialog
// prints nothing.
class frmH_PSanad : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_PSanad(Database &db, QWidget *parent = nullptr);

    void cmdPrint_Click();
    void cmdExit_Click();
    // Vouchers printed by the last run.
    int printed() const { return m_printed; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Database &m_db;
    PeriodConnectionUse m_periodUse;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QComboBox *m_kind;
    QProgressBar *m_progress;
    int m_printed = 0;
};
