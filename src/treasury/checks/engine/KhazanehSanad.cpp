/*
 * Writes, reverses, finds and deletes treasury vouchers, each a K_Sanad header with K_SSanad
 * lines. An event is checked against the kind table and its treasury account is looked up first;
 * then header and lines are written under one guard. Vouchers are found again by link column,
 * generation and voucher kind, so those three header values must agree with the check's row for
 * the deletes to work. Functions that write open their own nested guard, and returning without
 * commit gives up their writes. Ledger lines are removed before the voucher they came from.
 */
#include "treasury/checks/engine/KhazanehSanad.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/NextNumber.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/checks/engine/IssuedCheckStates.h"

#include <QList>
#include <QSqlQuery>

namespace {

// Links and optional accounts use 0 for "none"; the column gets a typed NULL instead, so 0 is not
// stored as if it were the id of a row.
QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

KhazanehResult refused(KhazanehRefusal why)
{
    return RefusedWith<KhazanehResult>(why);
}

KhazanehResult failed(const DbResult &failure)
{
    return FailedWith<KhazanehResult>(failure);
}

const NumberRule &codeRule()
{
    static const NumberRule rule{QStringLiteral("K_Sanad"), QStringLiteral("Code_SK"), QString(), {}};
    return rule;
}

// Inserts a header under the next free Code_SK; answers its id and number.
DbResult insertHeader(Database &db, const QString &date, int userId, int generation, int kind,
                      const QVariantList &links, qint64 *code)
{
    // links: ID_CH, ID_CV, ID_N, ID_Vr (a column of the original for a
    // reversal, the one of the kind otherwise).
    const QString insert =
        QStringLiteral("INSERT INTO K_Sanad (Code_SK, Date_SK, Sharh_SK, ID_U, BGN, Noe_SK, ID_CH, ID_CV, ID_N, ID_Vr) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    // Filled by the insert attempt inside the lambda, so that NumberFailure can report the
    // statement's own error and not just that no number was taken.
    DbResult r;
    // The lambda runs with a candidate number. ON CONFLICT DO NOTHING turns a number that is
    // already taken into an insert of no row instead of an error, which lets another number be
    // tried. The values of `links` must follow `kind` in the column order of the statement.
    const TakenNumber no = TakeNextNumber(db, codeRule(), [&](const QVariant &n) {
        return InsertUnlessTaken(db, insert,
                                 QVariantList{n, date, KhazanehHeaderText(), userId, generation, kind} + links, &r);
    });
    if (!no)
        return NumberFailure(no, r, insert);
    *code = no.number.toLongLong();
    // The id is read back through the number just taken, which works because Code_SK identifies
    // one header.
    return Sql::first(db, QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE Code_SK = ?"), {*code});
}

// Gives the four link columns in the order ID_CH, ID_CV, ID_N, ID_Vr, with one of them set at
// most. A received check 57 gives NULL, 57, NULL, NULL. The insert, the update and the SELECT in
// KS_Back rely on this same order.
QVariantList linkValues(KhazanehLink link, qint64 linkId)
{
    QVariantList v{idOrNull(0), idOrNull(0), idOrNull(0), idOrNull(0)};
    const int at = link == KhazanehLink::IssuedCheck     ? 0
                   : link == KhazanehLink::ReceivedCheck ? 1
                   : link == KhazanehLink::CashDocument  ? 2
                                                         : 3;
    v[at] = idOrNull(linkId);
    return v;
}

// Line 1's account pair for the kind; found false when the kind names no
// account there (no row, a null or 0 account).
DbResult treasuryPair(Database &db, const KhazanehKind &k, const KhazanehEvent &e)
{
    DbResult r;
    // Column names cannot be bound as parameters, so they are put into the SQL text from the
    // kind's row; the treasury id is bound.
    switch (k.side) {
    case KhazanehSide::Bank:
        r = Sql::first(db,
                       QStringLiteral("SELECT %1, %2 FROM K_Bank WHERE ID_B = ?")
                           .arg(QLatin1String(k.accountColumn), QLatin1String(k.sarfaslColumn)),
                       {e.treasuryId});
        break;
    case KhazanehSide::CashBox:
        r = Sql::first(db,
                       QStringLiteral("SELECT %1, %2 FROM K_Sandogh WHERE ID_SB = ?")
                           .arg(QLatin1String(k.accountColumn), QLatin1String(k.sarfaslColumn)),
                       {e.treasuryId});
        break;
    // The party's account is not in the event, so it is taken from the voucher that handed the
    // check over. The state is translated to a voucher kind first: a check in state 24 is looked
    // up under kind 23. Bes = 0 picks the debit line, and the lowest ID_SSK wins if there are
    // several.
    case KhazanehSide::Holder:
        // The party's line of the voucher the check stands on.
        r = Sql::first(db,
                       QStringLiteral("SELECT l.ID_H, l.ID_SFH FROM K_SSanad l JOIN K_Sanad h ON h.ID_SK = l.ID_SK "
                                      "WHERE h.Noe_SK = ? AND h.BGN = ? AND h.ID_CV = ? AND l.Bes = 0 "
                                      "ORDER BY l.ID_SSK LIMIT 1"),
                       {VoucherKindOfState(e.currentState), e.generation, e.linkId});
        break;
    case KhazanehSide::None:
        r.ok = true;
        break;
    }
    // An account column that is NULL or 0 is treated like a missing row, so both end as
    // NoTreasuryAccount and no line is written without an account.
    if (r.ok && r.found && r.toInt(0) <= 0)
        r.found = false;
    return r;
}

} // namespace

namespace {

// The header: voucher `e.voucherId` rewritten in place, or a new one (also
// when that id has no row). Answers its id and number in `out`.
KhazanehResult writeHeader(Database &db, const KhazanehEvent &e, const QVariantList &links, KhazanehResult *out)
{
    // A voucher id whose row is gone falls through to the insert below, so the event then gets a
    // new id and number.
    if (e.voucherId > 0) {
        const DbResult old =
            Sql::first(db, QStringLiteral("SELECT ID_SK, Code_SK FROM K_Sanad WHERE ID_SK = ?"), {e.voucherId});
        if (!old)
            return failed(old);
        if (old.found) {
            out->sanadId = old.toInt(0);
            out->code = old.toInt(1);
            // Code_SK is left out of the SET list, so the voucher keeps its number. Kind,
            // generation and all four links are overwritten, which clears a link column the new
            // kind does not use.
            const DbResult up = Sql::exec(db,
                                          QStringLiteral("UPDATE K_Sanad SET Date_SK = ?, Sharh_SK = ?, ID_U = ?, "
                                                         "BGN = ?, Noe_SK = ?, ID_CH = ?, ID_CV = ?, ID_N = ?, "
                                                         "ID_Vr = ? WHERE ID_SK = ?"),
                                          QVariantList{e.today, KhazanehHeaderText(), e.userId, e.generation, e.kind} +
                                              links + QVariantList{out->sanadId});
            if (!up)
                return failed(up);
            return StepDone<KhazanehResult>();
        }
    }
    const DbResult h = insertHeader(db, e.today, e.userId, e.generation, e.kind, links, &out->code);
    if (!h || !h.found)
        return failed(h);
    out->sanadId = h.toInt();
    return StepDone<KhazanehResult>();
}

// The two lines over the voucher's first two, or added; further lines stay.
KhazanehResult writeLines(Database &db, qint64 id, const KhazanehKind &k, const KhazanehEvent &e, const DbResult &pair)
{
    QList<qint64> lines;
    const DbResult read =
        Sql::forEach(db, QStringLiteral("SELECT ID_SSK FROM K_SSanad WHERE ID_SK = ? ORDER BY ID_SSK"), {id},
                     [&](const QSqlQuery &q) {
                         lines << q.value(0).toLongLong();
                         // Returning false ends the read: only the first two line ids are needed.
                         return lines.size() < 2;
                     });
    if (!read)
        return failed(read);

    const QString text = KhazanehLineText(k, e.opName, e.number, e.date, e.dueDate, e.text);
    const qint64 debit1 = k.treasuryCredit ? 0 : e.amount;
    const qint64 credit1 = k.treasuryCredit ? e.amount : 0;
    // The order of the values is that of the columns in both statements below, Bed to ID_B; a
    // change here must be made in line2, the UPDATE and the INSERT too.
    const QVariantList line1{debit1,
                             credit1,
                             text,
                             pair.value(0),
                             idOrNull(pair.toInt(1)),
                             idOrNull(e.projectId),
                             idOrNull(e.costCentreId),
                             e.treasuryId};
    const QVariantList line2{credit1,
                             debit1,
                             text,
                             e.counter.ID_H,
                             idOrNull(e.counter.ID_SFH),
                             idOrNull(e.projectId),
                             idOrNull(e.costCentreId),
                             idOrNull(0)};
    const QVariantList *values[] = {&line1, &line2};
    // A new voucher gets two inserts, one with a single line gets an update and an insert, and one
    // with two or more gets two updates. Lines after the second keep their old amounts, so a
    // changed amount can leave such a voucher unbalanced, which the posting can answer with
    // Unbalanced.
    for (int i = 0; i < 2; ++i) {
        const DbResult w =
            i < lines.size()
                ? Sql::exec(db,
                            QStringLiteral("UPDATE K_SSanad SET Bed = ?, Bes = ?, Sharh = ?, ID_H = ?, ID_SFH = ?, "
                                           "ID_Pr = ?, ID_Hz = ?, ID_B = ? WHERE ID_SSK = ?"),
                            *values[i] + QVariantList{lines[i]})
                : Sql::exec(db,
                            QStringLiteral("INSERT INTO K_SSanad (Bed, Bes, Sharh, ID_H, ID_SFH, ID_Pr, ID_Hz, ID_B, "
                                           "ID_SK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            *values[i] + QVariantList{id});
        if (!w)
            return failed(w);
    }
    return StepDone<KhazanehResult>();
}

} // namespace

KhazanehResult WriteKhazanehSanad(Database &db, const KhazanehEvent &e)
{
    const KhazanehKind *k = FindKhazanehKind(e.kind);
    // A kind without a row, such as 13, is refused here; such vouchers are made by KS_Back, which
    // does not consult the kind table.
    if (!k || k->side == KhazanehSide::None)
        return refused(KhazanehRefusal::NoKind);
    if (e.counter.ID_H <= 0)
        return refused(KhazanehRefusal::NoCounterAccount);
    // Refusals come before the guard opens, so a caller's transaction is
    // not spoilt by an event that writes nothing.
    const DbResult pair = treasuryPair(db, *k, e);
    if (!pair)
        return failed(pair);
    if (!pair.found)
        return refused(KhazanehRefusal::NoTreasuryAccount);

    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    KhazanehResult out;
    // `step` only says whether the header was written; the id and number come back in `out`, and
    // writeLines needs that id.
    KhazanehResult step = writeHeader(db, e, linkValues(k->link, e.linkId), &out);
    if (!step)
        return step;
    if (!(step = writeLines(db, out.sanadId, *k, e, pair)))
        return step;
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    // Set only after the commit, so an `out` that reads as success stands for a stored voucher.
    out.ok = true;
    return out;
}

KhazanehResult KS_Back(Database &db, qint64 sanadId, int kind, const QString &date, const QString &text, int userId)
{
    const DbResult old =
        Sql::first(db, QStringLiteral("SELECT BGN, ID_CH, ID_CV, ID_N, ID_Vr FROM K_Sanad WHERE ID_SK = ?"), {sanadId});
    if (!old)
        return failed(old);
    if (!old.found)
        return refused(KhazanehRefusal::NotFound);
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    KhazanehResult out;
    // Column 0 is the generation; mid(1) leaves the four links in the order insertHeader expects.
    // Keeping both means the reversal is found under the same document and generation as the
    // original, only with its own kind.
    const DbResult h = insertHeader(db, date, userId, int(old.toInt(0)), kind, old.row.mid(1), &out.code);
    if (!h || !h.found)
        return failed(h);
    const qint64 id = h.toInt();
    // Bes is selected into Bed and Bed into Bes: a line of Bed 700, Bes 0 becomes Bed 0, Bes 700,
    // so the two vouchers cancel out for its account. All lines are copied, also those beyond the
    // first two. The parameters are the new id, the text and the original's id, in that order.
    const DbResult copy =
        Sql::exec(db,
                  QStringLiteral("INSERT INTO K_SSanad (ID_SK, Bed, Bes, Sharh, ID_H, ID_SFH, ID_Pr, ID_Hz, ID_B) "
                                 "SELECT ?, Bes, Bed, ?, ID_H, ID_SFH, ID_Pr, ID_Hz, ID_B FROM K_SSanad "
                                 "WHERE ID_SK = ? ORDER BY ID_SSK"),
                  {id, text.left(250), sanadId});
    if (!copy)
        return failed(copy);
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    out.ok = true;
    out.sanadId = id;
    return out;
}

// The state is not compared with Noe_SK directly: a check in state 34 stands on a voucher of kind
// 33. The generation keeps vouchers from an earlier life of the same document out of the answer.
DbResult CurrentKhazanehSanad(Database &db, KhazanehLink link, qint64 linkId, int state, int generation)
{
    return Sql::first(db,
                      QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE %1 = ? AND BGN = ? AND Noe_SK = ? "
                                     "ORDER BY ID_SK DESC LIMIT 1")
                          .arg(QLatin1String(LinkColumn(link))),
                      {linkId, generation, VoucherKindOfState(state)});
}

KhazanehResult DeleteKhazanehSanad(Database &db, qint64 sanadId)
{
    const DbResult there = Sql::first(db, QStringLiteral("SELECT 1 FROM K_Sanad WHERE ID_SK = ?"), {sanadId});
    if (!there)
        return failed(there);
    if (!there.found)
        return refused(KhazanehRefusal::NotFound);
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    // Refused before anything is written when the lines stand in a
    // permanent voucher.
    const PostingResult ledger = UnpostDocument(db, PostingKind{SourceKhazaneh, 0}, sanadId);
    if (ledger.refusal == PostingRefusal::PermanentDocument) {
        // Nothing was written: the guard closes without spoiling a caller's
        // transaction.
        t.commit();
        return refused(KhazanehRefusal::Permanent);
    }
    // Any other refusal leaves the guard uncommitted, unlike the permanent case above, because the
    // removal may have failed part way.
    if (!ledger)
        return failed(ledger.failure);
    // Lines go before their header, so that no line is left pointing to a header that is gone.
    const DbResult lines = Sql::exec(db, QStringLiteral("DELETE FROM K_SSanad WHERE ID_SK = ?"), {sanadId});
    if (!lines)
        return failed(lines);
    const DbResult head = Sql::exec(db, QStringLiteral("DELETE FROM K_Sanad WHERE ID_SK = ?"), {sanadId});
    if (!head)
        return failed(head);
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    KhazanehResult out;
    out.ok = true;
    out.sanadId = sanadId;
    out.posting = ledger;
    return out;
}

KhazanehResult DeleteLinkedKhazanehSanads(Database &db, KhazanehLink link, qint64 linkId, int kind)
{
    // The ids are collected before the first delete, because DeleteKhazanehSanad removes rows from
    // the table being read.
    QList<qint64> sanads;
    const DbResult list = Sql::forEach(
        db,
        QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE %1 = ? AND Noe_SK = ?").arg(QLatin1String(LinkColumn(link))),
        {linkId, kind}, [&](const QSqlQuery &q) {
            sanads << q.value(0).toLongLong();
            return true;
        });
    if (!list)
        return failed(list);
    KhazanehResult out;
    // No guard is opened around the loop. The caller's transaction is what takes back the vouchers
    // already deleted when a later one is refused.
    for (const qint64 sk : std::as_const(sanads)) {
        const KhazanehResult k = DeleteKhazanehSanad(db, sk);
        if (!k)
            return k;
        out.posting.reopened += k.posting.reopened;
        out.posting.removed += k.posting.removed;
    }
    out.ok = true;
    // Having no linked voucher is a success with id 0, not NotFound, so a document without one can
    // still be deleted by its caller.
    out.sanadId = sanads.isEmpty() ? 0 : sanads.first();
    return out;
}

namespace {

// `check` holds the state and the generation read.
KhazanehResult deleteCurrent(Database &db, const QString &stateSql, KhazanehLink link, qint64 linkId,
                             DbResult *state = nullptr)
{
    // `stateSql` must select the state first and the generation second, with the document id as
    // its one parameter; the columns are read by position.
    const DbResult check = Sql::first(db, stateSql, {linkId});
    // Handed out before the checks, so the caller gets the state as it was read for the delete and
    // need not read it again.
    if (state)
        *state = check;
    if (!check)
        return failed(check);
    if (!check.found)
        return refused(KhazanehRefusal::NotFound);
    const DbResult current = CurrentKhazanehSanad(db, link, linkId, int(check.toInt(0)), int(check.toInt(1)));
    if (!current)
        return failed(current);
    if (!current.found)
        return refused(KhazanehRefusal::NotFound);
    return DeleteKhazanehSanad(db, current.toInt());
}

} // namespace

KhazanehResult Del_SK(Database &db, qint64 leafId)
{
    // The leaf goes back to the state before its voucher, in the same
    // transaction: a leaf never stays in a state whose voucher is gone.
    Transaction t(db);
    // This guard encloses the one in DeleteKhazanehSanad, so the voucher's removal is final only
    // when the leaf's update has succeeded as well.
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    DbResult leaf;
    KhazanehResult out = deleteCurrent(db, QStringLiteral("SELECT ID_NC, BGN FROM K_Checks WHERE ID_CH = ?"),
                                       KhazanehLink::IssuedCheck, leafId, &leaf);
    if (!out)
        return out;
    const int state = int(leaf.toInt(0));
    // The values for the end of both UPDATE statements: leaf, state and generation as read above.
    // A leaf that has changed since then matches no row and is not overwritten.
    const QVariantList where{leafId, state, leaf.toInt(1)};
    DbResult back;
    // These four states were reached from an issued leaf, so only ID_NC goes back and the payee,
    // amount and date columns stay filled.
    if (state == LeafCleared || state == LeafReturned || state == LeafLost || state == LeafVoid) {
        back = Sql::exec(db, QStringLiteral("UPDATE K_Checks SET ID_NC = ? WHERE ID_CH = ? AND ID_NC = ? AND BGN = ?"),
                         QVariantList{int(LeafIssued)} + where);
    } else {
        // The issue itself: a blank leaf again (its count of lives stays).
        back = Sql::exec(db,
                         QStringLiteral("UPDATE K_Checks SET ID_NC = 0, Vajh = NULL, Babat = NULL, Price = 0, "
                                        "Date_S = NULL, Date_V = NULL WHERE ID_CH = ? AND ID_NC = ? AND BGN = ?"),
                         where);
    }
    // A row count other than 1 means the leaf was not in the state read. Returning before the
    // commit also takes back the deletion of its voucher.
    if (!back || back.rowsAffected != 1)
        return failed(back);
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    return out;
}

// The row in K_VCheck is only read here. Its state still names the deleted voucher's kind
// afterwards, so the caller must move the check, best in one transaction with this call.
KhazanehResult Del_SK_V(Database &db, qint64 checkId)
{
    return deleteCurrent(db, QStringLiteral("SELECT ID_NC, BGN FROM K_VCheck WHERE ID_CV = ?"),
                         KhazanehLink::ReceivedCheck, checkId);
}
