// Every voucher line carries its voucher's state and date (the balances read
// the lines alone): after each road that writes vouchers or lines, no line
// may differ from its voucher, and a database upgraded with lines already
// stored gets them filled in.
#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// Bounds of the book's period, handed to the saves, the copy and the merge below; the dates they
// write lie inside it.
const PeriodDates Period{QStringLiteral("1390/01/01"), QStringLiteral("1390/12/29")};
constexpr int DocSource = 10;

// Lines whose state or date is not their voucher's, as "ID_SS:BGN_SS:Date_SS".
QStringList differingLines(Database &db)
{
    // The two NULL tests are needed because a comparison with NULL is not true in SQL: a line
    // whose state was left unfilled would otherwise drop out of the result and look correct.
    QStringList out;
    Sql::forEach(
        db,
        QStringLiteral("SELECT l.ID_SS, l.BGN_SS, l.Date_SS FROM SSanad l JOIN Sanad s ON s.ID_S = l.ID_S "
                       "WHERE l.BGN_SS IS NULL OR l.Date_SS IS NULL OR l.BGN_SS <> s.BGN OR "
                       "l.Date_SS <> s.Date_S ORDER BY l.ID_SS"),
        {}, [&](const QSqlQuery &q) {
            out << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
            return true;
        });
    return out;
}

// States of the lines as "BGN_SS|Date_SS" of each voucher number.
QStringList lineStates(Database &db)
{
    // Ordering by voucher number and then line id makes the list comparable with a written one. A
    // voucher appears once per line, so one without lines leaves no trace here. An entry begins
    // with the number, as in "1|2|1390/02/01".
    QStringList out;
    Sql::forEach(
        db,
        QStringLiteral("SELECT s.Code_S, l.BGN_SS, l.Date_SS FROM SSanad l JOIN Sanad s ON s.ID_S = l.ID_S "
                       "ORDER BY s.Code_S, l.ID_SS"),
        {}, [&](const QSqlQuery &q) {
            out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
            return true;
        });
    return out;
}

// Two leaf accounts, a fake document table whose documents post a debit and
// a credit line, and two hand-made vouchers: 1 definitive, 2 temporary.
struct Book
{
    TestDatabase t;
    bool ok = false;
    qint64 a = 0, b = 0;
    qint64 v1 = 0, v2 = 0;

    // The steps fold their outcome into ok, which a test must check before it uses the book. The
    // chart has to exist before the writer and the vouchers, since both need the ids in a and b.
    Book()
    {
        ok = t.isOpen() && BuildSchema(db(), SchemaKind::Period);
        BookBuilder chart(db());
        chart.level(1, 2, QStringLiteral("k"));
        a = chart.account(QString(), QStringLiteral("11"), 1, QStringLiteral("11"));
        b = chart.account(QString(), QStringLiteral("12"), 1, QStringLiteral("12"));
        ok = ok && chart.ok() &&
             Sql::exec(db(), QStringLiteral("CREATE TABLE FakeDoc (ID_FD INTEGER NOT NULL PRIMARY KEY, "
                                            "Amount BIGINT NOT NULL)"))
                 .ok;
        const qint64 debit = a, credit = b;
        // The engine calls this back while posting: it reads the amount stored under the
        // document's id and writes it twice, 300 becoming a debit of 300 on the first account and
        // a credit of 300 on the second. The credit is tried after a successful debit, and a
        // failed result goes back to the engine unchanged.
        RegisterLineWriter(DocSource, [debit, credit](Database &db, const PostingContext &c) {
            const DbResult doc =
                Sql::first(db, QStringLiteral("SELECT Amount FROM FakeDoc WHERE ID_FD = ?"), {c.documentId});
            if (!doc || !doc.found)
                return doc;
            DbResult r = AddSanadLine(db, c, {debit, 0, 0, 0, doc.toInt(), 0}, c.lineText);
            return r ? AddSanadLine(db, c, {credit, 0, 0, 0, 0, doc.toInt()}, c.lineText) : r;
        });
        v1 = voucher(1, QStringLiteral("1390/02/01"), SanadDefinitive);
        v2 = voucher(2, QStringLiteral("1390/02/05"), SanadTemporary);
        ok = ok && v1 > 0 && v2 > 0;
    }
    // The registration names a source and no database, so it would outlive this book and its
    // accounts if it were not withdrawn here.
    ~Book() { UnregisterLineWriter({DocSource, 0}); }
    Database &db() { return t.db(); }

