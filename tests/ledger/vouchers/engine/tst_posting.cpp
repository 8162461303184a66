/*
 * Tests how a document's lines get into a voucher and out again, on a database built anew for each
 * case. Books supplies the accounts, a small document table and a registered line writer; its
 * saveAndPost runs the whole path: choose a voucher, open a transaction, store the document, post,
 * commit. The tests then check counts and headers, or compare the rows of four tables before and
 * after when a refusal or a failed statement must leave no trace. The line writer and the fault
 * injector are registered outside the database object, so they have to be withdrawn before the
 * next case runs.
 */
#include "core/Database.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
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

const PeriodDates Period{QStringLiteral("1390/01/01"), QStringLiteral("1390/12/29")};
const QString DocDate = QStringLiteral("1390/03/10");
constexpr int FakeSource = 10;

// A period with three leaf accounts and a fake document table: a document
// is an amount that posts debit to the first account and credit to the
// second. Its line writer is registered for source 10.
struct Books
{
    // If the chart fails, the constructor stops with ok false before the writer is registered;
    // tests check ok first because accounts may then hold fewer than three ids.
    Books()
    {
        BookBuilder book(t.db());
        accounts = book.period().chart(3);
        ok = book.ok();
        if (!ok)
            return;
        ok = ok && Sql::exec(db(), QStringLiteral("CREATE TABLE FakeDoc (ID_FD INTEGER NOT NULL PRIMARY KEY, "
                                                  "Amount BIGINT NOT NULL)"))
                       .ok;
        const qint64 debitAccount = accounts.value(0), creditAccount = accounts.value(1);
        // Runs inside the posting, on the database it is handed. It turns the stored amount into
        // two lines, 2500 giving a debit of 2500 and a credit of 2500, and passes a failed read or
        // a missing document back as its result. It captures the account ids by value, so it does
        // not depend on this object.
        RegisterLineWriter(FakeSource, [debitAccount, creditAccount](Database &db, const PostingContext &c) {
            const DbResult doc =
                Sql::first(db, QStringLiteral("SELECT Amount FROM FakeDoc WHERE ID_FD = ?"), {c.documentId});
            if (!doc || !doc.found)
                return doc;
            const qint64 amount = doc.toInt();
            DbResult r = AddSanadLine(db, c, {debitAccount, 0, 0, 0, amount, 0}, c.lineText);
            if (r)
                r = AddSanadLine(db, c, {creditAccount, 0, 0, 0, 0, amount}, c.lineText);
            return r;
        });
    }
    ~Books() { UnregisterLineWriter({FakeSource, 0}); }
    Database &db() { return t.db(); }

    // Saves (or changes) a fake document in a transaction of its own and
    // posts it with `chooser`, as a document engine does.
    PostingResult saveAndPost(qint64 doc, qint64 amount, const AutoSanadChooser &chooser,
                              std::optional<PostingRequest::AgentPair> agent = {})
    {
        PostingRequest req = request(doc);
        req.agentPair = agent;
        // The choice is made outside the transaction, so other saves can come between it and the
        // posting; newNumberSkipsATakenOne plays that case.
        const AutoSanadChoice choice = ChooseAutoSanad(db(), AskFor(req), chooser);
        Transaction tx(db());
        if (!tx.isActive())
            return {};
        // An upsert lets a test post the same document again with another amount. The row belongs
        // to the same transaction as the posting, so a refused posting takes the new amount back
        // too.
        const DbResult w = Sql::exec(db(),
                                     QStringLiteral("INSERT INTO FakeDoc (ID_FD, Amount) VALUES (?, ?) "
                                                    "ON CONFLICT (ID_FD) DO UPDATE SET Amount = excluded.Amount"),
                                     {doc, amount});
        if (!w)
            return {};
        PostingResult r = PostDocument(db(), req, choice);
        if (r && !tx.commit())
            r.ok = false;
        return r;
    }
    static PostingRequest request(qint64 doc)
    {
        PostingRequest req;
        req.kind = {FakeSource, 0};
        req.documentId = doc;
        req.documentDate = DocDate;
        // The spaces at both ends let postIntoNewVoucher check that the stored header text is
        // trimmed.
        req.headerText = QStringLiteral("  سند اتومات سند خزانه  ");
        req.lineText = QStringLiteral("سند خزانه شماره ") + QString::number(doc);
        req.userId = 5;
        return req;
    }

