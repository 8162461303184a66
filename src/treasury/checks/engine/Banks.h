#pragma once

#include "core/Sql.h"

#include <QString>
#include <QStringList>
#include <array>

class Database;

// Bank names (K_TBank) and the company's bank accounts (K_Bank). Saves and
// deletes run on the given connection in one transaction each and say
// quietly what they did; the windows show what the answer means.

enum class TreasurySaveResult {
    Saved,
    Invalid,    // a required field is empty
    NoBank,     // the bank account's bank is not stored
    BadAccount, // an account pair (see pairIndex)
    NotFound,   // the edited row is gone
    Failed
};

enum class TreasuryDeleteResult { Deleted, InUse, NotFound, Failed };

// An account and its sub-heading link; 0 means none.
struct TreasuryAccountPair
{
    qint64 ID_H = 0;
    qint64 ID_SFH = 0;
};

// Whether a pair may be stored: the account is of the last level, and when
// it has sub-headings one of its own links is chosen (a link of another
// account is refused). An empty pair is sound only when not required.
// -1 when a look-up failed.
int TreasuryPairIsSound(Database &db, const TreasuryAccountPair &pair, bool required);

// ---- Bank names
TreasurySaveResult SaveBankName(Database &db, qint64 id, const QString &name, qint64 *savedId = nullptr,
                                QString *error = nullptr);
// Refused while a bank account or a received check names the bank.
TreasuryDeleteResult DeleteBankName(Database &db, qint64 id, QString *error = nullptr);

// ---- Bank accounts
// The pairs by picker index: balance, checks payable, checks in
// collection, memorandum. The first three are required.
enum BankAccountPair { BankBalance = 0, BankPayable = 1, BankCollection = 2, BankMemorandum = 3, BankPairCount = 4 };
const char *BankAccountColumn(int index);
const char *BankSarfaslColumn(int index);

struct BankAccountInput
{
    qint64 id = 0; // 0: a new account
    QString number;
    qint64 bankId = 0;
    QString branch;
    QString tel;
    QString address;
    std::array<TreasuryAccountPair, BankPairCount> pairs{};
};
TreasurySaveResult SaveBankAccount(Database &db, const BankAccountInput &account, qint64 *savedId = nullptr,
                                   int *pairIndex = nullptr, QString *error = nullptr);
// Refused while a treasury voucher line, or a registered reference (check
// books, deposits), names the account.
TreasuryDeleteResult DeleteBankAccount(Database &db, qint64 id, QString *error = nullptr);

// Columns of other tables that hold a bank account id (K_Bank.ID_B); a
// table the period does not have is skipped. Modules register theirs from
// their install.
void RegisterBankAccountReference(const QString &table, const QString &column);
// What those columns point at in the reference registry (core/References.h).
inline constexpr char BankAccountTarget[] = "bank account";
QStringList BankAccountReferences();

// Whether a treasury voucher line names the row `id` as its bank account
// (bank kinds) or its cash box (cash-box kinds); -1 when the read failed.
int TreasuryLineUses(Database &db, qint64 id, bool cashBox);

// Writes one treasury master row: updates row `id` of `table` (keyed by
// `key`, within `scope`, e.g. "Noe_B = 0") with `columns` = `values`, or,
// for id 0, inserts it with `fixedColumn` = 0 and answers the new key as its
// row. Table and column names come from the callers' fixed lists.
DbResult WriteTreasuryRow(Database &db, const QString &table, const QString &key, qint64 id, const QString &scope,
                          const QString &fixedColumn, const QStringList &columns, const QVariantList &values);
