#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;
class Z_Hazine;
class Z_Norek;
class Z_Project;
class Z_Sarfasl;

#include "inventory/masters/engine/Parties.h"

// A record window over a table of kinds keyed by the code the user types
// (Cur_ID holds the code): the account, sub-heading, project and cost
// centre a line of that kind posts to. The invoice cost types and the
// service kinds are two of them.
class CodeKeyedAccountWindow : public StandardRecordWindow
{
    Q_OBJECT
public:
    CodeKeyedAccountWindow(Database &db, const CodeKeyedAccountTable &table, const QString &caption, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    bool removeRow(qint64 id) override;

private:
    const CodeKeyedAccountTable &m_table;
    void afterHeading();
    void afterProject();

    QLineEdit *m_code;
    QLineEdit *m_name;
    Z_Norek *m_account;
    Z_Sarfasl *m_heading;
    Z_Project *m_project;
    Z_Hazine *m_centre;
};

// The invoice cost types (A_Hazine).
class frm_A_Hazine : public CodeKeyedAccountWindow
{
    Q_OBJECT
public:
    explicit frm_A_Hazine(QWidget *parent = nullptr);
    frm_A_Hazine(Database &db, QWidget *parent);
};
