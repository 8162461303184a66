#pragma once

#include "inventory/masters/CodeKeyedAccountWindow.h"

// The service kinds (KH_SHarh): each kind's income account, sub-heading,
// project and cost centre. Opened over the list of service kinds.
class frm_KH_Sharh : public CodeKeyedAccountWindow
{
    Q_OBJECT
public:
    explicit frm_KH_Sharh(QWidget *parent = nullptr);
    frm_KH_Sharh(Database &db, QWidget *parent);
};
