#pragma once

#include "core/PeriodUsers.h"
#include "reports/engine/LedgerReports.h"
#include "ui/FormBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Hazine;
class Z_Project;

// What the filter windows of the ledger reports share: option boxes that
// enable their inputs, the voucher-number, date, project, cost-centre and
// voucher-state options, and the notice of temporary vouchers.
class LedgerFilterForm : public FormBase
{
    Q_OBJECT
public:
    explicit LedgerFilterForm(const QString &name, const QString &caption, QWidget *parent = nullptr);

    QLabel *lblSanad() const { return m_notice; }

protected:
    void formLoad() override;

    // An option box `CheBox(index)` at the grid's next row; ticking it
    // enables `inputs`, which start disabled. Enter on a ticked box goes to
    // its first input, on an unticked one to the next box (after the last
    // to cmdSelect).
    QCheckBox *addOption(int index, const QString &caption, const QList<QWidget *> &inputs);
    // A "از … تا …" pair of number boxes `TxT(from)`, `TxT(from + 1)`.
    QWidget *numberPair(int from, int maxLength, QLineEdit **first, QLineEdit **second);
    // The voucher-number pair (m_numFrom, m_numTo): Enter in an empty box
    // picks a voucher from the voucher list, in a filled one moves on (the
    // first to the second, the second to m_afterNumbers, else to the option
    // box after m_numberBox).
    QWidget *voucherNumbers(int from, int maxLength);
    QWidget *datePair(Z_Date **first, Z_Date **second);
    QComboBox *stateList(int index);
    bool ticked(int index) const;

    // The range and line terms of the standard options; false (with the
    // message shown) when a ticked project or cost centre has no choice.
    bool readRange(RangeTerms &range) const;
    bool readLines(LineTerms &lines) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // The option box after `index`, else m_afterOptions.
    void focusNextOption(int index);

    QGridLayout *m_options;
    QLabel *m_notice;
    QPushButton *m_select;
    QPushButton *m_exit;
    QLineEdit *m_numFrom = nullptr;
    QLineEdit *m_numTo = nullptr;
    Z_Date *m_dateFrom = nullptr;
    Z_Date *m_dateTo = nullptr;
    Z_Project *m_project = nullptr;
    Z_Hazine *m_hazine = nullptr;
    QComboBox *m_state = nullptr;
    QWidget *m_afterNumbers = nullptr;
    QWidget *m_afterOptions = nullptr; // after the last option box; null: cmdSelect
    int m_numberBox = -1, m_dateBox = -1, m_projectBox = -1, m_hazineBox = -1, m_stateBox = -1;
    QList<QCheckBox *> m_boxes;
    QList<QWidget *> m_firstInputs; // per option box, null for none
    PeriodConnectionUse m_periodUse;
};

// The leading number of a typed text (0 when it begins with none).
qint64 LeadingNumber(const QString &text);
