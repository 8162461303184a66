#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

// The matching window of one account (optionally one sub-heading link):
// every line of its definitive and permanent vouchers; in the unmatched
// view, selected lines whose debits and credits balance are bound into a
// new matching group; a group is dissolved from any of its lines.
class frmHS_Mach : public FormBase
{
    Q_OBJECT
public:
    frmHS_Mach(Database &db, QWidget *parent = nullptr);

    QString cCode_H; // the account's ID_H as text
    qint64 cCode_SF = 0;

    void SMA();
    void cmdExit_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdTatbigh_Click();
    void SMA_H_Match();

    // The views of Combox(1).
    enum View { AllLines = 0, Matched = 1, Unmatched = 2 };
    QTableView *grid() const { return m_grid; }
    // The totals of the selected lines (unmatched view), from the row data.
    qint64 selectedDebit() const { return m_debit; }
    qint64 selectedCredit() const { return m_credit; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionTotals();
    QList<int> selectedRows() const;

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    QString m_filter;
    QVariantList m_filterValues;
    qint64 m_debit = 0;
    qint64 m_credit = 0;
    QTableView *m_grid;
    QComboBox *m_view;
    QComboBox *m_field;
    QLineEdit *m_text;
    QLineEdit *m_totals[3];
    QLabel *m_side;
};

// Opens the matching window of account `accountId` (0 or less: nothing)
// and sub-heading link `sarfaslLinkId` (0: the whole account) over `owner`.
void ShowMach(QWidget *owner, qint64 accountId, qint64 sarfaslLinkId);
