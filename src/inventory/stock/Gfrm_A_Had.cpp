/*
 * Sets up Gfrm_A_Kala with codesOnly true, under its own name and caption.
 */
#include "inventory/stock/Gfrm_A_Had.h"

#include "inventory/stock/engine/StockTexts.h"

Gfrm_A_Had::Gfrm_A_Had(QWidget *parent)
    : Gfrm_A_Kala(QStringLiteral("Gfrm_A_Had"), StockReportTexts::OrderPointCaption, true, parent)
{
}
