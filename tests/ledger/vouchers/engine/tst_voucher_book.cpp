/*
 * Runs voucher book operations on a real period database and judges them by the rows they leave. A
 * test builds its own Books, saves vouchers through SaveVoucher, picks lines by position, calls
 * the operation and reads the tables back with SQL. Refusal tests take a snapshot of the voucher,
 * line and match-group tables after their setup and expect the same rows afterwards. Fault tests
 * hand an operation to failEachStatement, which breaks it at one statement after another and
 * expects a full rollback. The ok flag of a Books has to be checked before its accounts are
 * indexed.
 */
#include "core/Database.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/StatementFault.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Copy and merge get these bounds and refuse a date outside them: 1389/12/29 lies before the first
// day and 1391/01/01 after the last.
const PeriodDates Period{QStringLiteral("1390/01/01"), QStringLiteral("1390/12/29")};

// A period with three leaf accounts, a sub-heading linked to the first, and
// vouchers made through the voucher service.
struct Books
{
    // When opening or building the schema fails, the constructor leaves early with ok false and
    // accounts empty. Indexing accounts would then assert, so tests verify ok first.
    Books()
    {
        ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Period);
        if (!ok)
            return;
        BookBuilder build(db());
        accounts = build.chart(3, QStringLiteral("Assets"), QStringLiteral("Acc"));
        // value(0) yields 0 when the chart produced no account, where operator[] would assert;
        // build.ok() below then decides whether the set-up counts as usable.
        sfh = build.subHeading(QStringLiteral("7"), QStringLiteral("Tehran"), accounts.value(0));
        ok = build.ok();
    }
    Database &db() { return t.db(); }

    // A voucher of pairs: debit on account 3, credit on account 1 per amount.
    qint64 voucher(qint64 code, const QString &date, int state, const QList<qint64> &amounts = {100},
                   qint64 unbalance = 0)
    {
        // The header keeps its default state here. The wanted state is written after the save,
        // since SaveVoucher refuses an unbalanced voucher that is to be definitive or permanent.
        VoucherHeader h;
        h.code = code;
        h.date = date;
        h.description = QStringLiteral("v") + QString::number(code);
        h.userId = 1;
        QList<VoucherLine> lines;
        // The debit goes in before its credit, so lines() gives debits at even and credits at odd
        // positions. Amounts {600, 400} become [0] debit 600, [1] credit 600, [2] debit 400, [3]
        // credit 400, and tests pick lines by these positions.
        for (const qint64 a : amounts) {
            VoucherLine d, c;
            d.accountId = accounts[2];
            d.debit = a;
            c.accountId = accounts[0];
            c.credit = a;
            c.sarfaslLinkId = sfh;
            lines << d << c;
        }
        // A lone debit on the second account tips the voucher: amounts {100} with unbalance 5 give
        // debit 105 against credit 100.
        if (unbalance) {
            VoucherLine d;
            d.accountId = accounts[1];
            d.debit = unbalance;
            lines << d;
        }
        const VoucherSave s = SaveVoucher(db(), h, lines, true, {}, Period);
        if (s && state != SanadTemporary) {
            // A stored state of any kind (an unbalanced definitive one too).
            Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {state, s.id});
            // The UPDATE above goes round SaveVoucher and touches the Sanad row alone, so the
            // lines are brought into step with the new state here.
            SyncLineState(db(), s.id);
        }
        return s.id;
    }
    QList<qint64> lines(qint64 voucherId)
    {
        // Ordering by ID_SS gives the order in which the lines were stored, which is what makes
        // the positions used by the tests meaningful.
        QList<qint64> ids;
        Sql::forEach(db(), QStringLiteral("SELECT ID_SS FROM SSanad WHERE ID_S = ? ORDER BY ID_SS"), {voucherId},
                     [&](const QSqlQuery &q) {
                         ids << q.value(0).toLongLong();
                         return true;
                     });
        return ids;
    }
    QStringList rows(const QString &table, const QString &key) { return TableRows(db(), table, key); }
    QStringList all()
    {
        // The "--" entries mark where one table ends, so a row cannot pass for a row of the next
        // table. Tables outside these three, such as the chart of accounts, are not covered by the
        // comparison.
        return rows(QStringLiteral("Sanad"), QStringLiteral("ID_S")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("SSanad"), QStringLiteral("ID_SS")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("HS_Mach"), QStringLiteral("Mach"));
    }
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        // Reads the first column of the first row, so it serves for single values such as BGN as
        // well as for counts. The fallback of -1 keeps a query without a result from passing as a
        // count of 0.
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    QStringList codes()
    {
        // Number and date are joined, as in "1@1390/01/15", so one comparison checks both the new
        // numbers and which dates they went to.
        QStringList out;
        Sql::forEach(db(), QStringLiteral("SELECT Code_S, Date_S FROM Sanad ORDER BY Code_S"), {},
                     [&](const QSqlQuery &q) {
                         out << q.value(0).toString() + QLatin1Char('@') + q.value(1).toString();
                         return true;
                     });
        return out;
    }

    TestDatabase t;
    bool ok = false;
    QList<qint64> accounts;
    // Stored in ID_SFH of the credit lines that voucher() makes; the debit lines carry no such
    // link.
    qint64 sfh = 0;
};

