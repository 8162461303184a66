/*
 * Saves and deletes units, warehouses, item groups and items, and proposes the next free segment
 * for a new group or item. A save first checks its input in memory, then opens a transaction,
 * looks up parents and clashes, writes one row and ends in finishSave. Codes are built from the
 * top down: a warehouse code starts the group codes, a group code starts the codes of its
 * sub-groups and items. Rows keep copies of these codes, so a code that others begin with may not
 * change. An early return leaves the transaction uncommitted.
 */
#include "inventory/masters/engine/ItemMasters.h"

#include "core/Database.h"
#include "core/References.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/Parties.h"
#include "ledger/accounts/engine/Accounts.h"

#include <QList>
#include <QPair>

namespace {

// The key under which RegisterItemReference files its columns and DeleteItem looks them up. Both
// must use the same key, or a delete would miss the registered columns.
const QString ItemTarget = QStringLiteral("item");
// The end of every save: the write's outcome, the commit, and the id of
// the row (the one given, or the new one the INSERT returned).
MasterSaveResult finishSave(Transaction &t, const DbResult &r, qint64 id, qint64 *savedId, QString *error)
{
    // An update with an unknown id has to be dealt with by the caller, since a statement that ran
    // but changed no row passes as success here.
    if (!r) {
        Sql::TellError(error, r);
        return MasterSaveResult::Failed;
    }
    // The id goes out only after the commit, so a caller never receives the id of a row that was
    // not kept.
    if (!t.commit())
        return MasterSaveResult::Failed;
    // For an insert, r holds the single value of the RETURNING clause; for an update it holds no
    // row, so the given id is passed back.
    if (savedId)
        *savedId = id > 0 ? id : r.toInt();
    return MasterSaveResult::Saved;
}

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    // The range test admits only the ASCII digits 0 to 9. QChar::isDigit would also accept the
    // decimal digits of other scripts, which would make codes that look alike but do not compare
    // equal.
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// 1 found, 0 not found, -1 failed.
int exists(Database &db, const QString &sql, const QVariantList &values)
{
    // The failure answer -1 counts as true in a plain if, so callers test for a negative value
    // before they test for found.
    const DbResult r = Sql::first(db, sql, values);
    if (!r)
        return -1;
    return r.found ? 1 : 0;
}

// A reference that is not set is stored as NULL and not as 0. The null carries the LongLong type,
// so it is bound as the same kind of value as a real id.
QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// The next segment after the largest of `column` among the rows `where`
// selects, zero-padded to `length`.
QString nextSegment(Database &db, const QString &table, const QString &column, const QString &where,
                    const QVariantList &values, int length)
{
    // The table, column and condition are pasted into the statement as text, so they must be fixed
    // strings from this code; only the values are bound. MAX finds the largest number even in a
    // text column, because padded segments of one length sort as text in number order.
    const DbResult r =
        Sql::first(db, QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(column, table, where), values);
    if (!r || length < 1)
        return {};
    // MAX over no rows still returns one row, holding NULL, so the first segment starts at 1. With
    // length 3, no rows give "001" and a largest "041" gives "042".
    const qint64 next = r.isNull() ? 1 : r.value().toString().toLongLong() + 1;
    const QString s = QString::number(next).rightJustified(length, QLatin1Char('0'));
    // rightJustified pads but does not cut, so a number that has outgrown the length shows in the
    // size: after "999" comes "1000", four characters for a length of 3, and the answer is empty.
    return s.size() == length ? s : QString();
}

// Both tables are indexed by WarehouseAccount and must keep its order and its count, as must
// WarehouseInput::accounts. SaveWarehouse writes pair i to entry i of each, so a swapped name
// would post to the wrong account.
const char *const accountColumns[] = {"ID_H_Kharid",    "ID_H_K_Takhfif", "ID_H_Baha",   "ID_H_Forosh",
                                      "ID_H_F_Takhfif", "ID_H_F_Daramad", "ID_H_Zayeat", "ID_H_K_Hazine"};
const char *const sarfaslColumns[] = {"ID_SFH_Kharid",    "ID_SFH_K_Takhfif", "ID_SFH_Baha",   "ID_SFH_Forosh",
                                      "ID_SFH_F_Takhfif", "ID_SFH_F_Daramad", "ID_SFH_Zayeat", "ID_SFH_K_Hazine"};
} // namespace

