/*
 * Collects ticked ranges and opens the stock or the order-point report over them. m_codesOnly
 * decides how many range pairs the constructor builds, which ones ranges() reads and which report
 * cmdSelect_Click shows. The boxes lie in m_txt as from/to pairs, so option i owns boxes 2i and 2i
 * + 1, and eventFilter uses the same arithmetic to walk Enter through them.
 */
#include "inventory/stock/Gfrm_A_Kala.h"

#include "inventory/masters/SelectKala.h"
#include "inventory/stock/StockReportKinds.h"
#include "inventory/stock/engine/StockReports.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace StockReportTexts;

Gfrm_A_Kala::Gfrm_A_Kala(QWidget *parent)
    : Gfrm_A_Kala(QStringLiteral("Gfrm_A_Kala"), StockCaption, false, parent)
{
}

Gfrm_A_Kala::Gfrm_A_Kala(const QString &name, const QString &caption, bool codesOnly, QWidget *parent)
    : StockFilterForm(name, caption, parent)
    , m_codesOnly(codesOnly)
{
    const QStringList captions{ItemCode, StockQuantity, StockValue};
    // With codesOnly just boxes 0 and 1 exist, so code that reads boxes 2 to 5 must test
    // m_codesOnly first.
    for (int i = 0; i < (codesOnly ? 1 : 3); ++i) {
        QLineEdit *from = nullptr, *to = nullptr;
        // Code boxes take 15 characters, or ItemCodeBoxLength() when that is larger; quantities
        // and values take 12.
        QWidget *pair = numberPair(2 * i, i == 0 ? std::max(15, ItemCodeBoxLength()) : 12, &from, &to);
        for (QLineEdit *box : {from, to}) {
            // Codes, quantities and values: digits, ".", "/" and "-".
            SetKeyFilter(box, KeyFilter::Date);
            box->setProperty("mvOwnEnter", true);
            box->installEventFilter(this);
            m_txt << box;
        }
        addOption(i, captions.at(i), {pair});
    }
    addButtons();
    m_boxes.at(0)->setFocus();
}

// Not const, because it writes the from-code into an empty to-box before reading the boxes.
RangeFilter Gfrm_A_Kala::ranges()
{
    // One code when only the from-code is typed, in either window.
    if (m_txt.at(1)->text().isEmpty())
        m_txt.at(1)->setText(m_txt.at(0)->text());
    StockListRanges r;
    r.byCode = ticked(0);
    r.codeFrom = m_txt.at(0)->text();
    r.codeTo = m_txt.at(1)->text();
    if (!m_codesOnly) {
        r.byQuantity = ticked(1);
        r.quantityFrom = m_txt.at(2)->text();
        r.quantityTo = m_txt.at(3)->text();
        r.byValue = ticked(2);
        r.valueFrom = m_txt.at(4)->text();
        r.valueTo = m_txt.at(5)->text();
    }
    return StockListFilter(r);
}

void Gfrm_A_Kala::cmdSelect_Click()
{
    const RangeFilter f = ranges();
    if (m_codesOnly)
        ShowHadReport(this, f);
    else
        ShowKalaReport(this, f);
}

bool Gfrm_A_Kala::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter =
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
        auto *box = qobject_cast<QLineEdit *>(watched);
        const int i = box ? int(m_txt.indexOf(box)) : -1;
        if (enter && i >= 0) {
            // Only the two code boxes, indexes 0 and 1, open the item tree.
            if (box->text().isEmpty() && i < 2) {
                // The item tree; a picked item's code fills the box.
                QString code = box->text();
                QVariant id;
                // A result of -1 means an item was picked and its code is in `code`; with another
                // result the box stays empty.
                if (SelectKala(this, code, id, 0) == -1)
                    box->setText(code);
            }
            // Still empty, so the key is consumed and the focus stays.
            if (box->text().isEmpty())
                return true;
            // An even index is a from-box and leads to its to-box. An odd one is a to-box and
            // leads on from its option: box 3 gives 3 / 2 = 1, so the option after 1 is next.
            if (i % 2 == 0)
                m_txt.at(i + 1)->setFocus();
            else
                focusNextOption(i / 2);
            return true;
        }
    }
    return StockFilterForm::eventFilter(watched, event);
}
