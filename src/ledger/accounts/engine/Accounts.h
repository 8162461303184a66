#pragma once

#include "ledger/accounts/engine/AccountCodeRules.h"

#include <QString>
#include <QStringList>

class Database;

// The accounts of the period (table Norek): saves, deletes and the
// questions other modules ask about them. Everything runs on the given
// connection, quietly: the caller shows what the result means.

// One account as the account dialog hands it over. The level's segment
// length and the code rule come from `rules` (the level cache).
struct AccountInput
{
    qint64 id = 0;      // 0: a new account
    int level = 0;      // Code_ST of the account's level
    QString parentCode; // empty on level 1
    QString segment;    // Code_HT
    QString name;
    int kind = 0; // ID_Noe, level 1 only (0: none)
};

enum class AccountSaveResult {
    Saved,
    BadSegment, // not exactly the level's length of digits
    NoName,
    NoKind,        // a level-1 account needs its kind
    NoLevel,       // no such level stored
    ParentMissing, // the parent code names no account of the level above
    DuplicateCode, // the full code is taken
    NotFound,      // the edited account is gone
    Failed
};

// Writes one account. A changed segment of an account with sub-accounts
// moves its whole sub-tree to the new code in the same transaction.
AccountSaveResult SaveAccount(Database &db, const AccountCodeRules &rules, const AccountInput &account,
                              qint64 *savedId = nullptr, QString *error = nullptr);

// The account tree's edits of one account, one field each.
enum class AccountChangeResult {
    Saved,
    Invalid,       // an empty name; a segment that is not one of the account's level
    HasChildren,   // a new segment for an account with sub-accounts
    DuplicateCode, // the new full code is taken
    NotFound,
    Failed
};

// Gives the account a new name (trimmed, not empty).
AccountChangeResult RenameAccount(Database &db, qint64 id, const QString &name, QString *error = nullptr);

// Gives the account a new segment of its level and so the code of its
// parent followed by that segment. Refused for an account with
// sub-accounts: their codes begin with its own.
AccountChangeResult RecodeAccount(Database &db, const AccountCodeRules &rules, qint64 id, const QString &segment,
                                  QString *error = nullptr);

enum class AccountDeleteResult { Deleted, HasChildren, InUse, NotFound, Failed };

// Deletes an account that has no sub-accounts and that nothing refers to
// (sub-heading links, voucher lines and every registered reference).
AccountDeleteResult DeleteAccount(Database &db, qint64 id, QString *error = nullptr);

// Columns of other tables that hold an account id (ID_H) or a sub-heading
// link id (ID_SFH). A delete looks in each of them first; a table the
// period does not have is skipped. Modules register theirs at start-up.
void RegisterAccountReference(const QString &table, const QString &column);
void RegisterSarfaslLinkReference(const QString &table, const QString &column);
QStringList AccountReferences();     // "table.column"
QStringList SarfaslLinkReferences(); // "table.column"

// True when a registered reference of that kind holds `id`; `ok` false
// when a look-up failed.
bool IsAccountReferenced(Database &db, qint64 id, bool *ok = nullptr);
bool IsSarfaslLinkReferenced(Database &db, qint64 id, bool *ok = nullptr);

// The answer of the last-level test.
enum class NorekLeaf {
    Leaf,     // an account without sub-accounts
    Group,    // it has sub-accounts (the empty code: level-1 accounts exist)
    NotFound, // the code names no account
    Failed    // the look-up failed
};
NorekLeaf IsLeafNorek(Database &db, const QString &code);
// The same for an account given by its id.
NorekLeaf IsLeafNorekById(Database &db, qint64 ID_H);

// Whether an account and sub-heading link (by ids) may be stored as a pair:
// the account is of the last level, and when it has sub-headings one of its
// own links is chosen (a link of another account is refused). An empty pair
// is sound only when not `required`. 1 sound, 0 not, -1 a look-up failed.
int AccountPairIsSound(Database &db, qint64 ID_H, qint64 ID_SFH, bool required);

// The account's full name along its path (its own name for level 1);
// empty for a code that names no account.
QString Norek_Name(Database &db, const QString &code);

// The segment proposed for a new account under `parentCode`: the one after
// the largest sibling segment, zero-padded to `length`; empty for the first
// child, and when the next one would not fit.
QString NextNorekSegment(Database &db, const QString &parentCode, int length);
