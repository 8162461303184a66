/*
 * Runs the window that enters, changes and shows one invoice, return or pro-forma. m_id is the
 * invoice in hand, 0 for a new one: formLoad takes it from the shared document context and SMA
 * loads that invoice into the boxes and the two grid models. The line and cost dialogs write into
 * those models, whose signals make refreshTotals compute the totals again from current().
 * cmdSave_Click takes one such snapshot through check, voucher choice and save, then SMA reads the
 * stored invoice back.
 */
#include "inventory/invoices/frm_A_Faktor.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/FaktorTexts.h"
#include "inventory/invoices/PrintFaktor.h"
#include "inventory/invoices/ReturnLines.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/FaktorReads.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/frm_A_FHazine.h"
#include "inventory/invoices/frm_A_NKala.h"
#include "inventory/masters/PartyWindows.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"
#include "ui/Z_VNorek.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace FaktorTexts;

namespace {

// The boxes hold what their columns hold.
constexpr int NumberLength = 5;        // Code_F as typed
constexpr int SerialLength = 10;       // SN_F
constexpr int DescriptionLength = 150; // Matn

// Column widths come in twips, 15 to a pixel at 96 dpi: 1500 gives 100 pixels, or more when the
// heading needs it, and 0 hides the column. Nothing is edited in a cell; changes go through the
// dialogs.
QTableView *makeGrid(QWidget *owner, const char *name, QAbstractItemModel *model, int (*twips)(int))
{
    auto *grid = new QTableView(owner);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setMinimumSectionSize(24);
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = twips(c);
        if (width == 0)
            grid->setColumnHidden(c, true);
        else
            grid->setColumnWidth(c, qMax(width / 15, grid->horizontalHeader()->sectionSizeHint(c)));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

// The pickers' connection is dereferenced here, so it must be set before a window is made this
// way.
frm_A_Faktor::frm_A_Faktor(int kind, QWidget *parent)
    : frm_A_Faktor(kind, *PickerData::connection(), parent)
{
}

frm_A_Faktor::frm_A_Faktor(int kind, Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("frm_A_Faktor"));
    setWindowTitle(NewPrefix + FaktorTitle(kind));
    // The object names are more than labels: the service names a field by them and focusField
    // looks the control up, so renaming or renumbering a box would send the focus to the wrong
    // place or nowhere.
    const auto text = [this](int index, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        b->setProperty("mvOwnEnter", true);
        return b;
    };
    const auto amount = [this](const char *name) {
        auto *p = new Z_Price(this);
        p->setObjectName(QLatin1String(name));
        return p;
    };
    const auto button = [this](const char *name, const QString &caption) {
        return NamedButton(this, QLatin1String(name), caption);
    };

    m_number = text(0, NumberLength);
    SetKeyFilter(m_number, KeyFilter::Digits);
    m_serial = text(1, SerialLength);
    m_description = text(2, DescriptionLength);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_centre = new Z_Hazine(this);
    m_centre->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    m_party = new Z_TNorek(this);
    m_party->setObjectName(ControlArrayName(QStringLiteral("Z_TNorek"), 0));
    m_party->SetCaption(PartyPrefix + Documents().PartyLabel);
    m_agent = new Z_VNorek(this);
    m_agent->setObjectName(ControlArrayName(QStringLiteral("Z_VNorek"), 0));
    m_agent->SetCaption(AgentLabel);
    m_fee = new Z_Price(this);
    m_fee->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));

    // The models come before the grids, and the grids before the connections below: setModel
    // creates the selection model that showItemName is connected to.
    m_lines = new FaktorLineModel(this);
    m_costs = new FaktorCostModel(this);
    m_lineGrid = makeGrid(this, "MSH", m_lines, &FaktorLineModel::columnTwips);
    m_lineGrid->setMinimumHeight(200);
    m_costGrid = makeGrid(this, "MSHM", m_costs, &FaktorCostModel::columnTwips);
    m_costGrid->setMinimumHeight(90);
    m_itemName = new QLabel(this);
    m_itemName->setObjectName(QStringLiteral("lbl"));

    m_total = amount("TxTJame");
    m_total->SetLocked(true);
    m_discount = amount("TxTTakh");
    // Enter leaves an empty discount as none.
    m_discount->SetIS_Empty(false);
    m_lineDiscounts = amount("txtTakhKala");
    m_costTotal = amount("txtHazine");
    m_vat = amount("Z_Price_ML");
    m_duty = amount("Z_Price_AS");
    m_payable = amount("TxTMandeh");
    m_payable->SetLocked(true);
    // These four are results: refreshTotals writes them and nobody types into them.
    for (Z_Price *shown : {m_lineDiscounts, m_costTotal, m_vat, m_duty})
        shown->SetEnabled(false);
    m_taxed = new QCheckBox(Taxed, this);
    m_taxed->setObjectName(ControlArrayName(QStringLiteral("CheBox"), 0));
    m_vatLabel = new QLabel(this);
    m_vatLabel->setObjectName(QStringLiteral("lblMaliat"));
    m_dutyLabel = new QLabel(this);
    m_dutyLabel->setObjectName(QStringLiteral("lblAvarez"));

    m_lineNew = button("cmdSNew", NewLine);
    m_lineEdit = button("cmdSEdit", EditLine);
    m_lineDelete = button("cmdSDelete", DeleteLine);
    m_costNew = button("cmdHNew", NewCost);
    m_costEdit = button("cmdHEdit", EditCost);
    m_costDelete = button("cmdHDelete", DeleteCost);
    m_new = button("cmdNew", New);
    m_save = button("cmdSave", Save);
    m_cancel = button("cmdCancel", Cancel);
    m_print = button("cmdPrint", Print);
    m_exit = button("cmdExit", Exit);

    // Right to left: column 0 is on the right, each label on the right of
    // its box.
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(NumberLabel, this), 0, 0);
    header->addWidget(m_number, 0, 1);
    header->addWidget(new QLabel(DateLabel, this), 0, 2);
    header->addWidget(m_date, 0, 3);
    header->addWidget(new QLabel(SerialLabel, this), 0, 4);
    header->addWidget(m_serial, 0, 5);
    header->addWidget(m_project, 1, 0, 1, 3);
    header->addWidget(m_centre, 1, 3, 1, 3);
    header->addWidget(m_party, 2, 0, 1, 6);

    auto *lineButtons = new QHBoxLayout;
    for (QPushButton *b : {m_lineNew, m_lineEdit, m_lineDelete})
        lineButtons->addWidget(b);
    lineButtons->addWidget(m_itemName, 1);

    auto *costButtons = new QVBoxLayout;
    for (QPushButton *b : {m_costNew, m_costEdit, m_costDelete})
        costButtons->addWidget(b);
    costButtons->addStretch();
    auto *costRow = new QHBoxLayout;
    costRow->addWidget(m_costGrid, 1);
    costRow->addLayout(costButtons);

    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(TotalLabel, this), 0, 0);
    totals->addWidget(m_total, 0, 1);
    totals->addWidget(new QLabel(DiscountLabel, this), 0, 2);
    totals->addWidget(m_discount, 0, 3);
    totals->addWidget(m_lineDiscounts, 0, 4);
    totals->addWidget(new QLabel(CostsLabel, this), 0, 5);
    totals->addWidget(m_costTotal, 0, 6);
    totals->addWidget(m_taxed, 1, 0, 1, 2);
    totals->addWidget(m_vatLabel, 1, 2);
    totals->addWidget(m_vat, 1, 3);
    totals->addWidget(m_dutyLabel, 1, 4);
    totals->addWidget(m_duty, 1, 5);
    totals->addWidget(new QLabel(PayableLabel, this), 2, 5);
    totals->addWidget(m_payable, 2, 6);

    // Agent, fee and their label share one parent widget, so that formLoad can hide them in one
    // call.
    m_agentSection = new QWidget(this);
    auto *agentRow = new QHBoxLayout(m_agentSection);
    agentRow->setContentsMargins(0, 0, 0, 0);
    m_agent->setParent(m_agentSection);
    m_fee->setParent(m_agentSection);
    agentRow->addWidget(m_agent, 2);
    agentRow->addWidget(new QLabel(FeeLabel, m_agentSection));
    agentRow->addWidget(m_fee, 1);

    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new QLabel(DescriptionLabel, this));
    descriptionRow->addWidget(m_description, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_new, m_save, m_cancel, m_print, m_exit})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_lineGrid, 3);
    layout->addLayout(lineButtons);
    layout->addLayout(costRow, 1);
    layout->addLayout(totals);
    layout->addWidget(m_agentSection);
    layout->addLayout(descriptionRow);
    layout->addLayout(buttons);

    // Browse state as built: only New and Exit act.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_number,   m_date,       m_serial,      m_project, m_centre,   m_party,      m_lineGrid, m_lineNew,
             m_lineEdit, m_lineDelete, m_costGrid,    m_costNew, m_costEdit, m_costDelete, m_discount, m_taxed,
             m_agent,    m_fee,        m_description, m_save,    m_cancel,   m_print})
        SetControlEnabled(w, false);

    // The order of entry.
    connect(m_number, &QLineEdit::returnPressed, this, [this] {
        if (!m_number->text().isEmpty())
            m_date->setFocus();
    });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_serial->setFocus(); });
    connect(m_serial, &QLineEdit::returnPressed, this, [this] {
        PartyWindows::FocusProjectOrOn(m_project->codeBox(), m_centre->codeBox(), m_party->codeBox(), false);
    });
    connect(m_project, &Z_Project::KeyLost, this, [this] {
        PartyWindows::FocusProjectOrOn(m_project->codeBox(), m_centre->codeBox(), m_party->codeBox(), true);
    });
    connect(m_centre, &Z_Hazine::KeyLost, this, [this] { m_party->codeBox()->setFocus(); });
    connect(m_party, &Z_TNorek::KeyLost, this, [this] { m_lineNew->setFocus(); });
    connect(m_agent, &Z_VNorek::KeyLost, this, [this] { m_fee->box()->setFocus(); });
    connect(m_fee, &Z_Price::KeyLost, this, [this] { m_discount->box()->setFocus(); });
    connect(m_discount, &Z_Price::KeyLost, this, [this] { m_description->setFocus(); });
    DescriptionEnterMovesOn(m_description, m_save);

    // Lines, costs and discount all lead to the same computation, so the dialogs and the delete
    // commands do not refresh the totals themselves.
    connect(m_lines, &FaktorLineModel::linesChanged, this, &frm_A_Faktor::refreshTotals);
    connect(m_costs, &FaktorCostModel::linesChanged, this, &frm_A_Faktor::refreshTotals);
    connect(m_discount, &Z_Price::Change, this, &frm_A_Faktor::refreshTotals);
    // This is clicked and not toggled: the setChecked in SMA sends no clicked, so loading a taxed
    // invoice does not pull the focus to the description.
    connect(m_taxed, &QCheckBox::clicked, this, [this] { applyTax(true); });
    connect(m_lineGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frm_A_Faktor::showItemName);
    connect(m_lineGrid, &QTableView::doubleClicked, this, [this] { cmdSEdit_Click(); });
    connect(m_costGrid, &QTableView::doubleClicked, this, [this] { cmdHEdit_Click(); });
    m_lineGrid->installEventFilter(this);
    m_costGrid->installEventFilter(this);

    connect(m_new, &QPushButton::clicked, this, &frm_A_Faktor::cmdNew_Click);
    connect(m_save, &QPushButton::clicked, this, &frm_A_Faktor::cmdSave_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frm_A_Faktor::cmdCancel_Click);
    connect(m_exit, &QPushButton::clicked, this, &frm_A_Faktor::cmdExit_Click);
    connect(m_print, &QPushButton::clicked, this, &frm_A_Faktor::cmdPrint_Click);
    connect(m_lineNew, &QPushButton::clicked, this, &frm_A_Faktor::cmdSNew_Click);
    connect(m_lineEdit, &QPushButton::clicked, this, &frm_A_Faktor::cmdSEdit_Click);
    connect(m_lineDelete, &QPushButton::clicked, this, &frm_A_Faktor::cmdSDelete_Click);
    connect(m_costNew, &QPushButton::clicked, this, &frm_A_Faktor::cmdHNew_Click);
    connect(m_costEdit, &QPushButton::clicked, this, &frm_A_Faktor::cmdHEdit_Click);
    connect(m_costDelete, &QPushButton::clicked, this, &frm_A_Faktor::cmdHDelete_Click);
}

