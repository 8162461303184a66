#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/PeriodFixture.h"
#include "ledger/accounts/engine/AccountsEngine.h"
#include "ledger/vouchers/engine/VouchersEngine.h"
#include "ledger/vouchers/engine/YearEnd.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const PeriodDates Year93{QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")};

// A small book in period 93 and an empty period 94 made from it.
// Chart (level 1 one digit, level 2 two digits), kinds of the level-1 heads:
//   1 current assets: 101 cash, 102 receivables (sub-headings A and B)
//   3 current liabilities: 301 suppliers
//   4 no kind: 401
//   5 equity: 501 capital, 502 profit and loss
//   6 income: 601 sales
//   7 expenses: 701 wages
//   8 memorandum: 801, 802
//   9 kind 9: 901
// Projects 1 and 2, cost centre 1. Definitive vouchers:
//   101 Dr 1,500,000                     501 Cr 1,500,000
//   701 Dr   300,000 (P1)                101 Cr   300,000
//   102 Dr   800,000 (A, P1)             601 Cr   800,000 (P1)
//   102 Dr   400,000 (B, P2, C1)         601 Cr   400,000 (P2, C1)
//   701 Dr   700,000 (P2)                301 Cr   700,000 (P2)
//   301 Dr   200,000 (P1)                101 Cr   200,000
//   801 Dr    50,000                     802 Cr    50,000
//   901 Dr    10,000                     401 Cr    10,000
// and a temporary one that never counts: 101 Dr 999, 501 Cr 999.
struct YearBooks
{
    YearBooks()
    {
        ok = f.ok && f.create(93) > 0;
        CurDoreID = Sql::first(f.main(), QStringLiteral("SELECT ID_Dore FROM H_Dore WHERE Code_Dore = 93")).toInt();
        ok = ok && LoadDoreFrom(f.main(), f.fiscalSlot, f.where);
        if (!ok) {
            qWarning("period 93 was not made");
            return;
        }
        ok = exec(QStringLiteral("INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (9, 'k9')"));
        const qint64 l1 = insert(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                                "VALUES (1, 'kol', 1, 0) RETURNING ID_ST"));
        const qint64 l2 = insert(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                                "VALUES (2, 'moin', 2, 0) RETURNING ID_ST"));
        const QList<std::pair<const char *, int>> heads = {{"1", 1}, {"3", 3}, {"4", 0}, {"5", 5},
                                                           {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}};
        for (const auto &[code, kind] : heads)
            account(QLatin1String(code), kind, l1);
        for (const char *code : {"101", "102", "301", "401", "501", "502", "601", "701", "801", "802", "901"})
            account(QLatin1String(code), 0, l2);
        for (const char *code : {"A", "B"}) {
            const qint64 sf = insert(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES (?, ?) "
                                                    "RETURNING ID_SF"),
                                     {QLatin1String(code), QStringLiteral("sf ") + QLatin1String(code)});
            links[QLatin1String(code)] = insert(QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) "
                                                               "RETURNING ID_SFH"),
                                                {sf, ids.value(QStringLiteral("102"))});
        }
        p1 = insert(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (1, 'p1') RETURNING ID_Pr"));
        p2 = insert(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (2, 'p2') RETURNING ID_Pr"));
        c1 = insert(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (1, 'c1') RETURNING ID_Hz"));

        post({l("101", 1500000, 0), l("501", 0, 1500000)});
        post({l("701", 300000, 0, 0, p1), l("101", 0, 300000)});
        post({l("102", 800000, 0, links["A"], p1), l("601", 0, 800000, 0, p1)});
        post({l("102", 400000, 0, links["B"], p2, c1), l("601", 0, 400000, 0, p2, c1)});
        post({l("701", 700000, 0, 0, p2), l("301", 0, 700000, 0, p2)});
        post({l("301", 200000, 0, 0, p1), l("101", 0, 200000)});
        post({l("801", 50000, 0), l("802", 0, 50000)});
        post({l("901", 10000, 0), l("401", 0, 10000)});
        post({l("101", 999, 0), l("501", 0, 999)}, SanadTemporary);

        if (!ok)
            qWarning("the book of period 93 was not made");
        ok = ok && f.create(94) > 0;
        ok = ok && FindTargetPeriod(f.main(), 94, 93, target) == TargetLookup::Found;
        ok = ok && OpenTargetDatabase(f.where, 94, next);
        if (!ok)
            qWarning("period 94 was not made");
    }

    Database &db() { return f.fiscal(); }

    bool exec(const QString &sql, const QVariantList &values = {})
    {
        const DbResult r = Sql::exec(db(), sql, values);
        if (!r)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        return r.ok;
    }
    qint64 insert(const QString &sql, const QVariantList &values = {})
    {
        const DbResult r = Sql::first(db(), sql, values);
        if (!r)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        ok = ok && r.ok;
        return r.toInt();
    }
    void account(const QString &code, int kind, qint64 level)
    {
        const QString parent = code.size() > 1 ? code.left(1) : QStringLiteral("");
        ids[code] = insert(QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) "
                                          "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID_H"),
                           {code, code.mid(parent.size()), QStringLiteral("h ") + code, parent,
                            kind ? QVariant(kind) : QVariant(QMetaType(QMetaType::Int)), level});
    }
    VoucherLine l(const char *code, qint64 debit, qint64 credit, qint64 sfh = 0, qint64 pr = 0, qint64 hz = 0)
    {
        VoucherLine line;
        line.accountId = ids.value(QLatin1String(code));
        line.debit = debit;
        line.credit = credit;
        line.sarfaslLinkId = sfh;
        line.projectId = pr;
        line.costCentreId = hz;
        line.description = QStringLiteral("ثبت");
        return line;
    }
    qint64 post(const QList<VoucherLine> &lines, int state = SanadDefinitive, const QString &date = "1393/02/01")
    {
        VoucherHeader h;
        h.code = ++lastCode;
        h.date = date;
        h.userId = 1;
        h.state = state;
        const VoucherSave s = SaveVoucher(db(), h, lines, true, {}, Year93);
        if (!s)
            qWarning("voucher not saved: %s", qPrintable(s.failure.error.text()));
        ok = ok && s.ok;
        return s.id;
    }
    bool makeDefinitive(Database &on, qint64 voucherId)
    {
        return Sql::exec(on, QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S = ?"), {voucherId}).ok;
    }

    // The lines of a voucher as "code|sub-heading|project|cost centre|debit|credit".
    static QStringList lines(Database &on, qint64 voucherId)
    {
        QStringList out;
        Sql::forEach(on,
                     QStringLiteral("SELECT H.Code_H, COALESCE(SF.Code_SF, ''), P.Code_Pr, Z.Code_Hz, SS.Bed, SS.Bes "
                                    "FROM SSanad SS JOIN Norek H ON H.ID_H = SS.ID_H "
                                    "LEFT JOIN H_Sarfasl_H SH ON SH.ID_SFH = SS.ID_SFH "
                                    "LEFT JOIN H_Sarfasl SF ON SF.ID_SF = SH.ID_SF "
                                    "LEFT JOIN H_Project P ON P.ID_Pr = SS.ID_Pr "
                                    "LEFT JOIN H_Hazine Z ON Z.ID_Hz = SS.ID_Hz "
                                    "WHERE SS.ID_S = ? ORDER BY SS.ID_SS"),
                     {voucherId}, [&](const QSqlQuery &q) {
                         QStringList cells;
                         for (int i = 0; i < 6; ++i)
                             cells << (q.value(i).isNull() ? QString() : q.value(i).toString());
                         out << cells.join(QLatin1Char('|'));
                         return true;
                     });
        return out;
    }
    // Net debit per account, sub-heading, project and cost centre over the
    // counted vouchers, for the given kinds of the level-1 head.
    static QStringList balances(Database &on, const QString &kinds)
    {
        QStringList out;
        Sql::forEach(on,
                     QStringLiteral("SELECT H.Code_H, CAST(SUM(SS.Bed) - SUM(SS.Bes) AS BIGINT) FROM SSanad SS "
                                    "JOIN Sanad S ON S.ID_S = SS.ID_S JOIN Norek H ON H.ID_H = SS.ID_H "
                                    "JOIN Norek A ON A.Code_H = SUBSTR(H.Code_H, 1, 1) "
                                    "WHERE S.BGN > 1 AND A.ID_Noe IN (%1) GROUP BY H.Code_H ORDER BY H.Code_H")
                         .arg(kinds),
                     {}, [&](const QSqlQuery &q) {
                         out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
                         return true;
                     });
        return out;
    }
    // Every voucher row of a period, for "nothing changed" checks.
    static QStringList everything(Database &on)
    {
        QStringList out;
        for (const char *table : {"Sanad", "SSanad", "H_Sanad_Payan"}) {
            QSqlQuery q(on.sql());
            if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table))))
                return {QStringLiteral("query failed")};
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                out << cells.join(QLatin1Char('|'));
            }
            out << QStringLiteral("--");
        }
        return out;
    }

    ClosingRequest closing(YearEndSplit split = {}) const
    {
        ClosingRequest r;
        r.workingDates = Year93;
        r.workingCode = 93;
        r.target = target;
        r.split = split;
        r.closingDate = QStringLiteral("1393/12/29");
        r.closingDescription = QStringLiteral("بستن حسابها");
        r.openingDate = QStringLiteral("1394/01/01");
        r.openingDescription = QStringLiteral("سند افتتاحيه");
        r.userId = 7;
        return r;
    }
    ProfitAndLossRequest profitAndLoss() const
    {
        ProfitAndLossRequest r;
        r.workingDates = Year93;
        r.date = QStringLiteral("1393/12/29");
        r.description = QStringLiteral("بستن حسابها");
        r.accountId = ids.value(QStringLiteral("502"));
        r.userId = 7;
        return r;
    }

    PeriodFixture f;
    bool ok = false;
    QHash<QString, qint64> ids;
    QHash<QString, qint64> links;
    qint64 p1 = 0, p2 = 0, c1 = 0;
    qint64 lastCode = 0;
    TargetPeriod target;
    Database next;
};

