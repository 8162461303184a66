#pragma once

#include "core/Sql.h"
#include "inventory/masters/engine/Parties.h"

// Service kinds (KH_SHarh): keyed by the number the user types, each with
// its income account, sub-heading, project and cost centre. Saved and
// deleted as the invoice cost types are (SaveCodeKeyedAccountRow); a kind
// that an invoice line names is not deleted.
const CodeKeyedAccountTable &ServiceKindTable();

// The list dialog's delete of a kind: one statement; a kind still referred
// to is refused by the database.
DbResult DeleteListedServiceKind(Database &db, qint64 code);
