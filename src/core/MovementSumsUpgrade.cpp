#include "core/MovementSumsUpgrade.h"

#include "core/Database.h"
#include "core/Upgrade.h"

bool KeepMovementSums(Database &db, const QString &files, QString *error)
{
    bool known = false;
    const bool dated = db.columnExists(QStringLiteral("A_FFaktor"), QStringLiteral("Date_FF"), &known);
    if (!known) {
        if (error)
            *error = QStringLiteral("the columns of A_FFaktor could not be read");
        return false;
    }
    if (!dated)
        return true;
    if (!SchemaObjectType(db, QStringLiteral("A_Kala_Rooz")).isEmpty() &&
        !SchemaObjectType(db, QStringLiteral("A_Kala_Mah")).isEmpty())
        return true;
    return RunSchemaFiles(db, files, error);
}
