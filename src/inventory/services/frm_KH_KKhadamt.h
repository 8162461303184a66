#pragma once

#include "inventory/services/ServiceLineModel.h"
#include "ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Z_KH_KHadam;
class Z_Price;

// One line of a service invoice: a service kind, a description, a quantity
// and a unit price. Save puts the line into the invoice window's lines
// model (ServiceLineModel::put) and empties the dialog for the next one;
// nothing is written to the database.
class frm_KH_KKhadamt : public FormBase
{
    Q_OBJECT
public:
    // `editRow` -1 for new lines; else the row of `lines` it shows, written
    // over by the first save.
    frm_KH_KKhadamt(ServiceLineModel &lines, int editRow, QWidget *parent = nullptr);

    // Empties the fields: no description, quantity "0", no price.
    void L_Data();
    // Fills the fields from a line (the invoice window's Change line).
    void fill(const ServiceLine &line);
    void cmdSave_Click();
    // How many lines the saves wrote into the model.
    int linesWritten() const { return m_written; }

    Z_KH_KHadam *kind() const { return m_kind; }
    QLineEdit *textBox() const { return m_text; }
    QLineEdit *quantityBox() const { return m_quantity; }
    Z_Price *priceBox() const { return m_price; }

private:
    void recompute();

    ServiceLineModel &m_lines;
    int m_editRow;
    int m_written = 0;
    Z_KH_KHadam *m_kind;
    QLineEdit *m_text;
    QLineEdit *m_quantity;
    Z_Price *m_price;
    Z_Price *m_total;
    QLabel *m_words;
    QPushButton *m_save;
};
