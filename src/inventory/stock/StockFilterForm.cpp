/*
 * Adapts the ledger filter form to the stock reports: it relabels the two buttons, keeps the
 * notice hidden and sends a click on the confirm button to the derived window's cmdSelect_Click.
 */
#include "inventory/stock/StockFilterForm.h"

#include "inventory/stock/engine/StockTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StockFilterForm::StockFilterForm(const QString &name, const QString &caption, QWidget *parent)
    : LedgerFilterForm(name, caption, parent)
{
    m_notice->hide();
    m_select->setText(StockReportTexts::Confirm);
    m_exit->setText(StockReportTexts::Exit);
}

void StockFilterForm::addButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_exit);
    // The form's layout must already be a QVBoxLayout here, because the cast gives null for
    // anything else.
    qobject_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(m_select, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
}

void StockFilterForm::formLoad()
{
    LedgerFilterForm::formLoad();
    m_notice->hide();
}