    // Writes two lines per amount, a debit on the third account and a credit on the first, so the
    // default gives 2 lines and {100, 50} would give 4. It indexes accounts directly, which is one
    // more reason to check ok beforehand.
    qint64 voucher(qint64 code, const QString &date, int state, const QList<qint64> &amounts = {100})
    {
        VoucherHeader h;
        h.code = code;
        h.date = date;
        h.description = QStringLiteral("دستي ") + QString::number(code);
        h.userId = 1;
        // Saved as temporary whatever state was asked for; the wanted state is set afterwards by a
        // direct update, past the engine's own checks.
        h.state = SanadTemporary;
        QList<VoucherLine> lines;
        for (const qint64 a : amounts) {
            VoucherLine d, c;
            d.accountId = accounts[2];
            d.debit = a;
            c.accountId = accounts[0];
            c.credit = a;
            lines << d << c;
        }
        const VoucherSave s = SaveVoucher(db(), h, lines, true, {}, Period);
        if (s && state != SanadTemporary) {
            // A stored state of any kind (an unbalanced definitive one too).
            Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"), {state, s.id});
            // The direct update touches the voucher's row alone; this brings the state kept in its
            // lines back in step.
            SyncLineState(db(), s.id);
        }
        return s.id;
    }

    QStringList rows(const QString &table, const QString &key) { return TableRows(db(), table, key); }
    // A picture of four tables, used to prove that nothing changed. The "--" entries part the
    // tables, so a row cannot pass from one table's share to the next unnoticed. FakeDoc is
    // included because a refused posting has to undo the document as well.
    QStringList all()
    {
        return rows(QStringLiteral("Sanad"), QStringLiteral("ID_S")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("SSanad"), QStringLiteral("ID_SS")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("HS_Mach"), QStringLiteral("Mach")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("FakeDoc"), QStringLiteral("ID_FD"));
    }
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    // Callers pick columns by position: 0 number, 1 date, 2 text, 3 user, 4 state, 5 source.
    // Changing the order of the SELECT changes what the tests read.
    DbResult header(qint64 id)
    {
        return Sql::first(db(),
                          QStringLiteral("SELECT Code_S, Date_S, Sharh_S, ID_U, BGN, Source FROM Sanad "
                                         "WHERE ID_S = ?"),
                          {id});
    }
    qint64 docLines(qint64 doc)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ? AND Source = ?"), {doc, FakeSource});
    }
    // Makes a row in HS_Mach and stores its key in the given lines. Lines of different vouchers
    // can share it, and that is how the tests tie a document's line to an outside one.
    qint64 group(const QList<qint64> &lineIds)
    {
        const qint64 g =
            Sql::first(db(), QStringLiteral("INSERT INTO HS_Mach (ID_U) VALUES (1) RETURNING Mach")).toInt();
        for (const qint64 l : lineIds)
            Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Mach = ? WHERE ID_SS = ?"), {g, l});
        return g;
    }
    // The condition is pasted into the SQL as it stands, so it must be valid text; the default 1 =
    // 1 keeps the AND complete.
    qint64 firstLine(qint64 voucherId, const QString &where = QStringLiteral("1 = 1"))
    {
        return count(QStringLiteral("SELECT MIN(ID_SS) FROM SSanad WHERE ID_S = ? AND ") + where, {voucherId});
    }

    TestDatabase t;
    bool ok = false;
    QList<qint64> accounts;
};

AutoSanadChooser refuse()
{
    return [](const AutoSanadProposal &) { return AutoSanadChoice{}; };
}

} // namespace