// The id waiting in the document context decides between a stored invoice and an empty window. The
// tax rates are read before SMA, because the totals it shows are computed with them; after a
// failed read m_rates stays as it was and the window still opens.
void frm_A_Faktor::formLoad()
{
    m_id = Documents().CurFaktorID;
    // An invoice opened to be changed starts in edit state.
    if (m_id != 0)
        setEditState(true);
    FormBase::formLoad();
    // A purchase or a purchase return has no sales agent: its voucher never
    // carries a commission.
    m_agentSection->setVisible(m_kind != KindPurchase && m_kind != KindPurchaseReturn);
    const InvoiceSettingsRead settings = LoadInvoiceSettings(m_db);
    if (settings.ok)
        m_rates = settings.settings.rates;
    else
        HandleDbError(this, settings.failure.error, m_db.dialect(), QStringLiteral("frm_A_Faktor.Load"),
                      settings.failure.sql);
    m_vatLabel->setText(TaxPrefix + QString::number(m_rates.vat));
    m_dutyLabel->setText(DutyPrefix + QString::number(m_rates.duty));
    SMA();
    setWindowTitle((m_id != 0 ? EditPrefix : NewPrefix) + FaktorTitle(m_kind));
    m_party->SetCaption(PartyPrefix + Documents().PartyLabel);
    // SMA returns early when there is no invoice to load, so the tax boxes of a new window are
    // hidden here.
    applyTax(false);
    if (!editing())
        m_new->setFocus();
}