// Runs `op` with a failure at its first, second, ... statement until it
// succeeds; every failed run must leave the rows as they were.
void failEachStatement(Books &b, const std::function<bool()> &op)
{
    const QStringList before = b.all();
    // A failed run has to restore the rows, which is also what lets the next run start from the
    // same state. The operation may therefore use line and voucher ids captured beforehand,
    // however often it is repeated.
    const int statements = FailEachStatement(
        [&](StatementFault &fault) {
            const bool ok = fault.during(op);
            // An unreached fault means the operation had fewer statements than the fault's
            // position, so it ran through undisturbed and must succeed.
            if (!fault.reached()) {
                QVERIFY(ok);
                return;
            }
            QVERIFY2(!ok, "success reported although a statement failed");
            // The row comparison catches a partial write. On a mismatch the message tells at which
            // statement the fault struck.
            QVERIFY2(b.all() == before, fault.where());
        },
        59);
    // An operation that gave up at once would pass the rollback checks trivially, so at least two
    // statements must have been met.
    QVERIFY(statements >= 2);
    // The last, undisturbed run must have changed something; if it had not, equal rows after the
    // failed runs would prove nothing about rollback.
    QVERIFY(b.all() != before);
}

} // namespace

// Qt Test calls the private slots in the order declared and runs a test once for each row of the
// _data slot that shares its name. The class has no fields, so nothing carries over from one test
// to the next.
class tst_VoucherBook : public QObject
{
    Q_OBJECT

private slots:
    void storedLineEditDissolvesItsGroup();
    void storedLineRefusals();
    void matching();
    void matchingRefusals_data();
    void matchingRefusals();
    void renumbering();
    void finalising();
    void rangeHonoursTheStateList();
    void titles();
    void copy();
    void copyRefusals_data();
    void copyRefusals();
    void merge();
    void mergeRefusals_data();
    void mergeRefusals();
    void failuresLeaveRows_data();
    void failuresLeaveRows();
};

