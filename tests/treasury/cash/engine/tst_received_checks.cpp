/*
 * Drives received checks through receipt, edit, event and delete in a fixture database, and after
 * each step compares the ledger lines, the check row and the vouchers with what that step should
 * leave. A check starts in state 11, and every later call must name the state and generation last
 * seen, or the engine refuses it. The helpers build one valid receipt and one valid event; tests
 * then alter a single field to provoke a refusal. Snapshots from f.all() show that refused calls
 * wrote nothing. The last test repeats all this at random, keeping its own model of each check to
 * compare with the database.
 */
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QRandomGenerator>

#include <QtTest>
#include <algorithm>

// Received checks: the receipt and every road a check takes from the cash
// box, each event's ledger lines; events start from the state shown, so two
// connections acting on one check give one voucher; deletes walk a check
// back; a random run leaves every check's state standing on its vouchers.
class tst_received_checks : public QObject
{
    Q_OBJECT

private:
    // Larger than a signed 32-bit integer can hold (2,147,483,647), so an amount narrowed anywhere
    // on its way to the ledger shows up as a wrong line.
    static constexpr qint64 Price = 2'500'000'000LL;

    // Takes a connection rather than the fixture, so the two-connection test can choose a voucher
    // on each side.
    static AutoSanadChoice choice(Database &db)
    {
        return AskReceivedCheckVoucher(db, 0, QStringLiteral("1393/08/05"), true, NewVoucherChooser());
    }

    // A receipt that is accepted as it stands. Account 7 as payer and Price as amount are what the
    // expected ledger strings are written against.
    static ReceivedCheck check(TreasuryFixture &f)
    {
        ReceivedCheck c;
        c.accountNumber = QStringLiteral("4455");
        c.bankNameId = f.bankName;
        c.branch = QStringLiteral("مركزي");
        c.serial = QStringLiteral("0012");
        c.dateReceived = QStringLiteral("1393/08/01");
        c.amount = Price;
        c.dueDate = QStringLiteral("1393/12/15");
        c.atf = 7;
        c.text = QStringLiteral("بابت فروش");
        c.payer = {f.accounts[7], 0};
        c.cashBoxId = f.box;
        c.userId = 2;
        c.today = QStringLiteral("1393/08/01");
        return c;
    }
    // Fills in both the receiver and the bank account whatever the target, so the same event
    // serves every road: 21 is refused without a receiver and 31 without a known bank account. The
    // event date and today differ by a day, which shows which of the two is stored.
    static ReceivedCheckEvent event(TreasuryFixture &f, qint64 id, int from, int to, int generation = 1)
    {
        ReceivedCheckEvent e;
        e.checkId = id;
        e.shownState = from;
        e.shownGeneration = generation;
        e.newState = to;
        e.date = QStringLiteral("1393/08/05");
        e.receiver = {f.accounts[6], 0};
        e.bankAccountId = f.bank;
        e.userId = 2;
        e.today = QStringLiteral("1393/08/06");
        return e;
    }
    // The ledger lines of one treasury voucher as "<fixture account><+ debit, - credit>".
    static QString lines(TreasuryFixture &f, qint64 sanadId)
    {
        QStringList out;
        Sql::forEach(
            f.db(), QStringLiteral("SELECT ID_H, Bed, Bes FROM SSanad WHERE Source = 10 AND ID_SA = ? ORDER BY ID_SS"),
            {sanadId}, [&](const QSqlQuery &q) {
                const qint64 bed = q.value(1).toLongLong(), bes = q.value(2).toLongLong();
                // A line counts only if one side is exactly Price and the other is 0. Account 5
                // with a debit of Price gives "5+"; a different amount, or both sides filled,
                // gives "5?" and fails the comparison.
                const bool priced = (bed == Price && bes == 0) || (bes == Price && bed == 0);
                out << QString::number(f.accounts.indexOf(q.value(0).toLongLong())) +
                           (priced ? (bed > 0 ? QStringLiteral("+") : QStringLiteral("-")) : QStringLiteral("?"));
                return true;
            });
        return out.join(QLatin1Char(' '));
    }
    // Returns the first column of the first row, so it also serves for sums and single fields, not
    // just COUNT queries.
    static qint64 count(TreasuryFixture &f, const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(f.db(), sql, values).toInt(0, -1);
    }

private slots:
    void initTestCase() { InstallChecksEngine(); }
    void eachRoadPostsItsLines_data();
    void eachRoadPostsItsLines();
    void editRewritesTheReceiptFromTheGenerationShown();
    void failedVoucherReadStopsTheEdit();
    void listsGiveIdsAndUnknownOnesAreRefused();
    void twoConnectionsCollectOneCheckOnce();
    void deleteWalksTheCheckBack();
    void randomRunKeepsStatesOnTheirVouchers();
};

