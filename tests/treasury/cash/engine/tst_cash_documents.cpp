/*
 * Follows cash payments and receipts through the engine and compares the database before and after
 * each refusal or failure. Most tests go through save(), which asks for a voucher choice and then
 * hands it to SaveCashDocument, and an edit also passes the copy loaded earlier. everything()
 * takes the snapshots, while ledger() and line() give the posted lines and the expected ones in
 * the same text form. Fault injectors make chosen statements fail, and have to be cleared again
 * before normal work goes on.
 */
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/StatementFault.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/CashDocuments.h"
#include "treasury/cash/engine/CashEngine.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QtTest>

// Cash payments and receipts: the document, its treasury voucher and its
// ledger lines are written, rewritten and deleted together; the refusals
// come before anything is written; the number counts per kind; an edit over
// a document changed meanwhile is refused.
class tst_cash_documents : public QObject
{
    Q_OBJECT

private:
    // Dated 1393/08/01, while save() passes 1393/08/05 as today, so the tests can tell which of
    // the two dates ends up where. The account needs no sub-heading, and the link is left unset.
    static CashDocument document(TreasuryFixture &f, int kind)
    {
        CashDocument d;
        d.kind = kind;
        d.boxId = f.box;
        d.amount = 3'000'000'000LL;
        d.date = QStringLiteral("1393/08/01");
        d.babat = QStringLiteral(" اجاره");
        d.tavasot = QStringLiteral("صندوق");
        d.accountId = f.accounts[7];
        d.userId = 2;
        return d;
    }
    // loaded is the copy the edit started from. SaveCashDocument compares the stored document with
    // it and refuses with Changed if they differ; a new document passes null.
    static CashResult save(TreasuryFixture &f, const CashDocument &d, const CashDocument *loaded = nullptr)
    {
        // An edit stays in the voucher that holds its lines.
        const AutoSanadChoice choice =
            AskCashDocumentVoucher(f.db(), d.id, d.kind, d.date, d.id > 0 ? ProposalChooser() : NewVoucherChooser());
        return SaveCashDocument(f.db(), d, loaded, choice, QStringLiteral("1393/08/05"));
    }
    // Adds the K_Naghd rows to the fixture's own snapshot. Two equal lists mean that neither the
    // document nor the vouchers moved.
    static QStringList everything(TreasuryFixture &f)
    {
        return f.all() << f.rows(QStringLiteral("K_Naghd"), QStringLiteral("ID_N"));
    }
    // The ledger lines: account, sub-heading link, debit, credit, source, ID_SA.
    static QStringList ledger(TreasuryFixture &f)
    {
        QStringList out;
        // Ordering by ID_SS keeps the lines in the order they were written, so the box's line
        // comes before the counter line. COALESCE shows a missing sub-heading link as 0, which is
        // how line() is given it.
        Sql::forEach(f.db(),
                     QStringLiteral("SELECT ID_H, COALESCE(ID_SFH, 0), Bed, Bes, Source, ID_SA FROM SSanad "
                                    "ORDER BY ID_SS"),
                     {}, [&](const QSqlQuery &q) {
                         QStringList c;
                         for (int i = 0; i < 6; ++i)
                             c << q.value(i).toString();
                         out << c.join(QLatin1Char('|'));
                         return true;
                     });
        return out;
    }
    // Must keep the cell order of ledger(). The fixed 10 is the expected Source: account 5, no
    // link, debit 0, credit 7 and treasury voucher 3 give "5|0|0|7|10|3".
    static QString line(qint64 account, qint64 sf, qint64 debit, qint64 credit, qint64 sanad)
    {
        return QStringLiteral("%1|%2|%3|%4|10|%5").arg(account).arg(sf).arg(debit).arg(credit).arg(sanad);
    }

private slots:
    void initTestCase()
    {
        InstallChecksEngine();
        InstallCashEngine();
    }
    void saveEditDelete_data();
    void saveEditDelete();
    void numbersCountPerKind();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void editOverChangedDocumentIsRefused();
    void permanentVoucherProtects();
    void failureAtEachStepLeavesNothing_data();
    void failureAtEachStepLeavesNothing();
    void failedVoucherReadStopsTheEdit();
    void counterLinesView();
};

