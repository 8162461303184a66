/*
 * Closes an accounting period and opens the next one, and books the profit-and-loss voucher inside
 * a period. A run turns account balances into reversing lines, writes a temporary header, adds the
 * lines in blocks and records the voucher in H_Sanad_Payan, where later runs look for earlier
 * ones. Closing and opening live in two databases that cannot share one commit: the opening
 * commits first, the closing second, and the repair functions remove openings whose closing never
 * followed. Since ids differ between periods, lines are translated by code; a closing refuses when
 * the target's chart has gaps, and BringChartAcross can add missing accounts and sub-heading
 * links.
 */
#include "ledger/vouchers/engine/YearEnd.h"

#include "core/NextNumber.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The description of the profit-and-loss voucher's balancing lines.
const QString BalancingDescription = QStringLiteral("سود و زيان");

// Rows per INSERT: nine values each stays below SQLite's oldest limit of
// 999 bound values.
constexpr int RowsPerInsert = 100;

// Zero and null would form separate groups in the GROUP BY of a later YearEndLines, so "none" has
// to be stored in one way.
QVariant nullIfZero(qint64 v)
{
    return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v);
}

DbResult done()
{
    DbResult r;
    r.ok = true;
    return r;
}

// `what` stands where the statement text would be: BEGIN, COMMIT, or the name of a table in which
// an expected row was not found.
DbResult failed(Database &db, const char *what)
{
    DbResult r;
    r.error = db.lastError().isValid() ? db.lastError() : db.sql().lastError();
    r.sql = QLatin1String(what);
    return r;
}

YearEndRun refused(YearEndRefusal why)
{
    YearEndRun run;
    run.refusal = why;
    return run;
}

YearEndRun failedRun(const DbResult &r)
{
    YearEndRun run;
    run.refusal = YearEndRefusal::DatabaseError;
    run.failure = r;
    if (run.failure.ok) // a refusal of SaveVoucher, not a statement
        run.failure.ok = false;
    return run;
}

// A refusal by rule carries no statement error, so a plain failed result with a fixed label takes
// its place. The particular VoucherRefusal is not passed on.
DbResult fromSave(const VoucherSave &s)
{
    if (s.refusal == VoucherRefusal::DatabaseError)
        return s.failure;
    DbResult r;
    r.sql = QStringLiteral("INSERT INTO Sanad");
    return r;
}

// The length of a level-1 account's code: 0 when the period has no levels.
DbResult firstLevelLength(Database &db, int &length)
{
    // A period without level 1 gives a successful read and length 0, so a caller has to test both
    // the result and the length.
    const DbResult r = Sql::first(db, QStringLiteral("SELECT Len_ST FROM H_Sath WHERE Code_ST = 1"));
    length = r.found ? int(r.toInt()) : 0;
    return r;
}

// A new temporary header (issuer 90) under the next free number, inside the
// caller's transaction.
VoucherSave writeHeader(Database &db, const QString &date, const QString &description, int userId,
                        const PeriodDates &period)
{
    DbResult r;
    // The number is only proposed here. SaveVoucher does the insert and moves to a later number if
    // this one is taken, so callers use the code in the returned value rather than the proposal.
    const QVariant next =
        ProposeNextNumber(db, NumberRule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), QString(), {}}, &r);
    if (!next.isValid()) {
        VoucherSave s;
        s.refusal = VoucherRefusal::DatabaseError;
        s.failure = r;
        return s;
    }
    VoucherHeader h;
    h.code = next.toLongLong();
    h.date = date;
    h.description = description;
    h.userId = userId;
    h.state = SanadTemporary;
    // With linesChanged false the empty list is not refused as NoLines. The lines follow through
    // writeLines, under the id returned here.
    return SaveVoucher(db, h, {}, false, {}, period);
}

// The lines of a voucher in the given order, set-based in blocks; the
// opening swaps the sides.
DbResult writeLines(Database &db, qint64 voucherId, const QList<YearEndLine> &lines, const QString &description,
                    bool swapSides, const QString &balancingDescription = QString(), int balancingFrom = -1)
{
    // 250 lines go out as blocks of 100, 100 and 50. A full block binds 900 values, so adding a
    // column to the INSERT means checking RowsPerInsert again.
    for (int start = 0; start < lines.size(); start += RowsPerInsert) {
        const int end = std::min<int>(lines.size(), start + RowsPerInsert);
        QString sql = QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source) "
                                     "VALUES ");
        QVariantList values;
        for (int i = start; i < end; ++i) {
            const YearEndLine &l = lines.at(i);
            if (i > start)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // balancingFrom is the index of the first balancing line, and -1 means there are none.
            // With 8 reversing lines it is 8, so index 7 still gets the run's description and
            // index 8 the balancing one.
            const bool balancing = balancingFrom >= 0 && i >= balancingFrom;
            // The order must follow the column list above. With swapSides a line holding credit
            // 300 is stored as debit 300.
            values << voucherId << l.accountId << (balancing ? balancingDescription : description)
                   << (swapSides ? l.credit : l.debit) << (swapSides ? l.debit : l.credit)
                   << nullIfZero(l.sarfaslLinkId) << nullIfZero(l.projectId) << nullIfZero(l.costCentreId)
                   << SourceLedger;
        }
        const DbResult r = Sql::exec(db, sql, values);
        if (!r)
            return r;
    }
    // The INSERT above sets neither BGN_SS nor Date_SS. They are filled from the header here,
    // because YearEndLines selects by BGN_SS.
    return SyncLineState(db, voucherId);
}

