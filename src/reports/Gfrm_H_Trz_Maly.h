#pragma once

#include "reports/Gfrm_H_PR.h"
#include "reports/LedgerFilterForm.h"

class QRadioButton;

// The trial-balance window "تراز مالي": its options make a trial-balance
// request, which the report window (kinds 1, 2, 8, 9) builds and shows.
class Gfrm_H_Trz_Maly : public LedgerFilterForm
{
    Q_OBJECT
public:
    explicit Gfrm_H_Trz_Maly(QWidget *parent = nullptr);

    // The request of the options as they stand; false (with the message
    // shown) when they cannot make one.
    bool makeRequest(GeneralReportRequest &out);
    bool S_Data();
    void cmdSelect_Click() { S_Data(); }

protected:
    void formLoad() override;

private:
    QLineEdit *m_accFrom, *m_accTo, *m_sfFrom, *m_sfTo;
    QComboBox *m_level;
    QRadioButton *m_two, *m_four;
};
