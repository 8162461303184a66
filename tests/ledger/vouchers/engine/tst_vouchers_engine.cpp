/*
 * Tests saving, editing, deleting and automatic posting of vouchers on a real period database,
 * judged by the stored rows. Tests that need data build their own Books and use line() and
 * header() for input; an edit loads the stored lines, changes the list and saves it back, as a
 * voucher window does. Match groups are written by SQL, so any lines can be tied together. Beyond
 * the single cases, one test breaks operations at one statement after another, one lets two
 * connections compete for a number, and one runs random steps and checks the same rules after each
 * step.
 */
#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/ReadyDescriptions.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/StatementFault.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>
#include <thread>

namespace {

// The date that header() puts on vouchers, 1390/02/01, lies within these bounds; the refusal rows
// use dates just outside them.
const PeriodDates Period{QStringLiteral("1390/01/01"), QStringLiteral("1390/12/29")};

// A period database with a two-level chart: accounts A, B, C are leaves.
struct Books
{
    // On failure accounts stays empty and ok false, so a test must check ok before it indexes an
    // account.
    Books()
    {
        ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Period);
        if (!ok)
            return;
        BookBuilder build(db());
        accounts = build.chart(3, QStringLiteral("g"), QStringLiteral("acc "));
        ok = build.ok();
    }
    Database &db() { return t.db(); }

    QStringList rows(const QString &table, const QString &key) { return TableRows(db(), table, key); }
    QStringList all()
    {
        // Snapshot of the three tables that the voucher writers change, with "--" between them so
        // that rows of neighbouring tables cannot be confused. Equal snapshots before and after
        // mean that nothing was written there.
        return rows(QStringLiteral("Sanad"), QStringLiteral("ID_S")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("SSanad"), QStringLiteral("ID_SS")) + QStringList{QStringLiteral("--")} +
               rows(QStringLiteral("HS_Mach"), QStringLiteral("Mach"));
    }
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        // The fallback of -1 tells a query that gave no value from a true 0. It is also used to
        // read single columns, not just counts.
        return Sql::first(db(), sql, values).toInt(0, -1);
    }

    qint64 group()
    {
        // The new group has no lines until match() ties some to it; RETURNING hands back the key
        // that the database assigned.
        return Sql::first(db(), QStringLiteral("INSERT INTO HS_Mach (ID_U) VALUES (1) RETURNING Mach")).toInt();
    }
    void match(qint64 lineId, qint64 g)
    {
        // Writes the group straight to the line, without any check of balance or state, so tests
        // can build groups that matching itself would refuse. A failing QVERIFY leaves this
        // function only, not the calling test.
        QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE SSanad SET Mach = ? WHERE ID_SS = ?"), {g, lineId}).ok);
    }
    QList<qint64> lineIds(qint64 voucher)
    {
        QList<qint64> ids;
        Sql::forEach(db(), QStringLiteral("SELECT ID_SS FROM SSanad WHERE ID_S = ? ORDER BY ID_SS"), {voucher},
                     [&](const QSqlQuery &q) {
                         ids << q.value(0).toLongLong();
                         return true;
                     });
        return ids;
    }
    // The voucher's lines as the window would hold them after loading.
    QList<VoucherLine> load(qint64 voucher)
    {
        // Lines come in the order of ID_SS, but that id is not put into them. A save therefore
        // gets the order and the content of the list, not the ids of the rows it came from.
        QList<VoucherLine> lines;
        Sql::forEach(db(),
                     QStringLiteral("SELECT ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source, ID_SA, Mach "
                                    "FROM SSanad WHERE ID_S = ? ORDER BY ID_SS"),
                     {voucher}, [&](const QSqlQuery &q) {
                         VoucherLine l;
                         l.accountId = q.value(0).toLongLong();
                         l.description = q.value(1).toString();
                         l.debit = q.value(2).toLongLong();
                         l.credit = q.value(3).toLongLong();
                         // Null references read as 0 through toLongLong(), which is how "none" is
                         // expressed in a VoucherLine; on saving, 0 becomes null again.
                         l.sarfaslLinkId = q.value(4).toLongLong();
                         l.projectId = q.value(5).toLongLong();
                         l.costCentreId = q.value(6).toLongLong();
                         l.source = q.value(7).toInt();
                         l.documentId = q.value(8).toLongLong();
                         l.matchGroup = q.value(9).toLongLong();
                         lines << l;
                         return true;
                     });
        return lines;
    }

    TestDatabase t;
    bool ok = false;
    QList<qint64> accounts;
};

VoucherLine line(qint64 account, qint64 debit, qint64 credit)
{
    // Source, document, project and match group stay at their defaults, which makes it a line
    // written by hand and tied to nothing.
    VoucherLine l;
    l.accountId = account;
    l.debit = debit;
    l.credit = credit;
    l.description = QStringLiteral("شرح");
    return l;
}

VoucherHeader header(qint64 code, int state = SanadDefinitive, qint64 id = 0)
{
    // An id of 0 asks for a new voucher and any other id for an edit of that one. The default
    // state is definitive, so lines saved with this header must balance.
    VoucherHeader h;
    h.id = id;
    h.code = code;
    h.date = QStringLiteral("1390/02/01");
    h.description = QStringLiteral("سند");
    h.userId = 1;
    h.state = state;
    return h;
}

} // namespace

// Qt Test runs the slots in the order declared, and those with a _data partner once per data row.
// No state is kept in the class itself.
class tst_VouchersEngine : public QObject
{
    Q_OBJECT

private slots:
    void saveEditAndReadBack();
    void refusals_data();
    void refusals();
    void numbers();
    void permanentVoucher();
    void keepsDocumentLines_data();
    void keepsDocumentLines();
    void dissolvesGroupsOnSave();
    void deleteVoucher();
    void delSnd();
    void addLinePair();
    void guards();
    void failureAtEveryStatementLeavesRows_data();
    void failureAtEveryStatementLeavesRows();
    void twoConnectionsGetDifferentNumbers();
    void randomSequenceKeepsInvariants();
    void names();
    void copiedLineIsHandMade();
    void readyDescriptions();
};

