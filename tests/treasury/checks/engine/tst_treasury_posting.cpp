/*
 * Sends treasury events through CreateKhazanehSanad and reads back the SSanad and Sanad rows they
 * leave, then does the same for rewrites, reversals and failures. A voucher choice has to be
 * obtained first, from fresh() or AskKhazanehVoucher, and is then handed to the call that posts.
 * Where a call must change nothing, the test takes f.all() before it and compares afterwards, so a
 * leftover in any table that the snapshot covers is noticed. Each test works on its own fixture.
 */
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/CaseFolders.h"
#include "support/StatementFault.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QtTest>

// Treasury events through the posting service: every kind of the kind
// table posts its two ledger lines; the document, the treasury voucher and
// the ledger lines stand or fall together; a voucher choice of none stops
// the event; reversals post afresh and are deleted with their ledger lines.
class tst_treasury_posting : public QObject
{
    Q_OBJECT

private:
    // Builds an event that posts as it stands; tests vary kind, treasury and link, or change
    // fields afterwards. voucherId is left at its default, which means a new treasury voucher.
    // date and today are a day apart, so a voucher dated with the wrong one fails the comparison
    // with e.date.
    static KhazanehEvent event(TreasuryFixture &f, int kind, qint64 treasury, qint64 link)
    {
        KhazanehEvent e;
        e.treasuryId = treasury;
        e.date = QStringLiteral("1393/08/01");
        // Above the signed 32-bit limit of 2,147,483,647, so a narrowed amount would not match.
        e.amount = 3'000'000'000LL;
        e.kind = kind;
        e.counter = {f.accounts[7], 0};
        e.projectId = 0;
        e.number = QStringLiteral("42");
        e.linkId = link;
        e.generation = 1;
        e.dueDate = QStringLiteral("1393/09/01");
        e.opName = QStringLiteral("پاس ");
        e.currentState = 21;
        e.userId = 2;
        e.today = QStringLiteral("1393/08/02");
        return e;
    }

    struct Ledger
    {
        qint64 voucher = 0, account = 0, sarfasl = 0, debit = 0, credit = 0, source = 0, document = 0;
    };
    // Reads the lines ordered by ID_SS, so tests can compare them by position. A null heading
    // becomes 0, the same value that the tests expect for no heading.
    static QList<Ledger> ledger(TreasuryFixture &f)
    {
        QList<Ledger> out;
        Sql::forEach(f.db(),
                     QStringLiteral("SELECT ID_S, ID_H, COALESCE(ID_SFH, 0), Bed, Bes, Source, ID_SA FROM SSanad "
                                    "ORDER BY ID_SS"),
                     {}, [&](const QSqlQuery &q) {
                         out << Ledger{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                       q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toLongLong(),
                                       q.value(6).toLongLong()};
                         return true;
                     });
        return out;
    }
    // Chooses a new ledger voucher for an event that is not a reversal. The date is the one
    // event() uses.
    static AutoSanadChoice fresh(TreasuryFixture &f, qint64 sanad = 0)
    {
        return AskKhazanehVoucher(f.db(), sanad, QStringLiteral("1393/08/01"), false, NewVoucherChooser());
    }

private slots:
    void initTestCase() { InstallChecksEngine(); }
    void eachKindPostsItsTwoLines_data();
    void eachKindPostsItsTwoLines();
    void failureAtEachStepLeavesNothing();
    void noVoucherChosenStopsTheEvent();
    void rewriteRepostsIntoTheSameVoucher();
    void reversalPostsAndIsDeletedWithItsLines();
    void failedCommitIsToldAsACommit();
};

// One folder per case under posting-cases/, each with a case.txt of lines
// "key value...": `kind`, `treasury` (box or bank), optionally `handed-to`
// (the account the check was handed over to first), and one `line` per
// expected ledger line in order: account (a0..a7 of the fixture), sub-heading
// ("heading" or "-"), debit and credit ("amount" or 0).
void tst_treasury_posting::eachKindPostsItsTwoLines_data()
{
    // Qt looks the folder up at run time. The test reads each case's path from the folder column.
    AddCaseRows(QFINDTESTDATA("posting-cases"));
}

