#pragma once

#include "inventory/stock/StockFilterForm.h"

class Z_Kala;

// The stock card's filter window ("كارتكس كالاها"): an item, and ticked
// ranges of issue date, quantity and amount (the movement's value). Each
// confirm opens a new card; the window stays open for another item.
class Gfrm_A_Kartex : public StockFilterForm
{
    Q_OBJECT
public:
    explicit Gfrm_A_Kartex(QWidget *parent = nullptr);

    void cmdSelect_Click() override;
    Z_Kala *itemPicker() const { return m_item; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Z_Kala *m_item;
    QLineEdit *m_qtyFrom = nullptr, *m_qtyTo = nullptr, *m_amountFrom = nullptr, *m_amountTo = nullptr;
};