void tst_VouchersEngine::saveEditAndReadBack()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    VoucherLine l1 = line(a, 1000, 0);
    l1.projectId = 0;
    const VoucherSave s = SaveVoucher(b.db(), header(1), {l1, line(c, 0, 1000)}, true, {}, Period);
    QVERIFY2(s.ok, qPrintable(s.failure.error.text()));
    QCOMPARE(s.code, 1);
    QVERIFY(!s.renumbered);
    QCOMPARE(b.count(QStringLiteral("SELECT Source FROM Sanad WHERE ID_S = ?"), {s.id}), 90);
    // Project 0 and the unset document must be stored as null, not as 0, so that no line points to
    // a row with id 0.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND ID_Pr IS NULL AND ID_SA IS NULL"),
                     {s.id}),
             2);
    // H_Sanad_SMA gives a row per line along with the state's name, so a voucher of two lines
    // appears twice.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM H_Sanad_SMA WHERE ID_S = ? AND Name_S = 'قطعي'"), {s.id}), 2);

    // A posted line keeps its issuer and document; the header becomes 90.
    QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET Source = 30 WHERE ID_S = ?"), {s.id}).ok);
    QVERIFY(Sql::exec(b.db(), QStringLiteral("UPDATE SSanad SET Source = 30, ID_SA = 77 WHERE ID_SS = ?"),
                      {b.lineIds(s.id).first()})
                .ok);
    const QList<qint64> before = b.lineIds(s.id);
    QList<VoucherLine> lines = b.load(s.id);
    // Lowering this credit to 500 and adding a new line of 500 below keeps the voucher at 1000 on
    // each side; a definitive voucher would be refused otherwise.
    lines[1].credit = 500;
    VoucherLine blank; // an inserted row never filled
    lines.insert(1, blank);
    lines << line(b.accounts[2], 0, 500);
    const VoucherSave e = SaveVoucher(b.db(), header(1, SanadDefinitive, s.id), lines, true, {}, Period);
    QVERIFY2(e.ok, qPrintable(e.failure.error.text()));
    QCOMPARE(e.id, s.id);
    const QList<qint64> after = b.lineIds(s.id);
    // Four lines were handed over and three are stored: the blank one in the middle is dropped and
    // does not shift the stored lines after it.
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.mid(0, 2), before); // stored lines are rewritten in place
    QCOMPARE(b.count(QStringLiteral("SELECT Source FROM Sanad WHERE ID_S = ?"), {s.id}), 90);
    // Packs issuer and document into one number: 30 * 1000 + 77 = 30077.
    QCOMPARE(b.count(QStringLiteral("SELECT Source * 1000 + ID_SA FROM SSanad WHERE ID_SS = ?"), {after[0]}), 30077);

    // Fewer lines: the rest go.
    lines = b.load(s.id);
    lines.removeLast();
    // The removed line held 500, so the remaining credit goes back to 1000 to balance the debit.
    lines[1].credit = 1000;
    QVERIFY(SaveVoucher(b.db(), header(1, SanadDefinitive, s.id), lines, true, {}, Period).ok);
    QCOMPARE(b.lineIds(s.id), before);

    // A voucher without lines reads back as one row with null line columns.
    QVERIFY(Sql::exec(b.db(),
                      QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, BGN, Source) VALUES (9, '1390/01/05', 1, 90)"))
                .ok);
    // The view must keep a voucher that has no lines, as an inner join to the lines would lose it.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM H_Sanad_SMA WHERE Code_S = 9 AND ID_SS IS NULL")), 1);
}

void tst_VouchersEngine::refusals_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("date");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<int>("credit");
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<int>("refusal");
    // The credit column is set against a fixed debit of 1000, so 900 leaves the voucher 100 short.
    // The other rows balance and break a different rule.
    QTest::newRow("definitive unbalanced")
        << 2 << "1390/02/01" << qint64(5) << 900 << true << int(VoucherRefusal::Unbalanced);
    QTest::newRow("permanent unbalanced")
        << 3 << "1390/02/01" << qint64(5) << 900 << true << int(VoucherRefusal::Unbalanced);
    QTest::newRow("after the period") << 1 << "1391/01/01" << qint64(5) << 1000 << true
                                      << int(VoucherRefusal::OutsidePeriod);
    QTest::newRow("before the period") << 1 << "1389/12/29" << qint64(5) << 1000 << true
                                       << int(VoucherRefusal::OutsidePeriod);
    QTest::newRow("not a date") << 1 << "" << qint64(5) << 1000 << true << int(VoucherRefusal::OutsidePeriod);
    QTest::newRow("number 0") << 1 << "1390/02/01" << qint64(0) << 1000 << true << int(VoucherRefusal::BadNumber);
    QTest::newRow("no line") << 1 << "1390/02/01" << qint64(5) << 1000 << false << int(VoucherRefusal::NoLines);
}