void tst_VoucherBook::storedLineEditDissolvesItsGroup()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v1 = b.voucher(1, QStringLiteral("1390/02/01"), SanadDefinitive, {1500000});
    const qint64 v2 = b.voucher(2, QStringLiteral("1390/02/02"), SanadDefinitive, {1500000});
    const QList<qint64> l1 = b.lines(v1), l2 = b.lines(v2);
    // Ties the credit of voucher 1 to the debit of voucher 2, both 1500000. The group spans two
    // vouchers, so dissolving it has to reach beyond the voucher being edited.
    const BookResult m = MatchLines(b.db(), {l1[1], l2[0]}, 3);
    QVERIFY(m.ok);

    StoredLine line = LoadStoredLine(b.db(), l1[1]);
    QVERIFY(line.ok && line.found);
    QCOMPARE(line.matchGroup, m.id);
    // The edit moves the line to the second account and drops its sub-heading link. It carries no
    // amounts: the checks below still find credit 1500000 and debit 0.
    StoredLineEdit edit{b.accounts[1], 0, 0, 0, QStringLiteral("اصلاح شده"), false};
    QVERIFY(SaveStoredLine(b.db(), l1[1], edit).ok);
    line = LoadStoredLine(b.db(), l1[1]);
    QCOMPARE(line.accountId, b.accounts[1]);
    QCOMPARE(line.sarfaslLinkId, 0);
    QCOMPARE(line.description, QStringLiteral("اصلاح شده"));
    QCOMPARE(line.credit, 1500000);
    QCOMPARE(line.debit, 0);
    // The partner line in voucher 2 was not edited, yet its Mach must be null as well, and the
    // HS_Mach row must be gone rather than left without lines.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 0);

    // An automatic line kept: its account stays, the rest is written.
    Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET ID_SA = 9, Source = 10 WHERE ID_SS = ?"), {l2[1]});
    // The last field is true here. The account and link given, accounts[2] and 0, are then
    // ignored: the line stays on accounts[0] with its sub-heading, and the description is still
    // taken.
    edit = StoredLineEdit{b.accounts[2], 0, 0, 0, QStringLiteral("x"), true};
    QVERIFY(SaveStoredLine(b.db(), l2[1], edit).ok);
    line = LoadStoredLine(b.db(), l2[1]);
    QCOMPARE(line.accountId, b.accounts[0]);
    QCOMPARE(line.sarfaslLinkId, b.sfh);
    QCOMPARE(line.description, QStringLiteral("x"));
}

void tst_VoucherBook::storedLineRefusals()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v = b.voucher(1, QStringLiteral("1390/02/01"), SanadPermanent);
    // One snapshot serves both refusals below, the permanent voucher and the line id without a
    // row.
    const QStringList before = b.all();
    const StoredLineEdit edit{b.accounts[1], 0, 0, 0, QStringLiteral("x"), false};
    QCOMPARE(SaveStoredLine(b.db(), b.lines(v)[0], edit).refusal, BookRefusal::Permanent);
    QCOMPARE(SaveStoredLine(b.db(), 9999, edit).refusal, BookRefusal::NotFound);
    QVERIFY(!LoadStoredLine(b.db(), 9999).found);
    QCOMPARE(b.all(), before);
}

void tst_VoucherBook::matching()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v1 = b.voucher(1, QStringLiteral("1390/02/01"), SanadDefinitive, {1000});
    // Voucher 2 is permanent, which does not stop its lines from being matched. Of its four lines
    // the credits stand at positions 1 and 3.
    const qint64 v2 = b.voucher(2, QStringLiteral("1390/02/02"), SanadPermanent, {600, 400});
    const QList<qint64> l1 = b.lines(v1), l2 = b.lines(v2);
    // Debit 1000 of voucher 1 against credits 600 and 400 of voucher 2.
    const BookResult m = MatchLines(b.db(), {l1[0], l2[1], l2[3]}, 4);
    QVERIFY(m.ok);
    QCOMPARE(m.count, 3);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach = ?"), {m.id}), 3);
    // The last argument of MatchLines ends up as the group's user.
    QCOMPARE(b.count(QStringLiteral("SELECT ID_U FROM HS_Mach WHERE Mach = ?"), {m.id}), 4);
    // Dissolving frees every line of the group.
    QVERIFY(ClearMach(b.db(), m.id).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 0);

    // A negative amount counts with its sign: debit 1000 and debit -200
    // balance credit 800.
    const qint64 v3 = b.voucher(3, QStringLiteral("1390/02/03"), SanadDefinitive, {800});
    // This line was debit 600 before. The direct write leaves voucher 2 itself out of balance,
    // which does not matter to the match: it weighs the chosen lines, 1000 - 200 against 800.
    Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET Bed = -200, Bes = 0 WHERE ID_SS = ?"), {l2[0]});
    QVERIFY(MatchLines(b.db(), {l1[0], l2[0], b.lines(v3)[1]}, 4).ok);
}