// ---------------------------------------------------------------- units

MasterSaveResult SaveUnit(Database &db, qint64 id, const QString &name, qint64 *savedId, QString *error)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return MasterSaveResult::Invalid;
    Transaction t(db);
    if (!t.isActive())
        return MasterSaveResult::Failed;
    // The row being saved is left out, so saving a unit under its present name is no clash. For a
    // new unit the id is 0, which no stored row is expected to have.
    const int taken = exists(db, QStringLiteral("SELECT 1 FROM A_T_Vahed WHERE Name_VH = ? AND ID_Vh <> ?"), {n, id});
    if (taken < 0)
        return MasterSaveResult::Failed;
    if (taken)
        return MasterSaveResult::DuplicateCode;
    DbResult r;
    if (id > 0) {
        r = Sql::exec(db, QStringLiteral("UPDATE A_T_Vahed SET Name_VH = ? WHERE ID_Vh = ?"), {n, id});
        // Only a statement that succeeded can mean a missing unit; a failed one goes on to
        // finishSave, which passes on its error text.
        if (r && r.rowsAffected == 0)
            return MasterSaveResult::NotFound;
    } else {
        r = Sql::first(db, QStringLiteral("INSERT INTO A_T_Vahed (Name_VH) VALUES (?) RETURNING ID_Vh"), {n});
    }
    return finishSave(t, r, id, savedId, error);
}

MasterDeleteResult DeleteUnit(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return MasterDeleteResult::Failed;
    // An item can hold a unit in two places, as its main unit and as its package unit, and either
    // one blocks the delete.
    const int used =
        exists(db, QStringLiteral("SELECT 1 FROM A_Kala WHERE ID_VH = ? OR ID_VH_J = ? LIMIT 1"), {id, id});
    if (used < 0)
        return MasterDeleteResult::Failed;
    if (used)
        return MasterDeleteResult::InUse;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM A_T_Vahed WHERE ID_Vh = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        return MasterDeleteResult::Failed;
    }
    if (r.rowsAffected == 0)
        return MasterDeleteResult::NotFound;
    return t.commit() ? MasterDeleteResult::Deleted : MasterDeleteResult::Failed;
}

qint64 UnitIdOfName(Database &db, const QString &name)
{
    return Sql::first(db, QStringLiteral("SELECT ID_Vh FROM A_T_Vahed WHERE Name_VH = ?"), {name.trimmed()}).toInt();
}

// ----------------------------------------------------------- warehouses

const char *WarehouseAccountColumn(int index)
{
    // An index outside the table gives an empty string, not a null pointer. A caller that builds
    // SQL from the name has to check for it.
    return index >= 0 && index < WarehouseAccountCount ? accountColumns[index] : "";
}

const char *WarehouseSarfaslColumn(int index)
{
    return index >= 0 && index < WarehouseAccountCount ? sarfaslColumns[index] : "";
}