// Reads one case, posts its event and compares the ledger lines with the expected ones, both in
// order. Line tokens are kept as text until then, since they refer to ids of this run's fixture.
void tst_treasury_posting::eachKindPostsItsTwoLines()
{
    QFETCH(QString, folder);
    TreasuryFixture f;
    QVERIFY(f.ok);
    // "a5" gives accounts[5]. A token without the leading a gives -1, which matches no account, so
    // a slip in a case file fails the comparison.
    const auto account = [&](const QString &token) {
        return token.startsWith(QLatin1Char('a')) ? f.accounts.value(token.mid(1).toInt()) : qint64(-1);
    };
    int kind = 0;
    bool cashBox = false;
    qint64 handedTo = 0;
    QList<QStringList> expected;
    QVERIFY(ReadCase(folder, [&](const QString &key, const QStringList &w) {
        if (key == QLatin1String("kind"))
            kind = w.value(0).toInt();
        else if (key == QLatin1String("treasury"))
            cashBox = w.value(0) == QLatin1String("box");
        else if (key == QLatin1String("handed-to"))
            handedTo = account(w.value(0));
        else if (key == QLatin1String("line") && w.size() == 4)
            expected << w;
        else
            return false;
        return true;
    }));
    // A case that lacks its kind or its lines stops here, before anything is posted.
    QVERIFY(kind > 0 && !expected.isEmpty());

    const qint64 check = f.receivedCheck(21, 1, QStringLiteral("1393/09/01"));
    if (handedTo) {
        // The check was handed over to a party first: the kind-21 voucher's
        // debit line names it.
        KhazanehEvent h = event(f, 21, f.box, check);
        h.counter = {handedTo, 0};
        QVERIFY(CreateKhazanehSanad(f.db(), h, fresh(f)).ok);
        // Clears the ledger side of the hand-over but keeps its treasury voucher, from which the
        // party is read. ledger() then returns the lines of the tested event alone. The lines go
        // before the vouchers they name.
        QVERIFY(f.exec(QStringLiteral("DELETE FROM SSanad")));
        QVERIFY(f.exec(QStringLiteral("DELETE FROM Sanad")));
    }
    const KhazanehEvent e = event(f, kind, cashBox ? f.box : f.bank, check);
    const KhazanehResult r = CreateKhazanehSanad(f.db(), e, fresh(f));
    QVERIFY2(r.ok, qPrintable(r.failure.error.text() + r.failure.sql));
    QVERIFY(r.posting.voucherId > 0);
    const QList<Ledger> l = ledger(f);
    // Must precede the loop: QCOMPARE leaves the test when the sizes differ, so expected[i] stays
    // in range.
    QCOMPARE(l.size(), expected.size());
    const auto amount = [&](const QString &token) {
        return token == QLatin1String("amount") ? e.amount : token.toLongLong();
    };
    for (int i = 0; i < l.size(); ++i) {
        const QStringList &x = expected[i];
        QCOMPARE(l[i].voucher, r.posting.voucherId);
        QCOMPARE(l[i].source, qint64(SourceKhazaneh));
        QCOMPARE(l[i].document, r.sanadId);
        QCOMPARE(l[i].account, account(x[0]));
        QCOMPARE(l[i].sarfasl, x[1] == QLatin1String("heading") ? f.heading : 0);
        QCOMPARE(l[i].debit, amount(x[2]));
        QCOMPARE(l[i].credit, amount(x[3]));
    }
    // The ledger voucher: source 10, the document's date, temporary.
    const DbResult v = Sql::first(f.db(), QStringLiteral("SELECT Source, Date_S, BGN FROM Sanad WHERE ID_S = ?"),
                                  {r.posting.voucherId});
    QCOMPARE(v.toInt(0), qint64(SourceKhazaneh));
    QCOMPARE(v.value(1).toString(), e.date);
    QCOMPARE(v.toInt(2), qint64(SanadTemporary));
}

