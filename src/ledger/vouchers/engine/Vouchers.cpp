/*
 * Stores, deletes and unmatches ledger vouchers, and answers small questions about them. A save
 * runs as a chain inside one transaction: the header row comes first and yields the voucher id,
 * then document lines are compared, the lines are rewritten, and a last step aligns the lines with
 * the header and tests the balance. Steps report through VoucherSave, which is false for a broken
 * rule as well as for a failed statement, so the chain stops at the first problem and returns
 * before the commit. Matching groups link lines through SSanad.Mach, and dissolving one takes two
 * helpers in a fixed order, shared by saving, deleting and the clearing functions.
 */
#include "ledger/vouchers/engine/Vouchers.h"

#include "core/KeptStatements.h"
#include "core/NextNumber.h"
#include "core/UserRights.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Zero ids are stored as null.
QVariant nullIfZero(qint64 v)
{
    return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v);
}

// Takes the connection's own error when it has one, otherwise that of the underlying sql handle.
// ok is left at its default, which callers read as failure.
DbResult failedCommit(Database &db)
{
    DbResult r;
    r.error = db.lastError().isValid() ? db.lastError() : db.sql().lastError();
    r.sql = QStringLiteral("COMMIT");
    return r;
}

DbResult failedBegin(Database &db)
{
    DbResult r;
    r.error = db.lastError();
    r.sql = QStringLiteral("BEGIN");
    return r;
}

DbResult done()
{
    DbResult r;
    r.ok = true;
    return r;
}

// A rule was broken and no statement failed, so `failure` stays empty. failedSave is the
// counterpart: it sets DatabaseError and carries the failed result.
VoucherSave refused(VoucherRefusal why)
{
    VoucherSave s;
    s.refusal = why;
    return s;
}

VoucherSave failedSave(const DbResult &r)
{
    VoucherSave s;
    s.refusal = VoucherRefusal::DatabaseError;
    s.failure = r;
    return s;
}

// The distinct non-null values of the first column of a read.
bool collectIds(Database &db, const QString &sql, const QVariantList &values, QList<qint64> &out, DbResult &r)
{
    // Zero is dropped along with null, since a zero id means "none". The order of first appearance
    // is kept: rows 5, null, 0, 5, 7 append 5 and 7. `out` is not cleared here, so callers pass an
    // empty list.
    r = Sql::forEach(db, sql, values, [&](const QSqlQuery &q) {
        const qint64 v = q.value(0).toLongLong();
        if (!q.value(0).isNull() && v != 0 && !out.contains(v))
            out << v;
        return true;
    });
    return r.ok;
}

// Clears the lines of each group; their HS_Mach rows are removed later by
// dropGroups, once no line points at them any more.
DbResult unmatchLines(Database &db, const QList<qint64> &groups)
{
    // Lines are found by group alone, so members lying in other vouchers are cleared too. An empty
    // list runs no statement and counts as success.
    for (const qint64 g : groups) {
        const DbResult r = Sql::exec(db, QStringLiteral("UPDATE SSanad SET Mach = NULL WHERE Mach = ?"), {g});
        if (!r)
            return r;
    }
    return done();
}

DbResult dropGroups(Database &db, const QList<qint64> &groups)
{
    for (const qint64 g : groups) {
        const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM HS_Mach WHERE Mach = ?"), {g});
        if (!r)
            return r;
    }
    return done();
}

// A line is written with its voucher's state and date (see SyncLineState).
const QString InsertLine = QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, "
                                          "Source, Mach, ID_SA, BGN_SS, Date_SS) "
                                          "SELECT s.ID_S, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, s.BGN, s.Date_S FROM Sanad s "
                                          "WHERE s.ID_S = ?");

// Writes one line (InsertLine's values, the voucher last); a voucher that is
// not there fails as the foreign key would.
DbResult insertLine(Database &db, const QVariantList &values)
{
    // The INSERT selects from Sanad, so an unknown voucher id yields zero rows and no SQL error.
    // The row count is the sign of it, and it is turned into an error here; db is told separately
    // because the statement itself succeeded.
    DbResult r = Sql::exec(db, InsertLine, values);
    if (r && r.rowsAffected != 1) {
        r.ok = false;
        r.sql = InsertLine;
        r.error = QSqlError(QStringLiteral("no voucher for the line"), QString(), QSqlError::StatementError);
        db.noteFailure();
    }
    return r;
}

