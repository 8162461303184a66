#pragma once

#include "treasury/cash/ReceivedCheckPanel.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "ui/FormBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class Z_Date;

// Sending the received check CurCheckID from its cash box to one of the
// company's bank accounts: state 31 and its kind-31 voucher, written
// together from the state the register showed. The bank account is the
// list's entry (its id), the number box only helps to find it.
class frmK_Vnorek : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Vnorek(QWidget *parent = nullptr);

    void L_Data();
    ReceivedCheckEvent shownEvent() const;
    void cmdSave_Click();

protected:
    void formLoad() override;

private:
    bool numberLeft();

    ReceivedCheckPanel m_panel;
    QLineEdit *m_number;
    QComboBox *m_bank;
    QLineEdit *m_text;
    Z_Date *m_date;
    QPushButton *m_save;
};
