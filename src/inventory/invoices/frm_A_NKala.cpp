/*
 * Enters or edits one item line of an invoice and puts it into the invoice's line model. The units
 * box holds the quantity in both modes: a package count is multiplied into it, and its change
 * signal recomputes the total. Saving runs every check before it touches the model, then empties
 * the form and stays open for the next line. Two values steer a save: the row being edited, -1 for
 * a new line, and the quantity that row held before, which the stock check allows on top of the
 * stock.
 */
#include "inventory/invoices/frm_A_NKala.h"

#include "core/CoreTexts.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PersianDate.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/FaktorTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/frm_A_Kala_Price.h"
#include "platform/NumberToWords.h"
#include "ui/AmountFormat.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Kala.h"
#include "ui/Z_Price.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace FaktorTexts;

// The line is written straight into `grid`, so the model must outlive the dialog. An `editRow` of
// -1 means a new line; a row of 0 or more is loaded by formLoad, not here.
frm_A_NKala::frm_A_NKala(Database &db, FaktorLineModel &grid, int editRow, const FaktorLineContext &context,
                         QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_grid(grid)
    , m_editRow(editRow)
    , m_context(context)
{
    setObjectName(QStringLiteral("frm_A_NKala"));
    setWindowTitle(LineCaption);
    m_item = new Z_Kala(this);
    m_item->setObjectName(ControlArrayName(QStringLiteral("Z_Kala"), 0));
    m_unitMode = new QRadioButton(UnitMode, this);
    m_unitMode->setObjectName(ControlArrayName(QStringLiteral("Option1"), 0));
    m_packageMode = new QRadioButton(PackageMode, this);
    m_packageMode->setObjectName(ControlArrayName(QStringLiteral("Option1"), 1));
    const auto box = [this](int index) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setAlignment(Qt::AlignLeft);
        // Enter moves on by this dialog's own order.
        b->setProperty("mvOwnEnter", true);
        // As many characters as the amount box: a larger quantity is refused
        // by the save with its message.
        b->setMaxLength(Z_Price::MaxDigits + 4);
        return b;
    };
    m_units = box(0);
    SetKeyFilter(m_units, KeyFilter::Quantity);
    m_packages = box(1);
    SetKeyFilter(m_packages, KeyFilter::Quantity);
    m_unitName = new QLabel(this);
    m_unitName->setObjectName(QStringLiteral("SkinLabel2"));
    m_packageName = new QLabel(this);
    m_packageName->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), 0));
    m_unitsLabel = new QLabel(QuantityLabel, this);
    m_packagesLabel = new QLabel(QuantityLabel, this);
    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_discount = new Z_Price(this);
    m_discount->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 1));
    // Enter leaves an empty discount as none.
    m_discount->SetIS_Empty(false);
    m_total = new QLabel(this);
    m_total->setObjectName(ControlArrayName(QStringLiteral("lblPrice"), 0));
    m_total->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_total->setMinimumWidth(120);
    m_words = new QLabel(this);
    m_words->setObjectName(ControlArrayName(QStringLiteral("lblPrice"), 1));
    m_words->setWordWrap(true);
    m_words->setMinimumWidth(360);
    m_save = NamedButton(this, QStringLiteral("cmdSave"), Save);
    QPushButton *exit = NamedButton(this, QStringLiteral("cmdExit"), Exit);

    // Right to left: each label on the right of its box.
    auto *fields = new QGridLayout;
    fields->addWidget(m_item, 0, 0, 1, 4);
    fields->addWidget(m_unitMode, 1, 0, 1, 2);
    fields->addWidget(m_packageMode, 1, 2, 1, 2);
    fields->addWidget(m_unitsLabel, 2, 0);
    fields->addWidget(m_units, 2, 1);
    fields->addWidget(m_unitName, 2, 2);
    fields->addWidget(m_packagesLabel, 3, 0);
    fields->addWidget(m_packages, 3, 1);
    fields->addWidget(m_packageName, 3, 2);
    fields->addWidget(new QLabel(UnitPriceLabel, this), 4, 0);
    fields->addWidget(m_price, 4, 1);
    fields->addWidget(new QLabel(DiscountLabel, this), 5, 0);
    fields->addWidget(m_discount, 5, 1);
    fields->addWidget(new QLabel(LineTotalLabel, this), 6, 0);
    fields->addWidget(m_total, 6, 1);
    fields->addWidget(m_words, 7, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Checking the button from code does not emit clicked, so the matching enabled state has to be
    // set by hand.
    m_unitMode->setChecked(true);
    setPackageMode(false);
    for (QWidget *w : {static_cast<QWidget *>(m_unitMode), static_cast<QWidget *>(m_packageMode)}) {
        w->setProperty("mvOwnEnter", true);
        w->installEventFilter(this);
    }

    connect(m_item, &Z_Kala::Change, this, &frm_A_NKala::itemChanged);
    // Enter walks the form by these connections: item, unit or package choice, the quantity box of
    // that choice, price, discount, save.
    connect(m_item, &Z_Kala::KeyLost, this, [this] { m_unitMode->setFocus(); });
    connect(m_unitMode, &QRadioButton::clicked, this, [this] { setPackageMode(false); });
    connect(m_packageMode, &QRadioButton::clicked, this, [this] { setPackageMode(true); });
    // A typed package count reaches the total in two steps: packagesChanged writes the units box,
    // and the units box's own textChanged runs recompute.
    connect(m_packages, &QLineEdit::textChanged, this, &frm_A_NKala::packagesChanged);
    // Enter on an empty quantity stays in the box.
    for (QLineEdit *b : {m_units, m_packages})
        connect(b, &QLineEdit::returnPressed, this, [this, b] {
            if (!b->text().isEmpty())
                m_price->box()->setFocus();
        });
    connect(m_units, &QLineEdit::textChanged, this, &frm_A_NKala::recompute);
    connect(m_price, &Z_Price::Change, this, &frm_A_NKala::recompute);
    connect(m_discount, &Z_Price::Change, this, &frm_A_NKala::recompute);
    connect(m_price, &Z_Price::KeyDown, this, [this](int key, int) {
        // Enter on no price offers the item's prices.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_price->amount() == 0)
            ChooseKalaPrice(m_db, m_price, m_item->ID_K().toLongLong());
    });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_discount->box()->setFocus(); });
    connect(m_discount, &Z_Price::KeyLost, this, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, &frm_A_NKala::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_NKala::cmdExit_Click);
}

