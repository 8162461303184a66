#include "core/LineStateUpgrade.h"

#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"

namespace {
bool run(Database &db, const QString &sql, QString *error)
{
    const DbResult r = Sql::exec(db, sql);
    if (!r && error)
        *error = r.error.text() + QStringLiteral(": ") + sql;
    return r.ok;
}
} // namespace

bool KeepLineState(Database &db, const QString &files, QString *error)
{
    for (const char *column : {"BGN_SS SMALLINT", "Date_SS VARCHAR(10)"}) {
        const QString definition = QString::fromLatin1(column);
        bool known = false;
        if (!db.columnExists(QStringLiteral("SSanad"), definition.section(QLatin1Char(' '), 0, 0), &known) && known &&
            !run(db, QStringLiteral("ALTER TABLE SSanad ADD COLUMN ") + definition, error))
            return false;
        if (!known) {
            if (error)
                *error = QStringLiteral("the columns of SSanad could not be read");
            return false;
        }
    }
    if (!run(db,
             QStringLiteral("UPDATE SSanad SET BGN_SS = (SELECT s.BGN FROM Sanad s WHERE s.ID_S = SSanad.ID_S), "
                            "Date_SS = (SELECT s.Date_S FROM Sanad s WHERE s.ID_S = SSanad.ID_S) "
                            "WHERE BGN_SS IS NULL OR Date_SS IS NULL"),
             error))
        return false;
    for (const QString &file : files.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const QString text = ReadSchemaFile(file, &ok);
        if (!ok) {
            if (error)
                *error = QStringLiteral("no schema file %1").arg(file);
            return false;
        }
        if (!RunSqlScript(db, text, error))
            return false;
    }
    return true;
}
