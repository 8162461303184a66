/*
 * Keeps the sub-headings and their links to accounts: saving, renaming, recoding, linking and
 * deleting. Apart from the rename and the link lookup, which are single statements, each operation
 * opens a transaction, tests its conditions with small queries, writes, and reports success only
 * after the commit. The tests give the caller a precise result, and a key error raised by the
 * write itself is translated into that same result, so a row changed between test and write is
 * still reported properly. Database errors go out as text through `error`, while refusals are told
 * by the result value alone.
 */
#include "ledger/accounts/engine/Sarfasl.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/Sql.h"
#include "ledger/accounts/engine/AccountCodeRules.h"
#include "ledger/accounts/engine/Accounts.h"

namespace {
// Classifies a failed statement so that callers can tell a key conflict from other errors. It
// makes sense only after `!r`.
DbErrorClass classOf(Database &db, const DbResult &r)
{
    return ClassifyDbError(r.error, db.dialect(), r.sql);
}

bool isValidCode(const QString &code)
{
    return !code.isEmpty() && AccountCodeRules::isDigits(code);
}

// Saved when no other heading has `code`.
SarfaslSaveResult codeIsFree(Database &db, const QString &code, qint64 id, QString *error)
{
    // The heading's own row is left out, so saving heading 7 with its unchanged code "12" finds
    // nothing, while heading 9 asking for "12" finds row 7. A new heading passes id 0.
    const DbResult taken =
        Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl WHERE Code_SF = ? AND ID_SF <> ?"), {code, id});
    if (!taken)
        return Sql::TellError(error, taken), SarfaslSaveResult::Failed;
    // `Saved` here only means that the code is free; nothing has been written yet, and callers go
    // on with their write on that value.
    return taken.found ? SarfaslSaveResult::DuplicateCode : SarfaslSaveResult::Saved;
}

// The result of an update of one heading row.
SarfaslSaveResult updated(Database &db, const DbResult &r, QString *error)
{
    // Failure is tested before the row count, because the count says something only about a
    // statement that ran.
    if (!r) {
        Sql::TellError(error, r);
        return classOf(db, r) == DbErrorClass::UniqueKey ? SarfaslSaveResult::DuplicateCode : SarfaslSaveResult::Failed;
    }
    // The update selects by id, so zero rows means that no heading has this id.
    return r.rowsAffected == 0 ? SarfaslSaveResult::NotFound : SarfaslSaveResult::Saved;
}
} // namespace

// Inserts when `id` is not above 0 and updates otherwise. Code and name are trimmed before they
// are tested and stored, so a name of blanks counts as empty; the description is stored as given.
SarfaslSaveResult SaveSarfasl(Database &db, const SarfaslInput &h, qint64 *savedId, QString *error)
{
    const QString code = h.code.trimmed();
    const QString name = h.name.trimmed();
    if (!isValidCode(code) || name.isEmpty())
        return SarfaslSaveResult::Invalid;
    Transaction t(db);
    if (!t.isActive())
        return SarfaslSaveResult::Failed;
    // The code is tested inside the transaction that writes it, and any result but `Saved` ends
    // the call before the write.
    if (const SarfaslSaveResult free = codeIsFree(db, code, h.id, error); free != SarfaslSaveResult::Saved)
        return free;
    qint64 id = h.id;
    DbResult r;
    if (h.id > 0) {
        r = Sql::exec(db, QStringLiteral("UPDATE H_Sarfasl SET Code_SF = ?, Name_SF = ?, Sharh_SF = ? WHERE ID_SF = ?"),
                      {code, name, h.description, h.id});
        // An update that ran but met no row is not an SQL error, so it has to be caught here; the
        // test below would let it pass as saved.
        if (r && r.rowsAffected == 0)
            return SarfaslSaveResult::NotFound;
    } else {
        // The insert goes through `Sql::first` because RETURNING hands back a row holding the new
        // id.
        r = Sql::first(
            db, QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF, Sharh_SF) VALUES (?, ?, ?) RETURNING ID_SF"),
            {code, name, h.description});
        if (r)
            id = r.toInt();
    }
    // Serves both branches. A unique key error means the code was taken after the test above, and
    // the caller gets the same answer as from that test.
    if (!r) {
        Sql::TellError(error, r);
        return classOf(db, r) == DbErrorClass::UniqueKey ? SarfaslSaveResult::DuplicateCode : SarfaslSaveResult::Failed;
    }
    if (!t.commit())
        return SarfaslSaveResult::Failed;
    // The id is handed out only after the commit, so a failed save leaves the caller's variable as
    // it was.
    if (savedId)
        *savedId = id;
    return SarfaslSaveResult::Saved;
}

