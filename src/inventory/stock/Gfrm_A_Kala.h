#pragma once

#include "inventory/stock/StockFilterForm.h"
#include "reports/engine/RangeFilter.h"

// The stock report's filter window ("گزارش موجودي كالاها"): ticked ranges
// of item code, stock quantity and stock value. The order-point window
// (Gfrm_A_Had) is the same with the code range alone. An empty to-code
// takes the from-code (the box shows it); Enter in an empty code box opens
// the item tree. Each stays open after its report closes.
class Gfrm_A_Kala : public StockFilterForm
{
    Q_OBJECT
public:
    explicit Gfrm_A_Kala(QWidget *parent = nullptr);

    void cmdSelect_Click() override;
    // The ranges as the boxes hold them (the to-code filled first).
    RangeFilter ranges();

protected:
    Gfrm_A_Kala(const QString &name, const QString &caption, bool codesOnly, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_codesOnly;
    QList<QLineEdit *> m_txt; // TxT(0) .. TxT(5)
};