// Each road lists the states entered after 11, and the ledger entry at the same position holds
// that event's own lines. Take 31 then 32: the receipt posts 5+ 7-, the transfer 2+ 5-, the
// collection 0+ 2-. Accounts 5 and 2 cancel out, leaving the debit on 0 and the credit on 7.
void tst_received_checks::eachRoadPostsItsLines_data()
{
    QTest::addColumn<QList<int>>("road");
    QTest::addColumn<QStringList>("ledger"); // each event's voucher, after the receipt's "5+ 7-"
    QTest::newRow("collected") << QList<int>{12} << QStringList{"4+ 5-"};
    // Returned, lost and voided post the same lines: they credit the account that holds the
    // check's value at that moment and debit the payer. That account is 5 from the cash box, 6
    // after hand-over and 2 from the bank.
    QTest::newRow("returned") << QList<int>{13} << QStringList{"5- 7+"};
    QTest::newRow("lost") << QList<int>{14} << QStringList{"5- 7+"};
    QTest::newRow("voided") << QList<int>{15} << QStringList{"5- 7+"};
    QTest::newRow("handed over") << QList<int>{21} << QStringList{"5- 6+"};
    QTest::newRow("handed over, returned") << QList<int>{21, 23} << QStringList{"5- 6+", "6- 7+"};
    QTest::newRow("handed over, lost") << QList<int>{21, 24} << QStringList{"5- 6+", "6- 7+"};
    QTest::newRow("handed over, voided") << QList<int>{21, 25} << QStringList{"5- 6+", "6- 7+"};
    QTest::newRow("at the bank") << QList<int>{31} << QStringList{"2+ 5-"};
    QTest::newRow("at the bank, collected") << QList<int>{31, 32} << QStringList{"2+ 5-", "0+ 2-"};
    QTest::newRow("at the bank, returned") << QList<int>{31, 33} << QStringList{"2+ 5-", "2- 7+"};
    QTest::newRow("at the bank, lost") << QList<int>{31, 34} << QStringList{"2+ 5-", "2- 7+"};
    QTest::newRow("at the bank, voided") << QList<int>{31, 35} << QStringList{"2+ 5-", "2- 7+"};
}

void tst_received_checks::eachRoadPostsItsLines()
{
    QFETCH(QList<int>, road);
    QFETCH(QStringList, ledger);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), check(f), choice(f.db()));
    QVERIFY2(r.ok, qPrintable(r.failure.error.text() + r.failure.sql));
    QCOMPARE(r.generation, 1);
    QCOMPARE(lines(f, r.voucher.sanadId), QStringLiteral("5+ 7-"));
    // Follows the check along the road, since each event has to start from the state the previous
    // one left.
    int state = 11;
    for (int i = 0; i < road.size(); ++i) {
        const ReceivedCheckResult e =
            RecordReceivedCheckEvent(f.db(), event(f, r.checkId, state, road[i]), choice(f.db()));
        QVERIFY2(e.ok, qPrintable(QString::number(int(e.refusal)) + e.failure.error.text()));
        QCOMPARE(lines(f, e.voucher.sanadId), ledger[i]);
        state = road[i];
        const DbResult row =
            Sql::first(f.db(), QStringLiteral("SELECT ID_NC, BGN, Date_V FROM K_VCheck WHERE ID_CV = ?"), {r.checkId});
        QCOMPARE(row.toInt(0), qint64(state));
        // Events leave the generation at 1; only an edit of the receipt raises it.
        QCOMPARE(row.toInt(1), qint64(1));
        // Hand-over and transfer leave the event date alone; the others write the date typed.
        QCOMPARE(row.value(2).toString(), state == 21 || state == 31 ? QString() : QStringLiteral("1393/08/05"));
    }
    // A final state takes no further event.
    if (state != 21 && state != 31)
        QCOMPARE(RecordReceivedCheckEvent(f.db(), event(f, r.checkId, state, state + 1), choice(f.db())).refusal,
                 ReceivedCheckRefusal::NoEvent);
    // An empty list means that every check's state agrees with its vouchers.
    QCOMPARE(ReceivedCheckMismatches(f.db()), QStringList());
}

