#pragma once

#include "ui/FormBase.h"
#include "core/PeriodNaming.h"

class Database;
class QTableWidget;

// The choice of the working period.
class frmH_SelDore : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_SelDore(QWidget *parent = nullptr);
    frmH_SelDore(Database &main, Database &fiscal, const PeriodLocation &where, QWidget *parent = nullptr);

    void SMA();
    // Makes `id` the working period; true when it was stored and loaded.
    bool S_Data(int id);
    void cmdOK_Click();
    void cmdExit_Click();

    int chosenId() const { return m_chosen; }
    QTableWidget *grid() const { return m_grid; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markCurrentRow();

    Database &m_main;
    Database &m_fiscal;
    PeriodLocation m_where;
    int m_chosen = 0;
    QTableWidget *m_grid;
};
