/*
 * Moves a document's lines into a voucher, or out of the ledger, as one unit. A proposal is read
 * and put to a chooser; the answer then drives the posting, which settles the voucher header,
 * removes the old lines, collects new ones from a registered writer, checks their balance and
 * inserts them. Checks that need only reads come before the transaction guard, and leaving early
 * after it opens skips the commit, which undoes the steps already done. The writer registry and
 * the program's chooser are the state shared between calls, and neither is locked here.
 */
#include "ledger/vouchers/engine/Posting.h"

#include "core/EngineResult.h"
#include "core/KeptStatements.h"
#include "core/NextNumber.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <utility>

namespace {

std::map<std::pair<int, int>, LineWriter> &writers()
{
    // Built on first use, so a module may register a writer during program start-up whatever the
    // order in which static objects are initialised.
    static std::map<std::pair<int, int>, LineWriter> registry;
    return registry;
}

AutoSanadChooser &programChooser()
{
    static AutoSanadChooser chooser;
    return chooser;
}

NumberRule voucherNumbers()
{
    return NumberRule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), QString(), {}};
}

PostingResult refusedPosting(PostingRefusal why)
{
    return RefusedWith<PostingResult>(why);
}

PostingResult failedPosting(const DbResult &r)
{
    return FailedWith<PostingResult>(r);
}

AutoSanadHeader failedHeader(const DbResult &r)
{
    return FailedWith<AutoSanadHeader>(r);
}

QVariant nullIfZero(qint64 v)
{
    // Zero means "no link" in the line structures, while the table holds NULL for it. The null
    // keeps its 64-bit integer type for the binding.
    return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v);
}

// "?, ?, ?" for a list of bound values.
QString placeholders(qsizetype n)
{
    QString out;
    for (qsizetype i = 0; i < n; ++i)
        out += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return out;
}

// A voucher that holds lines of the document.
struct HeldIn
{
    qint64 id = 0;
    qint64 code = 0;
    int state = SanadTemporary;
};

// Where the document's lines stand now, and whether any is matched.
struct DocumentLines
{
    QList<HeldIn> vouchers;
    qint64 lines = 0;
    bool matched = false;
    bool inPermanent() const
    {
        // An empty list answers false, so a document that has no lines yet passes as movable.
        return std::any_of(vouchers.cbegin(), vouchers.cend(),
                           [](const HeldIn &v) { return v.state == SanadPermanent; });
    }
};

DbResult readDocumentLines(Database &db, qint64 documentId, int source, DocumentLines &out)
{
    // One row comes back per voucher. MAX skips NULLs, so a single line with a Mach value is
    // enough to mark the document as matched. Three lines in one voucher and two in another give
    // two entries and a line count of 5, which removeDocumentLines later compares with the number
    // it deleted.
    return Sql::forEachKept(
        db,
        QStringLiteral("SELECT s.ID_S, s.Code_S, s.BGN, MAX(l.Mach), COUNT(*) FROM SSanad l "
                       "JOIN Sanad s ON s.ID_S = l.ID_S WHERE l.ID_SA = ? AND l.Source = ? "
                       "GROUP BY s.ID_S, s.Code_S, s.BGN"),
        {documentId, source}, [&](const QSqlQuery &q) {
            out.vouchers.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt()});
            out.matched = out.matched || !q.value(3).isNull();
            out.lines += q.value(4).toLongLong();
            return true;
        });
}

// Where the document's lines stand, read before any guard opens so that a
// refusal leaves the caller's transaction sound: refused when one stands in
// a permanent voucher.
PostingResult readMovableLines(Database &db, qint64 documentId, int source, DocumentLines &held)
{
    const DbResult r = readDocumentLines(db, documentId, source, held);
    if (!r)
        return failedPosting(r);
    if (held.inPermanent())
        return refusedPosting(PostingRefusal::PermanentDocument);
    PostingResult ok;
    ok.ok = true;
    return ok;
}

