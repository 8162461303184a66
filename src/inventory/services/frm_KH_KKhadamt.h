#pragma once

#include "ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Z_KH_KHadam;
class Z_Price;
class frm_KH_Khadamat;

// One line of a service invoice: a service kind, a description, a quantity
// and a unit price. Save puts the line into the invoice window's grid and
// empties the dialog for the next one; nothing is written to the database.
class frm_KH_KKhadamt : public FormBase
{
    Q_OBJECT
public:
    // `editRow` -1 for new lines; else the row of the invoice's grid that
    // the first save writes over.
    explicit frm_KH_KKhadamt(frm_KH_Khadamat *invoice, int editRow = -1);

    // Empties the fields: no description, quantity "0", no price.
    void L_Data();
    // Fills the fields from a grid row (the invoice window's Change line).
    void fill(const QVariant &kindCode, const QString &text, qint64 price, int quantity);
    void cmdSave_Click();

    Z_KH_KHadam *kind() const { return m_kind; }
    QLineEdit *textBox() const { return m_text; }
    QLineEdit *quantityBox() const { return m_quantity; }
    Z_Price *priceBox() const { return m_price; }

private:
    void recompute();

    frm_KH_Khadamat *m_invoice;
    int m_editRow;
    Z_KH_KHadam *m_kind;
    QLineEdit *m_text;
    QLineEdit *m_quantity;
    Z_Price *m_price;
    Z_Price *m_total;
    QLabel *m_words;
    QPushButton *m_save;
};