void tst_VoucherBook::matchingRefusals_data()
{
    // The kind selects the set-up inside matchingRefusals(). Refusals travel as int so that QFETCH
    // and QCOMPARE work on a plain type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("refusal");
    QTest::newRow("one line") << 0 << int(BookRefusal::TooFew);
    QTest::newRow("1000 against 990") << 1 << int(BookRefusal::Unbalanced);
    QTest::newRow("a line matched meanwhile") << 2 << int(BookRefusal::Changed);
    QTest::newRow("a line of a temporary voucher") << 3 << int(BookRefusal::Changed);
    QTest::newRow("a line deleted meanwhile") << 4 << int(BookRefusal::Changed);
    QTest::newRow("a negative amount left out would balance") << 5 << int(BookRefusal::Unbalanced);
}

void tst_VoucherBook::matchingRefusals()
{
    QFETCH(int, kind);
    QFETCH(int, refusal);
    Books b;
    QVERIFY(b.ok);
    const qint64 v1 = b.voucher(1, QStringLiteral("1390/02/01"), SanadDefinitive, {1000});
    // Kind 3 leaves voucher 2 temporary although its amounts would match; kind 1 gives it 990, so
    // the two chosen lines differ by 10.
    const qint64 v2 = b.voucher(2, QStringLiteral("1390/02/02"), kind == 3 ? SanadTemporary : SanadDefinitive,
                                {kind == 1 ? 990 : 1000});
    const QList<qint64> l1 = b.lines(v1), l2 = b.lines(v2);
    QList<qint64> chosen = {l1[0], l2[1]};
    if (kind == 0)
        chosen = {l1[0]};
    // Voucher 2's own debit and credit of 1000 are tied together first. l2[1] then already belongs
    // to a group when the real call asks for it.
    if (kind == 2)
        QVERIFY(MatchLines(b.db(), {l2[0], l2[1]}, 1).ok);
    // The two existing lines balance on their own, so the refusal can come from nothing but the id
    // that has no row.
    if (kind == 4)
        chosen << 99999;
    if (kind == 5) {
        // Debit 1000, credit 1000, and a debit of -300 the old check skipped.
        const qint64 v3 = b.voucher(3, QStringLiteral("1390/02/03"), SanadDefinitive, {300});
        // The chosen debits now add up to 1000 - 300 = 700 against credit 1000. Without the
        // negative line the sums would agree.
        Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET Bed = -300 WHERE ID_SS = ?"), {b.lines(v3)[0]});
        chosen << b.lines(v3)[0];
    }
    // Taken after the set-up, so the group of kind 2 and the changed amount of kind 5 belong to
    // the state that must survive.
    const QStringList before = b.all();
    const BookResult r = MatchLines(b.db(), chosen, 1);
    QVERIFY(!r.ok);
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(b.all(), before);
}

void tst_VoucherBook::renumbering()
{
    Books b;
    QVERIFY(b.ok);
    b.voucher(5, QStringLiteral("1390/03/01"), SanadTemporary);
    b.voucher(2, QStringLiteral("1390/03/01"), SanadDefinitive);
    b.voucher(3, QStringLiteral("1390/01/15"), SanadPermanent);
    b.voucher(1, QStringLiteral("1390/05/01"), SanadTemporary);
    // Numbers follow the date and, on the same date, the old number, whatever the state: 3 becomes
    // 1, 2 stays 2, 5 becomes 3 and 1 becomes 4. New numbers overlap old ones still in use while
    // the work goes on.
    const BookResult r = Sort_Asnad(b.db());
    QVERIFY(r.ok);
    // The count covers all four vouchers, including the one whose number stays 2.
    QCOMPARE(r.count, 4);
    QCOMPARE(b.codes(), (QStringList{QStringLiteral("1@1390/01/15"), QStringLiteral("2@1390/03/01"),
                                     QStringLiteral("3@1390/03/01"), QStringLiteral("4@1390/05/01")}));
    // Old 2 came before old 5 on the same date.
    QCOMPARE(b.count(QStringLiteral("SELECT Code_S FROM Sanad WHERE Sharh_S = 'v2'")), 2);
    QCOMPARE(b.count(QStringLiteral("SELECT Code_S FROM Sanad WHERE Sharh_S = 'v5'")), 3);
    // Lines stay with their vouchers.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad")), 8);
    // Its date is earlier than the others', so the next run must give it number 1 and move the
    // rest up by one. Without it the order would already be right and failEachStatement would see
    // no change.
    b.voucher(9, QStringLiteral("1390/01/01"), SanadTemporary);
    failEachStatement(b, [&] { return Sort_Asnad(b.db()).ok; });
    QCOMPARE(b.count(QStringLiteral("SELECT Code_S FROM Sanad WHERE Sharh_S = 'v9'")), 1);
}

