#pragma once

#include "reports/Gfrm_H_Daftar_H.h"

// The ledger of a last-level account with one sub-heading.
class Gfrm_H_Daftar_HS : public LedgerWindow
{
    Q_OBJECT
public:
    explicit Gfrm_H_Daftar_HS(QWidget *parent = nullptr)
        : LedgerWindow(AccountAndSubHeading, parent)
    {
    }
};
