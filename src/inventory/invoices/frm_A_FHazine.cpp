/*
 * Enters an invoice's costs one after another into the cost grid. The focus walks from the kind to
 * the amount, the sign list, the description and Save. The grid holds one signed amount, while the
 * dialog splits it into a typed amount and a choice of add or subtract: L_Data takes it apart and
 * S_Data puts it together. m_startedWith carries the filled-in kind name from the first step to
 * the save.
 */
#include "inventory/invoices/frm_A_FHazine.h"

#include "core/ErrorHandling.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/FaktorTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/Z_A_Hazine.h"
#include "ui/Z_Price.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FaktorTexts;

frm_A_FHazine::frm_A_FHazine(FaktorCostModel &grid, int editRow, QWidget *parent)
    : FormBase(parent)
    , m_grid(grid)
    , m_editRow(editRow)
{
    setObjectName(QStringLiteral("frm_A_FHazine"));
    setWindowTitle(CostCaption);
    m_kind = new Z_A_Hazine(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Z_A_Hazine"), 0));
    m_amount = new Z_Price(this);
    m_amount->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_sign = new QComboBox(this);
    m_sign->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_sign->addItems({SignAdd, SignSubtract});
    // No sign is chosen until the amount is left; an empty choice then becomes Add.
    m_sign->setCurrentIndex(-1);
    m_sign->setProperty("mvOwnEnter", true);
    m_sign->installEventFilter(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_text->setMaxLength(TextLength);
    m_text->setProperty("mvOwnEnter", true);
    m_save = NamedButton(this, QStringLiteral("cmdSave"), Save);
    QPushButton *exit = NamedButton(this, QStringLiteral("cmdExit"), Exit);

    auto *fields = new QGridLayout;
    fields->addWidget(m_kind, 0, 0, 1, 2);
    fields->addWidget(new QLabel(CostAmountLabel, this), 1, 0);
    fields->addWidget(m_amount, 1, 1);
    fields->addWidget(new QLabel(SignLabel, this), 2, 0);
    fields->addWidget(m_sign, 2, 1);
    fields->addWidget(new QLabel(CostTextLabel, this), 3, 0);
    fields->addWidget(m_text, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // An empty description starts as the kind's name, remembered so that TextAfterName can tell it
    // from the words typed on behind it.
    connect(m_kind, &Z_A_Hazine::KeyLost, this, [this] {
        m_amount->box()->setFocus();
        if (m_text->text().isEmpty()) {
            m_startedWith = m_kind->Text();
            m_text->setText(m_startedWith);
        }
    });
    connect(m_amount, &Z_Price::KeyLost, this, [this] {
        m_sign->setFocus();
        if (m_sign->currentIndex() < 0)
            m_sign->setCurrentIndex(0);
        m_sign->showPopup();
    });
    connect(m_text, &QLineEdit::returnPressed, this, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, &frm_A_FHazine::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frm_A_FHazine::formLoad()
{
    ApplyFormSkin(this, 0);
    if (m_editRow >= 0)
        L_Data(m_grid.cost(m_editRow));
}

// Splits the signed amount: -500 shows as 500 with Subtract, 500 as 500 with Add. m_startedWith is
// cleared last, so a stored description is saved as it reads, with no space put in.
void frm_A_FHazine::L_Data(const FaktorCost &cost)
{
    ClearForm(this);
    m_kind->SetCode_Hf(cost.code);
    m_amount->SetPrice(double(cost.amount < 0 ? -cost.amount : cost.amount));
    m_sign->setCurrentIndex(cost.amount < 0 ? 1 : 0);
    m_text->setText(cost.text);
    m_startedWith.clear();
}

// With the name "Freight", "Freightby road" becomes "Freight by road". A text equal to the name,
// one that does not start with it, or one that already has a space there comes back unchanged. The
// added space can make 101 characters out of 100, so the result is cut again.
QString frm_A_FHazine::TextAfterName(const QString &text, const QString &name)
{
    if (name.isEmpty() || text.size() <= name.size() || !text.startsWith(name) || text.at(name.size()).isSpace())
        return text;
    return (name + QLatin1Char(' ') + text.mid(name.size())).left(TextLength);
}

bool frm_A_FHazine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sign && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_sign->currentIndex() >= 0) {
            m_text->setFocus();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frm_A_FHazine::cmdSave_Click()
{
    if (!ValidateField(m_kind, 0) || !ValidateField(m_amount, 1))
        return;
    S_Data();
    ClearForm(this);
    m_kind->Claer();
    m_amount->SetText(QString());
    m_sign->setCurrentIndex(-1);
    m_kind->codeBox()->setFocus();
}

void frm_A_FHazine::S_Data()
{
    FaktorCost cost;
    cost.code = int(m_kind->Code_Hf().toLongLong());
    cost.name = m_kind->Text();
    // Index 1 makes the amount negative; anything else, no choice included, adds it.
    cost.amount = m_sign->currentIndex() == 1 ? -m_amount->amount() : m_amount->amount();
    cost.text = TextAfterName(m_text->text(), m_startedWith);
    m_startedWith.clear();
    m_grid.put(cost, m_editRow);
    // Later saves add rows instead of writing over the edited one again.
    m_editRow = -1;
    Documents().OpenedForEdit = false;
}
