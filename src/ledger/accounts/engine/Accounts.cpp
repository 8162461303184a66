/*
 * Writes, recodes, renames and deletes rows of Norek and answers what other code asks about them:
 * references, last level, valid pairs, path names and the next segment. An account's full code is
 * its parent's code followed by its own segment, so children are found through Code_GH and a whole
 * sub-tree through the head of Code_H. Saves, recodes and deletes run their look-ups and writes in
 * one transaction and return before the commit as soon as a check fails. Database errors become
 * result values, with the text put in the error argument where a statement's result is at hand.
 */
#include "ledger/accounts/engine/Accounts.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/References.h"
#include "core/Sql.h"
#include "core/Upgrade.h"

namespace {
const QString AccountTarget = QStringLiteral("account");
const QString LinkTarget = QStringLiteral("sarfasl link");

// Voucher lines are the stored lines every account and link ends up in;
// the account tree reads them too, so the accounts engine names them itself.
void registerLedgerLines()
{
    // The initialiser of a local static runs once, at the first call, so the two columns are
    // registered a single time however many functions call this.
    static const bool once = [] {
        RegisterReference(AccountTarget, QStringLiteral("SSanad"), QStringLiteral("ID_H"));
        RegisterReference(LinkTarget, QStringLiteral("SSanad"), QStringLiteral("ID_SFH"));
        return true;
    }();
    Q_UNUSED(once);
}

// Folds the three-way answer into a bool. A failed look-up returns false just as "not referenced"
// does, so a caller about to delete must also test ok.
bool referenced(Database &db, const QString &target, qint64 id, bool *ok)
{
    // Without this, a check made before the first registration would miss the voucher lines.
    registerLedgerLines();
    const Referenced r = IsReferenced(db, target, id);
    if (ok)
        *ok = r != Referenced::Failed;
    return r == Referenced::Yes;
}

// A code as a bound value: the empty code is empty text, never null.
QString text(const QString &code)
{
    // Qt binds a null QString as SQL NULL, and Code_GH = NULL matches no row, so the level-1
    // accounts, stored with an empty parent code, would not be found.
    return code.isNull() ? QStringLiteral("") : code;
}

// The result of an update of one account row.
AccountChangeResult changed(Database &db, const DbResult &r, QString *error)
{
    if (!r) {
        Sql::TellError(error, r);
        // The unique key can still refuse a code that an earlier look-up found free, when another
        // connection took it in between. The caller gets the same answer as from the look-up.
        return ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::UniqueKey
                   ? AccountChangeResult::DuplicateCode
                   : AccountChangeResult::Failed;
    }
    // An update whose WHERE matches nothing is no error in SQL; the row count is what shows that
    // the account is gone.
    return r.rowsAffected == 0 ? AccountChangeResult::NotFound : AccountChangeResult::Saved;
}
} // namespace

void RegisterAccountReference(const QString &table, const QString &column)
{
    registerLedgerLines();
    RegisterReference(AccountTarget, table, column);
}

void RegisterSarfaslLinkReference(const QString &table, const QString &column)
{
    registerLedgerLines();
    RegisterReference(LinkTarget, table, column);
}

// Registers the voucher lines first, so the list holds them even when no module has added a column
// yet.
QStringList AccountReferences()
{
    registerLedgerLines();
    return References(AccountTarget);
}

QStringList SarfaslLinkReferences()
{
    registerLedgerLines();
    return References(LinkTarget);
}

bool IsAccountReferenced(Database &db, qint64 id, bool *ok)
{
    return referenced(db, AccountTarget, id, ok);
}

bool IsSarfaslLinkReferenced(Database &db, qint64 id, bool *ok)
{
    return referenced(db, LinkTarget, id, ok);
}

