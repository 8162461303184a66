#pragma once

#include "core/Actions.h"

#include <QList>
#include <QString>
#include <array>
#include <span>

// The main window's menu tree as one table. The menus, the users editor's
// rights boxes and the shortcut catalogue are derived from it, so a caption
// or a key is written once. The right of an item is its action's right,
// kept in core (core/Actions.h) so that any module can ask it.

enum class MenuKind { Top, Submenu, Item, Separator };

// How an item is carried out (see RunMenuEntry).
enum class Opening {
    Nothing,      // a separator, a header, or "بستن"
    Window,       // `target` is shown; modeless from the menu when `modelessFromMenu`
    NewDocument,  // only while no document window is open; the window of kind `arg`
    DocumentList, // only while no document window is open; the list of kind `arg`
    Routine,      // `target` is a routine of the program, `arg` its argument
};

struct MenuEntry
{
    int level; // 0 a top menu, 1 inside a top menu, 2 inside a submenu
    MenuKind kind;
    const char *control; // control array name
    int index;           // index in that array
    int sepFamily;       // a separator's family (-1 for none); items take their action's
    int sepPosition;     // a separator's position in that family's string, from 1
    const char16_t *caption;
    const char *key;    // portable key text ("F7", "Ctrl+Shift+F7"), "" for none
    const char *action; // unique name; the catalogue name where the catalogue has it
    Opening opening;
    const char *target; // the window or routine
    int arg;            // the opener's argument: the window's mode
    bool modelessFromMenu;
    int catalogueId;                // number in the shortcut catalogue, -1 when absent
    const char16_t *catalogueTitle; // the catalogue's own title; nullptr: the caption

    QString captionText() const { return QString::fromUtf16(caption); }
    QString keyText() const { return QString::fromLatin1(key); }
    QString actionName() const { return QString::fromLatin1(action); }
    QString targetName() const { return QString::fromLatin1(target); }
    QString titleText() const { return QString::fromUtf16(catalogueTitle ? catalogueTitle : caption); }
    bool isSeparator() const { return kind == MenuKind::Separator; }
    // The rights string governing the entry (-1 for none) and the position
    // in it (0 for none): an item's from its action, a separator's own.
    int family() const;
    int position() const;
    // "MNU_A_Faktor_0": the objectName of the item, by the control-array rule.
    QString controlName() const;
};

// Every entry in menu order (depth first), separators included.
std::span<const MenuEntry> MenuTable();

const MenuEntry *FindMenuEntry(const QString &control, int index);
const MenuEntry *FindMenuAction(const QString &action);

// The entries a family's string governs, in position order (separators
// included); the users editor builds its boxes from these.
QList<const MenuEntry *> FamilyEntries(int family);

// Whether `rights` (the eight strings) let the entry be shown. Entries of no
// family are always shown; separators follow their family's rule too but are
// never offered for choice.
bool EntryAllowedBy(const MenuEntry &entry, const std::array<QString, 8> &rights);

// The test the menus and the shortcuts share, against the logged-in user:
// the rights strings, and for the workstations item the server rule.
bool IsMenuEntryShown(const MenuEntry &entry);
