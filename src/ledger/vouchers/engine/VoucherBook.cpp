/*
 * Changes vouchers (Sanad) and their lines (SSanad), and reads them for lists and titles. The
 * writers share one path: refuse bad arguments, open a Transaction, check the stored state the
 * change depends on, write, commit, and only then report ok. A broken rule leaves through
 * refusedBook and a failed statement through failedBook, both before the commit. BGN holds a
 * voucher's state: 1 temporary, 2 definitive, 3 permanent. Finalising, copy and merge call
 * SyncLineState after writing a state or giving lines to a voucher, still inside the transaction.
 */
#include "ledger/vouchers/engine/VoucherBook.h"

#include "core/NextNumber.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QSqlQuery>

namespace {

// The edit structs use 0 for "no link", while the columns hold NULL. The null carries the LongLong
// type, so it binds as an integer column's value.
QVariant nullIfZero(qint64 v)
{
    return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v);
}

BookResult refusedBook(BookRefusal why)
{
    BookResult b;
    b.refusal = why;
    return b;
}

// Also takes results that succeeded but lacked a row the caller needed, such as a header not found
// right after its insert. Those arrive with ok set, so it is cleared here, and "?" stands in when
// there is no statement text to show.
BookResult failedBook(const DbResult &r)
{
    BookResult b;
    b.refusal = BookRefusal::DatabaseError;
    b.failure = r;
    if (b.failure.ok) {
        b.failure.ok = false;
        if (b.failure.sql.isEmpty())
            b.failure.sql = QStringLiteral("?");
    }
    return b;
}

// No statement ran, so the result is built by hand, with "BEGIN" as its text.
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
    // The error may sit on the Database object or only on its connection; the object's own error
    // comes first.
    r.error = db.lastError().isValid() ? db.lastError() : db.sql().lastError();
    r.sql = QStringLiteral("COMMIT");
    return r;
}

// "?, ?, ?" for n values.
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Keeps the order and length of `ids`, so the list binds one value to each placeholder that
// marks() makes for the same ids.
QVariantList asValues(const QList<qint64> &ids)
{
    QVariantList v;
    for (const qint64 id : ids)
        v << id;
    return v;
}

// The insert of a new header: Taken when another voucher holds the number.
const QString InsertHeader = QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                            "VALUES (?, ?, ?, ?, ?, 90) ON CONFLICT DO NOTHING");

} // namespace

// Three outcomes: ok false when the read failed, ok without found when there is no such line, both
// set when the fields are filled. The indexes below follow the order of the SELECT's columns.
StoredLine LoadStoredLine(Database &db, qint64 lineId)
{
    StoredLine l;
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT ID_SS, ID_S, ID_H, ID_SFH, ID_Pr, ID_Hz, Sharh, Bed, Bes, "
                                                 "ID_SA, Mach, Source FROM SSanad WHERE ID_SS = ?"),
                                  {lineId});
    if (!r)
        return l;
    l.ok = true;
    l.found = r.found;
    if (!r.found)
        return l;
    l.id = r.toInt(0);
    l.voucherId = r.toInt(1);
    l.accountId = r.toInt(2);
    l.sarfaslLinkId = r.toInt(3);
    l.projectId = r.toInt(4);
    l.costCentreId = r.toInt(5);
    l.description = r.value(6).toString();
    l.debit = r.toInt(7);
    l.credit = r.toInt(8);
    l.documentId = r.toInt(9);
    l.matchGroup = r.toInt(10);
    l.source = int(r.toInt(11));
    return l;
}