// Tests what needs no database first, then the level, the parent and the code inside the
// transaction, and only then writes. An id above 0 updates that row; otherwise a row is inserted.
AccountSaveResult SaveAccount(Database &db, const AccountCodeRules &rules, const AccountInput &a, qint64 *savedId,
                              QString *error)
{
    if (!rules.isValidSegment(a.level, a.segment))
        return AccountSaveResult::BadSegment;
    const QString name = a.name.trimmed();
    if (name.isEmpty())
        return AccountSaveResult::NoName;
    if (a.level == 1 && a.kind <= 0)
        return AccountSaveResult::NoKind;
    // On level 1 a parent code passed in is ignored and empty text is stored, which is what the
    // child look-ups for the top of the tree compare with.
    const QString parent = text(a.level == 1 ? QString() : a.parentCode);
    const QString code = rules.compose(parent, a.segment, a.level);
    // The segment has passed its check by now, so below level 1 an empty result is put down to the
    // parent code.
    if (code.isEmpty())
        return a.level > 1 ? AccountSaveResult::ParentMissing : AccountSaveResult::BadSegment;

    Transaction t(db);
    if (!t.isActive())
        return AccountSaveResult::Failed;

    // The input carries the level's number, while Norek stores the level row's id. This look-up
    // both proves that the level exists and supplies the ID_ST written below.
    const DbResult level = Sql::first(db, QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = ?"), {a.level});
    if (!level)
        return Sql::TellError(error, level), AccountSaveResult::Failed;
    if (!level.found)
        return AccountSaveResult::NoLevel;
    if (a.level > 1) {
        const DbResult p = Sql::first(db, QStringLiteral("SELECT 1 FROM Norek WHERE Code_H = ?"), {parent});
        if (!p)
            return Sql::TellError(error, p), AccountSaveResult::Failed;
        if (!p.found)
            return AccountSaveResult::ParentMissing;
    }
    // The account's own row is left out, so saving it with an unchanged code is not a duplicate.
    const DbResult taken =
        Sql::first(db, QStringLiteral("SELECT 1 FROM Norek WHERE Code_H = ? AND ID_H <> ?"), {code, a.id});
    if (!taken)
        return Sql::TellError(error, taken), AccountSaveResult::Failed;
    if (taken.found)
        return AccountSaveResult::DuplicateCode;

    // Below level 1 the kind is inserted as NULL.
    const QVariant kind = a.level == 1 ? QVariant(a.kind) : QVariant();
    qint64 id = a.id;
    DbResult r;
    if (a.id > 0) {
        // The old code must be read before the update overwrites it: it is the only way to find
        // the sub-tree afterwards.
        const DbResult old = Sql::first(db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {a.id});
        if (!old)
            return Sql::TellError(error, old), AccountSaveResult::Failed;
        if (!old.found)
            return AccountSaveResult::NotFound;
        const QString oldCode = old.value(0).toString();
        // Only level 1 writes ID_Noe. The other update leaves that column as stored instead of
        // clearing it.
        if (a.level == 1)
            r = Sql::exec(
                db,
                QStringLiteral("UPDATE Norek SET Code_H = ?, Code_HT = ?, Name_H = ?, Code_GH = ?, ID_Noe = ?, "
                               "ID_ST = ? WHERE ID_H = ?"),
                {code, a.segment, name, parent, kind, level.value(0), a.id});
        else
            r = Sql::exec(db,
                          QStringLiteral("UPDATE Norek SET Code_H = ?, Code_HT = ?, Name_H = ?, Code_GH = ?, ID_ST = ? "
                                         "WHERE ID_H = ?"),
                          {code, a.segment, name, parent, level.value(0), a.id});
        // An empty old code is skipped because it is the head of every code and marks out no
        // sub-tree.
        if (r && oldCode != code && !oldCode.isEmpty()) {
            // The sub-tree follows its root: the old code is replaced by the
            // new one at the head of every code and parent code below it.
            const int cut = int(oldCode.size()) + 1;
            // SUBSTR counts from 1, so the cut is one past the old code's length. Going from 101
            // to 205 gives cut 4: child 10102 with parent 101 becomes 20502 with parent 205, as
            // nothing is left of the parent code after the cut, and grandchild 1010203 with parent
            // 10102 becomes 2050203 with parent 20502. The account's own row is excluded, since it
            // was written just before.
            r = Sql::exec(db,
                          QStringLiteral("UPDATE Norek SET Code_H = ? || SUBSTR(Code_H, %1), "
                                         "Code_GH = ? || SUBSTR(Code_GH, %1) WHERE Code_H LIKE ? AND ID_H <> ?")
                              .arg(cut),
                          {code, code, AccountCodeRules::subtreePattern(oldCode), a.id});
        }
    } else {
        // RETURNING makes the insert yield a row, so it is run through first and the new id is
        // read from its first column.
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) "
                                      "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID_H"),
                       {code, a.segment, name, parent, kind, level.value(0)});
        if (r)
            id = r.toInt();
    }
    // One exit for the update, the sub-tree move and the insert. Returning here skips the commit,
    // so an account is not saved without its sub-tree.
    if (!r) {
        Sql::TellError(error, r);
        return ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::UniqueKey
                   ? AccountSaveResult::DuplicateCode
                   : AccountSaveResult::Failed;
    }
    if (!t.commit())
        return AccountSaveResult::Failed;
    // Set only after the commit; on every other result the caller's variable keeps its value.
    if (savedId)
        *savedId = id;
    return AccountSaveResult::Saved;
}