// The one road by which a document's lines leave the ledger: dissolves
// their matching groups, deletes them, then tidies the vouchers they stood
// in, except `keep` (the posting's target): one left empty goes, the others
// go back to temporary. The definitive ones touched are named in `out`.
// Runs inside a transaction; the caller has refused permanent vouchers.
DbResult removeDocumentLines(Database &db, qint64 documentId, int source, const DocumentLines &held, qint64 keep,
                             PostingResult &out)
{
    DbResult r;
    r.ok = true;
    // A first posting has nothing to remove, and that counts as success.
    if (held.vouchers.isEmpty())
        return r;
    // Matching is dissolved before the delete and only when the earlier read saw a matched line; a
    // failure here stops before any line is gone.
    if (held.matched && !(r = ClearDocMachs(db, documentId, source)))
        return r;
    // The lines were read before the transaction began: one that stands in a
    // permanent voucher by now stays, and the whole posting is refused.
    if (!(r = Sql::execKept(db,
                            QStringLiteral("DELETE FROM SSanad WHERE ID_SA = ? AND Source = ? AND NOT EXISTS "
                                           "(SELECT 1 FROM Sanad WHERE Sanad.ID_S = SSanad.ID_S AND Sanad.BGN = 3)"),
                            {documentId, source})))
        return r;
    // With 5 lines read and 4 deleted, one was held back by the permanent check or the set changed
    // since the read. The result is marked not ok to stop the caller, while the refusal in `out`
    // tells notRemoved that no statement failed.
    if (r.rowsAffected != held.lines) {
        out.refusal = PostingRefusal::PermanentDocument;
        r.ok = false;
        return r;
    }
    QVariantList left;
    for (const HeldIn &v : held.vouchers) {
        // The target is spared even if it is empty at this moment, because the new lines are about
        // to go into it.
        if (v.id != keep)
            left << v.id;
    }
    // Without this return the statements below would be built with an empty IN list.
    if (left.isEmpty())
        return r;
    QList<qint64> gone;
    // Runs after the lines are deleted, since only then can a voucher be seen to be empty.
    // RETURNING names the vouchers that went, which separates removed from reopened below.
    r = Sql::forEachKept(db,
                         QStringLiteral("DELETE FROM Sanad WHERE ID_S IN (%1) AND NOT EXISTS "
                                        "(SELECT 1 FROM SSanad WHERE SSanad.ID_S = Sanad.ID_S) RETURNING ID_S")
                             .arg(placeholders(left.size())),
                         left, [&](const QSqlQuery &q) {
                             gone << q.value(0).toLongLong();
                             return true;
                         });
    if (!r)
        return r;
    bool anyDefinitive = false;
    for (const HeldIn &v : held.vouchers) {
        // Only definitive vouchers are reported. A temporary one may be deleted above without
        // being named, and one that stays needs no change of state.
        if (v.id == keep || v.state != SanadDefinitive)
            continue;
        (gone.contains(v.id) ? out.removed : out.reopened) << v.code;
        anyDefinitive = anyDefinitive || !gone.contains(v.id);
    }
    // The list may still hold deleted ids and temporary vouchers; the former match no row and the
    // BGN condition passes over the latter.
    if (anyDefinitive)
        r = Sql::execKept(
            db,
            QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S IN (%1) AND BGN = 2").arg(placeholders(left.size())),
            left);
    // Their lines follow them back to temporary.
    for (const HeldIn &v : held.vouchers) {
        // Testing `r` first means that after one failure the remaining vouchers are skipped and
        // that failure is what the caller gets.
        if (r && v.id != keep && v.state == SanadDefinitive && !gone.contains(v.id))
            r = SyncLineState(db, v.id);
    }
    return r;
}

// The answer when removeDocumentLines stopped: its refusal, or the failure.
PostingResult notRemoved(const DbResult &r, const PostingResult &out)
{
    return out.refusal == PostingRefusal::PermanentDocument ? refusedPosting(out.refusal) : failedPosting(r);
}

// Inserts the collected lines into the voucher in their order, many to a
// statement, with the voucher's state and date as the header step left them.
DbResult insertLines(Database &db, const AutoSanadHeader &voucher, int source, qint64 documentId,
                     const QList<PostedLine> &lines)
{
    // The values stand in the order of the column list below, twelve of each, so a column added to
    // one must be added at the same place in the other. The state can be fixed as temporary
    // because GetAutoSanad leaves every voucher it accepts at BGN 1.
    QList<QVariantList> rows;
    rows.reserve(lines.size());
    for (const PostedLine &p : lines)
        rows << QVariantList{voucher.id,
                             p.line.accountId,
                             p.description,
                             p.line.debit,
                             p.line.credit,
                             nullIfZero(p.line.sarfaslLinkId),
                             nullIfZero(p.line.projectId),
                             nullIfZero(p.line.costCentreId),
                             source,
                             nullIfZero(documentId),
                             int(SanadTemporary),
                             voucher.date};
    return Sql::insertRowsKept(db,
                               QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, "
                                              "Source, ID_SA, BGN_SS, Date_SS)"),
                               rows);
}

} // namespace

