/*
 * Replaces the open period database by another and keeps the program's caches and Dore globals in
 * step with it. OpenPeriod prepares the new connection beside the old one, upgrades it, runs the
 * reload hooks on it and stores the choice. Only then does it swap the connections, set the
 * globals and announce the change. The remaining functions manage the hooks, read the backup
 * settings, check dates against the working period, or call the same code with the program's own
 * connections.
 */
#include "core/PeriodLoad.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/MessageService.h"
#include "core/PeriodTexts.h"
#include "core/PeriodUsers.h"
#include "core/PersianText.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include <map>
#include <vector>

std::function<void(const QString &)> PeriodStatusWriter;

namespace {
// A std::map, so the named hooks run in the order of the PeriodReloadStep values, whatever order
// they were set in.
std::map<PeriodReloadStep, PeriodReloadHook> &namedHooks()
{
    static std::map<PeriodReloadStep, PeriodReloadHook> hooks;
    return hooks;
}

struct ExtraHook
{
    int id;
    PeriodReloadHook hook;
};

std::vector<ExtraHook> &extraHooks()
{
    static std::vector<ExtraHook> hooks;
    return hooks;
}

struct PeriodRow
{
    int id = 0;
    int code = 0;
    QString name;
    QString path;
    QString dbName;
    QString startDate;
    QString endDate;
};

// False covers both a failed query and an unknown id, so callers cannot tell the two apart.
bool readPeriodRow(Database &main, int doreId, PeriodRow &row)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, main,
                            QStringLiteral("SELECT ID_Dore, Code_Dore, Name_Dore, Path, Name_Data_Dore, Date_S, Date_E "
                                           "FROM H_Dore WHERE ID_Dore = ?"),
                            {doreId}) ||
        rs.isEof())
        return false;
    row.id = rs.value(0).toInt();
    row.code = rs.value(1).toInt();
    row.name = rs.value(2).toString();
    row.path = rs.value(3).toString();
    row.dbName = rs.value(4).toString();
    row.startDate = rs.value(5).toString();
    row.endDate = rs.value(6).toString();
    return true;
}

// Opening a missing SQLite file would make an empty one, so existence is
// asked first on both engines.
bool openPeriodDatabase(Database &db, const PeriodLocation &where, int code)
{
    const ConnectionSettings s = PeriodConnectionSettings(where, code);
    return Database::databaseExists(where.server, s.database) && db.open(s);
}

// Named hooks run first, then the extra ones in the order they were added. The first one to return
// false stops the run, so some caches may already hold the new data by then.
bool runReloadSteps(Database &fiscal)
{
    // Copies: a hook may add or remove hooks.
    const auto named = namedHooks();
    for (const auto &[step, hook] : named) {
        if (hook && !hook(fiscal))
            return false;
    }
    const std::vector<ExtraHook> extras = extraHooks();
    for (const ExtraHook &e : extras) {
        if (e.hook && !e.hook(fiscal))
            return false;
    }
    return true;
}

// NewerAccepted counts as success too.
bool upgradeSucceeded(UpgradeResult r)
{
    return r == UpgradeResult::UpToDate || r == UpgradeResult::Upgraded || r == UpgradeResult::NewerAccepted;
}
} // namespace

void SetPeriodReloadHook(PeriodReloadStep step, PeriodReloadHook hook)
{
    // Setting a step again replaces its hook, and an empty hook is skipped at reload.
    namedHooks()[step] = std::move(hook);
}

int AddPeriodReloadHook(PeriodReloadHook hook)
{
    // Ids start at 1 and are not reused, so removing an id twice cannot take out someone else's
    // hook.
    static int lastId = 0;
    extraHooks().push_back({++lastId, std::move(hook)});
    return lastId;
}

void RemovePeriodReloadHook(int id)
{
    auto &hooks = extraHooks();
    std::erase_if(hooks, [id](const ExtraHook &e) { return e.id == id; });
}

PeriodNotifier *WorkingPeriodNotifier()
{
    static PeriodNotifier notifier;
    return &notifier;
}

bool PeriodIsUsable(Database &main, const PeriodLocation &where, int doreId, int *code)
{
    PeriodRow row;
    if (doreId <= 0 || !readPeriodRow(main, doreId, row))
        return false;
    // Set before the database is tried, so the caller gets the code even when the answer is false
    // because the database cannot be opened.
    if (code)
        *code = row.code;
    Database probe;
    return openPeriodDatabase(probe, where, row.code);
}

