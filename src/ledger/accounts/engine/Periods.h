#pragma once

#include "core/PeriodLoad.h"
#include "core/PeriodNaming.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Database;

// Tables whose rows every period shares (chart of accounts, sub-headings,
// projects, ...). A new period gets a copy of their rows with their ids;
// nothing else of the working period. Each module declares its own shared
// tables in its install function, parents before children; declaring a
// table twice keeps its first place.
void RegisterSharedPeriodTable(const QString &name);
QStringList SharedPeriodTables();

// Builds the schema of a new, open, empty period database. The default is
// the template schema brought up to date by the upgrade routine.
using PeriodSchemaBuilder = std::function<bool(Database &db, QString *error)>;
void SetPeriodSchemaBuilder(PeriodSchemaBuilder builder); // empty restores the default

struct NewPeriod
{
    int code = 0;
    QString name;
    QString startDate;
    QString endDate;
};

enum class PeriodCheck { Ok, BadCode, DuplicateCode, DuplicateName, BadDate, StartAfterEnd, Failed };

// The proposed code of a new period: the one after the highest stored
// code, 100 when none is stored.
int NextPeriodCode(Database &main);

// Checks a new period before anything is built.
PeriodCheck CheckNewPeriod(Database &main, const NewPeriod &period);

// Creates a period: builds its database completely (schema, then the shared
// rows of `working` in one transaction), then writes its H_Dore row. Any
// failure removes what was built and leaves no row. A database that exists
// already is refused and never touched. `newId` receives the row's id.
bool New_Doreh(Database &main, Database &working, const PeriodLocation &where, const NewPeriod &period,
               QString *error = nullptr, int *newId = nullptr);

// Empties the shared tables of a new period database, before the working
// period's rows are copied in with their ids (the template may bring rows
// of its own). Runs inside the caller's transaction.
bool Delete_All_Data(Database &period, QString *error = nullptr);

enum class PeriodDeleteResult { Deleted, Working, InUse, NotFound, Failed };

// Deletes a period: its row and its database together. Never the working
// period (`workingId`) nor a period whose database someone has open.
PeriodDeleteResult DeletePeriod(Database &main, const PeriodLocation &where, int doreId, int workingId,
                                QString *error = nullptr);

// Makes `doreId` the working period through OpenPeriod (PeriodLoad.h): the
// period is opened, brought up to date and reloaded on a new connection,
// then the company's and every user's period are stored in one transaction,
// and only then does the new connection take `fiscal`'s place. On any
// failure the working period, its connection and the stored choice stay.
PeriodOpenResult ChooseWorkingPeriod(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where,
                                     int doreId, const UpgradeOptions &upgrade = {});

// Stores `doreId` as the company's and every user's period, in one
// transaction.
bool StoreWorkingPeriodChoice(Database &main, int doreId);
