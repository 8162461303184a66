#pragma once

#include "core/PeriodUsers.h"
#include "inventory/stock/engine/SalesReports.h"
#include "ui/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;

// The item profit window: an item code range, an invoice number range and a
// sale date range, and two reports over them: one row per sale line
// ("تائيد") or one row per item ("سود مجموع"). It stays open after each.
class Gfrm_A_SodKala : public FormBase
{
    Q_OBJECT
public:
    explicit Gfrm_A_SodKala(QWidget *parent = nullptr);

    // The selection of the ticked boxes.
    ProfitFilter filter() const;
    // Opens the report: per line (mode 0) or per item (mode -1).
    void S_Data(int mode);

    QCheckBox *box(int i) const { return m_boxes[i]; }
    QLineEdit *text(int i) const { return m_text[i]; }
    Z_Date *date(int i) const { return m_dates[i]; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *enterTarget(QObject *from) const;
    void tick(int box);

    PeriodConnectionUse m_periodUse;
    QCheckBox *m_boxes[3] = {};
    QLineEdit *m_text[4] = {};
    Z_Date *m_dates[2] = {};
    QPushButton *m_select = nullptr;
    QList<QWidget *> m_inputs[3];
};

// Reads a ticked text range and number range of two boxes. An empty "to"
// box means the "from" value; the numbers are the boxes' number values.
TextRange TextRangeOf(bool on, const QString &from, const QString &to);
NumberRange NumberRangeOf(bool on, const QString &from, const QString &to);

// Enter in an empty item-code box: the item tree, whose pick fills the box.
// True when an item was picked.
bool PickItemCode(QWidget *owner, QLineEdit *box);