class tst_Posting : public QObject
{
    Q_OBJECT

private slots:
    void proposal();
    void postIntoNewVoucher();
    void postIntoChosenVoucher();
    void repostReplacesLines();
    void repostIntoAnotherVoucherTidiesTheOld();
    void refusalsLeaveEverything_data();
    void refusalsLeaveEverything();
    void agentPairLandsInTheSameVoucher();
    void definitiveVouchersAreNamed();
    void unpostTidiesLikeAPosting();
    void newNumberSkipsATakenOne();
    void writerFailureRollsBackTheDocument();
    void failureAtEveryStatementLeavesRows_data();
    void failureAtEveryStatementLeavesRows();
};

void tst_Posting::proposal()
{
    Books b;
    QVERIFY(b.ok);
    AutoSanadAsk ask;
    ask.source = FakeSource;
    ask.documentId = 1;
    ask.documentDate = DocDate;
    // Two spaces and 200 letters: cutting to 150 leaves the 2 spaces and 148 letters, and trimming
    // then gives 148. Trimming first would give 150.
    ask.description = QStringLiteral("  ") + QString(200, QChar(u'ش'));

    // No voucher on the date: a new one with the next free number.
    b.voucher(4, QStringLiteral("1390/03/01"), SanadDefinitive);
    ProposalRead p = ProposeAutoSanad(b.db(), ask);
    QVERIFY(p.ok);
    QCOMPARE(p.proposal.proposedId, 0);
    QCOMPARE(p.proposal.proposedCode, 5);
    QCOMPARE(p.proposal.proposedDate, DocDate);
    QCOMPARE(p.proposal.description.size(), 148); // cut to 150, then trimmed
    QCOMPARE(p.proposal.proposedDescription, p.proposal.description);

    // Vouchers 17 and 23 on the date, and 30 that is permanent: 23.
    b.voucher(17, DocDate, SanadDefinitive);
    const qint64 v23 = b.voucher(23, DocDate, SanadTemporary);
    b.voucher(30, DocDate, SanadPermanent);
    p = ProposeAutoSanad(b.db(), ask);
    QVERIFY(p.ok);
    QCOMPARE(p.proposal.proposedId, v23);
    QCOMPARE(p.proposal.proposedCode, 23);
    QCOMPARE(p.proposal.proposedDescription, QStringLiteral("دستي 23"));

    const AutoSanadTarget t = FindAutoSanadTarget(b.db(), 30);
    QVERIFY(t.ok && t.found && t.permanent);
    QVERIFY(!FindAutoSanadTarget(b.db(), 31).found);

    // A failed read proposes nothing and posts nothing.
    {
        StatementFault fail(1);
        QVERIFY(!fail.during([&] { return ProposeAutoSanad(b.db(), ask); }).ok);
        QVERIFY(!fail.during([&] { return ChooseAutoSanad(b.db(), ask, ProposalChooser()); }).post);
    }
}

