#pragma once

#include "core/PeriodUsers.h"
#include "treasury/cash/engine/ReceivedChecksReport.h"
#include "ui/FormBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Norek;
class Z_Sarfasl;

// The received-checks report's filters: seven ticked filters, the sort,
// and the print of the list over what they chose. Only the tick decides
// whether a filter applies; a ticked filter with nothing chosen is told.
class Gfrm_K_VCheck : public FormBase
{
    Q_OBJECT
public:
    explicit Gfrm_K_VCheck(QWidget *parent = nullptr);

    // The selection of the ticked filters; false, after a message, when a
    // ticked filter has nothing chosen.
    bool S_Data(ReceivedChecksSelection *selection);
    void cmdSelect_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where Enter in `from` leads; null when `from` keeps Enter to itself.
    QWidget *enterTarget(QObject *from) const;
    void tick(int box);
    bool numberLeft();

    PeriodConnectionUse m_periodUse;
    QCheckBox *m_boxes[7] = {};
    QLineEdit *m_text[5] = {};
    Z_Date *m_dates[4] = {};
    QComboBox *m_banks = nullptr;
    QComboBox *m_states = nullptr;
    QComboBox *m_sort = nullptr;
    Z_Norek *m_payer = nullptr;
    Z_Sarfasl *m_heading = nullptr;
    QPushButton *m_select = nullptr;
    QList<QWidget *> m_inputs[7];
};
