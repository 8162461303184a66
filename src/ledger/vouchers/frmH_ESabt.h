#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QLabel;
class QLineEdit;
class Z_Hazine;
class Z_Norek;
class Z_Price;
class Z_Project;
class Z_Sarfasl;

// The stored-line editor: the account, sub-heading, project, cost centre
// and description of one stored voucher line; the amounts are shown and
// locked, so the voucher stays balanced. An automatic line that may not be
// edited keeps its account and sub-heading. The save dissolves the line's
// matching group in the same transaction.
class frmH_ESabt : public FormBase
{
    Q_OBJECT
public:
    frmH_ESabt(Database &db, qint64 lineId, QWidget *parent = nullptr);

    void L_Data();
    // Writes the line; true when it was stored.
    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

    bool saved() const { return m_saved; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void afterSarfasl();
    void afterProject();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    qint64 m_lineId;
    bool m_saved = false;
    bool m_keepAccount = false;
    Z_Norek *m_account;
    Z_Sarfasl *m_sarfasl;
    Z_Project *m_project;
    Z_Hazine *m_hazine;
    QLineEdit *m_description;
    Z_Price *m_debit;
    Z_Price *m_credit;
    QLabel *m_words;
};

// Opens the stored-line editor on line `lineId` (ID_SS) after the checks:
// the right to edit vouchers, a voucher that is not permanent, and the
// user's consent to lose the line's matching. True when the line was saved,
// so the caller reloads its list.
bool EditSabtById(QWidget *owner, qint64 lineId);