// Needs no transaction of its own: names are not compared with other headings, so one update does
// all the work.
SarfaslSaveResult RenameSarfasl(Database &db, qint64 headingId, const QString &name, QString *error)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return SarfaslSaveResult::Invalid;
    return updated(
        db, Sql::exec(db, QStringLiteral("UPDATE H_Sarfasl SET Name_SF = ? WHERE ID_SF = ?"), {trimmed, headingId}),
        error);
}

SarfaslSaveResult RecodeSarfasl(Database &db, qint64 headingId, const QString &code, QString *error)
{
    const QString trimmed = code.trimmed();
    if (!isValidCode(trimmed))
        return SarfaslSaveResult::Invalid;
    Transaction t(db);
    if (!t.isActive())
        return SarfaslSaveResult::Failed;
    if (const SarfaslSaveResult free = codeIsFree(db, trimmed, headingId, error); free != SarfaslSaveResult::Saved)
        return free;
    const SarfaslSaveResult r = updated(
        db, Sql::exec(db, QStringLiteral("UPDATE H_Sarfasl SET Code_SF = ? WHERE ID_SF = ?"), {trimmed, headingId}),
        error);
    // Leaves before the commit when the update failed or met no row.
    if (r != SarfaslSaveResult::Saved)
        return r;
    return t.commit() ? SarfaslSaveResult::Saved : SarfaslSaveResult::Failed;
}

// Fills `heading` only when a row was found, so the caller must look at the result before using
// it. A link without a heading row gives no row either, because of the inner join.
DbResult ReadSarfaslOfLink(Database &db, qint64 linkId, SarfaslInput *heading)
{
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT s.ID_SF, s.Code_SF, s.Name_SF, s.Sharh_SF FROM H_Sarfasl_H l "
                                                 "JOIN H_Sarfasl s ON s.ID_SF = l.ID_SF WHERE l.ID_SFH = ?"),
                                  {linkId});
    if (r.found) {
        heading->id = r.toInt(0);
        heading->code = r.value(1).toString();
        heading->name = r.value(2).toString();
        heading->description = r.value(3).toString();
    }
    return r;
}