void tst_Posting::postIntoNewVoucher()
{
    Books b;
    QVERIFY(b.ok);
    b.voucher(1, QStringLiteral("1390/02/01"), SanadDefinitive);
    const PostingResult r = b.saveAndPost(7, 2500, NewVoucherChooser());
    QVERIFY(r.ok);
    QVERIFY(r.newVoucher);
    QCOMPARE(r.voucherCode, 2);
    const DbResult h = b.header(r.voucherId);
    QVERIFY(h.found);
    QCOMPARE(h.toInt(0), 2);
    QCOMPARE(h.value(1).toString(), DocDate);
    QCOMPARE(h.value(2).toString(), QStringLiteral("سند اتومات سند خزانه"));
    QCOMPARE(h.toInt(3), 5);
    QCOMPARE(h.toInt(4), int(SanadTemporary));
    QCOMPARE(h.toInt(5), FakeSource);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND ID_SA = 7 AND Source = 10 AND "
                                    "Sharh = ?"),
                     {r.voucherId, QStringLiteral("سند خزانه شماره 7")}),
             2);
    QCOMPARE(b.count(QStringLiteral("SELECT SUM(Bed) - SUM(Bes) FROM SSanad WHERE ID_S = ?"), {r.voucherId}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE ID_S = ?"), {r.voucherId}), 2500);
}

void tst_Posting::postIntoChosenVoucher()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v17 = b.voucher(17, DocDate, SanadDefinitive);
    const qint64 v23 = b.voucher(23, DocDate, SanadDefinitive);

    // The proposal (23) as it stands: the lines join 23's own, which goes
    // back to temporary under the posting user and keeps its header.
    PostingResult r = b.saveAndPost(7, 900, ProposalChooser());
    QVERIFY(r.ok);
    QVERIFY(!r.newVoucher);
    QCOMPARE(r.voucherId, v23);
    DbResult h = b.header(v23);
    QCOMPARE(h.toInt(0), 23);
    QCOMPARE(h.value(2).toString(), QStringLiteral("دستي 23"));
    QCOMPARE(h.toInt(3), 5);
    QCOMPARE(h.toInt(4), int(SanadTemporary));
    QCOMPARE(h.toInt(5), int(SourceLedger));
    // Two lines of its own and two of document 7: the posting adds to the voucher and does not
    // replace its content.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {v23}), 4);
    QCOMPARE(r.description, QStringLiteral("دستي 23"));

    // Another document into voucher 17, named by the chooser.
    r = b.saveAndPost(8, 300, IntoVoucherChooser(v17));
    QVERIFY(r.ok);
    QCOMPARE(r.voucherId, v17);
    QCOMPARE(b.header(v17).toInt(4), int(SanadTemporary));
    QCOMPARE(b.docLines(8), 2);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {v17}), 4);

    // A chosen voucher that is gone: a new one.
    r = b.saveAndPost(9, 300, IntoVoucherChooser(9999));
    QVERIFY(r.ok);
    QVERIFY(r.newVoucher);
    // Vouchers 17 and 23 are stored, so the new one gets 23 + 1 = 24; the 9999 that was asked for
    // is an id and does not become the number.
    QCOMPARE(r.voucherCode, 24);
}

void tst_Posting::repostReplacesLines()
{
    Books b;
    QVERIFY(b.ok);
    PostingResult first = b.saveAndPost(7, 1000, NewVoucherChooser());
    QVERIFY(first.ok);
    // Another document in the same voucher keeps its lines throughout.
    QVERIFY(b.saveAndPost(8, 50, IntoVoucherChooser(first.voucherId)).ok);
    // A matching group holding one of the document's lines and a line of
    // another voucher.
    const qint64 other = b.voucher(2, DocDate, SanadDefinitive);
    // The group ties document 7's first line to a line that reposting does not replace, so both
    // ends of it can be checked afterwards.
    const qint64 g = b.group({b.firstLine(first.voucherId, QStringLiteral("ID_SA = 7")), b.firstLine(other)});
    Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S = ?"), {first.voucherId});

    const PostingResult again = b.saveAndPost(7, 1200, KeepVoucherChooser());
    QVERIFY(again.ok);
    QCOMPARE(again.voucherId, first.voucherId);
    QCOMPARE(b.docLines(7), 2);
    QCOMPARE(b.docLines(8), 2);
    // Replaced, not added: keeping the old lines would give 1000 + 1200 = 2200.
    QCOMPARE(b.count(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE ID_SA = 7 AND Source = 10")), 1200);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach WHERE Mach = ?"), {g}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    QCOMPARE(b.header(first.voucherId).toInt(4), int(SanadTemporary));
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 2);
}

