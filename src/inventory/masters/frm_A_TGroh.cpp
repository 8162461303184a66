/*
 * Edits one item group, or adds several in a row under the same parent. The context given by the
 * caller fixes the level and the parent, and its groupId decides between loading a row and
 * proposing the next free segment. cmdSave_Click hands the input to SaveGroup, which does the
 * checking, and this window only translates the result into a message and a focus move. After a
 * successful save the window stays open and turns to a new group.
 */
#include "inventory/masters/frm_A_TGroh.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace MastersTexts;

frm_A_TGroh::frm_A_TGroh(Database &db, const GroupEditContext &context, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_context(context)
{
    setObjectName(QStringLiteral("frm_A_TGroh"));
    ItemCodeLayout layout;
    ReadItemCodeLayout(m_db, &layout);
    m_segment = new QLineEdit(this);
    m_segment->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    // The level's segment length limits the typing. qMax keeps at least one character, since a
    // limit of 0 would make the box impossible to fill.
    m_segment->setMaxLength(qMax(1, layout.segmentLength(context.level)));
    SetKeyFilter(m_segment, KeyFilter::Digits);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_name->setMaxLength(50);
    m_parentCode = new QLineEdit(context.parentCode, this);
    m_parentCode->setObjectName(QStringLiteral("TxTHM"));
    // The parent's code is there to be read only. Saving uses the ids from the context, not this
    // text.
    m_parentCode->setEnabled(false);
    m_parentCode->setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_segment, 0, 0);
    grid->addWidget(m_parentCode, 0, 1);
    grid->addWidget(new QLabel(GroupCodeLabel, this), 0, 2);
    grid->addWidget(m_name, 1, 0, 1, 2);
    grid->addWidget(new QLabel(GroupNameLabel, this), 1, 2);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(Save, this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *b : {save, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 2, 0, 1, 3);
    connect(save, &QPushButton::clicked, this, &frm_A_TGroh::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_TGroh::cmdExit_Click);

    // An existing group shows its own segment, Code_GT, and not its full code. If the row cannot
    // be read, both boxes stay empty.
    if (context.groupId > 0) {
        Recordset rs;
        if (MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT Code_GT, Name_G FROM A_Groh WHERE ID_G = ?"),
                               {context.groupId}) &&
            !rs.isEof()) {
            m_segment->setText(rs.value(0).toString());
            m_name->setText(rs.value(1).toString());
        }
    } else {
        proposeSegment();
    }
}

void frm_A_TGroh::proposeSegment()
{
    ItemCodeLayout layout;
    // The layout is read again on each proposal, so a proposal after a save goes by the lengths
    // stored at that time.
    ReadItemCodeLayout(m_db, &layout);
    m_segment->setText(
        NextGroupSegment(m_db, m_context.parentCode, m_context.level, layout.segmentLength(m_context.level)));
}

void frm_A_TGroh::cmdSave_Click()
{
    GroupInput in;
    in.id = m_context.groupId;
    in.level = m_context.level;
    in.warehouseId = m_context.warehouseId;
    in.parentId = m_context.parentId;
    in.segment = m_segment->text();
    in.name = m_name->text();
    QString error;
    // The id of the saved group is not needed here, hence the null pointer.
    switch (SaveGroup(m_db, in, nullptr, &error)) {
    case MasterSaveResult::Saved:
        m_saved = true;
        // The callback is optional, and calling an empty std::function would throw.
        if (afterSave)
            afterSave();
        // Ready for the next group under the same parent.
        ClearForm(this);
        // This matters after an edit: with the old id kept, the next Save would overwrite the
        // group just edited instead of adding one. The level and the parent stay as they were.
        m_context.groupId = 0;
        // The proposal has to come after ClearForm, which would otherwise wipe it.
        proposeSegment();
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
    case MasterSaveResult::SegmentInUse:
        ShowMessage(CodeOfParentInUse, MessageType::Warning, windowTitle());
        m_segment->setFocus();
        return;
    case MasterSaveResult::ParentMissing:
    case MasterSaveResult::NotFound:
        // The focus is not moved, because neither box holds the parent or the row that was not
        // found.
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return;
    default:
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return;
    }
}

void frm_A_TGroh::cmdExit_Click()
{
    UnloadForm(this);
}