// The save button's enabled state is the only record of the edit state; enabling or disabling it
// elsewhere would change what this answers.
bool frm_A_Faktor::editing() const
{
    return m_save->isEnabled();
}

// ToggleEditMode flips the state, so it runs only when the wanted state differs; a second call
// with the same value does not flip it back.
void frm_A_Faktor::setEditState(bool edit)
{
    if (editing() != edit)
        ToggleEditMode(this);
    // Only a stored invoice prints, in either state.
    SetControlEnabled(m_print, m_id != 0);
}

// Empties the boxes and both models but leaves m_id to the caller. The refresh at the end sets the
// totals from the emptied window.
void frm_A_Faktor::clearAll()
{
    ClearForm(this);
    m_lines->clear();
    m_costs->clear();
    m_discount->SetText(QString());
    m_fee->SetText(QString());
    m_itemName->clear();
    refreshTotals();
}

// Collects the window as the engine takes it, saved or not. refreshTotals calls this at each
// change, so it must work with half-filled boxes: a picker without a choice gives id 0.
Invoice frm_A_Faktor::current() const
{
    Invoice inv;
    inv.id = m_id;
    inv.kind = m_kind;
    inv.number = m_number->text().trimmed();
    inv.date = m_date->Text();
    inv.serial = m_serial->text();
    inv.partyId = m_party->ID_HT().toLongLong();
    inv.discount = m_discount->amount();
    inv.description = m_description->text();
    inv.projectId = m_project->ID_Pr().toLongLong();
    inv.costCentreId = m_centre->ID_Hz().toLongLong();
    if (m_kind != KindPurchase) {
        inv.agentId = m_agent->ID_HV().toLongLong();
        inv.agentFee = m_fee->amount();
    }
    inv.taxed = m_taxed->isChecked();
    inv.lines = m_lines->invoiceLines();
    inv.costs = m_costs->invoiceCosts();
    return inv;
}

