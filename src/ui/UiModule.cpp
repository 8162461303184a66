#include "ui/UiModule.h"

#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/frmError.h"
#include "ui/frmMsgBox.h"
#include "ui/frmRestore.h"

void InstallUiModule()
{
    InstallMessageBox();
    InstallDataAccessWindows();
    InstallRestoreWindow();
    // The code tables' list openers until the vouchers module brings its own.
    FillSelectionOpeners(Vouchers());
    if (!Rights().SelectionAllowed)
        Rights().SelectionAllowed = SelectionAllowedByRights;
}