// Success of a single step. The voucher's id and number do not travel in this value but in the
// `out` that updateHeader and insertHeader fill.
VoucherSave stepDone()
{
    VoucherSave s;
    s.ok = true;
    return s;
}

// The rows the save writes: those with an account.
QList<VoucherLine> filledLines(const QList<VoucherLine> &lines)
{
    // The order of the rows is kept, because writeLines stores them in the order given here.
    QList<VoucherLine> real;
    for (const VoucherLine &l : lines)
        if (l.accountId > 0)
            real << l;
    return real;
}

// What the typed voucher alone decides, before anything is read.
VoucherRefusal checkVoucher(const VoucherHeader &header, const QList<VoucherLine> &real, bool linesChanged,
                            const PeriodDates &period)
{
    // The first test that fails gives the answer. With linesChanged false the lines are not looked
    // at, so a header-only save can pass an empty list.
    if (linesChanged && real.isEmpty())
        return VoucherRefusal::NoLines;
    if (header.code < 1)
        return VoucherRefusal::BadNumber;
    // A temporary voucher may be out of balance: debit 500 against credit 300 passes at state 1
    // and is refused at state 2 or 3.
    if (linesChanged && header.state > SanadTemporary && TotalsOf(real).difference() != 0)
        return VoucherRefusal::Unbalanced;
    if (IsDateInDore(header.date, period) != DateInPeriod::Inside)
        return VoucherRefusal::OutsidePeriod;
    return VoucherRefusal::None;
}

// The order must match the columns after Code_S in both header statements: Date_S, Sharh_S, ID_U,
// BGN, Source. Source is fixed, so a header saved here takes SourceLedger whatever it held before.
QVariantList headerFields(const VoucherHeader &header)
{
    return {header.date, header.description, header.userId, header.state, SourceLedger};
}

// A stored voucher that may change: still there and not permanent. `stored`
// receives its state and number.
VoucherSave changeable(Database &db, qint64 voucherId, DbResult *stored)
{
    *stored = Sql::first(db, QStringLiteral("SELECT BGN, Code_S FROM Sanad WHERE ID_S = ?"), {voucherId});
    if (!*stored)
        return failedSave(*stored);
    if (!stored->found)
        return refused(VoucherRefusal::NotFound);
    // Column 0 is BGN. Code_S waits in column 1 for DeleteVoucher, which reports the number after
    // the row is gone.
    if (stored->toInt() == SanadPermanent)
        return refused(VoucherRefusal::Permanent);
    return stepDone();
}

// A stored voucher: it may change and its number is not another's.
VoucherSave updateHeader(Database &db, const VoucherHeader &header, VoucherSave *out)
{
    // The stored state decides, not header.state: a save may make a voucher permanent, but may not
    // alter one that already is.
    DbResult stored;
    if (const VoucherSave step = changeable(db, header.id, &stored); !step)
        return step;
    // The voucher's own row is left out of the count, so saving under its present number is no
    // clash. A number held by another voucher is refused here, whereas a new voucher would be
    // moved to a free one.
    const DbResult other = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Code_S = ? AND ID_S <> ?"),
                                      {header.code, header.id});
    if (!other)
        return failedSave(other);
    if (other.toInt() > 0)
        return refused(VoucherRefusal::NumberTaken);
    const DbResult upd = Sql::exec(db,
                                   QStringLiteral("UPDATE Sanad SET Code_S = ?, Date_S = ?, Sharh_S = ?, ID_U = ?, "
                                                  "BGN = ?, Source = ? WHERE ID_S = ?"),
                                   QVariantList{header.code} + headerFields(header) + QVariantList{header.id});
    if (!upd)
        return failedSave(upd);
    out->id = header.id;
    out->code = header.code;
    return stepDone();
}

