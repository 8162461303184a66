#pragma once

#include "reports/Gfrm_H_PR.h"
#include "reports/LedgerFilterForm.h"

class QComboBox;
class QLineEdit;

// The bank book "گزارش دفتر بانك": the ledger of one of the company's bank
// accounts, chosen from the list by its id (the account number only helps
// to find it), under the date, voucher-number, project and cost-centre
// options. The window writes nothing; each confirmation opens the ledger
// in a report window over it.
class Gfrm_K_Daftar : public LedgerFilterForm
{
    Q_OBJECT
public:
    explicit Gfrm_K_Daftar(QWidget *parent = nullptr);

    // The ledger the options ask for; false (with the message shown) when
    // they are refused or the bank account cannot be read.
    bool makeRequest(GeneralReportRequest &out);
    void cmdSelect_Click();
    // Builds and shows the ledger; false when nothing was shown.
    bool S_Data();

    QComboBox *bankList() const { return m_bank; }
    QLineEdit *accountNumber() const { return m_number; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool numberLeft();

    QLineEdit *m_number;
    QComboBox *m_bank;
};
