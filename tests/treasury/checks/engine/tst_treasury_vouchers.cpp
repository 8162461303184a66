/*
 * Writes vouchers into a TreasuryFixture database made afresh in the test and reads them back with
 * plain SQL, so the stored rows are judged along with the results the engine returns. event()
 * supplies a complete event which a test then bends, WriteKhazanehSanad() stores it, and lines()
 * returns its lines by ID_SSK, treasury line first and counter line second. Later tests pass such
 * vouchers to KS_Back() by id, or let Del_SK_V() and Del_SK() find them from a check's link, state
 * and generation. The line texts and the state-to-kind mapping are tested without a database. The
 * last test breaks the write at one statement after another and compares snapshots.
 */
#include "core/Sql.h"
#include "support/StatementFault.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehKinds.h"
#include "treasury/checks/engine/KhazanehSanad.h"

#include <QtTest>

// The treasury voucher as data: which account each kind's treasury line
// takes, on which side, with which text and link; rewrites, reversals and
// deletes of the current voucher of a check.
class tst_treasury_vouchers : public QObject
{
    Q_OBJECT

private:
    // The returned event has every required part filled, so a test that changes one field knows
    // that a refusal comes from that field. The counter side is accounts[7] without a heading,
    // which the tests expect back on the second line.
    static KhazanehEvent event(TreasuryFixture &f, int kind, qint64 treasury)
    {
        KhazanehEvent e;
        e.treasuryId = treasury;
        e.date = QStringLiteral("1393/08/01");
        e.amount = 5'000'000'000LL; // above 2^31 rials
        e.kind = kind;
        e.counter = {f.accounts[7], 0};
        e.number = QStringLiteral("123456");
        e.linkId = 0;
        e.generation = 1;
        e.dueDate = QStringLiteral("1393/09/01");
        e.opName = QStringLiteral("صدور");
        e.userId = 3;
        e.today = QStringLiteral("1393/08/05");
        return e;
    }

    // The zero defaults match what toLongLong() gives for an SQL NULL, so a line stored without a
    // holder or heading reads as 0 here. Tests that must tell NULL from 0 have to ask the table
    // directly.
    struct Line
    {
        qint64 account = 0, sarfasl = 0, debit = 0, credit = 0, holder = 0;
        QString text;
    };
    // The ORDER BY is what gives the indexes their meaning: l[0] is the treasury line and l[1] the
    // counter line because they were inserted in that order. Without it the database could return
    // them in another order and the checks on sides would fail at random.
    static QList<Line> lines(TreasuryFixture &f, qint64 sanad)
    {
        QList<Line> out;
        Sql::forEach(f.db(),
                     QStringLiteral("SELECT ID_H, ID_SFH, Bed, Bes, ID_B, Sharh FROM K_SSanad WHERE ID_SK = ? "
                                    "ORDER BY ID_SSK"),
                     {sanad}, [&](const QSqlQuery &q) {
                         out << Line{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                     q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toString()};
                         return true;
                     });
        return out;
    }

private slots:
    void initTestCase() { InstallChecksEngine(); }

    void eachKindWritesItsPair_data();
    void eachKindWritesItsPair();
    void kindsNotWrittenByEventsWriteNothing_data();
    void kindsNotWrittenByEventsWriteNothing();
    void refusals();
    void lineTexts_data();
    void lineTexts();
    void numbersAndRewrite();
    void voucherKindOfState_data();
    void voucherKindOfState();
    void reversalAndDeleteOfTheCurrentVoucher();
    void issuedLeafDelete();
    void viewShowsWhatTheTreasuryLineHolds();
    void failureAtEachStatementLeavesNothing();
};

