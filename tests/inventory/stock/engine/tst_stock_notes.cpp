#include "../../invoices/engine/MovementSumsCheck.h"
#include "StockFixture.h"
#include "support/StatementFault.h"

#include "core/Upgrade.h"
#include "inventory/stock/engine/Formulas.h"
#include "inventory/stock/engine/StockEngine.h"
#include "inventory/stock/engine/StockNotes.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"

// Stock notes on the test engine, over purchases of the raw materials: a
// conversion note and a production note (its lines from a formula) saved,
// posted, edited and deleted, with their lines, costs, voucher lines, stock
// and moving averages to the rial; numbers per kind; every refusal and every
// failed statement of a save leaving the book as it was.
class tst_stock_notes : public QObject
{
    Q_OBJECT
private:
    // Purchases: raw 10 at 1,000; m1 20 at 1,200; m2 10 at 800.
    static void stockUp(StockFixture &f);
    static StockNote conversion(StockFixture &f, qint64 number, double quantity, double waste);
    static StockNote production(StockFixture &f, qint64 number, double produced, const QList<FormulaItemRow> &lines);
    static NoteResult save(StockFixture &f, const StockNote &n, const AutoSanadChooser &chooser = NewVoucherChooser())
    {
        return SaveStockNote(f.db(), n, AskNoteVoucher(f.db(), n, chooser));
    }
    // The note's lines: item, direction, quantity, unit cost.
    static QStringList noteLines(StockFixture &f, qint64 id);
    // The note's voucher lines: account, project, debit, credit, in order.
    static QStringList voucherLines(StockFixture &f, qint64 id);
    static double stock(StockFixture &f, const char *item);
    static qint64 average(StockFixture &f, const char *item, const QString &date);
    static QStringList everything(StockFixture &f);

private slots:
    void initTestCase() { InstallStockEngine(); }
    void conversionAndProduction();
    void numbersPerKind();
    void refusalsLeaveNothing_data();
    void refusalsLeaveNothing();
    void failureAtEveryStatement_data();
    void failureAtEveryStatement();
    void listAndLoad();
    void sumsFollowEveryRoad_data();
    void sumsFollowEveryRoad();
    void costsKeepFourDecimals_data();
    void costsKeepFourDecimals();
    void noVoucherWithoutLines_data();
    void noVoucherWithoutLines();
    void productsAlreadySoldStay_data();
    void productsAlreadySoldStay();
    void loadFailsWithAnyRead();
};

void tst_stock_notes::stockUp(StockFixture &f)
{
    QVERIFY(f.purchase("raw", 10, 1000, QStringLiteral("1393/01/10")));
    QVERIFY(f.purchase("m1", 20, 1200, QStringLiteral("1393/01/10")));
    QVERIFY(f.purchase("m2", 10, 800, QStringLiteral("1393/01/10")));
}

StockNote tst_stock_notes::conversion(StockFixture &f, qint64 number, double quantity, double waste)
{
    // Raw weight 2: (quantity - waste) x 2 = p1 4 x 1 + p2 8 x 0.5 when
    // quantity - waste is 4.
    StockNote n;
    n.kind = ConversionNote;
    n.number = number;
    n.date = QStringLiteral("1393/02/01");
    n.description = QStringLiteral("برش");
    n.userId = 2;
    n.headItemId = f["raw"];
    n.headQuantity = quantity;
    n.waste = waste;
    n.headUnitWeight = 2;
    n.lines = {{f["p1"], 4, 1}, {f["p2"], 8, 0.5}};
    return n;
}

StockNote tst_stock_notes::production(StockFixture &f, qint64 number, double produced,
                                      const QList<FormulaItemRow> &lines)
{
    StockNote n;
    n.kind = ProductionNote;
    n.number = number;
    n.date = QStringLiteral("1393/02/05");
    n.description = QStringLiteral("مونتاژ");
    n.userId = 2;
    n.headItemId = f["prod"];
    n.headQuantity = produced;
    for (const FormulaItemRow &l : lines)
        n.lines.append({l.itemId, l.quantity, 1});
    return n;
}

