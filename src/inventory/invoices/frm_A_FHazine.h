#pragma once

#include "inventory/invoices/FaktorLine.h"
#include "ui/FormBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class Z_A_Hazine;
class Z_Price;

// One cost line of an invoice: a cost kind, an amount typed without sign,
// whether it is added or taken off, and a description. Save writes it into
// the cost grid (over `editRow` the first time when editing, else a new
// row) and empties the dialog for the next one. The dialog keeps its own
// edit state; the line dialog's is not shared.
class frm_A_FHazine : public FormBase
{
    Q_OBJECT
public:
    frm_A_FHazine(FaktorCostModel &grid, int editRow, QWidget *parent = nullptr);

    void L_Data(const FaktorCost &cost);
    void cmdSave_Click();

    Z_A_Hazine *kind() const { return m_kind; }
    Z_Price *amountBox() const { return m_amount; }
    QComboBox *signList() const { return m_sign; }
    QLineEdit *textBox() const { return m_text; }

    // The description column holds 100 characters.
    static constexpr int TextLength = 100;
    // The description as saved: words typed on after the cost's name the box
    // was started with stand apart from it by a space.
    static QString TextAfterName(const QString &text, const QString &name);

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void S_Data();

    FaktorCostModel &m_grid;
    int m_editRow;
    Z_A_Hazine *m_kind;
    Z_Price *m_amount;
    QComboBox *m_sign;
    QLineEdit *m_text;
    QPushButton *m_save;
    // The cost's name the description was started with, while it is there.
    QString m_startedWith;
};