// A row gives the expected treasury line; the counter line follows from it. For "1 issued" the
// bank's line must take accounts[1] with credit 5,000,000,000 and debit 0, so accounts[7] must
// show debit 5,000,000,000 and credit 0.
void tst_treasury_vouchers::eachKindWritesItsPair_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cashBox");
    QTest::addColumn<int>("account"); // index in the fixture's accounts
    QTest::addColumn<bool>("credit");
    QTest::addColumn<QString>("link");
    // Bank account pairs: 0 balance, 1 payable, 2 collection, 3 memorandum;
    // cash box: 4 cash, 5 documents, 6 memorandum.
    QTest::newRow("1 issued") << 1 << false << 1 << true << "ID_CH";
    QTest::newRow("2 cleared") << 2 << false << 0 << true << "ID_CH";
    QTest::newRow("9 issued and cleared") << 9 << false << 0 << true << "ID_CH";
    QTest::newRow("250 memorandum") << 250 << false << 3 << true << "ID_CH";
    QTest::newRow("11 received") << 11 << true << 5 << false << "ID_CV";
    QTest::newRow("12 collected in cash") << 12 << true << 4 << false << "ID_CV";
    QTest::newRow("21 handed over") << 21 << true << 5 << true << "ID_CV";
    QTest::newRow("31 sent to the bank") << 31 << false << 2 << false << "ID_CV";
    QTest::newRow("32 collected at the bank") << 32 << false << 0 << false << "ID_CV";
    QTest::newRow("33 back from the bank") << 33 << false << 2 << true << "ID_CV";
    QTest::newRow("100 cash payment") << 100 << true << 4 << true << "ID_N";
    QTest::newRow("101 cash receipt") << 101 << true << 4 << false << "ID_N";
    QTest::newRow("200 deposit") << 200 << false << 0 << false << "ID_Vr";
}

// Writes one voucher per data row and checks both lines, then the head row. The counter line is
// compared with the treasury line rather than with constants, which also proves that the voucher
// balances.
void tst_treasury_vouchers::eachKindWritesItsPair()
{
    QFETCH(int, kind);
    QFETCH(bool, cashBox);
    QFETCH(int, account);
    QFETCH(bool, credit);
    QFETCH(QString, link);
    TreasuryFixture f;
    QVERIFY(f.ok);
    KhazanehEvent e = event(f, kind, cashBox ? f.box : f.bank);
    // Kinds linked through ID_CV get a received check that the fixture really stores. For the
    // other link columns any non-zero number serves, and 77 cannot be confused with the 0 expected
    // in the unused columns.
    e.linkId = link == QLatin1String("ID_CV") ? f.receivedCheck(11, 10, QStringLiteral("1393/09/01")) : 77;
    e.projectId = 0;
    const KhazanehResult r = WriteKhazanehSanad(f.db(), e);
    QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
    const QList<Line> l = lines(f, r.sanadId);
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].account, f.accounts[account]);
    QCOMPARE(l[0].holder, cashBox ? f.box : f.bank);
    // The heading goes with the balance account alone: index 0 expects f.heading, while payable,
    // collection, memorandum and cash box accounts expect 0.
    QCOMPARE(l[0].sarfasl, account == 0 ? f.heading : 0);
    QCOMPARE(l[0].credit, credit ? e.amount : 0);
    QCOMPARE(l[0].debit, credit ? 0 : e.amount);
    QCOMPARE(l[1].account, f.accounts[7]);
    QCOMPARE(l[1].holder, 0);
    QCOMPARE(l[1].debit, l[0].credit);
    QCOMPARE(l[1].credit, l[0].debit);
    QCOMPARE(l[1].text, l[0].text);
    // Exactly the kind's link column names the document.
    for (const char *c : {"ID_CH", "ID_CV", "ID_N", "ID_Vr"}) {
        // A column name cannot be a bound parameter, so it is put into the text with arg().
        // COALESCE lets an unused link be stored as NULL or as 0; both pass.
        const qint64 v = f.value(
            QStringLiteral("SELECT COALESCE(%1, 0) FROM K_Sanad WHERE ID_SK = ?").arg(QLatin1String(c)), {r.sanadId});
        QCOMPARE(v, link == QLatin1String(c) ? e.linkId : 0);
    }
    // The head must carry the event's own values: the kind under test, generation 1 and user 3 as
    // set in event().
    QCOMPARE(f.value(QStringLiteral("SELECT Noe_SK FROM K_Sanad WHERE ID_SK = ?"), {r.sanadId}), qint64(kind));
    QCOMPARE(f.value(QStringLiteral("SELECT BGN FROM K_Sanad WHERE ID_SK = ?"), {r.sanadId}), qint64(1));
    QCOMPARE(f.value(QStringLiteral("SELECT ID_U FROM K_Sanad WHERE ID_SK = ?"), {r.sanadId}), qint64(3));
}

