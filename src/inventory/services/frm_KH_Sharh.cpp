/*
 * Builds the service-kinds window by handing the connection, ServiceKindTable() and the caption to
 * CodeKeyedAccountWindow; only the object name is set here.
 */
#include "inventory/services/frm_KH_Sharh.h"

#include "inventory/services/ServicesTexts.h"
#include "inventory/services/engine/ServiceKinds.h"
#include "ui/SelectionContext.h"

frm_KH_Sharh::frm_KH_Sharh(QWidget *parent)
    : frm_KH_Sharh(*PickerData::connection(), parent)
{
}

frm_KH_Sharh::frm_KH_Sharh(Database &db, QWidget *parent)
    : CodeKeyedAccountWindow(db, ServiceKindTable(), ServicesTexts::KindsCaption, parent)
{
    setObjectName(QStringLiteral("frm_KH_Sharh"));
}
