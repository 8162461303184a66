#pragma once

#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Z_Norek;
class Z_Sarfasl;

// The services settings: the services-discount account and the texts of
// the printed service invoice. Saving writes the one row and closes.
class frm_KH_Setting : public FormBase
{
    Q_OBJECT
public:
    explicit frm_KH_Setting(QWidget *parent = nullptr);
    frm_KH_Setting(Database &db, QWidget *parent);

    void L_Data();
    // True when the row was written.
    bool S_Data();
    void cmdSave_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Database &m_db;
    Z_Norek *m_account;
    Z_Sarfasl *m_heading;
    QLineEdit *m_texts[4];     // TxT(0)..TxT(3)
    QPlainTextEdit *m_emza[3]; // TxT(4)..TxT(6)
    QPushButton *m_save;
};