QStringList tst_stock_notes::noteLines(StockFixture &f, qint64 id)
{
    QStringList out;
    Sql::forEach(f.db(),
                 QStringLiteral("SELECT ID_K, Noe_AH, Num_K, Price_M FROM A_HavaleS WHERE ID_AH = ? ORDER BY ID_SAH"),
                 {id}, [&](const QSqlQuery &q) {
                     QString name = f.items.key(q.value(0).toLongLong());
                     out << QStringLiteral("%1 %2 %3 %4")
                                .arg(name)
                                .arg(q.value(1).toInt())
                                .arg(q.value(2).toDouble())
                                .arg(q.value(3).toDouble());
                     return true;
                 });
    return out;
}

QStringList tst_stock_notes::voucherLines(StockFixture &f, qint64 id)
{
    QStringList out;
    Sql::forEach(f.db(),
                 QStringLiteral("SELECT ID_H, COALESCE(ID_Pr, 0), Bed, Bes, Sharh FROM SSanad WHERE Source = 38 "
                                "AND ID_SA = ? ORDER BY ID_SS"),
                 {id}, [&](const QSqlQuery &q) {
                     QString account = f.book.account.key(q.value(0).toLongLong());
                     out << QStringLiteral("%1 %2 %3 %4")
                                .arg(account)
                                .arg(q.value(1).toLongLong() ? QStringLiteral("P1") : QStringLiteral("-"))
                                .arg(q.value(2).toLongLong())
                                .arg(q.value(3).toLongLong());
                     return true;
                 });
    return out;
}

double tst_stock_notes::stock(StockFixture &f, const char *item)
{
    double q = -1;
    ItemStockOnHand(f.db(), f[item], &q);
    return q;
}

qint64 tst_stock_notes::average(StockFixture &f, const char *item, const QString &date)
{
    qint64 cost = -1;
    ItemAverageCost(f.db(), f[item], 0, date, &cost);
    return cost;
}

QStringList tst_stock_notes::everything(StockFixture &f)
{
    return f.rows(QStringLiteral("A_Havale"), QStringLiteral("ID_AH")) +
           f.rows(QStringLiteral("A_HavaleS"), QStringLiteral("ID_SAH")) +
           f.rows(QStringLiteral("Sanad"), QStringLiteral("ID_S")) +
           f.rows(QStringLiteral("SSanad"), QStringLiteral("ID_SS")) +
           f.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
           f.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
}