void tst_cash_documents::saveEditDelete_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("payment") << int(CashPayment);
    QTest::newRow("receipt") << int(CashReceipt);
}

// Runs one document through its whole life, once per kind. The two kinds post to the same accounts
// with the sides exchanged, which is why the expected values turn on payment.
void tst_cash_documents::saveEditDelete()
{
    QFETCH(int, kind);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const bool payment = kind == CashPayment;
    CashDocument d = document(f, kind);
    const CashResult r = save(f, d);
    QVERIFY(r.ok);
    // Numbering starts at 100 when the kind has no documents yet.
    QCOMPARE(r.code, qint64(100));
    QVERIFY(r.voucher.posting.voucherId > 0);

    // The treasury voucher: dated today, linked to the document, two lines.
    const DbResult head = Sql::first(
        f.db(), QStringLiteral("SELECT Noe_SK, ID_N, Date_SK, BGN FROM K_Sanad WHERE ID_SK = ?"), {r.voucher.sanadId});
    QCOMPARE(head.toInt(0), qint64(kind));
    QCOMPARE(head.toInt(1), r.id);
    QCOMPARE(head.value(2).toString(), QStringLiteral("1393/08/05"));
    QCOMPARE(head.toInt(3), qint64(0));
    const DbResult boxLine =
        Sql::first(f.db(), QStringLiteral("SELECT ID_B, Sharh FROM K_SSanad WHERE ID_SK = ? ORDER BY ID_SSK"),
                   {r.voucher.sanadId});
    QCOMPARE(boxLine.toInt(0), f.box);
    // The description quotes the document's own date, 08/01, although the voucher row above
    // carries 08/05. The text ends with babat, whose leading space separates it from the date.
    QCOMPARE(boxLine.value(1).toString(), payment ? QStringLiteral(" پرداخت نقدي مورخ 1393/08/01 اجاره")
                                                  : QStringLiteral("دريافت نقدي مورخ 1393/08/01 اجاره"));

    // The ledger: the box's cash account against the counter account.
    const qint64 a = d.amount;
    // For a payment of 3,000,000,000 the cash account has debit 0 and credit 3,000,000,000, and
    // the counter account has the reverse. A receipt exchanges the two.
    QCOMPARE(ledger(f), (QStringList{line(f.accounts[4], 0, payment ? 0 : a, payment ? a : 0, r.voucher.sanadId),
                                     line(f.accounts[7], 0, payment ? a : 0, payment ? 0 : a, r.voucher.sanadId)}));

    // An edit keeps the number, the treasury voucher and the ledger voucher,
    // and its lines replace the old ones.
    const LoadedCashDocument loaded = LoadCashDocument(f.db(), r.id);
    QVERIFY(loaded.found);
    QCOMPARE(loaded.sanadId, r.voucher.sanadId);
    QCOMPARE(loaded.sanadLines, 2);
    QCOMPARE(loaded.ledgerId, r.voucher.posting.voucherId);
    QVERIFY(!loaded.permanent);
    // Starting from the loaded copy brings the id along, which makes save() ask with
    // ProposalChooser and the engine edit instead of add.
    d = loaded.document;
    d.amount = 7;
    // accounts[0] is refused without a sub-heading, so the account and the link have to change
    // together.
    d.accountId = f.accounts[0];
    d.sarfaslLinkId = f.heading;
    const CashResult e = save(f, d, &loaded.document);
    QVERIFY(e.ok);
    QCOMPARE(e.id, r.id);
    QCOMPARE(e.code, qint64(100));
    QCOMPARE(e.voucher.sanadId, r.voucher.sanadId);
    QCOMPARE(e.voucher.posting.voucherId, r.voucher.posting.voucherId);
    QCOMPARE(ledger(f),
             (QStringList{line(f.accounts[4], 0, payment ? 0 : 7, payment ? 7 : 0, r.voucher.sanadId),
                          line(f.accounts[0], f.heading, payment ? 7 : 0, payment ? 0 : 7, r.voucher.sanadId)}));
    // An edit that wrote a second treasury voucher and left the first behind would show here as 2.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad")), qint64(1));

    // The delete takes everything with it, the emptied ledger voucher too.
    QVERIFY(Del_SK_N(f.db(), r.id, kind).ok);
    // Sanad is in the list because the ledger voucher held nothing but this document's two lines.
    for (const char *table : {"K_Naghd", "K_Sanad", "K_SSanad", "SSanad", "Sanad"})
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), qint64(0));
    QCOMPARE(Del_SK_N(f.db(), r.id, kind).refusal, CashRefusal::NotFound);
}

