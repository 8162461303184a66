#pragma once

#include "reports/LedgerFilterForm.h"

// What the stock report filter windows share over the ledger filters' option
// boxes: no notice of temporary vouchers, the confirm and exit buttons in a
// row under the options, the confirm button calling cmdSelect_Click.
class StockFilterForm : public LedgerFilterForm
{
    Q_OBJECT
public:
    StockFilterForm(const QString &name, const QString &caption, QWidget *parent = nullptr);

    virtual void cmdSelect_Click() = 0;

protected:
    void formLoad() override;
    // The button row, after the options.
    void addButtons();
};