void frm_A_Faktor::refreshTotals()
{
    const InvoiceTotals t = ComputeInvoiceTotals(current(), m_rates);
    m_total->SetPrice(double(t.lines));
    m_lineDiscounts->SetPrice(double(t.lineDiscount));
    m_costTotal->SetPrice(double(t.costs));
    m_vat->SetPrice(double(t.vat));
    m_duty->SetPrice(double(t.duty));
    // The invoice discount never takes the payable below zero; costs taken
    // off may, and the save refuses that.
    if (t.payable < 0 && t.discount > 0) {
        // Lines of 1000 with a discount of 1200 and no tax or costs give -200, so the discount is
        // emptied. The box's Change is connected to this method, which then runs again and writes
        // 1000 as the payable; with the discount at 0 the test above cannot hold a second time.
        m_discount->SetText(QString());
        return;
    }
    m_payable->SetPrice(double(t.payable));
}

// `focus` is true only for a click on the tax box, which sends the entry on to the description
// when tax is switched on; the calls made while loading leave the focus alone.
void frm_A_Faktor::applyTax(bool focus)
{
    refreshTotals();
    const bool on = m_taxed->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_vatLabel, m_dutyLabel, m_vat, m_duty})
        w->setVisible(on);
    if (on && focus)
        m_description->setFocus();
}

