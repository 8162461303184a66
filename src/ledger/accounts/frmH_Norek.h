#pragma once

#include "ui/FormBase.h"

#include <QList>
#include <QString>

class Database;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

// The chart of accounts one level at a time, one grid per level (MSH_1 ..
// MSH_n): walk down into an account's children and back up, find a row by
// typing its segment, narrow the last level by name, and create, edit and
// delete accounts through the account dialog. Opened while NorekPickBusy is
// set it is the modal account picker (SelectNorek): cmdSelect is shown and a
// choice closes the window with NorekLevel and NorekPath holding it.
class frmH_Norek : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Norek(QWidget *parent = nullptr);
    explicit frmH_Norek(Database &db, QWidget *parent = nullptr);

    void SMA();  // refills the current level
    void SMA2(); // refills level 1
    void MSH_VIs();
    void FIND_H_IN();
    void cmdNext_Click();
    void cmdPer_Click();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    int currentLevel() const { return m_level; }
    QTableWidget *grid(int level) const;
    QString typedCode() const { return m_typed; }
    // The full code of the current row of the current level, empty when none.
    QString currentCode() const;

protected:
    void formLoad() override;
    void formActivate() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    bool fillGrid(int level);
    void record(int level);
    QTableWidget *currentGrid() const { return grid(m_level); }
    int rowCount() const;
    QString cell(QTableWidget *g, int row, int column) const;
    void typeAhead(const QString &text);
    void openDialog(bool edit);

    Database &m_db;
    int m_level = 1;
    bool m_activated = false;
    bool m_chosen = false;
    QString m_parentCode; // the parent of the rows of the current level (level > 1)
    QString m_nameFilter;
    QString m_typed;
    QTimer *m_timer = nullptr;
    QLineEdit *m_filter = nullptr;
    QList<QTableWidget *> m_grids;
    QPushButton *m_select = nullptr;
};
