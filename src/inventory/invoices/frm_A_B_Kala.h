#pragma once

#include "inventory/invoices/FaktorLine.h"
#include "ui/FormBase.h"

class Database;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Price;

// The return-line dialog: a line is taken from the party's earlier invoice
// of the source kind (the picker opens from the code box) and written into
// the return's line grid, at most what the line still holds and at most its
// net unit price. It stays open, empty, for the next line; opened on a row
// of the grid it replaces that row on its first save.
class frm_A_B_Kala : public FormBase
{
    Q_OBJECT
public:
    frm_A_B_Kala(Database &db, FaktorLineModel &grid, int kind, qint64 partyId, int editRow = -1,
                 QWidget *parent = nullptr);

    void cmdExit_Click();
    void cmdSave_Click();
    void L_Data();
    bool S_Data();
    void LL_Data(qint64 idFF);
    void Cl_Data();

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *quantityBox() const { return m_quantity; }
    Z_Price *priceBox() const { return m_price; }
    // Opens the source-line picker; the chosen line, 0 for none. Tests
    // replace it.
    std::function<qint64()> selectLine;

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter, F4 or a double click on the code box: the party's lines when
    // no line is chosen yet, then on to the quantity.
    void codeEntered();
    void recompute();
    // What the source line still holds for this row: its quantity less
    // earlier returns (the return being edited left out) and less the other
    // rows of the grid taken from it.
    double leftForRow() const;

    Database &m_db;
    FaktorLineModel &m_grid;
    int m_kind;
    qint64 m_partyId;
    int m_editRow;
    // The chosen line, hidden: its item, cost price, net unit price, unit.
    qint64 m_itemId = 0;
    qint64 m_sourceLineId = 0;
    qint64 m_costPrice = 0;
    qint64 m_netPrice = 0;
    double m_left = 0; // the source line's quantity less earlier returns
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_quantity;
    Z_Price *m_price;
    QLabel *m_unit;
    QLabel *m_total[2];
    QPushButton *m_save;
};
