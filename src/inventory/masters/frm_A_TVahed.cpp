/*
 * Maintains the list of measuring units, each with just an id and a name. The base class supplies
 * the list and buttons and calls the overrides here to load, check, save and delete a row. The
 * rules on saving and deleting are left to SaveUnit and DeleteUnit, whose results answerSave and
 * answerDelete turn into messages.
 */
#include "inventory/masters/frm_A_TVahed.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace MastersTexts;

frm_A_TVahed::frm_A_TVahed(QWidget *parent)
    : frm_A_TVahed(*PickerData::connection(), parent)
{
}

frm_A_TVahed::frm_A_TVahed(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("frm_A_TVahed"));
    setWindowTitle(UnitsCaption);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_name->setMaxLength(50);
    setList(QStringLiteral("SELECT ID_Vh, Name_VH FROM A_T_Vahed ORDER BY ID_Vh"), {{ColCode, 1000}, {ColUnit, 5200}});
    setFirstInput(m_name);
    fields()->addWidget(m_name, 0, 0);
    fields()->addWidget(new QLabel(UnitLabel, this), 0, 1);
    m_name->setProperty("mvOwnEnter", true); // an empty name stays
    // Enter moves to Save only when a name has been typed. The button is looked up at that moment,
    // because finishBuild has not run yet here.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_name->text().isEmpty())
            if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
                b->setFocus();
    });
    finishBuild();
}

void frm_A_TVahed::L_Data(qint64 id)
{
    Recordset rs;
    // A failed query or a missing row leaves the name box unchanged.
    if (MDL_Open_Recordset(rs, db(), QStringLiteral("SELECT Name_VH FROM A_T_Vahed WHERE ID_Vh = ?"), {id}) &&
        !rs.isEof())
        m_name->setText(rs.value(0).toString());
}

bool frm_A_TVahed::validate()
{
    // The name is the only field, so this is the whole check before S_Data; a duplicate name is
    // found only by SaveUnit.
    return ValidateField(m_name, 0);
}

bool frm_A_TVahed::S_Data(qint64 id, qint64 *savedId)
{
    QString error;
    const MasterSaveResult saved = SaveUnit(db(), id, m_name->text(), savedId, &error);
    // Every other answer is a failure.
    return answerSave(saved,
                      {{MasterSaveResult::Saved, Answer::Done()},
                       {MasterSaveResult::DuplicateCode, Answer::DuplicateCode(m_name)},
                       {MasterSaveResult::Invalid, Answer::FillAll(m_name)}},
                      error);
}

bool frm_A_TVahed::removeRow(qint64 id)
{
    QString error;
    const MasterDeleteResult deleted = DeleteUnit(db(), id, &error);
    return answerDelete(deleted, error);
}
