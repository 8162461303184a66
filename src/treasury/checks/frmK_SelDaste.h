#pragma once

#include "ui/FormBase.h"

class Database;
class QComboBox;
class QPushButton;

// Chooses a check book and one of its blank leaves, then opens the issue
// window on that leaf. With no book yet it says so and offers the
// check-book window.
class frmK_SelDaste : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_SelDaste(QWidget *parent = nullptr);
    frmK_SelDaste(Database &db, QWidget *parent);

protected:
    void formLoad() override;

private:
    void bookChosen();
    void select();

    Database &m_db;
    QComboBox *m_book = nullptr;
    QComboBox *m_serial = nullptr;
    QPushButton *m_select = nullptr;
};
