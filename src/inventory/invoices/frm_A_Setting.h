#pragma once

#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QPlainTextEdit;
class Z_Norek;
class Z_Sarfasl;

// The invoice settings of the working period: the accounts of the purchase
// and sales discounts, the municipal duty and the value-added tax with
// their rates, and the texts of the printed invoice. Save writes the one
// row and closes the window. Ctrl+F11 in the first (sales) or second
// (purchase) signature box rebuilds the vouchers of that kind's invoices.
class frm_A_Setting : public FormBase
{
    Q_OBJECT
public:
    explicit frm_A_Setting(QWidget *parent = nullptr);
    frm_A_Setting(Database &db, QWidget *parent);

    void L_Data();
    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString text(int i) const;
    void setText(int i, const QString &value);
    void askVoucherRebuild(int kind);

    Database &m_db;
    QList<Z_Norek *> m_accounts;
    QList<Z_Sarfasl *> m_headings;
    QList<QWidget *> m_boxes; // TxT(0)..TxT(8)
};