struct FailAt
{
    explicit FailAt(int k)
    {
        Sql::SetFaultInjector([this, k](const QString &) { return ++seen != k; });
    }
    ~FailAt() { Sql::SetFaultInjector({}); }
    int seen = 0;
};

} // namespace

class tst_YearEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bedBes_data();
    void bedBes();
    void profitAndLoss();
    void closingAndOpening_data();
    void closingAndOpening();
    void exactWholeRials();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failureAnywhereLeavesBothBooks();
    void secondRunIsNoticed();
    void chartOfTheTargetMustAgree();
};

void tst_YearEnd::initTestCase()
{
    static QTemporaryDir home;
    qputenv("MELVORAN_HOME", home.path().toUtf8());
    InstallAccountsEngine();
    InstallVouchersEngine();
}

void tst_YearEnd::bedBes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("debit side, positive") << 1 << qint64(500) << qint64(500);
    QTest::newRow("debit side, negative") << 1 << qint64(-500) << qint64(0);
    QTest::newRow("credit side, negative") << 2 << qint64(-500) << qint64(500);
    QTest::newRow("credit side, positive") << 2 << qint64(500) << qint64(0);
    QTest::newRow("zero") << 1 << qint64(0) << qint64(0);
    QTest::newRow("other kind") << 3 << qint64(500) << qint64(0);
    QTest::newRow("beyond a double") << 2 << -qint64(9007199254740993) << qint64(9007199254740993);
}