// otherPeriod is the partner of the run: the opened period on a closing, the closed period on an
// opening. A profit-and-loss voucher has no partner, passes 0, and gets null.
DbResult markYearEnd(Database &db, qint64 voucherId, YearEndKind kind, int otherPeriod)
{
    return Sql::exec(db, QStringLiteral("INSERT INTO H_Sanad_Payan (ID_S, Noe_P, Code_Dore) VALUES (?, ?, ?)"),
                     {voucherId, int(kind), otherPeriod == 0 ? QVariant(QMetaType(QMetaType::Int)) : otherPeriod});
}

// The ids the target period gives the codes of the chart.
struct TargetChart
{
    QHash<QString, qint64> accounts;          // Code_H
    QHash<QString, qint64> links;             // Code_H + "/" + Code_SF
    QHash<QString, qint64> projects, centres; // their codes as text
};

// BringChartAcross splits this key at the first slash, so a heading code may contain one but an
// account code may not.
QString linkKey(const QString &account, const QString &heading)
{
    return account + QLatin1Char('/') + heading;
}

DbResult readTargetChart(Database &target, TargetChart &out)
{
    out = TargetChart();
    // Builds a row handler that files column 0 as the key and column 1 as the id. It keeps a
    // reference to the map, which therefore has to outlive the read.
    const auto into = [](QHash<QString, qint64> &map) {
        return [&map](const QSqlQuery &q) {
            map.insert(q.value(0).toString(), q.value(1).toLongLong());
            return true;
        };
    };
    // Each later read runs only if the one before it succeeded, so r ends as the first failure. In
    // that case the chart may be half filled and must not be used.
    DbResult r = Sql::forEach(target, QStringLiteral("SELECT Code_H, ID_H FROM Norek"), {}, into(out.accounts));
    if (r)
        r = Sql::forEach(target,
                         QStringLiteral("SELECT H.Code_H, SF.Code_SF, L.ID_SFH FROM H_Sarfasl_H L "
                                        "JOIN Norek H ON H.ID_H = L.ID_H JOIN H_Sarfasl SF ON SF.ID_SF = L.ID_SF"),
                         {}, [&](const QSqlQuery &q) {
                             out.links.insert(linkKey(q.value(0).toString(), q.value(1).toString()),
                                              q.value(2).toLongLong());
                             return true;
                         });
    if (r)
        r = Sql::forEach(target, QStringLiteral("SELECT Code_Pr, ID_Pr FROM H_Project"), {}, into(out.projects));
    if (r)
        r = Sql::forEach(target, QStringLiteral("SELECT Code_Hz, ID_Hz FROM H_Hazine"), {}, into(out.centres));
    return r;
}

// The lines as the target names their accounts, sub-heading links, projects
// and cost centres: each by its code, never by the working period's id,
// which names something else once both charts have grown apart. What the
// target lacks goes into `gaps`.
QList<YearEndLine> inTarget(const QList<YearEndLine> &lines, const TargetChart &chart, ChartGaps &gaps)
{
    // Each missing code is listed once, however many lines need it.
    gaps = ChartGaps();
    const auto gap = [](QStringList &list, const QString &code) {
        if (!list.contains(code))
            list << code;
    };
    QList<YearEndLine> out;
    // The loop works on copies: the caller's lines keep the working period's ids, which the
    // closing voucher still needs.
    for (YearEndLine l : lines) {
        // A line whose code is not found keeps its working id in the result. The returned lines
        // may therefore be written only when `gaps` is empty, which MakeClosingAndOpening checks
        // first.
        if (const auto id = chart.accounts.constFind(l.accountCode); id != chart.accounts.cend())
            l.accountId = *id;
        else
            gap(gaps.accounts, l.accountCode);
        // A zero id means the line has no sub-heading, which is no gap. Otherwise account 1101
        // with heading 25 is looked up as "1101/25", because a link exists per account and not per
        // heading. Projects and cost centres below follow the same zero rule.
        if (l.sarfaslLinkId != 0) {
            const QString key = linkKey(l.accountCode, l.sarfaslCode);
            if (const auto id = chart.links.constFind(key); id != chart.links.cend())
                l.sarfaslLinkId = *id;
            else
                gap(gaps.links, key);
        }
        if (l.projectId != 0) {
            if (const auto id = chart.projects.constFind(l.projectCode); id != chart.projects.cend())
                l.projectId = *id;
            else
                gap(gaps.projects, l.projectCode);
        }
        if (l.costCentreId != 0) {
            if (const auto id = chart.centres.constFind(l.costCentreCode); id != chart.centres.cend())
                l.costCentreId = *id;
            else
                gap(gaps.costCentres, l.costCentreCode);
        }
        out << l;
    }
    return out;
}

// A null column reads as empty text on both engines.
QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

bool inside(const QString &date, const PeriodDates &period)
{
    return IsDateInDore(date, period) == DateInPeriod::Inside;
}

