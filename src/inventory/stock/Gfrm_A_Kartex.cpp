/*
 * Asks for one item and optional ranges of date, quantity and amount, then opens the item's stock
 * card. The item is required, while each range counts only when its box is ticked, which sets the
 * matching flag in a StockCardFilter. Enter travels through the pickers by their KeyLost signals
 * and through the four number boxes by eventFilter, ending on the confirm button.
 */
#include "inventory/stock/Gfrm_A_Kartex.h"

#include "core/MessageService.h"
#include "inventory/stock/StockReportKinds.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Kala.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StockReportTexts;

Gfrm_A_Kartex::Gfrm_A_Kartex(QWidget *parent)
    : StockFilterForm(QStringLiteral("Gfrm_A_Kartex"), KartexCaption, parent)
{
    m_item = new Z_Kala(this);
    m_item->setObjectName(ControlArrayName(QStringLiteral("Z_Kala"), 0));
    auto *itemRow = new QHBoxLayout;
    itemRow->addWidget(m_item);
    // Puts the item above the options. This relies on the base form's layout being a QVBoxLayout;
    // with another kind the cast would give null.
    qobject_cast<QVBoxLayout *>(layout())->insertLayout(0, itemRow);

    m_dateBox = 0;
    addOption(0, IssueDate, {datePair(&m_dateFrom, &m_dateTo)});
    // The first argument numbers the boxes. A pair takes two numbers, so the amounts below start
    // at 2.
    addOption(1, ItemQuantity, {numberPair(0, 12, &m_qtyFrom, &m_qtyTo)});
    addOption(2, ItemAmount, {numberPair(2, 12, &m_amountFrom, &m_amountTo)});
    for (QLineEdit *box : {m_qtyFrom, m_qtyTo, m_amountFrom, m_amountTo}) {
        box->setProperty("mvOwnEnter", true);
        box->installEventFilter(this);
    }
    addButtons();
    // The pickers lead from the item to the date tick box, and from the second date to the
    // quantity tick box.
    connect(m_item, &Z_Kala::KeyLost, this, [this] { m_boxes.at(0)->setFocus(); });
    connect(m_dateFrom, &Z_Date::KeyLost, this, [this] { m_dateTo->setFocus(); });
    connect(m_dateTo, &Z_Date::KeyLost, this, [this] { m_boxes.at(1)->setFocus(); });
    m_item->setFocus();
}

void Gfrm_A_Kartex::cmdSelect_Click()
{
    // An empty picker converts to 0 and is refused here, before a filter is built.
    const qint64 item = m_item->ID_K().toLongLong();
    if (item <= 0) {
        ShowMessage(Incomplete, MessageType::Warning, windowTitle());
        m_item->setFocus();
        return;
    }
    // Ranges that aren't ticked keep the filter's defaults, even when their boxes hold text.
    StockCardFilter f;
    if (ticked(0)) {
        f.byDate = true;
        f.dateFrom = m_dateFrom->Text();
        f.dateTo = m_dateTo->Text();
    }
    if (ticked(1)) {
        f.byQuantity = true;
        f.quantityFrom = RangeBoxNumber(m_qtyFrom->text());
        f.quantityTo = RangeBoxNumber(m_qtyTo->text());
    }
    if (ticked(2)) {
        f.byAmount = true;
        // Amounts are whole numbers: the cast drops a fraction, so 1500.75 becomes 1500.
        f.amountFrom = qint64(RangeBoxNumber(m_amountFrom->text()));
        f.amountTo = qint64(RangeBoxNumber(m_amountTo->text()));
    }
    ShowKartex(this, item, m_item->Text(), f);
}

bool Gfrm_A_Kartex::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter =
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
        auto *box = qobject_cast<QLineEdit *>(watched);
        const QList<QLineEdit *> boxes{m_qtyFrom, m_qtyTo, m_amountFrom, m_amountTo};
        if (enter && box && boxes.contains(box)) {
            // An empty box keeps the focus.
            if (box->text().isEmpty())
                return true;
            // Runs parallel to `boxes`: the to-quantity, at index 1, leads to the amount tick box,
            // and the to-amount, at index 3, to the confirm button. A change in one list needs the
            // same change in the other.
            const QList<QWidget *> next{m_qtyTo, m_boxes.at(2), m_amountTo, m_select};
            next.at(boxes.indexOf(box))->setFocus();
            return true;
        }
    }
    return StockFilterForm::eventFilter(watched, event);
}
