#include "inventory/masters/frm_A_TVahed.h"

#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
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
    fields()->addWidget(m_name, 0, 0);
    fields()->addWidget(new QLabel(UnitLabel, this), 0, 1);
    m_name->setProperty("mvOwnEnter", true); // an empty name stays
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_name->text().isEmpty())
            if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
                b->setFocus();
    });
    finishBuild();
}

QString frm_A_TVahed::listSql() const
{
    return QStringLiteral("SELECT ID_Vh, Name_VH FROM A_T_Vahed ORDER BY ID_Vh");
}

QList<StandardRecordWindow::Column> frm_A_TVahed::listColumns() const
{
    return {{ColCode, 1000}, {ColUnit, 5200}};
}

void frm_A_TVahed::L_Data(qint64 id)
{
    Recordset rs;
    if (MDL_Open_Recordset(rs, db(), QStringLiteral("SELECT Name_VH FROM A_T_Vahed WHERE ID_Vh = ?"), {id}) &&
        !rs.isEof())
        m_name->setText(rs.value(0).toString());
}

bool frm_A_TVahed::validate()
{
    return ValidateField(m_name, 0);
}

bool frm_A_TVahed::S_Data(qint64 id, qint64 *savedId)
{
    QString error;
    switch (SaveUnit(db(), id, m_name->text(), savedId, &error)) {
    case MasterSaveResult::Saved:
        return true;
    case MasterSaveResult::DuplicateCode:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning, windowTitle());
        m_name->setFocus();
        return false;
    case MasterSaveResult::Invalid:
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_name->setFocus();
        return false;
    default:
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return false;
    }
}

bool frm_A_TVahed::removeRow(qint64 id)
{
    QString error;
    switch (DeleteUnit(db(), id, &error)) {
    case MasterDeleteResult::Deleted:
    case MasterDeleteResult::NotFound:
        return true;
    case MasterDeleteResult::InUse:
        ShowMessage(CoreTexts::RowInUse, MessageType::Warning, windowTitle());
        return false;
    case MasterDeleteResult::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("cmdDelete_Click"), QString());
        return false;
    }
    return false;
}

QString frm_A_TVahed::deleteName() const
{
    return m_name->text();
}

QWidget *frm_A_TVahed::firstInput() const
{
    return m_name;
}
