#pragma once

#include "ui/FormBase.h"

class Database;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QTimer;

// The item search list: the items of AN_Kala filtered by name and
// warehouse, a type-ahead on the code, Select, Edit and Delete.
class frm_A_Find_Kala : public FormBase
{
    Q_OBJECT
public:
    explicit frm_A_Find_Kala(QWidget *parent = nullptr);
    frm_A_Find_Kala(Database &db, QWidget *parent);

    void SMA();
    void cmdSelect_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    QTableWidget *grid() const { return m_grid; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFiltered();
    qint64 currentId() const;

    Database &m_db;
    QLineEdit *m_name;
    QLineEdit *m_rows;
    QComboBox *m_warehouse;
    QTableWidget *m_grid;
    QTimer *m_timer;
    QString m_typedCode;
    QString m_nameFilter;
};
