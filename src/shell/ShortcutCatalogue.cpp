#include "shell/ShortcutCatalogue.h"

#include "core/MessageService.h"
#include "shell/ShellTexts.h"

#include <QHash>
#include <array>

int CurFaktorKind = 0;
int NaghdKind = 0;
qint64 SanadToShow = 0;

namespace {

struct Registered
{
    ShellOpener open;
    ShellAvailable available;
};

QHash<QString, Registered> &openers()
{
    static QHash<QString, Registered> map;
    return map;
}

ShellOpener usableOpener(const QString &target)
{
    const Registered r = openers().value(target);
    if (!r.open || (r.available && !r.available()))
        return {};
    return r.open;
}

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

void SetShellOpener(const QString &target, ShellOpener opener, ShellAvailable available)
{
    if (opener)
        openers().insert(target, {std::move(opener), std::move(available)});
    else
        openers().remove(target);
}

bool HasShellOpener(const QString &target)
{
    return bool(usableOpener(target));
}

void ClearShellOpeners()
{
    openers().clear();
}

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
    const ShellOpener opener = usableOpener(target);
    if (!opener) {
        // Nothing is set before the message, so no mode is left behind
        // for a window that never opened.
        ShowMessage(QString::fromUtf16(ShellText::NotReadyYet), 0, entry.captionText());
        return true;
    }

    switch (entry.opening) {
    case Opening::NewDocument:
        CurFaktorKind = entry.arg;
        break;
    case Opening::CashWindow:
        NaghdKind = entry.arg;
        break;
    case Opening::NewVoucher:
        SanadToShow = 0;
        break;
    default:
        break;
    }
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
