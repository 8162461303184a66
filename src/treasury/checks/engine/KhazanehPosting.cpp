/*
 * Moves a written treasury voucher into the ledger and reads back where its lines landed. The
 * choice of ledger voucher is made by asking first, and the create and reverse paths turn away a
 * refused choice before they open a transaction. Inside it they write the K_Sanad voucher, post
 * it, and commit through one common end, so a refusal on the way leaves the guard uncommitted.
 * KS_Sanad is the piece that fills the ledger voucher, reading the K_SSanad rows of the same
 * transaction, which is why the voucher must be written before it is posted.
 */
#include "treasury/checks/engine/KhazanehPosting.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/KeptStatements.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QSqlQuery>

namespace {

// Both permanent cases, the chosen voucher and the one holding the old lines, become the single
// Permanent.
KhazanehResult fromPosting(const PostingResult &p)
{
    KhazanehResult r;
    r.posting = p;
    switch (p.refusal) {
    case PostingRefusal::NotChosen:
        r.refusal = KhazanehRefusal::NotChosen;
        break;
    case PostingRefusal::PermanentTarget:
    case PostingRefusal::PermanentDocument:
        r.refusal = KhazanehRefusal::Permanent;
        break;
    case PostingRefusal::Unbalanced:
        r.refusal = KhazanehRefusal::Unbalanced;
        break;
    // Every refusal without its own treasury answer ends here; ok is forced to false so that a
    // DatabaseError cannot carry a failure that reads as success.
    default:
        r.refusal = KhazanehRefusal::DatabaseError;
        r.failure = p.failure;
        r.failure.ok = false;
        break;
    }
    return r;
}

PostingRequest requestFor(qint64 sanadId, const QString &date, bool fresh, int userId)
{
    PostingRequest req;
    req.kind = PostingKind{SourceKhazaneh, 0};
    req.documentId = sanadId;
    req.documentDate = date;
    req.headerText = KhazanehHeaderText();
    req.lookUpExisting = !fresh;
    req.userId = userId;
    return req;
}

// Posts a voucher written in this transaction and fills the result.
KhazanehResult post(Database &db, KhazanehResult written, const QString &date, const AutoSanadChoice &choice,
                    bool fresh, int userId)
{
    const KhazanehResult posted = PostKhazanehSanad(db, written.sanadId, date, choice, fresh, userId);
    if (!posted)
        return posted;
    // Only the posting is taken over: `posted` has no Code_SK, so returning it would lose the
    // number the write step answered.
    written.posting = posted.posting;
    return written;
}

KhazanehResult failedStep(Database &db, const char *step)
{
    return FailedWith<KhazanehResult>(Sql::stepFailed(db, step));
}

} // namespace

AutoSanadChoice AskKhazanehVoucher(Database &db, qint64 sanadId, const QString &date, bool fresh,
                                   const AutoSanadChooser &chooser)
{
    AutoSanadAsk ask;
    ask.source = SourceKhazaneh;
    ask.documentId = sanadId;
    ask.documentDate = date;
    ask.description = KhazanehHeaderText();
    // A new voucher has id 0 and so no earlier ledger lines to look up; with id 42 the lookup runs
    // unless `fresh` is set.
    ask.lookUpExisting = !fresh && sanadId > 0;
    return ChooseAutoSanad(db, ask, chooser);
}

KhazanehResult PostKhazanehSanad(Database &db, qint64 sanadId, const QString &date, const AutoSanadChoice &choice,
                                 bool fresh, int userId)
{
    const PostingResult p = PostDocument(db, requestFor(sanadId, date, fresh, userId), choice);
    if (!p)
        return fromPosting(p);
    KhazanehResult r;
    r.ok = true;
    r.sanadId = sanadId;
    r.posting = p;
    return r;
}