void tst_YearEnd::bedBes()
{
    QFETCH(int, kind);
    QFETCH(qint64, amount);
    QFETCH(qint64, expected);
    QCOMPARE(Bed_Bes(kind, amount), expected);
}

// Income 1,200,000 and expenses 1,000,000: the reversing lines per project
// and cost centre, then one balancing line per pair on 502.
void tst_YearEnd::profitAndLoss()
{
    YearBooks b;
    QVERIFY(b.ok);
    const YearEndRun run = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY2(run.ok, qPrintable(run.failure.error.text()));
    QCOMPARE(run.voucherCode, 10);
    QCOMPARE(run.totals.debit, 1900000);
    QCOMPARE(run.totals.credit, 1900000);
    QCOMPARE(YearBooks::lines(b.db(), run.voucherId), QStringList({
                                                          "601||1||800000|0",
                                                          "601||2|1|400000|0",
                                                          "701||1||0|300000",
                                                          "701||2||0|700000",
                                                          "502||1||0|500000",
                                                          "502||2|1|0|400000",
                                                          "502||2||700000|0",
                                                      }));
    QCOMPARE(Sql::first(b.db(),
                        QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND Sharh = 'سود و زيان' "
                                       "AND Source = 90 AND ID_SA IS NULL AND Mach IS NULL"),
                        {run.voucherId})
                 .toInt(),
             3);
    QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT BGN, Source, ID_U, Sharh_S FROM Sanad WHERE ID_S = ?"),
                        {run.voucherId})
                 .row,
             QVariantList({1, 90, 7, QStringLiteral("بستن حسابها")}));

    // Temporary, it changes nothing yet; definitive, every income and
    // expense account is zero and the profit stands on 502.
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("6, 7")), QStringList({"601=-1200000", "701=1000000"}));
    QVERIFY(b.makeDefinitive(b.db(), run.voucherId));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("6, 7")), QStringList({"601=0", "701=0"}));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("5")), QStringList({"501=-1500000", "502=-200000"}));

    // With nothing left to close the next one has no lines.
    ProfitAndLossRequest again = b.profitAndLoss();
    again.anotherRun = true;
    const YearEndRun second = MakeProfitAndLoss(b.db(), again);
    QVERIFY(second.ok);
    QCOMPARE(second.lineCount, 0);
}

