/*
 * Fills one return line from an earlier invoice line and puts it into the return's line grid. The
 * picker's answer goes to LL_Data, which loads the boxes and the hidden members; recompute shows
 * the total while typing, and cmdSave_Click checks quantity and price against what was loaded
 * before S_Data writes the row. Boxes and hidden members must change together: LL_Data sets both
 * and Cl_Data empties both. After a save m_editRow is -1, so the next line becomes a new row.
 */
#include "inventory/invoices/frm_A_B_Kala.h"

#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/ReturnLines.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/frm_A_Kala_Price.h"
#include "platform/NumberToWords.h"
#include "ui/AmountFormat.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Price.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace InvoiceTexts;

namespace {
QString text(const char *t)
{
    return QString::fromUtf8(t);
}

// A quantity box read as a number; empty gives 0.
double quantityOf(const QLineEdit *box)
{
    return TypedValue(box->text());
}
} // namespace

frm_A_B_Kala::frm_A_B_Kala(Database &db, FaktorLineModel &grid, int kind, qint64 partyId, int editRow, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_grid(grid)
    , m_kind(kind)
    , m_partyId(partyId)
    , m_editRow(editRow)
{
    setObjectName(QStringLiteral("frm_A_B_Kala"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    // Read-only, so the code comes from LL_Data and not from typing: text in this box means a line
    // was loaded, and codeEntered and the save both rely on that.
    m_code->setReadOnly(true);
    m_code->setPlaceholderText(text(ReturnCodeHint));
    m_code->setToolTip(text(ReturnCodeHint));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TxTKala"));
    m_name->setMaxLength(50);
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    SetKeyFilter(m_quantity, KeyFilter::Quantity);
    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("SkinLabel2"));
    m_unit->setMinimumWidth(60);
    for (int i = 0; i < 2; ++i) {
        m_total[i] = new QLabel(this);
        m_total[i]->setObjectName(ControlArrayName(QStringLiteral("lblPrice"), i));
    }
    m_total[1]->setWordWrap(true);
    m_save = NamedButton(this, QStringLiteral("cmdSave"), text(ReturnSave));
    QPushButton *exit = NamedButton(this, QStringLiteral("cmdExit"), text(ReturnExit));

    // Right to left: the code first, each label on the right of its field.
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(text(ReturnCode), this), 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(m_name, 0, 2, 1, 2);
    fields->addWidget(new QLabel(text(ReturnQuantity), this), 1, 0);
    fields->addWidget(m_quantity, 1, 1);
    fields->addWidget(m_unit, 1, 2);
    fields->addWidget(new QLabel(text(ReturnUnitPrice), this), 2, 0);
    fields->addWidget(m_price, 2, 1);
    fields->addWidget(new QLabel(text(ReturnTotal), this), 3, 0);
    fields->addWidget(m_total[0], 3, 1);
    fields->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_total[1]);
    layout->addLayout(buttons);
    resize(480, 200);

    // The picker's answer goes straight to LL_Data, where 0 empties the dialog.
    selectLine = [this] { return SelectBarghashtLine(this, m_db, m_kind, m_partyId); };
    m_code->installEventFilter(this);
    // The window's Enter would only move on: here it opens the party's lines.
    OnEnter(m_code, [this] { codeEntered(); });
    connect(m_quantity, &QLineEdit::textChanged, this, &frm_A_B_Kala::recompute);
    OnEnter(m_quantity, [this] {
        if (!m_quantity->text().isEmpty())
            m_price->box()->setFocus();
    });
    connect(m_price, &Z_Price::Change, this, &frm_A_B_Kala::recompute);
    connect(m_price, &Z_Price::KeyDown, this, [this](int key, int) {
        // Enter on no price offers the item's prices. A line that was given
        // free refunds nothing: no price of the list could be taken back.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_price->amount() == 0 && m_itemId != 0 &&
            m_netPrice > 0)
            ChooseKalaPrice(m_db, m_price, m_itemId);
    });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, &frm_A_B_Kala::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_B_Kala::cmdExit_Click);
}

void frm_A_B_Kala::formLoad()
{
    ApplyFormSkin(this, 0);
    if (m_editRow >= 0)
        L_Data();
}