// Repeats the same work with a fault at one statement after another, until a run gets through
// without meeting its fault. Every run has a fresh fixture, so what one failure leaves cannot
// affect the next.
void tst_treasury_posting::failureAtEachStepLeavesNothing()
{
    const int statements = FailEachStatement([&](StatementFault &fault) {
        TreasuryFixture f;
        QVERIFY(f.ok);
        const QStringList before = f.all();
        // The snapshot and the voucher choice are made outside fault.during, so the faults fall on
        // the storing itself.
        const AutoSanadChoice choice = fresh(f);
        const bool stored = fault.during([&] {
            // The event's document row and its treasury voucher, one transaction.
            Transaction tx(f.db());
            const DbResult doc =
                Sql::first(f.db(),
                           QStringLiteral("INSERT INTO K_VCheck (ID_TB, Date_S, Price, ID_NC, Date_SR, BGN) "
                                          "VALUES (?, '1393/08/01', 10, 11, '1393/09/01', 1) RETURNING ID_CV"),
                           {f.bankName});
            if (!doc.ok)
                return false;
            // The posting runs inside the transaction opened above, so it must leave the commit to
            // the caller; otherwise a fault at a later step could not take the document row back.
            const KhazanehResult r = CreateKhazanehSanad(f.db(), event(f, 11, f.box, doc.toInt()), choice);
            return r.ok && tx.commit();
        });
        // No fault was met, so this run must store everything. It shows that the earlier runs
        // failed because of the fault and not for some other reason.
        if (!fault.reached()) {
            QVERIFY(stored);
            QCOMPARE(ledger(f).size(), 2);
            return;
        }
        QVERIFY2(!stored, fault.where());
        QCOMPARE(f.all(), before);
    });
    // Guards against a loop that ends early: a lower count would mean that the faults did not
    // reach the document row, the voucher and its lines.
    QVERIFY(statements >= 5);
}

void tst_treasury_posting::noVoucherChosenStopsTheEvent()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    KhazanehEvent e = event(f, 101, f.box, 3);
    // A default-made AutoSanadChoice is the answer of a user who picks no voucher.
    const AutoSanadChooser none = [](const AutoSanadProposal &) { return AutoSanadChoice{}; };
    QCOMPARE(CreateKhazanehSanad(f.db(), e, AskKhazanehVoucher(f.db(), 0, e.date, false, none)).refusal,
             KhazanehRefusal::NotChosen);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad")), qint64(0));

    // An edit answered with no voucher keeps the old voucher and its lines.
    const KhazanehResult first = CreateKhazanehSanad(f.db(), e, fresh(f));
    QVERIFY(first.ok);
    const QStringList before = f.all();
    e.voucherId = first.sanadId;
    // A changed amount makes a partial rewrite visible in the snapshot; with the old amount it
    // could pass unnoticed.
    e.amount = 1;
    QCOMPARE(CreateKhazanehSanad(f.db(), e, AskKhazanehVoucher(f.db(), first.sanadId, e.date, false, none)).refusal,
             KhazanehRefusal::NotChosen);
    QCOMPARE(f.all(), before);
}

// Setting voucherId turns the same call into a rewrite. With KeepVoucherChooser both the treasury
// voucher and the ledger voucher keep their ids, and the amount goes from 3,000,000,000 to 77.
void tst_treasury_posting::rewriteRepostsIntoTheSameVoucher()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    KhazanehEvent e = event(f, 200, f.bank, 8);
    const KhazanehResult first = CreateKhazanehSanad(f.db(), e, fresh(f));
    QVERIFY(first.ok);
    e.voucherId = first.sanadId;
    e.amount = 77;
    const KhazanehResult again =
        CreateKhazanehSanad(f.db(), e, AskKhazanehVoucher(f.db(), first.sanadId, e.date, false, KeepVoucherChooser()));
    QVERIFY(again.ok);
    QCOMPARE(again.sanadId, first.sanadId);
    QCOMPARE(again.posting.voucherId, first.posting.voucherId);
    const QList<Ledger> l = ledger(f);
    QCOMPARE(l.size(), 2); // replaced, not added
    QCOMPARE(l[0].debit, qint64(77));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM Sanad")), qint64(1));
}

