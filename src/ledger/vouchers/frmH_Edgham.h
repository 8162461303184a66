#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QTableWidget;
class Z_Date;

// Merges two or more vouchers that are not permanent into a new voucher:
// their lines move to it unchanged and their headers go, in one
// transaction, after the permanence, period and number checks.
class frmH_Edgham : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Edgham(Database &db, QWidget *parent = nullptr);

    void SMA();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    // The merge; true when it finished.
    bool S_Data();

    QTableWidget *grid() const { return m_grid; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void totals();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    int m_added = 0;
    QLineEdit *m_code;
    QTableWidget *m_grid;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QLineEdit *m_number;
    Z_Date *m_date;
    QLineEdit *m_text;
};
