#include "ledger/vouchers/engine/YearEnd.h"

#include "core/NextNumber.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

namespace {

// The description of the profit-and-loss voucher's balancing lines.
const QString BalancingDescription = QStringLiteral("سود و زيان");

// Rows per INSERT: nine values each stays below SQLite's oldest limit of
// 999 bound values.
constexpr int RowsPerInsert = 100;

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
    return SaveVoucher(db, h, {}, false, {}, period);
}

// The lines of a voucher in the given order, set-based in blocks; the
// opening swaps the sides.
DbResult writeLines(Database &db, qint64 voucherId, const QList<YearEndLine> &lines, const QString &description,
                    bool swapSides, const QString &balancingDescription = QString(), int balancingFrom = -1)
{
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
            const bool balancing = balancingFrom >= 0 && i >= balancingFrom;
            values << voucherId << l.accountId << (balancing ? balancingDescription : description)
                   << (swapSides ? l.credit : l.debit) << (swapSides ? l.debit : l.credit)
                   << nullIfZero(l.sarfaslLinkId) << nullIfZero(l.projectId) << nullIfZero(l.costCentreId)
                   << SourceLedger;
        }
        const DbResult r = Sql::exec(db, sql, values);
        if (!r)
            return r;
    }
    return SyncLineState(db, voucherId);
}

DbResult markYearEnd(Database &db, qint64 voucherId, YearEndKind kind, int otherPeriod)
{
    return Sql::exec(db, QStringLiteral("INSERT INTO H_Sanad_Payan (ID_S, Noe_P, Code_Dore) VALUES (?, ?, ?)"),
                     {voucherId, int(kind), otherPeriod == 0 ? QVariant(QMetaType(QMetaType::Int)) : otherPeriod});
}

// Reads `sql` (id, key) of both periods and names every id the lines use
// whose key differs or is missing in the target.
DbResult compareKeys(Database &working, Database &target, const QString &sql, const QList<qint64> &ids,
                     const QString &label, QStringList &differing)
{
    if (ids.isEmpty())
        return done();
    QHash<qint64, QString> mine, theirs;
    for (auto [db, map] : {std::pair{&working, &mine}, std::pair{&target, &theirs}}) {
        const DbResult r = Sql::forEach(*db, sql, {}, [map](const QSqlQuery &q) {
            map->insert(q.value(0).toLongLong(), q.value(1).toString());
            return true;
        });
        if (!r)
            return r;
    }
    for (const qint64 id : ids) {
        if (!theirs.contains(id) || theirs.value(id) != mine.value(id))
            differing << label + mine.value(id, QString::number(id));
    }
    return done();
}

