#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QLineEdit;
class Z_Date;

// Makes a new voucher from an existing one (Copy_Sanad): a temporary,
// hand-made copy of its lines under a new free number, with a date in the
// working period.
class frmH_CopySanad : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_CopySanad(Database &db, QWidget *parent = nullptr);

    void cmdExit_Click();
    void cmdSave_Click();
    // The copy; true when it was made.
    bool S_Data();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sourceDescription();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    QLineEdit *m_source;
    QLineEdit *m_sourceText;
    QLineEdit *m_number;
    Z_Date *m_date;
    QLineEdit *m_text;
};