void tst_received_checks::editRewritesTheReceiptFromTheGenerationShown()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // With no checks stored the numbering starts at 1. The receipt saved next carries 7, so the
    // following proposal is 8.
    QCOMPARE(NextReceivedCheckAtf(f.db()), qint64(1));
    ReceivedCheck c = check(f);
    const ReceivedCheckResult first = SaveReceivedCheck(f.db(), c, choice(f.db()));
    QVERIFY(first.ok);
    QCOMPARE(NextReceivedCheckAtf(f.db()), qint64(8));
    c.checkId = first.checkId;
    c.shownGeneration = 1;
    c.amount = Price / 5;
    const AutoSanadChoice again =
        AskReceivedCheckVoucher(f.db(), c.checkId, c.dateReceived, false, NewVoucherChooser());
    const ReceivedCheckResult edit = SaveReceivedCheck(f.db(), c, again);
    QVERIFY2(edit.ok, qPrintable(QString::number(int(edit.refusal)) + edit.failure.error.text()));
    QCOMPARE(edit.generation, 2);
    QCOMPARE(edit.voucher.sanadId, first.voucher.sanadId); // the same voucher, rewritten
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM K_Sanad")), qint64(1));
    // Proves that the old lines were replaced. Had the edit added lines beside them, the sum would
    // be Price plus a fifth of it, 3,000,000,000 instead of 500,000,000.
    QCOMPARE(count(f, QStringLiteral("SELECT SUM(Bed) FROM SSanad")), Price / 5);
    // The voucher's generation rises together with the check's.
    QCOMPARE(count(f, QStringLiteral("SELECT BGN FROM K_Sanad")), qint64(2));
    // A window still showing generation 1 is refused, as is an edit after
    // the check has left the cash box.
    const QStringList before = f.all();
    // The copy in c still says generation 1 while the stored check is at 2.
    QCOMPARE(SaveReceivedCheck(f.db(), c, again).refusal, ReceivedCheckRefusal::StateChanged);
    // The event names generation 2, the one left by the edit.
    QVERIFY(RecordReceivedCheckEvent(f.db(), event(f, c.checkId, 11, 12, 2), choice(f.db())).ok);
    // With the generation now correct, the refusal below can come only from the state, which has
    // moved from 11 to 12.
    c.shownGeneration = 2;
    const QStringList moved = f.all();
    QCOMPARE(SaveReceivedCheck(f.db(), c, again).refusal, ReceivedCheckRefusal::StateChanged);
    QCOMPARE(f.all(), moved);
    QVERIFY(before != moved);
    // The instalment copy takes the newest check by key.
    c.checkId = 0;
    // With check id 0 and a new serial, the same structure is saved as a second check.
    c.serial = QStringLiteral("13");
    const ReceivedCheckResult next = SaveReceivedCheck(f.db(), c, choice(f.db()));
    QVERIFY(next.ok);
    const DbResult newest = NewestReceivedCheck(f.db());
    QCOMPARE(newest.toInt(0), next.checkId);
    // Column 4 of the newest row is the serial.
    QCOMPARE(newest.value(4).toString(), QStringLiteral("13"));
    QCOMPARE(ReceivedCheckMismatches(f.db()), QStringList());
}

// The read of the receipt's treasury voucher fails: nothing is proposed
// and the edit reports the failure.
void tst_received_checks::failedVoucherReadStopsTheEdit()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    ReceivedCheck c = check(f);
    const ReceivedCheckResult first = SaveReceivedCheck(f.db(), c, choice(f.db()));
    QVERIFY(first.ok);
    c.checkId = first.checkId;
    c.shownGeneration = 1;
    c.amount = Price / 5;
    const QStringList before = f.all();
    bool asked = false;
    // Returning false makes a statement fail. The query is recognised by its opening text, so
    // rewording it in the engine means changing this prefix too, or no fault is raised.
    Sql::SetFaultInjector(
        [](const QString &sql) { return !sql.startsWith(QLatin1String("SELECT h.ID_SK FROM K_Sanad")); });
    // The chooser records that it was called. It must not be, since without the current voucher
    // there is nothing to propose.
    const AutoSanadChoice again =
        AskReceivedCheckVoucher(f.db(), c.checkId, c.dateReceived, false, [&](const AutoSanadProposal &) {
            asked = true;
            return AutoSanadChoice{true, 0, QString()};
        });
    // Removed before the save, so the DatabaseError below comes from the readFailed flag carried
    // in the choice and not from a second failing query.
    Sql::SetFaultInjector({});
    QVERIFY(!asked);
    QVERIFY(again.readFailed);
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), c, again);
    QCOMPARE(r.refusal, ReceivedCheckRefusal::DatabaseError);
    QVERIFY(!r.failure.error.text().isEmpty());
    // The refused edit left the amount and its voucher as they were.
    QCOMPARE(f.all(), before);
}

