#pragma once

#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The account levels: number, name, code length and colour of each level.
// Saves and deletes go through the level rules of the engine, which keep
// the meaning of stored account codes; the level cache is reloaded after
// every save and when the window closes.
class frmH_Sotoh : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Sotoh(QWidget *parent = nullptr);
    explicit frmH_Sotoh(Database &db, QWidget *parent = nullptr);

    void SMA();
    void L_Data(int id);
    bool S_Data(int id);
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void ColorBoton_Click();

    int shownId() const { return m_id; }
    int color() const { return m_color; }

protected:
    void formLoad() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void setColor(int color);
    int levelRows() const;

    Database &m_db;
    int m_id = 0;
    int m_color = 0;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_length;
    QPushButton *m_colorButton;
    QTableWidget *m_grid;
};
