#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QTableWidget;
class Z_Date;
class Z_Norek;
class Z_Price;
class Z_Sarfasl;

// The profit-and-loss voucher: previews the income-statement balances of
// the working period and, on save, writes the voucher that takes them out
// onto the chosen account, through the year-end engine.
class frm_H_Sod : public FormBase
{
    Q_OBJECT
public:
    // On the program's period connection.
    explicit frm_H_Sod(QWidget *parent = nullptr);
    explicit frm_H_Sod(Database &working, QWidget *parent = nullptr);

    void SMA();
    void cmdSave_Click();
    bool S_Data();
    void cmdExit_Click();

    // The voucher of the last successful run (0 before one).
    qint64 voucherId() const { return m_voucherId; }

protected:
    void formLoad() override;

private:
    void build();

    Database &m_working;
    PeriodConnectionUse m_periodUse;
    qint64 m_voucherId = 0;

    QLineEdit *m_txt[2];
    Z_Date *m_date;
    Z_Norek *m_account;
    Z_Sarfasl *m_sarfasl;
    QTableWidget *m_grid;
    Z_Price *m_bed;
    Z_Price *m_bes;
    Z_Price *m_mandeh;
};