void frm_A_NKala::formLoad()
{
    ApplyFormSkin(this, 0);
    // Below the invoice's grid, so the lines stay in sight.
    if (m_context.top >= 0)
        move(x(), m_context.top);
    // Reset before L_Data, which sets it to the quantity of the loaded row.
    m_former = 0;
    if (m_editRow >= 0)
        L_Data(m_grid.line(m_editRow));
}

// Fills the form from an existing line. The quantity goes into the units box as it was stored,
// whichever way it was first typed, and is also kept as the former quantity for the stock check.
void frm_A_NKala::L_Data(const FaktorLine &line)
{
    ClearForm(this);
    m_item->SetID_K(line.ID_K);
    // The default six digits would turn 1234567.5 into 1.23457e+06; fifteen keep the quantity as
    // it was.
    m_units->setText(QString::number(line.Num_K, 'g', 15));
    m_former = line.Num_K;
    m_price->SetPrice(double(line.Price));
    m_discount->SetPrice(double(line.Takhfif));
    recompute();
}

// Keeps the item's stock and package size as numbers for the later steps. Text that is not a
// number counts as 0, so a package count then gives 0 units.
void frm_A_NKala::itemChanged()
{
    m_unitName->setText(m_item->Vahed());
    m_packageName->setText(m_item->Vahed_Jame());
    m_stock = m_item->Mojodi().toDouble();
    m_perPackage = m_item->Num_Jame().toDouble();
}

// Exactly one of the two quantity boxes is enabled after this, and cmdSave_Click relies on that to
// know which one the user typed in.
void frm_A_NKala::setPackageMode(bool packages)
{
    m_units->setEnabled(!packages);
    m_unitsLabel->setEnabled(!packages);
    m_unitName->setEnabled(!packages);
    m_packages->setEnabled(packages);
    m_packagesLabel->setEnabled(packages);
    m_packageName->setEnabled(packages);
    // Back in unit mode the package count must not linger beside a units value that can now be
    // changed on its own.
    if (!packages)
        m_packages->clear();
}

void frm_A_NKala::packagesChanged()
{
    const TypedNumber packages = ReadTypedNumber(m_packages->text());
    // With 12 to a package, 2.5 packages write 30 units. Text that does not read as a number
    // leaves the units as they were.
    if (packages.isNumber())
        m_units->setText(QString::number(m_perPackage * packages.value, 'g', 15));
}

// Reads the units box in package mode too, since packagesChanged has already converted the count.
double frm_A_NKala::quantity() const
{
    return TypedValue(m_units->text());
}

void frm_A_NKala::recompute()
{
    // Worked out in floating point first, so an amount beyond the limit is caught before
    // LineAmount has to return it as a 64-bit integer. Quantity 3 at price 1000 with discount 100
    // gives 2700.
    const long double raw = static_cast<long double>(quantity()) * (m_price->amount() - m_discount->amount());
    // The absolute value is compared because a discount above the price makes the product
    // negative.
    if (std::fabs(raw) > MaxLineAmount) {
        m_total->clear();
        return;
    }
    InvoiceLine line;
    line.quantity = quantity();
    line.price = m_price->amount();
    line.discount = m_discount->amount();
    const qint64 total = LineAmount(line);
    m_total->setText(FormatAmount(total));
    // A discount above the price is taken back at once.
    if (total < 0) {
        // Price 100, discount 150 and quantity 2 give -100, so the discount is emptied. The box's
        // Change signal is connected to this same method, so nothing after this point may rely on
        // the total just computed.
        m_discount->SetText(QString());
        return;
    }
    if (total > 0)
        m_words->setText(WordsConverter().convert(QString::number(total), 1));
}

