#pragma once

#include "ui/FormBase.h"

class Database;
class QPushButton;
class QTableWidget;

// The list of production formulas: choose one (from a production note), or
// make, change and delete formulas through the editor.
class frm_Z_SH : public FormBase
{
    Q_OBJECT
public:
    // `selectable`: the select button is shown (a production note asks).
    frm_Z_SH(Database &db, bool selectable, QWidget *parent = nullptr);

    void SMA();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    // The formula chosen with Select, 0 for none.
    qint64 chosenCode() const { return m_chosen; }
    // The formula of the current row, 0 when no row is current.
    qint64 currentCode() const;
    QTableWidget *grid() const { return m_grid; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SMA_Sabad();
    void openEditor(qint64 code);

    Database &m_db;
    QTableWidget *m_grid;
    QPushButton *m_select, *m_new, *m_edit;
    qint64 m_chosen = 0;
};
