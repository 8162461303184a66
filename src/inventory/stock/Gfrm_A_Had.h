#pragma once

#include "inventory/stock/Gfrm_A_Kala.h"

// The order-point report's filter window ("گزارش حد سفارش"): the item code
// range alone.
class Gfrm_A_Had : public Gfrm_A_Kala
{
    Q_OBJECT
public:
    explicit Gfrm_A_Had(QWidget *parent = nullptr);
};
