#pragma once

#include "ui/PickerServices.h"

// Puts the shell's services into the hooks of the lower modules: the main
// window for start-up and the restore, the per-user settings, the focus
// after a window closes, the caption after the company settings change, and
// the openers of the windows the menus and shortcuts reach. Call once, after
// the lower modules have installed their own services.
void InstallShellServices();

// Whether the logged-in user may add, change or delete rows of a selection
// type of the list dialog: he needs the right of the menu item that keeps
// that table, and for a delete the delete-and-edit right as well.
bool SelectionAllowedByRights(int selType, SelAction action);