// The name is part of no code, so one statement is enough and sub-accounts need no change.
AccountChangeResult RenameAccount(Database &db, qint64 id, const QString &name, QString *error)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return AccountChangeResult::Invalid;
    return changed(db, Sql::exec(db, QStringLiteral("UPDATE Norek SET Name_H = ? WHERE ID_H = ?"), {trimmed, id}),
                   error);
}

// Builds the new code from the stored parent code and level, so the caller supplies only the
// segment. Unlike SaveAccount it moves no sub-tree, and even an unchanged segment is refused when
// there are sub-accounts.
AccountChangeResult RecodeAccount(Database &db, const AccountCodeRules &rules, qint64 id, const QString &segment,
                                  QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return AccountChangeResult::Failed;
    // The LEFT JOIN keeps an account whose level row is missing, so it is not mistaken for a
    // missing account; its level then reads as 0.
    const DbResult row = Sql::first(db,
                                    QStringLiteral("SELECT a.Code_H, a.Code_GH, st.Code_ST FROM Norek a "
                                                   "LEFT JOIN H_Sath st ON st.ID_ST = a.ID_ST WHERE a.ID_H = ?"),
                                    {id});
    if (!row)
        return Sql::TellError(error, row), AccountChangeResult::Failed;
    if (!row.found)
        return AccountChangeResult::NotFound;
    const QString oldCode = row.value(0).toString();
    const QString code = rules.compose(row.value(1).toString(), segment, row.value(2).toInt());
    if (oldCode.isEmpty() || code.isEmpty())
        return AccountChangeResult::Invalid;
    // Children carry the old code in Code_GH, so they are looked for under that and not under the
    // new one.
    const DbResult child = Sql::first(db, QStringLiteral("SELECT 1 FROM Norek WHERE Code_GH = ? LIMIT 1"), {oldCode});
    if (!child)
        return Sql::TellError(error, child), AccountChangeResult::Failed;
    if (child.found)
        return AccountChangeResult::HasChildren;
    const DbResult taken =
        Sql::first(db, QStringLiteral("SELECT 1 FROM Norek WHERE Code_H = ? AND ID_H <> ?"), {code, id});
    if (!taken)
        return Sql::TellError(error, taken), AccountChangeResult::Failed;
    if (taken.found)
        return AccountChangeResult::DuplicateCode;
    const AccountChangeResult r = changed(
        db, Sql::exec(db, QStringLiteral("UPDATE Norek SET Code_HT = ?, Code_H = ? WHERE ID_H = ?"), {segment, code, id}),
        error);
    // Leaves before the commit on anything but a written row.
    if (r != AccountChangeResult::Saved)
        return r;
    return t.commit() ? AccountChangeResult::Saved : AccountChangeResult::Failed;
}

// Looks for sub-accounts, then sub-heading links, then registered references, and deletes only
// when all three come back empty without an error.
AccountDeleteResult DeleteAccount(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return AccountDeleteResult::Failed;
    const DbResult row = Sql::first(db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {id});
    if (!row)
        return Sql::TellError(error, row), AccountDeleteResult::Failed;
    if (!row.found)
        return AccountDeleteResult::NotFound;
    const QString code = row.value(0).toString();
    // With an empty code the query would match the level-1 accounts and report them as this
    // account's children.
    if (!code.isEmpty()) {
        const DbResult child = Sql::first(db, QStringLiteral("SELECT 1 FROM Norek WHERE Code_GH = ? LIMIT 1"), {code});
        if (!child)
            return Sql::TellError(error, child), AccountDeleteResult::Failed;
        if (child.found)
            return AccountDeleteResult::HasChildren;
    }
    const DbResult link = Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl_H WHERE ID_H = ? LIMIT 1"), {id});
    if (!link)
        return Sql::TellError(error, link), AccountDeleteResult::Failed;
    if (link.found)
        return AccountDeleteResult::InUse;
    bool ok = true;
    if (IsAccountReferenced(db, id, &ok))
        return AccountDeleteResult::InUse;
    // Must be tested after a false answer, or a failed look-up would pass for "not referenced" and
    // the delete would go ahead.
    if (!ok)
        return AccountDeleteResult::Failed;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM Norek WHERE ID_H = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        // A foreign key may still refuse the row for a reference the look-ups did not find; that
        // also counts as in use.
        return ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::RowInUse ? AccountDeleteResult::InUse
                                                                                       : AccountDeleteResult::Failed;
    }
    return t.commit() ? AccountDeleteResult::Deleted : AccountDeleteResult::Failed;
}

