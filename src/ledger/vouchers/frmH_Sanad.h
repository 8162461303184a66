#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

#include <QList>

class Database;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SabtLineModel;
class Z_Date;
class Z_Price;

// The accounting voucher: header (number, date, description, state), the
// lines in the grid MSH (over its line model) and the totals. Opens the
// voucher SanadToShow (0: none, then New starts one). Lines are typed in the
// line dialog; the save goes through the voucher service in one transaction,
// and a refused or failed save leaves the window in edit mode with what was
// typed.
class frmH_Sanad : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Sanad(QWidget *parent = nullptr);
    ~frmH_Sanad() override;

    void SMA();
    void L_Data(qint64 id);
    bool S_Data(qint64 id);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdPrint_Click();
    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();

    qint64 CurSanadID() const { return m_id; }
    int copyRow() const { return m_copyRow; }
    bool isEditing() const { return m_editing; }
    QTableView *grid() const { return m_grid; }
    SabtLineModel *lines() const { return m_lines; }
    // The lines differ from the stored ones.
    bool linesChanged() const { return m_linesChanged; }
    // "بد", "بس" or empty.
    QString side() const;

protected:
    void formLoad() override;
    void formActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setEditing(bool on);
    void refreshTotals();
    void linesEdited();
    int currentRow() const;
    void refreshDifference();
    void refreshLineLabels();
    bool gridKey(QKeyEvent *key);
    void insertBlankRow();
    void copyRemembered();
    void emptyVoucher();

    Database &m_db;
    PeriodConnectionUse m_use;
    qint64 m_id = 0;
    int m_copyRow = -1; // row remembered by F5; -1 for none
    int m_showRow = -1;
    bool m_editing = false;
    bool m_sabtOpen = false;
    bool m_firstActivateDone = false;
    bool m_linesChanged = false;
    QList<qint64> m_deletedGroups;

    QLineEdit *m_number;
    Z_Date *m_date;
    QLineEdit *m_description;
    QComboBox *m_state;
    SabtLineModel *m_lines;
    QTableView *m_grid;
    QLabel *m_lbl;
    QLabel *m_lblP;
    Z_Price *m_debit;
    Z_Price *m_credit;
    Z_Price *m_difference;
    QLabel *m_side;
    QPushButton *m_new;
    QPushButton *m_save;
    QPushButton *m_lineNew;
    QPushButton *m_lineEdit;
};
