#pragma once

#include "ui/FormBase.h"

class Database;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The treasury print settings of the working period: company title, the
// marks printed on checks, the description line and the kind of security
// code. Save writes them and closes the window.
class frmK_Setting : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Setting(QWidget *parent = nullptr);
    frmK_Setting(Database &db, QWidget *parent);

    void L_Data();
    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;

private:
    void kindChosen(int kind);

    Database &m_db;
    QList<QLineEdit *> m_boxes;
    QComboBox *m_kind;
    QCheckBox *m_reminder;
};