void tst_Posting::repostIntoAnotherVoucherTidiesTheOld()
{
    Books b;
    QVERIFY(b.ok);
    // Document 7 alone in its voucher; document 8 shares one with 9.
    const PostingResult alone = b.saveAndPost(7, 100, NewVoucherChooser());
    const PostingResult shared = b.saveAndPost(8, 200, NewVoucherChooser());
    QVERIFY(alone.ok && shared.ok);
    QVERIFY(b.saveAndPost(9, 300, IntoVoucherChooser(shared.voucherId)).ok);
    Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S = ?"), {shared.voucherId});
    const qint64 target = b.voucher(10, DocDate, SanadDefinitive);

    QVERIFY(b.saveAndPost(7, 110, IntoVoucherChooser(target)).ok);
    QVERIFY(b.saveAndPost(8, 210, IntoVoucherChooser(target)).ok);
    // Empty after document 7 left, so it is deleted; the shared voucher still holds document 9 and
    // stays, reopened as temporary.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {alone.voucherId}), 0);
    QCOMPARE(b.header(shared.voucherId).toInt(4), int(SanadTemporary));
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {shared.voucherId}), 2);
    // The target's own 2 lines plus 2 each for documents 7 and 8: 2 + 2 + 2 = 6.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {target}), 6);
}

// The kind numbers are keys into the branches of the test itself: 5 to 7 go through saveAndPost, 8
// through unposting, the rest through PostDocument. Refusals travel as int, so a failed comparison
// prints a number.
void tst_Posting::refusalsLeaveEverything_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("refusal");
    QTest::newRow("chooser gives no voucher") << 0 << int(PostingRefusal::NotChosen);
    QTest::newRow("permanent voucher chosen") << 1 << int(PostingRefusal::PermanentTarget);
    QTest::newRow("document in a permanent voucher") << 2 << int(PostingRefusal::PermanentDocument);
    QTest::newRow("no line writer") << 3 << int(PostingRefusal::NoWriter);
    QTest::newRow("no document") << 4 << int(PostingRefusal::NoDocument);
    QTest::newRow("writer that writes only its debit") << 5 << int(PostingRefusal::Unbalanced);
    QTest::newRow("agent pair without its second account") << 6 << int(PostingRefusal::IncompleteAgentPair);
    QTest::newRow("agent pair that does not balance") << 7 << int(PostingRefusal::Unbalanced);
    QTest::newRow("unposting a document in a permanent voucher") << 8 << int(PostingRefusal::PermanentDocument);
    QTest::newRow("voucher made permanent after the lines were read") << 9 << int(PostingRefusal::PermanentDocument);
}