// The temporary vouchers of the period and the state of its latest
// profit-and-loss voucher.
DbResult whyUnbalanced(Database &db, UnbalancedClosing &out)
{
    // Gathered to explain a refusal. Temporary vouchers matter because YearEndLines does not count
    // their lines, so an unconfirmed profit-and-loss voucher leaves the balance sheet without its
    // result.
    out = UnbalancedClosing();
    DbResult r = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = ?"), {int(SanadTemporary)});
    if (!r)
        return r;
    out.temporaryVouchers = int(r.toInt());
    r = Sql::first(db,
                   QStringLiteral("SELECT S.Code_S, S.BGN FROM H_Sanad_Payan P JOIN Sanad S ON S.ID_S = P.ID_S "
                                  "WHERE P.Noe_P = ? ORDER BY S.Code_S DESC LIMIT 1"),
                   {int(YearEndKind::ProfitAndLoss)});
    // Without any profit-and-loss voucher the fields stay as the reset above left them. "Latest"
    // means the highest voucher number, not the latest date.
    if (r.found) {
        out.profitAndLossCode = r.toInt(0);
        out.profitAndLoss = r.toInt(1) > SanadTemporary ? UnbalancedClosing::ProfitAndLoss::Definitive
                                                        : UnbalancedClosing::ProfitAndLoss::Temporary;
    }
    return r;
}

} // namespace

DbResult YearEndLines(Database &db, AccountClass accounts, YearEndSplit split, QList<YearEndLine> &out)
{
    out.clear();
    int length = 0;
    DbResult r = firstLevelLength(db, length);
    // A chart without a first level is no error: the result is a success with no lines, which both
    // runs later report as having no balances.
    if (!r || length <= 0)
        return r;

    // Grouped first over the lines, then classified per group: the ancestor
    // join runs once per group, not once per line. The lines carry their
    // voucher's state, so the sums read the lines' covering index alone.
    // Identifiers come from this fixed text only.
    const QString project = split.byProject ? QStringLiteral("SS.ID_Pr") : QStringLiteral("CAST(NULL AS INTEGER)");
    const QString centre = split.byCostCentre ? QStringLiteral("SS.ID_Hz") : QStringLiteral("CAST(NULL AS INTEGER)");
    // A dimension that is not split is selected as null and left out of the grouping, so its
    // amounts net out. Debit 100 on project 1 and credit 100 on project 2 of the same account
    // vanish without the split, and give two lines with it.
    QString groupBy = QStringLiteral("SS.ID_H, SS.ID_SFH");
    if (split.byProject)
        groupBy += QStringLiteral(", SS.ID_Pr");
    if (split.byCostCentre)
        groupBy += QStringLiteral(", SS.ID_Hz");
    // Kinds 6 and 7 belong to the income statement, kinds below 6 and kind 8 to the balance sheet.
    // The two sets do not overlap, so no balance is picked up by both runs.
    const QString kinds = accounts == AccountClass::BalanceSheet ? QStringLiteral("(K.ID_Noe < 6 OR K.ID_Noe = 8)")
                                                                 : QStringLiteral("K.ID_Noe IN (6, 7)");
    // An account takes its kind from its level-1 ancestor, found by cutting the code: with length
    // 2, account 110203 is classified by account 11. BGN_SS > 1 leaves out temporary lines, and
    // HAVING leaves out groups whose sides are equal.
    const QString sql =
        QStringLiteral("WITH g AS (SELECT SS.ID_H, SS.ID_SFH, %1 AS ID_Pr, %2 AS ID_Hz, "
                       "CAST(SUM(SS.Bed) AS BIGINT) AS D, CAST(SUM(SS.Bes) AS BIGINT) AS C "
                       "FROM SSanad SS WHERE SS.BGN_SS > 1 "
                       "GROUP BY %3 HAVING SUM(SS.Bed) <> SUM(SS.Bes)) "
                       "SELECT g.ID_H, H.Code_H, H.Name_H, g.ID_SFH, SF.Code_SF, SF.Name_SF, g.ID_Pr, P.Code_Pr, "
                       "g.ID_Hz, Z.Code_Hz, g.D, g.C "
                       "FROM g JOIN Norek H ON H.ID_H = g.ID_H "
                       "JOIN Norek A ON A.Code_H = SUBSTR(H.Code_H, 1, ?) "
                       "JOIN H_NNorek K ON K.ID_Noe = A.ID_Noe "
                       "LEFT JOIN H_Sarfasl_H SH ON SH.ID_SFH = g.ID_SFH "
                       "LEFT JOIN H_Sarfasl SF ON SF.ID_SF = SH.ID_SF "
                       "LEFT JOIN H_Project P ON P.ID_Pr = g.ID_Pr "
                       "LEFT JOIN H_Hazine Z ON Z.ID_Hz = g.ID_Hz "
                       "WHERE %4 "
                       "ORDER BY H.Code_H, COALESCE(g.ID_SFH, 0), COALESCE(g.ID_Pr, 0), COALESCE(g.ID_Hz, 0)")
            .arg(project, centre, groupBy, kinds);
    // The single bound value is the SUBSTR length; the column numbers below follow the SELECT
    // list, so a column added there shifts them.
    r = Sql::forEach(db, sql, {length}, [&](const QSqlQuery &q) {
        YearEndLine l;
        l.accountId = q.value(0).toLongLong();
        l.accountCode = textOf(q.value(1));
        l.accountName = textOf(q.value(2));
        l.sarfaslLinkId = q.value(3).toLongLong();
        l.sarfaslCode = textOf(q.value(4));
        l.sarfaslName = textOf(q.value(5));
        l.projectId = q.value(6).toLongLong();
        l.projectCode = textOf(q.value(7));
        l.costCentreId = q.value(8).toLongLong();
        l.costCentreCode = textOf(q.value(9));
        const qint64 debits = q.value(10).toLongLong();
        const qint64 credits = q.value(11).toLongLong();
        // The operands are crossed because the line has to reverse the balance. For debits of 900
        // and credits of 400, the debit side is worked out from -500 and the credit side from 500.
        l.debit = Bed_Bes(1, credits - debits);
        l.credit = Bed_Bes(1, debits - credits);
        out << l;
        return true;
    });
    // A read that broke off midway may already have appended rows, and a partial list would look
    // like a complete one.
    if (!r)
        out.clear();
    return r;
}

