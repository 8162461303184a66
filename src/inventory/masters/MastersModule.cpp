#include "inventory/masters/MastersModule.h"

#include "core/Database.h"
#include "core/PeriodLoad.h"
#include "inventory/masters/Frm_A_Sotoh.h"
#include "inventory/masters/SelectKala.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/MastersEngine.h"
#include "inventory/masters/frm_A_SelKala.h"
#include "inventory/masters/frm_A_TAnbar.h"
#include "inventory/masters/frm_A_TVahed.h"
#include "ui/PickerServices.h"
#include "ui/WindowOpeners.h"

bool ReloadItemLevels(Database &db)
{
    if (!LoadSathGroh(db))
        return false;
    KalaCodeLen = ItemLevels().KalaCodeLen;
    return true;
}

void InstallMastersModule()
{
    InstallMastersEngine();
    // The level cache follows the period; the item picker reads the length.
    SetPeriodReloadHook(PeriodReloadStep::ItemGroupLevels, [](Database &fiscal) { return ReloadItemLevels(fiscal); });
    RegisterWindowOpener<frm_A_TVahed>("frm_A_TVahed");
    RegisterWindowOpener<Frm_A_Sotoh>("Frm_A_Sotoh");
    RegisterWindowOpener<frm_A_TAnbar>("frm_A_TAnbar");
    RegisterWindowOpener<frm_A_SelKala>("frm_A_SelKala");
    // The item picker and every other caller find items through here.
    Inventory().SelectKala = [](QWidget *owner, QString &code, QVariant &id, int mode) {
        return SelectKala(owner, code, id, mode);
    };
}