void tst_YearEnd::closingAndOpening_data()
{
    QTest::addColumn<bool>("byProject");
    QTest::addColumn<bool>("byCostCentre");
    QTest::addColumn<QStringList>("expected"); // the closing voucher's lines
    QTest::newRow("one line per account and sub-heading")
        << false << false
        << QStringList{"101||||0|1000000", "102|A|||0|800000", "102|B|||0|400000", "301||||500000|0",
                       "501||||1500000|0", "502||||200000|0",  "801||||0|50000",   "802||||50000|0"};
    QTest::newRow("split by project")
        << true << false
        << QStringList{"101||||0|1000000", "102|A|1||0|800000", "102|B|2||0|400000", "301||1||0|200000",
                       "301||2||700000|0", "501||||1500000|0",  "502||1||500000|0",  "502||2||0|300000",
                       "801||||0|50000",   "802||||50000|0"};
    QTest::newRow("split by cost centre")
        << false << true
        << QStringList{"101||||0|1000000", "102|A|||0|800000", "102|B||1|0|400000", "301||||500000|0",
                       "501||||1500000|0", "502||||0|200000",  "502|||1|400000|0",  "801||||0|50000",
                       "802||||50000|0"};
    QTest::newRow("split by both")
        << true << true
        << QStringList{"101||||0|1000000", "102|A|1||0|800000", "102|B|2|1|0|400000", "301||1||0|200000",
                       "301||2||700000|0", "501||||1500000|0",  "502||1||500000|0",   "502||2||0|700000",
                       "502||2|1|400000|0", "801||||0|50000",   "802||||50000|0"};
}