QList<YearEndLine> BalancingLines(const QList<YearEndLine> &reversing, qint64 accountId, qint64 sarfaslLinkId)
{
    // Pairs in the order they first appear, so the voucher reads the same
    // on both engines.
    QList<QPair<qint64, qint64>> order;
    QHash<QPair<qint64, qint64>, VoucherTotals> sums;
    for (const YearEndLine &l : reversing) {
        const QPair<qint64, qint64> pair{l.projectId, l.costCentreId};
        // The first line of a pair fixes its place in `order`; the hash is used for the sums
        // alone, as its iteration order is not defined.
        if (!sums.contains(pair)) {
            order << pair;
            sums.insert(pair, {});
        }
        sums[pair].debit += l.debit;
        sums[pair].credit += l.credit;
    }
    QList<YearEndLine> out;
    for (const auto &pair : std::as_const(order)) {
        // Each pair of project and cost centre is balanced by itself, so the voucher evens out per
        // pair and not just in total. Reversing lines with debit 700 and credit 200 give 500 to
        // the credit calculation and -500 to the debit one. A pair whose sides already agree still
        // gets a line.
        const VoucherTotals t = sums.value(pair);
        YearEndLine l;
        l.accountId = accountId;
        l.sarfaslLinkId = sarfaslLinkId;
        l.projectId = pair.first;
        l.costCentreId = pair.second;
        l.debit = Bed_Bes(1, t.credit - t.debit);
        l.credit = Bed_Bes(1, t.debit - t.credit);
        out << l;
    }
    return out;
}

// Unlike the version for VoucherLine, this one does not skip lines without an account.
VoucherTotals TotalsOf(const QList<YearEndLine> &lines)
{
    VoucherTotals t;
    for (const YearEndLine &l : lines) {
        t.debit += l.debit;
        t.credit += l.credit;
    }
    return t;
}

TargetLookup FindTargetPeriod(Database &main, int code, int workingCode, TargetPeriod &out)
{
    // Reset first, so every answer other than Found leaves an empty period behind. A code of 0 or
    // less and the working period itself are settled without a read.
    out = TargetPeriod();
    if (code <= 0)
        return TargetLookup::NoSuchPeriod;
    if (code == workingCode)
        return TargetLookup::SameAsWorking;
    const DbResult r = Sql::first(
        main, QStringLiteral("SELECT ID_Dore, Code_Dore, Name_Dore, Date_S, Date_E FROM H_Dore WHERE Code_Dore = ?"),
        {code});
    if (!r)
        return TargetLookup::Failed;
    if (!r.found)
        return TargetLookup::NoSuchPeriod;
    out.id = int(r.toInt(0));
    out.code = int(r.toInt(1));
    out.name = r.value(2).toString();
    out.dates.start = r.value(3).toString();
    out.dates.end = r.value(4).toString();
    return TargetLookup::Found;
}

bool OpenTargetDatabase(const PeriodLocation &where, int code, Database &target)
{
    // Opening a missing SQLite file would make an empty one: ask first.
    const ConnectionSettings s = PeriodConnectionSettings(where, code);
    // The tests stop at the first that is false, so open() is not reached for a database that does
    // not exist. The caller gets the same false for a bad code, a missing database and a failed
    // open.
    return code > 0 && Database::databaseExists(where.server, s.database) && target.open(s);
}

DbResult FindEarlierYearEnd(Database &db, YearEndKind kind, EarlierVoucher &out)
{
    out = EarlierVoucher();
    // The join passes over a mark whose voucher is no longer in Sanad. No earlier voucher is a
    // success with found false, so callers test the result and then found.
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT S.ID_S, S.Code_S, S.Date_S FROM H_Sanad_Payan P "
                                                 "JOIN Sanad S ON S.ID_S = P.ID_S WHERE P.Noe_P = ? "
                                                 "ORDER BY S.Code_S DESC LIMIT 1"),
                                  {int(kind)});
    if (r.found) {
        out.id = r.toInt(0);
        out.code = r.toInt(1);
        out.date = r.value(2).toString();
    }
    return r;
}