// A new voucher: the typed number when free, else the next free one.
VoucherSave insertHeader(Database &db, const VoucherHeader &header, VoucherSave *out)
{
    const QVariantList fields = headerFields(header);
    // With ON CONFLICT DO NOTHING a number in use raises no error, so another number can be tried
    // in the same transaction.
    const QString insert = QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                          "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    out->code = header.code;
    DbResult r;
    const NumberInsert typed = InsertUnlessTaken(db, insert, QVariantList{header.code} + fields, &r);
    if (typed == NumberInsert::Failed)
        return failedSave(r);
    if (typed == NumberInsert::Taken) {
        // The search begins just above the typed number: when 12 is taken, rule.first is 13. Each
        // try binds the same header fields after the number.
        NumberRule rule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), QString(), {}};
        rule.first = header.code + 1;
        const TakenNumber no = TakeNextNumber(
            db, rule, [&](const QVariant &n) { return InsertUnlessTaken(db, insert, QVariantList{n} + fields, &r); });
        if (!no)
            return failedSave(NumberFailure(no, r, insert));
        out->code = no.number.toLongLong();
        out->renumbered = true;
    }
    // The id is read back by the number just stored; without it the following steps could not
    // attach lines to the voucher.
    const DbResult id = Sql::first(db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {out->code});
    if (!id || !id.found)
        return failedSave(id);
    out->id = id.toInt();
    return stepDone();
}

// What a document wrote into a line of it and only the document changes:
// everything but the description and the matching group.
struct DocumentLineKey
{
    // Keys are built by position, so the field order here must match both keyOf and the column
    // order of the SELECT in keepsDocumentLines.
    int source = 0;
    qint64 documentId = 0, accountId = 0, sarfaslLinkId = 0, projectId = 0, costCentreId = 0, debit = 0, credit = 0;
    bool operator==(const DocumentLineKey &) const = default;
};

// A source of 0 or less counts as SourceLedger, the same rule writeLines applies when it stores a
// line. If the two differed, an untouched line would compare as changed.
DocumentLineKey keyOf(const VoucherLine &l)
{
    return {l.source > 0 ? l.source : SourceLedger,
            l.documentId,
            l.accountId,
            l.sarfaslLinkId,
            l.projectId,
            l.costCentreId,
            l.debit,
            l.credit};
}

// The lines of documents stay as their documents wrote them: each stored
// one must come back unchanged, and no line may claim a document it was not
// written by. Only the document's own posting changes or removes them.
VoucherSave keepsDocumentLines(Database &db, qint64 voucherId, const QList<VoucherLine> &real)
{
    // Stored and given lines are compared as multisets on DocumentLineKey: position does not
    // matter, but two identical stored lines need two identical given ones.
    QList<DocumentLineKey> stored;
    const DbResult read = Sql::forEach(
        db,
        QStringLiteral("SELECT Source, ID_SA, ID_H, ID_SFH, ID_Pr, ID_Hz, Bed, Bes FROM SSanad "
                       "WHERE ID_S = ? AND ID_SA IS NOT NULL AND ID_SA <> 0 ORDER BY ID_SS"),
        {voucherId}, [&](const QSqlQuery &q) {
            // Null link, project and cost centre columns read as 0, which is how a VoucherLine
            // expresses "none", so the two sides compare equal.
            stored << DocumentLineKey{q.value(0).toInt(),      q.value(1).toLongLong(), q.value(2).toLongLong(),
                                      q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toLongLong(),
                                      q.value(6).toLongLong(), q.value(7).toLongLong()};
            return true;
        });
    if (!read)
        return failedSave(read);
    QList<DocumentLineKey> given, missing;
    for (const VoucherLine &l : real)
        if (l.documentId != 0)
            given << keyOf(l);
    // Each stored key strikes out one equal given key. What stays in `given` claims a document
    // without an equal stored line; what lands in `missing` was left out or altered.
    for (const DocumentLineKey &k : stored)
        if (!given.removeOne(k))
            missing << k;
    // Decides between dropped and changed. A stored line of document 7 with debit 100 that comes
    // back with debit 120 leaves one entry in each list, both for document 7, so the answer is
    // ChangesDocumentLine. Had no leftover line named that document, it would be
    // DropsDocumentLine.
    for (const DocumentLineKey &k : missing) {
        const auto sameDocument = [&](const DocumentLineKey &g) {
            return g.source == k.source && g.documentId == k.documentId;
        };
        if (std::none_of(given.cbegin(), given.cend(), sameDocument))
            return refused(VoucherRefusal::DropsDocumentLine);
    }
    // A leftover in `given` is enough to refuse, even when nothing stored is missing: a line has
    // been given a document that did not write it.
    if (!missing.isEmpty() || !given.isEmpty())
        return refused(VoucherRefusal::ChangesDocumentLine);
    return stepDone();
}