// Names are kept in m_fullNames by item id, so moving through the grid asks the database once per
// item. A failed read is not kept: the label stays as it was and the next visit to the row asks
// again.
void frm_A_Faktor::showItemName()
{
    const int row = m_lineGrid->currentIndex().row();
    const qint64 item = m_lines->line(row).ID_K;
    if (row < 0 || item <= 0) {
        m_itemName->clear();
        return;
    }
    if (!m_fullNames.contains(item)) {
        DbResult failure;
        const QHash<qint64, ItemLabel> labels = ItemLabels(m_db, {item}, &failure);
        if (!failure.ok)
            return;
        m_fullNames.insert(item, labels.value(item).fullName);
    }
    m_itemName->setText(m_fullNames.value(item));
}

// Tells whether the voucher that holds the invoice is permanent. A failed read is reported and
// counts as not permanent, which leaves the window editable; cmdSave_Click still handles a posting
// refused for a permanent voucher.
bool frm_A_Faktor::permanent(qint64 invoiceId)
{
    const DbResult voucher = FindAutoSanad(m_db, invoiceId, DocumentSource(m_kind));
    if (!voucher) {
        HandleDbError(this, voucher.error, m_db.dialect(), QStringLiteral("frm_A_Faktor.L_Data"), voucher.sql);
        return false;
    }
    // IsSanadDaem says so itself.
    return voucher.found && voucher.toInt() > 0 && IsSanadDaem(voucher.toInt());
}

// Shows the invoice m_id stands for, as stored. The window is emptied first, so that no id, a
// failed read or a deleted invoice leaves it empty and not with the figures of the one before.
void frm_A_Faktor::SMA()
{
    clearAll();
    if (m_id == 0)
        return;
    const InvoiceRead read = LoadInvoice(m_db, m_id);
    if (!read.ok) {
        HandleDbError(this, read.failure.error, m_db.dialect(), QStringLiteral("frm_A_Faktor.SMA"), read.failure.sql);
        return;
    }
    if (!read.found) {
        // Deleted on another workstation since it was listed.
        ShowMessage(InvoiceGone, MessageType::Warning, windowTitle());
        return;
    }
    const Invoice &inv = read.invoice;
    // The item ids are collected first, so one label query serves the whole invoice.
    QList<qint64> items;
    for (const InvoiceLine &l : inv.lines)
        items << l.itemId;
    DbResult failure;
    const QHash<qint64, ItemLabel> labels = ItemLabels(m_db, items, &failure);
    QList<FaktorLine> lines;
    for (int i = 0; i < inv.lines.size(); ++i) {
        FaktorLine l = FaktorLine::fromInvoiceLine(inv.lines[i]);
        l.Name_VH = labels.value(l.ID_K).unit;
        // Cost prices stand beside the lines by position, not inside them; value(i) gives 0 where
        // that list is shorter.
        l.Price_M = read.costPrices.value(i);
        // Fills the name cache, so showItemName needs no query for loaded lines.
        m_fullNames.insert(l.ID_K, labels.value(l.ID_K).fullName);
        lines << l;
    }
    m_lines->setLines(lines);
    m_costs->setInvoiceCosts(inv.costs, CostKindNames(m_db));

    m_number->setText(inv.number);
    m_date->SetText(inv.date);
    m_serial->setText(inv.serial);
    m_description->setText(inv.description);
    m_party->SetID_HT(idOrNull(inv.partyId));
    m_project->SetID_Pr(idOrNull(inv.projectId));
    m_centre->SetID_Hz(idOrNull(inv.costCentreId));
    m_agent->SetID_HV(idOrNull(inv.agentId));
    m_fee->SetPrice(double(inv.agentFee));
    // The discount follows the lines and costs: put in while the grids are empty, it would make
    // the payable negative and refreshTotals would empty it.
    m_discount->SetPrice(double(inv.discount));
    m_taxed->setChecked(inv.taxed);
    applyTax(false);
    if (!m_lines->isEmpty())
        m_lineGrid->setCurrentIndex(m_lines->index(0, FaktorLineModel::ColName));
    // A permanent voucher: the invoice can be seen, not changed.
    if (IsPostedInvoiceKind(m_kind) && permanent(m_id))
        setEditState(false);
}