// The read-only code box would ignore these keys, so they are taken here. Delete and Backspace
// drop the whole chosen line, not one character, and true keeps the event from going on to the
// box.
bool frm_A_B_Kala::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            Cl_Data();
            return true;
        }
        // F4 opens the list as it does on every picker.
        if (key == Qt::Key_F4) {
            codeEntered();
            return true;
        }
    }
    if (watched == m_code && event->type() == QEvent::MouseButtonDblClick) {
        codeEntered();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

// With a line already chosen the picker stays shut; the line must be cleared before another can be
// picked. A cancelled picker gives 0, the code stays empty and the focus does not move.
void frm_A_B_Kala::codeEntered()
{
    if (m_code->text().isEmpty())
        LL_Data(selectLine ? selectLine() : 0);
    if (!m_code->text().isEmpty())
        m_quantity->setFocus();
}

// Runs at each change of quantity or price. The figures round halves away from zero and the words
// round them to even, so 5 times 0.5 = 2.5 shows as 3 in figures and 2 in words; a total that
// rounds to 0 has no words.
void frm_A_B_Kala::recompute()
{
    const double total = m_price->Price() * quantityOf(m_quantity);
    m_total[0]->setText(FormatAmount(qint64(std::llround(total))));
    // Halves to the even neighbour, as the words were always written.
    const double even = std::nearbyint(total);
    m_total[1]->setText(even == 0 ? QString() : NumberToWords().convert(QString::number(even, 'f', 0), 1));
}

// With m_left 10 and two other rows of this source line holding 3 and 4, the answer is 3. The row
// under edit is not counted, as its quantity is about to be replaced; with m_editRow at -1 no row
// is left out. More taken than left gives 0, not a negative.
double frm_A_B_Kala::leftForRow() const
{
    double left = m_left;
    const QList<FaktorLine> rows = m_grid.lines();
    for (int i = 0; i < rows.size(); ++i)
        if (i != m_editRow && rows.at(i).sourceLineId == m_sourceLineId)
            left -= rows.at(i).Num_K;
    return std::max(0.0, left);
}

void frm_A_B_Kala::LL_Data(qint64 idFF)
{
    if (idFF == 0) {
        Cl_Data();
        return;
    }
    const ReturnSource src = LoadReturnSource(m_db, idFF, Documents().CurFaktorID);
    if (!src.ok) {
        HandleDbError(this, src.failure.error, m_db.dialect(), QStringLiteral("frm_A_B_Kala.LL_Data"), src.failure.sql);
        return;
    }
    if (!src.found)
        return; // gone since the list was read: the dialog keeps what it shows
    // The hidden members come first: leftForRow reads m_left and m_sourceLineId when the quantity
    // is filled in below.
    m_itemId = src.itemId;
    m_sourceLineId = idFF;
    m_costPrice = src.costPrice;
    m_netPrice = src.netPrice();
    m_left = src.remaining();
    m_code->setText(src.itemCode);
    m_name->setText(src.itemName);
    m_unit->setText(src.unitName);
    // What the line still holds, at the price that was paid for it.
    m_quantity->setText(QString::number(leftForRow(), 'g', 15));
    m_price->SetPrice(double(m_netPrice));
}

void frm_A_B_Kala::L_Data()
{
    const FaktorLine row = m_grid.line(m_editRow);
    LL_Data(row.sourceLineId);
    // A failed read or a missing source leaves m_sourceLineId as it was; the row's figures are
    // then not shown, as there are no limits to check them against.
    if (m_sourceLineId != row.sourceLineId)
        return;
    m_name->setText(row.Name_K);
    m_quantity->setText(QString::number(row.Num_K, 'g', 15));
    // The row's price less its discount is the net unit price that the save compares: 1000 less
    // 100 shows 900.
    m_price->SetPrice(double(row.Price - row.Takhfif));
}

// Resets the hidden members with the boxes; a source line or limit left behind would be written
// into, or checked against, the next line.
void frm_A_B_Kala::Cl_Data()
{
    m_code->clear();
    m_name->clear();
    m_quantity->clear();
    m_price->SetPrice(0);
    m_unit->clear();
    m_itemId = 0;
    m_sourceLineId = 0;
    m_costPrice = 0;
    m_netPrice = 0;
    m_left = 0;
}

// Checks nothing itself, so cmdSave_Click must have done so. The price is already net, hence the
// discount of 0, and sourceLineId ties the row to the line it returns, which leftForRow counts by.
bool frm_A_B_Kala::S_Data()
{
    FaktorLine line;
    line.ID_K = m_itemId;
    line.Code_K = m_code->text();
    line.Name_K = m_name->text();
    line.Name_VH = m_unit->text();
    line.Num_K = quantityOf(m_quantity);
    line.Price = m_price->amount();
    line.Takhfif = 0;
    line.Price_M = m_costPrice;
    line.sourceLineId = m_sourceLineId;
    m_grid.put(line, m_editRow);
    // Only the first save replaces the row it was opened on.
    m_editRow = -1;
    return true;
}

// Each failed check returns before the grid is touched and leaves the typed line in the boxes.
void frm_A_B_Kala::cmdSave_Click()
{
    if (!CheckNumberBox(m_quantity) || !ValidateField(m_quantity, 1) || !ValidateField(m_code, 1))
        return;
    // A line given free goes back at no price: the goods return, nothing is refunded.
    if (!CheckNumberBox(m_price->box()) || (m_netPrice > 0 && !ValidateField(m_price, 1)))
        return;
    // The save checks these again; said here while the line is in hand.
    if (quantityOf(m_quantity) > leftForRow() + QuantityEpsilon) {
        // The margin in the test above is for doubles: 0.4 less a row of 0.1 need not be exactly
        // 0.3, and a full return must still pass.
        ShowMessage(text(ReturnOverBefore) + m_name->text() + text(ReturnOverMiddle) +
                        QString::number(leftForRow(), 'g', 12),
                    MessageType::Warning, windowTitle());
        m_quantity->setFocus();
        return;
    }
    // The price may be lowered but not raised: with a net price of 900, 800 and 900 pass and 901
    // is refused. For a line given free the limit is 0.
    if (m_price->amount() > m_netPrice) {
        ShowMessage(text(ReturnPriceBefore) + m_name->text() + text(ReturnPriceAfter), MessageType::Warning,
                    windowTitle());
        m_price->box()->setFocus();
        return;
    }
    if (!S_Data())
        return;
    m_code->setFocus();
    ClearForm(this);
    Cl_Data();
}

void frm_A_B_Kala::cmdExit_Click()
{
    UnloadForm(this);
}
