#include "core/PeriodLoad.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/MessageService.h"
#include "core/PeriodTexts.h"
#include "core/PersianDate.h"
#include "core/WorkingState.h"

#include <map>
#include <vector>

std::function<void(const QString &)> PeriodStatusWriter;

namespace {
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
bool periodDatabaseOpens(const PeriodLocation &where, int code)
{
    const ConnectionSettings s = PeriodConnectionSettings(where, code);
    if (!Database::databaseExists(where.server, s.database))
        return false;
    Database probe;
    return probe.open(s);
}

bool runReloadSteps()
{
    for (const auto &[step, hook] : namedHooks()) {
        if (hook && !hook())
            return false;
    }
    // A copy: a hook may add or remove hooks.
    const std::vector<ExtraHook> extras = extraHooks();
    for (const ExtraHook &e : extras) {
        if (e.hook && !e.hook())
            return false;
    }
    return true;
}
} // namespace

void SetPeriodReloadHook(PeriodReloadStep step, PeriodReloadHook hook)
{
    namedHooks()[step] = std::move(hook);
}

int AddPeriodReloadHook(PeriodReloadHook hook)
{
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
    if (code)
        *code = row.code;
    return periodDatabaseOpens(where, row.code);
}

bool LoadDoreFrom(Database &main, Database &fiscal, const PeriodLocation &where)
{
    PeriodRow row;
    if (!readPeriodRow(main, CurDoreID, row) || !periodDatabaseOpens(where, row.code))
        return false;
    if (!fiscal.open(PeriodConnectionSettings(where, row.code)))
        return false;

    DoreID = row.id;
    DoreCode = row.code;
    DoreName = row.name;
    DorePath = row.path;
    DoreDbName = row.dbName;
    DoreStartDate = row.startDate;
    DoreEndDate = row.endDate;

    if (!runReloadSteps())
        return false;
    if (PeriodStatusWriter)
        PeriodStatusWriter(DoreName);
    emit WorkingPeriodNotifier()->workingPeriodChanged(DoreID);
    return true;
}

bool LoadSettingFrom(Database &main)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, main, QStringLiteral("SELECT Back_Dir, Auto_Back FROM Setting")))
        return false;
    if (!rs.isEof()) {
        BackupDir = rs.value(0).toString();
        AutoBackup = rs.value(1).toInt() != 0;
    }
    return true;
}

bool CheckDateInDore(const QString &date)
{
    const QString d = NormalizeDate(date);
    if (!DoreStartDate.isEmpty() && DoreStartDate <= d && d <= DoreEndDate)
        return true;
    ShowMessage(PeriodTexts::DateOutsidePeriod, MessageType::Warning, PeriodTexts::DateErrorTitle);
    return false;
}

PeriodLocation CurrentPeriodLocation()
{
    PeriodLocation where;
    where.server = ConnectionSettingsFor(MainDbName);
    where.server.database.clear();
    where.dataDir = DataDir;
    return where;
}

bool LoadDore()
{
    return LoadDoreFrom(MainConnection(), FiscalConnection(), CurrentPeriodLocation());
}

bool LoadSetting()
{
    return LoadSettingFrom(MainConnection());
}
