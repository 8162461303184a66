/*
 * Describes the service kinds table for the shared account-table code and deletes a single kind by
 * its number.
 */
#include "inventory/services/engine/ServiceKinds.h"

const CodeKeyedAccountTable &ServiceKindTable()
{
    // Code_KHS is an int column.
    static const CodeKeyedAccountTable t{"KH_SHarh", "Code_KHS", "Name_KHS", 2147483647LL, PartyRef::ServiceKind};
    return t;
}

DbResult DeleteListedServiceKind(Database &db, qint64 code)
{
    return Sql::exec(db, QStringLiteral("DELETE FROM KH_SHarh WHERE Code_KHS = ?"), {code});
}