KhazanehResult CreateKhazanehSanad(Database &db, const KhazanehEvent &event, const AutoSanadChoice &choice)
{
    if (!choice.post)
        return KhazanehNotChosen(choice);
    Transaction t(db);
    if (!t.isActive())
        return failedStep(db, "BEGIN");
    const KhazanehResult written = WriteKhazanehSanad(db, event);
    if (!written)
        return written;
    // `fresh` is false because a rewritten voucher may already have ledger lines. The posting is
    // dated with the document date, while the header got event.today.
    return CommitKhazaneh(db, t, post(db, written, event.date, choice, false, event.userId));
}

KhazanehResult CommitKhazaneh(Database &db, Transaction &tx, const KhazanehResult &written)
{
    if (!written)
        return written;
    if (!tx.commit())
        return failedStep(db, "COMMIT");
    return written;
}

KhazanehResult ReverseKhazanehSanad(Database &db, qint64 sanadId, int kind, const QString &date, const QString &text,
                                    int userId, const AutoSanadChoice &choice)
{
    if (!choice.post)
        return KhazanehNotChosen(choice);
    Transaction t(db);
    if (!t.isActive())
        return failedStep(db, "BEGIN");
    const KhazanehResult written = KS_Back(db, sanadId, kind, date, text, userId);
    if (!written)
        return written;
    // written.sanadId is the new reversal, not the `sanadId` being reversed, whose own ledger
    // lines stay. The reversal has just been made, so there is nothing to look up and `fresh` is
    // true.
    return CommitKhazaneh(db, t, post(db, written, date, choice, true, userId));
}

DbResult KS_Sanad(Database &db, const PostingContext &context)
{
    DbResult result;
    result.ok = true;
    if (context.voucherId <= 0)
        return result; // no voucher: no line
    // The rows are gathered first, so that AddSanadLine writes after the read has ended and not
    // from inside its callback.
    QList<QPair<AutoLine, QString>> lines;
    const DbResult read = Sql::forEachKept(
        db,
        QStringLiteral("SELECT ID_H, ID_SFH, ID_Pr, ID_Hz, Bed, Bes, Sharh FROM K_SSanad WHERE ID_SK = ? "
                       "ORDER BY ID_SSK"),
        {context.documentId}, [&](const QSqlQuery &q) {
            AutoLine l;
            l.accountId = q.value(0).toLongLong();
            l.sarfaslLinkId = q.value(1).toLongLong();
            l.projectId = q.value(2).toLongLong();
            l.costCentreId = q.value(3).toLongLong();
            l.debit = q.value(4).toLongLong();
            l.credit = q.value(5).toLongLong();
            lines.append({l, q.value(6).toString()});
            return true;
        });
    if (!read)
        return read;
    for (const auto &[line, text] : std::as_const(lines)) {
        const DbResult w = AddSanadLine(db, context, line, text);
        if (!w)
            return w;
    }
    return result;
}

DbResult ReadKhazanehVoucherState(Database &db, qint64 sanadId, KhazanehVoucherState *state)
{
    const DbResult lines = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM K_SSanad WHERE ID_SK = ?"), {sanadId});
    if (!lines)
        return lines;
    state->lines = int(lines.toInt());
    const DbResult ledger = Sql::first(db,
                                       QStringLiteral("SELECT s.ID_S, s.Code_S, s.BGN FROM SSanad l "
                                                      "JOIN Sanad s ON s.ID_S = l.ID_S "
                                                      "WHERE l.Source = ? AND l.ID_SA = ? ORDER BY s.BGN DESC"),
                                       {SourceKhazaneh, sanadId});
    if (!ledger)
        return ledger;
    // `found` is false for a voucher not posted yet, and the returned read is still a success:
    // callers test the result, not `found`. If the lines stood in several ledger vouchers, the
    // highest BGN would be the one shown.
    state->ledgerId = ledger.toInt(0);
    state->ledgerCode = ledger.toInt(1);
    state->permanent = ledger.found && ledger.toInt(2) == SanadPermanent;
    return ledger;
}
