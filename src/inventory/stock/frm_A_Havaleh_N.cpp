/*
 * Takes an item and a quantity from the user and turns them into a record in a lines model shared
 * with the caller. Focus runs from the picker to the quantity box to the save button. The picker's
 * Change signal fills m_stock and m_weight, which the save depends on: cmdSave_Click tests the
 * quantity against the stock, then S_Data copies the weight into the record and puts it in the
 * model.
 */
#include "inventory/stock/frm_A_Havaleh_N.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/stock/engine/NoteMath.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Kala.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StockTexts;

// The model is kept by reference, so it has to outlive the dialog, while its mode is read once,
// here.
frm_A_Havaleh_N::frm_A_Havaleh_N(HavaleLineModel &lines, int editRow, HeldByNote held, QWidget *parent)
    : FormBase(parent)
    , m_lines(lines)
    , m_editRow(editRow)
    , m_line(lines.line(editRow))
    , m_mode(lines.mode())
    , m_held(std::move(held))
{
    setObjectName(QStringLiteral("frm_A_Havaleh_N"));
    setWindowTitle(LineDialogCaption);
    m_item = new Z_Kala(this);
    m_item->setObjectName(ControlArrayName(QStringLiteral("Z_Kala"), 0));
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_quantity->setMaxLength(100);
    m_quantity->setAlignment(Qt::AlignRight);
    SetKeyFilter(m_quantity, KeyFilter::Quantity);
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("SkinLabel2"));
    m_unit->setMinimumWidth(80);
    m_save = NamedButton(this, QStringLiteral("cmdSave"), Save);
    QPushButton *exit = NamedButton(this, QStringLiteral("cmdExit"), Exit);

    auto *fields = new QGridLayout;
    fields->addWidget(m_item, 0, 0, 1, 3);
    fields->addWidget(new QLabel(QuantityLabel, this), 1, 0);
    fields->addWidget(m_quantity, 1, 1);
    fields->addWidget(m_unit, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_item, &Z_Kala::Change, this, &frm_A_Havaleh_N::itemChanged);
    connect(m_item, &Z_Kala::KeyLost, this, [this] { m_quantity->setFocus(); });
    m_quantity->setProperty("mvOwnEnter", true); // an empty quantity stays
    connect(m_quantity, &QLineEdit::returnPressed, this, [this] {
        if (!m_quantity->text().isEmpty())
            m_save->setFocus();
    });
    connect(m_save, &QPushButton::clicked, this, &frm_A_Havaleh_N::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_Havaleh_N::cmdExit_Click);
}

void frm_A_Havaleh_N::formLoad()
{
    ApplyFormSkin(this, 0);
    // Row 0 is a real row, so the test is for 0 and up; -1 leaves the form empty for a new line.
    if (m_editRow >= 0)
        L_Data();
}

// Text that is no number becomes 0 here, and a stock of 0 lets no quantity through in production
// mode beyond what the note already holds.
void frm_A_Havaleh_N::itemChanged()
{
    m_unit->setText(m_item->Vahed());
    m_stock = m_item->Mojodi().toDouble();
    m_weight = m_item->Vazn().toDouble();
}

void frm_A_Havaleh_N::L_Data()
{
    // Clearing comes first, as it would otherwise wipe the values set below.
    ClearForm(this);
    m_item->SetID_K(m_line.ID_K);
    m_quantity->setText(NoteMath::Text(NoteMath::Micro(m_line.Num_K)));
    m_unit->setText(m_line.Name_VH);
}

bool frm_A_Havaleh_N::S_Data()
{
    m_line.ID_K = m_item->ID_K().toLongLong();
    m_line.Code_K = m_item->codeBox()->text();
    m_line.Name_K = m_item->Text();
    // The text is read through MicroOfText, just as the stock test reads it, so the quantity
    // stored is the one that was checked.
    m_line.Num_K = NoteMath::ToDouble(NoteMath::MicroOfText(m_quantity->text()));
    m_line.Name_VH = m_unit->text();
    m_line.Vazn = m_weight;
    m_lines.put(m_line, m_editRow);
    ++m_written;
    // Only the first save of an edit writes over its row.
    m_editRow = -1;
    return true;
}

void frm_A_Havaleh_N::cmdSave_Click()
{
    // Moving the focus makes the box being typed in finish its edit before anything is checked.
    m_save->setFocus();
    if (!ValidateField(m_item, 0))
        return;
    // A code that names no item is said, not written as a line of item 0.
    if (m_item->ID_K().toLongLong() <= 0) {
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        m_item->codeBox()->setFocus();
        return;
    }
    if (!CheckNumberBox(m_quantity) || !ValidateField(m_quantity, 1))
        return;
    if (m_mode == HavaleMode::Production) {
        const qint64 wanted = NoteMath::MicroOfText(m_quantity->text());
        const double held = m_held ? m_held(m_item->ID_K().toLongLong()) : 0.0;
        // Both sides are compared in micro units, not as raw doubles. With a stock of 10 and 3
        // held by the note, 13 passes and 13.5 is refused.
        if (NoteMath::Micro(m_stock + held) < wanted) {
            ShowMessage(OverStock, MessageType::Warning, OverStockTitle);
            m_quantity->setFocus();
            return;
        }
    }
    if (!S_Data())
        return;
    ClearForm(this);
    m_unit->clear();
    m_item->codeBox()->setFocus();
}

void frm_A_Havaleh_N::cmdExit_Click()
{
    UnloadForm(this);
}