void tst_received_checks::listsGiveIdsAndUnknownOnesAreRefused()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), check(f), choice(f.db()));
    QVERIFY(r.ok);
    // Taken once, after the valid receipt; the comparison at the end covers all the refusals in
    // between.
    const QStringList before = f.all();
    ReceivedCheck c = check(f);
    // Adding 100 gives an id that the bank name list does not hold; the cash box and bank account
    // cases below do the same.
    c.bankNameId = f.bankName + 100;
    QCOMPARE(SaveReceivedCheck(f.db(), c, choice(f.db())).refusal, ReceivedCheckRefusal::NoBankName);
    c = check(f);
    c.cashBoxId = f.box + 100;
    QCOMPARE(SaveReceivedCheck(f.db(), c, choice(f.db())).refusal, ReceivedCheckRefusal::NoCashBox);
    c = check(f);
    c.amount = 0;
    QCOMPARE(SaveReceivedCheck(f.db(), c, choice(f.db())).refusal, ReceivedCheckRefusal::NoAmount);
    ReceivedCheckEvent e = event(f, r.checkId, 11, 31);
    e.bankAccountId = f.bank + 100;
    QCOMPARE(RecordReceivedCheckEvent(f.db(), e, choice(f.db())).refusal, ReceivedCheckRefusal::NoBankAccount);
    // A missing receiver is reported with the same refusal as a missing payer.
    e = event(f, r.checkId, 11, 21);
    e.receiver = {};
    QCOMPARE(RecordReceivedCheckEvent(f.db(), e, choice(f.db())).refusal, ReceivedCheckRefusal::NoPayer);
    // No ledger voucher chosen: nothing is written.
    const AutoSanadChoice none;
    QCOMPARE(RecordReceivedCheckEvent(f.db(), event(f, r.checkId, 11, 12), none).refusal,
             ReceivedCheckRefusal::Voucher);
    // A cash box without its documents-receivable account: the voucher is
    // refused and the check row goes with it.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Sandogh SET ID_H = NULL WHERE ID_SB = ?"), {f.box}));
    QCOMPARE(RecordReceivedCheckEvent(f.db(), event(f, r.checkId, 11, 12), choice(f.db())).refusal,
             ReceivedCheckRefusal::Voucher);
    // The cash box row was changed just above and the snapshots still have to match, so f.all()
    // does not cover that column.
    QCOMPARE(f.all(), before);
}

void tst_received_checks::twoConnectionsCollectOneCheckOnce()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), check(f), choice(f.db()));
    QVERIFY(r.ok);
    // A second named connection to the same database, standing for another user's window.
    Database other(QStringLiteral("tst_received_checks_other"));
    QVERIFY(other.open(f.t.settings()));
    // Both windows showed the check in the cash box; each chose its voucher.
    const AutoSanadChoice mine = choice(f.db());
    // Both choices are made before either event is recorded, so the second is already out of date
    // when it is used.
    const AutoSanadChoice theirs = choice(other);
    QVERIFY(RecordReceivedCheckEvent(f.db(), event(f, r.checkId, 11, 12), mine).ok);
    // The shown state is 11 but the stored one is now 12, so the second collection is refused
    // rather than posted again.
    const ReceivedCheckResult late = RecordReceivedCheckEvent(other, event(f, r.checkId, 11, 12), theirs);
    QCOMPARE(late.refusal, ReceivedCheckRefusal::StateChanged);
    // A fresh voucher choice does not help: what counts is the state shown, even when the target
    // is a different one.
    QCOMPARE(RecordReceivedCheckEvent(other, event(f, r.checkId, 11, 21), choice(other)).refusal,
             ReceivedCheckRefusal::StateChanged);
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE Noe_SK = 12")), qint64(1));
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE Noe_SK = 21")), qint64(0));
    // Two lines from the receipt and two from the single collection; a second collection would
    // have made it six.
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM SSanad")), qint64(4));
    QCOMPARE(ReceivedCheckMismatches(f.db()), QStringList());
}

