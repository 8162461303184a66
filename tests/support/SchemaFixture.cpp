#include "support/SchemaFixture.h"

#include <QtGlobal>

bool BuildSchema(Database &db, SchemaKind kind)
{
    QString error;
    if (!BuildDatabaseSchema(db, kind, &error)) {
        qWarning("schema not built: %s", qPrintable(error));
        return false;
    }
    return true;
}
