#include "shell/ShortcutCatalogue.h"

#include "core/MessageService.h"
#include "shell/ShellTexts.h"

#include <array>

namespace {

std::function<QWidget *()> &defaultOwner()
{
    static std::function<QWidget *()> owner;
    return owner;
}

std::array<ShortcutEntry, ShortcutCatalogueSize> &catalogue()
{
    static std::array<ShortcutEntry, ShortcutCatalogueSize> entries;
    return entries;
}

bool catalogueLoaded = false;

// The look-ups walk 0 to 103 as the editor's list does; 104 and 105 stay empty.
constexpr int LastLookedUp = 103;

} // namespace

void SetDefaultShellOwner(std::function<QWidget *()> owner)
{
    defaultOwner() = std::move(owner);
}

bool RunMenuEntry(const MenuEntry &entry, ShellRoad road, QWidget *owner)
{
    if (entry.kind != MenuKind::Item || entry.opening == Opening::Nothing)
        return false;
    // The same test for the menu, its key and a shortcut: a hidden item
    // cannot be chosen in any way.
    if (!IsMenuEntryShown(entry))
        return false;
    const bool documentRoad = entry.opening == Opening::NewDocument || entry.opening == Opening::DocumentList;
    if (documentRoad && CurFaktorKind != 0)
        return false;

    const QString target = entry.targetName();
    const ActionOpener opener = FindOpener(target);
    if (!opener) {
        ShowMessage(QString::fromUtf16(ShellText::NotReadyYet), MessageType::Notice, entry.captionText());
        return true;
    }
    // The mode (document kind, cash document kind, the voucher to show: 0
    // for a new one) travels as the argument; the window keeps it.
    const bool modal = road == ShellRoad::Shortcut || !entry.modelessFromMenu;
    opener(owner, modal, entry.arg);
    return true;
}

void Load_Form_List()
{
    if (catalogueLoaded)
        return;
    for (const MenuEntry &e : MenuTable()) {
        if (e.catalogueId < 0 || e.catalogueId >= ShortcutCatalogueSize)
            continue;
        catalogue()[e.catalogueId] = {e.actionName(), e.titleText(), &e};
    }
    catalogueLoaded = true;
}

const ShortcutEntry &ShortcutAt(int id)
{
    Load_Form_List();
    static const ShortcutEntry none;
    if (id < 0 || id >= ShortcutCatalogueSize)
        return none;
    return catalogue()[id];
}

QString Form_Title(const QString &name)
{
    Load_Form_List();
    for (int i = 0; i <= LastLookedUp; ++i) {
        if (!catalogue()[i].name.isEmpty() && catalogue()[i].name == name)
            return catalogue()[i].title;
    }
    return {};
}

QString Form_Name(const QString &title)
{
    Load_Form_List();
    for (int i = 0; i <= LastLookedUp; ++i) {
        if (!catalogue()[i].title.isEmpty() && catalogue()[i].title == title)
            return catalogue()[i].name;
    }
    return {};
}

void Open_Form_SC(const QString &name, QWidget *owner)
{
    if (name.isEmpty())
        return;
    Load_Form_List();
    for (int i = 0; i <= LastLookedUp; ++i) {
        const ShortcutEntry &e = catalogue()[i];
        if (e.name != name || !e.menu)
            continue;
        if (!owner && defaultOwner())
            owner = defaultOwner()();
        RunMenuEntry(*e.menu, ShellRoad::Shortcut, owner);
        return;
    }
}