    VoucherHeader header(qint64 id, qint64 code, const QString &date, int state)
    {
        VoucherHeader h;
        h.id = id;
        h.code = code;
        h.date = date;
        h.description = QStringLiteral("دستي");
        h.userId = 1;
        h.state = state;
        return h;
    }
    qint64 voucher(qint64 code, const QString &date, int state)
    {
        VoucherLine d, c;
        d.accountId = a;
        d.debit = 700;
        c.accountId = b;
        c.credit = 700;
        return SaveVoucher(db(), header(0, code, date, state), {d, c}, true, {}, Period).id;
    }
    // Follows the order of a document save: the voucher is chosen before the transaction opens,
    // then the document row and its lines are written inside it, so that they stand or fall
    // together. The document's date, 1390/03/10, differs from that of both vouchers, which shows
    // whether a line takes its voucher's date.
    PostingResult post(qint64 doc, qint64 amount, const AutoSanadChooser &chooser)
    {
        PostingRequest req;
        req.kind = {DocSource, 0};
        req.documentId = doc;
        req.documentDate = QStringLiteral("1390/03/10");
        req.headerText = QStringLiteral("سند اتومات");
        req.lineText = QStringLiteral("سند ") + QString::number(doc);
        req.userId = 1;
        const AutoSanadChoice choice = ChooseAutoSanad(db(), AskFor(req), chooser);
        Transaction tx(db());
        PostingResult r;
        // A document may be posted twice, as in the move road, so the second write changes the
        // stored row instead of failing on its key.
        if (!Sql::exec(db(),
                       QStringLiteral("INSERT INTO FakeDoc (ID_FD, Amount) VALUES (?, ?) "
                                      "ON CONFLICT (ID_FD) DO UPDATE SET Amount = excluded.Amount"),
                       {doc, amount}))
            return r;
        r = PostDocument(db(), req, choice);
        // A commit that fails turns the result into a failure; when the posting itself failed, the
        // commit is skipped.
        if (r && !tx.commit())
            r.ok = false;
        return r;
    }
};

} // namespace

class tst_line_state : public QObject
{
    Q_OBJECT

private slots:
    void everyRoadKeepsLinesWithTheirVoucher_data();
    void everyRoadKeepsLinesWithTheirVoucher();
    void upgradeFillsStoredLines();
};

void tst_line_state::everyRoadKeepsLinesWithTheirVoucher_data()
{
    QTest::addColumn<QString>("road");
    // The states and dates the lines must hold afterwards ("number|state|date").
    QTest::addColumn<QStringList>("expected");
    const QString v1 = QStringLiteral("1|2|1390/02/01"), v2 = QStringLiteral("2|1|1390/02/05");
    QTest::newRow("voucher's state and date changed")
        << "header" << QStringList{v1, v1, "2|2|1390/02/07", "2|2|1390/02/07"};
    // Voucher 1 ends with its own two lines and two of the document. All four show state 1,
    // because posting reopens the voucher, and date 1390/02/01 instead of the document's.
    QTest::newRow("document posted into a definitive voucher")
        << "post into 1" << QStringList{"1|1|1390/02/01", "1|1|1390/02/01", "1|1|1390/02/01", "1|1|1390/02/01", v2, v2};
    QTest::newRow("document moved, the voucher it left goes temporary")
        << "move" << QStringList{"1|1|1390/02/01", "1|1|1390/02/01", v2, v2, v2, v2};
    QTest::newRow("document's lines removed") << "remove" << QStringList{"1|1|1390/02/01", "1|1|1390/02/01", v2, v2};
    QTest::newRow("temporary vouchers made definitive")
        << "finalise" << QStringList{v1, v1, "2|2|1390/02/05", "2|2|1390/02/05"};
    QTest::newRow("voucher copied") << "copy" << QStringList{v1, v1, v2, v2, "3|1|1390/04/01", "3|1|1390/04/01"};
    // Both originals are gone from the list: their four lines now stand under number 4, with the
    // state and date of the merged voucher.
    QTest::newRow("vouchers merged") << "merge"
                                     << QStringList{"4|2|1390/04/02", "4|2|1390/04/02", "4|2|1390/04/02",
                                                    "4|2|1390/04/02"};
}