void tst_stock_notes::conversionAndProduction()
{
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);

    // Conversion: 5 raw out (1 of it waste) at 1,000; products by weight.
    NoteResult c = save(f, conversion(f, 1, 5, 1));
    QVERIFY2(c.ok, qPrintable(c.failure.error.text()));
    QCOMPARE(noteLines(f, c.id), (QStringList{"raw 1 5 1000", "p1 2 4 500", "p2 2 8 250"}));
    QCOMPARE(voucherLines(f, c.id),
             (QStringList{"10101 - 2000 0", "20101 P1 2000 0", "10102 - 1000 0", "10101 - 0 5000"}));
    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Code_AH FROM A_Havale WHERE ID_AH = ?"), {c.id}).value().toString(),
        QStringLiteral("11"));
    QCOMPARE(stock(f, "raw"), 5.0);
    QCOMPARE(stock(f, "p1"), 4.0);
    QCOMPARE(stock(f, "p2"), 8.0);
    QCOMPARE(average(f, "p1", QStringLiteral("1393/12/29")), qint64(500));
    QCOMPARE(average(f, "p2", QStringLiteral("1393/12/29")), qint64(250));
    QCOMPARE(average(f, "raw", QStringLiteral("1393/12/29")), qint64(1000));

    // Production of 4 from a formula of 2.5 m1 and 1.25 m2 a unit.
    Formula x;
    x.code = 1;
    x.date = QStringLiteral("1393/02/01");
    x.name = QStringLiteral("مونتاژ");
    x.lines = {{f["m1"], 2.5}, {f["m2"], 1.25}};
    QVERIFY(SaveFormula(f.db(), x, 0).ok);
    QList<FormulaItemRow> rows;
    QVERIFY(FormulaRows(f.db(), 1, &rows).ok);
    NoteResult p = save(f, production(f, 1, 4, ExpandFormula(rows, 4)));
    QVERIFY2(p.ok, qPrintable(p.failure.error.text()));
    QCOMPARE(noteLines(f, p.id), (QStringList{"m1 1 10 1200", "m2 1 5 800", "prod 2 4 4000"}));
    QCOMPARE(voucherLines(f, p.id), (QStringList{"10101 - 16000 0", "20101 P1 0 4000", "10101 - 0 12000"}));
    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Code_AH FROM A_Havale WHERE ID_AH = ?"), {p.id}).value().toString(),
        QStringLiteral("21"));
    QCOMPARE(stock(f, "m1"), 10.0);
    QCOMPARE(stock(f, "m2"), 5.0);
    QCOMPARE(stock(f, "prod"), 4.0);
    QCOMPARE(average(f, "prod", QStringLiteral("1393/12/29")), qint64(4000));
    QVERIFY(c.posting.voucherId != p.posting.voucherId);
    QCOMPARE(f.linesOffTheirDate(), 0);

    // Edits: the conversion takes 6 with 2 waste (the held 5 count as
    // available) two days later, posted into the voucher it stands in; the
    // production makes 5 from 10 m1 alone.
    StockNote ce = conversion(f, 1, 6, 2);
    ce.id = c.id;
    ce.date = QStringLiteral("1393/02/03");
    c = save(f, ce, KeepVoucherChooser());
    QVERIFY2(c.ok, qPrintable(c.failure.error.text()));
    QCOMPARE(noteLines(f, c.id), (QStringList{"raw 1 6 1000", "p1 2 4 500", "p2 2 8 250"}));
    QCOMPARE(voucherLines(f, c.id),
             (QStringList{"10101 - 2000 0", "20101 P1 2000 0", "10102 - 2000 0", "10101 - 0 6000"}));
    QCOMPARE(stock(f, "raw"), 4.0);
    StockNote pe = production(f, 1, 5, {{f["m1"], QString(), QString(), QString(), 10}});
    pe.id = p.id;
    p = save(f, pe, KeepVoucherChooser());
    QVERIFY2(p.ok, qPrintable(p.failure.error.text()));
    QCOMPARE(noteLines(f, p.id), (QStringList{"m1 1 10 1200", "prod 2 5 2400"}));
    QCOMPARE(voucherLines(f, p.id), (QStringList{"10101 - 12000 0", "10101 - 0 12000"}));
    QCOMPARE(stock(f, "m2"), 10.0);
    QCOMPARE(stock(f, "prod"), 5.0);
    QCOMPARE(average(f, "prod", QStringLiteral("1393/12/29")), qint64(2400));
    QCOMPARE(f.linesOffTheirDate(), 0);

    // Deletes take the lines and the voucher lines; the stock is the
    // purchases' again.
    QVERIFY(DeleteStockNote(f.db(), c.id).ok);
    QVERIFY(DeleteStockNote(f.db(), p.id).ok);
    QCOMPARE(noteLines(f, c.id), QStringList());
    QCOMPARE(voucherLines(f, c.id), QStringList());
    QCOMPARE(voucherLines(f, p.id), QStringList());
    QCOMPARE(stock(f, "raw"), 10.0);
    QCOMPARE(stock(f, "m1"), 20.0);
    QCOMPARE(stock(f, "p1"), 0.0);
    QCOMPARE(stock(f, "prod"), 0.0);
    QCOMPARE(DeleteStockNote(f.db(), c.id).refusal, NoteRefusal::NotFound);
}