SarfaslLinkResult LinkSarfasl(Database &db, qint64 headingId, qint64 accountId, qint64 *linkId, QString *error)
{
    // Id 0 is refused before the lookup, since a stored row with that id would otherwise pass the
    // existence test.
    if (headingId <= 0)
        return SarfaslLinkResult::NoHeading;
    Transaction t(db);
    if (!t.isActive())
        return SarfaslLinkResult::Failed;
    const DbResult heading = Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl WHERE ID_SF = ?"), {headingId});
    if (!heading)
        return Sql::TellError(error, heading), SarfaslLinkResult::Failed;
    if (!heading.found)
        return SarfaslLinkResult::NoHeading;
    // The caller knows the account by id, but the leaf test works on its code, so this query both
    // proves that the account exists and fetches the code.
    const DbResult account = Sql::first(db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {accountId});
    if (!account)
        return Sql::TellError(error, account), SarfaslLinkResult::Failed;
    if (!account.found)
        return SarfaslLinkResult::NoAccount;
    switch (IsLeafNorek(db, account.value(0).toString())) {
    case NorekLeaf::Leaf:
        break;
    case NorekLeaf::Group:
        return SarfaslLinkResult::NotLeaf;
    case NorekLeaf::NotFound:
        return SarfaslLinkResult::NoAccount;
    case NorekLeaf::Failed:
        return SarfaslLinkResult::Failed;
    }
    // Looks for the same pair, not for either id alone: one heading may be linked to many
    // accounts, and one account to many headings.
    const DbResult twice = Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl_H WHERE ID_SF = ? AND ID_H = ?"),
                                      {headingId, accountId});
    if (!twice)
        return Sql::TellError(error, twice), SarfaslLinkResult::Failed;
    if (twice.found)
        return SarfaslLinkResult::Duplicate;
    const DbResult r =
        Sql::first(db, QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) RETURNING ID_SFH"),
                   {headingId, accountId});
    if (!r) {
        Sql::TellError(error, r);
        // The same pair may have been inserted after the test above; the key error then gives
        // `Duplicate` as well.
        return classOf(db, r) == DbErrorClass::UniqueKey ? SarfaslLinkResult::Duplicate : SarfaslLinkResult::Failed;
    }
    const qint64 id = r.toInt();
    if (!t.commit())
        return SarfaslLinkResult::Failed;
    if (linkId)
        *linkId = id;
    return SarfaslLinkResult::Linked;
}

SarfaslDeleteResult DeleteSarfaslLink(Database &db, qint64 linkId, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return SarfaslDeleteResult::Failed;
    const DbResult row = Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl_H WHERE ID_SFH = ?"), {linkId});
    if (!row)
        return Sql::TellError(error, row), SarfaslDeleteResult::Failed;
    if (!row.found)
        return SarfaslDeleteResult::NotFound;
    bool ok = true;
    // A true return settles the matter at once. A false one proves nothing until `ok` is read,
    // because a reference check that failed must not lead to the delete.
    if (IsSarfaslLinkReferenced(db, linkId, &ok))
        return SarfaslDeleteResult::InUse;
    if (!ok)
        return SarfaslDeleteResult::Failed;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM H_Sarfasl_H WHERE ID_SFH = ?"), {linkId});
    if (!r) {
        Sql::TellError(error, r);
        // A reference the check did not find can still be refused by the database, which is
        // reported as in use.
        return classOf(db, r) == DbErrorClass::RowInUse ? SarfaslDeleteResult::InUse : SarfaslDeleteResult::Failed;
    }
    return t.commit() ? SarfaslDeleteResult::Deleted : SarfaslDeleteResult::Failed;
}

SarfaslDeleteResult DeleteSarfasl(Database &db, qint64 headingId, QString *error)
{
    if (headingId <= 0)
        return SarfaslDeleteResult::NotFound;
    Transaction t(db);
    if (!t.isActive())
        return SarfaslDeleteResult::Failed;
    const DbResult row = Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl WHERE ID_SF = ?"), {headingId});
    if (!row)
        return Sql::TellError(error, row), SarfaslDeleteResult::Failed;
    if (!row.found)
        return SarfaslDeleteResult::NotFound;
    // One link is enough to refuse, hence LIMIT 1. The links are not removed along with the
    // heading; the caller has to delete them first.
    const DbResult link =
        Sql::first(db, QStringLiteral("SELECT 1 FROM H_Sarfasl_H WHERE ID_SF = ? LIMIT 1"), {headingId});
    if (!link)
        return Sql::TellError(error, link), SarfaslDeleteResult::Failed;
    if (link.found)
        return SarfaslDeleteResult::InUse;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM H_Sarfasl WHERE ID_SF = ?"), {headingId});
    if (!r) {
        Sql::TellError(error, r);
        return classOf(db, r) == DbErrorClass::RowInUse ? SarfaslDeleteResult::InUse : SarfaslDeleteResult::Failed;
    }
    return t.commit() ? SarfaslDeleteResult::Deleted : SarfaslDeleteResult::Failed;
}
