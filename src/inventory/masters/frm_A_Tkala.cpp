/*
 * Builds the item window in the constructor and either loads the stored row of A_Kala into it or
 * proposes a code for a new one. Saving copies the boxes into an ItemInput, checks them and passes
 * them to SaveItem, whose result decides the message and where the focus goes. After a successful
 * save m_itemId becomes 0, so the next save from the same window adds another item to the group it
 * was opened with. Units travel by id throughout: the lists carry the ids, and blank stands for 0.
 */
#include "inventory/masters/frm_A_Tkala.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/frm_A_TVahed.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Price.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace MastersTexts;

frm_A_Tkala::frm_A_Tkala(Database &db, qint64 groupId, qint64 itemId, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_groupId(groupId)
    , m_itemId(itemId)
{
    setObjectName(QStringLiteral("frm_A_Tkala"));
    // The index only gives the control its name; the place on screen comes from the grid code
    // further down.
    const auto box = [this](int index, int maxLength) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(maxLength);
        return b;
    };
    m_segment = box(0, 3);
    SetKeyFilter(m_segment, KeyFilter::Digits);
    m_serial = box(1, 15);
    m_name = box(2, 50);
    m_perPackage = box(3, 50);
    SetKeyFilter(m_perPackage, KeyFilter::Quantity);
    m_orderPoint = box(4, 50);
    SetKeyFilter(m_orderPoint, KeyFilter::Digits);
    m_notes = box(5, 50);
    m_weight = box(6, 50);
    SetKeyFilter(m_weight, KeyFilter::Quantity);
    m_groupCode = new QLineEdit(this);
    m_groupCode->setObjectName(QStringLiteral("TxTHM"));
    // Shown for information only: saving goes by m_groupId and never reads this box, so it takes
    // neither typing nor focus.
    m_groupCode->setEnabled(false);
    m_groupCode->setFocusPolicy(Qt::NoFocus);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_packUnit = new QComboBox(this);
    m_packUnit->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    for (int i = 0; i < 3; ++i) {
        auto *price = new Z_Price(this);
        price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), i));
        m_prices << price;
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_segment, 0, 0);
    grid->addWidget(m_groupCode, 0, 1);
    grid->addWidget(new QLabel(ItemCodeLabel, this), 0, 2);
    const QList<QPair<QWidget *, QString>> rows{
        {m_serial, SerialLabel},         {m_name, ItemNameLabel},       {m_unit, UnitLabel},
        {m_perPackage, PerPackageLabel}, {m_packUnit, PackUnitLabel},   {m_orderPoint, OrderPointLabel},
        {m_weight, WeightLabel},         {m_prices[0], PriceLabels[0]}, {m_prices[1], PriceLabels[1]},
        {m_prices[2], PriceLabels[2]},   {m_notes, NotesLabel}};
    // Row 0 already holds the code, so the eleven pairs take rows 1 to 11 and r ends at 12, the
    // row of the buttons.
    int r = 1;
    int finders = 0;
    for (const auto &row : rows) {
        if (row.first == m_unit || row.first == m_packUnit) {
            // The units window is a button away, for a unit not yet defined.
            auto *find = new QPushButton(QStringLiteral("..."), this);
            find->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), finders++));
            // Enter is used here to move between boxes; in a dialog an auto-default button would
            // take that key as a click.
            find->setAutoDefault(false);
            connect(find, &QPushButton::clicked, this, &frm_A_Tkala::findUnits);
            grid->addWidget(row.first, r, 0);
            grid->addWidget(find, r, 1);
        } else {
            grid->addWidget(row.first, r, 0, 1, 2);
        }
        grid->addWidget(new QLabel(row.second, this), r++, 2);
    }
    // Enter leads through the boxes in the order they are filled; a unit
    // list opens as it is reached.
    const auto onEnter = [](QLineEdit *from, QWidget *to, bool onlyFilled) {
        // The captures are by value because the handler runs long after this call has returned.
        // With onlyFilled an empty box keeps the focus, so Enter can't skip a required entry.
        OnEnter(from, [from, to, onlyFilled] {
            if (onlyFilled && from->text().isEmpty())
                return;
            to->setFocus();
            if (auto *list = qobject_cast<QComboBox *>(to))
                list->showPopup();
        });
    };
    onEnter(m_segment, m_serial, true);
    onEnter(m_serial, m_name, false);
    onEnter(m_name, m_unit, true);
    // The helper above takes a QLineEdit as its source, so the unit lists are wired directly and
    // the price controls, below, through their KeyLost signal.
    OnEnter(m_unit, [this] { m_perPackage->setFocus(); });
    onEnter(m_perPackage, m_packUnit, true);
    OnEnter(m_packUnit, [this] { m_orderPoint->setFocus(); });
    onEnter(m_orderPoint, m_weight, true);
    onEnter(m_weight, m_prices[0], true);
    connect(m_prices[0], &Z_Price::KeyLost, this, [this] { m_prices[1]->setFocus(); });
    connect(m_prices[1], &Z_Price::KeyLost, this, [this] { m_prices[2]->setFocus(); });
    connect(m_prices[2], &Z_Price::KeyLost, this, [this] { m_notes->setFocus(); });
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(Save, this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *b : {save, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, r, 0, 1, 3);
    // Enter in the notes only moves to the save button; saving takes a further key press or a
    // click.
    onEnter(m_notes, save, false);
    connect(save, &QPushButton::clicked, this, &frm_A_Tkala::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_Tkala::cmdExit_Click);

    // Must come before the item is read: the stored units are selected by looking up their ids in
    // these lists.
    fillUnits();
    Recordset g;
    if (MDL_Open_Recordset(g, m_db, QStringLiteral("SELECT Code_G, Name_G FROM A_Groh WHERE ID_G = ?"), {groupId}) &&
        !g.isEof()) {
        m_groupCode->setText(g.value(0).toString());
        setWindowTitle(GroupCaption + g.value(1).toString());
    }
    if (itemId > 0) {
        Recordset rs;
        if (MDL_Open_Recordset(rs, m_db,
                               QStringLiteral("SELECT Code_KT, Name_K, SN, Matn_K, ID_VH, ID_VH_J, Num_J, Had, Vazn, "
                                              "Price_1, Price_2, Price_3 FROM A_Kala WHERE ID_K = ?"),
                               {itemId}) &&
            !rs.isEof()) {
            m_segment->setText(rs.value(0).toString());
            m_name->setText(rs.value(1).toString());
            m_serial->setText(rs.value(2).toString());
            m_notes->setText(rs.value(3).toString());
            // findData gives -1 for an id that is not in the list, and qMax turns that into 0, the
            // blank entry. Such an item opens without a unit, and cmdSave_Click refuses it until
            // one is chosen.
            m_unit->setCurrentIndex(qMax(0, m_unit->findData(rs.value(4).toLongLong())));
            m_packUnit->setCurrentIndex(qMax(0, m_packUnit->findData(rs.value(5).toLongLong())));
            // A null stays an empty box instead of turning into 0. The 15 digits matter for long
            // values: with the default of 6, 1234567 would appear as 1.23457e+06.
            const auto number = [&](int i) {
                return rs.value(i).isNull() ? QString() : QString::number(rs.value(i).toDouble(), 'g', 15);
            };
            m_perPackage->setText(number(6));
            m_orderPoint->setText(number(7));
            m_weight->setText(number(8));
            // Columns 9, 10 and 11 of the query are Price_1 to Price_3, so adding a column before
            // them shifts this offset. A null price is set as 0.
            for (int i = 0; i < 3; ++i)
                m_prices[i]->SetPrice(rs.value(9 + i).toDouble());
        }
    } else {
        // Only a proposal: the box stays editable, and the save reads whatever it then holds.
        m_segment->setText(NextItemSegment(m_db, groupId));
    }
}