void RegisterLineWriter(int source, LineWriter writer)
{
    RegisterLineWriter(PostingKind{source, 0}, std::move(writer));
}

void RegisterLineWriter(PostingKind kind, LineWriter writer)
{
    // Assignment through the index replaces an earlier writer of the same kind. An empty writer
    // stored here looks the same to PostDocument as none at all.
    writers()[{kind.source, kind.variant}] = std::move(writer);
}

LineWriter FindLineWriter(PostingKind kind)
{
    const auto it = writers().find({kind.source, kind.variant});
    // Hands out a copy, so a posting already under way keeps its writer if the registry changes.
    return it == writers().end() ? LineWriter() : it->second;
}

void UnregisterLineWriter(PostingKind kind)
{
    writers().erase({kind.source, kind.variant});
}

DbResult AddSanadLine(Database &db, const PostingContext &context, const AutoLine &line, const QString &description)
{
    // During a posting the line is only put in the list, so success here says nothing about the
    // database; an insert error shows up later, from insertLines. The text and line are copied,
    // and the writer may reuse its own variables.
    if (context.lines) {
        context.lines->append({line, description});
        DbResult r;
        r.ok = true;
        return r;
    }
    return AddSanadLinePair(db, context.voucherId, context.kind.source, description, context.documentId, line,
                            AutoLine{});
}

AutoSanadChooser NewVoucherChooser()
{
    // Voucher id 0 asks GetAutoSanad for a new voucher, whatever the proposal found.
    return [](const AutoSanadProposal &p) { return AutoSanadChoice{true, 0, p.description}; };
}

AutoSanadChooser IntoVoucherChooser(qint64 voucherId)
{
    return [voucherId](const AutoSanadProposal &p) { return AutoSanadChoice{true, voucherId, p.description}; };
}

AutoSanadChooser ProposalChooser()
{
    return [](const AutoSanadProposal &p) { return AutoSanadChoice{true, p.proposedId, p.proposedDescription}; };
}

AutoSanadChooser KeepVoucherChooser()
{
    return [](const AutoSanadProposal &p) {
        // Staying in the current voucher keeps the document's own text as the description; moving
        // to the proposed one takes that voucher's text. A proposal made without looking up the
        // existing voucher has id 0 here and so falls through to the second answer.
        if (p.currentVoucherId > 0)
            return AutoSanadChoice{true, p.currentVoucherId, p.description};
        return AutoSanadChoice{true, p.proposedId, p.proposedDescription};
    };
}

void SetProgramAutoSanadChooser(AutoSanadChooser chooser)
{
    programChooser() = std::move(chooser);
}

AutoSanadChooser ProgramAutoSanadChooser()
{
    // An empty std::function tests false, so setting an empty chooser brings the default back.
    return programChooser() ? programChooser() : ProposalChooser();
}

QString AutoSanadText(const QString &description)
{
    // The cut comes before the trim, so leading blanks use up part of the 150: ten blanks followed
    // by 200 letters leave 140 letters.
    return description.left(150).trimmed();
}

AutoSanadAsk AskFor(const PostingRequest &request)
{
    AutoSanadAsk ask;
    ask.source = request.kind.source;
    ask.documentId = request.documentId;
    ask.documentDate = request.documentDate;
    ask.description = request.headerText;
    ask.lookUpExisting = request.lookUpExisting;
    return ask;
}

