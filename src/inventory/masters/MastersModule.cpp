/*
 * Connects the inventory masters to the rest of the program. InstallMastersModule registers the
 * windows by name, sets the period hook and fills the Inventory() service with functions, so that
 * pickers and dialogs call these masters without including them. ReloadItemLevels serves both the
 * period hook and the level window.
 */
#include "inventory/masters/MastersModule.h"

#include "core/Database.h"
#include "core/PeriodLoad.h"
#include "inventory/masters/CodeKeyedAccountWindow.h"
#include "inventory/masters/Frm_A_Sotoh.h"
#include "inventory/masters/SelectKala.h"
#include "inventory/masters/SelectPerson.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/MastersEngine.h"
#include "inventory/masters/engine/Parties.h"
#include "inventory/masters/frm_A_SelKala.h"
#include "inventory/masters/frm_A_TAnbar.h"
#include "inventory/masters/frm_A_TVahed.h"
#include "inventory/masters/frm_A_Vizitor.h"
#include "ui/FormBase.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/WindowOpeners.h"

bool ReloadItemLevels(Database &db)
{
    // The cache is loaded first because the length is taken from it. If the load fails, both keep
    // their earlier values and still agree with each other.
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
    RegisterWindowOpener<frm_A_Vizitor>("frm_A_Vizitor");
    // The menu keeps the person list; its Select is hidden there.
    SetOpener(QStringLiteral("SelectPerson"), [](QWidget *owner, bool, int) { SelectPerson(owner, false); });
    // The party pickers and the list dialog reach persons, agents and cost
    // types through here.
    InventoryService &inventory = Inventory();
    inventory.SelectPerson = &SelectPerson;
    inventory.SelectVizitor = &SelectVizitor;
    inventory.OpenPersonWindow = &OpenPersonWindow;
    // The window is a local object and exists only until ShowForm returns; the same holds for the
    // cost type window below.
    inventory.OpenVizitorWindow = [](QWidget *owner) {
        frm_A_Vizitor window(owner);
        ShowForm(&window, true);
    };
    inventory.OpenAHazineWindow = [](QWidget *owner) {
        frm_A_Hazine window(owner);
        ShowForm(&window, true);
    };
    // The type is captured by value, so each handler keeps its own. DeleteListedParty has a case
    // for these three types and returns false for others, so a type added here needs a case there.
    for (const int type : {SelPerson, SelVizitor, SelAHazine})
        SetSelectionDelete(type, [type](QWidget *owner, qint64 id, const QString &name) {
            return DeleteListedParty(owner, type, id, name);
        });
    inventory.FindPersonByCode = [](qint64 code, QVariantList &ids) -> qint64 {
        Database *db = PickerData::connection();
        QVariant id, sfh;
        // Without an open connection the result is 0 and ids is left untouched.
        const qint64 h = db && db->isOpen() ? FindPersonByCode(*db, code, &id, &sfh) : 0;
        if (id.isValid())
            ids = {id, sfh};
        return h;
    };
    inventory.FindVizitorByCode = [](qint64 code, QVariantList &ids) -> qint64 {
        Database *db = PickerData::connection();
        QVariant id, sfh, h2, sfh2;
        const qint64 h = db && db->isOpen() ? FindVizitorByCode(*db, code, &id, &sfh, &h2, &sfh2) : 0;
        // The order is fixed, as callers get a plain list: id, sfh, then the second pair h2 and
        // sfh2. A person's list has the first two only.
        if (id.isValid())
            ids = {id, sfh, h2, sfh2};
        return h;
    };
    // The item picker and every other caller find items through here.
    Inventory().SelectKala = [](QWidget *owner, QString &code, QVariant &id, int mode) {
        return SelectKala(owner, code, id, mode);
    };
}
