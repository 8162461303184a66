#pragma once

#include "ledger/vouchers/VoucherGrid.h"
#include "ui/FormBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class Z_Hazine;
class Z_Norek;
class Z_Price;
class Z_Project;
class Z_Sarfasl;

// Opens the dialog modally over `owner` for new lines, or over row `row` of
// `lines`, written over by the first save.
void ShowSabtNew(QWidget *owner, SabtLineModel &lines);
void ShowSabtEdit(QWidget *owner, SabtLineModel &lines, int row);

// The voucher line dialog: account, sub-heading, project, cost centre,
// description and one amount. Each accepted line goes straight into the
// voucher window's line model; the dialog then stays open, empty, for the next.
class frmH_Sabt : public FormBase
{
    Q_OBJECT
public:
    // `editRow` -1 for new lines; else the row of `lines` the dialog shows,
    // written over by the first save.
    frmH_Sabt(SabtLineModel &lines, int editRow, QWidget *parent = nullptr);

    // The description of the last line the dialog wrote, for "+" here and in
    // the stored-line editor; kept for the whole run, across voucher windows.
    static QString lastDescription();

    void L_Data();
    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

    Z_Norek *account() const { return m_account; }
    Z_Sarfasl *sarfasl() const { return m_sarfasl; }
    Z_Project *project() const { return m_project; }
    Z_Hazine *costCentre() const { return m_costCentre; }
    QLineEdit *description() const { return m_description; }
    Z_Price *debit() const { return m_debit; }
    Z_Price *credit() const { return m_credit; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLockedFields(bool locked);
    void afterProject();
    void amountChanged(Z_Price *changed, Z_Price *other);

    SabtLineModel &m_lines;
    int m_editRow;
    SabtLine m_line;

    Z_Norek *m_account;
    Z_Sarfasl *m_sarfasl;
    Z_Project *m_project;
    Z_Hazine *m_costCentre;
    QLineEdit *m_description;
    Z_Price *m_debit;
    Z_Price *m_credit;
    QLabel *m_words;
    QPushButton *m_save;
};