void tst_YearEnd::closingAndOpening()
{
    QFETCH(bool, byProject);
    QFETCH(bool, byCostCentre);
    QFETCH(QStringList, expected);
    YearBooks b;
    QVERIFY(b.ok);
    const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY(pl.ok);
    QVERIFY(b.makeDefinitive(b.db(), pl.voucherId));
    const QStringList sheet = YearBooks::balances(b.db(), QStringLiteral("1, 2, 3, 4, 5, 8"));
    QCOMPARE(sheet, QStringList({"101=1000000", "102=1200000", "301=-500000", "501=-1500000", "502=-200000",
                                 "801=50000", "802=-50000"}));

    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing({byProject, byCostCentre}));
    QVERIFY2(run.ok, qPrintable(run.failure.error.text()));
    QCOMPARE(run.voucherCode, 11);
    QCOMPARE(run.openingCode, 1);
    QCOMPARE(run.totals.debit, run.totals.credit);
    QCOMPARE(YearBooks::lines(b.db(), run.voucherId), expected);

    // The opening: the same lines with the sides exchanged.
    QStringList opening;
    for (const QString &line : std::as_const(expected)) {
        QStringList cells = line.split(QLatin1Char('|'));
        std::swap(cells[4], cells[5]);
        opening << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(YearBooks::lines(b.next, run.openingId), opening);
    QCOMPARE(Sql::first(b.next, QStringLiteral("SELECT Date_S, Sharh_S, BGN, Source, ID_U FROM Sanad WHERE ID_S = ?"),
                        {run.openingId})
                 .row,
             QVariantList({QStringLiteral("1394/01/01"), QStringLiteral("سند افتتاحيه"), 1, 90, 7}));

    // Definitive, the opening gives the next period the closed period's
    // balance sheet, and the closing empties every account it closed.
    QVERIFY(b.makeDefinitive(b.next, run.openingId));
    QCOMPARE(YearBooks::balances(b.next, QStringLiteral("1, 2, 3, 4, 5, 8")), sheet);
    QVERIFY(b.makeDefinitive(b.db(), run.voucherId));
    for (const QString &line : YearBooks::balances(b.db(), QStringLiteral("1, 2, 3, 5, 8")))
        QVERIFY2(line.endsWith(QLatin1String("=0")), qPrintable(line));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("9")), QStringList({"901=10000"}));
}

// Amounts above what a double holds exactly close to the rial.
void tst_YearEnd::exactWholeRials()
{
    YearBooks b;
    QVERIFY(b.ok);
    // 2^52 + 1 and 2^52 + 2: their sum with the book's is odd and above 2^53,
    // where a double holds only even numbers.
    const qint64 big = 4503599627370497;
    b.post({b.l("101", big, 0), b.l("501", 0, big)});
    b.post({b.l("101", big + 1, 0), b.l("501", 0, big + 1)});
    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QVERIFY(run.ok);
    const QStringList lines = YearBooks::lines(b.db(), run.voucherId);
    QVERIFY(lines.contains(QStringLiteral("101||||0|%1").arg(1000000 + 2 * big + 1)));
    QVERIFY(lines.contains(QStringLiteral("501||||%1|0").arg(1500000 + 2 * big + 1)));
    QVERIFY(b.makeDefinitive(b.db(), run.voucherId));
    QCOMPARE(YearBooks::balances(b.db(), QStringLiteral("1")).first(), QStringLiteral("101=0"));
}

