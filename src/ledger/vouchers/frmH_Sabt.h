#pragma once

#include "ui/FormBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Z_Hazine;
class Z_Norek;
class Z_Price;
class Z_Project;
class Z_Sarfasl;

// One line of the voucher window's grid as the line dialog fills it. Passed
// by value: the dialog gets the grid and the row it edits, nothing is shared
// through globals.
struct SabtLine
{
    qint64 ID_H = 0;
    QString Code_H;
    QString Name_Kol;
    QString Sharh;
    qint64 Bed = 0;
    qint64 Bes = 0;
    qint64 ID_SFH = 0;
    QString Code_SF;
    qint64 ID_Pr = 0;
    qint64 ID_Hz = 0;
    qint64 Code_Pr = 0;
    qint64 Code_Hz = 0;
    int Source = 90;
    qint64 ID_SA = 0;
    QString Mach; // empty: not matched
};

// Writes `line` over row `editRow` of `grid`, or as a new last row for -1 (or
// a row that is not there); then the totals of the grid's window (TxTBed,
// TxTBes) and the changed-lines flag. Returns the row written.
int PutSabtInGrid(QTableWidget *grid, const SabtLine &line, int editRow = -1);
// Opens the dialog modally over the grid's window for new lines, or over
// row `row` of the grid, which holds `line`.
void ShowSabtNew(QTableWidget *grid);
void ShowSabtEdit(QTableWidget *grid, int row, const SabtLine &line);

// The voucher line dialog: account, sub-heading, project, cost centre,
// description and one amount. Each accepted line goes straight into the
// voucher window's grid; the dialog then stays open, empty, for the next.
class frmH_Sabt : public FormBase
{
    Q_OBJECT
public:
    // `editRow` -1 for new lines; else the row of `grid` that holds `line`,
    // written over by the first save.
    frmH_Sabt(QTableWidget *grid, int editRow, const SabtLine &line, QWidget *parent = nullptr);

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

    QTableWidget *m_grid;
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