void tst_Posting::refusalsLeaveEverything()
{
    QFETCH(int, kind);
    QFETCH(int, refusal);
    Books b;
    QVERIFY(b.ok);
    const PostingResult first = b.saveAndPost(7, 100, NewVoucherChooser());
    QVERIFY(first.ok);
    const qint64 permanent = b.voucher(40, DocDate, SanadPermanent);
    // The voucher becomes permanent after document 7 is in it; set beforehand, the first posting
    // itself would be refused.
    if (kind == 2 || kind == 8)
        Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {first.voucherId});

    const QStringList before = b.all();
    if (kind >= 5 && kind <= 7) {
        // Saved with its document: the document's change goes too.
        std::optional<PostingRequest::AgentPair> agent;
        if (kind == 5) {
            const qint64 debitAccount = b.accounts[0];
            // Replaces the usual writer of source 10 with one that stops after its debit of 100,
            // so debits exceed credits by 100.
            RegisterLineWriter(FakeSource, [debitAccount](Database &db, const PostingContext &c) {
                return AddSanadLine(db, c, {debitAccount, 0, 0, 0, 100, 0}, c.lineText);
            });
        } else {
            // Kind 6 gives the second account id 0 and is refused for that, with a difference of 0
            // although 40 and 39 differ. Kind 7 has two real accounts but 40 against 39, which
            // leaves a difference of 1.
            agent = PostingRequest::AgentPair{QStringLiteral("پورسانت"),
                                              {b.accounts[2], 0, 0, 0, 40, 0},
                                              {kind == 6 ? 0 : b.accounts[1], 0, 0, 0, 0, 39}};
        }
        // The amount 900 differs from the stored 100, so a document change left behind would show
        // in the comparison with before.
        const PostingResult r = b.saveAndPost(7, 900, KeepVoucherChooser(), agent);
        QVERIFY(!r.ok);
        QCOMPARE(int(r.refusal), refusal);
        QCOMPARE(r.difference, kind == 6 ? 0 : kind == 5 ? 100 : 1);
        QCOMPARE(b.all(), before);
        QVERIFY(!b.db().inTransaction());
        return;
    }
    if (kind == 8) {
        // Inside a caller's transaction, which the refusal leaves sound.
        Transaction tx(b.db());
        // Both ways of unposting must give the refusal, and the commit that follows must still
        // work: a refusal may not roll back or spoil the caller's transaction.
        QCOMPARE(int(UnpostDocument(b.db(), {FakeSource, 0}, 7).refusal), refusal);
        QCOMPARE(int(Del_SND(b.db(), 7, FakeSource).refusal), refusal);
        QVERIFY(tx.commit());
        QCOMPARE(b.all(), before);
        return;
    }
    PostingRequest req = Books::request(7);
    AutoSanadChooser chooser = KeepVoucherChooser();
    // Kinds 0, 1, 3 and 4 each spoil one thing in a request that would otherwise pass: the choice,
    // the variant, for which no writer is registered, or the document id. Kind 2 needs no change
    // here, as its voucher is already permanent.
    if (kind == 0)
        chooser = refuse();
    else if (kind == 1)
        chooser = IntoVoucherChooser(permanent);
    else if (kind == 3)
        req.kind.variant = 4;
    else if (kind == 4)
        req.documentId = 0;
    if (kind == 9) {
        // Another workstation finalises the voucher just before the old
        // lines go (the same transaction stands in for it here).
        const QSqlDatabase connection = b.db().sql();
        const qint64 v = first.voucherId;
        // The injector is shown a statement's text and lets it run by returning true. It acts on
        // the start of the DELETE text, so this prefix must stay the same as in the engine. The
        // update goes through a plain QSqlQuery, which bypasses Sql and so does not call the
        // injector again.
        Sql::SetFaultInjector([connection, v](const QString &sql) {
            if (sql.startsWith(QLatin1String("DELETE FROM SSanad WHERE ID_SA")))
                QSqlQuery(connection).exec(QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = %1").arg(v));
            return true;
        });
    }
    const PostingResult r = PostDocument(b.db(), req, chooser);
    // Cleared before the checks, because a failing QVERIFY leaves the function at once and the
    // injector would stay active for later tests.
    Sql::SetFaultInjector({});
    QVERIFY(!r.ok);
    QCOMPARE(int(r.refusal), refusal);
    // For kind 9 this also covers the voucher's change to permanent, which was made in the
    // posting's own transaction and is rolled back with it.
    QCOMPARE(b.all(), before);
    QVERIFY(!b.db().inTransaction());
}

void tst_Posting::agentPairLandsInTheSameVoucher()
{
    Books b;
    QVERIFY(b.ok);
    PostingRequest::AgentPair agent{
        QStringLiteral("پورسانت"), {b.accounts[2], 0, 0, 0, 40, 0}, {b.accounts[1], 0, 0, 0, 0, 40}};
    const PostingResult r = b.saveAndPost(7, 1000, NewVoucherChooser(), agent);
    QVERIFY(r.ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {r.voucherId}), 4);
    // The pair carries its own text but document 7's key, which is why a repost can find and
    // replace it.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND Sharh = ? AND ID_SA = 7"),
                     {r.voucherId, QStringLiteral("پورسانت")}),
             2);
    // Reposting replaces the pair with the rest.
    QVERIFY(b.saveAndPost(7, 1000, KeepVoucherChooser(), agent).ok);
    QCOMPARE(b.docLines(7), 4);
}