// Reads only and reserves nothing. Among the vouchers of the document's date that are not
// permanent, the highest number wins: with 12, 14 and a permanent 15, it proposes 14. `ok` is set
// at the very end, so each early return reports a failed read.
ProposalRead ProposeAutoSanad(Database &db, const AutoSanadAsk &ask)
{
    ProposalRead out;
    AutoSanadProposal &p = out.proposal;
    p.source = ask.source;
    p.documentId = ask.documentId;
    p.documentDate = ask.documentDate;
    p.description = AutoSanadText(ask.description);
    // A document not yet stored has id 0 and cannot have lines to look for.
    if (ask.lookUpExisting && ask.documentId > 0) {
        const DbResult current = FindAutoSanad(db, ask.documentId, ask.source);
        if (!current) {
            out.failure = current;
            return out;
        }
        p.currentVoucherId = current.toInt();
    }
    // A permanent voucher takes no lines, so it is never proposed.
    const DbResult latest = Sql::firstKept(db,
                                           QStringLiteral("SELECT ID_S, Code_S, Date_S, Sharh_S FROM Sanad "
                                                          "WHERE Date_S = ? AND BGN <> 3 ORDER BY Code_S DESC LIMIT 1"),
                                           {ask.documentDate});
    if (!latest) {
        out.failure = latest;
        return out;
    }
    if (latest.found) {
        p.proposedId = latest.toInt(0);
        p.proposedCode = latest.toInt(1);
        p.proposedDate = latest.value(2).toString();
        p.proposedDescription = latest.value(3).toString();
    } else {
        DbResult r;
        // This number is for display. GetAutoSanad takes the real one when it inserts the voucher,
        // so the two can differ if another voucher is made in between.
        const QVariant next = ProposeNextNumber(db, voucherNumbers(), &r);
        if (!next.isValid()) {
            out.failure = r;
            return out;
        }
        p.proposedCode = next.toLongLong();
        p.proposedDate = ask.documentDate;
        p.proposedDescription = p.description;
    }
    out.ok = true;
    return out;
}

AutoSanadTarget FindAutoSanadTarget(Database &db, qint64 code)
{
    AutoSanadTarget t;
    const DbResult r =
        Sql::first(db, QStringLiteral("SELECT ID_S, Code_S, Date_S, Sharh_S, BGN FROM Sanad WHERE Code_S = ?"), {code});
    // A failed read leaves `ok` false, which keeps it apart from a number that no voucher has,
    // where `ok` is true and `found` false.
    if (!r)
        return t;
    t.ok = true;
    t.found = r.found;
    if (r.found) {
        t.id = r.toInt(0);
        t.code = r.toInt(1);
        t.date = r.value(2).toString();
        t.description = r.value(3).toString();
        t.permanent = r.toInt(4) == SanadPermanent;
    }
    return t;
}

AutoSanadChoice ChooseAutoSanad(Database &db, const AutoSanadAsk &ask, const AutoSanadChooser &chooser)
{
    // The read comes before the test for a chooser, so a database failure is reported as such even
    // when there is nobody to ask.
    const ProposalRead read = ProposeAutoSanad(db, ask);
    if (!read.ok)
        return AutoSanadChoice::failedRead(read.failure);
    // An empty chooser counts as "no voucher": PostDocument answers NotChosen, not a failure.
    if (!chooser)
        return AutoSanadChoice{false, 0, AutoSanadText(ask.description)};
    return chooser(read.proposal);
}