void tst_YearEnd::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("refusal");
    QTest::newRow("closing date outside the period") << "closingDate" << int(YearEndRefusal::BadDate);
    QTest::newRow("opening date outside the target") << "openingDate" << int(YearEndRefusal::OpeningDateOutside);
    QTest::newRow("opening date not a date") << "openingJunk" << int(YearEndRefusal::OpeningDateOutside);
    QTest::newRow("target is the working period") << "sameTarget" << int(YearEndRefusal::NoTarget);
    QTest::newRow("target not open") << "closedTarget" << int(YearEndRefusal::NoTarget);
    QTest::newRow("profit and loss without an account") << "noAccount" << int(YearEndRefusal::NoAccount);
    QTest::newRow("profit and loss on no such account") << "ghostAccount" << int(YearEndRefusal::NoAccount);
    QTest::newRow("profit and loss date outside") << "plDate" << int(YearEndRefusal::BadDate);
}

void tst_YearEnd::refusalsWriteNothing()
{
    QFETCH(QString, change);
    QFETCH(int, refusal);
    YearBooks b;
    QVERIFY(b.ok);
    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    ClosingRequest c = b.closing();
    ProfitAndLossRequest p = b.profitAndLoss();
    bool closing = true;
    if (change == QLatin1String("closingDate"))
        c.closingDate = QStringLiteral("1394/01/01");
    else if (change == QLatin1String("openingDate"))
        c.openingDate = QStringLiteral("1393/12/29");
    else if (change == QLatin1String("openingJunk"))
        c.openingDate = QStringLiteral("1394/13/01");
    else if (change == QLatin1String("sameTarget"))
        c.target.code = 93;
    else if (change == QLatin1String("closedTarget"))
        b.next.close();
    else {
        closing = false;
        if (change == QLatin1String("noAccount"))
            p.accountId = 0;
        else if (change == QLatin1String("ghostAccount"))
            p.accountId = 99999;
        else
            p.date = QStringLiteral("1392/12/29");
    }
    const YearEndRun run = closing ? MakeClosingAndOpening(b.db(), b.next, c) : MakeProfitAndLoss(b.db(), p);
    QVERIFY(!run.ok);
    QCOMPARE(int(run.refusal), refusal);
    QCOMPARE(YearBooks::everything(b.db()), before);
    if (b.next.isOpen())
        QCOMPARE(YearBooks::everything(b.next), targetBefore);
}

// The target is looked up and opened before anything is written: a code
// without a period, or a period whose database is gone, is found out first.
// Then a failure at any statement of the run leaves both books as they were,
// so a retry starts clean.
void tst_YearEnd::failureAnywhereLeavesBothBooks()
{
    YearBooks b;
    QVERIFY(b.ok);
    TargetPeriod none;
    QCOMPARE(int(FindTargetPeriod(b.f.main(), 95, 93, none)), int(TargetLookup::NoSuchPeriod));
    QCOMPARE(int(FindTargetPeriod(b.f.main(), 93, 93, none)), int(TargetLookup::SameAsWorking));
    QCOMPARE(int(FindTargetPeriod(b.f.main(), 0, 93, none)), int(TargetLookup::NoSuchPeriod));
    QCOMPARE(b.target.dates.start, QStringLiteral("1394/01/01"));
    QVERIFY(Sql::exec(b.f.main(),
                      QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore, Date_S, Date_E, Name_Data_Dore) "
                                     "VALUES (96, 'x', '1396/01/01', '1396/12/29', 'T_NR_96')"))
                .ok);
    Database missing;
    QVERIFY(!OpenTargetDatabase(b.f.where, 96, missing));
    QVERIFY(!missing.isOpen());
    QVERIFY(!QFile::exists(PeriodDatabaseName(b.f.where, 96))); // nothing was made on SQLite

    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    int statements = 0;
    {
        YearBooks counted;
        QVERIFY(counted.ok);
        Sql::SetFaultInjector([&](const QString &) {
            ++statements;
            return true;
        });
        const YearEndRun run = MakeClosingAndOpening(counted.db(), counted.next, counted.closing({true, true}));
        Sql::SetFaultInjector({});
        QVERIFY(run.ok);
    }
    QVERIFY(statements > 10);
    for (int k = 1; k <= statements; ++k) {
        YearEndRun run;
        {
            FailAt fail(k);
            run = MakeClosingAndOpening(b.db(), b.next, b.closing({true, true}));
        }
        QVERIFY2(!run.ok, qPrintable(QString::number(k)));
        QCOMPARE(int(run.refusal), int(YearEndRefusal::DatabaseError));
        QCOMPARE(YearBooks::everything(b.db()), before);
        QCOMPARE(YearBooks::everything(b.next), targetBefore);
    }
    // And then the retry goes through.
    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing({true, true}));
    QVERIFY(run.ok);
    QCOMPARE(run.voucherCode, 10);
    QCOMPARE(run.openingCode, 1);
}