YearEndRun MakeClosingAndOpening(Database &working, Database &target, const ClosingRequest &request)
{
    // The target has to be open already; this function does not open it.
    if (request.target.code <= 0 || request.target.code == request.workingCode || !target.isOpen())
        return refused(YearEndRefusal::NoTarget);
    if (!inside(request.closingDate, request.workingDates))
        return refused(YearEndRefusal::BadDate);
    if (!inside(request.openingDate, request.target.dates))
        return refused(YearEndRefusal::OpeningDateOutside);

    // Started before the look for earlier runs, so that the check, the balances read and the
    // closing written all belong to one transaction.
    Transaction closing(working);
    if (!closing.isActive())
        return failedRun(failed(working, "BEGIN"));

    // Without anotherRun both periods are searched. The look into the target finds any opening
    // there, including one made from a different period.
    if (!request.anotherRun) {
        EarlierVoucher earlier;
        DbResult r = FindEarlierYearEnd(working, YearEndKind::Closing, earlier);
        if (!r)
            return failedRun(r);
        if (r.found) {
            YearEndRun run = refused(YearEndRefusal::EarlierClosing);
            run.earlier = earlier;
            return run;
        }
        r = FindEarlierYearEnd(target, YearEndKind::Opening, earlier);
        if (!r)
            return failedRun(r);
        if (r.found) {
            YearEndRun run = refused(YearEndRefusal::EarlierOpening);
            run.earlier = earlier;
            return run;
        }
    }

    QList<YearEndLine> lines;
    DbResult r = YearEndLines(working, AccountClass::BalanceSheet, request.split, lines);
    if (!r)
        return failedRun(r);
    TargetChart chart;
    if (!(r = readTargetChart(target, chart)))
        return failedRun(r);
    ChartGaps gaps;
    // These lines carry the target's ids but the same sides as the closing; the swap happens when
    // they are written.
    const QList<YearEndLine> openingLines = inTarget(lines, chart, gaps);
    if (!gaps.isEmpty()) {
        YearEndRun run = refused(YearEndRefusal::ChartDiffers);
        run.gaps = gaps;
        return run;
    }
    // Lines that do not balance leave the books unbalanced in both years;
    // no lines would leave two empty vouchers.
    if (const VoucherTotals totals = TotalsOf(lines); lines.isEmpty() || totals.debit != totals.credit) {
        YearEndRun run = refused(lines.isEmpty() ? YearEndRefusal::NoBalances : YearEndRefusal::Unbalanced);
        run.totals = totals;
        // run.unbalanced receives the likely reasons. If this read fails, the failure is reported
        // instead of the refusal.
        if (!(r = whyUnbalanced(working, run.unbalanced)))
            return failedRun(r);
        return run;
    }

    // From here on the working period is written to, but it is not committed until the opening has
    // been.
    const VoucherSave closingHeader =
        writeHeader(working, request.closingDate, request.closingDescription, request.userId, request.workingDates);
    if (!closingHeader)
        return failedRun(fromSave(closingHeader));
    // Written without a swap, because the lines already reverse the balances. The opening below
    // swaps them: credit 500 here becomes debit 500 there.
    if (!(r = writeLines(working, closingHeader.id, lines, request.closingDescription, false)))
        return failedRun(r);
    if (!(r = markYearEnd(working, closingHeader.id, YearEndKind::Closing, request.target.code)))
        return failedRun(r);

    // The opening, in its own transaction on the other period. Should it
    // fail, the closing above is rolled back with it.
    YearEndRun run;
    {
        // The block ends this transaction before the closing commits, so the DeleteVoucher further
        // down can start its own on the target.
        Transaction opening(target);
        if (!opening.isActive()) {
            run = failedRun(failed(target, "BEGIN"));
            run.openingFailed = true;
            return run;
        }
        const VoucherSave openingHeader =
            writeHeader(target, request.openingDate, request.openingDescription, request.userId, request.target.dates);
        // r comes in holding the success of marking the closing, and every path here replaces it.
        // The steps after this one run only while it is still good.
        if (!openingHeader)
            r = fromSave(openingHeader);
        else if ((r = writeLines(target, openingHeader.id, openingLines, request.openingDescription, true)))
            r = markYearEnd(target, openingHeader.id, YearEndKind::Opening, request.workingCode);
        // An opening this period made before (a closing run again, or one
        // cut off between its two commits) gives way to the new one, so the
        // opening balances never stand twice.
        QList<qint64> replaced;
        // The ids are collected first and deleted after the read has finished, so no row
        // disappears under a running query. The opening just written is excluded by its id.
        if (r)
            r = Sql::forEach(target,
                             QStringLiteral("SELECT ID_S FROM H_Sanad_Payan WHERE Noe_P = ? AND Code_Dore = ? "
                                            "AND ID_S <> ? ORDER BY ID_S"),
                             {int(YearEndKind::Opening), request.workingCode, openingHeader.id},
                             [&](const QSqlQuery &q) {
                                 replaced << q.value(0).toLongLong();
                                 return true;
                             });
        for (const qint64 id : std::as_const(replaced)) {
            if (!r)
                break;
            // DeleteVoucher refuses a permanent voucher, so an earlier opening that was made
            // permanent stops the run, and neither new voucher is committed.
            const VoucherSave gone = DeleteVoucher(target, id);
            if (!gone)
                r = fromSave(gone);
        }
        // If this commit fails, the closing is still uncommitted and is given up too. That is why
        // the opening goes first: only a failure of the closing's own commit can leave one half
        // standing.
        if (r && !opening.commit())
            r = failed(target, "COMMIT");
        if (!r) {
            run = failedRun(r);
            run.openingFailed = true;
            return run;
        }
        run.openingId = openingHeader.id;
        run.openingCode = openingHeader.code;
    }

    if (!closing.commit()) {
        // The opening stands alone: take it out again, so a retry starts
        // from clean books on both sides.
        run.refusal = YearEndRefusal::DatabaseError;
        run.failure = failed(working, "COMMIT");
        // openingLeft is true when taking the opening out fails as well. Both ids are then
        // cleared, since the run has no voucher to report.
        run.openingLeft = !DeleteVoucher(target, run.openingId).ok;
        run.openingId = 0;
        run.openingCode = 0;
        return run;
    }
    run.ok = true;
    run.voucherId = closingHeader.id;
    run.voucherCode = closingHeader.code;
    run.lineCount = lines.size();
    run.totals = TotalsOf(lines);
    return run;
}