// Among these kinds is 13, which KS_Back() writes in the reversal test below. An event must not be
// able to produce it directly, since a reversal has to copy its lines from an existing voucher. 0
// and 99 cover numbers at and beyond the ends of the smaller kinds.
void tst_treasury_vouchers::kindsNotWrittenByEventsWriteNothing_data()
{
    QTest::addColumn<int>("kind");
    for (int k : {3, 4, 5, 13, 14, 15, 22, 24, 25, 34, 35, 0, 99})
        QTest::newRow(qPrintable(QString::number(k))) << k;
}

// The refusal has to come before the first insert or be undone with it. The fixture starts without
// vouchers, so the count over the whole table must still be 0.
void tst_treasury_vouchers::kindsNotWrittenByEventsWriteNothing()
{
    QFETCH(int, kind);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const KhazanehResult r = WriteKhazanehSanad(f.db(), event(f, kind, f.bank));
    QVERIFY(!r.ok);
    QCOMPARE(r.refusal, KhazanehRefusal::NoKind);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad")), qint64(0));
}

void tst_treasury_vouchers::refusals()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // This snapshot is older than the updates of K_Bank below, so the later comparison is about
    // what the refused writes left. It can hold only while all() does not report the column
    // ID_H_P.
    const QStringList before = f.all();
    // A bank account without a checks-payable account gets no kind-1 voucher.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Bank SET ID_H_P = NULL WHERE ID_B = ?"), {f.bank}));
    QCOMPARE(WriteKhazanehSanad(f.db(), event(f, 1, f.bank)).refusal, KhazanehRefusal::NoTreasuryAccount);
    // NULL and 0 both mean that no account is set, and the writer must give the same refusal for
    // either.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Bank SET ID_H_P = 0 WHERE ID_B = ?"), {f.bank}));
    QCOMPARE(WriteKhazanehSanad(f.db(), event(f, 1, f.bank)).refusal, KhazanehRefusal::NoTreasuryAccount);
    // A box that is not there.
    QCOMPARE(WriteKhazanehSanad(f.db(), event(f, 101, f.box + 100)).refusal, KhazanehRefusal::NoTreasuryAccount);
    // A counter account of 0 is refused, not stored.
    KhazanehEvent e = event(f, 101, f.box);
    // The box itself is valid here, so the counter account is the one reason left to refuse. The
    // event stays like this and is used again inside the transaction below.
    e.counter = {0, 0};
    QCOMPARE(WriteKhazanehSanad(f.db(), e).refusal, KhazanehRefusal::NoCounterAccount);
    QCOMPARE(f.all(), before);

    // A refusal inside a caller's transaction leaves that transaction sound.
    Transaction outer(f.db());
    // This update belongs to the outer transaction. If the refusal rolled back more than its own
    // work, the new name would be gone and the count after commit() would be 0 instead of 1.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Sandogh SET Name_SB = 'x' WHERE ID_SB = ?"), {f.box}));
    QCOMPARE(WriteKhazanehSanad(f.db(), e).refusal, KhazanehRefusal::NoCounterAccount);
    QVERIFY(outer.commit());
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sandogh WHERE Name_SB = 'x'")), qint64(1));
}

void tst_treasury_vouchers::lineTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << 1 << QString()
                       << QStringLiteral("صدور چك به شماره 123456 مورخ 1393/08/01 ،سررسيد 1393/09/01");
    // Kind 250 shows no due date although one is passed in, and a typed text that already begins
    // with a blank is joined without a second one.
    QTest::newRow("250") << 250 << QStringLiteral(" بابت")
                         << QStringLiteral("صدور چك انتظامي شماره 123456 مورخ 1393/08/01 بابت");
    // The expected text really starts with a blank, while that of kind 101 does not. Trimming the
    // finished line would break this row.
    QTest::newRow("100 a blank before the date") << 100 << QString() << QStringLiteral(" پرداخت نقدي مورخ 1393/08/01");
    QTest::newRow("a text without a blank keeps apart from the date")
        << 11 << QStringLiteral("بابت فروش")
        << QStringLiteral("دريافت چك شماره 123456 مورخ 1393/08/01 ،سررسيد 1393/09/01 بابت فروش");
    QTest::newRow("101 one blank") << 101 << QString() << QStringLiteral("دريافت نقدي مورخ 1393/08/01");
    QTest::newRow("200") << 200 << QString() << QStringLiteral("واريز نقدي طبق فيش شماره 123456 مورخ 1393/08/01");
    // Typed text must be added after the placeholders are replaced, or be kept out of the
    // replacing. Otherwise {d} would turn into the date inside the user's own words.
    QTest::newRow("braces typed are text")
        << 101 << QStringLiteral(" {d}{op}") << QStringLiteral("دريافت نقدي مورخ 1393/08/01 {d}{op}");
    // The limit counts the whole line, not the typed part. The fixed words, the date and the
    // joining blank take 28 characters, so 222 of the 400 x's remain.
    QTest::newRow("cut to 250")
        << 101 << QString(400, QLatin1Char('x'))
        << (QStringLiteral("دريافت نقدي مورخ 1393/08/01 ") + QString(400, QLatin1Char('x'))).left(250);
}

