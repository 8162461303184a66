#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

#include <QVariant>
#include <QVariantList>

class Database;
class QComboBox;
class QIdentityProxyModel;
class QLineEdit;
class QPushButton;
class QTableView;

// The vouchers of the working period, one row each, searched by one field
// at a time; opens, starts, deletes and prints vouchers. In pick mode
// (PickSanad) its select button answers a voucher number.
class frmH_SH_Sanad : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_SH_Sanad(QWidget *parent = nullptr);
    ~frmH_SH_Sanad() override;

    void SMA();
    void cmdFind_Click();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void Command1_Click();
    void cmd_MSHPrint_Click();
    void cmdExit_Click();

    QTableView *grid() const { return m_grid; }
    qint64 ListSanadID() const { return m_listId; }
    int rowCount() const;
    // The text a list cell shows.
    QString cell(int row, int column) const;

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshCurrent();
    void print(int summary);
    void openVoucher(qint64 id);

    Database &m_db;
    PeriodConnectionUse m_use;
    qint64 m_listId = 0;
    QString m_searchWhere;
    QVariantList m_searchValues;
    QTableView *m_grid;
    QIdentityProxyModel *m_view = nullptr;
    QLineEdit *m_text1;
    QComboBox *m_field;
    QLineEdit *m_search;
    QPushButton *m_select;
    QPushButton *m_new;
};

// Opens voucher `voucherId` in the voucher window with line `lineId`
// current; a null id opens the voucher list instead.
void ShowSanad(QWidget *owner, const QVariant &voucherId, qint64 lineId = 0);
// The voucher list as a picker: the chosen number (Code_S), 0 for none.
qint64 PickSanad(QWidget *owner);
