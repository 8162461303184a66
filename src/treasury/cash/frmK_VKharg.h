#pragma once

#include "treasury/cash/ReceivedCheckPanel.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "ui/FormBase.h"

class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Norek;
class Z_Project;
class Z_Sarfasl;

// Handing the received check CurCheckID over to a party: state 21 and its
// kind-21 voucher, written together from the state the register showed.
class frmK_VKharg : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_VKharg(QWidget *parent = nullptr);

    void L_Data();
    ReceivedCheckEvent shownEvent() const;
    void cmdSave_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReceivedCheckPanel m_panel;
    Z_Norek *m_account;
    Z_Sarfasl *m_heading;
    Z_Project *m_project;
    QLineEdit *m_text;
    Z_Date *m_date;
    QPushButton *m_save;
};