void tst_Posting::definitiveVouchersAreNamed()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 v17 = b.voucher(17, DocDate, SanadDefinitive);
    const qint64 v18 = b.voucher(18, DocDate, SanadTemporary);

    // A definitive voucher that receives the lines.
    PostingResult r = b.saveAndPost(7, 100, IntoVoucherChooser(v17));
    QVERIFY(r.ok);
    QCOMPARE(r.reopened, QList<qint64>{17});
    QVERIFY(r.removed.isEmpty());
    // A temporary one: nothing to tell.
    r = b.saveAndPost(8, 100, IntoVoucherChooser(v18));
    QVERIFY(r.ok && r.reopened.isEmpty() && r.removed.isEmpty());

    // A definitive voucher that loses the lines and keeps its own; another
    // that loses all it held.
    const PostingResult alone = b.saveAndPost(9, 100, NewVoucherChooser());
    // Both are made definitive so that losing lines has something to report: 17 keeps lines of its
    // own, the other one will have none left.
    Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S IN (?, ?)"), {v17, alone.voucherId});
    r = b.saveAndPost(7, 100, IntoVoucherChooser(v18));
    QVERIFY(r.ok);
    QCOMPARE(r.reopened, QList<qint64>{17});
    QCOMPARE(b.header(v17).toInt(4), int(SanadTemporary));
    const PostingResult gone = UnpostDocument(b.db(), {FakeSource, 0}, 9);
    QVERIFY(gone.ok);
    QCOMPARE(gone.removed, QList<qint64>{alone.voucherCode});
    QVERIFY(gone.reopened.isEmpty());
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {alone.voucherId}), 0);
}

void tst_Posting::unpostTidiesLikeAPosting()
{
    Books b;
    QVERIFY(b.ok);
    const PostingResult shared = b.saveAndPost(7, 100, NewVoucherChooser());
    QVERIFY(shared.ok && b.saveAndPost(8, 200, IntoVoucherChooser(shared.voucherId)).ok);
    const qint64 other = b.voucher(2, DocDate, SanadTemporary);
    const qint64 g = b.group({b.firstLine(shared.voucherId, QStringLiteral("ID_SA = 7")), b.firstLine(other)});

    // Inside a caller's transaction that rolls back: nothing changes.
    const QStringList before = b.all();
    {
        Transaction tx(b.db());
        // The call succeeds but leaves the decision to the caller: the rollback still undoes its
        // changes to lines, voucher and group.
        QVERIFY(UnpostDocument(b.db(), {FakeSource, 0}, 7).ok);
        tx.rollback();
    }
    QCOMPARE(b.all(), before);

    QVERIFY(UnpostDocument(b.db(), {FakeSource, 0}, 7).ok);
    QCOMPARE(b.docLines(7), 0);
    QCOMPARE(b.docLines(8), 2);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach WHERE Mach = ?"), {g}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    // A document without lines: nothing to do, no failure.
    const QStringList after = b.all();
    QVERIFY(UnpostDocument(b.db(), {FakeSource, 0}, 7).ok);
    QCOMPARE(b.all(), after);
    // Document 8 held the last lines of the shared voucher, so the voucher is deleted with them.
    QVERIFY(UnpostDocument(b.db(), {FakeSource, 0}, 8).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {shared.voucherId}), 0);
}

void tst_Posting::newNumberSkipsATakenOne()
{
    Books b;
    QVERIFY(b.ok);
    PostingRequest req = Books::request(7);
    Sql::exec(b.db(), QStringLiteral("INSERT INTO FakeDoc (ID_FD, Amount) VALUES (7, 10)"));
    const AutoSanadChoice choice = ChooseAutoSanad(b.db(), AskFor(req), ProposalChooser());
    QCOMPARE(choice.voucherId, 0);
    // Another workstation takes number 1 between the proposal and the save.
    b.voucher(1, QStringLiteral("1390/01/05"), SanadTemporary);
    // The choice still proposes number 1, now taken, so the engine has to settle on 2 at the time
    // of writing.
    const PostingResult r = PostDocument(b.db(), req, choice);
    QVERIFY(r.ok);
    QCOMPARE(r.voucherCode, 2);
    // Distinct numbers minus vouchers: 2 - 2 = 0, while a repeated number would make it negative.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(DISTINCT Code_S) - COUNT(*) FROM Sanad")), 0);
}