// The target must know every account, sub-heading link, project and cost
// centre of the lines under the same id as the working period, or the
// opening would carry a balance to another account.
DbResult compareCharts(Database &working, Database &target, const QList<YearEndLine> &lines, QStringList &differing)
{
    QList<qint64> accounts, links, projects, centres;
    for (const YearEndLine &l : lines) {
        for (auto [id, list] : {std::pair{l.accountId, &accounts}, std::pair{l.sarfaslLinkId, &links},
                                std::pair{l.projectId, &projects}, std::pair{l.costCentreId, &centres}}) {
            if (id != 0 && !list->contains(id))
                list->append(id);
        }
    }
    DbResult r =
        compareKeys(working, target, QStringLiteral("SELECT ID_H, Code_H FROM Norek"), accounts, QString(), differing);
    if (r)
        r = compareKeys(working, target,
                        QStringLiteral("SELECT ID_SFH, CAST(ID_SF AS VARCHAR(12)) || '/' || "
                                       "CAST(ID_H AS VARCHAR(12)) FROM H_Sarfasl_H"),
                        links, QStringLiteral("ID_SFH "), differing);
    if (r)
        r = compareKeys(working, target, QStringLiteral("SELECT ID_Pr, CAST(Code_Pr AS VARCHAR(12)) FROM H_Project"),
                        projects, QStringLiteral("Code_Pr "), differing);
    if (r)
        r = compareKeys(working, target, QStringLiteral("SELECT ID_Hz, CAST(Code_Hz AS VARCHAR(12)) FROM H_Hazine"),
                        centres, QStringLiteral("Code_Hz "), differing);
    return r;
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
    out = UnbalancedClosing();
    DbResult r = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = ?"), {int(SanadTemporary)});
    if (!r)
        return r;
    out.temporaryVouchers = int(r.toInt());
    r = Sql::first(db,
                   QStringLiteral("SELECT S.Code_S, S.BGN FROM H_Sanad_Payan P JOIN Sanad S ON S.ID_S = P.ID_S "
                                  "WHERE P.Noe_P = ? ORDER BY S.Code_S DESC LIMIT 1"),
                   {int(YearEndKind::ProfitAndLoss)});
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
    if (!r || length <= 0)
        return r;

    // Grouped first over the lines, then classified per group: the ancestor
    // join runs once per group, not once per line. The lines carry their
    // voucher's state, so the sums read the lines' covering index alone.
    // Identifiers come from this fixed text only.
    const QString project = split.byProject ? QStringLiteral("SS.ID_Pr") : QStringLiteral("CAST(NULL AS INTEGER)");
    const QString centre = split.byCostCentre ? QStringLiteral("SS.ID_Hz") : QStringLiteral("CAST(NULL AS INTEGER)");
    QString groupBy = QStringLiteral("SS.ID_H, SS.ID_SFH");
    if (split.byProject)
        groupBy += QStringLiteral(", SS.ID_Pr");
    if (split.byCostCentre)
        groupBy += QStringLiteral(", SS.ID_Hz");
    const QString kinds = accounts == AccountClass::BalanceSheet ? QStringLiteral("(K.ID_Noe < 6 OR K.ID_Noe = 8)")
                                                                 : QStringLiteral("K.ID_Noe IN (6, 7)");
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
        l.debit = Bed_Bes(1, credits - debits);
        l.credit = Bed_Bes(1, debits - credits);
        out << l;
        return true;
    });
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
        if (!sums.contains(pair)) {
            order << pair;
            sums.insert(pair, {});
        }
        sums[pair].debit += l.debit;
        sums[pair].credit += l.credit;
    }
    QList<YearEndLine> out;
    for (const auto &pair : std::as_const(order)) {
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
    return code > 0 && Database::databaseExists(where.server, s.database) && target.open(s);
}