// Posts a receipt, reverses it as kind 13, then deletes the reversal through Del_SK_V, once
// refused and once carried out. The receipt's own lines must outlast all of it.
void tst_treasury_posting::reversalPostsAndIsDeletedWithItsLines()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 check = f.receivedCheck(11, 10, QStringLiteral("1393/09/01"));
    const KhazanehResult received = CreateKhazanehSanad(f.db(), event(f, 11, f.box, check), fresh(f));
    QVERIFY(received.ok);

    // Lost in the box: the receipt reversed as kind 13 into a voucher chosen
    // afresh (here a new one).
    const AutoSanadChoice choice =
        AskKhazanehVoucher(f.db(), received.sanadId, QStringLiteral("1393/08/20"), true, NewVoucherChooser());
    // The choice was asked for with the reversal flag set and with the same date that is passed
    // here.
    const KhazanehResult back = ReverseKhazanehSanad(f.db(), received.sanadId, 13, QStringLiteral("1393/08/20"),
                                                     QStringLiteral("مفقودي"), 2, choice);
    QVERIFY2(back.ok, qPrintable(back.failure.error.text()));
    QVERIFY(back.sanadId != received.sanadId);
    QVERIFY(back.posting.voucherId > 0 && back.posting.voucherId != received.posting.voucherId);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {back.sanadId}),
             qint64(2));
    // The check itself was stored with a price of 10, so the 3,000,000,000 credited here comes
    // from the receipt's voucher and not from the check.
    QCOMPARE(f.value(QStringLiteral("SELECT SUM(Bes) FROM SSanad WHERE ID_SA = ? AND ID_H = ?"),
                     {back.sanadId, f.accounts[5]}),
             qint64(3'000'000'000LL));

    // A permanent voucher holds it: refused, nothing moves.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_VCheck SET ID_NC = 14 WHERE ID_CV = ?"), {check}));
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {back.posting.voucherId}));
    const QStringList before = f.all();
    QCOMPARE(Del_SK_V(f.db(), check).refusal, KhazanehRefusal::Permanent);
    QCOMPARE(f.all(), before);

    // BGN is the one thing changed between the two attempts, so it alone accounts for the refusal
    // and for the success.
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S = ?"), {back.posting.voucherId}));
    QVERIFY(Del_SK_V(f.db(), check).ok);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {back.sanadId}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ?"), {back.sanadId}), qint64(0));
    // Its ledger voucher held nothing else: gone too. The receipt stays.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {back.posting.voucherId}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ?"), {received.sanadId}), qint64(2));
}

// Makes every statement succeed and the commit fail, then expects the failure to name COMMIT, the
// data to be unchanged and no transaction to stay open.
void tst_treasury_posting::failedCommitIsToldAsACommit()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // A check the engine makes only at the commit: every treasury line
    // leaves a row that names no voucher, under a key deferred to the end.
    const bool pg = f.db().dialect() == Dialect::PostgreSQL;
    // The deferred key lets the row with -1 in and is checked at the end of the transaction, when
    // no Sanad row has that id.
    QVERIFY(f.exec(QStringLiteral("CREATE TABLE mv_commit_fence (ID INTEGER REFERENCES Sanad (ID_S) "
                                  "DEFERRABLE INITIALLY DEFERRED)")));
    // PostgreSQL wants the trigger's body as a separate function, while the other branch writes it
    // inside the trigger.
    if (pg) {
        QVERIFY(f.exec(QStringLiteral("CREATE FUNCTION mv_commit_fence_f() RETURNS trigger AS $$ BEGIN "
                                      "INSERT INTO mv_commit_fence VALUES (-1); RETURN NEW; END $$ LANGUAGE plpgsql")));
        QVERIFY(f.exec(QStringLiteral("CREATE TRIGGER mv_commit_fence_t AFTER INSERT ON K_SSanad FOR EACH ROW "
                                      "EXECUTE FUNCTION mv_commit_fence_f()")));
    } else {
        QVERIFY(f.exec(QStringLiteral("CREATE TRIGGER mv_commit_fence_t AFTER INSERT ON K_SSanad "
                                      "BEGIN INSERT INTO mv_commit_fence VALUES (-1); END")));
    }
    // Taken after the table and trigger exist, so that they are not part of what is compared.
    const QStringList before = f.all();
    const KhazanehResult r = CreateKhazanehSanad(f.db(), event(f, 101, f.box, 3), fresh(f));
    QVERIFY(!r.ok);
    QCOMPARE(r.refusal, KhazanehRefusal::DatabaseError);
    QCOMPARE(r.failure.sql, QStringLiteral("COMMIT"));
    QVERIFY(r.failure.error.isValid());
    QCOMPARE(f.all(), before);
    // SQLite keeps a transaction open when its commit fails on a deferred key, so the engine has
    // to roll back itself before the connection can be used again.
    QVERIFY(!f.db().inTransaction());
}

QTEST_GUILESS_MAIN(tst_treasury_posting)
#include "tst_treasury_posting.moc"
