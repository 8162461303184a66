#include "ledger/vouchers/engine/Posting.h"

#include "core/NextNumber.h"

#include <QSqlQuery>
#include <map>
#include <utility>

namespace {

std::map<std::pair<int, int>, LineWriter> &writers()
{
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

DbResult failedBegin(Database &db)
{
    DbResult r;
    r.error = db.lastError();
    r.sql = QStringLiteral("BEGIN");
    return r;
}

DbResult failedCommit(Database &db)
{
    DbResult r;
    r.error = db.lastError().isValid() ? db.lastError() : db.sql().lastError();
    r.sql = QStringLiteral("COMMIT");
    return r;
}

PostingResult refusedPosting(PostingRefusal why)
{
    PostingResult p;
    p.refusal = why;
    return p;
}

PostingResult failedPosting(const DbResult &r)
{
    PostingResult p;
    p.refusal = PostingRefusal::DatabaseError;
    p.failure = r;
    return p;
}

AutoSanadHeader failedHeader(const DbResult &r)
{
    AutoSanadHeader h;
    h.refusal = PostingRefusal::DatabaseError;
    h.failure = r;
    return h;
}

} // namespace

void RegisterLineWriter(int source, LineWriter writer)
{
    RegisterLineWriter(PostingKind{source, 0}, std::move(writer));
}

void RegisterLineWriter(PostingKind kind, LineWriter writer)
{
    writers()[{kind.source, kind.variant}] = std::move(writer);
}

LineWriter FindLineWriter(PostingKind kind)
{
    const auto it = writers().find({kind.source, kind.variant});
    return it == writers().end() ? LineWriter() : it->second;
}

void UnregisterLineWriter(PostingKind kind)
{
    writers().erase({kind.source, kind.variant});
}

DbResult AddSanadLine(Database &db, const PostingContext &context, const AutoLine &line, const QString &description)
{
    return AddSanadLinePair(db, context.voucherId, context.kind.source, description, context.documentId, line,
                            AutoLine{});
}

AutoSanadChooser NewVoucherChooser()
{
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
    return programChooser() ? programChooser() : ProposalChooser();
}

QString AutoSanadText(const QString &description)
{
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

ProposalRead ProposeAutoSanad(Database &db, const AutoSanadAsk &ask)
{
    ProposalRead out;
    AutoSanadProposal &p = out.proposal;
    p.source = ask.source;
    p.documentId = ask.documentId;
    p.documentDate = ask.documentDate;
    p.description = AutoSanadText(ask.description);
    if (ask.lookUpExisting && ask.documentId > 0) {
        const DbResult current = FindAutoSanad(db, ask.documentId, ask.source);
        if (!current) {
            out.failure = current;
            return out;
        }
        p.currentVoucherId = current.toInt();
    }
    // A permanent voucher takes no lines, so it is never proposed.
    const DbResult latest = Sql::first(db,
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
    const ProposalRead read = ProposeAutoSanad(db, ask);
    if (!read.ok)
        return AutoSanadChoice::failedRead(read.failure);
    if (!chooser)
        return AutoSanadChoice{false, 0, AutoSanadText(ask.description)};
    return chooser(read.proposal);
}

AutoSanadHeader GetAutoSanad(Database &db, int source, const QString &documentDate, const AutoSanadChoice &choice,
                             int userId)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedHeader(failedBegin(db));
    AutoSanadHeader out;
    if (choice.voucherId > 0) {
        const DbResult stored =
            Sql::first(db, QStringLiteral("SELECT BGN, Code_S FROM Sanad WHERE ID_S = ?"), {choice.voucherId});
        if (!stored)
            return failedHeader(stored);
        if (stored.found) {
            if (stored.toInt(0) == SanadPermanent) {
                out.refusal = PostingRefusal::PermanentTarget;
                return out;
            }
            // Conditional on the state read: a voucher made permanent
            // meanwhile is not touched.
            const DbResult upd = Sql::exec(db,
                                           QStringLiteral("UPDATE Sanad SET ID_U = ?, BGN = 1 WHERE ID_S = ? AND "
                                                          "BGN <> 3"),
                                           {userId, choice.voucherId});
            if (!upd)
                return failedHeader(upd);
            if (upd.rowsAffected != 1) {
                out.refusal = PostingRefusal::PermanentTarget;
                return out;
            }
            out.id = choice.voucherId;
            out.code = stored.toInt(1);
        }
    }
    if (out.id == 0) {
        // A new voucher, also when the chosen one is gone meanwhile.
        const QString insert = QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                              "VALUES (?, ?, ?, ?, 1, ?) ON CONFLICT DO NOTHING");
        DbResult r;
        const TakenNumber no = TakeNextNumber(db, voucherNumbers(), [&](const QVariant &n) {
            return InsertUnlessTaken(db, insert, {n, documentDate, AutoSanadText(choice.description), userId, source},
                                     &r);
        });
        if (!no) {
            if (r.ok) {
                r.ok = false;
                r.sql = insert;
            }
            return failedHeader(r);
        }
        out.code = no.number.toLongLong();
        const DbResult id = Sql::first(db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {out.code});
        if (!id || !id.found)
            return failedHeader(id);
        out.id = id.toInt();
        out.isNew = true;
    }
    if (!tx.commit())
        return failedHeader(failedCommit(db));
    out.ok = true;
    return out;
}

PostingResult PostDocument(Database &db, const PostingRequest &request, const AutoSanadChoice &choice)
{
    if (!choice.post)
        return refusedPosting(PostingRefusal::NotChosen);
    if (request.documentId <= 0)
        return refusedPosting(PostingRefusal::NoDocument);
    const LineWriter writer = FindLineWriter(request.kind);
    if (!writer)
        return refusedPosting(PostingRefusal::NoWriter);
    const int source = request.kind.source;

    Transaction tx(db);
    if (!tx.isActive())
        return failedPosting(failedBegin(db));

    // The vouchers that hold the document's lines now; none may be permanent.
    QList<qint64> previous;
    bool inPermanent = false;
    const DbResult old = Sql::forEach(
        db,
        QStringLiteral("SELECT DISTINCT SSanad.ID_S, Sanad.BGN FROM SSanad INNER JOIN Sanad ON Sanad.ID_S = "
                       "SSanad.ID_S WHERE SSanad.ID_SA = ? AND SSanad.Source = ?"),
        {request.documentId, source}, [&](const QSqlQuery &q) {
            previous << q.value(0).toLongLong();
            inPermanent = inPermanent || q.value(1).toInt() == SanadPermanent;
            return true;
        });
    if (!old)
        return failedPosting(old);
    if (inPermanent)
        return refusedPosting(PostingRefusal::PermanentDocument);

    const AutoSanadHeader header = GetAutoSanad(db, source, request.documentDate, choice, request.userId);
    if (!header.ok) {
        PostingResult r = refusedPosting(header.refusal);
        r.failure = header.failure;
        return r;
    }

    DbResult r = ClearDocMachs(db, request.documentId, source);
    if (!r)
        return failedPosting(r);
    r = Sql::exec(db, QStringLiteral("DELETE FROM SSanad WHERE ID_SA = ? AND Source = ?"),
                  {request.documentId, source});
    if (!r)
        return failedPosting(r);

    PostingContext context;
    context.voucherId = header.id;
    context.documentId = request.documentId;
    context.kind = request.kind;
    context.lineText = request.lineText;
    context.chosenDescription = choice.description;
    context.userId = request.userId;
    context.options = request.options;
    r = writer(db, context);
    if (!r) {
        if (r.sql.isEmpty())
            r.sql = QStringLiteral("line writer");
        return failedPosting(r);
    }
    if (db.isRollbackOnly())
        return failedPosting(failedCommit(db));

    if (request.agentPair) {
        r = AddSanadLinePair(db, header.id, source, request.agentPair->description, request.documentId,
                             request.agentPair->first, request.agentPair->second);
        if (!r)
            return failedPosting(r);
    }

    // The vouchers the document left: empty ones go, the others changed and
    // go back to temporary.
    for (const qint64 v : previous) {
        if (v == header.id)
            continue;
        const DbResult left = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {v});
        if (!left)
            return failedPosting(left);
        r = left.toInt() == 0 ? Sql::exec(db, QStringLiteral("DELETE FROM Sanad WHERE ID_S = ?"), {v})
                              : Sql::exec(db, QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S = ?"), {v});
        if (!r)
            return failedPosting(r);
    }

    if (!tx.commit())
        return failedPosting(failedCommit(db));
    PostingResult out;
    out.ok = true;
    out.voucherId = header.id;
    out.voucherCode = header.code;
    out.newVoucher = header.isNew;
    out.description = AutoSanadText(choice.description);
    return out;
}

PostingResult PostDocument(Database &db, const PostingRequest &request, const AutoSanadChooser &chooser)
{
    return PostDocument(db, request, ChooseAutoSanad(db, AskFor(request), chooser));
}
