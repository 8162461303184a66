#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;
class Z_Norek;
class Z_Sarfasl;

// The sales agents: code, name, contact data, and two account pairs: the
// payable account credited with an agent's commission and the
// distribution-cost account debited with it. Both pairs are required.
class frm_A_Vizitor : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit frm_A_Vizitor(QWidget *parent = nullptr);
    frm_A_Vizitor(Database &db, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    bool removeRow(qint64 id) override;

private:
    QList<QLineEdit *> m_boxes;
    QList<Z_Norek *> m_accounts;
    QList<Z_Sarfasl *> m_headings;
};
