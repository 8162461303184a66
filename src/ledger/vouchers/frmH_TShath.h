/*
 * Declares the window that lists the descriptions in a grid and edits one of them at a time in a
 * text box.
 */
#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The ready-made line descriptions (H_TSHarh): kept here and handed back
// through PickedTShath by the select button. Opened by PickTShath.
class frmH_TShath : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_TShath(QWidget *parent = nullptr);

    void SMA();
    void L_Data(qint64 id);
    bool S_Data(qint64 id);
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

    qint64 currentKey() const { return m_key; }
    bool isEditing() const { return m_editing; }
    QTableWidget *grid() const { return m_grid; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int descriptionCount() const;
    void setEditing(bool on);

    Database &m_db;
    PeriodConnectionUse m_use;
    // Id of the entry shown, or 0 while a new one is typed; Edit and Delete do nothing at 0.
    qint64 m_key = 0;
    // Changed only by setEditing, which switches the controls with it.
    bool m_editing = false;
    QLineEdit *m_text;
    QTableWidget *m_grid;
    QPushButton *m_new;
};
