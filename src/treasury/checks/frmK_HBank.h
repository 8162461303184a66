#pragma once

#include "ui/StandardRecordWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class Z_Norek;
class Z_Sarfasl;

// The company's bank accounts: number, bank, branch, telephone, address
// and the four account pairs the treasury vouchers post to. The bank list
// carries the banks' ids; "..." opens the bank names and fills it again.
class frmK_HBank : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit frmK_HBank(QWidget *parent = nullptr);
    frmK_HBank(Database &db, QWidget *parent);

    // Fills the bank list again with nothing chosen.
    void fillBanks();

protected:
    void formLoad() override;
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    bool removeRow(qint64 id) override;

private:
    void findBanks();

    QLineEdit *m_number;
    QComboBox *m_bank;
    QPushButton *m_findBank;
    QLineEdit *m_branch;
    QLineEdit *m_tel;
    QLineEdit *m_address;
    QList<Z_Norek *> m_accounts;
    QList<Z_Sarfasl *> m_headings;
};