namespace {

// One account of the working period's chart, as copied.
struct ChartAccount
{
    // `parent` holds the full code (Code_H) of the account above. Climbing the chart ends where it
    // is empty.
    QString code, segment, name, parent;
    QVariant kind;
    int level = 0;
};

struct ChartLevel
{
    int code = 0;
    QString name;
    int length = 0;
    int color = 0;
    qint64 id = 0; // ID_ST in the database read
};

DbResult readLevels(Database &db, QMap<int, ChartLevel> &out)
{
    // The map is keyed by level code, so iterating over it visits the levels from the top down,
    // whatever order the rows arrive in.
    return Sql::forEach(db, QStringLiteral("SELECT Code_ST, Name_ST, Len_ST, Color_ST, ID_ST FROM H_Sath"), {},
                        [&](const QSqlQuery &q) {
                            out.insert(q.value(0).toInt(),
                                       ChartLevel{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                                                  q.value(3).toInt(), q.value(4).toLongLong()});
                            return true;
                        });
}

ChartCopy copyFailed(const DbResult &r)
{
    ChartCopy c;
    c.failure = r;
    // Some callers stop for a reason that is not a failed statement of their own, so ok is forced
    // to false.
    c.failure.ok = false;
    return c;
}

} // namespace

ChartCopy BringChartAcross(Database &working, Database &target, YearEndSplit split)
{
    // The same lines a closing with this split would carry. An account without a balance is not
    // brought across for its own sake.
    QList<YearEndLine> lines;
    DbResult r = YearEndLines(working, AccountClass::BalanceSheet, split, lines);
    if (!r)
        return copyFailed(r);
    QHash<QString, ChartAccount> accounts;
    // The whole chart is loaded, not just accounts with balances, because the parents of a missing
    // account are needed as well.
    r = Sql::forEach(working,
                     QStringLiteral("SELECT H.Code_H, H.Code_HT, H.Name_H, H.Code_GH, H.ID_Noe, S.Code_ST "
                                    "FROM Norek H JOIN H_Sath S ON S.ID_ST = H.ID_ST"),
                     {}, [&](const QSqlQuery &q) {
                         accounts.insert(q.value(0).toString(),
                                         ChartAccount{q.value(0).toString(), q.value(1).toString(),
                                                      q.value(2).toString(), q.value(3).toString(), q.value(4),
                                                      q.value(5).toInt()});
                         return true;
                     });
    QMap<int, ChartLevel> levels, levelsThere;
    if (!r || !(r = readLevels(working, levels)))
        return copyFailed(r);

    Transaction tx(target);
    if (!tx.isActive())
        return copyFailed(failed(target, "BEGIN"));
    TargetChart chart;
    if (!(r = readTargetChart(target, chart)) || !(r = readLevels(target, levelsThere)))
        return copyFailed(r);
    ChartCopy copy;
    // Codes are cut by level lengths, so a level of 2 digits here and 3 there would read the same
    // code as different accounts. Nothing is copied then: the answer has ok false, and its
    // differingLevels say why. Levels the target lacks are no difference.
    for (const ChartLevel &l : std::as_const(levels)) {
        if (levelsThere.contains(l.code) && levelsThere.value(l.code).length != l.length)
            copy.differingLevels << l.code;
    }
    if (!copy.differingLevels.isEmpty())
        return copy;

    ChartGaps gaps;
    // Called for the gaps alone; the translated lines are dropped. Gaps in projects and cost
    // centres are not filled by this function.
    inTarget(lines, chart, gaps);
    // Each missing account with the parents the target lacks, parents first.
    QList<ChartAccount> wanted;
    for (const QString &code : std::as_const(gaps.accounts)) {
        // Climbs until the target knows the code or no parent is left. If 110203 and its parent
        // 1102 are missing while 11 exists, both are wanted and the climb ends at 11.
        for (QString c = code; !c.isEmpty() && !chart.accounts.contains(c); c = accounts.value(c).parent) {
            // A code absent from the working chart would give an empty account with an empty
            // parent, and the climb would end silently with a blank row wanted.
            if (!accounts.contains(c))
                return copyFailed(failed(working, "Norek"));
            // Two missing accounts can share a missing parent, which must be inserted once.
            if (std::none_of(wanted.cbegin(), wanted.cend(), [&c](const ChartAccount &a) { return a.code == c; }))
                wanted << accounts.value(c);
        }
    }
    // Upper levels first, so a parent's row is in place before its children. The code breaks ties
    // and keeps the order the same from run to run.
    std::sort(wanted.begin(), wanted.end(), [](const ChartAccount &a, const ChartAccount &b) {
        return a.level != b.level ? a.level < b.level : a.code < b.code;
    });

    // Levels stand 1..n; the target's are a head of the working period's.
    QHash<int, qint64> levelIds;
    // Levels are matched by code and inserted accounts use the target's ID_ST, as the working
    // period's id may name another level there.
    for (const ChartLevel &l : std::as_const(levelsThere))
        levelIds.insert(l.code, l.id);
    for (const ChartLevel &l : std::as_const(levels)) {
        if (levelIds.contains(l.code))
            continue;
        r = Sql::first(target,
                       QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) VALUES (?, ?, ?, ?) "
                                      "RETURNING ID_ST"),
                       {l.code, l.name, l.length, l.color});
        if (!r)
            return copyFailed(r);
        levelIds.insert(l.code, r.toInt());
        ++copy.levels;
    }
    for (const ChartAccount &a : std::as_const(wanted)) {
        r = Sql::first(target,
                       QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) "
                                      "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID_H"),
                       {a.code, a.segment, a.name, a.parent, a.kind, levelIds.value(a.level)});
        if (!r)
            return copyFailed(r);
        // The links below look up their account in this map, whether it was there before or has
        // just been added.
        chart.accounts.insert(a.code, r.toInt());
        ++copy.accounts;
    }

    // Each missing link under its sub-heading, which comes too when the
    // target has no heading of that code.
    QHash<QString, qint64> headingsThere;
    r = Sql::forEach(target, QStringLiteral("SELECT Code_SF, ID_SF FROM H_Sarfasl"), {}, [&](const QSqlQuery &q) {
        headingsThere.insert(q.value(0).toString(), q.value(1).toLongLong());
        return true;
    });
    if (!r)
        return copyFailed(r);
    for (const QString &key : std::as_const(gaps.links)) {
        const QString account = key.section(QLatin1Char('/'), 0, 0);
        const QString heading = key.section(QLatin1Char('/'), 1);
        // Headings are matched by code. One added here goes into the map at once, so a second link
        // under the same heading reuses it instead of inserting it again.
        if (!headingsThere.contains(heading)) {
            r = Sql::first(working, QStringLiteral("SELECT Name_SF, Sharh_SF FROM H_Sarfasl WHERE Code_SF = ?"),
                           {heading});
            if (r && !r.found)
                r = failed(working, "H_Sarfasl");
            // r still holds the row read from the working period while its name and description
            // are bound; the assignment then replaces it with the new heading's id.
            if (r)
                r = Sql::first(target,
                               QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF, Sharh_SF) VALUES (?, ?, ?) "
                                              "RETURNING ID_SF"),
                               {heading, r.value(0), r.value(1)});
            if (!r)
                return copyFailed(r);
            headingsThere.insert(heading, r.toInt());
            ++copy.headings;
        }
        // Both ids are the target's own. Accounts were inserted before this loop so that the
        // lookup finds them.
        r = Sql::exec(target, QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?)"),
                      {headingsThere.value(heading), chart.accounts.value(account)});
        if (!r)
            return copyFailed(r);
        ++copy.links;
    }
    if (!tx.commit())
        return copyFailed(failed(target, "COMMIT"));
    copy.ok = true;
    return copy;
}