void tst_stock_notes::numbersPerKind()
{
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);
    QVERIFY(f.purchase("raw", 40, 1000, QStringLiteral("1393/01/10")));
    QCOMPARE(ProposeNoteNumber(f.db(), ConversionNote).toLongLong(), qint64(1));
    QCOMPARE(ProposeNoteNumber(f.db(), ProductionNote).toLongLong(), qint64(1));
    const QList<QPair<qint64, qint64>> steps{{9, 10}, {99, 100}, {999, 1000}, {1000, 1001}};
    for (const auto &s : steps) {
        const NoteResult r = save(f, conversion(f, s.first, 5, 1));
        QVERIFY2(r.ok, qPrintable(QString::number(s.first)));
        QCOMPARE(ProposeNoteNumber(f.db(), ConversionNote).toLongLong(), s.second);
        QCOMPARE(ProposeNoteNumber(f.db(), ProductionNote).toLongLong(), qint64(1));
    }
    QCOMPARE(f.rows(QStringLiteral("A_Havale WHERE Num_AH = 1000"), QStringLiteral("ID_AH")).first().section('|', 1, 1),
             QStringLiteral("11000"));
    // A repeated number of the same kind is refused; the other kind may
    // have it.
    const QStringList before = everything(f);
    QCOMPARE(save(f, conversion(f, 99, 5, 1)).refusal, NoteRefusal::NumberTaken);
    QCOMPARE(everything(f), before);
    QVERIFY(save(f, production(f, 99, 1, {{f["m1"], QString(), QString(), QString(), 1}})).ok);
    // Renumbering onto a taken number is refused too.
    const NoteResult other = save(f, conversion(f, 5, 5, 1));
    QVERIFY(other.ok);
    StockNote renumbered = conversion(f, 9, 5, 1);
    renumbered.id = other.id;
    QCOMPARE(save(f, renumbered, KeepVoucherChooser()).refusal, NoteRefusal::NumberTaken);
}

void tst_stock_notes::refusalsLeaveNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<NoteRefusal>("refusal");
    QTest::newRow("raw item unknown") << 1 << "unknown raw" << NoteRefusal::NoItem;
    QTest::newRow("raw weight 0") << 1 << "weight 0" << NoteRefusal::BadWeight;
    QTest::newRow("unbalanced") << 1 << "unbalanced" << NoteRefusal::Unbalanced;
    QTest::newRow("repeated product") << 1 << "repeated" << NoteRefusal::RepeatedItem;
    QTest::newRow("raw above stock") << 1 << "above stock" << NoteRefusal::OverStock;
    QTest::newRow("no voucher chosen") << 1 << "no voucher" << NoteRefusal::NotChosen;
    QTest::newRow("permanent voucher") << 1 << "permanent" << NoteRefusal::Permanent;
    // Two lines of m1, each under its stock of 20, 22 together.
    QTest::newRow("material lines summed") << 2 << "summed" << NoteRefusal::OverStock;
    QTest::newRow("formula lines checked") << 2 << "formula" << NoteRefusal::OverStock;
    QTest::newRow("produced item unknown") << 2 << "unknown produced" << NoteRefusal::NoItem;
    QTest::newRow("product's warehouse without an inventory account")
        << 1 << "unset inventory B" << NoteRefusal::NoInventoryAccount;
    QTest::newRow("raw material's warehouse without a waste account")
        << 1 << "unset waste A" << NoteRefusal::NoWasteAccount;
    QTest::newRow("material's warehouse without an inventory account")
        << 2 << "unset inventory A" << NoteRefusal::NoInventoryAccount;
}

