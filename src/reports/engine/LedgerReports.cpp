#include "reports/engine/LedgerReports.h"

#include "reports/engine/ReportEngineTexts.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// The posted lines, with their account and sub-heading when a term reads
// them. A line carries its voucher's state and date (BGN_SS, Date_SS), so
// sums over the lines read them alone, through their covering index; the
// vouchers are joined only where a voucher column is shown or asked for.
struct LineSource
{
    bool account = false;
    bool subHeading = false;
    bool subHeadingInner = false; // lines without a sub-heading drop out

    // Without vouchers: the lines alone (no voucher number term allowed).
    bool vouchers = true;
    // Which table the engine reads first: the vouchers (a range of dates,
    // a whole book) or the lines (one account's, through its index). The
    // cross join fixes the order for SQLite, which would otherwise walk a
    // million lines in account order and look each voucher up.
    bool linesFirst = false;

    bool onLines() const { return !vouchers || linesFirst; }
    // The state and date terms read the table read first.
    QString stateColumn() const { return onLines() ? QStringLiteral("ss.BGN_SS") : QStringLiteral("s.BGN"); }
    QString dateColumn() const { return onLines() ? QStringLiteral("ss.Date_SS") : QStringLiteral("s.Date_S"); }

    QString from() const
    {
        QString f = !vouchers    ? QStringLiteral(" FROM SSanad ss")
                    : linesFirst ? QStringLiteral(" FROM SSanad ss CROSS JOIN Sanad s")
                                 : QStringLiteral(" FROM Sanad s CROSS JOIN SSanad ss");
        if (account)
            f += QStringLiteral(" JOIN Norek h ON h.ID_H = ss.ID_H");
        if (subHeading || subHeadingInner) {
            const QString join = subHeadingInner ? QStringLiteral(" JOIN") : QStringLiteral(" LEFT JOIN");
            f += join + QStringLiteral(" H_Sarfasl_H sh ON sh.ID_SFH = ss.ID_SFH") + join +
                 QStringLiteral(" H_Sarfasl sf ON sf.ID_SF = sh.ID_SF");
        }
        return f + QStringLiteral(" WHERE ") + (vouchers ? QStringLiteral("ss.ID_S = s.ID_S AND ") : QString()) +
               stateColumn() + QStringLiteral(" > 1");
    }
};

LineSource sourceFor(const LineTerms &t)
{
    LineSource s;
    s.account = t.accountCodes.has_value() || !t.accountCode.isEmpty() || t.accountCodeLength > 0;
    s.subHeading = t.bySubHeadingRange || t.subHeadingCodes.has_value();
    return s;
}

// " AND column IN (?, ...)" for a list; a list without pieces keeps nothing.
void addList(QString &w, QVariantList &v, const QString &column, const QStringList &pieces)
{
    if (pieces.isEmpty()) {
        w += QStringLiteral(" AND 1 = 0");
        return;
    }
    QStringList marks;
    for (const QString &p : pieces) {
        marks << QStringLiteral("?");
        v << p;
    }
    w += QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) +
         QStringLiteral(")");
}

void addLineTerms(QString &w, QVariantList &v, const LineSource &src, const LineTerms &t)
{
    if (t.state == 2 || t.state == 3) {
        w += QStringLiteral(" AND ") + src.stateColumn() + QStringLiteral(" = ?");
        v << t.state;
    }
    if (t.project) {
        w += QStringLiteral(" AND ss.ID_Pr = ?");
        v << *t.project;
    }
    if (t.costCentre) {
        w += QStringLiteral(" AND ss.ID_Hz = ?");
        v << *t.costCentre;
    }
    if (t.bySubHeadingRange) {
        w += QStringLiteral(" AND sf.Code_SF BETWEEN ? AND ?");
        v << t.subHeadingFrom << t.subHeadingTo;
    }
    if (t.subHeadingCodes)
        addList(w, v, QStringLiteral("sf.Code_SF"), *t.subHeadingCodes);
    if (t.accountCodes)
        addList(w, v, QStringLiteral("h.Code_H"), *t.accountCodes);
    if (!t.accountCode.isEmpty()) {
        w += QStringLiteral(" AND h.Code_H = ?");
        v << t.accountCode;
    }
    if (t.accountCodeLength > 0) {
        w += QStringLiteral(" AND LENGTH(h.Code_H) = ?");
        v << t.accountCodeLength;
    }
}