void tst_VoucherBook::finalising()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 balanced = b.voucher(1, QStringLiteral("1390/02/01"), SanadTemporary);
    const qint64 unbalanced = b.voucher(2, QStringLiteral("1390/02/01"), SanadTemporary, {100}, 5);
    const qint64 permanent = b.voucher(3, QStringLiteral("1390/02/01"), SanadPermanent);
    // A voucher left behind does not make the call fail: ok is true, count holds the one voucher
    // made definitive, and the unbalanced one is reported with its totals, 100 + 5 = 105 against
    // 100.
    const BookResult r = FinalizeTempAsnad(b.db());
    QVERIFY(r.ok);
    QCOMPARE(r.count, 1);
    QList<qint64> left;
    for (const UnbalancedVoucher &v : r.unbalanced)
        left << v.code;
    QCOMPARE(left, QList<qint64>{2});
    QCOMPARE(r.unbalanced.size(), 1);
    QCOMPARE(r.unbalanced.first().code, qint64(2));
    QCOMPARE(r.unbalanced.first().debit, qint64(105));
    QCOMPARE(r.unbalanced.first().credit, qint64(100));
    QCOMPARE(b.count(QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {balanced}), 2);
    QCOMPARE(b.count(QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {unbalanced}), 1);
    QCOMPARE(b.count(QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {permanent}), 3);
}

void tst_VoucherBook::rangeHonoursTheStateList()
{
    Books b;
    QVERIFY(b.ok);
    b.voucher(4, QStringLiteral("1390/02/01"), SanadTemporary, {10});
    b.voucher(5, QStringLiteral("1390/02/01"), SanadDefinitive, {20, 3});
    b.voucher(6, QStringLiteral("1390/02/01"), SanadPermanent, {30});
    b.voucher(8, QStringLiteral("1390/02/01"), SanadDefinitive, {40});
    // A voucher without lines is skipped.
    Sql::exec(b.db(), QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, BGN) VALUES (7, '1390/02/01', 2)"));
    // The kind is a filter and not a stored state: 0 takes all states, 1 the definitive vouchers
    // (BGN 2) and 2 the permanent ones (BGN 3).
    const auto codes = [&](qint64 from, qint64 to, int kind) {
        QList<qint64> out;
        const RangeRead r = VouchersInRange(b.db(), from, to, kind);
        for (const RangeVoucher &v : r.vouchers)
            out << v.code;
        return out;
    };
    // Both ends of the range belong to it, as 4 and 8 are returned; 7 is missing because it has no
    // lines.
    QCOMPARE(codes(4, 8, 0), (QList<qint64>{4, 5, 6, 8}));
    QCOMPARE(codes(4, 8, 1), (QList<qint64>{5, 8}));
    QCOMPARE(codes(4, 8, 2), (QList<qint64>{6}));
    QCOMPARE(codes(5, 5, 0), (QList<qint64>{5}));
    // The totals are summed over the voucher's lines, 20 + 3 = 23.
    QCOMPARE(VouchersInRange(b.db(), 5, 5, 0).vouchers.value(0).debit, 23);
    QVERIFY(codes(7, 5, 0).isEmpty());
}