// Takes a check from 11 through 21 to 24, then deletes one event at a time: 24 falls back to 21,
// 21 to 11, and deleting at 11 removes the check itself.
void tst_received_checks::deleteWalksTheCheckBack()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), check(f), choice(f.db()));
    QVERIFY(r.ok);
    const QStringList received = f.all();
    QVERIFY(RecordReceivedCheckEvent(f.db(), event(f, r.checkId, 11, 21), choice(f.db())).ok);
    const QStringList handed = f.all();
    QVERIFY(RecordReceivedCheckEvent(f.db(), event(f, r.checkId, 21, 24), choice(f.db())).ok);
    // Lost after hand-over: its voucher is the return's kind, found through
    // the state-to-kind mapping.
    const ReceivedCheckResult d = DeleteReceivedCheckEvent(f.db(), r.checkId, 24, 1);
    QVERIFY2(d.ok, qPrintable(QString::number(int(d.refusal))));
    QCOMPARE(count(f, QStringLiteral("SELECT ID_NC FROM K_VCheck")), qint64(21));
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE Noe_SK = 23")), qint64(0));
    QCOMPARE(ReceivedCheckMismatches(f.db()), QStringList());
    // From a state no longer shown: refused.
    QCOMPARE(DeleteReceivedCheckEvent(f.db(), r.checkId, 24, 1).refusal, ReceivedCheckRefusal::StateChanged);
    // A permanent ledger voucher guards its voucher.
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadPermanent)}));
    // Taken after the ledger vouchers were marked permanent, so that change is not mistaken for an
    // effect of the refused delete.
    const QStringList permanent = f.all();
    const ReceivedCheckResult guarded = DeleteReceivedCheckEvent(f.db(), r.checkId, 21, 1);
    // The outer refusal says only that the voucher stood in the way; the reason is in the nested
    // voucher result.
    QCOMPARE(guarded.refusal, ReceivedCheckRefusal::Voucher);
    QCOMPARE(guarded.voucher.refusal, KhazanehRefusal::Permanent);
    QCOMPARE(f.all(), permanent);
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ?"), {int(SanadTemporary)}));
    // Compares only the number of entries with the snapshot taken before the second event, not
    // their contents.
    QVERIFY(handed.size() == f.all().size());
    QVERIFY(DeleteReceivedCheckEvent(f.db(), r.checkId, 21, 1).ok);
    QCOMPARE(count(f, QStringLiteral("SELECT ID_NC FROM K_VCheck")), qint64(11));
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM K_Sanad")), qint64(1));
    QCOMPARE(f.all().size(), received.size());
    // Deleting the receipt removes the check: nothing is left.
    QVERIFY(DeleteReceivedCheckEvent(f.db(), r.checkId, 11, 1).ok);
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM K_VCheck")), qint64(0));
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM SSanad")), qint64(0));
    // A check without the voucher of its state: the delete says nothing was deleted.
    const qint64 bare = f.receivedCheck(12, Price, QStringLiteral("1393/12/01"));
    // The check stays in state 12: when there is no voucher to delete, its state is not moved back
    // either.
    QCOMPARE(DeleteReceivedCheckEvent(f.db(), bare, 12, 1).refusal, ReceivedCheckRefusal::NotFound);
    QCOMPARE(count(f, QStringLiteral("SELECT ID_NC FROM K_VCheck WHERE ID_CV = ?"), {bare}), qint64(12));
}