// The empty code stands for the top of the tree: it skips the existence test and gives Group when
// level-1 accounts exist, NotFound when there are none.
NorekLeaf IsLeafNorek(Database &db, const QString &code)
{
    if (!code.isEmpty()) {
        const DbResult own = Sql::first(db, QStringLiteral("SELECT ID_H FROM H_Norek_Load WHERE Code_H = ?"), {code});
        if (!own)
            return NorekLeaf::Failed;
        if (!own.found)
            return NorekLeaf::NotFound;
    }
    const DbResult child =
        Sql::first(db, QStringLiteral("SELECT ID_H FROM H_Norek_Load WHERE Code_GH = ? LIMIT 1"), {text(code)});
    if (!child)
        return NorekLeaf::Failed;
    if (child.found)
        return NorekLeaf::Group;
    return code.isEmpty() ? NorekLeaf::NotFound : NorekLeaf::Leaf;
}

// Finds the id in Norek but leaves the rest to IsLeafNorek, which reads H_Norek_Load, so an
// account absent from there gives NotFound.
NorekLeaf IsLeafNorekById(Database &db, qint64 ID_H)
{
    const DbResult acc = Sql::first(db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {ID_H});
    if (!acc)
        return NorekLeaf::Failed;
    if (!acc.found)
        return NorekLeaf::NotFound;
    return IsLeafNorek(db, acc.value().toString());
}

// Compare the result with 1: a failed look-up gives -1, which counts as true in a plain test.
int AccountPairIsSound(Database &db, qint64 ID_H, qint64 ID_SFH, bool required)
{
    // A link without an account is refused even when the pair is optional: ids 0 and 5 give 0,
    // while 0 and 0 give 1 if not required.
    if (ID_H <= 0)
        return !required && ID_SFH <= 0 ? 1 : 0;
    switch (IsLeafNorekById(db, ID_H)) {
    case NorekLeaf::Leaf:
        break;
    case NorekLeaf::Failed:
        return -1;
    default:
        return 0;
    }
    // A chosen link is looked up together with the account, so another account's link is not found
    // and gives 0. With none chosen, any link of the account is looked for, and finding one gives
    // 0 because a choice was needed.
    const DbResult link =
        ID_SFH > 0
            ? Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl_H WHERE ID_SFH = ? AND ID_H = ?"), {ID_SFH, ID_H})
            : Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl_H WHERE ID_H = ? LIMIT 1"), {ID_H});
    if (!link)
        return -1;
    // With a link chosen it must be the account's own; without one the
    // account must have none.
    return (ID_SFH > 0) == link.found ? 1 : 0;
}

// A failed query also gives the empty name, so the result can't tell an error from an unknown
// code.
QString Norek_Name(Database &db, const QString &code)
{
    const DbResult r = Sql::first(db, QStringLiteral("SELECT Name_Kol FROM H_Norek_Name WHERE Code_H = ?"), {code});
    return r.found ? r.value(0).toString() : QString();
}

QString NextNorekSegment(Database &db, const QString &parentCode, int length)
{
    const DbResult r =
        Sql::first(db, QStringLiteral("SELECT MAX(Code_HT) FROM Norek WHERE Code_GH = ?"), {text(parentCode)});
    // MAX returns one row even without siblings, with NULL in it, so the null test and not found
    // marks the first child.
    if (!r.ok || r.isNull())
        return QString();
    bool ok = false;
    // For length 2, a largest segment of 07 gives 08, while 99 gives 100, which is three digits
    // and so yields the empty result. A segment that is not a number clears ok and is refused too.
    const qint64 next = r.value(0).toString().toLongLong(&ok) + 1;
    const QString text = QStringLiteral("%1").arg(next, length, 10, QLatin1Char('0'));
    return ok && text.size() == length ? text : QString();
}