void tst_VoucherBook::titles()
{
    Books b;
    QVERIFY(b.ok);
    QCOMPARE(MachTitle(b.db(), b.accounts[0], 0), QStringLiteral("Assets - Acc01"));
    QCOMPARE(MachTitle(b.db(), b.accounts[0], b.sfh), QStringLiteral("Assets - Acc01 | Tehran"));
    // An account id without a row gives an empty title rather than a partial one.
    QCOMPARE(MachTitle(b.db(), 9999, 0), QString());
    // Takes the codes of account and sub-heading, where MachTitle takes row ids. Code 7 was given
    // to the sub-heading in Books; an unknown code such as 8 falls back to the account's title
    // alone, as 0 does.
    QCOMPARE(HC_Name_SFH(b.db(), QStringLiteral("101"), 7), QStringLiteral("Assets - Acc01 | Tehran"));
    QCOMPARE(HC_Name_SFH(b.db(), QStringLiteral("101"), 8), QStringLiteral("Assets - Acc01"));
    QCOMPARE(HC_Name_SFH(b.db(), QStringLiteral("101"), 0), QStringLiteral("Assets - Acc01"));
}

void tst_VoucherBook::copy()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v = b.voucher(3, QStringLiteral("1390/02/01"), SanadPermanent, {100, 200});
    const QList<qint64> l = b.lines(v);
    // The lines are marked as posted by a document and two of them are matched below, so the test
    // can see that a copy takes over neither mark.
    Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET ID_SA = 44, Source = 31 WHERE ID_S = ?"), {v});
    QVERIFY(MatchLines(b.db(), {l[0], l[1]}, 1).ok);

    // Source and target are voucher numbers, not row ids: voucher 3 is copied to number 10.
    const BookResult r = Copy_Sanad(b.db(), 3, 10, QStringLiteral("1390/04/01"), QStringLiteral("کپی"), 6, Period);
    QVERIFY(r.ok);
    QCOMPARE(r.count, 4);
    const DbResult h = Sql::first(
        b.db(), QStringLiteral("SELECT Code_S, Date_S, Sharh_S, ID_U, BGN, Source FROM Sanad WHERE ID_S = ?"), {r.id});
    QCOMPARE(h.toInt(0), 10);
    QCOMPARE(h.value(1).toString(), QStringLiteral("1390/04/01"));
    QCOMPARE(h.toInt(3), 6);
    // A copy starts as temporary although its source is permanent.
    QCOMPARE(h.toInt(4), int(SanadTemporary));
    QCOMPARE(h.toInt(5), int(SourceLedger));
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND Source = 90 AND ID_SA IS NULL "
                                    "AND Mach IS NULL"),
                     {r.id}),
             4);
    QCOMPARE(b.count(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE ID_S = ?"), {r.id}), 300);
    // The sub-heading link is kept, unlike the document and match marks: both credit lines of the
    // copy still have it.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND ID_SFH = ?"), {r.id, b.sfh}), 2);
}

void tst_VoucherBook::copyRefusals_data()
{
    QTest::addColumn<qint64>("source");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("refusal");
    const QString in = QStringLiteral("1390/04/01");
    QTest::newRow("number of another voucher") << qint64(3) << qint64(25) << in << int(BookRefusal::NumberTaken);
    QTest::newRow("source missing") << qint64(4) << qint64(26) << in << int(BookRefusal::NotFound);
    // A source number of 0 is refused as a bad number before it could count as a voucher that is
    // not found.
    QTest::newRow("source 0") << qint64(0) << qint64(26) << in << int(BookRefusal::BadNumber);
    QTest::newRow("new number 0") << qint64(3) << qint64(0) << in << int(BookRefusal::BadNumber);
    QTest::newRow("date after the period")
        << qint64(3) << qint64(26) << QStringLiteral("1391/01/01") << int(BookRefusal::OutsidePeriod);
}

void tst_VoucherBook::copyRefusals()
{
    QFETCH(qint64, source);
    QFETCH(qint64, target);
    QFETCH(QString, date);
    QFETCH(int, refusal);
    Books b;
    QVERIFY(b.ok);
    // Vouchers 3 and 25 are the ones present, so number 26 is free and source 4 does not exist. A
    // data row therefore breaks one rule at a time.
    b.voucher(3, QStringLiteral("1390/02/01"), SanadDefinitive);
    b.voucher(25, QStringLiteral("1390/02/01"), SanadDefinitive);
    const QStringList before = b.all();
    const BookResult r = Copy_Sanad(b.db(), source, target, date, QStringLiteral("x"), 1, Period);
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(b.all(), before);
}

void tst_VoucherBook::merge()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v1 = b.voucher(1, QStringLiteral("1390/02/01"), SanadTemporary, {300});
    const qint64 v2 = b.voucher(2, QStringLiteral("1390/02/02"), SanadTemporary, {450});
    const qint64 other = b.voucher(3, QStringLiteral("1390/02/02"), SanadDefinitive, {450});
    const QList<qint64> l1 = b.lines(v1), l2 = b.lines(v2);
    Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET ID_SA = 44, Source = 31 WHERE ID_SS = ?"), {l1[0]});
    QVERIFY(MatchLines(b.db(), {b.lines(other)[0], l1[1]}, 1).ok == false); // 450 against 300
    const BookResult g = MatchLines(b.db(), {b.lines(other)[0], l2[1]}, 1);
    QVERIFY(g.ok == false); // voucher 2 is temporary

    const MergeCandidate c = FindMergeCandidate(b.db(), 2);
    QVERIFY(c.ok && c.found);
    QCOMPARE(c.debit, 450);
    QCOMPARE(c.credit, 450);

    // The new voucher may take a merged voucher's own number.
    const BookResult r =
        MergeVouchers(b.db(), {v1, v2}, 2, QStringLiteral("1390/02/02"), QStringLiteral("ادغام"), 7, Period);
    QVERIFY(r.ok);
    // The state comes from the merged totals, not from the sources: both were temporary, but 300 +
    // 450 balances on each side, so the result is definitive.
    QCOMPARE(r.state, int(SanadDefinitive));
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S IN (?, ?)"), {v1, v2}), 0);
    const DbResult h =
        Sql::first(b.db(), QStringLiteral("SELECT Code_S, BGN, Source, ID_U FROM Sanad WHERE ID_S = ?"), {r.id});
    QCOMPARE(h.toInt(0), 2);
    QCOMPARE(h.toInt(2), int(SourceLedger));
    QCOMPARE(h.toInt(3), 7);
    // The same line ids in the order of the vouchers given: lines are moved to the new voucher
    // rather than written again.
    QCOMPARE(b.lines(r.id), l1 + l2);
    // Lines keep their documents.
    QCOMPARE(b.count(QStringLiteral("SELECT ID_S FROM SSanad WHERE ID_SA = 44 AND Source = 31")), r.id);
    // What is left is the new voucher and voucher 3, which took no part.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 2);

    // Unbalanced vouchers merge into a temporary one.
    const qint64 u1 = b.voucher(10, QStringLiteral("1390/02/01"), SanadTemporary, {5}, 1);
    const qint64 u2 = b.voucher(11, QStringLiteral("1390/02/01"), SanadTemporary);
    const BookResult t =
        MergeVouchers(b.db(), {u1, u2}, 12, QStringLiteral("1390/02/02"), QStringLiteral("ادغام"), 7, Period);
    QVERIFY(t.ok);
    QCOMPARE(t.state, int(SanadTemporary));
}

