#include "ledger/accounts/engine/Periods.h"

#include "core/Database.h"
#include "core/InstanceMarks.h"
#include "core/NextNumber.h"
#include "core/PeriodLoad.h"
#include "core/PersianDate.h"
#include "core/Recovery.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "core/WorkingState.h"
#include "platform/SolarDateConverter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// In the order declared: modules install in link order and each declares
// parents before children, so foreign keys hold while copying.
QStringList &sharedTables()
{
    static QStringList tables;
    return tables;
}

PeriodSchemaBuilder &schemaBuilder()
{
    static PeriodSchemaBuilder builder;
    return builder;
}

bool buildSchema(Database &db, QString *error)
{
    if (schemaBuilder())
        return schemaBuilder()(db, error);
    return BuildDatabaseSchema(db, SchemaKind::Period, error);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The table's name as the database stores it (PostgreSQL folds it to lower
// case), empty when the database has no such table.
QString storedTableName(Database &db, const QString &name)
{
    const QStringList tables = db.sql().tables(QSql::Tables);
    for (const QString &t : tables) {
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

// Identity columns on PostgreSQL keep their own counter: after rows came in
// with their ids it must continue above the highest one. SQLite keeps
// AUTOINCREMENT counters up to date by itself.
bool continueIdentities(Database &db, const QString &table, QString *error)
{
    if (db.dialect() != Dialect::PostgreSQL)
        return true;
    QSqlQuery cols(db.sql());
    cols.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                "WHERE table_schema = current_schema() AND table_name = ? "
                                "AND (is_identity = 'YES' OR column_default LIKE 'nextval(%')"));
    cols.addBindValue(table);
    if (!cols.exec()) {
        setError(error, cols.lastError().text());
        return false;
    }
    while (cols.next()) {
        const QString column = cols.value(0).toString();
        QSqlQuery q(db.sql());
        q.prepare(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(") + column +
                  QStringLiteral("), 0) + 1, false) FROM ") + table);
        q.addBindValue(table);
        q.addBindValue(column);
        if (!q.exec()) {
            setError(error, q.lastError().text());
            return false;
        }
    }
    return true;
}

// Copies every row of one shared table with bound values. The columns are
// those both databases have; a table the working period lacks is skipped
// (its subsystem has not made it there), one the new period lacks is an
// error (its rows would be lost).
bool copyTable(Database &from, Database &to, const QString &table, QString *error)
{
    const QString source = storedTableName(from, table);
    if (source.isEmpty())
        return true;
    const QString target = storedTableName(to, table);
    if (target.isEmpty()) {
        setError(error, QStringLiteral("the new period has no table %1").arg(table));
        return false;
    }
    const QSqlRecord src = from.sql().record(source);
    const QSqlRecord dst = to.sql().record(target);
    QStringList columns;
    for (int i = 0; i < dst.count(); ++i) {
        if (src.indexOf(dst.fieldName(i)) >= 0)
            columns << dst.fieldName(i);
    }
    if (columns.isEmpty())
        return true;

    QSqlQuery read(from.sql());
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                   source)) {
        setError(error, read.lastError().text());
        return false;
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery write(to.sql());
    if (!write.prepare(QStringLiteral("INSERT INTO ") + target + QStringLiteral(" (") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       marks.join(QStringLiteral(", ")) + QStringLiteral(")"))) {
        setError(error, write.lastError().text());
        return false;
    }
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec()) {
            setError(error, write.lastError().text());
            return false;
        }
    }
    if (read.lastError().isValid()) {
        setError(error, read.lastError().text());
        return false;
    }
    return continueIdentities(to, target, error);
}

ConnectionSettings adminSettings(const PeriodLocation &where)
{
    ConnectionSettings admin = where.server;
    admin.database = where.server.dialect == Dialect::PostgreSQL ? QStringLiteral("postgres") : QString();
    return admin;
}

bool isValidDate(const QString &date)
{
    return date.size() == 10 && DateConverter().persianToGregorian(date).isValid();
}

// Whether a connection of this program has the period's SQLite file open.
// (On PostgreSQL the server itself refuses to drop a database in use.)
bool periodFileInUse(const ConnectionSettings &period)
{
    if (period.dialect != Dialect::SQLite)
        return false;
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE") &&
            QFileInfo(db.databaseName()) == QFileInfo(period.database))
            return true;
    }
    return false;
}

} // namespace

