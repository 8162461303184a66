#pragma once

#include <QDialog>

class Database;
class QTableWidget;
class Z_Price;

// The price choice of an item line: the item's three list prices and its
// newest purchase price in a small borderless popup. A click, Enter, Space
// or the row's digit takes that price; Esc takes none.
class frm_A_Kala_Price : public QDialog
{
    Q_OBJECT
public:
    frm_A_Kala_Price(const qint64 (&prices)[4], QWidget *parent = nullptr);

    // The price taken; 0 when none was.
    qint64 chosenPrice() const { return m_chosen; }
    QTableWidget *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row);

    QTableWidget *m_grid;
    qint64 m_chosen = 0;
};

// Offers the prices of item `itemId` over `box` and puts the price taken
// (0 for none, an unknown item or a failed read) into the box.
void ChooseKalaPrice(Database &db, Z_Price *box, qint64 itemId);