void addRangeTerms(QString &w, QVariantList &v, const LineSource &src, const RangeTerms &r)
{
    if (r.byNumber) {
        w += QStringLiteral(" AND s.Code_S BETWEEN ? AND ?");
        v << r.numberFrom << r.numberTo;
    }
    if (r.byDate) {
        w += QStringLiteral(" AND ") + src.dateColumn() + QStringLiteral(" BETWEEN ? AND ?");
        v << r.dateFrom << r.dateTo;
    }
}

// A sub-heading code that names one: a positive number.
bool givenSubHeading(const QString &code)
{
    bool ok = false;
    return code.trimmed().toLongLong(&ok) > 0 && ok;
}

// `account`: the subject's only account, when known (LedgerSummary).
void addSubject(QString &w, QVariantList &v, const LedgerSubject &subject, qint64 account = 0)
{
    switch (subject.kind) {
    case LedgerSubject::SubHeading:
        w += QStringLiteral(" AND ss.ID_SFH IN (SELECT ID_SFH FROM H_Sarfasl_H WHERE ID_SF = ?)");
        v << subject.subHeadingId;
        return;
    case LedgerSubject::Account:
    case LedgerSubject::AccountAndSubHeading:
        // The account and every account under it: codes that begin with it.
        // One account alone is named as such, so that its lines come in
        // the ledger's order along IX_SSanad_Ledger.
        if (account > 0) {
            w += QStringLiteral(" AND ss.ID_H = ?");
            v << account;
        } else {
            w += QStringLiteral(" AND ss.ID_H IN (SELECT ID_H FROM Norek WHERE SUBSTR(Code_H, 1, ?) = ?)");
            v << int(subject.accountCode.size()) << subject.accountCode;
        }
        if (subject.kind == LedgerSubject::AccountAndSubHeading && givenSubHeading(subject.subHeadingCode)) {
            w += QStringLiteral(" AND ss.ID_SFH IN (SELECT l.ID_SFH FROM H_Sarfasl_H l "
                                "JOIN H_Sarfasl f ON f.ID_SF = l.ID_SF WHERE f.Code_SF = ?)");
            v << subject.subHeadingCode.trimmed();
        }
        return;
    }
}

} // namespace

TermsProblem CheckTerms(const LineTerms &terms)
{
    if (terms.project && *terms.project <= 0)
        return TermsProblem::NoProject;
    if (terms.costCentre && *terms.costCentre <= 0)
        return TermsProblem::NoCostCentre;
    return TermsProblem::None;
}

std::optional<QStringList> SplitCodeList(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QStringList pieces;
    for (const QString &p : text.split(QChar(0x0648)))
        pieces << p.trimmed();
    return pieces;
}

QString RangeCaption(Database &db, const LedgerSubject &subject, const LineTerms &terms, const RangeTerms &range,
                     QString &codeRange, DbResult *result)
{
    LineSource src = sourceFor(terms);
    QString sql;
    QVariantList values;
    if (!subject.accountCode.isEmpty() || subject.kind == LedgerSubject::SubHeading) {
        // One subject's lines, through its index.
        src.linesFirst = true;
        sql = QStringLiteral("SELECT MIN(s.Date_S), MAX(s.Date_S), MIN(s.Code_S), MAX(s.Code_S)") + src.from();
        addSubject(sql, values, subject);
        addLineTerms(sql, values, src, terms);
        addRangeTerms(sql, values, src, range);
    } else {
        // The whole book: each end is the first voucher along the date or
        // number index that holds a line the terms keep.
        src.vouchers = false;
        QString lines = QStringLiteral("SELECT 1") + src.from() + QStringLiteral(" AND ss.ID_S = s.ID_S");
        QVariantList lineValues;
        addLineTerms(lines, lineValues, src, terms);
        QString vouchers = QStringLiteral(" FROM Sanad s WHERE s.BGN > 1");
        QVariantList voucherValues;
        addRangeTerms(vouchers, voucherValues, LineSource(), range);
        QStringList ends;
        for (const char *end : {"s.Date_S", "s.Date_S DESC", "s.Code_S", "s.Code_S DESC"}) {
            const QString order = QString::fromLatin1(end);
            ends << QStringLiteral("(SELECT ") + order.section(QLatin1Char(' '), 0, 0) + vouchers +
                        QStringLiteral(" AND EXISTS (") + lines + QStringLiteral(") ORDER BY ") + order +
                        QStringLiteral(" LIMIT 1)");
            values << voucherValues << lineValues;
        }
        sql = QStringLiteral("SELECT ") + ends.join(QStringLiteral(", "));
    }
    const DbResult r = Sql::first(db, sql, values);
    if (result)
        *result = r;
    if (!r.found)
        return QString();
    if (!r.isNull(2))
        codeRange = ReportEngineText::FromVoucher + r.value(2).toString() + ReportEngineText::ToVoucher +
                    r.value(3).toString();
    if (r.isNull(0))
        return QString();
    return ReportEngineText::FromDate + r.value(0).toString() + ReportEngineText::ToDate + r.value(1).toString();
}

