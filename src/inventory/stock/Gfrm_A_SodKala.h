#pragma once

#include "inventory/stock/SalesFilterWindow.h"

class Z_Date;

// The item profit window: an item code range, an invoice number range and a
// sale date range, and two reports over them: one row per sale line
// ("تائيد") or one row per item ("سود مجموع"). It stays open after each.
class Gfrm_A_SodKala : public SalesFilterWindow
{
    Q_OBJECT
public:
    explicit Gfrm_A_SodKala(QWidget *parent = nullptr);

    // The ranges of the ticked boxes.
    RangeFilter ranges() const;
    // Opens the report: per line (mode 0) or per item (mode -1).
    void S_Data(int mode);

    Z_Date *date(int i) const { return m_dates[i]; }

protected:
    void formLoad() override;

private:
    Z_Date *m_dates[2] = {};
};