// m_id becomes 0 before setEditState, which enables Print by it. The number is only a proposal: it
// can be taken before the save, which then answers DuplicateNumber.
void frm_A_Faktor::cmdNew_Click()
{
    m_id = 0;
    Documents().CurFaktorID = 0;
    setEditState(true);
    clearAll();
    m_number->setText(QString::number(NextInvoiceNumber(m_db, m_kind)));
    m_number->setFocus();
}

void frm_A_Faktor::focusField(const QString &field)
{
    // The service names fields as the window's controls: "TxT(0)", "MSH".
    QWidget *w = nullptr;
    // In "TxT(0)" the bracket stands at 3: the first three characters are the name, and "0)"
    // without its last character is the index 0. A name without a bracket is looked up whole.
    const int open = field.indexOf(QLatin1Char('('));
    if (open > 0)
        w = FindControlElement(this, field.left(open), field.mid(open + 1).chopped(1).toInt());
    else
        w = FindControl(this, field);
    // These controls are made of several widgets; the focus has to go to the box inside that takes
    // the typing.
    if (auto *picker = qobject_cast<Z_TNorek *>(w))
        w = picker->codeBox();
    else if (auto *agent = qobject_cast<Z_VNorek *>(w))
        w = agent->codeBox();
    else if (auto *price = qobject_cast<Z_Price *>(w))
        w = price->box();
    // No control of that name, or one that is hidden or disabled, leaves the focus where it is.
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

// Saves in three steps: the check, the choice of voucher and the save itself. Each of them can end
// the method early, and until SaveInvoice answers Saved the window stays in edit state, so the
// user can correct the invoice and try again.
void frm_A_Faktor::cmdSave_Click()
{
    // Takes the focus out of the box being typed in, so that the box gets its focus-out before
    // current() reads it.
    m_save->setFocus();
    const Invoice inv = current();
    // An invoice without lines ends here without a message or a query.
    if (inv.lines.isEmpty())
        return;
    const InvoiceSaveContext context{DoreStartDate, DoreEndDate, UserId};
    const InvoiceResult check = CheckInvoice(m_db, inv, context);
    // Notices are shown whatever the check decides; they do not stop the save by themselves.
    for (const QString &notice : check.notices)
        ShowMessage(notice, MessageType::Warning, windowTitle());
    if (check.outcome == InvoiceOutcome::Failed) {
        HandleDbError(this, check.failure.error, m_db.dialect(), QStringLiteral("Faktor_Save"), check.failure.sql);
        return;
    }
    // Here Saved means only that the check was passed; the invoice itself is written by
    // SaveInvoice below.
    if (check.outcome != InvoiceOutcome::Saved) {
        ShowMessage(check.message, MessageType(check.messageType), check.title.isEmpty() ? windowTitle() : check.title);
        focusField(check.field);
        return;
    }
    // The voucher is chosen before the save's transaction opens; a
    // pro-forma invoice has none.
    AutoSanadChoice choice;
    if (IsPostedInvoiceKind(m_kind)) {
        choice = ChooseAutoSanad(m_db, InvoiceAsk(inv), ProgramAutoSanadChooser());
        if (choice.readFailed) {
            HandleDbError(this, choice.failure.error, m_db.dialect(), QStringLiteral("Faktor_Save"),
                          choice.failure.sql);
            return;
        }
        // Choosing not to post ends the save here: a posted kind is not stored without its
        // voucher.
        if (!choice.post)
            return;
    }
    const InvoiceResult r = SaveInvoice(m_db, inv, context, choice);
    switch (r.outcome) {
    case InvoiceOutcome::Saved:
        break;
    // On Yes the next number goes into the box and the method ends; nothing is retried here, so
    // the user has to press Save again.
    case InvoiceOutcome::DuplicateNumber:
        if (ShowMessage(r.message, MessageType(r.messageType), r.title) == AnswerYes)
            m_number->setText(QString::number(NextInvoiceNumber(m_db, m_kind)));
        return;
    case InvoiceOutcome::Refused:
        ShowMessage(r.message, MessageType(r.messageType), r.title.isEmpty() ? windowTitle() : r.title);
        focusField(r.field);
        return;
    // A permanent voucher, a failed statement and the other refusals each get their message, while
    // NotChosen passes in silence. The window stays in edit state.
    case InvoiceOutcome::NotPosted:
        if (r.posting.refusal == PostingRefusal::PermanentTarget ||
            r.posting.refusal == PostingRefusal::PermanentDocument)
            ShowMessage(QString::fromUtf8(InvoiceTexts::PermanentVoucher), MessageType::Warning, windowTitle());
        else if (r.posting.refusal == PostingRefusal::DatabaseError)
            HandleDbError(this, r.posting.failure.error, m_db.dialect(), QStringLiteral("Faktor_Save"),
                          r.posting.failure.sql);
        else if (r.posting.refusal != PostingRefusal::NotChosen)
            ShowMessage(CoreTexts::ChangeRefused, MessageType::Warning, windowTitle());
        return;
    case InvoiceOutcome::Failed:
        HandleDbError(this, r.failure.error, m_db.dialect(), QStringLiteral("Faktor_Save"), r.failure.sql);
        return;
    case InvoiceOutcome::NothingToSave:
        return;
    }
    // From here the window stands on the stored invoice: a new one takes over its id, which the
    // reload below and Print both work by.
    m_id = r.invoiceId;
    Documents().CurFaktorID = m_id;
    Documents().FaktorSaved = true;
    if (IsPostedInvoiceKind(m_kind)) {
        ShowSanadSavedMsg(this);
        ShowVouchersReopenedMsg(windowTitle(), r.posting);
    }
    // The reload shows what the database holds now. setEditState toggles only on a difference, so
    // the call after SMA just makes sure that the window ends in browse state.
    setEditState(false);
    SMA();
    setEditState(false);
    m_new->setFocus();
}

// Does nothing while a line or cost dialog is running. A window opened to change an invoice
// closes; otherwise the question comes only when there are lines in the grid, and any answer but
// Yes keeps everything as typed.
void frm_A_Faktor::cmdCancel_Click()
{
    if (m_lineBusy)
        return;
    if (Documents().OpenedForEdit) {
        cmdExit_Click();
        return;
    }
    if (!m_lines->isEmpty() &&
        ShowMessage(LeaveUnsaved, MessageType::WarningQuestion, QGuiApplication::applicationDisplayName()) != AnswerYes)
        return;
    // Cleared before setEditState, so that Print is disabled along with the rest.
    m_id = 0;
    setEditState(false);
    clearAll();
    m_new->setFocus();
}

void frm_A_Faktor::cmdExit_Click()
{
    UnloadForm(this);
}

void frm_A_Faktor::cmdPrint_Click()
{
    // Only what is stored prints.
    if (m_id != 0)
        PrintFaktor(this, m_id);
}

// The shared id and kind are cleared, or the next window's formLoad would take this invoice's id
// for its own.
void frm_A_Faktor::closeEvent(QCloseEvent *event)
{
    Documents().CurFaktorID = 0;
    CurFaktorKind = 0;
    FormBase::closeEvent(event);
}

// Enter on a grid opens the current row for editing, as a double click does; true keeps the key
// from going on to the grid.
bool frm_A_Faktor::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_lineGrid || watched == m_costGrid) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (watched == m_lineGrid)
                cmdSEdit_Click();
            else
                cmdHEdit_Click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Tells the line dialog about the invoice: kind, id, the date as shown, and a screen position 60
