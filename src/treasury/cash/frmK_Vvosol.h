#pragma once

#include "treasury/cash/ReceivedCheckPanel.h"
#include "ui/FormBase.h"

class QPushButton;
class Z_Date;

// Collecting, returning, losing or voiding the received check CurCheckID
// (state CheckState) as CheckOpCode asks: the event's voucher and the
// check's new state are written together from the state the register
// showed.
class frmK_Vvosol : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Vvosol(QWidget *parent = nullptr);

    void L_Data();
    // True when the check's state was changed.
    bool S_Data();
    void CmdVosol_Click();

protected:
    void formLoad() override;

private:
    ReceivedCheckPanel m_panel;
    Z_Date *m_date;
    QPushButton *m_vosol;
};
