/*
 * Saves, deletes and looks up persons, sales agents and code-keyed account rows such as cost
 * types, using bound SQL on the connection the caller passes. A save checks the code range first,
 * then opens a transaction in which it checks the account pair, the edited row and the code,
 * writes the row and commits. Deletes all go through deleteRow, which asks the reference registry
 * before it removes anything. The registry only knows the columns announced through
 * RegisterPartyReference, so those calls have to come before the first delete. Cost types are one
 * table description handed to the generic code-keyed save and delete.
 */
#include "inventory/masters/engine/Parties.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/NextNumber.h"
#include "core/References.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "ledger/accounts/engine/Accounts.h"

#include <QList>
#include <QPair>

namespace {
// The registry files references under this text. Registration and look-up both take it from here,
// so a kind cannot be registered under one text and searched under another.
QString targetOf(PartyRef kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added kind. CostType leaves the switch and takes the return below it.
    switch (kind) {
    case PartyRef::Person:
        return QStringLiteral("person");
    case PartyRef::Vizitor:
        return QStringLiteral("agent");
    case PartyRef::ServiceKind:
        return QStringLiteral("service kind");
    case PartyRef::CostType:
        break;
    }
    return QStringLiteral("cost type");
}

// 1 found, 0 not found, -1 failed.
int exists(Database &db, const QString &sql, const QVariantList &values)
{
    const DbResult r = Sql::first(db, sql, values);
    if (!r)
        return -1;
    return r.found ? 1 : 0;
}

// Zero and negative ids mean "none" and are stored as a typed NULL, so a column that refers to
// another table never receives 0 as a key.
QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// A box's text as typed: empty stays empty text, never null.
QString typed(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Unlike typed(), an empty text becomes NULL here; SavePerson uses it for the start date, where
// empty means no date.
QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// 1 when a registered reference of `kind` holds `key`, 0 when none, -1
// when a look-up failed.
int referenced(Database &db, PartyRef kind, const QVariant &key)
{
    const Referenced r = IsReferenced(db, targetOf(kind), key);
    return r == Referenced::Failed ? -1 : r == Referenced::Yes ? 1 : 0;
}

// The delete of one row after the reference check. A key of the database
// that still holds the row refuses it as in use.
MasterDeleteResult deleteRow(Database &db, PartyRef kind, const QString &sql, const QVariant &key, QString *error)
{
    // The transaction is opened before the reference look-up, so the check and the DELETE belong
    // to the same unit of work.
    Transaction t(db);
    if (!t.isActive())
        return MasterDeleteResult::Failed;
    const int used = referenced(db, kind, key);
    // A failed look-up stops the delete, because it cannot tell whether the row is still in use.
    if (used < 0)
        return MasterDeleteResult::Failed;
    if (used)
        return MasterDeleteResult::InUse;
    const DbResult r = Sql::exec(db, sql, {key});
    if (!r) {
        // This catches rows held by a database key that no module registered: the DELETE then
        // fails, and the caller gets InUse just as for a registered reference.
        if (ClassifyDbError(r.error, db.dialect(), sql) == DbErrorClass::RowInUse)
            return MasterDeleteResult::InUse;
        // The error text is filled in only when the DELETE statement itself fails. A Failed from
        // opening the transaction, the look-up or the commit leaves it untouched.
        Sql::TellError(error, r);
        return MasterDeleteResult::Failed;
    }
    if (r.rowsAffected == 0)
        return MasterDeleteResult::NotFound;
    return t.commit() ? MasterDeleteResult::Deleted : MasterDeleteResult::Failed;
}

PartySaveResult failed(const DbResult &r, QString *error)
{
    Sql::TellError(error, r);
    return PartySaveResult::Failed;
}
} // namespace

// Callers must test for a negative result before testing for zero: -1 is true as a condition, so a
// lone !sound would let a failed read pass as a sound pair.
int CheckAccountPair(Database &db, const AccountPair &p, bool required)
{
    return AccountPairIsSound(db, p.ID_H, p.ID_SFH, required);
}

// Makes deleteRow look in this column. With CostType, A_FHazine and Code_HF, for example, deleting
// cost type 5 is refused while a row of A_FHazine has 5 in Code_HF.
void RegisterPartyReference(PartyRef kind, const QString &table, const QString &column)
{
    RegisterReference(targetOf(kind), table, column);
}

// -------------------------------------------------------------- persons

PartySaveResult SavePerson(Database &db, const PersonInput &p, qint64 *savedId, qint64 *savedCode, QString *error)
{
    // Code 0 must stay unusable, since FindPersonByCode answers it without a query.
    if (p.code < 1 || p.code > MaxPartyCode)
        return PartySaveResult::BadCode;
    const QString name = p.name.trimmed();
    if (name.isEmpty())
        return PartySaveResult::NoName;
    Transaction t(db);
    if (!t.isActive())
        return PartySaveResult::Failed;
    const int sound = CheckAccountPair(db, p.account, true);
    if (sound < 0)
        return PartySaveResult::Failed;
    if (!sound)
        return PartySaveResult::BadAccount;

    qint64 id = p.id;
    // The UPDATE below does not look at its row count, so this check is what turns a row deleted
    // meanwhile into NotFound instead of a save that changed nothing.
    if (id > 0) {
        const int found = exists(db, QStringLiteral("SELECT 1 FROM H_TNorek WHERE ID_HT = ?"), {id});
        if (found < 0)
            return PartySaveResult::Failed;
        if (!found)
            return PartySaveResult::NotFound;
    }
    // The order must match the placeholders of both the UPDATE and the INSERT below. The code is
    // left out and put in front later, because a new person's code may be settled only while
    // inserting.
    const QVariantList values{name,
                              typed(p.tel),
                              typed(p.mobile),
                              typed(p.address),
                              typed(p.notes),
                              idOrNull(p.account.ID_H),
                              idOrNull(p.account.ID_SFH),
                              textOrNull(p.startDate)};
    qint64 code = p.code;
    if (id > 0) {
        // The row's own key is excluded, so keeping the code is no duplicate: person 7 with code
        // 12 can be saved again with 12, while person 8 asking for 12 gets DuplicateCode.
        const int taken =
            exists(db, QStringLiteral("SELECT 1 FROM H_TNorek WHERE Code_HT = ? AND ID_HT <> ?"), {code, id});
        if (taken < 0)
            return PartySaveResult::Failed;
        if (taken)
            return PartySaveResult::DuplicateCode;
        const DbResult r =
            Sql::exec(db,
                      QStringLiteral("UPDATE H_TNorek SET Code_HT = ?, Name_HT = ?, Tel = ?, Mobile = ?, "
                                     "ADD_HT = ?, Matn = ?, ID_H = ?, ID_SFH = ?, BGN = 1, Date_S = ? "
                                     "WHERE ID_HT = ?"),
                      QVariantList{code} + values + QVariantList{id});
        if (!r)
            return failed(r, error);
    } else {
        // A clash with an existing row adds nothing instead of raising an error, so the
        // transaction stays usable and another number can be tried.
        const QString insert =
            QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, Tel, Mobile, ADD_HT, Matn, ID_H, "
                           "ID_SFH, BGN, Date_S) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?) "
                           "ON CONFLICT DO NOTHING");
        DbResult r;
        // A kept proposal is only a wish, a typed code is an order. If 15 was proposed and kept
        // but is taken by now, the person gets another number; if the user typed 20 over it and 20
        // is taken, the save ends in DuplicateCode.
        if (p.proposedCode > 0 && p.code == p.proposedCode) {
            NumberRule rule;
            rule.table = QStringLiteral("H_TNorek");
            rule.column = QStringLiteral("Code_HT");
            const TakenNumber n = TakeNextNumber(db, rule, [&](const QVariant &candidate) {
                // The result is captured by reference so that the insert's own error is still at
                // hand after TakeNextNumber returns.
                return InsertUnlessTaken(db, insert, QVariantList{candidate} + values, &r);
            });
            if (!n) {
                // If the insert went through without an error, the failure came from finding the
                // number, and that error is reported instead.
                if (error)
                    *error = r.ok ? n.error : r.error.text();
                return PartySaveResult::Failed;
            }
            code = n.number.toLongLong();
            // The number taken was not covered by the range check at the top: after 9999999999 the
            // next one would be 10000000000. The row is already inserted here, so the return has
            // to come before the commit.
            if (code > MaxPartyCode)
                return PartySaveResult::BadCode;
        } else {
            switch (InsertUnlessTaken(db, insert, QVariantList{code} + values, &r)) {
            case NumberInsert::Inserted:
                break;
            case NumberInsert::Taken:
                return PartySaveResult::DuplicateCode;
            case NumberInsert::Failed:
                return failed(r, error);
            }
        }
        // The new key is read back through the code just stored, inside the same transaction.
        const DbResult key = Sql::first(db, QStringLiteral("SELECT ID_HT FROM H_TNorek WHERE Code_HT = ?"), {code});
        if (!key || !key.found)
            return failed(key, error);
        id = key.toInt();
    }
    if (!t.commit())
        return PartySaveResult::Failed;
    // The outputs are written only after the commit, so a save that did not happen leaves the
    // caller's values as they were.
    if (savedId)
        *savedId = id;
    if (savedCode)
        *savedCode = code;
    return PartySaveResult::Saved;
}

