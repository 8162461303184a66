/*
 * Lays out the options of the trial-balance window and turns the ticked ones into one report
 * request. The constructor adds each option under a fixed index, and makeRequest later asks for
 * its tick by the same index. Range, voucher state, project and cost centre are read by the base
 * form, the account, sub-heading and level terms here. The select button runs S_Data, which opens
 * the report window only after makeRequest has succeeded.
 */
#include "reports/Gfrm_H_Trz_Maly.h"

#include "core/Connections.h"
#include "reports/LedgerReportTexts.h"
#include "reports/engine/ReportEngineTexts.h"
#include "reports/engine/ReportKinds.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Gfrm_H_Trz_Maly::Gfrm_H_Trz_Maly(QWidget *parent)
    : LedgerFilterForm(QStringLiteral("Gfrm_H_Trz_Maly"), LedgerText::TrzCaption, parent)
{
    // The base form's readRange and readLines find their check boxes through these indexes, so
    // each must equal the number given to addOption below.
    m_numberBox = 0;
    m_dateBox = 1;
    m_stateBox = 5;
    m_projectBox = 6;
    m_hazineBox = 7;
    // A number pair takes two consecutive control names, so the three pairs start at 0, 2 and 4; a
    // pair added later must not overlap them.
    addOption(0, LedgerText::VoucherNumber, {voucherNumbers(0, 15)});
    addOption(1, LedgerText::VoucherDate, {datePair(&m_dateFrom, &m_dateTo)});
    addOption(2, LedgerText::AccountCode, {numberPair(2, 15, &m_accFrom, &m_accTo)});
    addOption(3, LedgerText::SubHeadingCode, {numberPair(4, 15, &m_sfFrom, &m_sfTo)});
    m_level = new QComboBox(this);
    m_level->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    addOption(4, LedgerText::LimitLevel, {m_level});
    m_state = stateList(1);
    addOption(5, LedgerText::VoucherKind, {m_state});
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    addOption(6, LedgerText::Projects, {m_project});
    m_hazine = new Z_Hazine(this);
    m_hazine->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    addOption(7, LedgerText::CostCentre, {m_hazine});
    addOption(8, LedgerText::OnlyTurnover, {})->setChecked(true);
    addOption(9, LedgerText::OnlyNonZero, {})->setChecked(true);

    m_two = new QRadioButton(LedgerText::TwoColumns, this);
    m_two->setObjectName(ControlArrayName(QStringLiteral("ChOpt"), 0));
    m_four = new QRadioButton(LedgerText::FourColumns, this);
    m_four->setObjectName(ControlArrayName(QStringLiteral("ChOpt"), 1));
    m_four->setChecked(true);
    // Enter on the last option moves the focus here instead of straight to the select button.
    m_afterOptions = m_two;
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_two);
    kinds->addWidget(m_four);
    kinds->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_exit);
    auto *l = qobject_cast<QVBoxLayout *>(layout());
    l->addLayout(kinds);
    l->addLayout(buttons);
    connect(m_select, &QPushButton::clicked, this, &Gfrm_H_Trz_Maly::cmdSelect_Click);
}

void Gfrm_H_Trz_Maly::formLoad()
{
    LedgerFilterForm::formLoad();
    MDL_Fill_Combox(m_level, FiscalConnection(), 1, 9);
}

bool Gfrm_H_Trz_Maly::makeRequest(GeneralReportRequest &out)
{
    TrialBalanceRequest r;
    // The first refusal ends the work before `out` is touched, so the caller's request stays as it
    // was.
    if (!readRange(r.range) || !readLines(r.lines))
        return false;
    r.fourColumns = m_four->isChecked();
    // This tick does two things: it narrows the lines to the sub-heading range and it also picks
    // the sub-heading kind of report below.
    r.bySubHeading = ticked(3);
    if (r.bySubHeading) {
        r.lines.bySubHeadingRange = true;
        r.lines.subHeadingFrom = m_sfFrom->text();
        r.lines.subHeadingTo = m_sfTo->text();
    }
    if (ticked(2)) {
        r.byAccountCode = true;
        r.accountFrom = m_accFrom->text();
        r.accountTo = m_accTo->text();
    }
    if (ticked(4))
        r.levelId = ComboId(m_level).toLongLong();
    r.onlyTurnover = ticked(8);
    r.onlyNonZero = ticked(9);

    // Starting from an empty request keeps a ledger, journal or caption of an earlier use out of
    // this one.
    out = GeneralReportRequest();
    // Two choices give four kinds: four columns with option 3 ticked is TrialBalance4SubHeading,
    // two columns without it is TrialBalance2.
    out.kind = r.fourColumns ? (r.bySubHeading ? ReportKind::TrialBalance4SubHeading : ReportKind::TrialBalance4)
                             : (r.bySubHeading ? ReportKind::TrialBalance2SubHeading : ReportKind::TrialBalance2);
    out.title = r.fourColumns ? LedgerText::Title4 : LedgerText::Title2;
    out.dateText = r.range.byDate ? r.range.dateFrom : QString();
    out.code = r.range.byNumber ? int(r.range.numberFrom) : 0;
    // The date caption of this report alone: the dates typed, else those of
    // the lines it counts.
    if (r.range.byDate) {
        out.dateRange = ReportEngineText::FromDate + r.range.dateFrom + ReportEngineText::ToDate + r.range.dateTo;
    } else {
        // RangeCaption also hands back a voucher range through its last argument; this report
        // drops it, so codeRange stays empty.
        QString unused;
        out.dateRange = RangeCaption(FiscalConnection(), LedgerSubject(), r.lines, r.range, unused);
    }
    out.trialBalance = r;
    return true;
}

bool Gfrm_H_Trz_Maly::S_Data()
{
    GeneralReportRequest request;
    if (!makeRequest(request))
        return false;
    return OpenReportWindow(this, request);
}