BookResult SaveStoredLine(Database &db, qint64 lineId, const StoredLineEdit &edit)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedBook(failedBegin(db));
    // One read gives the line's group and its voucher's state. The inner join means a line without
    // a voucher header also counts as not found.
    const DbResult stored = Sql::first(db,
                                       QStringLiteral("SELECT SSanad.Mach, Sanad.BGN FROM SSanad INNER JOIN Sanad ON "
                                                      "Sanad.ID_S = SSanad.ID_S WHERE SSanad.ID_SS = ?"),
                                       {lineId});
    if (!stored)
        return failedBook(stored);
    if (!stored.found)
        return refusedBook(BookRefusal::NotFound);
    if (stored.toInt(1) == SanadPermanent)
        return refusedBook(BookRefusal::Permanent);
    // Kept from before the update, because ClearMach needs the group after the line has been
    // written.
    const qint64 group = stored.toInt(0);

    // With keepAccount the statement leaves ID_H and ID_SFH out altogether, so whatever account
    // the edit carries is ignored. Otherwise the account is written as given, and only the
    // optional links turn 0 into NULL.
    DbResult r =
        edit.keepAccount
            ? Sql::exec(db, QStringLiteral("UPDATE SSanad SET ID_Pr = ?, ID_Hz = ?, Sharh = ? WHERE ID_SS = ?"),
                        {nullIfZero(edit.projectId), nullIfZero(edit.costCentreId), edit.description, lineId})
            : Sql::exec(db,
                        QStringLiteral("UPDATE SSanad SET ID_H = ?, ID_SFH = ?, ID_Pr = ?, ID_Hz = ?, "
                                       "Sharh = ? WHERE ID_SS = ?"),
                        {edit.accountId, nullIfZero(edit.sarfaslLinkId), nullIfZero(edit.projectId),
                         nullIfZero(edit.costCentreId), edit.description, lineId});
    if (!r)
        return failedBook(r);
    // Exactly one row must change; zero means the line is no longer there to save.
    if (r.rowsAffected != 1)
        return refusedBook(BookRefusal::NotFound);
    // The line's group goes with the save, not before it.
    if (!(r = ClearMach(db, group)))
        return failedBook(r);
    if (!tx.commit())
        return failedBook(failedCommit(db));
    BookResult out;
    out.ok = true;
    out.id = lineId;
    out.count = 1;
    return out;
}

// Example: number 7 on day 1, number 3 on day 2 and number 5 on day 1 sort as 5, 7, 3. They become
// -1, -2, -3 and then 1, 2, 3. ID_S settles what date and number leave equal, so the order is
// fully determined.
BookResult Sort_Asnad(Database &db)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedBook(failedBegin(db));
    // First every voucher takes minus its new number, which no voucher
    // holds, then the sign goes.
    DbResult r = Sql::exec(db, QStringLiteral("WITH Numbered AS (SELECT ID_S, ROW_NUMBER() OVER (ORDER BY Date_S, "
                                              "Code_S, ID_S) AS N FROM Sanad) "
                                              "UPDATE Sanad SET Code_S = -Numbered.N FROM Numbered "
                                              "WHERE Numbered.ID_S = Sanad.ID_S"));
    if (!r)
        return failedBook(r);
    // Taken now because the next statement overwrites `r`. It counts all vouchers, including those
    // whose new number equals the old one.
    const qint64 changed = r.rowsAffected;
    if (!(r = Sql::exec(db, QStringLiteral("UPDATE Sanad SET Code_S = -Code_S WHERE Code_S < 0"))))
        return failedBook(r);
    if (!tx.commit())
        return failedBook(failedCommit(db));
    BookResult out;
    out.ok = true;
    out.count = int(changed);
    return out;
}