MasterDeleteResult DeletePerson(Database &db, qint64 id, QString *error)
{
    return deleteRow(db, PartyRef::Person, QStringLiteral("DELETE FROM H_TNorek WHERE ID_HT = ?"), id, error);
}

// The code is a proposal and reserves nothing; pass it on as proposedCode so that SavePerson can
// move to another number. The 0 of a failed read is outside the valid range and switches that path
// off.
qint64 NextPersonCode(Database &db)
{
    NumberRule rule;
    rule.table = QStringLiteral("H_TNorek");
    rule.column = QStringLiteral("Code_HT");
    const QVariant n = ProposeNextNumber(db, rule);
    return n.isValid() ? n.toLongLong() : 0;
}

// A result of 0 does not tell an unknown code from a person without an account. Clear the outputs
// before the call: they are written only when the person exists.
qint64 FindPersonByCode(Database &db, qint64 code, QVariant *id, QVariant *sfh)
{
    if (code == 0)
        return 0;
    const DbResult r =
        Sql::first(db, QStringLiteral("SELECT ID_H, ID_HT, ID_SFH FROM H_TNorek WHERE Code_HT = ?"), {code});
    if (!r || !r.found)
        return 0;
    if (id)
        *id = r.value(1);
    if (sfh)
        *sfh = r.value(2);
    return qMax<qint64>(0, r.toInt(0));
}