void tst_stock_notes::refusalsLeaveNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, change);
    QFETCH(NoteRefusal, refusal);
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);
    // A stored note of each kind, for the edits.
    const NoteResult c = save(f, conversion(f, 1, 5, 1));
    QVERIFY(c.ok);
    const NoteResult p = save(f, production(f, 1, 1, {{f["m1"], QString(), QString(), QString(), 2}}));
    QVERIFY(p.ok);
    StockNote n =
        kind == 1 ? conversion(f, 2, 5, 1) : production(f, 2, 1, {{f["m1"], QString(), QString(), QString(), 1}});
    AutoSanadChooser chooser = NewVoucherChooser();
    if (change == QLatin1String("unknown raw") || change == QLatin1String("unknown produced"))
        n.headItemId = 999999;
    else if (change == QLatin1String("weight 0"))
        n.headUnitWeight = 0;
    else if (change == QLatin1String("unbalanced"))
        n.waste = 1.5;
    else if (change == QLatin1String("repeated"))
        n.lines = {{f["p1"], 4, 1}, {f["p1"], 4, 1}};
    else if (change == QLatin1String("above stock")) {
        // 5 left after the stored note: 6 is refused (4 + 2 waste).
        n = conversion(f, 2, 6, 2);
    } else if (change == QLatin1String("no voucher"))
        chooser = [](const AutoSanadProposal &) { return AutoSanadChoice{}; };
    else if (change == QLatin1String("permanent")) {
        n = conversion(f, 1, 5, 1);
        n.id = c.id;
        QVERIFY(Sql::exec(f.db(), QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S = ?"), {c.posting.voucherId}).ok);
        chooser = KeepVoucherChooser();
    } else if (change.startsWith(QLatin1String("unset "))) {
        const bool waste = change.contains(QLatin1String("waste"));
        const qint64 account = waste ? f.wasteA : change.endsWith(QLatin1Char('B')) ? f.inventoryB : f.inventoryA;
        QVERIFY(Sql::exec(f.db(),
                          waste ? QStringLiteral("UPDATE A_TAnbar SET ID_H_Zayeat = NULL WHERE ID_H_Zayeat = ?")
                                : QStringLiteral("UPDATE A_TAnbar SET ID_H_Kharid = NULL WHERE ID_H_Kharid = ?"),
                          {account})
                    .ok);
    } else if (change == QLatin1String("summed"))
        n.lines = {{f["m1"], 10, 1}, {f["m1"], 9, 1}}; // 19 of the 18 the stored note leaves
    else if (change == QLatin1String("formula")) {
        Formula x;
        x.code = 7;
        x.date = n.date;
        x.name = QStringLiteral("ف");
        x.lines = {{f["m2"], 3}};
        QVERIFY(SaveFormula(f.db(), x, 0).ok);
        QList<FormulaItemRow> rows;
        QVERIFY(FormulaRows(f.db(), 7, &rows).ok);
        n = production(f, 2, 4, ExpandFormula(rows, 4)); // 12 m2 of 10
    }
    const QStringList before = everything(f);
    const NoteResult r = save(f, n, chooser);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(everything(f), before);
}

void tst_stock_notes::failureAtEveryStatement_data()
{
    QTest::addColumn<int>("action"); // 0 new conversion, 1 edit of it, 2 new production, 3 delete
    QTest::newRow("new conversion") << 0;
    QTest::newRow("edited conversion") << 1;
    QTest::newRow("new production") << 2;
    QTest::newRow("delete") << 3;
}

void tst_stock_notes::failureAtEveryStatement()
{
    QFETCH(int, action);
    const int statements = FailEachStatement([&](StatementFault &fault) {
        StockFixture f;
        QVERIFY(f.ok);
        stockUp(f);
        StockNote note = action == 2 ? production(f, 1, 2,
                                                  {{f["m1"], QString(), QString(), QString(), 3},
                                                   {f["m2"], QString(), QString(), QString(), 1}})
                                     : conversion(f, 1, 5, 1);
        if (action == 1 || action == 3) {
            const NoteResult first = save(f, note);
            QVERIFY(first.ok);
            note = conversion(f, 3, 6, 2);
            note.lines.removeLast();
            note.lines.first().quantity = 8;
            note.id = first.id;
        }
        const QStringList before = everything(f);
        const AutoSanadChoice choice = AskNoteVoucher(f.db(), note, NewVoucherChooser());
        const NoteResult r = fault.during(
            [&] { return action == 3 ? DeleteStockNote(f.db(), note.id) : SaveStockNote(f.db(), note, choice); });
        if (!fault.reached()) {
            QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        QCOMPARE(r.refusal, NoteRefusal::DatabaseError);
        QCOMPARE(everything(f), before);
    });
    QVERIFY(statements >= 4);
}

void tst_stock_notes::listAndLoad()
{
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);
    const NoteResult c = save(f, conversion(f, 12, 5, 1));
    QVERIFY(c.ok);
    QList<NoteListRow> rows;
    QVERIFY(ListStockNotes(f.db(), ConversionNote, QStringLiteral("12"), &rows).ok);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().code, QStringLiteral("112"));
    QCOMPARE(rows.first().number, qint64(12));
    rows.clear();
    // The search is a bound value: a quote finds nothing and breaks nothing.
    QVERIFY(ListStockNotes(f.db(), ConversionNote, QStringLiteral("x' OR '1'='1"), &rows).ok);
    QCOMPARE(rows.size(), 0);
    // Typed in Persian digits it is the same number; "%" is itself.
    QVERIFY(ListStockNotes(f.db(), ConversionNote, QStringLiteral("۱۲"), &rows).ok);
    QCOMPARE(rows.size(), 1);
    rows.clear();
    QVERIFY(ListStockNotes(f.db(), ConversionNote, QStringLiteral("%"), &rows).ok);
    QCOMPARE(rows.size(), 0);
    QVERIFY(ListStockNotes(f.db(), ProductionNote, QString(), &rows).ok);
    QCOMPARE(rows.size(), 0);

    const LoadedNote l = LoadStockNote(f.db(), c.id);
    QVERIFY(l.found);
    QCOMPARE(l.note.number, qint64(12));
    QCOMPARE(l.head.itemId, f["raw"]);
    QCOMPARE(l.note.headUnitWeight, 2.0);
    QCOMPARE(l.rows.size(), 2);
    // The balance is computed again from what was stored.
    QVERIFY(ConversionWeights(l.note).balanced());
    QVERIFY(!l.permanent);
    QVERIFY(l.voucherCode > 0);
}

