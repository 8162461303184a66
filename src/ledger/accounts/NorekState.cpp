/*
 * Holds the state the modal account windows pass between each other and runs the engine's calls on
 * the pickers' connection. SelectNorek sets the inputs, shows the browser and reads NorekLevel and
 * NorekPath back as its result. FollowLevelCache ties NorekPath to the level cache, so a cache
 * change replaces every recorded entry.
 */
#include "ledger/accounts/NorekState.h"

#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/frmH_Norek.h"
#include "ui/FormBase.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"

#include <QColorDialog>

QList<NorekPathEntry> NorekPath;
int NorekLevel = 0;
bool NorekPickBusy = false;
QString NorekPickStart;
bool NorekPickLeafOnly = false;
QString NorekEditParentCode;
QString NorekEditParentName;
bool NorekEditMode = false;
qint64 NorekEditKindId = 0;

NorekPathEntry &NorekPathAt(int level)
{
    // Levels of 0 or below share the entry of level 1. The reference points into the list, so a
    // cache reload invalidates it.
    const int index = qMax(level, 1) - 1;
    while (NorekPath.size() <= index)
        NorekPath.append(NorekPathEntry());
    return NorekPath[index];
}

Database &AccountsConnection()
{
    return *PickerData::connection();
}

void FollowLevelCache()
{
    static bool following = false;
    if (following)
        return;
    following = true;
    AddLevelCacheListener([] {
        NorekPath = QList<NorekPathEntry>(AccountLevels().SotohCount);
        ::NorekCodeLength = AccountLevels().NorekCodeLength;
    });
}

bool LoadSotoh()
{
    FollowLevelCache();
    return LoadSotoh(AccountsConnection());
}

bool SelectNorek(QWidget *owner, QString &code, QVariant &id, bool leafOnly)
{
    if (NorekPickBusy)
        return false;
    NorekPickLeafOnly = leafOnly;
    NorekLevel = 0;
    NorekPickBusy = true;
    // An empty code leaves a start value that was set beforehand in place.
    if (!code.isEmpty())
        NorekPickStart = code;
    {
        frmH_Norek picker(AccountsConnection(), owner);
        ShowForm(&picker, true);
    }
    NorekPickStart.clear();
    NorekPickBusy = false;
    // NorekLevel was zeroed before the browser opened, so 0 here means nothing was picked and code
    // and id stay untouched.
    if (NorekLevel == 0)
        return false;
    const NorekPathEntry &chosen = NorekPathAt(NorekLevel);
    code = chosen.Code_H;
    id = chosen.ID_H;
    return true;
}

NorekLeaf IsLeafNorek(const QString &code)
{
    return IsLeafNorek(AccountsConnection(), code);
}

std::function<QColor(QWidget *, const QColor &)> ColorDialogHook;

int PickColor(QWidget *owner, int current)
{
    const QColor start = QColor::fromRgb(QRgb(current));
    const QColor chosen = ColorDialogHook ? ColorDialogHook(owner, start) : QColorDialog::getColor(start, owner);
    // The mask drops the opaque alpha byte: 0xFF336699 becomes 0x336699.
    return chosen.isValid() ? int(chosen.rgb() & 0xFFFFFF) : current;
}
