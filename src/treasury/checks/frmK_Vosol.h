#pragma once

#include "ui/FormBase.h"

#include <array>

class Database;
class QLabel;
class QPushButton;
class Z_Date;

// Records what happened to an issued check (CurCheckID): cleared, returned,
// lost or voided (CheckOpCode 2 to 5). The state and its voucher are
// written together by the engine, only from the issued state shown here.
class frmK_Vosol : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Vosol(QWidget *parent = nullptr);
    frmK_Vosol(Database &db, QWidget *parent);

    void L_Data();
    bool S_Data();

protected:
    void formLoad() override;

private:
    void confirm();

    Database &m_db;
    std::array<QLabel *, 10> m_slbl{};
    Z_Date *m_date = nullptr;
    QPushButton *m_ok = nullptr;
    int m_shownState = -1;
    qint64 m_amount = 0;
};
