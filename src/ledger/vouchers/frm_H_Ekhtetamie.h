#pragma once

#include "core/PeriodNaming.h"
#include "core/PeriodUsers.h"
#include "ledger/vouchers/engine/YearEnd.h"
#include "ui/FormBase.h"

class Database;
class QCheckBox;
class QLineEdit;
class QTableWidget;
class Z_Date;
class Z_Price;

// The closing and opening vouchers: previews the balance-sheet balances of
// the working period and, on save, writes the closing voucher here and the
// opening voucher into the target period, through the year-end engine.
class frm_H_Ekhtetamie : public FormBase
{
    Q_OBJECT
public:
    // On the program's connections.
    explicit frm_H_Ekhtetamie(QWidget *parent = nullptr);
    frm_H_Ekhtetamie(Database &main, Database &working, const PeriodLocation &where, QWidget *parent = nullptr);

    void SMA();
    void cmdSave_Click();
    bool S_Data();
    void cmdExit_Click();

    // The closing voucher of the last successful run (0 before one).
    qint64 closingId() const { return m_closingId; }

protected:
    void formLoad() override;

private:
    void build();
    // The opening date follows the target period's start.
    void targetChanged();

    Database &m_main;
    Database &m_working;
    PeriodConnectionUse m_periodUse;
    PeriodLocation m_where;
    qint64 m_closingId = 0;

    QLineEdit *m_txt[5];
    Z_Date *m_date[2];
    QCheckBox *m_split[2];
    QTableWidget *m_grid;
    Z_Price *m_bed;
    Z_Price *m_bes;
    Z_Price *m_mandeh;
};

// Tells the user of each opening taken out for want of its closing.
void TellUndoneOpenings(const QList<OrphanOpening> &undone);

// The message of a closing refused because its lines would not balance:
// the two sides and what to do about each cause found.
QString UnbalancedClosingText(const YearEndRun &run);

// Run whenever a period becomes the working one (at start as well): takes
// out the openings whose closing was cut off, in every pair the working
// period takes part in, and tells the user.
void RepairClosingsOfWorkingPeriod();