// A note saved, edited (its quantities, or its date into another month) or
// deleted leaves the movement sums as a rebuild from the lines makes them,
// and the figures read from them equal the lines' own.
void tst_stock_notes::sumsFollowEveryRoad_data()
{
    QTest::addColumn<QString>("road");
    for (const char *road : {"saved", "edited: quantities", "edited: date into another month", "deleted"})
        QTest::newRow(road) << QString::fromLatin1(road);
}

void tst_stock_notes::sumsFollowEveryRoad()
{
    QFETCH(QString, road);
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);
    StockNote n = conversion(f, 1, 5, 1);
    if (road != QLatin1String("saved")) {
        const NoteResult r = save(f, n);
        QVERIFY(r.ok);
        n.id = r.id;
    }
    const auto sums = [&f] {
        return f.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
               f.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
    };
    const QStringList before = sums();
    if (road == QLatin1String("deleted")) {
        QVERIFY(DeleteStockNote(f.db(), n.id).ok);
    } else {
        if (road == QLatin1String("edited: quantities")) {
            n.headQuantity = 6; // (6 - 2) x 2 still makes the products' weight
            n.waste = 2;
        } else if (road == QLatin1String("edited: date into another month")) {
            n.date = QStringLiteral("1393/03/02");
        }
        QVERIFY(save(f, n).ok);
    }
    QVERIFY2(sums() != before, "the road changed no sum");
    QCOMPARE(MovementSumsDrift(f.db()), QString());
    const QList<qint64> items{f["raw"], f["p1"], f["p2"]};
    for (const char *date : {"1393/01/10", "1393/02/01", "1393/02/20", "1393/03/02"})
        QCOMPARE(SaleFiguresDrift(f.db(), items, 0, QLatin1String(date)), QString());
}

// A note's costs keep four decimals, so the stock is worth what the voucher
// posts, to half a rial: 16,000 rials produced into 2,999 units, and one
// raw unit of 1,001 rials converted into 3,000; also on a book made before
// the column held decimals, once upgraded.
void tst_stock_notes::costsKeepFourDecimals_data()
{
    QTest::addColumn<bool>("production");
    QTest::addColumn<bool>("olderBook");
    QTest::addColumn<double>("cost");
    QTest::addColumn<qint64>("posted");
    for (const bool older : {false, true}) {
        const char *book = older ? ", older book upgraded" : "";
        QTest::addRow("16,000 produced into 2,999%s", book) << true << older << 5.3351 << qint64(16000);
        QTest::addRow("1,001 converted into 3,000%s", book) << false << older << 0.3337 << qint64(1001);
    }
}

