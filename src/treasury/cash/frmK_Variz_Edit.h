#pragma once

#include "ui/FormBase.h"

#include <QVariantList>

class Database;
class QComboBox;
class QLineEdit;
class QTableView;

// The list of the cash documents of one kind (100 payments, 101 receipts,
// 200 deposits): search by one field, the counter lines of a document, new,
// edit, delete (Del_SK_N, Del_SK_Z) and a preview of the grid.
class frmK_Variz_Edit : public FormBase
{
    Q_OBJECT
public:
    frmK_Variz_Edit(int kind, QWidget *parent = nullptr);
    frmK_Variz_Edit(Database &db, int kind, QWidget *parent = nullptr);

    void SMA();
    void SMA2();
    void cmdFind_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdNext_Click();
    void cmdPer_Click();

    QTableView *grid(int index) const { return index == 0 ? m_list : m_counter; }

protected:
    void formLoad() override;

private:
    QString caption() const;
    QVariant cell(int column) const;
    void openDocument(qint64 id);
    void afterDocument();

    Database &m_db;
    int m_kind;
    int m_curGrid = 0;
    QString m_findWhere;
    QVariantList m_findValues;
    QComboBox *m_field = nullptr;
    QLineEdit *m_text = nullptr;
    QTableView *m_list = nullptr;
    QTableView *m_counter = nullptr;
};