// Payments take 100 and 101, yet the first receipt gets 100 again: the next number is looked for
// among documents of the same kind.
void tst_cash_documents::numbersCountPerKind()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    QCOMPARE(save(f, document(f, CashPayment)).code, qint64(100));
    QCOMPARE(save(f, document(f, CashPayment)).code, qint64(101));
    QCOMPARE(save(f, document(f, CashReceipt)).code, qint64(100));
    // A number taken meanwhile (another workstation) is passed over.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Naghd (Code_N, Noe_N, ID_SB, Price, Date_N, ID_H) "
                                  "VALUES (101, 101, ?, 1, '1393/08/01', ?)"),
                   {f.box, f.accounts[7]}));
    // Receipts now hold 100 from the save above and 101 from the row put in by hand, so the next
    // one is 102.
    QCOMPARE(save(f, document(f, CashReceipt)).code, qint64(102));
}

// fault picks the case of the switch in the test, where one thing is spoiled in an otherwise
// acceptable receipt.
void tst_cash_documents::refusalsWriteNothing_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("refusal");
    QTest::newRow("box without a cash account") << 0 << int(CashRefusal::NoCashAccount);
    QTest::newRow("box gone") << 1 << int(CashRefusal::NoBox);
    QTest::newRow("counter not of the last level") << 2 << int(CashRefusal::BadCounter);
    QTest::newRow("counter without its sub-heading") << 3 << int(CashRefusal::BadCounter);
    QTest::newRow("another account's sub-heading") << 4 << int(CashRefusal::BadCounter);
    QTest::newRow("no counter account") << 5 << int(CashRefusal::BadCounter);
    QTest::newRow("amount 0") << 6 << int(CashRefusal::NoAmount);
    QTest::newRow("no voucher chosen") << 7 << int(CashRefusal::NotChosen);
    QTest::newRow("not a cash kind") << 8 << int(CashRefusal::BadKind);
}

void tst_cash_documents::refusalsWriteNothing()
{
    QFETCH(int, fault);
    QFETCH(int, refusal);
    TreasuryFixture f;
    QVERIFY(f.ok);
    CashDocument d = document(f, CashReceipt);
    // Asked before anything is spoiled, so every case but 7 reaches the save with a proper choice
    // and is refused for its own fault.
    AutoSanadChoice choice = AskCashDocumentVoucher(f.db(), 0, d.kind, d.date, NewVoucherChooser());
    switch (fault) {
    case 0:
        // A box inserted with just a code and a title has no cash account to post to.
        d.boxId = f.value(QStringLiteral("INSERT INTO K_Sandogh (Code_SB, Onvan_SB) VALUES (2, 'بي حساب') "
                                         "RETURNING ID_SB"));
        break;
    case 1:
        d.boxId = f.box + 100;
        break;
    case 2:
        d.accountId = f.value(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '1'"));
        break;
    case 3:
        // This account demands a sub-heading, and document() sets none.
        d.accountId = f.accounts[0];
        break;
    case 4:
        // The heading belongs to accounts[0], while the document still names accounts[7], so the
        // link does not fit the account.
        d.sarfaslLinkId = f.heading;
        break;
    case 5:
        d.accountId = 0;
        break;
    case 6:
        d.amount = 0;
        break;
    case 7:
        choice = AutoSanadChoice{};
        break;
    case 8:
        d.kind = 200;
        break;
    }
    // Taken after the switch, because case 0 itself inserts a box that must not count as something
    // the refused save wrote.
    const QStringList before = everything(f);
    QCOMPARE(int(SaveCashDocument(f.db(), d, nullptr, choice, QStringLiteral("1393/08/05")).refusal), refusal);
    QCOMPARE(everything(f), before);
}

void tst_cash_documents::editOverChangedDocumentIsRefused()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const CashResult r = save(f, document(f, CashPayment));
    QVERIFY(r.ok);
    // Both edits start from this one copy, as two workstations would after opening the same
    // document.
    const LoadedCashDocument mine = LoadCashDocument(f.db(), r.id);
    // Another workstation saves its change first.
    CashDocument theirs = mine.document;
    theirs.amount = 55;
    // Accepted, since the stored document still equals the copy. From here on the row has amount
    // 55 and the copy has 3,000,000,000.
    QVERIFY(save(f, theirs, &mine.document).ok);
    const QStringList before = everything(f);
    CashDocument late = mine.document;
    late.babat = QStringLiteral("دير");
    // The late edit touches the text and not the amount, but it is refused all the same: the
    // comparison covers the stored document, not just the fields this edit changes.
    QCOMPARE(save(f, late, &mine.document).refusal, CashRefusal::Changed);
    QCOMPARE(everything(f), before);
    // A document deleted meanwhile is not brought back.
    QVERIFY(Del_SK_N(f.db(), r.id, CashPayment).ok);
    // The loaded copy and its id are still passed, so the engine looks for the row and reports it
    // gone instead of adding a new one.
    QCOMPARE(save(f, late, &mine.document).refusal, CashRefusal::NotFound);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Naghd")), qint64(0));
}