void tst_VouchersEngine::refusals()
{
    QFETCH(int, state);
    QFETCH(QString, date);
    QFETCH(qint64, code);
    QFETCH(int, credit);
    QFETCH(bool, withLines);
    QFETCH(int, refusal);
    Books b;
    QVERIFY(b.ok);
    const QStringList before = b.all();
    VoucherHeader h = header(code, state);
    h.date = date;
    // A single blank line stands for the empty grid: lines that were never filled do not count, so
    // the save is refused for having no lines.
    QList<VoucherLine> lines = {VoucherLine()};
    if (withLines)
        lines = {line(b.accounts[0], 1000, 0), line(b.accounts[1], 0, credit)};
    const VoucherSave s = SaveVoucher(b.db(), h, lines, true, {}, Period);
    QVERIFY(!s.ok);
    QCOMPARE(int(s.refusal), refusal);
    QCOMPARE(b.all(), before);

    // A temporary voucher is saved unbalanced; making it definitive with
    // only the header changed is refused on the stored lines.
    if (refusal == int(VoucherRefusal::Unbalanced)) {
        // The same lines that were refused are accepted in a temporary voucher, since balance is
        // demanded from the definitive state upwards.
        const VoucherSave t = SaveVoucher(b.db(), header(code, SanadTemporary), lines, true, {}, Period);
        QVERIFY(t.ok);
        const QStringList saved = b.all();
        // With false as the fourth argument the line list is not looked at: the empty list neither
        // deletes lines nor counts as "no lines". The balance is taken from the stored lines, 1000
        // against 900.
        const VoucherSave d = SaveVoucher(b.db(), header(code, state, t.id), {}, false, {}, Period);
        QCOMPARE(int(d.refusal), int(VoucherRefusal::Unbalanced));
        QCOMPARE(b.all(), saved);
    }
}

void tst_VouchersEngine::numbers()
{
    Books b;
    QVERIFY(b.ok);
    const QList<VoucherLine> lines = {line(b.accounts[0], 10, 0), line(b.accounts[1], 0, 10)};
    const VoucherSave first = SaveVoucher(b.db(), header(1), lines, true, {}, Period);
    QVERIFY(first.ok);
    // Another workstation took number 1: the next free one, and the caller is told.
    const VoucherSave second = SaveVoucher(b.db(), header(1), lines, true, {}, Period);
    // A clash on a new voucher is not an error. The save goes through under another number, and
    // renumbered lets the caller tell the user.
    QVERIFY(second.ok);
    QCOMPARE(second.code, 2);
    QVERIFY(second.renumbered);
    // A free number typed below the largest is kept.
    const VoucherSave old = SaveVoucher(b.db(), header(7), lines, true, {}, Period);
    // Number 7 is free, so it is used as typed even though 3 to 6 stay unused.
    QCOMPARE(old.code, 7);
    // An existing voucher renumbered onto another's number is refused.
    const QStringList before = b.all();
    // The id marks this as an edit. Unlike a new voucher it is not moved to a free number, because
    // its number was chosen on purpose and a silent change would hide the clash.
    const VoucherSave clash = SaveVoucher(b.db(), header(7, SanadDefinitive, first.id), lines, true, {}, Period);
    QCOMPARE(int(clash.refusal), int(VoucherRefusal::NumberTaken));
    QCOMPARE(b.all(), before);
}

void tst_VouchersEngine::permanentVoucher()
{
    Books b;
    QVERIFY(b.ok);
    const QList<VoucherLine> lines = {line(b.accounts[0], 10, 0), line(b.accounts[1], 0, 10)};
    // A new voucher may be stored as permanent at once, provided it balances.
    const VoucherSave s = SaveVoucher(b.db(), header(1, SanadPermanent), lines, true, {}, Period);
    QVERIFY(s.ok);
    qint64 code = 0;
    // The guard also reports the voucher's number through the pointer, for use in a message; other
    // calls leave the pointer out.
    QCOMPARE(IsSanadDaem(b.db(), s.id, &code), GuardAnswer::Blocked);
    QCOMPARE(code, 1);
    const QStringList before = b.all();
    // The header asks for the temporary state, but the stored state decides. Otherwise a permanent
    // voucher could be unlocked simply by saving it with a lower state.
    QCOMPARE(int(SaveVoucher(b.db(), header(1, SanadTemporary, s.id), lines, true, {}, Period).refusal),
             int(VoucherRefusal::Permanent));
    QCOMPARE(int(DeleteVoucher(b.db(), s.id).refusal), int(VoucherRefusal::Permanent));
    QCOMPARE(b.all(), before);
}

void tst_VouchersEngine::keepsDocumentLines_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("refusal");
    // None means that the save must succeed; the same column thus serves for accepted and refused
    // edits.
    const int kept = int(VoucherRefusal::None);
    QTest::newRow("hand lines only") << "hand lines only" << int(VoucherRefusal::DropsDocumentLine);
    QTest::newRow("one document line left out") << "drop credit" << int(VoucherRefusal::DropsDocumentLine);
    QTest::newRow("document amount") << "amount" << int(VoucherRefusal::ChangesDocumentLine);
    QTest::newRow("document account") << "account" << int(VoucherRefusal::ChangesDocumentLine);
    QTest::newRow("document project") << "project" << int(VoucherRefusal::ChangesDocumentLine);
    QTest::newRow("hand line claims the document") << "claim" << int(VoucherRefusal::ChangesDocumentLine);
    QTest::newRow("document line's description") << "description" << kept;
    QTest::newRow("reordered, a hand line added") << "reorder" << kept;
}