void tst_received_checks::randomRunKeepsStatesOnTheirVouchers()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // The seed is fixed, so a failing run repeats with the same steps.
    QRandomGenerator random(25);
    // The test's own record of a check, changed only when a call reports success and compared with
    // the database at the end.
    struct Shown
    {
        qint64 id = 0;
        int state = 0;
        int generation = 0;
    };
    QList<Shown> checks;
    static const int targets[] = {12, 13, 14, 15, 21, 23, 24, 25, 31, 32, 33, 34, 35};
    int done = 0;
    for (int step = 0; step < 150; ++step) {
        // Of the ten values, 0 saves a new check, 1 deletes the last event, 2 edits a check still
        // in the cash box, and the rest record an event. A 2 drawn for a check elsewhere also
        // becomes an event.
        const int what = random.bounded(10);
        // True for an empty list as well, so the first step creates a check. Later it brings in a
        // new one once no check can move any further.
        const bool allFinal = std::all_of(checks.cbegin(), checks.cend(), [](const Shown &s) {
            return s.state != 11 && s.state != 21 && s.state != 31;
        });
        if (allFinal || what == 0) {
            const ReceivedCheckResult r = SaveReceivedCheck(f.db(), check(f), choice(f.db()));
            QVERIFY(r.ok);
            ++done;
            checks << Shown{r.checkId, 11, 1};
            continue;
        }
        // A reference, so that successful steps update the list itself, while shown is a separate
        // copy that may be made out of date.
        Shown &c = checks[random.bounded(int(checks.size()))];
        // Now and then the window shows an old picture of the check.
        Shown shown = c;
        // About one time in six the window claims state 11, which is out of date only if the check
        // has already moved on.
        if (random.bounded(6) == 0)
            shown.state = 11;
        if (what == 1) {
            const ReceivedCheckResult d = DeleteReceivedCheckEvent(f.db(), shown.id, shown.state, shown.generation);
            if (d.ok) {
                ++done;
                // The model steps back as the engine should. From 11 the previous state is 0,
                // which marks the check as gone.
                c.state = PreviousReceivedCheckState(c.state);
            }
        } else if (what == 2 && c.state == 11) {
            // The content equals what is already stored, so a successful edit changes only the
            // generation. The model has to follow, or later calls would name an old one.
            ReceivedCheck edit = check(f);
            edit.checkId = shown.id;
            edit.shownGeneration = shown.generation;
            if (SaveReceivedCheck(
                    f.db(), edit,
                    AskReceivedCheckVoucher(f.db(), shown.id, edit.dateReceived, false, NewVoucherChooser()))
                    .ok) {
                ++done;
                ++c.generation;
            }
        } else {
            // Mostly an event the check can take, now and then any.
            QList<int> possible;
            for (int t : targets)
                if (IsReceivedCheckEvent(c.state, t))
                    possible << t;
            // One time in four, or when the state allows no event, any of the 13 targets is tried,
            // so refusals are tested as well as successes.
            const int to = possible.isEmpty() || random.bounded(4) == 0
                               ? targets[random.bounded(int(std::size(targets)))]
                               : possible[random.bounded(int(possible.size()))];
            const ReceivedCheckResult e =
                RecordReceivedCheckEvent(f.db(), event(f, shown.id, shown.state, to, shown.generation), choice(f.db()));
            // The event must succeed exactly when the real state allows it and the window showed
            // that state. A check in 21 shown as 11 is refused for target 23, though 21 to 23 is a
            // valid event.
            QCOMPARE(e.ok, IsReceivedCheckEvent(c.state, to) && shown.state == c.state);
            if (e.ok) {
                ++done;
                c.state = to;
            }
        }
        // Done at the end of the step, because c refers to an element of this list and removing
        // entries earlier could leave it dangling.
        checks.removeIf([](const Shown &s) { return s.state == 0; });
    }
    // Guards against a run in which nearly everything was refused and the checks below prove
    // little.
    QVERIFY2(done > 50, qPrintable(QString::number(done)));
    QCOMPARE(ReceivedCheckMismatches(f.db()), QStringList());
    // Every ledger voucher balances.
    QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM (SELECT ID_S FROM SSanad GROUP BY ID_S "
                                     "HAVING SUM(Bed) <> SUM(Bes)) x")),
             qint64(0));
    // Finally compares each surviving check's stored state with the model, which also catches a
    // delete or edit that did something other than it reported.
    for (const Shown &c : checks)
        QCOMPARE(count(f, QStringLiteral("SELECT ID_NC FROM K_VCheck WHERE ID_CV = ?"), {c.id}), qint64(c.state));
}

// These tests need no windows, so they run with a QCoreApplication.
QTEST_GUILESS_MAIN(tst_received_checks)
#include "tst_received_checks.moc"
