#pragma once

#include "shell/MenuTable.h"

#include <QString>
#include <functional>

class QWidget;

// The one road by which a menu item, its key and a shortcut button open a
// window or run a routine. It makes the rights test and the document-window
// guard, then calls the target's opener (core/Actions.h) with the entry's
// argument, which carries the window's mode. A target nobody has registered
// yet tells the user that the part is not ready.

enum class ShellRoad { Menu, Shortcut };

// Carries out an entry of the menu table over `owner`. False when nothing
// was done: a hidden item, a separator, a document window in use.
bool RunMenuEntry(const MenuEntry &entry, ShellRoad road, QWidget *owner);

// The shortcut catalogue: entries 0 to 105, numbered as the editor lists
// them; empty numbers have an empty name and title.
inline constexpr int ShortcutCatalogueSize = 106;
struct ShortcutEntry
{
    QString name;
    QString title;
    const MenuEntry *menu = nullptr;
};
// Fills the catalogue from the menu table (once; later calls are harmless).
void Load_Form_List();
const ShortcutEntry &ShortcutAt(int id);
QString Form_Title(const QString &name);
QString Form_Name(const QString &title);

// A shortcut button's click: always modal, over the main window, and only
// when the user's rights show the menu item of the same action.
void Open_Form_SC(const QString &name, QWidget *owner = nullptr);

// The owner used when none is given (the main window, once it exists).
void SetDefaultShellOwner(std::function<QWidget *()> owner);
