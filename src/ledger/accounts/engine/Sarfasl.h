#pragma once

#include "core/Sql.h"

#include <QString>

class Database;

// Sub-headings (H_Sarfasl) and their links to accounts (H_Sarfasl_H).
// Heading codes are unique, and a heading is linked to an account once.

struct SarfaslInput
{
    qint64 id = 0; // 0: a new heading
    QString code;
    QString name;
    QString description;
};

enum class SarfaslSaveResult { Saved, Invalid, DuplicateCode, NotFound, Failed };
SarfaslSaveResult SaveSarfasl(Database &db, const SarfaslInput &heading, qint64 *savedId = nullptr,
                              QString *error = nullptr);

// The account tree's edits of a heading, one field each: a new name
// (trimmed, not empty), or a new code under the rule of every heading save
// (digits, not taken by another heading).
SarfaslSaveResult RenameSarfasl(Database &db, qint64 headingId, const QString &name, QString *error = nullptr);
SarfaslSaveResult RecodeSarfasl(Database &db, qint64 headingId, const QString &code, QString *error = nullptr);

// The heading a link joins to its account; `found` false when the link is
// gone.
DbResult ReadSarfaslOfLink(Database &db, qint64 linkId, SarfaslInput *heading);

enum class SarfaslLinkResult {
    Linked,
    NoHeading, // no heading of that id (or the placeholder 0)
    NoAccount, // no account of that id
    NotLeaf,   // the account has sub-accounts: links go to last-level accounts
    Duplicate, // the heading is linked to that account already
    Failed
};
// Links the heading to the account; `linkId` receives the new ID_SFH.
SarfaslLinkResult LinkSarfasl(Database &db, qint64 headingId, qint64 accountId, qint64 *linkId = nullptr,
                              QString *error = nullptr);

enum class SarfaslDeleteResult { Deleted, InUse, NotFound, Failed };
// Removes a link nothing refers to (voucher lines and every registered
// reference of a link id).
SarfaslDeleteResult DeleteSarfaslLink(Database &db, qint64 linkId, QString *error = nullptr);
// Deletes a heading that is linked to no account.
SarfaslDeleteResult DeleteSarfasl(Database &db, qint64 headingId, QString *error = nullptr);