BookResult FinalizeTempAsnad(Database &db)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failedBook(failedBegin(db));
    // One condition serves both statements, negated in the first, so a temporary voucher is either
    // listed or finalised, not both. A voucher without lines sums to 0 - 0 and counts as balanced.
    const QString balanced = QStringLiteral("(SELECT COALESCE(SUM(Bed), 0) - COALESCE(SUM(Bes), 0) FROM SSanad "
                                            "WHERE SSanad.ID_S = Sanad.ID_S) = 0");
    BookResult out;
    DbResult r = Sql::forEach(db,
                              QStringLiteral("SELECT Code_S, (SELECT COALESCE(SUM(Bed), 0) FROM SSanad WHERE "
                                             "SSanad.ID_S = Sanad.ID_S), (SELECT COALESCE(SUM(Bes), 0) FROM SSanad "
                                             "WHERE SSanad.ID_S = Sanad.ID_S) FROM Sanad WHERE BGN = 1 AND NOT ") +
                                  balanced + QStringLiteral(" ORDER BY Code_S"),
                              {}, [&](const QSqlQuery &q) {
                                  out.unbalanced << UnbalancedVoucher{q.value(0).toLongLong(), q.value(1).toLongLong(),
                                                                      q.value(2).toLongLong()};
                                  return true;
                              });
    // A failure here or later returns a fresh result, so the list gathered in `out` goes back only
    // after a successful commit.
    if (!r)
        return failedBook(r);
    if (!(r = Sql::exec(db, QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE BGN = 1 AND ") + balanced)))
        return failedBook(r);
    out.count = int(r.rowsAffected);
    // Skipped when no voucher changed state, as the lines then have nothing new to follow.
    if (out.count > 0 && !(r = SyncLineState(db)))
        return failedBook(r);
    if (!tx.commit())
        return failedBook(failedCommit(db));
    out.ok = true;
    return out;
}

// The inner join drops vouchers without lines. A `kind` other than 1 or 2 adds no state condition,
// and a `from` above `to` matches nothing because BETWEEN needs its lower bound first.
RangeRead VouchersInRange(Database &db, qint64 from, qint64 to, int kind)
{
    RangeRead out;
    QString state;
    if (kind == 1)
        state = QStringLiteral(" AND Sanad.BGN = 2");
    else if (kind == 2)
        state = QStringLiteral(" AND Sanad.BGN = 3");
    const DbResult r = Sql::forEach(
        db,
        QStringLiteral("SELECT Sanad.ID_S, Sanad.Code_S, SUM(SSanad.Bed) FROM Sanad "
                       "INNER JOIN SSanad ON Sanad.ID_S = SSanad.ID_S "
                       "WHERE Sanad.Code_S BETWEEN ? AND ?") +
            state + QStringLiteral(" GROUP BY Sanad.ID_S, Sanad.Code_S ORDER BY Sanad.Code_S"),
        {from, to}, [&](const QSqlQuery &q) {
            out.vouchers << RangeVoucher{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
            return true;
        });
    out.ok = r.ok;
    out.failure = r;
    return out;
}

BookResult MatchLines(Database &db, const QList<qint64> &lineIds, int userId)
{
    // Duplicates must go before counting: IN finds a row once however often its id is listed, so a
    // repeat would make the count below fall short. {5, 5, 0} shrinks to {5} and is refused as too
    // few.
    QList<qint64> ids;
    for (const qint64 id : lineIds)
        if (id > 0 && !ids.contains(id))
            ids << id;
    if (ids.size() < 2)
        return refusedBook(BookRefusal::TooFew);

    Transaction tx(db);
    if (!tx.isActive())
        return failedBook(failedBegin(db));
    // Every line must still be there, unmatched, in a definitive or
    // permanent voucher; the balance counts each amount with its sign.
    const DbResult lines = Sql::first(db,
                                      QStringLiteral("SELECT COUNT(*), COALESCE(SUM(SSanad.Bed), 0) - "
                                                     "COALESCE(SUM(SSanad.Bes), 0) FROM SSanad INNER JOIN Sanad ON "
                                                     "Sanad.ID_S = SSanad.ID_S WHERE SSanad.Mach IS NULL AND "
                                                     "Sanad.BGN > 1 AND SSanad.ID_SS IN (") +
                                          marks(ids.size()) + QLatin1Char(')'),
                                      asValues(ids));
    if (!lines)
        return failedBook(lines);
    // Checked before the balance, since the sum covers only the lines that passed the conditions.
    // With three ids and a count of 2, the difference says nothing about the whole selection.
    if (lines.toInt(0) != ids.size())
        return refusedBook(BookRefusal::Changed);
    // Debit 100 against credits 60 and 40 gives 0 and passes; against 60 alone it gives 40 and is
    // refused.
    if (lines.toInt(1) != 0)
        return refusedBook(BookRefusal::Unbalanced);

    // The group row comes first because the lines need its key, which RETURNING hands back from
    // the insert itself.
    const DbResult group =
        Sql::first(db, QStringLiteral("INSERT INTO HS_Mach (ID_U) VALUES (?) RETURNING Mach"), {userId});
    if (!group || !group.found)
        return failedBook(group);
    const qint64 g = group.toInt();
    for (const qint64 id : ids) {
        // Lines are bound one at a time so each can be confirmed. The repeated Mach IS NULL keeps
        // a line already in another group from being overwritten, and a miss abandons the new
        // group as well, since nothing is committed.
        const DbResult r =
            Sql::exec(db, QStringLiteral("UPDATE SSanad SET Mach = ? WHERE ID_SS = ? AND Mach IS NULL"), {g, id});
        if (!r)
            return failedBook(r);
        if (r.rowsAffected != 1)
            return refusedBook(BookRefusal::Changed);
    }
    if (!tx.commit())
        return failedBook(failedCommit(db));
    BookResult out;
    out.ok = true;
    out.id = g;
    out.count = int(ids.size());
    return out;
}

// The sub-heading is an optional addition: a failed or empty lookup gives the account's name
// alone, with no error reported.
QString HC_Name_SFH(Database &db, const QString &accountCode, qint64 sarfaslCode)
{
    const QString account = Norek_Name(db, accountCode);
    if (sarfaslCode <= 0)
        return account;
    const DbResult sf =
        Sql::first(db, QStringLiteral("SELECT Name_SF FROM H_Sarfasl WHERE Code_SF = ?"), {sarfaslCode});
    if (!sf || !sf.found)
        return account;
    return account + QStringLiteral(" | ") + sf.value(0).toString();
}

QString MachTitle(Database &db, qint64 accountId, qint64 sarfaslLinkId)
{
    // Norek_Name works from the account's code, so the id is translated first. An account that
    // cannot be read gives an empty title.
    const DbResult code = Sql::first(db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {accountId});
    if (!code || !code.found)
        return QString();
    const QString accountCode = code.value(0).toString();
    if (sarfaslLinkId > 0) {
        const DbResult sf =
            Sql::first(db, QStringLiteral("SELECT Code_SF FROM H_Sarfasl_Name WHERE ID_SFH = ?"), {sarfaslLinkId});
        // A failed link read passes 0, which HC_Name_SFH answers with the account's name alone.
        return HC_Name_SFH(db, accountCode, sf.ok ? sf.toInt() : 0);
    }
    return Norek_Name(db, accountCode);
}

BookResult Copy_Sanad(Database &db, qint64 sourceCode, qint64 newCode, const QString &date, const QString &description,
                      int userId, const PeriodDates &period)
{
    // These checks need no database, so they come before the transaction opens.
    if (newCode < 1 || sourceCode < 1)
        return refusedBook(BookRefusal::BadNumber);
    if (IsDateInDore(date, period) != DateInPeriod::Inside)
        return refusedBook(BookRefusal::OutsidePeriod);
    Transaction tx(db);
    if (!tx.isActive())
        return failedBook(failedBegin(db));
    const DbResult source = Sql::first(db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {sourceCode});
    if (!source)
        return failedBook(source);
    if (!source.found)
        return refusedBook(BookRefusal::NotFound);
    DbResult r;
    // Copying a voucher onto its own number ends as Taken, because the source still holds it. The
    // description is cut to 150 characters, and the copy starts temporary whatever the source's
    // state.
    const NumberInsert in =
        InsertUnlessTaken(db, InsertHeader, {newCode, date, description.left(150), userId, int(SanadTemporary)}, &r);
    if (in == NumberInsert::Failed)
        return failedBook(r);
    if (in == NumberInsert::Taken)
        return refusedBook(BookRefusal::NumberTaken);
    // The insert returns no key, so the new header is found again by its number.
    const DbResult id = Sql::first(db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {newCode});
    if (!id || !id.found)
        return failedBook(id);
    // A copy is a hand-made voucher: no document links, no groups.
    r = Sql::exec(db,
                  QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source, "
                                 "Mach, ID_SA) SELECT ?, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, 90, NULL, NULL "
                                 "FROM SSanad WHERE ID_S = ? ORDER BY ID_SS"),
                  {id.toInt(), source.toInt()});
    if (!r)
        return failedBook(r);
    const int lines = int(r.rowsAffected);
    if (!(r = SyncLineState(db, id.toInt())))
        return failedBook(r);
    if (!tx.commit())
        return failedBook(failedCommit(db));
    BookResult out;
    out.ok = true;
    out.id = id.toInt();
    out.code = newCode;
    out.state = SanadTemporary;
    out.count = lines;
    return out;
}

// A permanent voucher comes back as not found, just like a missing number. The left join keeps a
// voucher without lines, with both totals 0.
MergeCandidate FindMergeCandidate(Database &db, qint64 code)
{
    MergeCandidate c;
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT Sanad.ID_S, Sanad.Code_S, Sanad.Date_S, Sanad.Sharh_S, "
                                                 "COALESCE(SUM(SSanad.Bed), 0), COALESCE(SUM(SSanad.Bes), 0) "
                                                 "FROM Sanad LEFT JOIN SSanad ON SSanad.ID_S = Sanad.ID_S "
                                                 "WHERE Sanad.Code_S = ? AND Sanad.BGN <> 3 "
                                                 "GROUP BY Sanad.ID_S, Sanad.Code_S, Sanad.Date_S, Sanad.Sharh_S"),
                                  {code});
    if (!r)
        return c;
    c.ok = true;
    c.found = r.found;
    if (r.found) {
        c.id = r.toInt(0);
        c.code = r.toInt(1);
        c.date = r.value(2).toString();
        c.description = r.value(3).toString();
        c.debit = r.toInt(4);
        c.credit = r.toInt(5);
    }
    return c;
}