// A voucher holding a document's lines, saved by hand, keeps them as the
// document wrote them or is refused with nothing written.
void tst_VouchersEngine::keepsDocumentLines()
{
    QFETCH(QString, edit);
    QFETCH(int, refusal);
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1], d = b.accounts[2];
    // Temporary, so that edits which upset the balance are judged by the rule on document lines
    // and not refused as unbalanced.
    const VoucherSave s =
        SaveVoucher(b.db(), header(1, SanadTemporary), {line(a, 1000, 0), line(c, 0, 1000)}, true, {}, Period);
    QVERIFY(s.ok);
    AutoLine debit, credit;
    debit.accountId = a;
    debit.debit = 700;
    credit.accountId = d;
    credit.credit = 700;
    QVERIFY(AddSanadLinePair(b.db(), s.id, 30, QStringLiteral("خريد"), 5, debit, credit).ok);
    // Folds the document's lines into one number: two lines with debit 700 give 2 * 1000000 + 700
    // * 1000, plus the sum of their account ids. The description is left out, as it may be changed
    // by hand.
    const QString documentLines = QStringLiteral(
        "SELECT COUNT(*) * 1000000 + SUM(Bed) * 1000 + SUM(ID_H) FROM SSanad WHERE Source = 30 AND ID_SA = 5");
    const qint64 written = b.count(documentLines);
    QList<VoucherLine> lines = b.load(s.id); // two hand lines, then the document's two
    QCOMPARE(lines.size(), 4);
    // In the loaded list positions 0 and 1 are the hand lines, 2 is the document's debit and 3 its
    // credit. Each branch changes one thing about them.
    if (edit == QLatin1String("hand lines only"))
        lines = lines.mid(0, 2);
    else if (edit == QLatin1String("drop credit"))
        lines.removeLast();
    else if (edit == QLatin1String("amount"))
        lines[2].debit = 800;
    else if (edit == QLatin1String("account"))
        lines[2].accountId = c;
    else if (edit == QLatin1String("project"))
        lines[3].projectId = 1;
    else if (edit == QLatin1String("claim")) {
        // With issuer 30 and document 5 the hand line would pass as a third line of the document
        // and later be removed along with it, so the claim is refused.
        lines[0].source = 30;
        lines[0].documentId = 5;
    } else if (edit == QLatin1String("description"))
        lines[2].description = QStringLiteral("خريد کالا");
    else if (edit == QLatin1String("reorder"))
        lines = {lines[3], lines[0], lines[2], line(d, 0, 0), lines[1]};
    else
        QFAIL(qPrintable(edit));
    // The edit so far exists in the list only, so the snapshot still shows the stored voucher.
    const QStringList before = b.all();
    const VoucherSave e = SaveVoucher(b.db(), header(1, SanadTemporary, s.id), lines, true, {}, Period);
    QCOMPARE(int(e.refusal), refusal);
    QCOMPARE(e.ok, refusal == int(VoucherRefusal::None));
    if (!e.ok)
        QCOMPARE(b.all(), before);
    // Holds for accepted edits as well: reordering or a new description must leave the number,
    // debit and accounts of the document's lines as they were.
    QCOMPARE(b.count(documentLines), written);
}

void tst_VouchersEngine::dissolvesGroupsOnSave()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    // Two pairs of 10 and 5 in one voucher. The later part of the test can then drop the first
    // pair and still save a balanced voucher.
    const VoucherSave v1 = SaveVoucher(
        b.db(), header(1), {line(a, 10, 0), line(c, 0, 10), line(a, 0, 5), line(c, 5, 0)}, true, {}, Period);
    const VoucherSave v2 = SaveVoucher(b.db(), header(2), {line(a, 0, 10), line(c, 10, 0)}, true, {}, Period);
    QVERIFY(v1.ok && v2.ok);
    const QList<qint64> l1 = b.lineIds(v1.id), l2 = b.lineIds(v2.id);
    // Group g: a line of v1 with one of v2, and a second line of v1; group h
    // stays apart on untouched lines.
    const qint64 g = b.group(), h = b.group();
    // Group g ends up with +10, -5 and -10, which does not balance. That is possible because
    // match() checks nothing, and it does not matter for dissolving.
    b.match(l1[0], g);
    b.match(l1[2], g);
    b.match(l2[0], g);
    b.match(l1[1], h);
    b.match(l2[1], h);

    // Only the first line is edited: its whole group goes, also the other
    // line of this voucher that the window still shows with the group.
    QList<VoucherLine> lines = b.load(v1.id);
    lines[0].description = QStringLiteral("changed");
    // The flag is set on one line. The third line of the list still carries g as loaded, and the
    // save must not write that stale number back.
    lines[0].dissolveMatch = true;
    const VoucherSave s = SaveVoucher(b.db(), header(1, SanadDefinitive, v1.id), lines, true, {}, Period);
    QVERIFY2(s.ok, qPrintable(s.failure.error.text()));
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach = ?"), {g}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach WHERE Mach = ?"), {g}), 0);
    // Both lines of h keep their group, although one of them is in the voucher just saved: saving
    // alone does not dissolve a group.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach = ?"), {h}), 2);

    // A matched line deleted in the window: its group goes with it.
    lines = b.load(v1.id);
    // Two removals at position 0 take out the lines of 10. What stays is credit 5 and debit 5.
    lines.removeAt(0);
    lines.removeAt(0);
    // A removed line is no longer in the list to carry a flag, so its group is named in the
    // separate list of groups to dissolve. The partner line in voucher 2 is freed by it too.
    QVERIFY(SaveVoucher(b.db(), header(1, SanadDefinitive, v1.id), lines, true, {h}, Period).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 0);
}

void tst_VouchersEngine::deleteVoucher()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    const VoucherSave v1 = SaveVoucher(b.db(), header(1), {line(a, 10, 0), line(c, 0, 10)}, true, {}, Period);
    const VoucherSave v2 = SaveVoucher(b.db(), header(2), {line(a, 0, 10), line(c, 10, 0)}, true, {}, Period);
    const qint64 g = b.group();
    // The group joins the two vouchers, so deleting the first must free a line of the second,
    // which itself stays.
    b.match(b.lineIds(v1.id)[0], g);
    b.match(b.lineIds(v2.id)[0], g);
    const VoucherSave d = DeleteVoucher(b.db(), v1.id);
    QVERIFY2(d.ok, qPrintable(d.failure.error.text()));
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {v1.id}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {v1.id}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach")), 0);
    // Deleting again is reported as not found rather than as a success with nothing to do.
    QCOMPARE(int(DeleteVoucher(b.db(), v1.id).refusal), int(VoucherRefusal::NotFound));

    // Lines of a document are removed through the document.
    QVERIFY(AddSanadLinePair(b.db(), v2.id, 30, QStringLiteral("x"), 5, {a, 0, 0, 0, 1, 0}, {}).ok);
    // Voucher 2 now also holds a line of document 5. The delete must be refused as a whole, hand
    // lines included, or the document would lose its posting without knowing it.
    const QStringList before = b.all();
    QCOMPARE(int(DeleteVoucher(b.db(), v2.id).refusal), int(VoucherRefusal::HoldsAutoLines));
    QCOMPARE(b.all(), before);
}

