#pragma once

#include "core/Connections.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/checks/ChecksModule.h"
#include "ui/SelectionContext.h"

#include <QTemporaryDir>

#include <memory>

// The cash windows' test start: a fresh treasury period under a home of
// the test's own, the modules installed, the period's dates, user 2 and a
// new ledger voucher for every save. Windows that work on the working
// period get the fixture's database opened as that period; the others
// take the fixture's connection and lend it to the pickers.
enum class CashWindowPeriod { Lent, Working };

inline bool StartCashWindows(std::unique_ptr<TreasuryFixture> &f, const QTemporaryDir &home, CashWindowPeriod period,
                             const QString &today)
{
    qputenv("MELVORAN_HOME", home.path().toUtf8());
    f = std::make_unique<TreasuryFixture>();
    if (!f->ok)
        return false;
    if (period == CashWindowPeriod::Working) {
        FiscalConnection().close();
        if (!FiscalConnection().open(f->t.settings()))
            return false;
        PickerData::setConnection(&FiscalConnection());
    } else {
        PickerData::setConnection(&f->db());
    }
    InstallAccountsModule();
    InstallChecksModule();
    InstallCashModule();
    SetProgramAutoSanadChooser(NewVoucherChooser());
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    Today = today;
    UserId = 2;
    return true;
}