QString TempSanadNotice(Database &db, int *count)
{
    const DbResult r = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE BGN = ?"), {1});
    const int n = r.ok ? int(r.toInt()) : 0;
    if (count)
        *count = n;
    return n > 0 ? ReportEngineText::TempVouchers.arg(n) : QString();
}

// ---- Trial balance -------------------------------------------------------

ReportQuery TrialBalanceQuery(const TrialBalanceRequest &request)
{
    ReportQuery q;
    LineSource src = sourceFor(request.lines);
    src.subHeadingInner = request.bySubHeading;
    src.vouchers = request.range.byNumber;
    const bool sf = request.bySubHeading;
    // Sums per account the lines were posted to, then onto every prefix of
    // that account's code that is itself the code of some account: each
    // account gets its own lines and those of every account below it.
    QString leaf = QStringLiteral("leaf AS (SELECT ss.ID_H") + (sf ? QStringLiteral(", sf.Code_SF") : QString()) +
                   QStringLiteral(", SUM(ss.Bed) AS Bed, SUM(ss.Bes) AS Bes") + src.from();
    addLineTerms(leaf, q.values, src, request.lines);
    addRangeTerms(leaf, q.values, src, request.range);
    leaf += QStringLiteral(" GROUP BY ss.ID_H") + (sf ? QStringLiteral(", sf.Code_SF") : QString()) +
            QStringLiteral(")");
    const QString sfCol = sf ? QStringLiteral(", leaf.Code_SF") : QString();
    q.sql = QStringLiteral("WITH lens AS (SELECT DISTINCT LENGTH(Code_H) AS L FROM Norek WHERE Code_H <> ''), ") +
            leaf +
            QStringLiteral(", up AS (SELECT SUBSTR(n.Code_H, 1, lens.L) AS Code_H") + sfCol +
            QStringLiteral(", SUM(leaf.Bed) AS Bed, SUM(leaf.Bes) AS Bes FROM leaf JOIN Norek n ON n.ID_H = leaf.ID_H "
                           "JOIN lens ON lens.L <= LENGTH(n.Code_H) GROUP BY SUBSTR(n.Code_H, 1, lens.L)") +
            sfCol + QStringLiteral(") ");
    const QString bed = QStringLiteral("CAST(COALESCE(u.Bed, 0) AS BIGINT)");
    const QString bes = QStringLiteral("CAST(COALESCE(u.Bes, 0) AS BIGINT)");
    q.sql +=
        QStringLiteral("SELECT st.Code_ST, a.ID_ST, a.Code_H, ") +
        (sf ? QStringLiteral("COALESCE(hs.Name_SF, '') AS Name_H, u.Code_SF AS Code_SF, ")
            : QStringLiteral("a.Name_H AS Name_H, '' AS Code_SF, ")) +
        QStringLiteral("a.Name_Kol, ") + bed + QStringLiteral(" AS Bed, ") + bes + QStringLiteral(" AS Bes, ") +
        QStringLiteral("CASE WHEN %1 > %2 THEN %1 - %2 ELSE 0 END AS BedK, "
                       "CASE WHEN %2 > %1 THEN %2 - %1 ELSE 0 END AS BesK, ROW_NUMBER() OVER (ORDER BY %3) AS RowNo ")
            .arg(bed, bes, sf ? QStringLiteral("a.Code_H, u.Code_SF") : QStringLiteral("a.Code_H")) +
        // The account's code as an expression, so that SQLite looks the
        // sums up through an index it builds instead of walking them
        // once per account.
        QStringLiteral("FROM H_Norek_Name a JOIN H_Sath st ON st.ID_ST = a.ID_ST LEFT JOIN up u ON u.Code_H = "
                       "a.Code_H || ''") +
        (sf ? QStringLiteral(" LEFT JOIN H_Sarfasl hs ON hs.Code_SF = u.Code_SF") : QString()) +
        QStringLiteral(" WHERE a.Code_H <> ''");
    if (request.byAccountCode) {
        q.sql += QStringLiteral(" AND a.Code_H BETWEEN ? AND ?");
        q.values << request.accountFrom << request.accountTo;
    }
    if (request.levelId) {
        q.sql += QStringLiteral(" AND a.ID_ST = ?");
        q.values << *request.levelId;
    }
    if (request.onlyTurnover)
        q.sql += QStringLiteral(" AND (COALESCE(u.Bed, 0) <> 0 OR COALESCE(u.Bes, 0) <> 0)");
    if (request.onlyNonZero)
        q.sql += QStringLiteral(" AND COALESCE(u.Bed, 0) <> COALESCE(u.Bes, 0)");
    q.sql += sf ? QStringLiteral(" ORDER BY a.Code_H, u.Code_SF") : QStringLiteral(" ORDER BY a.Code_H");
    return q;
}