void tst_VouchersEngine::delSnd()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    const VoucherSave v = SaveVoucher(b.db(), header(1), {line(a, 10, 0), line(c, 0, 10)}, true, {}, Period);
    QVERIFY(v.ok);
    // Both documents have id 11 and differ in the issuer, 30 and 31, so the two values together
    // identify a document. The last two values of a line are its debit and credit.
    QVERIFY(AddSanadLinePair(b.db(), v.id, 30, QStringLiteral("d1"), 11, {a, 0, 0, 0, 7, 0}, {c, 0, 0, 0, 0, 7}).ok);
    QVERIFY(AddSanadLinePair(b.db(), v.id, 31, QStringLiteral("d2"), 11, {a, 0, 0, 0, 3, 0}, {c, 0, 0, 0, 0, 3}).ok);
    // A group numbered above 255 is dissolved like any other.
    for (int i = 0; i < 300; ++i)
        b.group();
    const qint64 g = b.group();
    QVERIFY(g > 255);
    // Six lines in order: two by hand, two of issuer 30, two of issuer 31. The group made below
    // ties a hand line to one that will be removed.
    const QList<qint64> ids = b.lineIds(v.id);
    b.match(ids[0], g);
    b.match(ids[2], g);

    // One document of two removed: the voucher stays, back to temporary.
    QVERIFY(Del_SND(b.db(), 11, 30).ok);
    // Del_SND takes the document first and the issuer second, the reverse of AddSanadLinePair. Two
    // of the six lines go, and the hand line keeps its place but loses its group.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {v.id}), 4);
    QCOMPARE(b.count(QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {v.id}), 1);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach WHERE Mach = ?"), {g}), 0);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach IS NOT NULL")), 0);
    // Nothing of the document left: no change.
    const QStringList before = b.all();
    // Removing a document that has no lines succeeds without writing, so the caller need not ask
    // first; in particular the state is not set back a second time.
    QVERIFY(Del_SND(b.db(), 11, 30).ok);
    QCOMPARE(b.all(), before);
    // The voucher is looked for by document and issuer together: 11 with 30 is gone, while 11 with
    // 31 still leads to the voucher.
    QVERIFY(!FindAutoSanad(b.db(), 11, 30).found);
    QCOMPARE(FindAutoSanad(b.db(), 11, 31).toInt(), v.id);

    // The last lines of a voucher removed: the voucher goes.
    const VoucherSave w = SaveVoucher(b.db(), header(2, SanadTemporary), {line(a, 1, 0)}, true, {}, Period);
    // SaveVoucher refuses a voucher without lines, so it is saved with one and then emptied by
    // SQL. The document's lines added next are then its only ones.
    QVERIFY(Sql::exec(b.db(), QStringLiteral("DELETE FROM SSanad WHERE ID_S = ?"), {w.id}).ok);
    QVERIFY(AddSanadLinePair(b.db(), w.id, 40, QStringLiteral("s"), 12, {a, 0, 0, 0, 4, 0}, {c, 0, 0, 0, 0, 4}).ok);
    QVERIFY(Del_SND(b.db(), 12, 40).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {w.id}), 0);
}

void tst_VouchersEngine::addLinePair()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    const VoucherSave v = SaveVoucher(b.db(), header(1, SanadTemporary), {line(a, 1, 0)}, true, {}, Period);
    // The second line names account 0 and is left out despite its credit of 5, so one line is
    // stored. Document 0 is stored as null, like the other missing references.
    QVERIFY(AddSanadLinePair(b.db(), v.id, 31, QStringLiteral("one"), 0, {a, 0, 0, 0, 5, 0}, {0, 0, 0, 0, 0, 5}).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Sharh = 'one'")), 1);
    QCOMPARE(
        b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Sharh = 'one' AND ID_SA IS NULL AND ID_Pr IS NULL "
                               "AND ID_Hz IS NULL AND ID_SFH IS NULL AND Mach IS NULL")),
        1);
    // With both accounts given, the two lines share issuer, document and description.
    QVERIFY(AddSanadLinePair(b.db(), v.id, 31, QStringLiteral("two"), 9, {a, 0, 0, 0, 5, 0}, {c, 0, 0, 0, 0, 5}).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Sharh = 'two' AND Source = 31 AND ID_SA = 9")),
             2);

    // Inside a caller's transaction: the caller's rollback takes the lines too.
    const QStringList before = b.all();
    {
        Transaction tx(b.db());
        // Document 9 now has three lines, the two named "two" and this one; the removal below
        // takes them all out together.
        QVERIFY(AddSanadLinePair(b.db(), v.id, 31, QStringLiteral("three"), 9, {a, 0, 0, 0, 5, 0}, {}).ok);
        // The calls must join the open transaction. If one of them committed on its own, the
        // rollback could not bring back the two lines that the snapshot contains.
        QVERIFY(Del_SND(b.db(), 9, 31).ok);
        tx.rollback();
    }
    QCOMPARE(b.all(), before);
}