BookResult MergeVouchers(Database &db, const QList<qint64> &voucherIds, qint64 newCode, const QString &date,
                         const QString &description, int userId, const PeriodDates &period)
{
    // Repeats are dropped so that ids.size() can be compared with the row counts below; {4, 4, 9}
    // becomes {4, 9}.
    QList<qint64> ids;
    for (const qint64 id : voucherIds)
        if (id > 0 && !ids.contains(id))
            ids << id;
    if (ids.size() < 2)
        return refusedBook(BookRefusal::TooFew);
    if (newCode < 1)
        return refusedBook(BookRefusal::BadNumber);
    if (IsDateInDore(date, period) != DateInPeriod::Inside)
        return refusedBook(BookRefusal::OutsidePeriod);

    Transaction tx(db);
    if (!tx.isActive())
        return failedBook(failedBegin(db));
    const QString in = QStringLiteral(" IN (") + marks(ids.size()) + QLatin1Char(')');
    const QVariantList values = asValues(ids);
    // Each listed voucher must still be there and not permanent now.
    const DbResult listed =
        Sql::first(db,
                   QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN BGN = 3 THEN 1 ELSE 0 END), 0) FROM Sanad "
                                  "WHERE ID_S") +
                       in,
                   values);
    if (!listed)
        return failedBook(listed);
    // Permanent is tested first, so a list with both a permanent and a missing voucher reports the
    // permanent one.
    if (listed.toInt(1) > 0)
        return refusedBook(BookRefusal::Permanent);
    if (listed.toInt(0) != ids.size())
        return refusedBook(BookRefusal::NotFound);
    // The merged vouchers give up their numbers first, so that the new one
    // may take one of them; another voucher's number is refused.
    DbResult r =
        Sql::exec(db, QStringLiteral("UPDATE Sanad SET Code_S = -Code_S WHERE Code_S > 0 AND ID_S") + in, values);
    if (!r)
        return failedBook(r);
    // Summed while the lines still belong to the old vouchers, because the header inserted next
    // needs its state. Vouchers that differ singly can balance together: +50 and -50 give 0, hence
    // definitive.
    const DbResult sums = Sql::first(
        db, QStringLiteral("SELECT COALESCE(SUM(Bed), 0) - COALESCE(SUM(Bes), 0) FROM SSanad WHERE ID_S") + in, values);
    if (!sums)
        return failedBook(sums);
    const int state = sums.toInt() == 0 ? SanadDefinitive : SanadTemporary;
    const NumberInsert inserted =
        InsertUnlessTaken(db, InsertHeader, {newCode, date, description.left(150), userId, state}, &r);
    if (inserted == NumberInsert::Failed)
        return failedBook(r);
    if (inserted == NumberInsert::Taken)
        return refusedBook(BookRefusal::NumberTaken);
    // Only the new header can match, as the merged vouchers now carry negative numbers.
    const DbResult id = Sql::first(db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {newCode});
    if (!id || !id.found)
        return failedBook(id);
    // The new id goes first in the list, for the placeholder in SET; the old ids then fill the IN
    // list. Only ID_S changes, so groups and document links stay with the lines.
    if (!(r = Sql::exec(db, QStringLiteral("UPDATE SSanad SET ID_S = ? WHERE ID_S") + in,
                        QVariantList{id.toInt()} + values)))
        return failedBook(r);
    if (!(r = SyncLineState(db, id.toInt())))
        return failedBook(r);
    // The old headers go last, once their lines belong to the new voucher.
    if (!(r = Sql::exec(db, QStringLiteral("DELETE FROM Sanad WHERE ID_S") + in, values)))
        return failedBook(r);
    // Each merged header must be deleted; a smaller count means one vanished along the way, and
    // the merge ends without a commit.
    if (r.rowsAffected != ids.size())
        return refusedBook(BookRefusal::Changed);
    if (!tx.commit())
        return failedBook(failedCommit(db));
    BookResult out;
    out.ok = true;
    out.id = id.toInt();
    out.code = newCode;
    out.state = state;
    return out;
}
