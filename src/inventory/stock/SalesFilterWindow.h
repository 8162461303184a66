#pragma once

#include "core/PeriodUsers.h"
#include "reports/engine/RangeFilter.h"
#include "ui/FormBase.h"

#include <QList>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// What the two sales report windows share: rows of ticked filters, each a
// check box that enables its inputs, the four boxes TxT(0) to TxT(3) (item
// codes from and to, invoice numbers from and to), and the Enter walk: a
// check box leads to its first input while that is enabled, else to the
// next check box (after the last, to cmdSelect); a box moves on only when
// it holds something; Enter in an empty item-code box opens the item tree.
class SalesFilterWindow : public FormBase
{
    Q_OBJECT
public:
    QCheckBox *box(int i) const { return m_boxes.value(i); }
    QLineEdit *text(int i) const { return m_text[i]; }

protected:
    SalesFilterWindow(const QString &name, const QString &caption, QWidget *parent);

    // A filter row: its check box `caption` (CheBox(n), n the row) with a
    // "from" and a "to" input, or with one input.
    void addRange(const QString &caption, QWidget *from, QWidget *to);
    void addSingle(const QString &caption, QWidget *input);
    // A row of its own below the filters (a label and its input, buttons).
    void addRow(QWidget *label, QWidget *input);
    void addButtons(const QList<QPushButton *> &buttons);
    // Unticks every box (their inputs disabled).
    void untickAll();
    // Enter in `w` walks as the window says (widgets Enter leaves alone).
    void walkOnEnter(QWidget *w);

    bool eventFilter(QObject *watched, QEvent *event) override;

    PeriodConnectionUse m_periodUse;
    QGridLayout *m_grid = nullptr;
    QList<QCheckBox *> m_boxes;
    QList<QList<QWidget *>> m_inputs;
    QLineEdit *m_text[4] = {};
    QPushButton *m_select = nullptr;

private:
    int addBox(const QString &caption, const QList<QWidget *> &inputs);
    QWidget *enterTarget(QObject *from) const;
    void tick(int box);
};

// Adds a ticked range of two boxes to `f`: texts as typed, numbers as the
// boxes' number values. An empty "to" box means the "from" value.
void AddTextRange(RangeFilter &f, bool on, const QString &column, const QString &from, const QString &to);
void AddNumberRange(RangeFilter &f, bool on, const QString &column, const QString &from, const QString &to);
