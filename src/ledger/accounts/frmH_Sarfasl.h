#pragma once

#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QTableWidget;
class QTimer;

// The sub-headings (MSH_0) and the accounts linked to the chosen one
// (MSH_1): new, edit and delete headings, link and unlink accounts. A
// heading or link in use is refused by the engine with a message.
class frmH_Sarfasl : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Sarfasl(QWidget *parent = nullptr);
    explicit frmH_Sarfasl(Database &db, QWidget *parent = nullptr);

    void SMA();  // refills the headings
    void SMA2(); // refills the accounts of the chosen heading
    void cmdNext_Click();
    void cmdPer_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    int activeGrid() const { return m_active; }
    qint64 chosenHeading() const { return m_heading; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QTableWidget *makeGrid(int index);
    QString cell(QTableWidget *g, int row, int column) const;

    Database &m_db;
    int m_active = 0;
    qint64 m_heading = 0;
    QString m_typed;
    QTimer *m_timer = nullptr;
    QLineEdit *m_search = nullptr;
    QTableWidget *m_headings = nullptr;
    QTableWidget *m_links = nullptr;
};
