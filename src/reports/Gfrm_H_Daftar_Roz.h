#pragma once

#include "reports/Gfrm_H_PR.h"
#include "reports/LedgerFilterForm.h"

// The journal window "دفتر روزنامه": the journal, the monthly, daily and
// per-voucher summaries and the ledger book of the posted lines its
// options keep.
class Gfrm_H_Daftar_Roz : public LedgerFilterForm
{
    Q_OBJECT
public:
    explicit Gfrm_H_Daftar_Roz(QWidget *parent = nullptr);

    // The request of a report kind (3, 4, 10, 11, 12); false (with the
    // message shown) when the options cannot make one.
    bool makeRequest(JournalKind kind, GeneralReportRequest &out);
    void cmdSelect_Click() { run(JournalLines); }

private:
    void run(JournalKind kind);
};
