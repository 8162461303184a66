#pragma once

#include "core/PeriodNaming.h"

#include <QObject>
#include <QString>
#include <functional>

class Database;

// What a period load reloads, in this order. Each step is filled by the
// library that owns it (print header, treasury settings, level caches,
// report sources); a step that fails ends the load with False.
enum class PeriodReloadStep { PrintHeader, TreasurySettings, AccountLevels, ItemGroupLevels, ReportSources };
using PeriodReloadHook = std::function<bool()>;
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

// Loads the period CurDoreID names: its H_Dore row from `main`, then
// `fiscal` on its database, then the reload steps. The row must exist and
// its database must open before anything changes: on either failure the
// working state and the open period connection stay as they were.
bool LoadDoreFrom(Database &main, Database &fiscal, const PeriodLocation &where);

// True when the period `doreId` has a row and its database opens; `code`
// receives its code. Nothing is kept open.
bool PeriodIsUsable(Database &main, const PeriodLocation &where, int doreId, int *code = nullptr);

// Reads the backup folder and the automatic-backup switch of the company
// settings. False only when the query failed; a missing row keeps both.
bool LoadSettingFrom(Database &main);

// True when `date` lies in the working period, both ends included;
// otherwise tells the user and returns False.
bool CheckDateInDore(const QString &date);

// The period databases of this installation: the server of the main
// connection and the data folder of "Setting.Inf".
PeriodLocation CurrentPeriodLocation();

// Start-up and the period-choice window: the working period on
// MainConnection and FiscalConnection, and the company's backup settings.
bool LoadDore();
bool LoadSetting();