void tst_cash_documents::permanentVoucherProtects()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const CashResult r = save(f, document(f, CashReceipt));
    QVERIFY(r.ok);
    // Marks the ledger voucher permanent directly in its table. The load, the delete and the edit
    // must each find this out by reading the voucher.
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                   {int(SanadPermanent), r.voucher.posting.voucherId}));
    const LoadedCashDocument loaded = LoadCashDocument(f.db(), r.id);
    QVERIFY(loaded.permanent);
    const QStringList before = everything(f);
    QCOMPARE(Del_SK_N(f.db(), r.id, CashReceipt).refusal, CashRefusal::Permanent);
    CashDocument d = loaded.document;
    d.amount = 9;
    QCOMPARE(save(f, d, &loaded.document).refusal, CashRefusal::Permanent);
    QCOMPARE(everything(f), before);

    // A failed look-up of the ledger voucher stops the delete too.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("SSanad")); });
    // DatabaseError and not Permanent: a state that could not be read must neither pass for a
    // temporary voucher nor be reported as a permanent one.
    QCOMPARE(Del_SK_N(f.db(), r.id, CashReceipt).refusal, CashRefusal::DatabaseError);
    Sql::SetFaultInjector({});
    QCOMPARE(everything(f), before);
}

void tst_cash_documents::failureAtEachStepLeavesNothing_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("new") << 0;
    QTest::newRow("edit") << 1;
    QTest::newRow("delete") << 2;
}

