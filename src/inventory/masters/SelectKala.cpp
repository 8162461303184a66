/*
 * Runs one item pick at a time through shared globals. SelectKala sets the pick mode and the
 * caller's code, shows the list or the tree, and reads the choice from KalaSelection once the
 * window has closed. The windows ask KalaPickMayChange before changing anything.
 */
#include "inventory/masters/SelectKala.h"

#include "core/Actions.h"
#include "core/MessageService.h"
#include "core/UserRights.h"
#include "inventory/masters/frm_A_Find_Kala.h"
#include "inventory/masters/frm_A_SelKala.h"
#include "ui/FormBase.h"
#include "ui/PickerServices.h"
#include "ui/Z_Texts.h"

bool KalaPickMode = false;
QString KalaPickCode;

KalaSelectionRecord &KalaSelection()
{
    static KalaSelectionRecord s;
    return s;
}

bool KalaPickMayChange(SelAction action)
{
    if (!KalaPickMode ||
        (MayDo(QStringLiteral("frm_A_SelKala")) && (action != SelAction::Delete || UserMayDeleteAndEdit())))
        return true;
    ShowMessage(ZText::NoRight, MessageType::Warning, ZText::Warning);
    return false;
}

int SelectKala(QWidget *owner, QString &code, QVariant &id, int mode)
{
    KalaPickMode = true;
    // Emptied first, so an earlier choice is not returned when this pick is cancelled.
    KalaSelection() = KalaSelectionRecord();
    KalaPickCode = code;
    if (mode == -1) {
        frm_A_Find_Kala list(owner);
        ShowForm(&list, true);
    } else if (mode == 0) {
        frm_A_SelKala tree(owner);
        ShowForm(&tree, true);
    }
    KalaPickCode.clear();
    KalaPickMode = false;
    // An ID_K of 0 means nothing was chosen; a mode other than -1 or 0 opens no window and ends
    // here too.
    if (KalaSelection().ID_K == 0)
        return 0;
    code = KalaSelection().Code_K;
    id = KalaSelection().ID_K;
    return -1;
}