MasterSaveResult SaveWarehouse(Database &db, const WarehouseInput &w, qint64 *savedId, int *accountIndex,
                               QString *error)
{
    // The fixed width matters because this code is the start of the group codes below it, where no
    // separator marks its end.
    if (w.code.size() != ItemCodeLayout::WarehouseLength || !allDigits(w.code) || w.code == QLatin1String("00"))
        return MasterSaveResult::BadSegment;
    const QString name = w.name.trimmed();
    if (name.isEmpty())
        return MasterSaveResult::Invalid;

    Transaction t(db);
    if (!t.isActive())
        return MasterSaveResult::Failed;
    // The check stops at the first pair that is not sound. accountIndex is written only in that
    // case, so it means something only together with BadAccount.
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        const int sound = CheckAccountPair(db, w.accounts[size_t(i)], false);
        if (sound < 0)
            return MasterSaveResult::Failed;
        if (!sound) {
            if (accountIndex)
                *accountIndex = i;
            return MasterSaveResult::BadAccount;
        }
    }
    const int taken =
        exists(db, QStringLiteral("SELECT 1 FROM A_TAnbar WHERE Code_AN = ? AND ID_AN <> ?"), {w.code, w.id});
    if (taken < 0)
        return MasterSaveResult::Failed;
    if (taken)
        return MasterSaveResult::DuplicateCode;
    if (w.id > 0) {
        const DbResult old = Sql::first(db, QStringLiteral("SELECT Code_AN FROM A_TAnbar WHERE ID_AN = ?"), {w.id});
        if (!old)
            return MasterSaveResult::Failed;
        if (!old.found)
            return MasterSaveResult::NotFound;
        // Groups keep a copy of the warehouse code and begin their own code with it. Changing "01"
        // to "02" would leave a group "0112" under a code that no longer exists. With the code
        // unchanged the groups are not looked up, so name, project and accounts stay editable.
        if (old.value().toString() != w.code) {
            const int groups = exists(db, QStringLiteral("SELECT 1 FROM A_Groh WHERE ID_AN = ? LIMIT 1"), {w.id});
            if (groups < 0)
                return MasterSaveResult::Failed;
            if (groups)
                return MasterSaveResult::SegmentInUse;
        }
    }

    // columns and values grow in step, since binding goes by position: three fixed entries and two
    // for each of the eight pairs make nineteen. Anything added to one list needs its partner at
    // the same place in the other.
    QStringList columns{QStringLiteral("Code_AN"), QStringLiteral("Name_AN"), QStringLiteral("ID_Pr")};
    QVariantList values{w.code, name, idOrNull(w.projectId)};
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        columns << QLatin1String(accountColumns[i]) << QLatin1String(sarfaslColumns[i]);
        values << idOrNull(w.accounts[size_t(i)].ID_H) << idOrNull(w.accounts[size_t(i)].ID_SFH);
    }
    DbResult r;
    if (w.id > 0) {
        QStringList sets;
        for (const QString &c : std::as_const(columns))
            sets << c + QStringLiteral(" = ?");
        // The id is appended last because its placeholder, in the WHERE, follows those of the SET
        // list.
        r = Sql::exec(db, QStringLiteral("UPDATE A_TAnbar SET %1 WHERE ID_AN = ?").arg(sets.join(QStringLiteral(", "))),
                      values + QVariantList{w.id});
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // BGN is written as a constant outside both lists, so it has no placeholder and no entry
        // in values.
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO A_TAnbar (BGN, %1) VALUES (0, %2) RETURNING ID_AN")
                           .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
    }
    return finishSave(t, r, w.id, savedId, error);
}

MasterDeleteResult DeleteWarehouse(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return MasterDeleteResult::Failed;
    const int used = exists(db, QStringLiteral("SELECT 1 FROM A_Groh WHERE ID_AN = ? LIMIT 1"), {id});
    if (used < 0)
        return MasterDeleteResult::Failed;
    if (used)
        return MasterDeleteResult::InUse;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM A_TAnbar WHERE ID_AN = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        return MasterDeleteResult::Failed;
    }
    if (r.rowsAffected == 0)
        return MasterDeleteResult::NotFound;
    return t.commit() ? MasterDeleteResult::Deleted : MasterDeleteResult::Failed;
}

bool WarehouseHasCostOfSales(Database &db, qint64 warehouseId)
{
    // Only the account of the pair is read, not its sub-heading. SaveWarehouse stores an unset
    // account as NULL, which does not pass the test for a positive id.
    const DbResult r = Sql::first(db, QStringLiteral("SELECT ID_H_Baha FROM A_TAnbar WHERE ID_AN = ?"), {warehouseId});
    return r.ok && r.found && r.toInt() > 0;
}

// --------------------------------------------------------------- groups

