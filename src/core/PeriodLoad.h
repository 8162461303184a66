#pragma once

#include "core/PeriodDates.h"
#include "core/PeriodNaming.h"
#include "core/Upgrade.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Database;

// What a period load reloads, in this order. Each step is filled by the
// library that owns it (print header, treasury settings, level caches,
// report sources); a step that fails ends the load with False. A hook reads
// the period it is given, which is not yet the working one: the working
// state still describes the period before. A hook may run twice: after a
// failure the steps run again on the period before, so the caches agree
// with it again.
enum class PeriodReloadStep { PrintHeader, TreasurySettings, AccountLevels, ItemGroupLevels, ReportSources };
using PeriodReloadHook = std::function<bool(Database &fiscal)>;
void SetPeriodReloadHook(PeriodReloadStep step, PeriodReloadHook hook);

// Any other cache that depends on the working period: run after the named
// steps on every load, in the order added. Returns an id for removal.
int AddPeriodReloadHook(PeriodReloadHook hook);
void RemovePeriodReloadHook(int id);

// Emits workingPeriodChanged after every successful load, for windows that
// show something of the period.
class PeriodNotifier : public QObject
{
    Q_OBJECT
signals:
    void workingPeriodChanged(int doreId);
};
PeriodNotifier *WorkingPeriodNotifier();

// Installed by the main window: shows the period's name in its status bar.
extern std::function<void(const QString &doreName)> PeriodStatusWriter;

enum class PeriodOpenResult {
    Opened,
    InUse,          // windows (or a transaction) still work on the period connection
    NoSuchPeriod,   // no H_Dore row of that id
    NotReachable,   // its database is missing or does not open
    UpgradeFailed,  // the upgrade failed or another station's did not end (it told the user)
    UpgradeRefused, // a database of a newer program the user chose not to work in
    ReloadFailed,   // a reload step failed
    StoreFailed     // the choice could not be stored
};

struct PeriodOpenOptions
{
    // Stores the choice for later starts; runs last, once everything that
    // can fail has succeeded. Empty: nothing is stored (start-up).
    std::function<bool(Database &main, int doreId)> storeChoice;
    // masterLogin is set from MasterLogin as well.
    UpgradeOptions upgrade;
};

// The one routine that opens a period, for start-up, the period choice and
// closings: refuses while anyone works on the period connection; reads the
// H_Dore row of `doreId` from `main`; opens a new connection to its
// database (which must exist); brings it up to date; runs the reload steps
// on it; stores the choice; then puts the new connection in `fiscal`'s
// place, closes the one before and sets the working state (CurDoreID and
// the period record). Any failure leaves `fiscal`, the working state and
// the stored choice as they were.
PeriodOpenResult OpenPeriod(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where, int doreId,
                            const PeriodOpenOptions &options = {});

// OpenPeriod of the period CurDoreID names, storing nothing.
bool LoadDoreFrom(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where);

// True when the period `doreId` has a row and its database opens; `code`
// receives its code. Nothing is kept open.
bool PeriodIsUsable(Database &main, const PeriodLocation &where, int doreId, int *code = nullptr);

// Reads the backup folder and the automatic-backup switch of the company
// settings. False only when the query failed; a missing row keeps both.
bool LoadSettingFrom(Database &main);

// The windows' date check: IsDateInDore against the working period; a date
// outside it is told to the user and gives False.
bool CheckDateInDore(const QString &date);

// The period databases of this installation: the server of the main
// connection and the data folder of "Setting.Inf".
PeriodLocation CurrentPeriodLocation();

// The program's working period (CurDoreID) on MainConnection and
// FiscalConnection, storing nothing; and the company's backup settings.
bool LoadDore();
bool LoadSetting();