void tst_treasury_vouchers::lineTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const KhazanehKind *k = FindKhazanehKind(kind);
    // The pointer is dereferenced in the next statement, so an unknown kind has to stop the test
    // here.
    QVERIFY(k);
    QCOMPARE(KhazanehLineText(*k, QStringLiteral("صدور"), QStringLiteral("123456"), QStringLiteral("1393/08/01"),
                              QStringLiteral("1393/09/01"), text),
             expected);
}

// Follows the voucher numbers through three cases: new vouchers count up, a rewrite keeps its id
// and number, and an id without a row is treated as new.
void tst_treasury_vouchers::numbersAndRewrite()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    KhazanehEvent e = event(f, 101, f.box);
    e.linkId = 5;
    const KhazanehResult first = WriteKhazanehSanad(f.db(), e);
    QVERIFY(first.ok);
    QCOMPARE(first.code, qint64(1));
    // The same event without a voucher id is stored a second time; the writer does not look for
    // duplicates.
    const KhazanehResult second = WriteKhazanehSanad(f.db(), e);
    QCOMPARE(second.code, qint64(2));

    // A third line of the first voucher stays as it is through a rewrite.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_SSanad (ID_SK, Bed, Bes, Sharh, ID_H) VALUES (?, 7, 0, 'third', ?)"),
                   {first.sanadId, f.accounts[6]}));
    // Setting voucherId turns the next call from an insert into a rewrite of that voucher.
    e.voucherId = first.sanadId;
    e.amount = 42;
    // e.date stays at 1393/08/01, so finding 1393/10/10 in Date_SK proves that the voucher's date
    // comes from today and not from the document's date.
    e.today = QStringLiteral("1393/10/10");
    const KhazanehResult again = WriteKhazanehSanad(f.db(), e);
    QVERIFY(again.ok);
    QCOMPARE(again.sanadId, first.sanadId);
    QCOMPARE(again.code, qint64(1));
    QCOMPARE(f.value(QStringLiteral("SELECT Code_SK FROM K_Sanad WHERE ID_SK = ?"), {first.sanadId}), qint64(1));
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Date_SK FROM K_Sanad WHERE ID_SK = ?"), {first.sanadId})
                 .value()
                 .toString(),
             QStringLiteral("1393/10/10"));
    const QList<Line> l = lines(f, first.sanadId);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[0].debit, 42);
    QCOMPARE(l[1].credit, 42);
    QCOMPARE(l[2].text, QStringLiteral("third"));
    QCOMPARE(l[2].debit, 7);

    // A voucher left with one line gets its second one back.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM K_SSanad WHERE ID_SK = ? AND ID_B IS NULL"), {second.sanadId}));
    e.voucherId = second.sanadId;
    QVERIFY(WriteKhazanehSanad(f.db(), e).ok);
    QCOMPARE(lines(f, second.sanadId).size(), 2);

    // A voucher id with no row writes a new voucher.
    e.voucherId = 9999;
    const KhazanehResult fresh = WriteKhazanehSanad(f.db(), e);
    QVERIFY(fresh.ok);
    // Numbers 1 and 2 are taken, so the next is 3. The id that was asked for must not be adopted
    // either, as the database assigns it.
    QCOMPARE(fresh.code, qint64(3));
    QVERIFY(fresh.sanadId != 9999);
}

