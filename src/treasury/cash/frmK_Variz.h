#pragma once

#include "core/PeriodUsers.h"
#include "treasury/cash/engine/Deposits.h"
#include "ui/FormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Database;
class Z_Date;
class Z_Norek;
class Z_Price;
class Z_Project;
class Z_Sarfasl;

// A cash deposit into one of the company's bank accounts: gathers the
// deposit, hands it to the engine and, after the commit, clears itself for
// the next one. A deposit whose ledger voucher is permanent opens read-only.
class frmK_Variz : public FormBase
{
    Q_OBJECT
public:
    // `editId` 0 for a new deposit.
    explicit frmK_Variz(qint64 editId = 0, QWidget *parent = nullptr);
    frmK_Variz(Database &db, qint64 editId, QWidget *parent = nullptr);

    // Saves the window's contents as the deposit being edited (0: new);
    // true once the deposit and its vouchers are committed.
    bool S_Data();
    void cmdSave_Click();
    void CmdFindB_Click(int index);

    // Set by every save that committed (the list reloads then).
    bool saved() const { return m_saved; }
    qint64 currentId() const { return m_curId; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadVariz(qint64 id);
    void fillBanks();
    void bankChosen();
    bool numberLeft();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    qint64 m_curId;
    bool m_saved = false;
    Deposit m_loaded;
    Z_Norek *m_account = nullptr;
    Z_Sarfasl *m_heading = nullptr;
    Z_Project *m_project = nullptr;
    QLineEdit *m_number = nullptr;
    QComboBox *m_banks = nullptr;
    Z_Price *m_price = nullptr;
    QLabel *m_words = nullptr;
    QLineEdit *m_slip = nullptr;
    Z_Date *m_date = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
};
