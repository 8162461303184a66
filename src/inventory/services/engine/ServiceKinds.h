#pragma once

#include "inventory/masters/engine/Parties.h"

// Service kinds (KH_SHarh): keyed by the number the user types, each with
// its income account, sub-heading, project and cost centre. Saved and
// deleted as the invoice cost types are (SaveCodeKeyedAccountRow); a kind
// that an invoice line names is not deleted.
const CodeKeyedAccountTable &ServiceKindTable();
