#pragma once

#include "shell/MenuTable.h"

#include <QString>
#include <functional>

class QWidget;

// The one road by which a menu item, its key and a shortcut button open a
// window or run a routine. It makes the rights test, the document-window
// guard and the mode settings, then calls the target's opener. A target
// nobody has registered yet tells the user that the part is not ready.

// Document kind of the open document window (0: none), the cash document
// kind and the voucher to show, set just before their windows open.
extern int CurFaktorKind;
extern int NaghdKind;
extern qint64 SanadToShow;

// Opens the window (or runs the routine) `target`. `modal` is false only for
// the two windows the menu opens modeless; `arg` is the document or report
// kind where the entry has one.
using ShellOpener = std::function<void(QWidget *owner, bool modal, int arg)>;

// Whether the service behind an opener is there at this moment.
using ShellAvailable = std::function<bool()>;

// Registers (or with an empty opener removes) the opener of a target. With
// `available` given, the target counts as missing while it answers false.
void SetShellOpener(const QString &target, ShellOpener opener, ShellAvailable available = {});
// True when the target has an opener whose service is there.
bool HasShellOpener(const QString &target);
void ClearShellOpeners();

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