namespace {

// Temporary openings of `target` written by a closing of `workingCode`.
DbResult openingsFrom(Database &target, int workingCode, QList<std::pair<qint64, qint64>> &out)
{
    // Cleared first because UndoOrphanOpenings reads into the same list twice. The BGN condition
    // leaves out openings that have been confirmed since, so they are not undone.
    out.clear();
    return Sql::forEach(target,
                        QStringLiteral("SELECT S.ID_S, S.Code_S FROM H_Sanad_Payan P JOIN Sanad S ON S.ID_S = P.ID_S "
                                       "WHERE P.Noe_P = ? AND P.Code_Dore = ? AND S.BGN = ? ORDER BY S.ID_S"),
                        {int(YearEndKind::Opening), workingCode, int(SanadTemporary)}, [&](const QSqlQuery &q) {
                            out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
                            return true;
                        });
}

// Callers care about `found` alone: one mark towards the target means its openings have a closing
// behind them.
DbResult closingFor(Database &working, int targetCode)
{
    return Sql::first(working,
                      QStringLiteral("SELECT ID_S FROM H_Sanad_Payan WHERE Noe_P = ? AND Code_Dore = ? LIMIT 1"),
                      {int(YearEndKind::Closing), targetCode});
}

} // namespace

DbResult UndoOrphanOpenings(Database &working, int workingCode, Database &target, int targetCode,
                            QList<OrphanOpening> &undone)
{
    // Read first without locks: nearly always there is nothing to mend.
    QList<std::pair<qint64, qint64>> openings;
    DbResult r = openingsFrom(target, workingCode, openings);
    if (!r || openings.isEmpty())
        return r;
    // A closing that is there makes the openings rightful, so the function ends in success with
    // nothing undone.
    if (!(r = closingFor(working, targetCode)) || r.found)
        return r;

    // A closing run holds the working period's marks until its closing
    // commits; waiting for it here keeps its fresh opening from being
    // taken for an orphan.
    Transaction hold(working);
    if (!hold.isActive())
        return Sql::stepFailed(working, "BEGIN");
    if (!working.holdOffWriters(QStringLiteral("H_Sanad_Payan")))
        return Sql::stepFailed(working, "LOCK");
    // The same question as before, asked again under the hold: a closing that was still running at
    // the first look may have committed in the meantime.
    if (!(r = closingFor(working, targetCode)) || r.found)
        return r;
    Transaction undo(target);
    if (!undo.isActive())
        return Sql::stepFailed(target, "BEGIN");
    // Read again inside the transaction, since the first list was taken without one and an opening
    // may have been deleted or confirmed since.
    if (!(r = openingsFrom(target, workingCode, openings)))
        return r;
    // The first delete that fails returns before the commit, so the openings are undone together
    // or not at all.
    for (const auto &[id, code] : std::as_const(openings)) {
        const VoucherSave gone = DeleteVoucher(target, id);
        if (!gone)
            return fromSave(gone);
    }
    // `undone` is filled after this commit, so the caller is not told of openings that are still
    // there.
    if (!undo.commit())
        return Sql::stepFailed(target, "COMMIT");
    // `hold` wrote nothing: it ends with its scope.
    for (const auto &[id, code] : std::as_const(openings))
        undone << OrphanOpening{workingCode, targetCode, code};
    return done();
}

