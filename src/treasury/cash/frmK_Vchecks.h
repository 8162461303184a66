#pragma once

#include "core/PeriodUsers.h"
#include "treasury/cash/engine/ReceivedCheckRegister.h"
#include "ui/FormBase.h"

#include <array>

class Database;
class QComboBox;
class QLineEdit;
class QPushButton;
class GridPager;
class QTableWidget;

// The register of received checks: every check with its state, due date,
// amount, bank, payer and the ledger voucher of its newest voucher, coloured
// by state. From here a check moves on (the operation windows), a check in
// the cash box is edited (double click), the voucher of a check's state is
// deleted behind the permanent-voucher guard, and a check's movement shown.
class frmK_Vchecks : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Vchecks(QWidget *parent = nullptr);
    frmK_Vchecks(Database &db, QWidget *parent);

    void SMA();
    void L_Data();
    void cmdFind_Click();
    void cmdDelete_Click();
    void CmdVosol_Click(int index);
    void CmdGardesh_Click();
    void editCurrent();

    QTableWidget *grid() const { return m_grid; }
    // The current row's check, and what the list showed of it.
    const ReceivedRegisterRow *currentRow() const;
    // The state base of the last row applied (10, 20 or 30).
    int placeBase() const { return m_base; }

protected:
    void formLoad() override;

private:
    // Appends the next page of the register; false when none remains.
    bool readPage();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    QTableWidget *m_grid = nullptr;
    GridPager *m_pager = nullptr;
    QComboBox *m_field = nullptr;
    QLineEdit *m_text = nullptr;
    std::array<QPushButton *, 6> m_ops{};
    QList<ReceivedRegisterRow> m_rows;
    ReceivedRegisterField m_searchField = ReceivedRegisterField::Serial;
    QString m_search;
    int m_base = 10;
};
