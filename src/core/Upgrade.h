#pragma once

#include "core/Database.h"

#include <QList>
#include <QString>
#include <functional>

// Schema of the two kinds of database and the dated upgrade that brings an
// old (or newly made) database to the schema this program expects. The SQL
// texts, the template and the step catalogue are compiled in from schema/.

enum class SchemaKind { Main, Period };

// Date of the template schema: a database made from it starts here.
inline constexpr const char *TemplateSchemaDate = "1387/01/01";

// Version text: major, ".", minor with two digits, ".", revision with three.
QString ProgramVersionText(int major, int minor, int revision);
// The running program's version text.
QString CurrentProgramVersion();
// A stored version text in the program's shape: "1" reads as "1.0.0",
// missing or unreadable parts count as 0 ("1.2" gives "1.02.000").
QString NormalizeVersionText(const QString &stored);
// Compares two version texts part by part as numbers (so 10.00.000 is newer
// than 9.00.000); negative, 0 or positive.
int CompareVersionTexts(const QString &a, const QString &b);

struct UpgradeStep
{
    enum class Action { Sql, Routine, Noop };
    QString date;    // "yyyy/mm/dd"; empty for a step that runs every time
    QString version; // program version that brought the step
    SchemaKind database = SchemaKind::Period;
    Action action = Action::Noop;
    QString argument; // sql: file under schema/; routine: its name; noop: the object
    QString routineArgument;

    bool runsEveryTime() const { return date.isEmpty(); }
};

// Parses catalogue text; a malformed line or dates out of order give an
// empty list and the reason in `error`.
QList<UpgradeStep> ParseUpgradeCatalogue(const QString &text, QString *error = nullptr);
// The program's own catalogue (schema/upgrade.catalogue).
const QList<UpgradeStep> &UpgradeCatalogue();
// Date of the last dated step: what an upgraded database's row carries.
QString LastUpgradeDate(const QList<UpgradeStep> &catalogue);

// A C++ step: runs on the database being upgraded inside the step's
// transaction; false (with a reason) fails the step.
using UpgradeRoutine = std::function<bool(Database &db, const QString &argument, QString *error)>;
// Modules register the routines their steps name (from their init code).
void RegisterUpgradeRoutine(const QString &name, UpgradeRoutine routine);

struct UpgradeOptions
{
    QString programVersion = CurrentProgramVersion();
    // The built-in master login is not asked about a newer database.
    bool masterLogin = false;
    // Empty: the program's own catalogue.
    QList<UpgradeStep> catalogue;
    // How long another workstation's upgrade of the same SQLite database is
    // waited for before the start gives up.
    int lockWaitMs = 5 * 60 * 1000;
};

// Told true when an upgrade starts waiting for another workstation's one
// and false when the wait ends, so that the start can show it is waiting.
std::function<void(bool waiting)> &UpgradeWaitNotice();

enum class UpgradeResult {
    UpToDate,      // nothing to do, nothing written
    Upgraded,      // steps ran or the row was rewritten
    NewerAccepted, // database of a newer program, the user chose to go on
    Refused,       // database of a newer program, the user declined: end the program
    NotOpen,       // no connection: nothing ran
    Busy,          // another workstation's upgrade did not finish in time
    Failed         // a step failed (reported); the row stays at the step before
};

// Brings the database up to date with the catalogue's steps of its kind.
// Each step runs in its own transaction together with the move of the
// Version row to its date; a failed step stops the run. Serialised between
// workstations: an advisory lock on PostgreSQL, a lock file beside an
// SQLite database.
UpgradeResult Update_DB(Database &db, SchemaKind kind, const UpgradeOptions &options = {});

// The Version row as stored; both empty when there is no table or no row.
struct VersionRow
{
    QString date;
    QString version;
};
VersionRow ReadVersionRow(Database &db);

// Runs the template schema of a kind on an empty database (one transaction).
bool LoadTemplateSchema(Database &db, SchemaKind kind, QString *error = nullptr);
// Template and upgrade on an open, empty database.
bool BuildDatabaseSchema(Database &db, SchemaKind kind, QString *error = nullptr);
// The same, stopping after the steps dated `date` or before: the schema a
// database of that date has (a restore loads an older backup's rows into
// it, and the next start upgrades it as it would the old database).
bool BuildDatabaseSchemaAt(Database &db, SchemaKind kind, const QString &date, QString *error = nullptr);
// Makes a new database (an SQLite file or a PostgreSQL database) and builds
// its schema. Refuses a database that exists already.
bool CreateDatabaseFromTemplate(const ConnectionSettings &target, SchemaKind kind, QString *error = nullptr);

// Drops the table or view of that name, nothing when there is none. The
// name is looked up in the catalogue of the database; only that stored name
// reaches the statement, quoted.
bool Del_Filde(Database &db, const QString &name, QString *error = nullptr);

// "table", "view" or empty.
QString SchemaObjectType(Database &db, const QString &name, QString *storedName = nullptr);
// The statements of a script, split at ";" outside quoted texts and names,
// dollar-quoted bodies and comments ("--" to the end of the line, "/* */"),
// which are dropped; a CREATE with a BEGIN ... END body (a trigger) is one
// statement.
QStringList SplitSqlStatements(const QString &script);
// Runs a script of ";"-separated statements (see SplitSqlStatements);
// {{IDENTITY}} becomes the dialect's identity key.
bool RunSqlScript(Database &db, const QString &script, QString *error = nullptr);
// A file of schema/ as compiled in; empty and `ok` false when missing.
QString ReadSchemaFile(const QString &relativePath, bool *ok = nullptr);
// Runs files of schema/ named in `files` (separated by blanks) in order; a
// missing file is a failure. For the routines of upgrade steps.
bool RunSchemaFiles(Database &db, const QString &files, QString *error = nullptr);
// Adds a column ("Name TYPE ...") to a table that lacks it: an old database
// gets it from the step, one made from the template has it already.
bool AddMissingColumn(Database &db, const QString &table, const QString &definition, QString *error = nullptr);
