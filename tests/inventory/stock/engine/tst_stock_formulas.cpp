/*
 * Each case makes its own StockFixture and works on that database, so the cases do not depend on
 * each other. The last argument of SaveFormula is the number under which the formula is stored
 * now, 0 for a new one, while the formula itself carries the number it is to have; two different
 * numbers mean a renumbering. Where a save must fail, the text of both tables is compared before
 * and after.
 */
#include "StockFixture.h"

#include "inventory/stock/engine/Formulas.h"
#include "support/StatementFault.h"

// Production formulas on the test engine: saved, rewritten by position,
// renumbered with their lines, deleted with them; every refusal and every
// failed statement of a save leaves the formulas as they were.
class tst_stock_formulas : public QObject
{
    Q_OBJECT
private:
    static Formula formula(StockFixture &f, qint64 code, const QList<QPair<const char *, double>> &lines)
    {
        Formula x;
        x.code = code;
        x.date = QStringLiteral("1393/05/01");
        x.name = QStringLiteral("ميز");
        x.matn = QStringLiteral("چوبي");
        x.userId = 2;
        for (const auto &l : lines)
            x.lines.append({f[l.first], l.second});
        return x;
    }
    // Takes the headers first and then the lines, so a failed save that changed only one of the
    // two tables shows as well.
    static QStringList stored(StockFixture &f)
    {
        return f.rows(QStringLiteral("A_Sabad"), QStringLiteral("Code_Sb")) +
               f.rows(QStringLiteral("A_SSabad"), QStringLiteral("ID_SS"));
    }

private slots:
    void saveRenumberDelete();
    void refusals_data();
    void refusals();
    void failureAtEachStatement();
    void itemInUseIsKept();
};

void tst_stock_formulas::saveRenumberDelete()
{
    StockFixture f;
    QVERIFY(f.ok);
    QCOMPARE(ProposeFormulaCode(f.db()).toLongLong(), qint64(1));
    // The gap between 2 and 7 is not filled: the proposal is one above the highest number, so 8.
    for (const qint64 code : {1, 2, 7})
        QVERIFY(SaveFormula(f.db(), formula(f, code, {{"m1", 1}}), 0).ok);
    QCOMPARE(ProposeFormulaCode(f.db()).toLongLong(), qint64(8));

    // Four lines cut to two reuse the first two rows and drop the others.
    QVERIFY(SaveFormula(f.db(), formula(f, 3, {{"m1", 0.5}, {"m2", 2}, {"p1", 1}, {"p2", 1}}), 0).ok);
    LoadedFormula l = LoadFormula(f.db(), 3);
    QVERIFY(l.found);
    QCOMPARE(l.rows.size(), 4);
    const QStringList fourRows = f.rows(QStringLiteral("A_SSabad WHERE Code_Sb = 3"), QStringLiteral("ID_SS"));
    QVERIFY(SaveFormula(f.db(), formula(f, 3, {{"m2", 4}, {"m1", 0.25}}), 3).ok);
    const QStringList twoRows = f.rows(QStringLiteral("A_SSabad WHERE Code_Sb = 3"), QStringLiteral("ID_SS"));
    QCOMPARE(twoRows.size(), 2);
    // Only the first field is compared, since the item and quantity of the row have changed. A
    // different value would mean that the lines were deleted and inserted anew.
    QCOMPARE(twoRows.at(0).section(QLatin1Char('|'), 0, 0), fourRows.at(0).section(QLatin1Char('|'), 0, 0));

    // Renumbered 3 -> 9: the lines follow.
    QVERIFY(SaveFormula(f.db(), formula(f, 9, {{"m2", 4}, {"m1", 0.25}}), 3).ok);
    QVERIFY(!LoadFormula(f.db(), 3).found);
    l = LoadFormula(f.db(), 9);
    QVERIFY(l.found);
    QCOMPARE(l.rows.size(), 2);
    QCOMPARE(l.rows.at(0).itemId, f["m2"]);
    QCOMPARE(l.rows.at(0).quantity, 4.0);
    QCOMPARE(l.rows.at(1).quantity, 0.25);
    // The helper that built the formula gave no item code, so loading has to look it up from the
    // item.
    QCOMPARE(l.rows.at(1).code.isEmpty(), false);
    QCOMPARE(l.formula.name, QStringLiteral("ميز"));

    // The expansion of the stored formula for 2.5 units.
    const QList<FormulaItemRow> x = ExpandFormula(l.rows, 2.5);
    QCOMPARE(x.at(0).quantity, 10.0);
    QCOMPARE(x.at(1).quantity, 0.625);

    QVERIFY(DeleteFormula(f.db(), 9).ok);
    QVERIFY(!LoadFormula(f.db(), 9).found);
    QCOMPARE(f.rows(QStringLiteral("A_SSabad WHERE Code_Sb = 9"), QStringLiteral("ID_SS")).size(), 0);
    QCOMPARE(DeleteFormula(f.db(), 9).refusal, FormulaRefusal::NotFound);
}