DbResult BuildTrialBalance(Database &db, const TrialBalanceRequest &request, TrialBalance *out)
{
    *out = TrialBalance();
    const ReportQuery q = TrialBalanceQuery(request);
    DbResult r = Sql::forEach(db, q.sql, q.values, [&](const QSqlQuery &row) {
        TrialBalanceRow t;
        t.level = row.value(0).toInt();
        t.levelId = row.value(1).toLongLong();
        t.code = row.value(2).toString();
        t.name = row.value(3).toString();
        t.subHeadingCode = row.value(4).toString();
        t.fullName = row.value(5).toString();
        t.debit = row.value(6).toLongLong();
        t.credit = row.value(7).toLongLong();
        out->rows << t;
        return true;
    });
    if (!r)
        return r;
    // A row counts in the totals unless a shown row of a shorter code that
    // begins its code (and of its sub-heading) already holds its lines.
    QSet<QString> shown;
    QSet<int> lengths;
    for (const TrialBalanceRow &t : out->rows) {
        shown.insert(t.code + QChar(0x1f) + t.subHeadingCode);
        lengths.insert(int(t.code.size()));
    }
    for (const TrialBalanceRow &t : out->rows) {
        bool covered = false;
        for (int len : lengths) {
            if (len < t.code.size() && shown.contains(t.code.left(len) + QChar(0x1f) + t.subHeadingCode)) {
                covered = true;
                break;
            }
        }
        if (covered)
            continue;
        out->debit += t.debit;
        out->credit += t.credit;
        out->netDebit += t.netDebit();
        out->netCredit += t.netCredit();
    }
    return r;
}

ReportQuery GeneralTrialBalanceQuery(bool onlyTurnover)
{
    ReportQuery q;
    q.sql = QStringLiteral(
        "SELECT CASE WHEN COALESCE(Bes, 0) > COALESCE(Bed, 0) THEN COALESCE(Bes, 0) - COALESCE(Bed, 0) ELSE 0 END AS BesK, "
        "CASE WHEN COALESCE(Bed, 0) > COALESCE(Bes, 0) THEN COALESCE(Bed, 0) - COALESCE(Bes, 0) ELSE 0 END AS BedK, "
        "COALESCE(Bes, 0) AS Bes, COALESCE(Bed, 0) AS Bed, Name_H, Code_H, "
        "ROW_NUMBER() OVER (ORDER BY Code_H) AS RowNo FROM TrZ_Kol");
    if (onlyTurnover)
        q.sql += QStringLiteral(" WHERE COALESCE(Bed, 0) <> 0 OR COALESCE(Bes, 0) <> 0");
    q.sql += QStringLiteral(" ORDER BY Code_H");
    return q;
}

// ---- Ledgers -------------------------------------------------------------

namespace {
// The lines of a ledger: FROM and WHERE with the subject, the line terms
// and the range terms.
QString ledgerLines(const LedgerRequest &request, QVariantList &values, qint64 account)
{
    LineSource src = sourceFor(request.lines);
    src.linesFirst = true;
    QString w = src.from();
    addSubject(w, values, request.subject, account);
    addLineTerms(w, values, src, request.lines);
    addRangeTerms(w, values, src, request.range);
    return w;
}
} // namespace

