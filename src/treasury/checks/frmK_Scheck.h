#pragma once

#include "treasury/checks/engine/IssuedChecks.h"
#include "ui/FormBase.h"

#include <array>

class Database;
class QComboBox;
class QLineEdit;
class QPushButton;
class GridPager;
class QTableWidget;

// The register of issued checks: every leaf with its state, dates, amount,
// payee and the newest ledger voucher of its vouchers. A blank leaf is
// issued from here, an issued one cleared, returned, lost or voided; the
// current voucher of a leaf is deleted behind the permanent-voucher guard.
class frmK_Scheck : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Scheck(QWidget *parent = nullptr);
    frmK_Scheck(Database &db, QWidget *parent);

    void SMA();
    void L_Data();
    QTableWidget *grid() const { return m_grid; }
    qint64 currentLeaf() const;

protected:
    void formLoad() override;

private:
    // Appends the next page of the register; false when none remains.
    bool readPage();
    void find();
    void issue();
    void operate(int index);
    void remove();
    void movement();

    Database &m_db;
    QTableWidget *m_grid = nullptr;
    GridPager *m_pager = nullptr;
    QList<RegisterRow> m_rows;
    QComboBox *m_field = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_issue = nullptr;
    QPushButton *m_movement = nullptr;
    std::array<QPushButton *, 4> m_ops{};
    bool m_filtered = false;
    QString m_condition;
    int m_conditionField = 0;
};