void RegisterSharedPeriodTable(const QString &name)
{
    QStringList &tables = sharedTables();
    for (const QString &t : std::as_const(tables)) {
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    tables << name;
}

QStringList SharedPeriodTables()
{
    return sharedTables();
}

void SetPeriodSchemaBuilder(PeriodSchemaBuilder builder)
{
    schemaBuilder() = std::move(builder);
}

int NextPeriodCode(Database &main)
{
    NumberRule rule;
    rule.table = QStringLiteral("H_Dore");
    rule.column = QStringLiteral("Code_Dore");
    // Quiet: the window proposes 100 when the read fails, and the save
    // refuses a code that is taken.
    const QVariant next = ProposeNextNumber(main, rule);
    return next.isValid() && next.toInt() > 1 ? next.toInt() : 100;
}

PeriodCheck CheckNewPeriod(Database &main, const NewPeriod &period)
{
    if (PeriodYear(period.code) <= 0)
        return PeriodCheck::BadCode;
    if (!isValidDate(period.startDate) || !isValidDate(period.endDate))
        return PeriodCheck::BadDate;
    if (period.startDate > period.endDate)
        return PeriodCheck::StartAfterEnd;
    QSqlQuery q(main.sql());
    q.prepare(QStringLiteral("SELECT 1 FROM H_Dore WHERE Code_Dore = ?"));
    q.addBindValue(period.code);
    if (!q.exec())
        return PeriodCheck::Failed;
    if (q.next())
        return PeriodCheck::DuplicateCode;
    q.prepare(QStringLiteral("SELECT 1 FROM H_Dore WHERE Name_Dore = ?"));
    q.addBindValue(period.name);
    if (!q.exec())
        return PeriodCheck::Failed;
    if (q.next())
        return PeriodCheck::DuplicateName;
    return PeriodCheck::Ok;
}

bool Delete_All_Data(Database &period, QString *error)
{
    const QStringList tables = SharedPeriodTables();
    for (auto it = tables.crbegin(); it != tables.crend(); ++it) {
        const QString stored = storedTableName(period, *it);
        if (stored.isEmpty())
            continue;
        QSqlQuery q(period.sql());
        if (!q.exec(QStringLiteral("DELETE FROM ") + stored)) {
            setError(error, q.lastError().text());
            return false;
        }
    }
    return true;
}

bool New_Doreh(Database &main, Database &working, const PeriodLocation &where, const NewPeriod &period, QString *error,
               int *newId)
{
    const ConnectionSettings target = PeriodConnectionSettings(where, period.code);
    // Another instance making the same period is waited for; it is then
    // found made (its row, its database) and refused as such.
    const DatabaseBuildLock lock(target);
    if (!lock.isHeld()) {
        setError(error, QStringLiteral("period %1 is being made by another instance").arg(period.code));
        return false;
    }
    if (CheckNewPeriod(main, period) != PeriodCheck::Ok) {
        setError(error, QStringLiteral("the new period was refused by its checks"));
        return false;
    }
    const ConnectionSettings admin = adminSettings(where);
    if (Database::databaseExists(admin, target.database)) {
        setError(error, QStringLiteral("the database of period %1 exists already").arg(period.code));
        return false;
    }

    if (target.dialect == Dialect::SQLite && !QDir().mkpath(where.dataDir)) {
        setError(error, QStringLiteral("the data folder could not be made"));
        return false;
    }

    // Built completely under its building name; the row comes next and the
    // name last, so an interruption at any point leaves what the next start
    // recognises: a building database without a row (removed) or with one
    // (given its name).
    Database fresh;
    QString temporary;
    const DatabaseBuildStep build = [&working](Database &db, QString *why) {
        if (!buildSchema(db, why)) {
            if (why && why->isEmpty())
                *why = QStringLiteral("the schema of the new period could not be built");
            return false;
        }
        Transaction t(db);
        // The template's own rows (the account kinds, the placeholder
        // heading) make way for the working period's; a first period,
        // made from nothing, keeps them.
        bool built = t.isActive() && (!working.isOpen() || Delete_All_Data(db, why));
        for (const QString &table : SharedPeriodTables()) {
            if (!built)
                break;
            built = copyTable(working, db, table, why);
        }
        return built && t.commit();
    };
    if (!BuildTemporaryDatabase(fresh, target, build, &temporary, error))
        return false;
    const auto removeBuilt = [&] { DropDatabaseIfUnused(admin, temporary); };

    {
        Transaction t(main);
        QSqlQuery q(main.sql());
        q.prepare(QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore, Date_S, Date_E, Path, Date_Create, "
                                 "Name_Data_Dore) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(period.code);
        q.addBindValue(period.name);
        q.addBindValue(period.startDate);
        q.addBindValue(period.endDate);
        q.addBindValue(target.database);
        q.addBindValue(QDateTime::currentDateTime());
        q.addBindValue(PeriodDbName(period.code));
        if (!t.isActive() || !q.exec() || !t.commit()) {
            setError(error, q.lastError().isValid() ? q.lastError().text() : main.lastError().text());
            removeBuilt();
            return false;
        }
    }
    QString renameError;
    if (!RenameDatabase(admin, temporary, target.database, &renameError)) {
        // Another start may have finished it in the meantime; otherwise the
        // row goes again with the database.
        const bool finishedElsewhere =
            Database::databaseExists(admin, target.database) && !Database::databaseExists(admin, temporary);
        if (!finishedElsewhere) {
            setError(error, renameError);
            QSqlQuery undo(main.sql());
            undo.prepare(QStringLiteral("DELETE FROM H_Dore WHERE Code_Dore = ?"));
            undo.addBindValue(period.code);
            undo.exec();
            removeBuilt();
            return false;
        }
    }
    if (newId) {
        QSqlQuery id(main.sql());
        id.prepare(QStringLiteral("SELECT ID_Dore FROM H_Dore WHERE Code_Dore = ? AND Name_Dore = ?"));
        id.addBindValue(period.code);
        id.addBindValue(period.name);
        *newId = id.exec() && id.next() ? id.value(0).toInt() : 0;
    }
    return true;
}

PeriodDeleteResult DeletePeriod(Database &main, const PeriodLocation &where, int doreId, int workingId, QString *error)
{
    if (doreId == workingId)
        return PeriodDeleteResult::Working;
    QSqlQuery q(main.sql());
    q.prepare(QStringLiteral("SELECT Code_Dore FROM H_Dore WHERE ID_Dore = ?"));
    q.addBindValue(doreId);
    if (!q.exec() || !q.next())
        return PeriodDeleteResult::NotFound;
    const int code = q.value(0).toInt();
    const ConnectionSettings period = PeriodConnectionSettings(where, code);
    if (periodFileInUse(period) || DatabaseHeldElsewhere(period))
        return PeriodDeleteResult::InUse;

    // The database leaves its name first (refused while someone is
    // connected), then the row goes, then the database. Cut anywhere, the
    // next start finds the leaving name and finishes the deletion.
    const ConnectionSettings admin = adminSettings(where);
    const QString name = PeriodDatabaseName(where, code);
    const QString leaving = TemporaryDatabaseName(where.server.dialect, name, WorkName::Deleting);
    const bool hadDatabase = Database::databaseExists(admin, name);
    if (hadDatabase) {
        if (Database::databaseExists(admin, leaving) && !DropDatabaseIfUnused(admin, leaving, error))
            return PeriodDeleteResult::Failed;
        bool inUse = false;
        if (!RenameDatabase(admin, name, leaving, error, &inUse))
            return inUse ? PeriodDeleteResult::InUse : PeriodDeleteResult::Failed;
    }
    {
        Transaction t(main);
        QSqlQuery del(main.sql());
        del.prepare(QStringLiteral("DELETE FROM H_Dore WHERE ID_Dore = ?"));
        del.addBindValue(doreId);
        if (!t.isActive() || !del.exec() || !t.commit()) {
            setError(error, del.lastError().isValid() ? del.lastError().text() : main.lastError().text());
            if (hadDatabase)
                RenameDatabase(admin, leaving, name);
            return PeriodDeleteResult::Failed;
        }
    }
    // Left behind when it cannot go now: the next start removes it.
    if (hadDatabase)
        DropDatabaseIfUnused(admin, leaving);
    return PeriodDeleteResult::Deleted;
}

bool StoreWorkingPeriodChoice(Database &main, int doreId)
{
    Transaction t(main);
    return t.isActive() && Sql::exec(main, QStringLiteral("UPDATE Setting SET ID_Dore = ?"), {doreId}).ok &&
           Sql::exec(main, QStringLiteral("UPDATE PUser SET ID_Dore = ?"), {doreId}).ok && t.commit();
}

PeriodOpenResult ChooseWorkingPeriod(Database &main, std::unique_ptr<Database> &fiscal, const PeriodLocation &where,
                                     int doreId, const UpgradeOptions &upgrade)
{
    PeriodOpenOptions options;
    options.upgrade = upgrade;
    options.storeChoice = StoreWorkingPeriodChoice;
    return OpenPeriod(main, fiscal, where, doreId, options);
}