void tst_VouchersEngine::guards()
{
    Books b;
    QVERIFY(b.ok);
    // Blocks when the first value is set and the flag is false. Setting the flag or passing 0
    // lifts the block, as the next two lines show.
    QVERIFY(WarnAutoSabtBlocks(5, false));
    QVERIFY(!WarnAutoSabtBlocks(5, true));
    QVERIFY(!WarnAutoSabtBlocks(0, false));

    // Kind 0 asks for projects and kind 1 for cost rows in H_Hazine. An empty table gives ok with
    // has false, which differs from a failed read.
    HasRows p = HasProjectOrHazine(b.db(), 0);
    QVERIFY(p.ok && !p.has);
    // A row with id 0 stands for "none" and is not a project.
    QVERIFY(Sql::exec(b.db(), QStringLiteral("INSERT INTO H_Project (ID_Pr, Code_Pr, Name_Pr) VALUES (0, 0, '')")).ok);
    QVERIFY(!HasProjectOrHazine(b.db(), 0).has);
    QVERIFY(Sql::exec(b.db(), QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (1, 'h')")).ok);
    QVERIFY(HasProjectOrHazine(b.db(), 1).has);
    // Kind 2 finds nothing even though H_Hazine has a row by now.
    QVERIFY(!HasProjectOrHazine(b.db(), 2).has);

    // Fail closed: a read that fails blocks.
    {
        // The fault strikes the first statement of the call. A caller has to look at ok, since has
        // alone could not tell a failed read from an empty table.
        StatementFault fail(1);
        QVERIFY(!fail.during([&] { return HasProjectOrHazine(b.db(), 1); }).ok);
        // Failed is a separate answer from Blocked, so the caller can report a database error
        // instead of calling the voucher permanent.
        QCOMPARE(fail.during([&] { return IsSanadDaem(b.db(), 1); }), GuardAnswer::Failed);
    }
    // A voucher that does not exist is not permanent, so the guard lets it pass; the read itself
    // succeeded.
    QCOMPARE(IsSanadDaem(b.db(), 12345), GuardAnswer::Allowed);
}

void tst_VouchersEngine::failureAtEveryStatementLeavesRows_data()
{
    QTest::addColumn<int>("operation");
    // The numbers are the case labels in the test, with Del_SND in the default branch.
    QTest::newRow("new voucher, number taken") << 0;
    QTest::newRow("edit with groups") << 1;
    QTest::newRow("delete") << 2;
    QTest::newRow("Del_SND") << 3;
}

void tst_VouchersEngine::failureAtEveryStatementLeavesRows()
{
    QFETCH(int, operation);
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    // The third line has 2 on both sides and so leaves the balance as it is. It remains untouched
    // between the line that is edited and the one that is replaced.
    const VoucherSave v1 =
        SaveVoucher(b.db(), header(1), {line(a, 10, 0), line(c, 0, 10), line(a, 2, 2)}, true, {}, Period);
    const VoucherSave v2 = SaveVoucher(b.db(), header(2), {line(a, 0, 10), line(c, 10, 0)}, true, {}, Period);
    QVERIFY(AddSanadLinePair(b.db(), v2.id, 30, QStringLiteral("d"), 4, {a, 0, 0, 0, 3, 0}, {c, 0, 0, 0, 0, 3}).ok);
    const qint64 g = b.group(), h = b.group();
    const QList<qint64> l1 = b.lineIds(v1.id), l2 = b.lineIds(v2.id);
    // Both groups reach across the vouchers: g ties their first lines, h ties the second line of
    // voucher 1 to the document's debit in voucher 2. Deleting voucher 1 has to dissolve both, and
    // Del_SND has to dissolve h.
    b.match(l1[0], g);
    b.match(l2[0], g);
    b.match(l1[1], h);
    b.match(l2[2], h);

    QList<VoucherLine> edited = b.load(v1.id);
    // One edit covers several paths at once: g is dissolved by the flag, the line in h is removed
    // and named through {h}, and a new credit of 10 restores the balance.
    edited[0].dissolveMatch = true;
    edited.removeAt(1);
    edited << line(c, 0, 10);
    const auto run = [&]() -> bool {
        switch (operation) {
        case 0:
            // Number 1 is taken by voucher 1, so the run includes the search for a free number as
            // well as the insertion.
            return SaveVoucher(b.db(), header(1), {line(a, 5, 0), line(c, 0, 5)}, true, {}, Period).ok;
        case 1:
            return SaveVoucher(b.db(), header(1, SanadDefinitive, v1.id), edited, true, {h}, Period).ok;
        case 2:
            return DeleteVoucher(b.db(), v1.id).ok;
        default:
            return Del_SND(b.db(), 4, 30).ok;
        }
    };

    const QStringList before = b.all();
    // Runs the operation again and again with the fault one statement further on. The captured ids
    // stay valid because a failed run must have restored the rows.
    const int statements = FailEachStatement(
        [&](StatementFault &fault) {
            const bool ok = fault.during(run);
            // The fault lay beyond the last statement, so this run was undisturbed and has to
            // succeed.
            if (!fault.reached()) {
                QVERIFY(ok);
                return;
            }
            QVERIFY2(!ok, "a save reported success although a statement failed");
            QVERIFY2(b.all() == before, fault.where());
        },
        99);
    QVERIFY(statements >= 3); // the operation ran several statements, each failed once above
    // Shows that the undisturbed run did write. An operation that changed nothing would pass all
    // the comparisons above.
    QVERIFY(b.all() != before);
}

void tst_VouchersEngine::twoConnectionsGetDifferentNumbers()
{
    Books b;
    QVERIFY(b.ok);
    const QList<VoucherLine> lines = {line(b.accounts[0], 10, 0), line(b.accounts[1], 0, 10)};
    // A copy of the settings, so the thread does not have to touch the first Database object to
    // open its own connection.
    const ConnectionSettings settings = b.db().settings();

    VoucherSave mine, theirs;
    {
        // The outer transaction stays open after the save, so number 1 is used but not yet visible
        // to the other connection. That is the moment in which both could choose the same number.
        Transaction tx(b.db());
        QVERIFY(tx.isActive());
        mine = SaveVoucher(b.db(), header(1), lines, true, {}, Period);
        QVERIFY(mine.ok);
        std::thread other([&] {
            // A Qt SQL connection may be used only in the thread that created it, so the second
            // one is opened inside the thread. If opening fails, theirs keeps its default and the
            // check after the join reports it.
            Database second(QStringLiteral("second_workstation"));
            if (second.open(settings))
                theirs = SaveVoucher(second, header(1), lines, true, {}, Period);
        });
        if (settings.dialect == Dialect::PostgreSQL) {
            // Hold the number until the other save waits on it.
            for (int i = 0; i < 500; ++i) {
                // A lock request that is not granted shows that the other save has arrived and is
                // waiting. The loop looks up to 500 times at 10 ms, about 5 seconds, and then goes
                // on regardless.
                if (b.count(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")) > 0)
                    break;
                QThread::msleep(10);
            }
        }
        // The commit has to come before the join: the other save may be waiting for this
        // transaction, and joining first would leave both waiting for each other.
        QVERIFY(tx.commit());
        // After the join the thread no longer writes to theirs, so it can be read without a lock.
        other.join();
    }
    QVERIFY2(theirs.ok, qPrintable(theirs.failure.error.text()));
    QCOMPARE(mine.code, 1);
    QCOMPARE(theirs.code, 2);
    QVERIFY(theirs.renumbered);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(DISTINCT Code_S) FROM Sanad")), 2);
}

void tst_VouchersEngine::randomSequenceKeepsInvariants()
{
    Books b;
    QVERIFY(b.ok);
    // A fixed seed makes a failing sequence come back on the next run, so it can be traced step by
    // step.
    QRandomGenerator rnd(20260517);
    QList<qint64> vouchers;
    qint64 nextDocument = 1;
    // Makes one to four debits of 1 to 1000 and a single credit for their sum. For an unbalanced
    // voucher the credit is 1 too high, the smallest difference a save must notice.
    const auto randomLines = [&](bool balanced) {
        QList<VoucherLine> lines;
        const int n = 1 + int(rnd.bounded(4));
        qint64 sum = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 amount = 1 + rnd.bounded(1000);
            lines << line(b.accounts[int(rnd.bounded(3))], amount, 0);
            sum += amount;
        }
        lines << line(b.accounts[int(rnd.bounded(3))], 0, balanced ? sum : sum + 1);
        return lines;
    };
    for (int step = 0; step < 150; ++step) {
        const int op = int(rnd.bounded(6));
        const int state = 1 + int(rnd.bounded(3));
        if (op == 0 || vouchers.isEmpty()) {
            // Numbers from 1 to 20 clash often over 150 steps, which exercises renumbering. About
            // three in four vouchers balance; the others are refused unless they are temporary.
            const VoucherSave s = SaveVoucher(b.db(), header(1 + rnd.bounded(20), state),
                                              randomLines(rnd.bounded(4) > 0), true, {}, Period);
            // A refusal is a valid outcome here. The voucher is just not remembered, and the rules
            // below are checked all the same.
            if (s.ok)
                vouchers << s.id;
        } else {
            const qint64 v = vouchers.at(int(rnd.bounded(vouchers.size())));
            // The current number is read from the database, as the save may have given another
            // than the one asked for; editing with a guessed number could be refused as taken.
            const qint64 code = b.count(QStringLiteral("SELECT Code_S FROM Sanad WHERE ID_S = ?"), {v});
            if (op == 1) {
                QList<VoucherLine> lines = b.load(v);
                QList<qint64> deleted;
                // The removed line's group goes into the list of groups to dissolve; for an
                // unmatched line that is 0, so the save must cope with a 0 in the list.
                if (!lines.isEmpty() && rnd.bounded(2)) {
                    deleted << lines.last().matchGroup;
                    lines.removeLast();
                }
                if (!lines.isEmpty()) {
                    lines[0].dissolveMatch = rnd.bounded(2);
                    // Together with the credit of 1 added below this keeps the sums equal. If the
                    // last line was removed as well, the voucher is usually unbalanced and the
                    // save has to refuse it when it is not temporary.
                    lines[0].debit += 1;
                }
                lines << line(b.accounts[0], 0, 1);
                // The result is ignored, since permanent vouchers, document lines or the balance
                // may each lead to a refusal. What counts is that the rules below still hold.
                SaveVoucher(b.db(), header(code, state, v), lines, true, deleted, Period);
            } else if (op == 2) {
                if (DeleteVoucher(b.db(), v).ok)
                    vouchers.removeAll(v);
            } else if (op == 3) {
                // The matching window ties two unmatched lines.
                const DbResult one = Sql::first(b.db(),
                                                QStringLiteral("SELECT MIN(ID_SS), MAX(ID_SS) FROM SSanad "
                                                               "WHERE Mach IS NULL AND ID_S = ?"),
                                                {v});
                // MIN and MAX over no rows still return one row, filled with nulls, hence the null
                // test. Equal values mean a single unmatched line, which has no partner.
                if (one.found && !one.isNull(0) && one.toInt(0) != one.toInt(1)) {
                    const qint64 g = b.group();
                    b.match(one.toInt(0), g);
                    b.match(one.toInt(1), g);
                }
            } else if (op == 4) {
                // Each posting gets a document number of its own, so a later Del_SND removes one
                // posting and not several.
                const qint64 doc = nextDocument++;
                AddSanadLinePair(b.db(), v, 30, QStringLiteral("doc"), doc, {b.accounts[1], 0, 0, 0, 9, 0},
                                 {b.accounts[2], 0, 0, 0, 0, 9});
                // Setting half of these vouchers back to temporary keeps enough of them open to
                // edits and deletion. Lowering the state cannot break the balance rule, which
                // looks at states above 1.
                if (rnd.bounded(2))
                    Sql::exec(b.db(), QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S = ?"), {v});
            } else {
                // Draws from 1 up to nextDocument, a number not handed out yet, so documents
                // without lines are met as well as posted ones.
                Del_SND(b.db(), 1 + rnd.bounded(nextDocument), 30);
                // Del_SND deletes a voucher that loses its last line, so the list is read again; a
                // stale id would send later steps to a voucher that is gone.
                vouchers.clear();
                Sql::forEach(b.db(), QStringLiteral("SELECT ID_S FROM Sanad"), {}, [&](const QSqlQuery &q) {
                    vouchers << q.value(0).toLongLong();
                    return true;
                });
            }
        }
        // The matching window never leaves a group without lines; the
        // vouchers' own writers must not either.
        QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad l WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Sanad s WHERE s.ID_S = l.ID_S)")),
                 0);
        // Looks for groups that no line refers to. Dissolving or deleting must remove the HS_Mach
        // row together with the last use of its number.
        QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM HS_Mach m WHERE NOT EXISTS "
                                        "(SELECT 1 FROM SSanad l WHERE l.Mach = m.Mach)")),
                 0);
        // A definitive or permanent voucher must have equal sums; COALESCE makes a voucher without
        // lines count as 0 instead of null, which would slip through the comparison.
        QCOMPARE(
            b.count(QStringLiteral("SELECT COUNT(*) FROM Sanad s WHERE s.BGN > 1 AND "
                                   "(SELECT COALESCE(SUM(Bed - Bes), 0) FROM SSanad l WHERE l.ID_S = s.ID_S) <> 0")),
            0);
        // The difference between all numbers and distinct ones is above 0 as soon as two vouchers
        // share a number.
        QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Code_S) FROM Sanad")), 0);
    }
}

