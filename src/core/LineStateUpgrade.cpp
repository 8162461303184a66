/*
 * Adds two columns to the voucher lines, copies the state and date of each line's voucher into
 * them and then runs the schema files, stopping at the first step that fails.
 */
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
        if (!AddMissingColumn(db, QStringLiteral("SSanad"), QString::fromLatin1(column), error))
            return false;
    }
    // Needs both columns in place. Lines that already hold both values are left alone, so a
    // repeated run fills only the rest.
    if (!run(db,
             QStringLiteral("UPDATE SSanad SET BGN_SS = (SELECT s.BGN FROM Sanad s WHERE s.ID_S = SSanad.ID_S), "
                            "Date_SS = (SELECT s.Date_S FROM Sanad s WHERE s.ID_S = SSanad.ID_S) "
                            "WHERE BGN_SS IS NULL OR Date_SS IS NULL"),
             error))
        return false;
    return RunSchemaFiles(db, files, error);
}