bool frm_A_NKala::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_unitMode || watched == m_packageMode)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == m_unitMode ? m_units : m_packages)->setFocus();
            // Swallowed here, so the key gets no second handling after the focus has moved.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Checks the item, the quantity, the price, the stock and the cost in that order. Each failed
// check returns before the model is touched, so a refused save leaves the invoice's lines
// unchanged and the typed values in place.
void frm_A_NKala::cmdSave_Click()
{
    if (!ValidateField(m_item, 0))
        return;
    const qint64 itemId = m_item->ID_K().toLongLong();
    // A code that names no item is said, not written as a line of item 0.
    if (itemId <= 0) {
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        m_item->codeBox()->setFocus();
        return;
    }
    // Focus after a refused quantity must go to the enabled box, as a disabled one cannot take it.
    QLineEdit *quantityBox = m_units->isEnabled() ? m_units : m_packages;
    // In package mode both are checked: the count typed and the units worked out from it.
    if (!CheckNumberBox(quantityBox) || !CheckNumberBox(m_units))
        return;
    if (!ValidateField(m_units, 1)) {
        quantityBox->setFocus();
        return;
    }
    if (!CheckNumberBox(m_price->box()) || !CheckNumberBox(m_discount->box()) || !ValidateField(m_price, 1))
        return;
    const double wanted = quantity();
    // The line's amount and discount must fit the amount columns.
    const long double gross = static_cast<long double>(wanted) * m_price->amount();
    if (gross > MaxLineAmount) {
        ShowMessage(ValueTooLarge, MessageType::Warning, windowTitle());
        quantityBox->setFocus();
        return;
    }
    // With 5 in stock and an edited line that held 3, up to 8 may be sold and 9 is refused. The
    // epsilon absorbs rounding in fractional quantities, such as those multiplied from packages.
    // Other kinds of invoice are not held to the stock.
    if (m_context.kind == KindSale && wanted > m_stock + m_former + QuantityEpsilon) {
        ShowMessage(OverStock, MessageType::Warning, OverStockTitle);
        quantityBox->setFocus();
        return;
    }
    // The unit price before the discount against the moving-average cost; a
    // failed read counts as no cost.
    const MovingAverage cost = Kala_PA(m_db, itemId, m_context.invoiceId, 0, m_context.date);
    // A price of 900 against a cost of 1000 asks first, while a price equal to the cost passes.
    // Any answer but yes goes back to the price.
    if (cost.ok && m_price->amount() < cost.cost) {
        const QString prompt = BelowCost + QLatin1Char('\n') + CostIs + QString::number(cost.cost);
        if (ShowMessage(prompt, MessageType::WarningQuestion, OverStockTitle) != AnswerYes) {
            m_price->box()->setFocus();
            return;
        }
    }

    FaktorLine line;
    line.ID_K = itemId;
    line.Code_K = m_item->codeBox()->text();
    line.Name_K = m_item->Text();
    line.Name_VH = m_unitName->text();
    line.Num_K = wanted;
    line.Price = m_price->amount();
    line.Takhfif = m_discount->amount();
    // A return line keeps what it carried; this dialog writes no cost price.
    line.Price_M = 0;
    m_grid.put(line, m_editRow);
    // Only the first save of an edit writes over its row.
    m_editRow = -1;
    // The next line is a new one, so the edited row's quantity must no longer raise the stock
    // limit.
    m_former = 0;
    Documents().OpenedForEdit = false;

    ClearForm(this);
    m_item->Claer();
    m_units->clear();
    m_packages->clear();
    m_price->SetText(QString());
    m_discount->SetText(QString());
    // The labels are cleared after the boxes, because emptying the units box runs recompute, which
    // writes a total again.
    m_total->clear();
    m_words->clear();
    m_unitName->clear();
    m_packageName->clear();
    // Ready for the next item's code, so several lines can be entered in one go.
    m_item->codeBox()->setFocus();
}

// Writes nothing: what is still in the boxes is dropped, while lines saved earlier stay in the
// model.
void frm_A_NKala::cmdExit_Click()
{
    UnloadForm(this);
}

// The dialog is a local object and is destroyed when ShowForm returns, so its results must already
// be in `grid` by then.
void NewFaktorLine(QWidget *owner, Database &db, FaktorLineModel &grid, const FaktorLineContext &context)
{
    frm_A_NKala dialog(db, grid, -1, context, owner);
    ShowForm(&dialog, true);
}

void EditFaktorLine(QWidget *owner, Database &db, FaktorLineModel &grid, int row, const FaktorLineContext &context)
{
    // A row of -1, as with no selection, would otherwise open the dialog for a new line, and a row
    // past the end would be read from the model by formLoad.
    if (row < 0 || row >= grid.rowCount())
        return;
    frm_A_NKala dialog(db, grid, row, context, owner);
    ShowForm(&dialog, true);
}
