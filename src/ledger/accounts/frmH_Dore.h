#pragma once

#include "ui/FormBase.h"
#include "core/PeriodNaming.h"
#include "core/PeriodUsers.h"

class Database;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Z_Date;

// The fiscal periods: lists them, creates a period with its database and
// deletes one. An existing period is never edited. It works on the period
// connection (the rows a new period copies), so no switch happens while it
// is open.
class frmH_Dore : public FormBase
{
    Q_OBJECT
public:
    // On the program's connections.
    explicit frmH_Dore(QWidget *parent = nullptr);
    frmH_Dore(Database &main, Database &working, const PeriodLocation &where, QWidget *parent = nullptr);

    void SMA();
    void L_Data(int id);
    bool S_Data();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    int shownId() const { return m_id; }

protected:
    void formLoad() override;

private:
    void build();
    int rowCount() const;

    Database &m_main;
    Database &m_working;
    PeriodConnectionUse m_periodUse;
    PeriodLocation m_where;
    int m_id = 0;

    QLineEdit *m_code;
    QLineEdit *m_name;
    Z_Date *m_start;
    Z_Date *m_end;
    QTableWidget *m_grid;
};