DbResult RepairWithOtherPeriods(Database &main, const PeriodLocation &where, Database &db, int code,
                                const QString &sourcesSql, const QVariantList &args,
                                const std::function<void(Database &, int, Database &, int)> &repair)
{
    // The period codes are read into lists before any repair starts, because the repairs write to
    // the databases being read.
    QList<int> others;
    DbResult r =
        Sql::forEach(main, QStringLiteral("SELECT Code_Dore FROM H_Dore WHERE Code_Dore <> ? ORDER BY Code_Dore"),
                     {code}, [&](const QSqlQuery &q) {
                         others << q.value(0).toInt();
                         return true;
                     });
    if (!r)
        return r;
    QList<int> sources;
    r = Sql::forEach(db, sourcesSql, args, [&](const QSqlQuery &q) {
        sources << q.value(0).toInt();
        return true;
    });
    if (!r)
        return r;
    for (const int other : std::as_const(others)) {
        Database otherDb;
        // A period that cannot be opened is passed over, so one missing database does not keep the
        // others from being repaired.
        if (!OpenTargetDatabase(where, other, otherDb))
            continue;
        // Each period that opens gets this call. The reverse call is made only when sourcesSql
        // returned its code, which spares a second pass for periods this one has no trace of.
        repair(db, code, otherDb, other);
        if (sources.contains(other))
            repair(otherDb, other, db, code);
    }
    return done();
}

// The first call looks for openings that runs of this period left in another one. The reverse
// looks for openings in this period, and only for partners that its own opening marks name.
DbResult RepairInterruptedClosings(Database &main, const PeriodLocation &where, Database &db, int code,
                                   QList<OrphanOpening> &undone)
{
    // This period as the one closed, then as the one opened.
    return RepairWithOtherPeriods(
        main, where, db, code,
        QStringLiteral("SELECT DISTINCT Code_Dore FROM H_Sanad_Payan WHERE Noe_P = ? AND Code_Dore <> ?"),
        {int(YearEndKind::Opening), code}, [&](Database &working, int workingCode, Database &target, int targetCode) {
            UndoOrphanOpenings(working, workingCode, target, targetCode, undone);
        });
}

YearEndRun MakeProfitAndLoss(Database &db, const ProfitAndLossRequest &request)
{
    if (!inside(request.date, request.workingDates))
        return refused(YearEndRefusal::BadDate);
    if (request.accountId <= 0)
        return refused(YearEndRefusal::NoAccount);

    Transaction tx(db);
    if (!tx.isActive())
        return failedRun(failed(db, "BEGIN"));
    // Looked up before any writing, so a run that names an account missing from the chart ends as
    // a refusal and not as a failed insert.
    DbResult r = Sql::first(db, QStringLiteral("SELECT ID_H FROM Norek WHERE ID_H = ?"), {request.accountId});
    if (!r)
        return failedRun(r);
    if (!r.found)
        return refused(YearEndRefusal::NoAccount);
    if (!request.anotherRun) {
        EarlierVoucher earlier;
        if (!(r = FindEarlierYearEnd(db, YearEndKind::ProfitAndLoss, earlier)))
            return failedRun(r);
        if (r.found) {
            YearEndRun run = refused(YearEndRefusal::EarlierProfitAndLoss);
            run.earlier = earlier;
            return run;
        }
    }

    QList<YearEndLine> lines;
    // Split by both project and cost centre, whatever the request, so that BalancingLines can even
    // out each pair.
    if (!(r = YearEndLines(db, AccountClass::IncomeStatement, YearEndSplit{true, true}, lines)))
        return failedRun(r);
    if (lines.isEmpty()) {
        YearEndRun run = refused(YearEndRefusal::NoBalances);
        if (!(r = whyUnbalanced(db, run.unbalanced)))
            return failedRun(r);
        return run;
    }
    // Taken before the balancing lines are appended. It is the index at which writeLines changes
    // to the balancing description.
    const int reversing = lines.size();
    lines += BalancingLines(lines, request.accountId, request.sarfaslLinkId);

    const VoucherSave header = writeHeader(db, request.date, request.description, request.userId, request.workingDates);
    if (!header)
        return failedRun(fromSave(header));
    // The voucher is temporary, and its lines copy that state, so a closing does not take this
    // result into account until the voucher has been confirmed.
    if (!(r = writeLines(db, header.id, lines, request.description, false, BalancingDescription, reversing)))
        return failedRun(r);
    if (!(r = markYearEnd(db, header.id, YearEndKind::ProfitAndLoss, 0)))
        return failedRun(r);
    if (!tx.commit())
        return failedRun(failed(db, "COMMIT"));

    YearEndRun run;
    run.ok = true;
    run.voucherId = header.id;
    run.voucherCode = header.code;
    // Counts the balancing lines too, as `lines` holds both parts by now; the totals below cover
    // the same set.
    run.lineCount = lines.size();
    run.totals = TotalsOf(lines);
    return run;
}