// The lines rewritten in order. Every group to dissolve is gathered before
// anything is written: the groups of deleted lines, of edited lines, and of
// stored lines whose group no written line keeps.
VoucherSave writeLines(Database &db, qint64 voucherId, const QList<VoucherLine> &real,
                       const QList<qint64> &deletedGroups)
{
    QList<qint64> stored, storedGroups, keptGroups, groups;
    DbResult r;
    // The ID_SS order fixes which stored row each written line will take over further down.
    if (!collectIds(db, QStringLiteral("SELECT ID_SS FROM SSanad WHERE ID_S = ? ORDER BY ID_SS"), {voucherId}, stored,
                    r))
        return failedSave(r);
    if (!collectIds(db, QStringLiteral("SELECT DISTINCT Mach FROM SSanad WHERE ID_S = ? AND Mach IS NOT NULL"),
                    {voucherId}, storedGroups, r))
        return failedSave(r);
    for (const qint64 g : deletedGroups)
        if (g > 0 && !groups.contains(g))
            groups << g;
    for (const VoucherLine &l : real)
        if (l.matchGroup > 0 && l.dissolveMatch && !groups.contains(l.matchGroup))
            groups << l.matchGroup;
    // Groups already marked for dissolving are not counted as kept. With stored groups 4 and 5 and
    // written lines that carry only 4, unedited, the list gets 4 and the next loop adds 5 to the
    // groups to dissolve. Repeats here do no harm, as only membership is asked.
    for (const VoucherLine &l : real)
        if (l.matchGroup > 0 && !groups.contains(l.matchGroup))
            keptGroups << l.matchGroup;
    for (const qint64 g : storedGroups)
        if (!keptGroups.contains(g) && !groups.contains(g))
            groups << g;

    if (!(r = unmatchLines(db, groups)))
        return failedSave(r);
    int next = 0;
    for (const VoucherLine &l : real) {
        // A written line may still carry the number of a dissolved group. Writing it back would
        // tie the line to a group whose row is deleted at the end of this function.
        const qint64 group = groups.contains(l.matchGroup) ? 0 : l.matchGroup;
        const QVariantList values = {voucherId,
                                     l.accountId,
                                     l.description,
                                     l.debit,
                                     l.credit,
                                     nullIfZero(l.sarfaslLinkId),
                                     nullIfZero(l.projectId),
                                     nullIfZero(l.costCentreId),
                                     l.source > 0 ? l.source : SourceLedger,
                                     nullIfZero(group),
                                     nullIfZero(l.documentId)};
        // Stored rows are overwritten before any are inserted. With 3 stored and 5 given lines, 3
        // rows are updated and 2 inserted; with 5 stored and 3 given, the last 2 are deleted
        // below. An ID_SS therefore belongs to a position in the voucher, not to a particular
        // content.
        if (next < stored.size()) {
            r = Sql::exec(db,
                          QStringLiteral("UPDATE SSanad SET ID_S = ?, ID_H = ?, Sharh = ?, Bed = ?, Bes = ?, "
                                         "ID_SFH = ?, ID_Pr = ?, ID_Hz = ?, Source = ?, Mach = ?, ID_SA = ? "
                                         "WHERE ID_SS = ?"),
                          values + QVariantList{stored.at(next)});
            ++next;
        } else {
            // `values` starts with the voucher id, as the UPDATE wants it, while InsertLine takes
            // it last, so the first value is moved to the end.
            r = insertLine(db, values.mid(1) + values.mid(0, 1));
        }
        if (!r)
            return failedSave(r);
    }
    for (; next < stored.size(); ++next) {
        if (!(r = Sql::exec(db, QStringLiteral("DELETE FROM SSanad WHERE ID_SS = ?"), {stored.at(next)})))
            return failedSave(r);
    }
    if (!(r = dropGroups(db, groups)))
        return failedSave(r);
    return stepDone();
}