// Repeats the action with a different statement failing each time, until a run gets through
// without meeting the fault. Each run builds its own fixture, so the statements are counted from
// the same starting state.
void tst_cash_documents::failureAtEachStepLeavesNothing()
{
    QFETCH(int, action);
    const int statements = FailEachStatement([&](StatementFault &fault) {
        TreasuryFixture f;
        QVERIFY(f.ok);
        CashDocument d = document(f, CashPayment);
        const CashDocument *loaded = nullptr;
        // Declared outside the block below because loaded points into it and is used until the
        // action has run.
        LoadedCashDocument stored;
        if (action > 0) {
            const CashResult first = save(f, d);
            QVERIFY(first.ok);
            stored = LoadCashDocument(f.db(), first.id);
            d = stored.document;
            d.amount = 5;
            d.accountId = f.accounts[0];
            d.sarfaslLinkId = f.heading;
            loaded = &stored.document;
        }
        const QStringList before = everything(f);
        // The choice is asked outside fault.during, so its reads do not fail. The faults fall on
        // the statements of the save or delete alone.
        const AutoSanadChoice choice = AskCashDocumentVoucher(f.db(), d.id, d.kind, d.date, NewVoucherChooser());
        const CashResult r = fault.during([&] {
            return action == 2 ? Del_SK_N(f.db(), d.id, d.kind)
                               : SaveCashDocument(f.db(), d, loaded, choice, QStringLiteral("1393/08/05"));
        });
        // The action ended before the statement that was to fail, so this is the complete run and
        // must succeed. A delete leaves no ledger lines; a new or edited document leaves two.
        if (!fault.reached()) {
            QVERIFY(r.ok);
            QCOMPARE(ledger(f).size(), action == 2 ? 0 : 2);
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        QCOMPARE(everything(f), before);
    });
    // Guards against a loop that ends too early: if the faults never met the action's statements,
    // the checks above would prove nothing.
    QVERIFY(statements >= 4);
}

// The read of the document's treasury voucher fails: no other voucher is
// proposed, and the save stops with the failure instead of passing for a
// choice left unmade.
void tst_cash_documents::failedVoucherReadStopsTheEdit()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    CashDocument d = document(f, CashReceipt);
    const CashResult first = save(f, d);
    QVERIFY(first.ok);
    const LoadedCashDocument stored = LoadCashDocument(f.db(), first.id);
    d = stored.document;
    d.amount = 7;
    const QStringList before = everything(f);
    bool asked = false;
    // Matches by the beginning of the statement, so this one look-up fails and other statements
    // run as usual.
    Sql::SetFaultInjector(
        [](const QString &sql) { return !sql.startsWith(QLatin1String("SELECT ID_SK FROM K_Sanad")); });
    // The chooser would accept a posting if it were called, so a proposal made despite the failed
    // read would show both in asked and in choice.post.
    const AutoSanadChoice choice = AskCashDocumentVoucher(f.db(), d.id, d.kind, d.date, [&](const AutoSanadProposal &) {
        asked = true;
        return AutoSanadChoice{true, 0, QString()};
    });
    Sql::SetFaultInjector({});
    QVERIFY(!asked);
    QVERIFY(!choice.post);
    QVERIFY(choice.readFailed);
    // The injector is already cleared, so the refusal comes from readFailed carried inside the
    // choice and not from a new fault. The error text has to travel the same way.
    const CashResult r = SaveCashDocument(f.db(), d, &stored.document, choice, QStringLiteral("1393/08/05"));
    QCOMPARE(r.refusal, CashRefusal::DatabaseError);
    QVERIFY(!r.failure.error.text().isEmpty());
    QCOMPARE(everything(f), before);
}

// Checks the two list views against a payment whose counter account has a sub-heading, so that the
// name column has something to show.
void tst_cash_documents::counterLinesView()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    CashDocument d = document(f, CashPayment);
    d.accountId = f.accounts[0];
    d.sarfaslLinkId = f.heading;
    const CashResult r = save(f, d);
    QVERIFY(r.ok);
    const DbResult list = Sql::first(
        f.db(), QStringLiteral("SELECT ID_N, Code_N, Noe_N, Price, Onvan_SB, ID_SK FROM CH_Naghd WHERE Noe_N = 100"));
    QCOMPARE(list.toInt(0), r.id);
    QCOMPARE(list.toInt(1), qint64(100));
    QCOMPARE(list.toInt(3), d.amount);
    QCOMPARE(list.value(4).toString(), QStringLiteral("صندوق"));
    QCOMPARE(list.toInt(5), r.voucher.sanadId);
    // One counter line: the payee's debit shows as its amount.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM CH_Naghd_Taraf WHERE ID_SK = ?"), {r.voucher.sanadId}),
             qint64(1));
    const DbResult taraf =
        Sql::first(f.db(), QStringLiteral("SELECT ID_H, Code_H, Name_SF, Bes FROM CH_Naghd_Taraf WHERE ID_SK = ?"),
                   {r.voucher.sanadId});
    QCOMPARE(taraf.toInt(0), f.accounts[0]);
    QCOMPARE(taraf.value(1).toString(), QStringLiteral("101"));
    QCOMPARE(taraf.value(2).toString(), QStringLiteral("تفصيلي"));
    QCOMPARE(taraf.toInt(3), d.amount);
}

QTEST_GUILESS_MAIN(tst_cash_documents)
#include "tst_cash_documents.moc"