void tst_YearEnd::secondRunIsNoticed()
{
    YearBooks b;
    QVERIFY(b.ok);
    const YearEndRun pl = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QVERIFY(pl.ok);
    const QStringList afterProfit = YearBooks::everything(b.db());
    const YearEndRun plAgain = MakeProfitAndLoss(b.db(), b.profitAndLoss());
    QCOMPARE(int(plAgain.refusal), int(YearEndRefusal::EarlierProfitAndLoss));
    QCOMPARE(plAgain.earlier.code, pl.voucherCode);
    QCOMPARE(YearBooks::everything(b.db()), afterProfit);

    const YearEndRun first = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QVERIFY(first.ok);
    const QStringList working = YearBooks::everything(b.db()), target = YearBooks::everything(b.next);
    const YearEndRun again = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QCOMPARE(int(again.refusal), int(YearEndRefusal::EarlierClosing));
    QCOMPARE(again.earlier.code, first.voucherCode);
    QCOMPARE(again.earlier.date, QStringLiteral("1393/12/29"));
    QCOMPARE(YearBooks::everything(b.db()), working);
    QCOMPARE(YearBooks::everything(b.next), target);

    // The closing removed by hand takes its mark with it; the target still
    // holds the opening, and that is noticed too.
    QVERIFY(DeleteVoucher(b.db(), first.voucherId).ok);
    const YearEndRun third = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QCOMPARE(int(third.refusal), int(YearEndRefusal::EarlierOpening));
    QCOMPARE(third.earlier.code, first.openingCode);

    // Asked and confirmed: another pair is written.
    ClosingRequest confirmed = b.closing();
    confirmed.anotherRun = true;
    const YearEndRun fourth = MakeClosingAndOpening(b.db(), b.next, confirmed);
    QVERIFY(fourth.ok);
    QCOMPARE(fourth.openingCode, 2);
    QCOMPARE(YearBooks::lines(b.db(), fourth.voucherId).size(), 7); // 502 waits for the temporary profit and loss
}

// An account made in the working period after the next one was created is
// unknown there: the opening would lose its balance, so nothing is written.
void tst_YearEnd::chartOfTheTargetMustAgree()
{
    YearBooks b;
    QVERIFY(b.ok);
    const qint64 level = Sql::first(b.db(), QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = 2")).toInt();
    b.account(QStringLiteral("103"), 0, level);
    QVERIFY(Sql::exec(b.next, QStringLiteral("UPDATE Norek SET Code_H = '199' WHERE Code_H = '102'")).ok);
    b.post({b.l("103", 5000, 0), b.l("501", 0, 5000)});
    const QStringList before = YearBooks::everything(b.db()), targetBefore = YearBooks::everything(b.next);
    const YearEndRun run = MakeClosingAndOpening(b.db(), b.next, b.closing());
    QCOMPARE(int(run.refusal), int(YearEndRefusal::ChartDiffers));
    QCOMPARE(run.differing, QStringList({"102", "103"}));
    QCOMPARE(YearBooks::everything(b.db()), before);
    QCOMPARE(YearBooks::everything(b.next), targetBefore);
}

QTEST_GUILESS_MAIN(tst_YearEnd)
#include "tst_yearend.moc"