// --------------------------------------------------------------- agents

PartySaveResult SaveVizitor(Database &db, const VizitorInput &v, qint64 *savedId, int *accountIndex, QString *error)
{
    // Unlike a person, an agent may have an empty name, and the code is always taken as typed,
    // with no proposal to fall back on.
    if (v.code < 1 || v.code > MaxPartyCode)
        return PartySaveResult::BadCode;
    Transaction t(db);
    if (!t.isActive())
        return PartySaveResult::Failed;
    // The order fixes the meaning of accountIndex: 0 is payable, 1 is cost. When both pairs are
    // bad, the payable one is reported.
    const AccountPair pairs[] = {v.payable, v.cost};
    for (int i = 0; i < 2; ++i) {
        const int sound = CheckAccountPair(db, pairs[i], true);
        if (sound < 0)
            return PartySaveResult::Failed;
        if (!sound) {
            if (accountIndex)
                *accountIndex = i;
            return PartySaveResult::BadAccount;
        }
    }
    qint64 id = v.id;
    if (id > 0) {
        const int found = exists(db, QStringLiteral("SELECT 1 FROM A_Vizitor WHERE ID_HV = ?"), {id});
        if (found < 0)
            return PartySaveResult::Failed;
        if (!found)
            return PartySaveResult::NotFound;
    }
    // For a new agent id is 0, which excludes no stored agent with a positive key; for an edited
    // one it excludes the agent's own row.
    const int taken =
        exists(db, QStringLiteral("SELECT 1 FROM A_Vizitor WHERE Code_HV = ? AND ID_HV <> ?"), {v.code, id});
    if (taken < 0)
        return PartySaveResult::Failed;
    if (taken)
        return PartySaveResult::DuplicateCode;
    // Both statements name these nine columns in the same order, so one list serves both, and the
    // UPDATE only appends the key for its WHERE.
    const QVariantList values{v.code,
                              typed(v.name),
                              typed(v.tel),
                              typed(v.mobile),
                              typed(v.address),
                              idOrNull(v.payable.ID_H),
                              idOrNull(v.payable.ID_SFH),
                              idOrNull(v.cost.ID_H),
                              idOrNull(v.cost.ID_SFH)};
    DbResult r;
    if (id > 0) {
        r = Sql::exec(db,
                      QStringLiteral("UPDATE A_Vizitor SET Code_HV = ?, Name_HV = ?, Tel_HV = ?, Mobile_HV = ?, "
                                     "ADD_HV = ?, BGN = 0, ID_H = ?, ID_SFH = ?, ID_H2 = ?, ID_SFH2 = ? "
                                     "WHERE ID_HV = ?"),
                      values + QVariantList{id});
    } else {
        // RETURNING hands back the new key as a row, which is why the insert is run with
        // Sql::first and not Sql::exec.
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO A_Vizitor (Code_HV, Name_HV, Tel_HV, Mobile_HV, ADD_HV, BGN, ID_H, "
                                      "ID_SFH, ID_H2, ID_SFH2) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?) RETURNING ID_HV"),
                       values);
    }
    if (!r)
        return failed(r, error);
    if (!t.commit())
        return PartySaveResult::Failed;
    // An UPDATE returns no row to read a key from, so an edited agent reports the key it came
    // with.
    if (savedId)
        *savedId = id > 0 ? id : r.toInt();
    return PartySaveResult::Saved;
}

MasterDeleteResult DeleteVizitor(Database &db, qint64 id, QString *error)
{
    return deleteRow(db, PartyRef::Vizitor, QStringLiteral("DELETE FROM A_Vizitor WHERE ID_HV = ?"), id, error);
}