// The lines take the header's state and date; a definitive or permanent
// voucher must balance on the stored lines, also when only the header
// changed.
VoucherSave settleState(Database &db, qint64 voucherId, int state)
{
    // Reused rows were updated without BGN_SS and Date_SS, and a header-only save touches no line
    // at all, so the copies on the lines can be out of date at this point.
    if (const DbResult synced = SyncLineState(db, voucherId); !synced)
        return failedSave(synced);
    if (state <= SanadTemporary)
        return stepDone();
    // COALESCE turns the null sum of a voucher without lines into 0, so the difference is always a
    // number.
    const DbResult sums = Sql::first(
        db, QStringLiteral("SELECT COALESCE(SUM(Bed), 0) - COALESCE(SUM(Bes), 0) FROM SSanad WHERE ID_S = ?"),
        {voucherId});
    if (!sums)
        return failedSave(sums);
    if (sums.toInt() != 0)
        return refused(VoucherRefusal::Unbalanced);
    return stepDone();
}

} // namespace

// Codes 30, 31 and 38 share one name, as do 66 and 67, so a name cannot be turned back into its
// code.
QString Noe_Send(int source)
{
    switch (source) {
    case 10:
        return QStringLiteral("خزانه");
    case 20:
        return QStringLiteral("صندوق");
    case 30:
    case 31:
    case 38:
        return QStringLiteral("انبار");
    case 40:
        return QStringLiteral("خدمات");
    case 66:
    case 67:
        return QStringLiteral("بيمه");
    case 90:
        return QStringLiteral("مالي");
    default:
        return QString();
    }
}

QString Noe_Sanad(int state)
{
    switch (state) {
    case SanadTemporary:
        return QStringLiteral("موقت");
    case SanadDefinitive:
        return QStringLiteral("قطعي");
    case SanadPermanent:
        return QStringLiteral("دائم");
    default:
        return QString();
    }
}

VoucherLine CopiedLine(const VoucherLine &original)
{
    // Starting from a full copy means that any field not reset below is carried over. The document
    // id has to go, or keepsDocumentLines would find a claim with no stored line behind it and
    // refuse the save.
    VoucherLine copy = original;
    copy.source = SourceLedger;
    copy.documentId = 0;
    copy.matchGroup = 0;
    copy.dissolveMatch = false;
    return copy;
}

VoucherTotals TotalsOf(const QList<VoucherLine> &lines)
{
    VoucherTotals t;
    for (const VoucherLine &l : lines) {
        // The same rule as in filledLines, so totals taken over raw rows agree with those of the
        // lines that get written.
        if (l.accountId <= 0)
            continue;
        t.debit += l.debit;
        t.credit += l.credit;
    }
    return t;
}

VoucherSave SaveVoucher(Database &db, const VoucherHeader &header, const QList<VoucherLine> &lines, bool linesChanged,
                        const QList<qint64> &deletedGroups, const PeriodDates &period)
{
    const QList<VoucherLine> real = filledLines(lines);
    if (const VoucherRefusal why = checkVoucher(header, real, linesChanged, period); why != VoucherRefusal::None)
        return refused(why);
    Transaction tx(db);
    if (!tx.isActive())
        return failedSave(failedBegin(db));
    VoucherSave out;
    // An id above 0 selects the stored voucher; anything else makes a new one. Both paths fill
    // out.id, which the remaining steps work on.
    VoucherSave step = header.id > 0 ? updateHeader(db, header, &out) : insertHeader(db, header, &out);
    if (!step)
        return step;
    // The comparison must come before writeLines, which overwrites the rows it reads. For a new
    // voucher nothing is stored yet, so a line that names a document is refused.
    if (linesChanged) {
        if (!(step = keepsDocumentLines(db, out.id, real)))
            return step;
        if (!(step = writeLines(db, out.id, real, deletedGroups)))
            return step;
    }
    if (!(step = settleState(db, out.id, header.state)))
        return step;
    if (!tx.commit())
        return failedSave(failedCommit(db));
    out.ok = true;
    return out;
}