void tst_VoucherBook::mergeRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("refusal");
    QTest::newRow("one voucher") << 0 << int(BookRefusal::TooFew);
    // Repeated ids count once, so naming one voucher twice is still too few.
    QTest::newRow("the same voucher twice") << 1 << int(BookRefusal::TooFew);
    QTest::newRow("a voucher made permanent meanwhile") << 2 << int(BookRefusal::Permanent);
    QTest::newRow("a voucher deleted meanwhile") << 3 << int(BookRefusal::NotFound);
    QTest::newRow("number of another voucher") << 4 << int(BookRefusal::NumberTaken);
    QTest::newRow("date outside the period") << 5 << int(BookRefusal::OutsidePeriod);
    QTest::newRow("number 0") << 6 << int(BookRefusal::BadNumber);
}

void tst_VoucherBook::mergeRefusals()
{
    QFETCH(int, kind);
    QFETCH(int, refusal);
    Books b;
    QVERIFY(b.ok);
    const qint64 v1 = b.voucher(1, QStringLiteral("1390/02/01"), SanadTemporary);
    const qint64 v2 = b.voucher(2, QStringLiteral("1390/02/01"), SanadDefinitive);
    b.voucher(3, QStringLiteral("1390/02/01"), SanadDefinitive);
    QList<qint64> ids{v1, v2};
    qint64 code = 9;
    QString date = QStringLiteral("1390/02/01");
    if (kind == 0)
        ids = {v1};
    if (kind == 1)
        ids = {v1, v1};
    // Written after the vouchers were made, as another user could do between choosing them and
    // merging them.
    if (kind == 2)
        Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {v2});
    // Two of the three ids are good, yet the whole merge is refused instead of going on with those
    // found.
    if (kind == 3)
        ids << 9999;
    // Voucher 3 is not among those merged, so its number is taken. merge() shows the contrary
    // case, where the number belongs to a merged voucher and may be used again.
    if (kind == 4)
        code = 3;
    if (kind == 5)
        date = QStringLiteral("1389/12/29");
    if (kind == 6)
        code = 0;
    const QStringList before = b.all();
    const BookResult r = MergeVouchers(b.db(), ids, code, date, QStringLiteral("x"), 1, Period);
    QVERIFY(!r.ok);
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(b.all(), before);
    // A refusal has to end the transaction it began; one left open would swallow the caller's
    // later writes.
    QVERIFY(!b.db().inTransaction());
}

