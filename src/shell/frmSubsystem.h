#pragma once

#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QTableWidget;

// The computers allowed to connect and their hours. On the embedded engine
// there is one computer and the list has no effect; the window says so when
// it opens.
class frmSubsystem : public FormBase
{
    Q_OBJECT
public:
    explicit frmSubsystem(QWidget *parent = nullptr);
    frmSubsystem(Database &main, QWidget *parent = nullptr);

    void SMA();
    void L_Data(int id);
    bool S_Data();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    int shownId() const { return m_id; }

protected:
    void formLoad() override;
    // Enter and double-click on the grid.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editing() const;

    Database &m_main;
    int m_id = 0;
    QLineEdit *m_txt[4];
    QTableWidget *m_grid;
};