VoucherSave DeleteVoucher(Database &db, qint64 voucherId)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedSave(failedBegin(db));
    DbResult stored;
    if (const VoucherSave step = changeable(db, voucherId, &stored); !step)
        return step;
    // Counted before anything is written. A single line with a document id is enough to refuse the
    // whole delete.
    const DbResult autoLines = Sql::first(
        db, QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND ID_SA IS NOT NULL AND ID_SA <> 0"),
        {voucherId});
    if (!autoLines)
        return failedSave(autoLines);
    if (autoLines.toInt() > 0)
        return refused(VoucherRefusal::HoldsAutoLines);

    // The groups have to be read while the lines still exist; afterwards nothing would tell which
    // groups they belonged to.
    QList<qint64> groups;
    DbResult r;
    if (!collectIds(db, QStringLiteral("SELECT DISTINCT Mach FROM SSanad WHERE ID_S = ? AND Mach IS NOT NULL"),
                    {voucherId}, groups, r))
        return failedSave(r);
    if (!(r = unmatchLines(db, groups)))
        return failedSave(r);
    // Lines go before their header, since they refer to it through ID_S.
    if (!(r = Sql::exec(db, QStringLiteral("DELETE FROM SSanad WHERE ID_S = ?"), {voucherId})))
        return failedSave(r);
    if (!(r = dropGroups(db, groups)))
        return failedSave(r);
    if (!(r = Sql::exec(db, QStringLiteral("DELETE FROM Sanad WHERE ID_S = ?"), {voucherId})))
        return failedSave(r);
    if (!tx.commit())
        return failedSave(failedCommit(db));
    VoucherSave out;
    out.ok = true;
    out.id = voucherId;
    out.code = stored.toInt(1);
    return out;
}

DbResult ClearMach(Database &db, qint64 group)
{
    // A group of 0 or less means "unmatched", so there is nothing to dissolve and no transaction
    // is started.
    if (group <= 0)
        return done();
    Transaction tx(db);
    if (!tx.isActive())
        return failedBegin(db);
    DbResult r = unmatchLines(db, {group});
    if (!r)
        return r;
    if (!(r = dropGroups(db, {group})))
        return r;
    if (!tx.commit())
        return failedCommit(db);
    return done();
}

DbResult ClearDocMachs(Database &db, qint64 documentId, int source)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedBegin(db);
    // Groups are found through the document but dissolved whole: lines of other documents or
    // vouchers matched with it become unmatched too.
    QList<qint64> groups;
    DbResult r;
    if (!collectIds(
            db, QStringLiteral("SELECT DISTINCT Mach FROM SSanad WHERE ID_SA = ? AND Source = ? AND Mach IS NOT NULL"),
            {documentId, source}, groups, r))
        return r;
    if (!(r = unmatchLines(db, groups)))
        return r;
    if (!(r = dropGroups(db, groups)))
        return r;
    if (!tx.commit())
        return failedCommit(db);
    return done();
}

DbResult AddSanadLinePair(Database &db, qint64 voucherId, int source, const QString &description, qint64 documentId,
                          const AutoLine &first, const AutoLine &second)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedBegin(db);
    // Walking over addresses lets the loop recognise the second line by identity. The first line
    // is written whatever its account.
    for (const AutoLine *l : {&first, &second}) {
        if (l == &second && second.accountId <= 0)
            break;
        // The values follow InsertLine's order with the voucher last. Mach is bound as null, so an
        // added line starts in no matching group.
        const DbResult r = insertLine(db, {l->accountId, description, l->debit, l->credit, nullIfZero(l->sarfaslLinkId),
                                           nullIfZero(l->projectId), nullIfZero(l->costCentreId), source, nullIfZero(0),
                                           nullIfZero(documentId), voucherId});
        if (!r)
            return r;
    }
    if (!tx.commit())
        return failedCommit(db);
    return done();
}