// pixels under the line grid, so a grid ending at y 500 gives 560.
FaktorLineContext frm_A_Faktor::lineContext() const
{
    const int top = m_lineGrid->mapToGlobal(QPoint(0, m_lineGrid->height())).y() + 60;
    return {m_kind, m_id, m_date->Text(), top};
}

void frm_A_Faktor::focusAfterDialog(QWidget *next)
{
    // The window's activation, when the dialog has closed, would put the
    // focus on the line grid; the order of entry goes on from here instead.
    m_focusAfterDialog = next;
    next->setFocus();
    activateWindow();
}

// The base runs first; the widget stored by focusAfterDialog then takes the focus, and only once,
// since the pointer is cleared for later activations.
void frm_A_Faktor::formActivate()
{
    FormBase::formActivate();
    if (m_focusAfterDialog) {
        m_focusAfterDialog->setFocus();
        m_focusAfterDialog = nullptr;
    }
}

// An invoice still without lines goes back to the new-line button, otherwise the entry goes on to
// the discount.
void frm_A_Faktor::afterLineCommand()
{
    focusAfterDialog(m_lines->isEmpty() ? static_cast<QWidget *>(m_lineNew) : m_discount->box());
}

// m_lineBusy is set for as long as the dialog runs, so cmdCancel_Click cannot empty the window
// under it.
void frm_A_Faktor::cmdSNew_Click()
{
    m_lineBusy = true;
    if (m_kind == KindPurchaseReturn || m_kind == KindSalesReturn) {
        // The return lines come from the party's invoices.
        const qint64 party = m_party->ID_HT().toLongLong();
        // Without a party there are no invoices to take lines from: no dialog opens and the focus
        // only moves on.
        if (party > 0)
            NewBarghashtLine(this, *m_lines, m_kind, party);
    } else {
        NewFaktorLine(this, m_db, *m_lines, lineContext());
    }
    afterLineCommand();
    m_lineBusy = false;
}