void tst_VouchersEngine::names()
{
    QCOMPARE(Noe_Send(10), QStringLiteral("خزانه"));
    QCOMPARE(Noe_Send(38), QStringLiteral("انبار"));
    QCOMPARE(Noe_Send(67), QStringLiteral("بيمه"));
    QCOMPARE(Noe_Send(90), QStringLiteral("مالي"));
    // An issuer number without a name gives an empty string rather than the number itself, and so
    // does an unknown state below.
    QCOMPARE(Noe_Send(5), QString());
    QCOMPARE(Noe_Sanad(2), QStringLiteral("قطعي"));
    QCOMPARE(Noe_Sanad(9), QString());
}

void tst_VouchersEngine::copiedLineIsHandMade()
{
    Books b;
    QVERIFY(b.ok);
    const qint64 a = b.accounts[0], c = b.accounts[1];
    const VoucherSave v = SaveVoucher(b.db(), header(1), {line(a, 10, 0), line(c, 0, 10)}, true, {}, Period);
    // The voucher now has four lines: two by hand at positions 0 and 1, and the document's debit
    // and credit of 4 at positions 2 and 3.
    QVERIFY(AddSanadLinePair(b.db(), v.id, 30, QStringLiteral("doc"), 6, {a, 0, 0, 0, 4, 0}, {c, 0, 0, 0, 0, 4}).ok);
    const qint64 g = b.group();
    const QList<qint64> ids = b.lineIds(v.id);
    b.match(ids[2], g);
    b.match(ids[0], g);

    // The posted, matched line copied and saved: the copy belongs to no
    // document, so removing the document leaves it, and it is not matched.
    QList<VoucherLine> lines = b.load(v.id);
    // The source line carries an issuer, a document and a match group. The copy keeps account and
    // amount but must drop all three, or the save would see another line of document 6.
    const VoucherLine copy = CopiedLine(lines[2]);
    QCOMPARE(copy.accountId, a);
    QCOMPARE(copy.debit, 4);
    // The added credit of 4 offsets the copied debit, as the voucher is saved as definitive.
    lines << copy << line(c, 0, 4);
    QVERIFY(SaveVoucher(b.db(), header(1, SanadDefinitive, v.id), lines, true, {}, Period).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ? AND Source = 90 AND ID_SA IS NULL "
                                    "AND Mach IS NULL AND Bed = 4"),
                     {v.id}),
             1);
    // Still two lines: the original stays matched through the save, and the copy has not joined
    // its group.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE Mach = ?"), {g}), 2);
    QVERIFY(Del_SND(b.db(), 6, 30).ok);
    // Six lines were stored and the document takes its two away. The copy and its counter line
    // stay along with the first two.
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S = ?"), {v.id}), 4);
}