MasterSaveResult SaveGroup(Database &db, const GroupInput &g, qint64 *savedId, QString *error)
{
    const QString name = g.name.trimmed();
    if (name.isEmpty())
        return MasterSaveResult::Invalid;
    Transaction t(db);
    if (!t.isActive())
        return MasterSaveResult::Failed;
    ItemCodeLayout layout;
    QList<int> levelIds;
    // The levels are read inside the transaction, from the same database the group is written to.
    // levelIds runs parallel to them: the id of level k is at k - 1.
    if (!ReadItemCodeLayout(db, &layout, &levelIds))
        return MasterSaveResult::Failed;
    // This range check must come before the levelIds lookups below, which would otherwise run past
    // the list; with no levels stored, every level number is refused.
    if (g.level < 1 || g.level > layout.levelCount())
        return MasterSaveResult::Invalid;
    if (!layout.isSegment(g.level, g.segment))
        return MasterSaveResult::BadSegment;

    // The parent: the warehouse on level 1, the group of the level above.
    qint64 warehouseId = 0;
    QString warehouseCode;
    QString parentCode;
    if (g.level == 1) {
        const DbResult w =
            Sql::first(db, QStringLiteral("SELECT Code_AN FROM A_TAnbar WHERE ID_AN = ?"), {g.warehouseId});
        if (!w)
            return MasterSaveResult::Failed;
        if (!w.found)
            return MasterSaveResult::ParentMissing;
        warehouseId = g.warehouseId;
        warehouseCode = w.value().toString();
    } else {
        const DbResult p = Sql::first(
            db, QStringLiteral("SELECT Code_G, ID_AN, Code_AN, ID_SG FROM A_Groh WHERE ID_G = ?"), {g.parentId});
        if (!p)
            return MasterSaveResult::Failed;
        // The parent must sit exactly one level up. For a group on level 3 that is level 2, whose
        // id is at index 1, hence level - 2. Level 1 takes the other branch, so the index does not
        // go below 0.
        if (!p.found || p.toInt(3) != levelIds.at(g.level - 2))
            return MasterSaveResult::ParentMissing;
        parentCode = p.value(0).toString();
        // Below level 1 the warehouse comes from the parent group; the warehouseId of the input is
        // not used, so a sub-group cannot end up in another warehouse than its parent.
        warehouseId = p.toInt(1);
        warehouseCode = p.value(2).toString();
    }
    // Warehouse "01" with segment "12" gives "0112"; a sub-group "003" of that group gives
    // "0112003".
    const QString code = (g.level == 1 ? warehouseCode : parentCode) + g.segment;

    if (g.id > 0) {
        const DbResult old = Sql::first(db, QStringLiteral("SELECT Code_G, ID_SG FROM A_Groh WHERE ID_G = ?"), {g.id});
        if (!old)
            return MasterSaveResult::Failed;
        if (!old.found)
            return MasterSaveResult::NotFound;
        // A stored group stays on its level. It may get another parent on the level above, but
        // that changes its code and so has to pass the check that follows.
        if (old.toInt(1) != levelIds.at(g.level - 1))
            return MasterSaveResult::Invalid;
        const QString oldCode = old.value(0).toString();
        // The code differs when either the segment or the parent changed. Sub-groups are found by
        // the parent code they store, items by the group's id, so both lookups are needed. A mere
        // change of name skips them.
        if (oldCode != code) {
            // Children and items carry the old code in theirs.
            const int sub = exists(db, QStringLiteral("SELECT 1 FROM A_Groh WHERE Code_GG = ? LIMIT 1"), {oldCode});
            const int items = exists(db, QStringLiteral("SELECT 1 FROM A_Kala WHERE ID_G = ? LIMIT 1"), {g.id});
            if (sub < 0 || items < 0)
                return MasterSaveResult::Failed;
            if (sub || items)
                return MasterSaveResult::SegmentInUse;
        }
    }
    const int taken = exists(db, QStringLiteral("SELECT 1 FROM A_Groh WHERE Code_G = ? AND ID_G <> ?"), {code, g.id});
    if (taken < 0)
        return MasterSaveResult::Failed;
    if (taken)
        return MasterSaveResult::DuplicateCode;

    // The order is that of the columns in both statements below. A level 1 group has no parent
    // code; its null string is replaced because a null QString is bound as NULL, which an equality
    // test such as the one in NextGroupSegment does not match.
    const QVariantList values{code,
                              g.segment,
                              name,
                              parentCode.isNull() ? QStringLiteral("") : parentCode,
                              levelIds.at(g.level - 1),
                              warehouseId,
                              warehouseCode};
    DbResult r;
    if (g.id > 0) {
        r = Sql::exec(db,
                      QStringLiteral("UPDATE A_Groh SET Code_G = ?, Code_GT = ?, Name_G = ?, Code_GG = ?, ID_SG = ?, "
                                     "ID_AN = ?, Code_AN = ? WHERE ID_G = ?"),
                      values + QVariantList{g.id});
    } else {
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG, ID_AN, Code_AN) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID_G"),
                       values);
    }
    return finishSave(t, r, g.id, savedId, error);
}

