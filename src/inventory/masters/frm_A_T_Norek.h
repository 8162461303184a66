#pragma once

#include "ui/FormBase.h"

#include <QList>

class Database;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Norek;
class Z_Sarfasl;

// What the person list hands the person dialog and reads back: the person
// to edit (0 for a new one), and whether anything was saved.
extern qint64 EditPersonId;
extern bool PersonSaved;

// The person account dialog: one customer or supplier at a time, without a
// list of its own (the list dialog lists, finds and deletes persons). It
// opens in the edit state, on the person EditPersonId names or on a new
// one with the next free code proposed.
class frm_A_T_Norek : public FormBase
{
    Q_OBJECT
public:
    explicit frm_A_T_Norek(QWidget *parent = nullptr);
    frm_A_T_Norek(Database &db, QWidget *parent);

    qint64 Cur_ID() const { return m_curId; }
    bool isEditing() const { return m_editing; }

    void L_Data(qint64 id);
    bool S_Data(qint64 id);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;

private:
    void setEditing(bool on);

    Database &m_db;
    qint64 m_curId = 0;
    qint64 m_proposed = 0;
    bool m_editing = false;
    QList<QLineEdit *> m_boxes;
    Z_Date *m_date;
    Z_Norek *m_account;
    Z_Sarfasl *m_heading;
    QPushButton *m_new, *m_save, *m_cancel, *m_exit;
};
