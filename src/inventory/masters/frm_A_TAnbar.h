#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;
class Z_Norek;
class Z_Project;
class Z_Sarfasl;

// The warehouses: code, name, project and the account pairs their goods
// post to. Every filled pair is checked by the engine before it is stored.
class frm_A_TAnbar : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit frm_A_TAnbar(QWidget *parent = nullptr);
    frm_A_TAnbar(Database &db, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    void afterSave() override;
    bool removeRow(qint64 id) override;

private:
    void afterName();

    QLineEdit *m_code;
    QLineEdit *m_name;
    Z_Project *m_project;
    QList<Z_Norek *> m_accounts;
    QList<Z_Sarfasl *> m_headings;
};
