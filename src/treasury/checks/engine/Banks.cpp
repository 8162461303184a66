/*
 * Saves and deletes bank names and bank accounts, answering with a result code instead of showing
 * a message. A save checks its input, opens a transaction, writes the row and commits; an account
 * save also looks up the bank and the account pairs first. A delete looks for rows that use the
 * record before removing it. Look-ups answer 1, 0 or -1, and the -1 has to be tested before the
 * value is taken as yes or no. WriteTreasuryRow builds the SQL for an account, with columns and
 * values kept in parallel lists.
 */
#include "treasury/checks/engine/Banks.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/References.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "ledger/accounts/engine/Accounts.h"
#include "treasury/checks/engine/KhazanehKinds.h"

namespace {

// Indexed by BankAccountPair, in step with sarfaslColumns: index 1, checks payable, is stored in
// ID_H_P and ID_SFH_P.
const char *const accountColumns[] = {"ID_H", "ID_H_P", "ID_H_J", "ID_H_E"};
const char *const sarfaslColumns[] = {"ID_SFH", "ID_SFH_P", "ID_SFH_J", "ID_SFH_E"};

// A text as a bound value: empty text, never null.
QString text(const QString &s)
{
    // Qt binds a null QString as SQL NULL, so an untouched field is turned into an empty string
    // first.
    return s.isNull() ? QStringLiteral("") : s;
}

QVariant idOrNull(qint64 id)
{
    // An id of 0 means no account and is stored as NULL, not as a link to a row 0. The null keeps
    // the integer type for the binding.
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// 1 when a row comes, 0 when none, -1 when the read failed.
int exists(Database &db, const QString &sql, const QVariantList &values)
{
    const DbResult r = Sql::first(db, sql, values);
    if (!r)
        return -1;
    return r.found ? 1 : 0;
}

// A delete the database refuses because another row still points at this one is answered as InUse,
// like the look-ups made beforehand; other errors are Failed.
TreasuryDeleteResult deleteFailed(const DbResult &r, Database &db, QString *error)
{
    Sql::TellError(error, r);
    return ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::RowInUse ? TreasuryDeleteResult::InUse
                                                                                   : TreasuryDeleteResult::Failed;
}

} // namespace

int TreasuryPairIsSound(Database &db, const TreasuryAccountPair &p, bool required)
{
    return AccountPairIsSound(db, p.ID_H, p.ID_SFH, required);
}

// ------------------------------------------------------------ bank names

TreasurySaveResult SaveBankName(Database &db, qint64 id, const QString &name, qint64 *savedId, QString *error)
{
    const QString n = name.trimmed();
    // Tested after trimming, so a name of blanks alone is refused before a transaction is opened.
    if (n.isEmpty())
        return TreasurySaveResult::Invalid;
    Transaction t(db);
    if (!t.isActive())
        return TreasurySaveResult::Failed;
    DbResult r;
    if (id > 0) {
        r = Sql::exec(db, QStringLiteral("UPDATE K_TBank SET Name_TB = ? WHERE ID_TB = ?"), {n, id});
        // An update that matches no row is no database error; the count is the only sign that the
        // bank was removed meanwhile.
        if (r && r.rowsAffected == 0)
            return TreasurySaveResult::NotFound;
    } else {
        // RETURNING makes the insert answer a row, which is why it runs through Sql::first and the
        // new key is read with toInt below.
        r = Sql::first(db, QStringLiteral("INSERT INTO K_TBank (Name_TB) VALUES (?) RETURNING ID_TB"), {n});
    }
    if (!r) {
        Sql::TellError(error, r);
        return TreasurySaveResult::Failed;
    }
    if (!t.commit())
        return TreasurySaveResult::Failed;
    // Set only after the commit, so the caller never receives the key of a row that was not kept.
    if (savedId)
        *savedId = id > 0 ? id : r.toInt();
    return TreasurySaveResult::Saved;
}

TreasuryDeleteResult DeleteBankName(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return TreasuryDeleteResult::Failed;
    for (const char *table : {"K_Bank", "K_VCheck"}) {
        const int used =
            exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE ID_TB = ? LIMIT 1").arg(QLatin1String(table)), {id});
        // Has to come before the next test: -1 also counts as true and would report a failed read
        // as InUse.
        if (used < 0)
            return TreasuryDeleteResult::Failed;
        if (used)
            return TreasuryDeleteResult::InUse;
    }
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM K_TBank WHERE ID_TB = ?"), {id});
    if (!r)
        return deleteFailed(r, db, error);
    if (r.rowsAffected == 0)
        return TreasuryDeleteResult::NotFound;
    return t.commit() ? TreasuryDeleteResult::Deleted : TreasuryDeleteResult::Failed;
}

// --------------------------------------------------------- bank accounts

const char *BankAccountColumn(int index)
{
    // An index outside 0 to 3 gives an empty name, not a read past the array.
    return index >= 0 && index < BankPairCount ? accountColumns[index] : "";
}

const char *BankSarfaslColumn(int index)
{
    return index >= 0 && index < BankPairCount ? sarfaslColumns[index] : "";
}

TreasurySaveResult SaveBankAccount(Database &db, const BankAccountInput &a, qint64 *savedId, int *pairIndex,
                                   QString *error)
{
    const QString number = a.number.trimmed();
    const QString branch = a.branch.trimmed();
    if (number.isEmpty() || branch.isEmpty() || a.bankId <= 0)
        return TreasurySaveResult::Invalid;

    Transaction t(db);
    if (!t.isActive())
        return TreasurySaveResult::Failed;
    const int bank = exists(db, QStringLiteral("SELECT 1 FROM K_TBank WHERE ID_TB = ?"), {a.bankId});
    // With -1 the test for a missing bank below would not fire, and the save would go on without
    // knowing whether the bank exists.
    if (bank < 0)
        return TreasurySaveResult::Failed;
    if (!bank)
        return TreasurySaveResult::NoBank;
    for (int i = 0; i < BankPairCount; ++i) {
        // Only the memorandum pair may be empty; once filled in, it is checked like the others.
        const int sound = TreasuryPairIsSound(db, a.pairs[size_t(i)], i != BankMemorandum);
        if (sound < 0)
            return TreasurySaveResult::Failed;
        if (!sound) {
            // The first unsound pair is reported: with pairs 0 and 2 both wrong, the caller gets
            // 0.
            if (pairIndex)
                *pairIndex = i;
            return TreasurySaveResult::BadAccount;
        }
    }

    QStringList columns{QStringLiteral("NNorek"), QStringLiteral("ID_TB"), QStringLiteral("Shobe"),
                        QStringLiteral("Tel"), QStringLiteral("Add_B")};
    // Order follows `columns` exactly, as values are bound by position. The loop below adds two
    // columns and two values for each pair, so both lists end with 5 + 8 = 13 entries.
    QVariantList values{number, a.bankId, branch, text(a.tel.trimmed()), text(a.address.trimmed())};
    for (int i = 0; i < BankPairCount; ++i) {
        columns << QLatin1String(accountColumns[i]) << QLatin1String(sarfaslColumns[i]);
        values << idOrNull(a.pairs[size_t(i)].ID_H) << idOrNull(a.pairs[size_t(i)].ID_SFH);
    }
    // The scope limits an update to rows with Noe_B = 0, and an insert writes that same 0. An id
    // that belongs to a row with another Noe_B therefore matches nothing and ends as NotFound.
    const DbResult r = WriteTreasuryRow(db, QStringLiteral("K_Bank"), QStringLiteral("ID_B"), a.id, QStringLiteral("Noe_B = 0"),
                                        QStringLiteral("Noe_B"), columns, values);
    if (a.id > 0 && r && r.rowsAffected == 0)
        return TreasurySaveResult::NotFound;
    if (!r) {
        Sql::TellError(error, r);
        return TreasurySaveResult::Failed;
    }
    if (!t.commit())
        return TreasurySaveResult::Failed;
    if (savedId)
        *savedId = a.id > 0 ? a.id : r.toInt();
    return TreasurySaveResult::Saved;
}

DbResult WriteTreasuryRow(Database &db, const QString &table, const QString &key, qint64 id, const QString &scope,
                          const QString &fixedColumn, const QStringList &columns, const QVariantList &values)
{
    if (id > 0) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        // With a scope the condition becomes "Noe_B = 0 AND ID_B = ?"; with none it is just "ID_B
        // = ?".
        const QString where = scope.isEmpty() ? QString() : scope + QStringLiteral(" AND ");
        // The key's mark is the last one in the statement, so the id is appended after the column
        // values.
        return Sql::exec(db,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3%4 = ?")
                             .arg(table, sets.join(QStringLiteral(", ")), where, key),
                         values + QVariantList{id});
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // The fixed column's 0 is written into the text and has no mark, so the marks still match
    // `columns` one to one. For two columns the statement ends in "VALUES (0, ?, ?) RETURNING
    // ID_B".
    return Sql::first(db,
                      QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (0, %4) RETURNING %5")
                          .arg(table, fixedColumn, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                               key),
                      values);
}

int TreasuryLineUses(Database &db, qint64 id, bool cashBox)
{
    // The kinds whose treasury line names a cash box are 10 to 29, 100 and
    // 101 (HolderTableOfKind); every other kind names a bank account.
    const QString cashKinds = QStringLiteral("(h.Noe_SK BETWEEN 10 AND 29 OR h.Noe_SK IN (100, 101))");
    // ID_B in a voucher line holds either a bank account or a cash box, and the two can share a
    // number, so the voucher's kind decides. A line with ID_B 5 in a voucher of kind 12 uses cash
    // box 5 and does not hold back bank account 5.
    return exists(db,
                  QStringLiteral("SELECT 1 FROM K_SSanad l JOIN K_Sanad h ON h.ID_SK = l.ID_SK "
                                 "WHERE l.ID_B = ? AND %1%2 LIMIT 1")
                      .arg(cashBox ? QString() : QStringLiteral("NOT "), cashKinds),
                  {id});
}

TreasuryDeleteResult DeleteBankAccount(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return TreasuryDeleteResult::Failed;
    // Voucher lines are asked for separately because their ID_B needs the kind test, which a plain
    // table and column reference cannot express.
    const int lines = TreasuryLineUses(db, id, false);
    if (lines < 0)
        return TreasuryDeleteResult::Failed;
    if (lines)
        return TreasuryDeleteResult::InUse;
    const Referenced used = IsReferenced(db, QLatin1String(BankAccountTarget), id);
    // An answer that is neither Yes nor No stops the delete as Failed, so an account is not
    // removed on an uncertain look-up.
    if (used != Referenced::No)
        return used == Referenced::Yes ? TreasuryDeleteResult::InUse : TreasuryDeleteResult::Failed;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM K_Bank WHERE ID_B = ?"), {id});
    if (!r)
        return deleteFailed(r, db, error);
    if (r.rowsAffected == 0)
        return TreasuryDeleteResult::NotFound;
    return t.commit() ? TreasuryDeleteResult::Deleted : TreasuryDeleteResult::Failed;
}

void RegisterBankAccountReference(const QString &table, const QString &column)
{
    // Registered under the same target name that DeleteBankAccount asks for; with a different name
    // the column would not hold back a delete.
    RegisterReference(QLatin1String(BankAccountTarget), table, column);
}

QStringList BankAccountReferences()
{
    return References(QLatin1String(BankAccountTarget));
}