DbResult SummarizeLedger(Database &db, const LedgerRequest &request, LedgerSummary *out)
{
    *out = LedgerSummary();
    DbResult r;
    if (request.subject.kind != LedgerSubject::SubHeading) {
        r = Sql::first(db, QStringLiteral("SELECT MIN(ID_H), COUNT(*) FROM Norek WHERE SUBSTR(Code_H, 1, ?) = ?"),
                       {int(request.subject.accountCode.size()), request.subject.accountCode});
        if (!r)
            return r;
        if (r.toInt(1) == 1)
            out->account = r.toInt(0);
    }
    // The lines before the range and those in it told apart as they are
    // read: one walk over the subject's lines, on the covering index alone
    // unless a voucher number is asked for.
    LineSource src = sourceFor(request.lines);
    src.linesFirst = true;
    src.vouchers = request.range.byNumber || request.beforeNumber > 0;
    QVariantList values;
    QStringList before;
    if (!request.beforeDate.isEmpty()) {
        before << src.dateColumn() + QStringLiteral(" < ?");
        values << request.beforeDate;
    }
    if (request.beforeNumber > 0) {
        before << QStringLiteral("s.Code_S < ?");
        values << request.beforeNumber;
    }
    QString inRange = QStringLiteral("1 = 1");
    addRangeTerms(inRange, values, src, request.range);
    QString lines = QStringLiteral("SELECT ss.Bed, ss.Bes, CASE WHEN ") +
                    (before.isEmpty() ? QStringLiteral("1 = 0") : before.join(QStringLiteral(" AND "))) +
                    QStringLiteral(" THEN 1 ELSE 0 END AS b, CASE WHEN ") + inRange +
                    QStringLiteral(" THEN 1 ELSE 0 END AS r") + src.from();
    addSubject(lines, values, request.subject, out->account);
    addLineTerms(lines, values, src, request.lines);
    r = Sql::first(db,
                   QStringLiteral("SELECT CAST(COALESCE(SUM(CASE WHEN x.b = 1 THEN x.Bed - x.Bes END), 0) AS BIGINT), "
                                  "CAST(COALESCE(SUM(CASE WHEN x.r = 1 THEN x.Bed END), 0) AS BIGINT), "
                                  "CAST(COALESCE(SUM(CASE WHEN x.r = 1 THEN x.Bes END), 0) AS BIGINT), "
                                  "COUNT(CASE WHEN x.r = 1 THEN 1 END) FROM (") +
                       lines + QStringLiteral(") x"),
                   values);
    if (!r)
        return r;
    out->opening = r.toInt(0);
    out->debit = (out->opening > 0 ? out->opening : 0) + r.toInt(1);
    out->credit = (out->opening > 0 ? 0 : -out->opening) + r.toInt(2);
    out->lines = int(r.toInt(3));
    return r;
}

ReportQuery LedgerQuery(const LedgerRequest &request, qint64 opening)
{
    LedgerSummary summary;
    summary.opening = opening;
    return LedgerQuery(request, summary);
}

ReportQuery LedgerQuery(const LedgerRequest &request, const LedgerSummary &summary)
{
    ReportQuery q;
    const qint64 opening = summary.opening;
    const qint64 openDebit = opening > 0 ? opening : 0;
    const qint64 openCredit = opening > 0 ? 0 : -opening;
    q.values << ReportEngineText::DebitSide << ReportEngineText::CreditSide << ReportEngineText::OpeningRow
             << openDebit << openCredit << opening << opening;
    // The opening row, then the lines in the ledger's order. No sort over
    // the two: both engines give a UNION ALL's arms back in turn, each in
    // its own order, and a sort over the whole would read every line of
    // the account before the first row.
    const QString order = QStringLiteral("ORDER BY ss.Date_SS, ss.ID_SS");
    q.sql = QStringLiteral(
                "SELECT CASE WHEN t.Bal > 0 THEN CAST(? AS VARCHAR(8)) WHEN t.Bal < 0 THEN CAST(? AS VARCHAR(8)) "
                "ELSE '' END AS Tash, "
                "CASE WHEN t.Bal < 0 THEN -t.Bal ELSE t.Bal END AS Mandeh, t.Bes, t.Bed, t.Sharh, t.Date_S, t.Code_S, "
                "t.ID_R, t.ID_SS, t.ID_S FROM ("
                "SELECT CAST(1 AS BIGINT) AS ID_R, CAST(0 AS BIGINT) AS ID_S, CAST(0 AS BIGINT) AS Code_S, "
                "CAST('' AS VARCHAR(10)) AS Date_S, CAST(? AS VARCHAR(250)) AS Sharh, CAST(? AS BIGINT) AS Bed, "
                "CAST(? AS BIGINT) AS Bes, CAST(? AS BIGINT) AS Bal, CAST(0 AS BIGINT) AS ID_SS "
                "UNION ALL SELECT * FROM (SELECT ROW_NUMBER() OVER (%1) + 1 AS ID_R, s.ID_S, s.Code_S, s.Date_S, "
                "CAST(COALESCE(ss.Sharh, '') AS VARCHAR(250)) AS Sharh, ss.Bed, ss.Bes, "
                "CAST(CAST(? AS BIGINT) + SUM(ss.Bed - ss.Bes) OVER (%1 ROWS UNBOUNDED PRECEDING) AS BIGINT) AS Bal, "
                "ss.ID_SS")
                .arg(order);
    q.sql += ledgerLines(request, q.values, summary.account);
    q.sql += QStringLiteral(" ") + order + QStringLiteral(") l) t");
    return q;
}