MasterDeleteResult DeleteGroup(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return MasterDeleteResult::Failed;
    // The code is needed first because sub-groups point to their parent by code, not by id. This
    // read also settles NotFound, so the row count of the delete is not looked at.
    const DbResult g = Sql::first(db, QStringLiteral("SELECT Code_G FROM A_Groh WHERE ID_G = ?"), {id});
    if (!g)
        return MasterDeleteResult::Failed;
    if (!g.found)
        return MasterDeleteResult::NotFound;
    const int sub =
        exists(db, QStringLiteral("SELECT 1 FROM A_Groh WHERE Code_GG = ? LIMIT 1"), {g.value().toString()});
    const int items = exists(db, QStringLiteral("SELECT 1 FROM A_Kala WHERE ID_G = ? LIMIT 1"), {id});
    if (sub < 0 || items < 0)
        return MasterDeleteResult::Failed;
    if (sub || items)
        return MasterDeleteResult::InUse;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM A_Groh WHERE ID_G = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        return MasterDeleteResult::Failed;
    }
    return t.commit() ? MasterDeleteResult::Deleted : MasterDeleteResult::Failed;
}

// ---------------------------------------------------------------- items

MasterSaveResult SaveItem(Database &db, const ItemInput &k, qint64 *savedId, QString *error)
{
    const QString name = k.name.trimmed();
    if (name.isEmpty())
        return MasterSaveResult::Invalid;
    Transaction t(db);
    if (!t.isActive())
        return MasterSaveResult::Failed;
    ItemCodeLayout layout;
    QList<int> levelIds;
    if (!ReadItemCodeLayout(db, &layout, &levelIds))
        return MasterSaveResult::Failed;
    // Items need a last level to hang under. This also keeps levelIds.last() below from being
    // called on an empty list.
    if (layout.levelCount() == 0)
        return MasterSaveResult::NotLastLevel;
    // The item segment counts as the position after the last level: with three levels it is
    // checked as position 4.
    if (!layout.isSegment(layout.levelCount() + 1, k.segment))
        return MasterSaveResult::BadSegment;
    const DbResult g = Sql::first(db, QStringLiteral("SELECT Code_G, ID_SG FROM A_Groh WHERE ID_G = ?"), {k.groupId});
    if (!g)
        return MasterSaveResult::Failed;
    if (!g.found)
        return MasterSaveResult::ParentMissing;
    // Items hang only under groups of the last level, so each item code has all the group segments
    // before its own.
    if (g.toInt(1) != levelIds.last())
        return MasterSaveResult::NotLastLevel;
    const int unit = exists(db, QStringLiteral("SELECT 1 FROM A_T_Vahed WHERE ID_Vh = ?"), {k.unitId});
    // The package unit is optional; without one the lookup is skipped and counts as found.
    const int pack = k.packageUnitId > 0
                         ? exists(db, QStringLiteral("SELECT 1 FROM A_T_Vahed WHERE ID_Vh = ?"), {k.packageUnitId})
                         : 1;
    if (unit < 0 || pack < 0)
        return MasterSaveResult::Failed;
    if (!unit || !pack)
        return MasterSaveResult::ParentMissing;
    const QString groupCode = g.value(0).toString();
    // Group "0112003" with item segment "045" gives "0112003045". The group code is also stored by
    // itself in Code_G.
    const QString code = groupCode + k.segment;
    if (k.id > 0) {
        // The item is looked up beforehand because finishSave would report an update that matched
        // no row as saved.
        const int found = exists(db, QStringLiteral("SELECT 1 FROM A_Kala WHERE ID_K = ?"), {k.id});
        if (found < 0)
            return MasterSaveResult::Failed;
        if (!found)
            return MasterSaveResult::NotFound;
    }
    const int taken = exists(db, QStringLiteral("SELECT 1 FROM A_Kala WHERE Code_K = ? AND ID_K <> ?"), {code, k.id});
    if (taken < 0)
        return MasterSaveResult::Failed;
    if (taken)
        return MasterSaveResult::DuplicateCode;

    // Fifteen values in the order of the columns in both statements. BGN stands among those
    // columns but is a constant there, so it takes no place in this list; the update adds the id
    // as the sixteenth.
    const QVariantList values{code,         k.segment, k.serial,  name,         k.notes,
                              k.unitId,     k.groupId, groupCode, k.perPackage, idOrNull(k.packageUnitId),
                              k.orderPoint, k.price1,  k.price2,  k.price3,     k.weight};
    DbResult r;
    if (k.id > 0) {
        r = Sql::exec(db,
                      QStringLiteral("UPDATE A_Kala SET Code_K = ?, Code_KT = ?, SN = ?, Name_K = ?, Matn_K = ?, "
                                     "ID_VH = ?, ID_G = ?, BGN = 0, Code_G = ?, Num_J = ?, ID_VH_J = ?, Had = ?, "
                                     "Price_1 = ?, Price_2 = ?, Price_3 = ?, Vazn = ? WHERE ID_K = ?"),
                      values + QVariantList{k.id});
    } else {
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO A_Kala (Code_K, Code_KT, SN, Name_K, Matn_K, ID_VH, ID_G, BGN, "
                                      "Code_G, Num_J, ID_VH_J, Had, Price_1, Price_2, Price_3, Vazn) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID_K"),
                       values);
    }
    return finishSave(t, r, k.id, savedId, error);
}

