/*
 * Gathers ranges of item code, invoice number and sale date and opens one of two profit reports
 * over them. Both report buttons end in S_Data and differ only in the mode they pass. The order of
 * the addRange calls fixes the m_boxes indexes that ranges() and formLoad() use.
 */
#include "inventory/stock/Gfrm_A_SodKala.h"

#include "core/WorkingState.h"
#include "inventory/stock/SalesReportKinds.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace T = SalesReportTexts;

Gfrm_A_SodKala::Gfrm_A_SodKala(QWidget *parent)
    : SalesFilterWindow(QStringLiteral("Gfrm_A_SodKala"), T::ProfitCaption, parent)
{
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new Z_Date(this);
        m_dates[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    addRange(T::ItemCodeBox, m_text[0], m_text[1]);
    addRange(T::InvoiceNumberBox, m_text[2], m_text[3]);
    addRange(T::SaleDateBox, m_dates[0], m_dates[1]);
    auto *report = new QPushButton(T::ItemTotals, this);
    report->setObjectName(QStringLiteral("cmdReport"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    addButtons({m_select, report, exit});
    // Mode 0 gives a row per sale line, and -1 on the next button a row per item.
    connect(m_select, &QPushButton::clicked, this, [this] { S_Data(0); });
    connect(report, &QPushButton::clicked, this, [this] { S_Data(-1); });
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void Gfrm_A_SodKala::formLoad()
{
    // The working period's start, not a fixed year.
    m_dates[0]->SetText(DoreStartDate);
    m_dates[1]->SetText(Today);
    // The dates are prefilled but unticked, so a report covers all dates until the user ticks the
    // box.
    untickAll();
    FormBase::formLoad();
    m_boxes[1]->setFocus();
}

RangeFilter Gfrm_A_SodKala::ranges() const
{
    RangeFilter f;
    AddTextRange(f, m_boxes[0]->isChecked(), ItemCodeColumn, m_text[0]->text(), m_text[1]->text());
    AddNumberRange(f, m_boxes[1]->isChecked(), InvoiceNumberColumn, m_text[2]->text(), m_text[3]->text());
    AddTextRange(f, m_boxes[2]->isChecked(), DateColumn, m_dates[0]->Text(), m_dates[1]->Text());
    return f;
}

// The ranges are read again on each call, so both reports follow the boxes as they stand at the
// click.
void Gfrm_A_SodKala::S_Data(int mode)
{
    ShowSodKala(this, {ranges(), 0}, mode);
}