QString LedgerTitle(LedgerSubject::Kind kind, const QString &name)
{
    switch (kind) {
    case LedgerSubject::Account: return ReportEngineText::LedgerOfAccount + name;
    case LedgerSubject::SubHeading: return ReportEngineText::LedgerOfSubHeading + name;
    case LedgerSubject::AccountAndSubHeading: return ReportEngineText::LedgerOfAccountAndSubHeading + name;
    }
    return name;
}

// ---- Journals ------------------------------------------------------------

ReportQuery JournalQuery(JournalKind kind, const JournalRequest &request, bool numbered)
{
    ReportQuery q;
    LineSource src = sourceFor(request.lines);
    src.account = true;
    QString where = src.from();
    addLineTerms(where, q.values, src, request.lines);
    addRangeTerms(where, q.values, src, request.range);

    switch (kind) {
    case JournalLines:
        q.sql = QStringLiteral("SELECT COALESCE(ss.Sharh, '') AS Sharh, s.Date_S, ss.Bes, ss.Bed, h.Name_H, h.Code_H, "
                               "s.Code_S, ") +
                (numbered ? QStringLiteral("ROW_NUMBER() OVER (ORDER BY s.Date_S, ss.ID_SS)") : QStringLiteral("1")) +
                QStringLiteral(" AS RowNo, ss.ID_SS") +
                where + QStringLiteral(" ORDER BY s.Date_S, ss.ID_SS");
        return q;
    case JournalMonthly:
        q.sql = QStringLiteral("SELECT CAST(SUM(ss.Bes) AS BIGINT) AS Bes, CAST(SUM(ss.Bed) AS BIGINT) AS Bed, h.Name_H, "
                               "h.Code_H, ROW_NUMBER() OVER (ORDER BY h.Code_H) AS RowNo") +
                where + QStringLiteral(" GROUP BY h.Code_H, h.Name_H ORDER BY h.Code_H");
        return q;
    case JournalDaily:
    case JournalPerVoucher:
    case JournalLedgerBook: {
        const bool perVoucher = kind != JournalDaily;
        const QString key = perVoucher ? QStringLiteral("Code_S, Code_H, Name_H, Date_S")
                                       : QStringLiteral("Code_H, Name_H, Date_S");
        // The debit rows and the credit rows of each group apart: a line
        // with both sides counts in both.
        const QString side = QStringLiteral("SELECT %1, CAST(SUM(Bed) AS BIGINT) AS Bed, CAST(SUM(Bes) AS BIGINT) AS Bes, "
                                            "%2 AS xSort FROM l WHERE %3 > 0 GROUP BY %1");
        QString order;
        switch (kind) {
        case JournalDaily: order = QStringLiteral("Date_S, xSort, Code_H"); break;
        case JournalPerVoucher: order = QStringLiteral("Code_S, xSort, Code_H"); break;
        default: order = QStringLiteral("Code_H, Code_S, xSort"); break;
        }
        q.sql = QStringLiteral("WITH l AS (SELECT h.Code_H, h.Name_H, s.Date_S, s.Code_S, ss.Bed, ss.Bes") + where +
                QStringLiteral("), d AS (") + side.arg(key, QStringLiteral("0"), QStringLiteral("Bed")) +
                QStringLiteral(" UNION ALL ") + side.arg(key, QStringLiteral("1"), QStringLiteral("Bes")) +
                QStringLiteral(") SELECT Bes, Bed, Name_H, Code_H, Date_S, ") +
                (perVoucher ? QStringLiteral("Code_S, ") : QString()) +
                QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1) AS RowNo, xSort FROM d ORDER BY %1").arg(order);
        return q;
    }
    }
    return q;
}