// The returned account belongs to the first pair only. An agent without one gives 0 but still
// fills the outputs, so look at the id to learn whether the agent exists.
qint64 FindVizitorByCode(Database &db, qint64 code, QVariant *id, QVariant *sfh, QVariant *h2, QVariant *sfh2)
{
    if (code == 0)
        return 0;
    const DbResult r = Sql::first(
        db, QStringLiteral("SELECT ID_H, ID_HV, ID_SFH, ID_H2, ID_SFH2 FROM A_Vizitor WHERE Code_HV = ?"), {code});
    if (!r || !r.found)
        return 0;
    if (id)
        *id = r.value(1);
    if (sfh)
        *sfh = r.value(2);
    if (h2)
        *h2 = r.value(3);
    if (sfh2)
        *sfh2 = r.value(4);
    return qMax<qint64>(0, r.toInt(0));
}

// ----------------------------------------------------------- cost types

const CodeKeyedAccountTable &CostTypeTable()
{
    // The static lives until the program ends, so callers may keep the reference. Its last field
    // decides which registered references block a delete.
    static const CodeKeyedAccountTable t{"A_Hazine", "Code_HF", "Name_HF", MaxCostTypeCode, PartyRef::CostType};
    return t;
}

PartySaveResult SaveCostType(Database &db, const CostTypeInput &c, QString *error)
{
    return SaveCodeKeyedAccountRow(db, CostTypeTable(), c, error);
}

MasterDeleteResult DeleteCostType(Database &db, qint64 code, QString *error)
{
    return DeleteCodeKeyedAccountRow(db, CostTypeTable(), code, error);
}

// CostTypeInput serves as the input for any table described by t. The table and column names go
// into the SQL text, because names cannot be bound, so they must be constants of the program; the
// user's values stay bound.
PartySaveResult SaveCodeKeyedAccountRow(Database &db, const CodeKeyedAccountTable &t, const CostTypeInput &c,
                                        QString *error)
{
    if (c.code < 1 || c.code > t.maxCode)
        return PartySaveResult::BadCode;
    Transaction tx(db);
    if (!tx.isActive())
        return PartySaveResult::Failed;
    const int sound = CheckAccountPair(db, c.account, true);
    if (sound < 0)
        return PartySaveResult::Failed;
    if (!sound)
        return PartySaveResult::BadAccount;
    const QString table = QLatin1String(t.table);
    const QString code = QLatin1String(t.codeColumn);
    const QString codeExists = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, code);
    qint64 oldCode = c.oldCode;
    if (oldCode > 0) {
        const int found = exists(db, codeExists, {oldCode});
        if (found < 0)
            return PartySaveResult::Failed;
        if (!found)
            return PartySaveResult::NotFound;
    }
    // A new row has oldCode 0 and a code of at least 1, so it is always checked. An edit from 5 to
    // 5 skips the check, which would otherwise find the row itself.
    if (oldCode != c.code) {
        const int taken = exists(db, codeExists, {c.code});
        if (taken < 0)
            return PartySaveResult::Failed;
        if (taken)
            return PartySaveResult::DuplicateCode;
    }
    // ID_H needs no NULL form, because the pair was checked as required and a missing account has
    // already been refused.
    const QVariantList values{c.code,
                              typed(c.name),
                              c.account.ID_H,
                              idOrNull(c.account.ID_SFH),
                              idOrNull(c.projectId),
                              idOrNull(c.costCentreId)};
    const QString name = QLatin1String(t.nameColumn);
    // The row is still stored under its old code, so the WHERE needs oldCode: changing 5 to 8 sets
    // Code_HF = 8 where Code_HF = 5. %2 stands in the UPDATE twice and is filled with the same
    // column both times.
    const DbResult r =
        oldCode > 0
            ? Sql::exec(db,
                        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, ID_H = ?, ID_SFH = ?, ID_Pr = ?, ID_Hz = ? "
                                       "WHERE %2 = ?")
                            .arg(table, code, name),
                        values + QVariantList{oldCode})
            : Sql::exec(db,
                        QStringLiteral("INSERT INTO %1 (%2, %3, ID_H, ID_SFH, ID_Pr, ID_Hz) VALUES (?, ?, ?, ?, ?, ?)")
                            .arg(table, code, name),
                        values);
    if (!r)
        return failed(r, error);
    return tx.commit() ? PartySaveResult::Saved : PartySaveResult::Failed;
}

// The code is both the key of the DELETE and the value searched for in the registered columns,
// since these tables are referred to by code.
MasterDeleteResult DeleteCodeKeyedAccountRow(Database &db, const CodeKeyedAccountTable &t, qint64 code, QString *error)
{
    return deleteRow(
        db, t.references,
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.codeColumn)), code,
        error);
}
