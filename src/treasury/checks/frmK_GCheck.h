#pragma once

#include "ui/FormBase.h"

#include <array>

class Database;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Norek;
class Z_Price;
class Z_Hazine;
class Z_Project;
class Z_Sarfasl;
class CheckFace;

// Issues one blank leaf (CurCheckID): payee, amount, dates, memo, counter
// account and kind. The leaf and its voucher are written together, only
// while the leaf is still blank.
class frmK_GCheck : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_GCheck(QWidget *parent = nullptr);
    frmK_GCheck(Database &db, QWidget *parent);

    bool S_Data();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool loadLeaf();
    bool fieldsFilled();
    void save();
    void print();
    void memoEntered();

    Database &m_db;
    std::array<Z_Date *, 2> m_date{};
    std::array<QLineEdit *, 3> m_txt{};
    Z_Price *m_price = nullptr;
    Z_Norek *m_norek = nullptr;
    Z_Sarfasl *m_sarfasl = nullptr;
    Z_Project *m_project = nullptr;
    Z_Hazine *m_hazine = nullptr;
    CheckFace *m_face = nullptr;
    QPushButton *m_calendar = nullptr;
    QCheckBox *m_undated = nullptr;
    QComboBox *m_kind = nullptr;
    QLabel *m_serial = nullptr;
    QLabel *m_words = nullptr;
    QPushButton *m_save = nullptr;
    // The shown security code is the one taken from the database (by the
    // save or by a print before it); a leaf takes one only once.
    bool m_codeTaken = false;
};
