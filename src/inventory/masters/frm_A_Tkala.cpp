#include "inventory/masters/frm_A_Tkala.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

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
    const auto box = [this](int index, int maxLength) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(maxLength);
        return b;
    };
    m_segment = box(0, 3);
    SetKeyFilter(m_segment, KeyFilter::Digits);
    m_name = box(1, 50);
    m_serial = box(2, 15);
    m_notes = box(3, 50);
    m_groupCode = new QLineEdit(this);
    m_groupCode->setObjectName(QStringLiteral("TxTHM"));
    m_groupCode->setEnabled(false);
    m_groupCode->setFocusPolicy(Qt::NoFocus);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_packUnit = new QComboBox(this);
    m_packUnit->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_segment, 0, 0);
    grid->addWidget(m_groupCode, 0, 1);
    grid->addWidget(new QLabel(ItemCodeLabel, this), 0, 2);
    const QList<QPair<QWidget *, QString>> rows{{m_name, ItemNameLabel},
                                                {m_serial, SerialLabel},
                                                {m_notes, NotesLabel},
                                                {m_unit, UnitLabel},
                                                {m_packUnit, PackUnitLabel}};
    int r = 1;
    for (const auto &row : rows) {
        grid->addWidget(row.first, r, 0, 1, 2);
        grid->addWidget(new QLabel(row.second, this), r++, 2);
    }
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
    connect(save, &QPushButton::clicked, this, &frm_A_Tkala::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_Tkala::cmdExit_Click);

    fillUnits();
    Recordset g;
    if (MDL_Open_Recordset(g, m_db, QStringLiteral("SELECT Code_G FROM A_Groh WHERE ID_G = ?"), {groupId}) &&
        !g.isEof())
        m_groupCode->setText(g.value(0).toString());
    if (itemId > 0) {
        Recordset rs;
        if (MDL_Open_Recordset(rs, m_db,
                               QStringLiteral("SELECT Code_KT, Name_K, SN, Matn_K, ID_VH, ID_VH_J FROM A_Kala "
                                              "WHERE ID_K = ?"),
                               {itemId}) &&
            !rs.isEof()) {
            m_segment->setText(rs.value(0).toString());
            m_name->setText(rs.value(1).toString());
            m_serial->setText(rs.value(2).toString());
            m_notes->setText(rs.value(3).toString());
            m_unit->setCurrentIndex(qMax(0, m_unit->findData(rs.value(4).toLongLong())));
            m_packUnit->setCurrentIndex(qMax(0, m_packUnit->findData(rs.value(5).toLongLong())));
        }
    } else {
        m_segment->setText(NextItemSegment(m_db, groupId));
    }
}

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
    if (in.unitId <= 0) {
        ShowMessage(UnitMissing, MessageType::Notice, windowTitle());
        m_unit->setFocus();
        return;
    }
    QString error;
    switch (SaveItem(m_db, in, nullptr, &error)) {
    case MasterSaveResult::Saved:
        m_saved = true;
        UnloadForm(this);
        return;
    case MasterSaveResult::BadSegment:
        ShowMessage(SegmentLength, MessageType::Notice, windowTitle());
        m_segment->setFocus();
        return;
    case MasterSaveResult::Invalid:
        ShowMessage(CoreTexts::FillAllFields, MessageType::Notice, windowTitle());
        m_name->setFocus();
        return;
    case MasterSaveResult::DuplicateCode:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Notice, windowTitle());
        m_segment->setFocus();
        return;
    case MasterSaveResult::ParentMissing:
    case MasterSaveResult::NotLastLevel:
    case MasterSaveResult::NotFound:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Notice, windowTitle());
        return;
    default:
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return;
    }
}

void frm_A_Tkala::cmdExit_Click()
{
    UnloadForm(this);
}