void frm_A_Faktor::cmdSEdit_Click()
{
    const int row = m_lineGrid->currentIndex().row();
    // A row without an item code has nothing to edit.
    if (row < 0 || m_lines->line(row).Code_K.isEmpty())
        return;
    m_lineBusy = true;
    m_lineNew->setFocus();
    if (m_kind == KindPurchaseReturn || m_kind == KindSalesReturn)
        EditBarghashtLine(this, *m_lines, m_kind, m_party->ID_HT().toLongLong(), row);
    else
        EditFaktorLine(this, m_db, *m_lines, row, lineContext());
    // The edited row is made current again, whatever the dialog did to the grid.
    m_lineGrid->setCurrentIndex(m_lines->index(row, FaktorLineModel::ColName));
    focusAfterDialog(m_number);
    m_lineBusy = false;
}

void frm_A_Faktor::cmdSDelete_Click()
{
    const int row = m_lineGrid->currentIndex().row();
    if (row < 0 || row >= m_lines->rowCount())
        return;
    const QString prompt = DeleteStart + QLatin1Char('\n') + m_lines->line(row).Name_K + QLatin1Char('\n') + DeleteEnd;
    if (ShowMessage(prompt, MessageType::WarningQuestion, QGuiApplication::applicationDisplayName()) != AnswerYes)
        return;
    m_lines->removeLine(row);
    // Called directly, because the row number can stay the same while the item changes, as when
    // the next row moves up into the deleted one's place.
    showItemName();
}

void frm_A_Faktor::afterCostCommand()
{
    focusAfterDialog(m_costs->isEmpty() ? static_cast<QWidget *>(m_costNew) : m_discount->box());
}

void frm_A_Faktor::cmdHNew_Click()
{
    m_lineBusy = true;
    {
        // The inner block destroys the dialog before afterCostCommand hands on the focus. The
        // dialog lives on the stack and writes into m_costs, so ShowForm must not return before it
        // is closed.
        frm_A_FHazine dialog(*m_costs, -1, this);
        ShowForm(&dialog, true);
    }
    afterCostCommand();
    m_lineBusy = false;
}

void frm_A_Faktor::cmdHEdit_Click()
{
    const int row = m_costGrid->currentIndex().row();
    // Code 0 marks a row that holds no cost.
    if (row < 0 || m_costs->cost(row).code == 0)
        return;
    m_lineBusy = true;
    {
        frm_A_FHazine dialog(*m_costs, row, this);
        ShowForm(&dialog, true);
    }
    afterCostCommand();
    m_lineBusy = false;
}

void frm_A_Faktor::cmdHDelete_Click()
{
    const int row = m_costGrid->currentIndex().row();
    if (row < 0 || row >= m_costs->rowCount())
        return;
    // The prompt names the cost, so the user sees which row will go; any answer but Yes keeps it.
    const QString prompt = DeleteStart + QLatin1Char('\n') + m_costs->cost(row).name + QLatin1Char('\n') + DeleteEnd;
    if (ShowMessage(prompt, MessageType::WarningQuestion, QGuiApplication::applicationDisplayName()) != AnswerYes)
        return;
    m_costs->removeCost(row);
}