void tst_stock_formulas::refusals_data()
{
    // Action 3, in the last row, edits number 4, which refusals() does not save beforehand.
    QTest::addColumn<int>("action"); // 0 new, 1 edit of 1, 2 renumber 1
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("badItem");
    QTest::addColumn<FormulaRefusal>("refusal");
    QTest::newRow("no lines") << 0 << qint64(5) << "x" << 1.0 << false << false << FormulaRefusal::NoLines;
    QTest::newRow("code 0") << 0 << qint64(0) << "x" << 1.0 << true << false << FormulaRefusal::BadCode;
    // A name made of blanks counts as none.
    QTest::newRow("no name") << 0 << qint64(5) << " " << 1.0 << true << false << FormulaRefusal::NoName;
    QTest::newRow("quantity 0.0005") << 0 << qint64(5) << "x" << 0.0005 << true << false << FormulaRefusal::NoQuantity;
    QTest::newRow("unknown item") << 0 << qint64(5) << "x" << 1.0 << true << true << FormulaRefusal::NoItem;
    QTest::newRow("new on a taken number")
        << 0 << qint64(2) << "x" << 1.0 << true << false << FormulaRefusal::CodeTaken;
    QTest::newRow("renumbered onto another")
        << 2 << qint64(2) << "x" << 1.0 << true << false << FormulaRefusal::CodeTaken;
    QTest::newRow("edit of a deleted one") << 3 << qint64(4) << "x" << 1.0 << true << false << FormulaRefusal::NotFound;
}

void tst_stock_formulas::refusals()
{
    QFETCH(int, action);
    QFETCH(qint64, code);
    QFETCH(QString, name);
    QFETCH(double, quantity);
    QFETCH(bool, lines);
    QFETCH(bool, badItem);
    QFETCH(FormulaRefusal, refusal);
    StockFixture f;
    QVERIFY(f.ok);
    QVERIFY(SaveFormula(f.db(), formula(f, 1, {{"m1", 1}}), 0).ok);
    QVERIFY(SaveFormula(f.db(), formula(f, 2, {{"m2", 1}}), 0).ok);
    const QStringList before = stored(f);
    Formula x = formula(f, code, {});
    x.name = name;
    if (lines)
        x.lines.append({badItem ? 999999 : f["p1"], quantity});
    // Turns the action into the stored number: 0 stays 0, 3 becomes 4, and 2 means formula 1. With
    // code 2, action 2 thus asks to move formula 1 onto the number of formula 2.
    const FormulaResult r = SaveFormula(f.db(), x, action == 0 ? 0 : action == 3 ? 4 : 1);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(stored(f), before);
}

void tst_stock_formulas::failureAtEachStatement()
{
    const int statements = FailEachStatement([&](StatementFault &fault) {
        // A fresh fixture for each pass gives every save the same starting point, and the pass
        // that succeeds leaves nothing to undo.
        StockFixture f;
        QVERIFY(f.ok);
        QVERIFY(SaveFormula(f.db(), formula(f, 1, {{"m1", 1}, {"m2", 2}, {"p1", 3}}), 0).ok);
        const QStringList before = stored(f);
        // Only the save inside during() is subject to the fault, not the preparation above. It
        // renumbers 1 to 4 and also cuts three lines to two, so moving, rewriting and dropping
        // rows are all put to the test.
        const FormulaResult r =
            fault.during([&] { return SaveFormula(f.db(), formula(f, 4, {{"p2", 1}, {"m1", 5}}), 1); });
        if (!fault.reached()) {
            QVERIFY(r.ok);
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        QCOMPARE(r.refusal, FormulaRefusal::DatabaseError);
        QCOMPARE(stored(f), before);
    });
    QVERIFY(statements >= 5);
}

void tst_stock_formulas::itemInUseIsKept()
{
    StockFixture f;
    QVERIFY(f.ok);
    QVERIFY(SaveFormula(f.db(), formula(f, 1, {{"m1", 1}}), 0).ok);
    // The database itself has to refuse this delete while a formula line names the item. The check
    // after it makes sure that the formula did not disappear along the way.
    QVERIFY(!Sql::exec(f.db(), QStringLiteral("DELETE FROM A_Kala WHERE ID_K = ?"), {f["m1"]}).ok);
    QVERIFY(LoadFormula(f.db(), 1).found);
}

QTEST_MAIN(tst_stock_formulas)
#include "tst_stock_formulas.moc"