DbResult FindEarlierYearEnd(Database &db, YearEndKind kind, EarlierVoucher &out)
{
    out = EarlierVoucher();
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
    if (request.target.code <= 0 || request.target.code == request.workingCode || !target.isOpen())
        return refused(YearEndRefusal::NoTarget);
    if (!inside(request.closingDate, request.workingDates))
        return refused(YearEndRefusal::BadDate);
    if (!inside(request.openingDate, request.target.dates))
        return refused(YearEndRefusal::OpeningDateOutside);

    Transaction closing(working);
    if (!closing.isActive())
        return failedRun(failed(working, "BEGIN"));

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
    QStringList differing;
    if (!(r = compareCharts(working, target, lines, differing)))
        return failedRun(r);
    if (!differing.isEmpty()) {
        YearEndRun run = refused(YearEndRefusal::ChartDiffers);
        run.differing = differing;
        return run;
    }
    // Lines that do not balance leave the books unbalanced in both years;
    // no lines would leave two empty vouchers.
    if (const VoucherTotals totals = TotalsOf(lines); lines.isEmpty() || totals.debit != totals.credit) {
        YearEndRun run = refused(lines.isEmpty() ? YearEndRefusal::NoBalances : YearEndRefusal::Unbalanced);
        run.totals = totals;
        if (!(r = whyUnbalanced(working, run.unbalanced)))
            return failedRun(r);
        return run;
    }

    const VoucherSave closingHeader =
        writeHeader(working, request.closingDate, request.closingDescription, request.userId, request.workingDates);
    if (!closingHeader)
        return failedRun(fromSave(closingHeader));
    if (!(r = writeLines(working, closingHeader.id, lines, request.closingDescription, false)))
        return failedRun(r);
    if (!(r = markYearEnd(working, closingHeader.id, YearEndKind::Closing, request.target.code)))
        return failedRun(r);

    // The opening, in its own transaction on the other period. Should it
    // fail, the closing above is rolled back with it.
    YearEndRun run;
    {
        Transaction opening(target);
        if (!opening.isActive()) {
            run = failedRun(failed(target, "BEGIN"));
            run.openingFailed = true;
            return run;
        }
        const VoucherSave openingHeader =
            writeHeader(target, request.openingDate, request.openingDescription, request.userId, request.target.dates);
        if (!openingHeader)
            r = fromSave(openingHeader);
        else if ((r = writeLines(target, openingHeader.id, lines, request.openingDescription, true)))
            r = markYearEnd(target, openingHeader.id, YearEndKind::Opening, request.workingCode);
        // An opening this period made before (a closing run again, or one
        // cut off between its two commits) gives way to the new one, so the
        // opening balances never stand twice.
        QList<qint64> replaced;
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
            const VoucherSave gone = DeleteVoucher(target, id);
            if (!gone)
                r = fromSave(gone);
        }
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

// Temporary openings of `target` written by a closing of `workingCode`.
DbResult openingsFrom(Database &target, int workingCode, QList<std::pair<qint64, qint64>> &out)
{
    out.clear();
    return Sql::forEach(target,
                        QStringLiteral("SELECT S.ID_S, S.Code_S FROM H_Sanad_Payan P JOIN Sanad S ON S.ID_S = P.ID_S "
                                       "WHERE P.Noe_P = ? AND P.Code_Dore = ? AND S.BGN = ? ORDER BY S.ID_S"),
                        {int(YearEndKind::Opening), workingCode, int(SanadTemporary)}, [&](const QSqlQuery &q) {
                            out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
                            return true;
                        });
}

DbResult closingFor(Database &working, int targetCode)
{
    return Sql::first(working, QStringLiteral("SELECT ID_S FROM H_Sanad_Payan WHERE Noe_P = ? AND Code_Dore = ? LIMIT 1"),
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
    if (!(r = closingFor(working, targetCode)) || r.found)
        return r;
    Transaction undo(target);
    if (!undo.isActive())
        return Sql::stepFailed(target, "BEGIN");
    if (!(r = openingsFrom(target, workingCode, openings)))
        return r;
    for (const auto &[id, code] : std::as_const(openings)) {
        const VoucherSave gone = DeleteVoucher(target, id);
        if (!gone)
            return fromSave(gone);
    }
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
    QList<int> others;
    DbResult r = Sql::forEach(main, QStringLiteral("SELECT Code_Dore FROM H_Dore WHERE Code_Dore <> ? ORDER BY Code_Dore"),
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
        if (!OpenTargetDatabase(where, other, otherDb))
            continue;
        repair(db, code, otherDb, other);
        if (sources.contains(other))
            repair(otherDb, other, db, code);
    }
    return done();
}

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
    if (!(r = YearEndLines(db, AccountClass::IncomeStatement, YearEndSplit{true, true}, lines)))
        return failedRun(r);
    if (lines.isEmpty()) {
        YearEndRun run = refused(YearEndRefusal::NoBalances);
        if (!(r = whyUnbalanced(db, run.unbalanced)))
            return failedRun(r);
        return run;
    }
    const int reversing = lines.size();
    lines += BalancingLines(lines, request.accountId, request.sarfaslLinkId);

    const VoucherSave header = writeHeader(db, request.date, request.description, request.userId, request.workingDates);
    if (!header)
        return failedRun(fromSave(header));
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
    run.lineCount = lines.size();
    run.totals = TotalsOf(lines);
    return run;
}