void tst_stock_notes::costsKeepFourDecimals()
{
    QFETCH(bool, production);
    QFETCH(bool, olderBook);
    QFETCH(double, cost);
    QFETCH(qint64, posted);
    StockFixture f;
    QVERIFY(f.ok);
    if (olderBook) {
        // As an older program left the period: whole-rial note costs.
        const QString views = QStringLiteral(
            "period/AN_Kartex_Pish.sql period/AN_H_Havale.sql period/A_NU_Havale.sql period/AN_KALA_RPT_SUM.sql");
        QString error;
        QVERIFY2(RunSchemaFiles(f.db(), QStringLiteral("period/Step_1391_06_25_Note_Costs.sql"), &error),
                 qPrintable(error));
        if (f.db().dialect() == Dialect::PostgreSQL)
            QVERIFY(Sql::exec(f.db(), QStringLiteral("ALTER TABLE A_HavaleS ALTER COLUMN Price_M TYPE BIGINT")));
        QVERIFY2(RunSchemaFiles(f.db(), views, &error), qPrintable(error));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("UPDATE Version SET Date_Up = '1391/06/24'")));
        QCOMPARE(Update_DB(f.db(), SchemaKind::Period), UpgradeResult::Upgraded);
    }
    StockNote n;
    if (production) {
        QVERIFY(f.purchase("m1", 16, 1000, QStringLiteral("1393/01/10")));
        n = tst_stock_notes::production(f, 1, 2999, {{f["m1"], QString(), QString(), QString(), 16}});
    } else {
        QVERIFY(f.purchase("raw", 1, 1001, QStringLiteral("1393/01/10")));
        n = conversion(f, 1, 1, 0);
        n.headUnitWeight = 3;
        n.lines = {{f["p1"], 3000, 0.001}};
    }
    const NoteResult r = save(f, n);
    QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
    const qint64 made = production ? f["prod"] : f["p1"];
    const DbResult in = Sql::first(
        f.db(), QStringLiteral("SELECT Price_M, Num_K * Price_M FROM A_HavaleS WHERE ID_AH = ? AND Noe_AH = 2"), {r.id});
    QVERIFY(in.found);
    QCOMPARE(in.value(0).toDouble(), cost);
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE Source = 38 AND ID_SA = ?"), {r.id})
                 .toInt(),
             posted);
    QVERIFY2(qAbs(in.value(1).toDouble() - double(posted)) <= 0.5, qPrintable(in.value(1).toString()));
    // The moving average reads the stored cost: the stock is worth what
    // went in.
    QCOMPARE(Kala_PA(f.db(), made, 0, 0, QStringLiteral("1393/12/29")).value, posted);
}

// No road leaves a voucher without lines: a note worth nothing (its items
// have no cost yet) makes no voucher header, and a note edited to nothing
// into the voucher it stands in takes that voucher away with its lines.
void tst_stock_notes::noVoucherWithoutLines_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("new note worth nothing") << false;
    QTest::newRow("note edited to nothing, voucher kept") << true;
}

void tst_stock_notes::noVoucherWithoutLines()
{
    QFETCH(bool, edited);
    StockFixture f;
    QVERIFY(f.ok);
    QVERIFY(f.purchase("m1", 10, 1200, QStringLiteral("1393/01/10")));
    QVERIFY(f.purchase("m2", 10, 0, QStringLiteral("1393/01/10")));
    const QString vouchers = QStringLiteral("SELECT COUNT(*) FROM Sanad");
    const qint64 before = Sql::first(f.db(), vouchers).toInt();
    StockNote n = production(f, 1, 2, {{f["m2"], QString(), QString(), QString(), 4}});
    if (edited) {
        StockNote worth = production(f, 1, 2, {{f["m1"], QString(), QString(), QString(), 4}});
        const NoteResult first = save(f, worth);
        QVERIFY(first.ok && first.posting.voucherId > 0);
        n.id = first.id;
    }
    const NoteResult r = save(f, n, edited ? KeepVoucherChooser() : NewVoucherChooser());
    QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
    QCOMPARE(noteLines(f, r.id), (QStringList{"m2 1 4 0", "prod 2 2 0"}));
    QCOMPARE(voucherLines(f, r.id), QStringList());
    QCOMPARE(Sql::first(f.db(), vouchers).toInt(), before);
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM Sanad s WHERE NOT EXISTS (SELECT 1 FROM SSanad l "
                                               "WHERE l.ID_S = s.ID_S)"))
                 .toInt(),
             qint64(0));
    QCOMPARE(r.posting.voucherId, qint64(0));
}

