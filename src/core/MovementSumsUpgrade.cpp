/*
 * Two upgrade steps for the tables A_Kala_Rooz and A_Kala_Mah: one creates whichever is missing,
 * the other reruns the given files where both exist. A database the step does not apply to counts
 * as success.
 */
#include "core/MovementSumsUpgrade.h"

#include "core/Database.h"
#include "core/Upgrade.h"

bool KeepMovementSums(Database &db, const QString &files, QString *error)
{
    // Tells a missing column, which ends in success, from a failed lookup, which must stop the
    // upgrade.
    bool known = false;
    const bool dated = db.columnExists(QStringLiteral("A_FFaktor"), QStringLiteral("Date_FF"), &known);
    if (!known) {
        if (error)
            *error = QStringLiteral("the columns of A_FFaktor could not be read");
        return false;
    }
    if (!dated)
        return true;
    // Each missing table from its template file, then both filled.
    bool made = false;
    for (const QString &table : {QStringLiteral("A_Kala_Rooz"), QStringLiteral("A_Kala_Mah")}) {
        if (!SchemaObjectType(db, table).isEmpty())
            continue;
        if (!RunSchemaFiles(db, QStringLiteral("period/%1.sql").arg(table), error))
            return false;
        // One new table is enough to run `files`.
        made = true;
    }
    return !made || RunSchemaFiles(db, files, error);
}

bool ExactMovementSums(Database &db, const QString &files, QString *error)
{
    for (const QString &table : {QStringLiteral("A_Kala_Rooz"), QStringLiteral("A_Kala_Mah")})
        if (SchemaObjectType(db, table).isEmpty())
            return true;
    return RunSchemaFiles(db, files, error);
}
