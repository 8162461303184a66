#pragma once

#include "inventory/stock/HavaleLine.h"
#include "ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Z_Kala;

// The stock-note line dialog: an item and a quantity. Each accepted line
// goes straight into the window's lines model (HavaleLineModel::put); the
// dialog then stays open, empty, for the next. For a production note it
// refuses more than the item's stock, counting what the note being edited
// already takes.
class frm_A_Havaleh_N : public FormBase
{
    Q_OBJECT
public:
    // `editRow` -1 for new lines; else the row of `lines` it shows, written
    // over by the first save.
    frm_A_Havaleh_N(HavaleLineModel &lines, int editRow, HeldByNote held, QWidget *parent = nullptr);

    void L_Data();
    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

    Z_Kala *item() const { return m_item; }
    QLineEdit *quantity() const { return m_quantity; }
    // How many lines the saves wrote into the model.
    int linesWritten() const { return m_written; }

protected:
    void formLoad() override;

private:
    void itemChanged();

    HavaleLineModel &m_lines;
    int m_editRow;
    HavaleLineRecord m_line;
    int m_written = 0;
    HavaleMode m_mode;
    HeldByNote m_held;
    Z_Kala *m_item;
    QLineEdit *m_quantity;
    QLabel *m_unit;
    QPushButton *m_save;
    // The last picked item's stock and weight of one unit, as the picker
    // reported them.
    double m_stock = 0;
    double m_weight = 0;
};