PeriodOpenResult OpenPeriod(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where, int doreId,
                            const PeriodOpenOptions &options)
{
    // Whoever keeps the period connection would be left on a closed one.
    if (PeriodConnectionUseCount() > 0 || (fiscal && fiscal->inTransaction()))
        return PeriodOpenResult::InUse;

    PeriodRow row;
    if (doreId <= 0 || !readPeriodRow(main, doreId, row))
        return PeriodOpenResult::NoSuchPeriod;

    // The new connection is built apart from `fiscal`, so a failure before the swap leaves the old
    // connection in place.
    auto fresh = std::make_unique<Database>();
    {
        BusyCursor busy;
        if (!openPeriodDatabase(*fresh, where, row.code))
            return PeriodOpenResult::NotReachable;
    }

    UpgradeOptions upgrade = options.upgrade;
    // Either source is enough: the caller's option or the global login flag.
    upgrade.masterLogin = upgrade.masterLogin || MasterLogin;
    const UpgradeResult upgraded = Update_DB(*fresh, SchemaKind::Period, upgrade);
    if (!upgradeSucceeded(upgraded))
        return upgraded == UpgradeResult::Refused ? PeriodOpenResult::UpgradeRefused : PeriodOpenResult::UpgradeFailed;

    // The caches now hold the new period; a failure from here on loads them
    // again from the period before.
    const auto restoreCaches = [&] {
        // At the first opening there is no earlier period to load from.
        if (fiscal && fiscal->isOpen())
            runReloadSteps(*fiscal);
    };
    // Hooks must read from the connection they are given, because the Dore globals still describe
    // the previous period at this point.
    if (!runReloadSteps(*fresh)) {
        restoreCaches();
        return PeriodOpenResult::ReloadFailed;
    }
    // Comes after the reload, so a period whose caches failed to load is never stored as the
    // choice.
    if (options.storeChoice && !options.storeChoice(main, row.id)) {
        restoreCaches();
        return PeriodOpenResult::StoreFailed;
    }

    // Nothing can fail from here on.
    std::swap(fiscal, fresh);
    // After the swap `fresh` holds the previous connection, or null at the first opening.
    if (fresh)
        fresh->close();
    fresh.reset();

    CurDoreID = row.id;
    DoreID = row.id;
    DoreCode = row.code;
    DoreName = row.name;
    DorePath = row.path;
    DoreDbName = row.dbName;
    DoreStartDate = row.startDate;
    DoreEndDate = row.endDate;

    if (PeriodStatusWriter)
        PeriodStatusWriter(DoreName);
    // Sent last, so receivers find the connection, the caches and the globals all on the new
    // period.
    emit WorkingPeriodNotifier()->workingPeriodChanged(DoreID);
    return PeriodOpenResult::Opened;
}

bool LoadDoreFrom(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where)
{
    // With CurDoreID at zero or below, OpenPeriod answers NoSuchPeriod and this gives false.
    return OpenPeriod(main, fiscal, where, CurDoreID) == PeriodOpenResult::Opened;
}

bool LoadSettingFrom(Database &main)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, main, QStringLiteral("SELECT Back_Dir, Auto_Back FROM Setting")))
        return false;
    // An empty Setting table is no failure: BackupDir and AutoBackup keep their values.
    if (!rs.isEof()) {
        BackupDir = rs.value(0).toString();
        AutoBackup = rs.value(1).toInt() != 0;
    }
    return true;
}

bool CheckDateInDore(const QString &date)
{
    const DateInPeriod where = IsDateInDore(date, WorkingPeriodDates());
    if (where == DateInPeriod::Inside)
        return true;
    // An empty input is also NotADate, but it gets the outside-period message, as does a working
    // period without dates.
    const bool noSuchDay = where == DateInPeriod::NotADate && !NormalizedInput(date).isEmpty();
    ShowMessage(noSuchDay ? PeriodTexts::DateDayMissing : PeriodTexts::DateOutsidePeriod, MessageType::Warning,
                PeriodTexts::DateErrorTitle);
    return false;
}

PeriodLocation CurrentPeriodLocation()
{
    // Carries only how to reach the server. The main database's name is cleared, and
    // openPeriodDatabase gets the period's own settings from its code.
    PeriodLocation where;
    where.server = ConnectionSettingsFor(MainDbName);
    where.server.database.clear();
    where.dataDir = DataDir;
    return where;
}

bool LoadDore()
{
    return LoadDoreFrom(MainConnection(), FiscalConnectionSlot(), CurrentPeriodLocation());
}

bool LoadSetting()
{
    return LoadSettingFrom(MainConnection());
}