AutoSanadHeader GetAutoSanad(Database &db, int source, const QString &documentDate, const AutoSanadChoice &choice,
                             int userId)
{
    // PostDocument calls this with its own guard already open, so this one nests inside it. Each
    // return before the commit leaves the guard uncommitted.
    Transaction tx(db);
    if (!tx.isActive())
        return failedHeader(Sql::stepFailed(db, "BEGIN"));
    AutoSanadHeader out;
    if (choice.voucherId > 0) {
        // Mostly the target is temporary already: one statement, its state
        // checked under the row's lock.
        const DbResult temporary = Sql::firstKept(
            db, QStringLiteral("UPDATE Sanad SET ID_U = ? WHERE ID_S = ? AND BGN = 1 RETURNING Code_S, Date_S"),
            {userId, choice.voucherId});
        if (!temporary)
            return failedHeader(temporary);
        // No row means that the voucher is not temporary or does not exist. That is no error yet;
        // the slower path below finds out which.
        if (temporary.found) {
            out.id = choice.voucherId;
            out.code = temporary.toInt(0);
            out.date = temporary.value(1).toString();
        }
    }
    // An id still at 0 shows that the quick update matched nothing.
    if (choice.voucherId > 0 && out.id == 0) {
        const DbResult stored =
            Sql::firstKept(db, QStringLiteral("SELECT BGN, Code_S FROM Sanad WHERE ID_S = ?"), {choice.voucherId});
        if (!stored)
            return failedHeader(stored);
        if (stored.found) {
            if (stored.toInt(0) == SanadPermanent) {
                out.refusal = PostingRefusal::PermanentTarget;
                return out;
            }
            // Conditional on the state read: a voucher made permanent
            // meanwhile is not touched.
            const DbResult upd = Sql::firstKept(db,
                                                QStringLiteral("UPDATE Sanad SET ID_U = ?, BGN = 1 WHERE ID_S = ? AND "
                                                               "BGN <> 3 RETURNING Date_S"),
                                                {userId, choice.voucherId});
            if (!upd)
                return failedHeader(upd);
            // The voucher was there a moment ago, so an update without a row means it changed in
            // between. The posting stops instead of quietly opening another voucher.
            if (!upd.found) {
                out.refusal = PostingRefusal::PermanentTarget;
                return out;
            }
            out.id = choice.voucherId;
            out.code = stored.toInt(1);
            out.date = upd.value(0).toString();
            // Both flags come from the state read before the update. A definitive voucher sets
            // both; one that another user made temporary after the quick update missed it sets
            // neither, and its older lines are left alone.
            out.reopened = stored.toInt(0) == SanadDefinitive;
            out.stateChanged = stored.toInt(0) != SanadTemporary;
        }
    }
    // Reached with voucher id 0 in the choice, or when the lookup above found no such voucher.
    if (out.id == 0) {
        // A new voucher, also when the chosen one is gone meanwhile.
        const QString insert = QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                              "VALUES (?, ?, ?, ?, 1, ?) ON CONFLICT DO NOTHING");
        DbResult r;
        // The insert is tried inside the number step, so a number counts as taken only once its
        // row is in. ON CONFLICT DO NOTHING turns a clash on a unique key into zero rows instead
        // of an error, which would otherwise spoil the surrounding transaction on databases that
        // abort on errors.
        const TakenNumber no = TakeNextNumber(db, voucherNumbers(), [&](const QVariant &n) {
            return InsertUnlessTaken(db, insert, {n, documentDate, AutoSanadText(choice.description), userId, source},
                                     &r);
        });
        if (!no)
            return failedHeader(NumberFailure(no, r, insert));
        out.code = no.number.toLongLong();
        const DbResult id = Sql::firstKept(db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {out.code});
        // The row was inserted just above, so finding none is treated as a failure too.
        if (!id || !id.found)
            return failedHeader(id);
        out.id = id.toInt();
        out.date = documentDate;
        out.isNew = true;
    }
    if (!tx.commit())
        return failedHeader(Sql::stepFailed(db, "COMMIT"));
    out.ok = true;
    return out;
}

