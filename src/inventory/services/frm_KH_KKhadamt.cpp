/*
 * Edits one service line at a time and hands it to the invoice window's lines model. The
 * constructor wires the boxes so that each change of quantity or price recomputes the locked
 * total, and fills them when an existing row is edited. A save checks the boxes, puts the line
 * into the model and leaves the dialog open and empty, so a run of lines can be entered without
 * reopening it. The caller learns from the count of written lines whether anything changed.
 */
#include "inventory/services/frm_KH_KKhadamt.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/services/ServicesTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_KH_KHadam.h"
#include "ui/Z_Price.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ServicesTexts;

frm_KH_KKhadamt::frm_KH_KKhadamt(ServiceLineModel &lines, int editRow, QWidget *parent)
    : FormBase(parent)
    , m_lines(lines)
    , m_editRow(editRow)
{
    setObjectName(QStringLiteral("frm_KH_KKhadamt"));
    setWindowTitle(LineCaption);
    auto *grid = new QGridLayout(this);
    m_kind = new Z_KH_KHadam(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Z_KH_KHadam"), 0));
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setMaxLength(ServiceLineTextLength);
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    // No longer than the largest quantity a line holds.
    m_quantity->setMaxLength(int(QString::number(ServiceMaxQuantity).size()));
    SetKeyFilter(m_quantity, KeyFilter::Digits);
    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_total = new Z_Price(this);
    m_total->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 1));
    // Locked because the total is derived: recompute is its only source.
    m_total->SetLocked(true);
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("LblPrice"));
    m_words->setWordWrap(true);
    m_save = new QPushButton(Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));

    // The layout runs right to left: each label on the right of its box.
    grid->addWidget(m_kind, 0, 0, 1, 3);
    grid->addWidget(new QLabel(LineTextLabel, this), 1, 0);
    grid->addWidget(m_text, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QuantityLabel, this), 2, 0);
    grid->addWidget(m_quantity, 2, 1);
    grid->addWidget(new QLabel(UnitPriceLabel, this), 3, 0);
    grid->addWidget(m_price, 3, 1);
    grid->addWidget(m_words, 4, 0, 1, 3);
    grid->addWidget(new QLabel(LineTotalLabel, this), 5, 0);
    grid->addWidget(m_total, 5, 1);
    grid->addWidget(m_save, 6, 1);
    grid->addWidget(exit, 6, 2);

    connect(m_kind, &Z_KH_KHadam::KeyLost, this, [this] {
        // Leaving the picker looks the kind up; its name is there after.
        m_text->setFocus();
        // A description already typed is kept; the kind's name only fills an empty box.
        if (m_text->text().isEmpty())
            m_text->setText(m_kind->Text());
    });
    // Enter moves on from a filled box only.
    for (QLineEdit *box : {m_text, m_quantity})
        box->setProperty("mvOwnEnter", true);
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (!m_text->text().isEmpty())
            m_quantity->setFocus();
    });
    connect(m_quantity, &QLineEdit::returnPressed, this, [this] {
        if (m_quantity->text().toLongLong() != 0)
            m_price->setFocus();
    });
    // Covers typing as well as the texts set by L_Data and fill.
    connect(m_quantity, &QLineEdit::textChanged, this, &frm_KH_KKhadamt::recompute);
    connect(m_price, &Z_Price::Change, this, [this] {
        // An amount of 0 shows no words.
        m_words->setText(m_price->amount() > 0 ? m_price->Horof() : QString());
        recompute();
    });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_save->setFocus(); });
    connect(m_total, &Z_Price::KeyLost, this, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, &frm_KH_KKhadamt::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    // In a dialog, an auto-default button can be pressed by Enter, which here has to walk from box
    // to box.
    m_save->setAutoDefault(false);
    exit->setAutoDefault(false);
    L_Data();
    // With -1, or a row past the end of the model, the dialog stays empty as L_Data left it.
    if (m_editRow >= 0 && m_editRow < m_lines.rowCount())
        fill(m_lines.line(m_editRow));
}

// The kind is not touched here, so cmdSave_Click clears it separately. The total follows through
// the signals of the quantity and price boxes.
void frm_KH_KKhadamt::L_Data()
{
    m_text->clear();
    m_quantity->setText(QStringLiteral("0"));
    m_price->SetPrice(0);
    m_words->clear();
}

void frm_KH_KKhadamt::fill(const ServiceLine &line)
{
    // The code as the grid shows it.
    m_kind->SetCode_KHS(line.kindCode > 0 ? QString::number(line.kindCode) : QString());
    m_text->setText(line.description);
    m_quantity->setText(QString::number(line.quantity));
    m_price->SetPrice(double(line.price));
    m_words->setText(m_price->Horof());
    // A box given the text it already holds sends no textChanged, so the total is computed once
    // more when all values are in place.
    recompute();
}

void frm_KH_KKhadamt::recompute()
{
    // A price of 1500 and a quantity of 3 give 4500; an empty quantity reads as 0 and gives 0. The
    // price is made a double before multiplying, so a large product cannot overflow an integer.
    m_total->SetPrice(double(m_price->amount()) * m_quantity->text().toLongLong());
}

void frm_KH_KKhadamt::cmdSave_Click()
{
    // Checked in the order of entry; the first field that fails ends the save with the boxes as
    // they were.
    if (!ValidateField(m_text, 0) || !ValidateField(m_quantity, 1) || !ValidateField(m_price, 1))
        return;
    // The quantity column holds at most 32767.
    const qint64 quantity = m_quantity->text().toLongLong();
    // The box's length limit alone is not enough: 99999 has as many digits as 32767. Past this
    // test the cast to int below cannot lose anything.
    if (quantity > ServiceMaxQuantity) {
        ShowMessage(QuantityTooLarge, MessageType::Warning, windowTitle());
        m_quantity->setFocus();
        return;
    }
    ServiceLine line;
    line.kindCode = m_kind->Code_KHS().toLongLong();
    line.kindName = m_kind->Text();
    line.description = m_text->text();
    line.price = m_price->amount();
    line.quantity = int(quantity);
    // Must run before m_editRow is reset, since the row decides between replacing a line and
    // adding one.
    m_lines.put(line, m_editRow);
    // The invoice window reads this count after the dialog closes to know that its lines changed.
    ++m_written;
    // Only the first save of an edit writes over its row.
    m_editRow = -1;
    m_kind->Claer();
    L_Data();
    // L_Data has just put "0" here; the next line starts with a blank box instead, so the digits
    // typed do not follow a zero.
    m_quantity->clear();
    m_price->SetText(QString());
    m_kind->codeBox()->setFocus();
}
