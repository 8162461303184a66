#include "ledger/accounts/AccountsModule.h"

#include "core/PeriodLoad.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/engine/Periods.h"
#include "ledger/accounts/frmH_Norek.h"
#include "ledger/accounts/frmH_Sarfasl.h"
#include "ledger/accounts/frmH_Sotoh.h"
#include "ui/FormBase.h"
#include "ui/PickerServices.h"

#include <QPointer>

namespace {
// Each window exists once: a second call brings the open one forward.
template <class Window> void openOnce(QWidget *owner, bool modal)
{
    static QPointer<Window> open;
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    delete open.data();
    auto *window = new Window(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open = window;
    ShowForm(window, modal);
}

AccountsService::Leaf leafAnswer(NorekLeaf leaf)
{
    switch (leaf) {
    case NorekLeaf::Leaf:
        return AccountsService::Leaf::Leaf;
    case NorekLeaf::Group:
        return AccountsService::Leaf::Group;
    case NorekLeaf::NotFound:
    case NorekLeaf::Failed:
        // A look-up that failed lets nothing through either.
        break;
    }
    return AccountsService::Leaf::NotFound;
}
} // namespace

void InstallAccountsModule(const AccountsOpenerRegistrar &registerOpener)
{
    FollowLevelCache();

    // A new period starts from an empty cache: nothing of the period
    // before survives, even when the new one has no levels yet.
    SetPeriodReloadHook(PeriodReloadStep::AccountLevels, [](Database &fiscal) {
        ResetLevelCache();
        return LoadSotoh(fiscal);
    });

    for (const char *table : {"H_Sath", "H_NNorek", "Norek", "H_Sarfasl", "H_Sarfasl_H"})
        RegisterSharedPeriodTable(QLatin1String(table));

    AccountsService &accounts = Accounts();
    accounts.SelectNorek = [](QWidget *owner, QString &code, QVariant &id, bool leafOnly) {
        return SelectNorek(owner, code, id, leafOnly);
    };
    accounts.IsLeafNorek = [](const QString &code) { return leafAnswer(IsLeafNorek(code)); };

    if (registerOpener) {
        registerOpener(QStringLiteral("frmH_Sotoh"),
                       [](QWidget *owner, bool modal, int) { openOnce<frmH_Sotoh>(owner, modal); });
        registerOpener(QStringLiteral("frmH_Norek"),
                       [](QWidget *owner, bool modal, int) { openOnce<frmH_Norek>(owner, modal); });
        registerOpener(QStringLiteral("frmH_Sarfasl"),
                       [](QWidget *owner, bool modal, int) { openOnce<frmH_Sarfasl>(owner, modal); });
    }
}