PostingResult PostDocument(Database &db, const PostingRequest &request, const AutoSanadChoice &choice)
{
    // A choice whose reads failed was never made: that is a failure.
    if (choice.readFailed)
        return failedPosting(choice.failure);
    if (!choice.post)
        return refusedPosting(PostingRefusal::NotChosen);
    if (request.documentId <= 0)
        return refusedPosting(PostingRefusal::NoDocument);
    const LineWriter registered = FindLineWriter(request.kind);
    if (!registered)
        return refusedPosting(PostingRefusal::NoWriter);
    // Binds to whichever writer applies without copying it; both outlive the call below.
    const LineWriter &writer = request.writer ? request.writer : registered;
    if (request.agentPair && (request.agentPair->first.accountId <= 0 || request.agentPair->second.accountId <= 0))
        return refusedPosting(PostingRefusal::IncompleteAgentPair);
    const int source = request.kind.source;

    DocumentLines held;
    // Read before the guard opens and handed on to removeDocumentLines, whose line count check
    // covers the gap between this read and the delete.
    const PostingResult movable = readMovableLines(db, request.documentId, source, held);
    if (!movable)
        return movable;
    Transaction tx(db);
    if (!tx.isActive())
        return failedPosting(Sql::stepFailed(db, "BEGIN"));
    DbResult r;

    // The header comes before the removal because its id tells removeDocumentLines which voucher
    // to spare. If voucher 40 holds only this document and is chosen again, it stands empty for a
    // moment and keeps its number; in the other order it would be deleted.
    const AutoSanadHeader header = GetAutoSanad(db, source, request.documentDate, choice, request.userId);
    if (!header.ok) {
        PostingResult refused = refusedPosting(header.refusal);
        // The header step may have been refused or have failed, so both its refusal and its
        // failure are passed on.
        refused.failure = header.failure;
        return refused;
    }
    PostingResult out;
    // Named here because removeDocumentLines skips the target; this also keeps its number from
    // being listed twice.
    if (header.reopened)
        out.reopened << header.code;
    if (!(r = removeDocumentLines(db, request.documentId, source, held, header.id, out)))
        return notRemoved(r, out);

    QList<PostedLine> lines;
    PostingContext context;
    context.voucherId = header.id;
    context.documentId = request.documentId;
    context.kind = request.kind;
    context.lineText = request.lineText;
    context.chosenDescription = choice.description;
    context.userId = request.userId;
    // Points to a local list, so a writer must not keep the context beyond its call.
    context.lines = &lines;
    r = writer(db, context);
    if (!r) {
        // A writer may fail without running a statement; the label gives the report something to
        // name as the failed step.
        if (r.sql.isEmpty())
            r.sql = QStringLiteral("line writer");
        return failedPosting(r);
    }
    // Guards against a writer that answers success after something inside it has already condemned
    // the transaction; going on would only fail at the commit.
    if (db.isRollbackOnly())
        return failedPosting(Sql::stepFailed(db, "COMMIT"));
    // The pair joins after the writer's lines and before the balance check, so it is counted there
    // and stands last in the voucher.
    if (request.agentPair) {
        lines.append({request.agentPair->first, request.agentPair->description});
        lines.append({request.agentPair->second, request.agentPair->description});
    }

    // Debits add and credits subtract: debits of 500 and 300 against a credit of 750 leave 50, and
    // a negative result means too much credit. An empty list sums to 0 and passes.
    qint64 difference = 0;
    for (const PostedLine &l : std::as_const(lines))
        difference += l.line.debit - l.line.credit;
    if (difference != 0) {
        PostingResult refused = refusedPosting(PostingRefusal::Unbalanced);
        refused.difference = difference;
        // The old lines are already deleted at this point; returning without a commit is what
        // brings them back.
        return refused;
    }
    // The new lines carry the target's state (temporary now) and date; its
    // older lines follow only when its state changed.
    if (!(r = insertLines(db, header, source, request.documentId, lines)))
        return failedPosting(r);
    // The older lines must not keep a state that differs from their voucher's. A new or already
    // temporary target skips this extra statement.
    if (header.stateChanged && !(r = SyncLineState(db, header.id)))
        return failedPosting(r);

    if (!tx.commit())
        return failedPosting(Sql::stepFailed(db, "COMMIT"));
    out.ok = true;
    out.voucherId = header.id;
    out.voucherCode = header.code;
    out.newVoucher = header.isNew;
    out.description = AutoSanadText(choice.description);
    return out;
}

// Only the source and document id select the lines, so the variant in `kind` has no effect. A
// document without lines runs through and answers ok.
PostingResult UnpostDocument(Database &db, PostingKind kind, qint64 documentId)
{
    DocumentLines held;
    const PostingResult movable = readMovableLines(db, documentId, kind.source, held);
    if (!movable)
        return movable;
    Transaction tx(db);
    if (!tx.isActive())
        return failedPosting(Sql::stepFailed(db, "BEGIN"));
    PostingResult out;
    DbResult r;
    // Keep id 0 spares no voucher, since there is no target: each one that held the lines is
    // deleted or tidied.
    if (!(r = removeDocumentLines(db, documentId, kind.source, held, 0, out)))
        return notRemoved(r, out);
    if (!tx.commit())
        return failedPosting(Sql::stepFailed(db, "COMMIT"));
    out.ok = true;
    return out;
}

PostingResult Del_SND(Database &db, qint64 documentId, int source)
{
    return UnpostDocument(db, PostingKind{source, 0}, documentId);
}

PostingResult PostDocument(Database &db, const PostingRequest &request, const AutoSanadChooser &chooser)
{
    // The chooser runs while the arguments are evaluated, before the posting opens its guard, so a
    // dialog does not hold that transaction open.
    return PostDocument(db, request, ChooseAutoSanad(db, AskFor(request), chooser));
}
