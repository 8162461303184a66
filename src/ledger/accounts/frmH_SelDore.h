#pragma once

#include "ui/FormBase.h"
#include "core/PeriodNaming.h"

#include <memory>

class Database;
class QTableWidget;

// The choice of the working period. It keeps no reference to the period
// connection, which the choice replaces.
class frmH_SelDore : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_SelDore(QWidget *parent = nullptr);
    frmH_SelDore(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where,
                 QWidget *parent = nullptr);

    void SMA();
    // Makes `id` the working period; true when it was loaded and stored.
    // Refused with a message while other windows work on the period.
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
    // Every column whole and the grid wide enough for all of them.
    void fitColumns();

    Database &m_main;
    std::unique_ptr<Database> &m_fiscal;
    PeriodLocation m_where;
    int m_chosen = 0;
    QTableWidget *m_grid;
};