void tst_treasury_vouchers::voucherKindOfState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("kind");
    // Several states share one voucher kind: 14 and 15 give 13, 24 and 25 give 23, 34 and 35 give
    // 33. States 3, 4 and 5 do not follow that pattern and keep kinds of their own.
    const int pairs[][2] = {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {9, 9},   {250, 250},
                            {11, 11}, {12, 12}, {13, 13}, {14, 13}, {15, 13}, {21, 21}, {23, 23},
                            {24, 23}, {25, 23}, {31, 31}, {32, 32}, {33, 33}, {34, 33}, {35, 33}};
    for (const auto &p : pairs)
        QTest::newRow(qPrintable(QString::number(p[0]))) << p[0] << p[1];
}

void tst_treasury_vouchers::voucherKindOfState()
{
    QFETCH(int, state);
    QFETCH(int, kind);
    QCOMPARE(VoucherKindOfState(state), kind);
}

void tst_treasury_vouchers::reversalAndDeleteOfTheCurrentVoucher()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // The last argument gives the check generation 2, the same as the event below. Del_SK_V()
    // receives just the check's id, so the stored row and the voucher have to agree for it to find
    // anything.
    const qint64 check = f.receivedCheck(11, 900, QStringLiteral("1393/09/01"), 2);
    KhazanehEvent e = event(f, 11, f.box);
    e.linkId = check;
    e.generation = 2;
    // The counter line carries a heading this time, so the loop below also proves that a reversal
    // copies headings on both lines.
    e.counter = {f.accounts[0], f.heading};
    e.projectId = 0;
    const KhazanehResult received = WriteKhazanehSanad(f.db(), e);
    QVERIFY(received.ok);

    // The check is lost in the box: its receipt is reversed as kind 13.
    const KhazanehResult back =
        KS_Back(f.db(), received.sanadId, 13, QStringLiteral("1393/08/20"), QStringLiteral("مفقودي"), 4);
    QVERIFY(back.ok);
    QVERIFY(back.sanadId > received.sanadId);
    QCOMPARE(back.code, received.code + 1);
    const QList<Line> a = lines(f, received.sanadId);
    const QList<Line> b = lines(f, back.sanadId);
    QCOMPARE(b.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(b[i].account, a[i].account);
        QCOMPARE(b[i].sarfasl, a[i].sarfasl);
        QCOMPARE(b[i].holder, a[i].holder);
        QCOMPARE(b[i].debit, a[i].credit);
        QCOMPARE(b[i].credit, a[i].debit);
        QCOMPARE(b[i].text, QStringLiteral("مفقودي"));
    }
    const DbResult head =
        Sql::first(f.db(), QStringLiteral("SELECT Noe_SK, BGN, ID_CV, Date_SK, ID_U FROM K_Sanad WHERE ID_SK = ?"),
                   {back.sanadId});
    // Link and generation are inherited from the reversed voucher, while kind, date, text and user
    // come from the arguments of KS_Back().
    QCOMPARE(head.toInt(0), 13);
    QCOMPARE(head.toInt(1), 2);
    QCOMPARE(head.toInt(2), check);
    QCOMPARE(head.value(3).toString(), QStringLiteral("1393/08/20"));
    QCOMPARE(head.toInt(4), 4);
    QCOMPARE(KS_Back(f.db(), 9999, 13, QString(), QString(), 1).refusal, KhazanehRefusal::NotFound);

    // The guard and the delete find the lost check's voucher by the kind of
    // the return at its place.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_VCheck SET ID_NC = 14 WHERE ID_CV = ?"), {check}));
    // State 14 is looked up as kind 13, so with this check and generation 2 the reversal is found
    // and not the receipt of kind 11.
    QCOMPARE(CurrentKhazanehSanad(f.db(), KhazanehLink::ReceivedCheck, check, 14, 2).toInt(), back.sanadId);
    QVERIFY(Del_SK_V(f.db(), check).ok);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {back.sanadId}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_SSanad WHERE ID_SK = ?"), {back.sanadId}), qint64(0));
    // The receipt has the same check and generation but another kind, so it must survive the
    // delete.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {received.sanadId}), qint64(1));
    // Nothing of that kind and generation is left.
    QCOMPARE(Del_SK_V(f.db(), check).refusal, KhazanehRefusal::NotFound);
    QCOMPARE(Del_SK_V(f.db(), check + 100).refusal, KhazanehRefusal::NotFound);
}