// A column counts for DeleteItem only once it is registered, so modules have to register theirs
// before items can be deleted.
void RegisterItemReference(const QString &table, const QString &column)
{
    RegisterReference(ItemTarget, table, column);
}

MasterDeleteResult DeleteItem(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return MasterDeleteResult::Failed;
    // A check that failed stops the delete just as a found reference does, since it leaves open
    // whether the item is in use.
    switch (IsReferenced(db, ItemTarget, id)) {
    case Referenced::Failed:
        return MasterDeleteResult::Failed;
    case Referenced::Yes:
        return MasterDeleteResult::InUse;
    case Referenced::No:
        break;
    }
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM A_Kala WHERE ID_K = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        return MasterDeleteResult::Failed;
    }
    if (r.rowsAffected == 0)
        return MasterDeleteResult::NotFound;
    return t.commit() ? MasterDeleteResult::Deleted : MasterDeleteResult::Failed;
}

// ------------------------------------------------------------ proposals

QString NextGroupSegment(Database &db, const QString &parentCode, int level, int length)
{
    // Deeper groups carry the warehouse code too, so the condition on Code_GG is needed to count
    // only the level 1 groups. Without it a sub-group's segment could raise the number offered.
    if (level == 1)
        return nextSegment(db, QStringLiteral("A_Groh"), QStringLiteral("Code_GT"),
                           QStringLiteral("Code_AN = ? AND Code_GG = ''"), {parentCode}, length);
    return nextSegment(db, QStringLiteral("A_Groh"), QStringLiteral("Code_GT"), QStringLiteral("Code_GG = ?"),
                       {parentCode}, length);
}

// Numbering starts anew in each group. The result is only an offer and reserves nothing: if
// another save takes the code first, SaveItem answers DuplicateCode.
QString NextItemSegment(Database &db, qint64 groupId)
{
    return nextSegment(db, QStringLiteral("A_Kala"), QStringLiteral("Code_KT"), QStringLiteral("ID_G = ?"), {groupId},
                       ItemCodeLayout::ItemLength);
}