// A description is written over its row, or as a new one when its row is
// gone; a delete removes that row alone.
void tst_VouchersEngine::readyDescriptions()
{
    Books b;
    QVERIFY(b.ok);
    const auto texts = [&] { return b.rows(QStringLiteral("H_TSHarh"), QStringLiteral("ID_HSH")); };
    // Id 0 asks for a new row, so two saves with 0 give two rows.
    QVERIFY(SaveReadyDescription(b.db(), 0, QStringLiteral("بابت خريد")).ok);
    QVERIFY(SaveReadyDescription(b.db(), 0, QStringLiteral("بابت فروش")).ok);
    const qint64 first = b.count(QStringLiteral("SELECT MIN(ID_HSH) FROM H_TSHarh"));
    // An id that exists is written over, so the number of rows does not grow here.
    QVERIFY(SaveReadyDescription(b.db(), first, QStringLiteral("بابت اجاره")).ok);
    // No row has this id, as if another user had deleted it in the meantime. The text is kept as a
    // new row instead of being lost, which makes three in all.
    QVERIFY(SaveReadyDescription(b.db(), first + 100, QStringLiteral("بابت حمل")).ok);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM H_TSHarh")), 3);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM H_TSHarh WHERE ID_HSH = ? AND Sharh_HSH = ?"),
                     {first, QStringLiteral("بابت اجاره")}),
             1);
    QVERIFY(DeleteReadyDescription(b.db(), first).ok);
    // Deleting one of three rows leaves the other two, including the one saved under the id that
    // was not found.
    QCOMPARE(texts().size(), 2);
    QCOMPARE(b.count(QStringLiteral("SELECT COUNT(*) FROM H_TSHarh WHERE ID_HSH = ?"), {first}), 0);
}

// Runs under QCoreApplication, so no display is needed. The Q_OBJECT class is defined in this
// source file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(tst_VouchersEngine)
#include "tst_vouchers_engine.moc"