void tst_line_state::everyRoadKeepsLinesWithTheirVoucher()
{
    QFETCH(QString, road);
    QFETCH(QStringList, expected);
    Book b;
    QVERIFY(b.ok);
    // Checked first, so a difference found after the road cannot come from the fixture's own
    // saves.
    QCOMPARE(differingLines(b.db()), QStringList());

    if (road == QLatin1String("header")) {
        // An empty line list with the flag false changes the header and leaves the stored lines:
        // the expected rows still hold two lines for voucher 2, now with the new state and date.
        const VoucherSave s = SaveVoucher(b.db(), b.header(b.v2, 2, QStringLiteral("1390/02/07"), SanadDefinitive), {},
                                          false, {}, Period);
        QVERIFY(s.ok);
    } else if (road == QLatin1String("post into 1")) {
        QVERIFY(b.post(5, 300, IntoVoucherChooser(b.v1)).ok);
    } else if (road == QLatin1String("move") || road == QLatin1String("remove")) {
        // Posting turns voucher 1 temporary; without the save that follows, its later drop to
        // temporary would prove nothing.
        QVERIFY(b.post(5, 300, IntoVoucherChooser(b.v1)).ok);
        // The voucher holding the document is made definitive again by hand.
        QVERIFY(
            SaveVoucher(b.db(), b.header(b.v1, 1, QStringLiteral("1390/02/01"), SanadDefinitive), {}, false, {}, Period)
                .ok);
        if (road == QLatin1String("move"))
            QVERIFY(b.post(5, 300, IntoVoucherChooser(b.v2)).ok);
        else
            QVERIFY(Del_SND(b.db(), 5, DocSource).ok);
    } else if (road == QLatin1String("finalise")) {
        QVERIFY(FinalizeTempAsnad(b.db()).ok);
    } else if (road == QLatin1String("copy")) {
        QVERIFY(Copy_Sanad(b.db(), 1, 3, QStringLiteral("1390/04/01"), QStringLiteral("رونوشت"), 1, Period).ok);
    } else if (road == QLatin1String("merge")) {
        QVERIFY(MergeVouchers(b.db(), {b.v1, b.v2}, 4, QStringLiteral("1390/04/02"), QStringLiteral("ادغام"), 1, Period)
                    .ok);
    }
    // Both checks are needed: the first would pass if voucher and lines were wrong in the same
    // way, the second compares them with written values.
    QCOMPARE(differingLines(b.db()), QStringList());
    QCOMPARE(lineStates(b.db()), expected);
}

void tst_line_state::upgradeFillsStoredLines()
{
    // A period made before the lines carried their voucher's state: the
    // upgrade fills in every stored line.
    TestDatabase t;
    QVERIFY(t.isOpen());
    // The dates are compared as text, which gives the order of time because year, month and day
    // have fixed widths. Steps that run every time are kept whatever their date.
    QList<UpgradeStep> before;
    for (const UpgradeStep &s : UpgradeCatalogue())
        if (s.runsEveryTime() || s.date < QLatin1String("1391/06/20"))
            before << s;
    UpgradeOptions old;
    old.catalogue = before;
    QString error;
    QVERIFY2(LoadTemplateSchema(t.db(), SchemaKind::Period, &error), qPrintable(error));
    QCOMPARE(Update_DB(t.db(), SchemaKind::Period, old), UpgradeResult::Upgraded);
    // As an older program left it: the lines without the two columns.
    for (const char *sql : {"DROP VIEW TrZ_Kol", "DROP INDEX IX_SSanad_Posted", "ALTER TABLE SSanad DROP COLUMN BGN_SS",
                            "ALTER TABLE SSanad DROP COLUMN Date_SS"})
        QVERIFY2(Sql::exec(t.db(), QString::fromLatin1(sql)), sql);
    // Makes sure the upgrade really has a column to add; a schema that still had it would pass the
    // test without any filling.
    QVERIFY(!t.db().columnExists(QStringLiteral("SSanad"), QStringLiteral("BGN_SS")));
    QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO H_Sath (ID_ST, Code_ST, Name_ST, Len_ST, Color_ST) "
                                             "VALUES (1, 1, 'k', 1, 0)")));
    QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO Norek (ID_H, Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                             "VALUES (1, '1', '1', 'a', '', 1)")));
    QVERIFY(
        Sql::exec(t.db(), QStringLiteral("INSERT INTO Sanad (ID_S, Code_S, Date_S, BGN) VALUES (1, 1, '1390/01/02', "
                                         "3), (2, 2, '1390/05/06', 1)")));
    // The lines alternate between vouchers 1, 2 and 1, so the fill has to follow each line's own
    // ID_S. One of them is a debit, of 5, which the trial balance view must show later.
    QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Bed, Bes) VALUES (1, 1, 5, 0), "
                                             "(2, 1, 0, 5), (1, 1, 0, 5)")));

    QCOMPARE(Update_DB(t.db(), SchemaKind::Period), UpgradeResult::Upgraded);
    QCOMPARE(differingLines(t.db()), QStringList());
    // The view of the general trial balance is there again, over the lines.
    QCOMPARE(Sql::first(t.db(), QStringLiteral("SELECT Bed FROM TrZ_Kol WHERE Code_H = '1'")).toInt(), 5);
    // Voucher 1's two lines come first, though they were stored first and third; states 3 and 1
    // are both carried over as they are.
    QCOMPARE(lineStates(t.db()), (QStringList{"1|3|1390/01/02", "1|3|1390/01/02", "2|1|1390/05/06"}));
}

QTEST_GUILESS_MAIN(tst_line_state)
#include "tst_line_state.moc"
