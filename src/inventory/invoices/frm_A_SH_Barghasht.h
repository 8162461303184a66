#pragma once

#include "ui/FormBase.h"

#include <QVariantList>

class Database;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The source-line picker of a return: the party's invoices of the source
// kind (a purchase for a purchase return, a sale for a sales return), then
// the lines of the chosen one. Made anew for each choice.
class frm_A_SH_Barghasht : public FormBase
{
    Q_OBJECT
public:
    frm_A_SH_Barghasht(Database &db, int kind, qint64 partyId, QWidget *parent = nullptr);

    void cmdFind_Click();
    void cmdNext_Click();
    void cmdPer_Click();
    void cmdSelect_Click();
    void cmdExit_Click();
    void SMA();
    void SMA2();

    // The line chosen with Select; 0 when the picker closed without one.
    qint64 chosenLineId() const { return m_chosen; }
    QTableView *invoices() const { return m_grid[0]; }
    QTableView *lines() const { return m_grid[1]; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 currentId(QTableView *grid) const;

    Database &m_db;
    int m_kind;
    qint64 m_partyId;
    QString m_where; // the search condition, values bound
    QVariantList m_values;
    qint64 m_invoiceId = 0; // the invoice whose lines were shown last
    qint64 m_chosen = 0;
    QComboBox *m_field;
    QLineEdit *m_text;
    QTableView *m_grid[2];
    QPushButton *m_select;
};
