#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;
class Z_Norek;
class Z_Price;
class Z_Sarfasl;

// The cash boxes: code, title, cashier, lowest and highest balance and the
// three account pairs (cash, received documents, memorandum) the treasury
// vouchers of the box post to.
class frmK_Sandogh : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit frmK_Sandogh(QWidget *parent = nullptr);
    frmK_Sandogh(Database &db, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    bool removeRow(qint64 id) override;

private:
    QLineEdit *m_code;
    QLineEdit *m_title;
    QLineEdit *m_cashier;
    Z_Price *m_min;
    Z_Price *m_max;
    QList<Z_Norek *> m_accounts;
    QList<Z_Sarfasl *> m_headings;
};
