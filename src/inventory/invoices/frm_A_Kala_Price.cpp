/*
 * Shows an item's four prices in a frameless grid and hands the one taken to a price box.
 * ChooseKalaPrice reads the prices, runs the popup modally and writes the result. Inside the
 * popup, clicks and keys both end in choose, which records the price and closes it, while a
 * rejected popup leaves the recorded price at 0. The grid holds the focus throughout, so the event
 * filter on it is where the keys are handled.
 */
#include "inventory/invoices/frm_A_Kala_Price.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "inventory/invoices/FaktorTexts.h"
#include "inventory/invoices/engine/FaktorReads.h"
#include "ui/FormKeys.h"
#include "ui/Z_Price.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frm_A_Kala_Price::frm_A_Kala_Price(const qint64 (&prices)[4], QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_A_Kala_Price"));
    m_grid = new QTableWidget(4, 2, this);
    m_grid->setObjectName(QStringLiteral("MSHP"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < 4; ++r) {
        // Row 0 is labelled 1, matching the digit that picks it in eventFilter.
        auto *label = new QTableWidgetItem(FaktorTexts::PriceRow + QString::number(r + 1));
        label->setBackground(palette().button());
        m_grid->setItem(r, 0, label);
        // Plain digits, as the price box takes them.
        auto *price = new QTableWidgetItem(QString::number(prices[r]));
        price->setTextAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        m_grid->setItem(r, 1, price);
    }
    // One height for all rows, since the fixed size below multiplies the height of row 0 by four.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setCurrentCell(0, 1);
    m_grid->installEventFilter(this);
    // Esc is the window's cancel button; given the focus it hands it back.
    auto *exit = new QPushButton(this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setGeometry(0, 0, 0, 0);
    // Without this, Enter in the dialog could click this button and reject the popup.
    exit->setAutoDefault(false);
    exit->installEventFilter(this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { choose(row); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // The four rows fill the popup.
    const int frame = 2 * m_grid->frameWidth();
    // With a label column of 90 and a frame width of 1 the popup is 90 + 100 + 2 = 192 wide; a
    // column of 60 falls back to 180.
    setFixedSize(qMax(180, m_grid->columnWidth(0) + 100 + frame), 4 * m_grid->rowHeight(0) + frame);
    m_grid->setFocus();
}

void frm_A_Kala_Price::choose(int row)
{
    // currentRow gives -1 when no cell is current, so Enter then does nothing.
    if (row < 0 || row > 3)
        return;
    // The price is read back from the cell's text, so a grouped or decorated number there would
    // turn into 0.
    m_chosen = m_grid->item(row, 1)->text().toLongLong();
    accept();
}

bool frm_A_Kala_Price::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid) {
        if (event->type() == QEvent::FocusIn)
            m_grid->setFocus();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The row's digit, typed on either keyboard layout.
    const QString digit = ToAsciiDigits(key->text());
    if (digit.size() == 1 && digit.at(0) >= QLatin1Char('1') && digit.at(0) <= QLatin1Char('4')) {
        // '3' minus '1' gives row 2, the third price.
        const int row = digit.at(0).unicode() - '1';
        m_grid->setCurrentCell(row, 1);
        choose(row);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        choose(m_grid->currentRow());
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void ChooseKalaPrice(Database &db, Z_Price *box, qint64 itemId)
{
    qint64 chosen = 0;
    const KalaPriceList prices = KalaPrices(db, itemId);
    // A failed read is reported but does not return, so the box is still written at the end.
    if (!prices.ok)
        HandleDbError(box ? box->window() : nullptr, prices.failure.error, db.dialect(),
                      QStringLiteral("ChooseKalaPrice"), prices.failure.sql);
    if (prices.found) {
        frm_A_Kala_Price popup(prices.prices, box ? box->window() : nullptr);
        // The popup is a window of its own and needs screen coordinates; its top left corner lands
        // on the box's.
        if (box)
            popup.move(box->mapToGlobal(QPoint(0, 0)));
        popup.exec();
        chosen = popup.chosenPrice();
        // The line dialog takes the keyboard back.
        if (box)
            box->window()->activateWindow();
    }
    if (box)
        box->SetPrice(double(chosen));
}
