#include "inventory/services/ServicesModule.h"

#include "core/Actions.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/services/PrintKhadamatFaktor.h"
#include "inventory/services/ServiceInvoiceBrowser.h"
#include "inventory/services/engine/ServiceKinds.h"
#include "inventory/services/engine/ServicesEngine.h"
#include "inventory/services/frm_KH_Khadamat.h"
#include "inventory/services/frm_KH_Setting.h"
#include "inventory/services/frm_KH_Sharh.h"
#include "ui/FormBase.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/WindowOpeners.h"

void InstallServicesModule()
{
    InstallServicesEngine();
    RegisterWindowOpener<frm_KH_Setting>("frm_KH_Setting");
    // The menu and the shortcut bar open a new invoice; the document list
    // sets Documents().CurKhadamatID first to edit one.
    RegisterWindowOpener<frm_KH_Khadamat>("frm_KH_Khadamat");
    // The list of service kinds opens the kinds window for New and Edit.
    Invoices().OpenKhSharhWindow = [](QWidget *owner) {
        frm_KH_Sharh window(owner);
        ShowForm(&window, true);
    };
    SetSelectionDelete(SelKhSharh, ConfirmedSelectionDelete(&DeleteListedServiceKind));
    // The document browser lists service invoices.
    RegisterServiceInvoiceBrowser();
}
