#pragma once

#include "inventory/invoices/FaktorLine.h"
#include "ui/FormBase.h"

class Database;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Z_Kala;
class Z_Price;

// What a line dialog needs of the invoice it writes into.
struct FaktorLineContext
{
    int kind = 0;         // the invoice's kind: a sale tests the stock
    qint64 invoiceId = 0; // the stored invoice, left out of the cost price
    QString date;         // the invoice date, for the cost price
    int top = -1;         // the dialog's top on the screen, below the grid; -1 centred
};

// An item line of a purchase, sale or pro-forma invoice: the item, the
// quantity in units or packages, the unit price and the discount per unit.
// Save writes the line into the grid (over `editRow` the first time when
// editing, else a new row) and empties the dialog for the next line; the
// database is only read.
class frm_A_NKala : public FormBase
{
    Q_OBJECT
public:
    frm_A_NKala(Database &db, FaktorLineModel &grid, int editRow, const FaktorLineContext &context,
                QWidget *parent = nullptr);

    void L_Data(const FaktorLine &line);
    void cmdSave_Click();
    void cmdExit_Click();

    Z_Kala *item() const { return m_item; }
    QLineEdit *quantityBox() const { return m_units; }
    QLineEdit *packageBox() const { return m_packages; }
    QRadioButton *unitOption() const { return m_unitMode; }
    QRadioButton *packageOption() const { return m_packageMode; }
    Z_Price *priceBox() const { return m_price; }
    Z_Price *discountBox() const { return m_discount; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *wordsLabel() const { return m_words; }

    // The largest amount a line may come to (the currency range).
    static constexpr qint64 MaxLineAmount = 922337203685477LL;

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void itemChanged();
    void setPackageMode(bool packages);
    void packagesChanged();
    void recompute();
    double quantity() const;

    Database &m_db;
    FaktorLineModel &m_grid;
    int m_editRow;
    FaktorLineContext m_context;
    double m_stock = 0;
    double m_perPackage = 0;
    double m_former = 0; // the quantity the edited line had

    Z_Kala *m_item;
    QRadioButton *m_unitMode, *m_packageMode;
    QLineEdit *m_units, *m_packages;
    QLabel *m_unitName, *m_packageName, *m_unitsLabel, *m_packagesLabel;
    Z_Price *m_price, *m_discount;
    QLabel *m_total, *m_words;
    QPushButton *m_save;
};

// Open the line dialog modally over `owner` for new lines, or over row `row`
// of the grid.
void NewFaktorLine(QWidget *owner, Database &db, FaktorLineModel &grid, const FaktorLineContext &context);
void EditFaktorLine(QWidget *owner, Database &db, FaktorLineModel &grid, int row, const FaktorLineContext &context);
