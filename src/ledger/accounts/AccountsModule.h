#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the chart-of-accounts module offers the program, registered in one
// place: the openers of its windows (through `registerOpener`, which the
// shell supplies, since the menus live above this module), the account
// picker's services, the level cache's period reload and the tables every
// period shares. Call once at start-up.
using AccountsWindowOpener = std::function<void(QWidget *owner, bool modal, int arg)>;
using AccountsOpenerRegistrar = std::function<void(const QString &target, AccountsWindowOpener opener)>;
void InstallAccountsModule(const AccountsOpenerRegistrar &registerOpener = {});
