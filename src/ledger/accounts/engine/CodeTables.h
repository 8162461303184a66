#pragma once

#include "core/Sql.h"

#include <QString>

class Database;

// The ledger's small code tables that the row editor keeps: projects, cost
// centres and sub-headings. Each has an id, a code the user types, a name
// and a description; sub-headings are linked to accounts (H_Sarfasl_H).
enum class CodeTable { Project, Hazine, Sarfasl };

struct CodeRow
{
    QString code;
    QString name;
    QString description;
};

enum class CodeRowOutcome {
    Saved,
    DuplicateCode, // another row has the code; nothing was written
    Failed,        // a statement failed; nothing was written (see `failure`)
};

struct CodeRowSave
{
    CodeRowOutcome outcome = CodeRowOutcome::Failed;
    qint64 id = 0;    // the saved row (the heading for a link)
    DbResult failure; // the statement that failed
};

// Saves one row in one transaction: `id` below 1 inserts it, otherwise
// updates that row. The code is checked again inside the transaction, since
// another workstation may have taken it since it was proposed. With
// `accountId` not 0, a new sub-heading is linked to that account in the same
// transaction: the heading goes with its link.
CodeRowSave SaveCodeRow(Database &db, CodeTable table, qint64 id, const CodeRow &row, qint64 accountId = 0);

// Links an existing sub-heading to an account, unless it is linked already.
CodeRowSave LinkSarfasl(Database &db, qint64 headingId, qint64 accountId);

// The list dialog's deletes: one row of the table, or only a sub-heading's
// link to an account (H_Sarfasl_H). One statement each; a row still
// referred to is refused by the database.
DbResult DeleteCodeRow(Database &db, CodeTable table, qint64 id);
DbResult UnlinkSarfasl(Database &db, qint64 linkId);