void tst_treasury_vouchers::issuedLeafDelete()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    QVERIFY(f.ensureIssuedChecks());
    // The leaf is stored with ID_NC 1 and BGN 3. Both vouchers below share its link and kind, so
    // the generation is all that tells the current one from the old.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Checks (ID_CH, ID_D, Code_CH, ID_NC, BGN, Price, Date_V) "
                                  "VALUES (40, ?, 40, 1, 3, 10, '1393/09/01')"),
                   {f.issuedBook}));
    KhazanehEvent e = event(f, 1, f.bank);
    e.linkId = 40;
    e.generation = 2; // an earlier life of the leaf
    const KhazanehResult old = WriteKhazanehSanad(f.db(), e);
    e.generation = 3;
    const KhazanehResult current = WriteKhazanehSanad(f.db(), e);
    QVERIFY(old.ok && current.ok);
    QVERIFY(Del_SK(f.db(), 40).ok);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {current.sanadId}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Sanad WHERE ID_SK = ?"), {old.sanadId}), qint64(1));
}

void tst_treasury_vouchers::viewShowsWhatTheTreasuryLineHolds()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    int count = 0;
    // Walking the engine's own table means that a kind added there is tested against the view
    // without a change here.
    const KhazanehKind *kinds = KhazanehKinds(&count);
    for (int i = 0; i < count; ++i) {
        const KhazanehKind &k = kinds[i];
        // The checks below expect either a box or a bank. A kind with side Holder fixes neither,
        // so there is nothing to compare.
        if (k.side == KhazanehSide::Holder)
            continue;
        const bool cash = k.side == KhazanehSide::CashBox;
        QCOMPARE(HolderTableOfKind(k.kind), k.side);
        KhazanehEvent e = event(f, k.kind, cash ? f.box : f.bank);
        e.linkId = k.link == KhazanehLink::ReceivedCheck ? f.receivedCheck(11, 1, QStringLiteral("1393/09/01")) : 1;
        const KhazanehResult r = WriteKhazanehSanad(f.db(), e);
        QVERIFY(r.ok);
        const DbResult v = Sql::first(
            f.db(),
            QStringLiteral("SELECT Code_SB, NNorek, Bank FROM CH_Sanad_SMA WHERE ID_SK = ? AND ID_B IS NOT NULL"),
            {r.sanadId});
        QVERIFY(v.found);
        // Exactly one side may be filled: a box line has Code_SB and no NNorek, a bank line the
        // reverse. A join that mixed up box and bank ids would fill the wrong column.
        QCOMPARE(v.isNull(0), !cash);
        QCOMPARE(v.isNull(1), cash);
        if (!cash)
            QCOMPARE(v.value(2).toString(), QStringLiteral("ملي شعبه مركزي"));
    }
    // Reversal kinds name what their originals named.
    QCOMPARE(HolderTableOfKind(13), KhazanehSide::CashBox);
    for (int k : {3, 4, 5})
        QCOMPARE(HolderTableOfKind(k), KhazanehSide::Bank);
}

void tst_treasury_vouchers::failureAtEachStatementLeavesNothing()
{
    const int statements = FailEachStatement([](StatementFault &fault) {
        TreasuryFixture f;
        // Inside a lambda QVERIFY returns from the lambda alone, so a failed check ends this round
        // and not the whole test function.
        QVERIFY(f.ok);
        KhazanehEvent e = event(f, 101, f.box);
        e.linkId = 9;
        const QStringList before = f.all();
        const KhazanehResult r = fault.during([&] {
            // The transaction lives inside the lambda and has ended before all() is read. The
            // snapshot therefore shows what is really left, and a failing commit counts as a
            // failed write too.
            Transaction outer(f.db());
            KhazanehResult written = WriteKhazanehSanad(f.db(), e);
            if (written.ok)
                written.ok = outer.commit();
            return written;
        });
        if (!fault.reached()) {
            QVERIFY(r.ok); // every statement ran: the event is stored
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        QCOMPARE(f.all(), before);
    });
    // A head and two lines need at least three statements. A smaller count would mean that the
    // faults never reached the writer.
    QVERIFY(statements >= 3);
}

QTEST_GUILESS_MAIN(tst_treasury_vouchers)
#include "tst_treasury_vouchers.moc"
