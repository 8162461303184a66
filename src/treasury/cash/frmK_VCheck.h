#pragma once

#include "core/PeriodUsers.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "ui/FormBase.h"

#include <array>

class Database;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Hazine;
class Z_Norek;
class Z_Price;
class Z_Project;
class Z_Sarfasl;

// Receiving a check into a cash box: a new check (EditVCheckID 0), or the
// check EditVCheckID while it is still in the cash box, rewritten at the
// generation the window read. The save goes through the cash engine, then
// the receipt is shown and the window is ready for the next check; the
// instalment button proposes the check after the newest one.
class frmK_VCheck : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_VCheck(QWidget *parent = nullptr);
    frmK_VCheck(Database &db, QWidget *parent);

    // Loads EditVCheckID; false (said) when it is gone or has moved on.
    bool L_Data();
    // Writes the check and its voucher; true once committed.
    bool S_Data();
    void cmdSave_Click();
    void CmdNew_Click();
    void CmdFindB_Click(int index);

    // The receipt voucher of the last save (the receipt's number).
    qint64 receiptNumber() const { return m_receipt; }
    // The check being edited, 0 for a new one.
    qint64 editedCheck() const { return m_editId; }

protected:
    void formLoad() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillBanks();
    void fillBoxes();
    void showCheck(const ReceivedCheck &c, const QString &boxCode, bool withCostCentre);
    void boxCodeLeft();
    void boxChosen();
    void prepareNext();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    qint64 m_editId = 0;
    int m_generation = 0;
    qint64 m_receipt = 0;
    bool m_filling = false;
    std::array<QLineEdit *, 6> m_txt{};
    QComboBox *m_bank = nullptr;
    QComboBox *m_box = nullptr;
    Z_Norek *m_account = nullptr;
    Z_Sarfasl *m_heading = nullptr;
    Z_Project *m_project = nullptr;
    Z_Hazine *m_cost = nullptr;
    Z_Price *m_price = nullptr;
    QLabel *m_words = nullptr;
    Z_Date *m_received = nullptr;
    Z_Date *m_due = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
};
