#pragma once

#include "ui/FormBase.h"

class QRadioButton;

// The feed dialog: how the check sits in the printer. Opens on the feed
// remembered for this operating-system user; its print button remembers the
// choice and confirms the print (CheckFeedHorizontal, CheckFeedConfirmed).
class frmK_Pland : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Pland(QWidget *parent = nullptr);

    void cmdPrint_Click();

protected:
    void formLoad() override;

private:
    QRadioButton *m_horizontal;
    QRadioButton *m_vertical;
};