void tst_VoucherBook::failuresLeaveRows_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("stored line") << 0;
    QTest::newRow("matching") << 1;
    QTest::newRow("finalising") << 2;
    QTest::newRow("copy") << 3;
    QTest::newRow("merge") << 4;
}

void tst_VoucherBook::failuresLeaveRows()
{
    QFETCH(int, operation);
    Books b;
    QVERIFY(b.ok);
    const qint64 v1 = b.voucher(1, QStringLiteral("1390/02/01"), SanadDefinitive, {100, 50});
    const qint64 v2 = b.voucher(2, QStringLiteral("1390/02/01"), SanadDefinitive, {100});
    // The temporary, balanced voucher is there for finalising, which would otherwise have nothing
    // to change.
    b.voucher(3, QStringLiteral("1390/02/01"), SanadTemporary);
    const QList<qint64> l1 = b.lines(v1), l2 = b.lines(v2);
    // Ties debit 50 to credit 50 of voucher 1, so that the edit of l1[2] has a group to dissolve
    // and the merge has matched lines to carry. l1[0] stays free for the matching case.
    QVERIFY(MatchLines(b.db(), {l1[2], l1[3]}, 1).ok);
    failEachStatement(b, [&] {
        // The numbers are those of failuresLeaveRows_data(), with the merge in the default branch.
        // The merge takes number 1, held by one of its own sources, so faults also strike around
        // the reuse of a number.
        switch (operation) {
        case 0:
            return SaveStoredLine(b.db(), l1[2], {b.accounts[1], 0, 0, 0, QStringLiteral("y"), false}).ok;
        case 1:
            return MatchLines(b.db(), {l1[0], l2[1]}, 1).ok;
        case 2:
            return FinalizeTempAsnad(b.db()).ok;
        case 3:
            return Copy_Sanad(b.db(), 1, 20, QStringLiteral("1390/02/05"), QStringLiteral("c"), 1, Period).ok;
        default:
            return MergeVouchers(b.db(), {v1, v2}, 1, QStringLiteral("1390/02/05"), QStringLiteral("m"), 1, Period).ok;
        }
    });
}

// Runs the tests under QCoreApplication, without a display. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_VoucherBook)
#include "tst_voucher_book.moc"
