#pragma once

#include "core/PeriodNaming.h"
#include "ui/FormBase.h"

class Database;
struct OrphanCarryOver;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Hazine;
class Z_Project;
class Z_TNorek;

// The stock carried into the next period: the closing sale here and the
// opening purchase in the target period, written by the carry-over engine
// through a connection of its own to that period.
class frm_A_Eftetah : public FormBase
{
    Q_OBJECT
public:
    // On the program's connections.
    explicit frm_A_Eftetah(QWidget *parent = nullptr);
    frm_A_Eftetah(Database &main, Database &working, const PeriodLocation &where, QWidget *parent = nullptr);

    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

    // The two invoices of the last successful run (0 before one).
    qint64 closingId() const { return m_closingId; }
    qint64 openingId() const { return m_openingId; }

protected:
    void formLoad() override;

private:
    void build();

    Database &m_main;
    Database &m_working;
    PeriodLocation m_where;
    qint64 m_closingId = 0, m_openingId = 0;
    QLineEdit *m_txt[7];
    Z_Date *m_date[2];
    Z_Project *m_project[2];
    Z_Hazine *m_centre[2];
    Z_TNorek *m_party[2];
    QPushButton *m_save;
};

// Tells the user of each opening taken out by the carry-over repair.
void TellUndoneCarryOvers(const QList<OrphanCarryOver> &undone);
// Mends the carry-overs of the working period cut off between their two
// invoices (on the program's connections), and tells the user.
void RepairCarryOversOfWorkingPeriod();
