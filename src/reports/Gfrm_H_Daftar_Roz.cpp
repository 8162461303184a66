/*
 * Builds the filter window of the journal reports and turns its options into a report request. The
 * constructor lays out five numbered options and a button for each report kind. A press goes to
 * run, which has makeRequest read the options and opens the report window only when they are
 * accepted; the select button gets there through cmdSelect_Click with the plain journal.
 */
#include "reports/Gfrm_H_Daftar_Roz.h"

#include "reports/LedgerReportTexts.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Gfrm_H_Daftar_Roz::Gfrm_H_Daftar_Roz(QWidget *parent)
    : LedgerFilterForm(QStringLiteral("Gfrm_H_Daftar_Roz"), LedgerText::Rozname, parent)
{
    // The base form finds its options by these indices, and they repeat the numbers given to
    // addOption below, so moving an option means changing both places.
    m_numberBox = 0;
    m_dateBox = 1;
    m_projectBox = 2;
    m_hazineBox = 3;
    m_stateBox = 4;
    addOption(0, LedgerText::VoucherNumber, {voucherNumbers(0, 15)});
    addOption(1, LedgerText::VoucherDate, {datePair(&m_dateFrom, &m_dateTo)});
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    addOption(2, LedgerText::Projects, {m_project});
    m_hazine = new Z_Hazine(this);
    m_hazine->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    addOption(3, LedgerText::CostCentre, {m_hazine});
    m_state = stateList(0);
    addOption(4, LedgerText::VoucherKind, {m_state});

    // The inner lambda takes kind by value, because the click comes long after this call has
    // returned and its arguments are gone.
    const auto button = [this](const QString &name, const QString &caption, JournalKind kind) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, kind] { run(kind); });
        return b;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    connect(m_select, &QPushButton::clicked, this, &Gfrm_H_Daftar_Roz::cmdSelect_Click);
    buttons->addWidget(button(QStringLiteral("cmdMah"), LedgerText::MonthlySum, JournalMonthly));
    buttons->addWidget(button(QStringLiteral("cmdPolm"), LedgerText::DailySum, JournalDaily));
    buttons->addWidget(button(QStringLiteral("cmdSanad"), LedgerText::VoucherSum, JournalPerVoucher));
    buttons->addWidget(button(QStringLiteral("Command1"), LedgerText::DaftarKol, JournalLedgerBook));
    buttons->addStretch();
    buttons->addWidget(m_exit);
    qobject_cast<QVBoxLayout *>(layout())->addLayout(buttons);
}

bool Gfrm_H_Daftar_Roz::makeRequest(JournalKind kind, GeneralReportRequest &out)
{
    JournalRequest j;
    // The range is read first and a refusal there skips the lines. Either refusal returns before
    // out is touched, so the caller's request keeps what it held.
    if (!readRange(j.range) || !readLines(j.lines))
        return false;
    // A reused request starts empty here, so nothing from an earlier report is carried along.
    out = GeneralReportRequest();
    out.kind = kind;
    switch (kind) {
    case JournalLines: out.title = LedgerText::Rozname; break;
    case JournalMonthly: out.title = LedgerText::TitleMonthly; break;
    case JournalDaily: out.title = LedgerText::RoznameSum; break;
    case JournalPerVoucher: out.title = LedgerText::TitleVouchers; break;
    case JournalLedgerBook: out.title = LedgerText::DaftarKol; break;
    }
    out.journal = j;
    return true;
}

void Gfrm_H_Daftar_Roz::run(JournalKind kind)
{
    GeneralReportRequest request;
    if (makeRequest(kind, request))
        OpenReportWindow(this, request);
}