QTEST_MAIN(tst_stock_notes)
#include "tst_stock_notes.moc"

// A note whose products were partly sold keeps at least what was sold, at
// or before the sale: deleting it, cutting a product below it or moving it
// after the sale is refused naming the product, and nothing changes.
void tst_stock_notes::productsAlreadySoldStay_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("refused");
    QTest::newRow("deleted") << "delete" << true;
    QTest::newRow("product cut below what was sold") << "cut 2" << true;
    QTest::newRow("product cut to what was sold") << "cut 3" << false;
    QTest::newRow("moved after the sale") << "move 1393/02/20" << true;
    QTest::newRow("moved, still before the sale") << "move 1393/02/09" << false;
}

void tst_stock_notes::productsAlreadySoldStay()
{
    QFETCH(QString, road);
    QFETCH(bool, refused);
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);
    StockNote n = conversion(f, 1, 5, 1); // p1 4, p2 8 on 1393/02/01
    const NoteResult c = save(f, n);
    QVERIFY(c.ok);
    n.id = c.id;
    // 3 of p1 sold on 1393/02/10, stored as the invoice save stores it.
    const qint64 sale = Sql::first(f.db(),
                                   QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) VALUES "
                                                  "(1, '1393/02/10', ?, 2) RETURNING ID_F"),
                                   {f.supplier})
                            .toInt();
    QVERIFY(sale);
    QVERIFY(Sql::exec(f.db(),
                      QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, Date_FF) "
                                     "VALUES (?, ?, 3, 900, 2, 500, '1393/02/10')"),
                      {sale, f["p1"]}));
    QVERIFY(RebuildMovementSums(f.db()));

    const QStringList before = everything(f);
    NoteResult r;
    if (road == QLatin1String("delete")) {
        r = DeleteStockNote(f.db(), n.id);
    } else {
        if (road.startsWith(QLatin1String("cut"))) {
            // (5 - 1) x 2 = p1 x 1 + p2 x 0.5 still.
            n.lines[0].quantity = road.section(QLatin1Char(' '), 1).toDouble();
            n.lines[1].quantity = (8 - n.lines[0].quantity) * 2;
        } else {
            n.date = road.section(QLatin1Char(' '), 1);
        }
        r = save(f, n, KeepVoucherChooser());
    }
    if (!refused) {
        QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
        QCOMPARE(StockBelowZero(f.db()), QString());
        return;
    }
    QCOMPARE(r.refusal, NoteRefusal::OverStock);
    QCOMPARE(r.itemId, f["p1"]);
    QCOMPARE(everything(f), before);
}

// A note loads whole or not at all: any read of it that fails, its
// voucher's included, makes the load fail, never a note shown with voucher
// number 0 or as permanent.
void tst_stock_notes::loadFailsWithAnyRead()
{
    StockFixture f;
    QVERIFY(f.ok);
    stockUp(f);
    const NoteResult c = save(f, conversion(f, 12, 5, 1));
    QVERIFY(c.ok);
    const qint64 code =
        Sql::first(f.db(), QStringLiteral("SELECT Code_S FROM Sanad WHERE ID_S = ?"), {c.posting.voucherId}).toInt();
    QVERIFY(code > 0);
    const int statements = FailEachStatement([&](StatementFault &fault) {
        const LoadedNote l = fault.during([&] { return LoadStockNote(f.db(), c.id); });
        if (fault.reached()) {
            QVERIFY2(!l.read.ok, fault.where());
            return;
        }
        QVERIFY(l.read.ok && l.found);
        QCOMPARE(l.voucherCode, code);
        QVERIFY(!l.permanent);
    });
    QVERIFY(statements >= 4);
}