QString VoucherListSql(const QString &terms)
{
    // The LEFT JOIN keeps a voucher in the list even when H_L_Sanad has no row for it. `terms` is
    // pasted in behind the WHERE condition, so an empty one leaves a complete statement.
    return QStringLiteral("SELECT S.Name_Send, S.Name_S, S.Bes_S, S.Bed_S, S.Count_S, SS.Sharh_S, "
                          "SS.Date_S, SS.Code_S, SS.ID_S, 1 AS Radif "
                          "FROM Sanad SS LEFT JOIN H_L_Sanad S ON S.ID_S = SS.ID_S "
                          "WHERE SS.BGN <> 9") +
           terms + QStringLiteral(" ORDER BY SS.Code_S");
}

DbResult SyncLineState(Database &db, qint64 voucherId)
{
    // The null tests are needed because `<>` against null is not true in SQL: lines that never
    // received a state or date would otherwise be passed over.
    QString sql = QStringLiteral("UPDATE SSanad SET BGN_SS = s.BGN, Date_SS = s.Date_S FROM Sanad s "
                                 "WHERE s.ID_S = SSanad.ID_S AND (SSanad.BGN_SS IS NULL OR SSanad.BGN_SS <> s.BGN OR "
                                 "SSanad.Date_SS IS NULL OR SSanad.Date_SS <> s.Date_S)");
    QVariantList values;
    if (voucherId > 0) {
        sql += QStringLiteral(" AND SSanad.ID_S = ?");
        values << voucherId;
    }
    return Sql::exec(db, sql, values);
}

DbResult FindAutoSanad(Database &db, qint64 documentId, int source)
{
    // Should a document's lines lie in more than one voucher, the line with the lowest ID_SS
    // decides which is returned.
    return Sql::firstKept(
        db, QStringLiteral("SELECT ID_S FROM SSanad WHERE ID_SA = ? AND Source = ? ORDER BY ID_SS LIMIT 1"),
        {documentId, source});
}

GuardAnswer IsSanadDaem(Database &db, qint64 voucherId, qint64 *code)
{
    const DbResult r = Sql::first(db, QStringLiteral("SELECT BGN, Code_S FROM Sanad WHERE ID_S = ?"), {voucherId});
    if (!r)
        return GuardAnswer::Failed;
    if (code)
        *code = r.toInt(1);
    // A voucher that is not found counts as not permanent; whether it exists is a separate
    // question for the caller.
    return r.found && r.toInt() == SanadPermanent ? GuardAnswer::Blocked : GuardAnswer::Allowed;
}

bool WarnAutoSabtBlocks(qint64 documentId, bool editAutoSabt)
{
    return documentId != 0 && !editAutoSabt;
}

GuardAnswer CanEditAsnadFor(Database &main, int userId)
{
    if (userId <= 0)
        return GuardAnswer::Blocked;
    const DbResult r = Sql::first(main, QStringLiteral("SELECT EN_S FROM PUser WHERE ID_U = ?"), {userId});
    if (!r)
        return GuardAnswer::Failed;
    // An unknown user is Blocked, just like one without the right. Failed is kept for a read that
    // did not work.
    return r.found && CanDeleteAndEditWith(r.value(0).toString()) ? GuardAnswer::Allowed : GuardAnswer::Blocked;
}

HasRows HasProjectOrHazine(Database &db, int kind)
{
    HasRows out;
    QString sql;
    if (kind == 0)
        sql = QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE ID_Pr <> 0");
    else if (kind == 1)
        sql = QStringLiteral("SELECT COUNT(*) FROM H_Hazine WHERE ID_Hz <> 0");
    else {
        // Any other kind is answered without a query: ok, with no rows.
        out.ok = true;
        return out;
    }
    const DbResult r = Sql::first(db, sql);
    out.ok = r.ok;
    out.has = r.ok && r.toInt() > 0;
    return out;
}