// Fills both lists with the same units behind a blank entry of id 0, which means that none is
// chosen. If the query fails, only that blank entry is left. Refilling puts both lists back on the
// blank entry, so a caller that wants a unit selected must select it afterwards.
void frm_A_Tkala::fillUnits()
{
    m_unit->clear();
    m_packUnit->clear();
    m_unit->addItem(QString(), 0);
    m_packUnit->addItem(QString(), 0);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT ID_Vh, Name_VH FROM A_T_Vahed ORDER BY Name_VH")))
        return;
    for (; !rs.isEof(); rs.moveNext()) {
        m_unit->addItem(rs.value(1).toString(), rs.value(0).toLongLong());
        m_packUnit->addItem(rs.value(1).toString(), rs.value(0).toLongLong());
    }
}

void frm_A_Tkala::findUnits()
{
    {
        // The window lives in its own block, so it is destroyed before the lists are read again.
        frm_A_TVahed units(m_db, this);
        ShowForm(&units, true);
    }
    // Both lists again as at opening, so units added there can be chosen.
    fillUnits();
}

// Gathers, checks and stores the item. Each check that fails returns before SaveItem is reached,
// leaving the boxes as typed so the user can correct them and save again.
void frm_A_Tkala::cmdSave_Click()
{
    ItemInput in;
    in.id = m_itemId;
    in.groupId = m_groupId;
    in.segment = m_segment->text();
    in.name = m_name->text();
    in.serial = m_serial->text();
    in.notes = m_notes->text();
    in.unitId = m_unit->currentData().toLongLong();
    in.packageUnitId = m_packUnit->currentData().toLongLong();
    // Checked as numbers before TypedValue converts the text just below.
    if (!CheckNumberBox(m_perPackage) || !CheckNumberBox(m_weight))
        return;
    in.perPackage = TypedValue(m_perPackage->text());
    in.orderPoint = TypedValue(m_orderPoint->text());
    in.weight = TypedValue(m_weight->text());
    in.price1 = m_prices[0]->amount();
    in.price2 = m_prices[1]->amount();
    in.price3 = m_prices[2]->amount();
    // Code, name and units per package are required, and both units.
    if (!ValidateField(m_segment, 0) || !ValidateField(m_name, 0) || !ValidateField(m_perPackage, 0))
        return;
    for (QComboBox *unit : {m_unit, m_packUnit}) {
        // Catches the blank entry with its id 0. The item's unit is tested first, so with both
        // lists blank the message and the focus concern that one.
        if (unit->currentData().toLongLong() <= 0) {
            ShowMessage(UnitMissing, MessageType::Warning, windowTitle());
            unit->setFocus();
            return;
        }
    }
    QString error;
    switch (SaveItem(m_db, in, nullptr, &error)) {
    case MasterSaveResult::Saved:
        m_saved = true;
        // Calling an empty std::function throws, so the hook is optional only because of this
        // test. It runs before the form is cleared.
        if (afterSave)
            afterSave();
        // Ready for the next item of the same group.
        ClearForm(this);
        // With the id at 0 the next save adds an item; keeping the old id would aim it at the one
        // just saved. The code is asked for again because the previous one is now taken.
        m_itemId = 0;
        m_segment->setText(NextItemSegment(m_db, m_groupId));
        m_segment->setFocus();
        return;
    case MasterSaveResult::BadSegment:
        ShowMessage(SegmentLength, MessageType::Warning, windowTitle());
        m_segment->setFocus();
        return;
    case MasterSaveResult::Invalid:
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_name->setFocus();
        return;
    case MasterSaveResult::DuplicateCode:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, windowTitle());
        m_segment->setFocus();
        return;
    // These three results share one message and leave the focus where it is, as no single box is
    // to blame.
    case MasterSaveResult::ParentMissing:
    case MasterSaveResult::NotLastLevel:
    case MasterSaveResult::NotFound:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return;
    default:
        // Any other result is handled as a command error, with the text SaveItem was given to
        // fill.
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return;
    }
}

void frm_A_Tkala::cmdExit_Click()
{
    UnloadForm(this);
}
