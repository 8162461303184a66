#pragma once

#include "reports/Gfrm_H_Daftar_H.h"

// The ledger of one sub-heading across the accounts.
class Gfrm_H_Daftar_S : public LedgerWindow
{
    Q_OBJECT
public:
    explicit Gfrm_H_Daftar_S(QWidget *parent = nullptr)
        : LedgerWindow(SubHeading, parent)
    {
    }
};