void tst_Posting::writerFailureRollsBackTheDocument()
{
    Books b;
    QVERIFY(b.ok);
    QVERIFY(b.saveAndPost(7, 100, NewVoucherChooser()).ok);
    const QStringList before = b.all();
    // A writer that refuses without a failed statement still stops the
    // caller's whole transaction.
    RegisterLineWriter(FakeSource, [](Database &, const PostingContext &) { return DbResult{}; });
    // With the amount at 500, the FakeDoc row would differ from the snapshot if the caller's write
    // were kept.
    const PostingResult r = b.saveAndPost(7, 500, KeepVoucherChooser());
    QVERIFY(!r.ok);
    QCOMPARE(int(r.refusal), int(PostingRefusal::DatabaseError));
    QCOMPARE(b.all(), before);
}

void tst_Posting::failureAtEveryStatementLeavesRows_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("new document into a new voucher") << 0;
    QTest::newRow("new document into an existing voucher") << 1;
    QTest::newRow("repost with groups into another voucher") << 2;
    QTest::newRow("repost with the agent pair") << 3;
}

void tst_Posting::failureAtEveryStatementLeavesRows()
{
    QFETCH(int, operation);
    Books b;
    QVERIFY(b.ok);
    const PostingResult first = b.saveAndPost(7, 100, NewVoucherChooser());
    QVERIFY(first.ok);
    // Document 8 keeps the first voucher alive when document 7 moves out, while the group made
    // below adds the statements that dissolve it to those that can fail.
    QVERIFY(b.saveAndPost(8, 100, IntoVoucherChooser(first.voucherId)).ok);
    const qint64 existing = b.voucher(20, DocDate, SanadDefinitive);
    b.group({b.firstLine(first.voucherId, QStringLiteral("ID_SA = 7")), b.firstLine(existing)});
    const PostingRequest::AgentPair agent{
        QStringLiteral("پورسانت"), {b.accounts[2], 0, 0, 0, 4, 0}, {b.accounts[1], 0, 0, 0, 0, 4}};

    const auto run = [&]() -> bool {
        switch (operation) {
        case 0:
            return b.saveAndPost(30, 700, NewVoucherChooser()).ok;
        case 1:
            return b.saveAndPost(30, 700, IntoVoucherChooser(existing)).ok;
        case 2:
            return b.saveAndPost(7, 700, IntoVoucherChooser(existing)).ok;
        default:
            return b.saveAndPost(7, 700, KeepVoucherChooser(), agent).ok;
        }
    };

    const QStringList before = b.all();
    // The passes make one statement after another fail. A pass whose fault is not reached has run
    // to its end and must succeed; in the others the posting has to report failure, leave the four
    // tables as before and close its transaction. QVERIFY inside the lambda leaves just the
    // lambda.
    const int statements = FailEachStatement(
        [&](StatementFault &fault) {
            const bool ok = fault.during(run);
            if (!fault.reached()) {
                QVERIFY(ok);
                return;
            }
            QVERIFY2(!ok, "a posting reported success although a statement failed");
            QVERIFY2(b.all() == before, fault.where());
            QVERIFY(!b.db().inTransaction());
        },
        99);
    // Guards against an empty run: a fault that does not take hold, or an operation that ends too
    // early, would yield too few statements.
    QVERIFY(statements >= 5);
    // The last pass ran without a fault, so its changes must now be there.
    QVERIFY(b.all() != before);
}

QTEST_GUILESS_MAIN(tst_Posting)
#include "tst_posting.moc"
