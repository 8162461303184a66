/*
 * The cases pass hand-made notes and rows to functions that work on values alone, and compare the
 * results with worked numbers, so no application object is needed. Each slot but codes() has a
 * _data slot, which Qt Test runs first to fill the table of rows. Weights are held in millionths
 * and voucher amounts in whole rials, and many rows pin down where the rounding between them takes
 * place.
 */
#include "inventory/stock/engine/Formulas.h"
#include "inventory/stock/engine/NoteMath.h"
#include "inventory/stock/engine/NotePosting.h"
#include "inventory/stock/engine/StockNotes.h"

#include <QtTest>

// The rules of stock notes that need no database: exact weights and the
// weight balance, the checks before a save, the voucher lines of a note
// (balanced to the rial), the stored code, the formula expansion.
class tst_stock_note_rules : public QObject
{
    Q_OBJECT
private slots:
    void decimals_data();
    void decimals();
    void weightBalance_data();
    void weightBalance();
    void checks_data();
    void checks();
    void voucherLines_data();
    void voucherLines();
    void codes();
    void expansion_data();
    void expansion();
};

void tst_stock_note_rules::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("micro");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << qint64(0) << "0";
    QTest::newRow("whole") << "12" << qint64(12'000'000) << "12";
    QTest::newRow("fraction") << "0.33333" << qint64(333'330) << "0.33333";
    QTest::newRow("grouped") << "1,250.5" << qint64(1'250'500'000) << "1250.5";
    // Half a millionth is rounded up, so the result is the smallest amount that can be held.
    QTest::newRow("seventh place rounds") << "0.0000005" << qint64(1) << "0.000001";
    QTest::newRow("persian digits") << QStringLiteral("۲.۵") << qint64(2'500'000) << "2.5";
    QTest::newRow("letters stop") << "3kg" << qint64(3'000'000) << "3";
    QTest::newRow("negative") << "-1.5" << qint64(-1'500'000) << "-1.5";
}

void tst_stock_note_rules::decimals()
{
    QFETCH(QString, text);
    QFETCH(qint64, micro);
    QFETCH(QString, shown);
    QCOMPARE(NoteMath::MicroOfText(text), micro);
    QCOMPARE(NoteMath::Text(micro), shown);
    // 0.1 + 0.2 is 0.3 to the millionth, unlike the doubles.
    QCOMPARE(NoteMath::Micro(0.1) + NoteMath::Micro(0.2), NoteMath::Micro(0.3));
}

void tst_stock_note_rules::weightBalance_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("waste");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QList<double>>("products"); // quantity, weight pairs
    QTest::addColumn<bool>("balanced");
    // The raw side is (10 - 2) x 1.5 = 12 and the products are 4 x 1.5 + 6 x 1.0 = 12. In the next
    // row 5.999 leaves the products at 11.999.
    QTest::newRow("even") << 10.0 << 2.0 << 1.5 << QList<double>{4, 1.5, 6, 1.0} << true;
    QTest::newRow("one short") << 10.0 << 2.0 << 1.5 << QList<double>{4, 1.5, 5.999, 1.0} << false;
    // Three products of 0.33333 make 0.99999, kept to four places as 1.
    QTest::newRow("thirds against 1") << 1.0 << 0.0 << 1.0 << QList<double>{1, 0.33333, 1, 0.33333, 1, 0.33333} << true;
    // The products still count as 1, but the raw side keeps its fifth decimal and stays at
    // 0.99999: the two sides are not rounded alike.
    QTest::newRow("thirds against 0.99999")
        << 0.99999 << 0.0 << 1.0 << QList<double>{1, 0.33333, 1, 0.33333, 1, 0.33333} << false;
    // In doubles 0.3 - 0.1 falls slightly below 0.2, so the two sides would differ in their last
    // bits. In millionths both are 600'000.
    QTest::newRow("binary fractions") << 0.3 << 0.1 << 3.0 << QList<double>{0.2, 3.0} << true;
    QTest::newRow("all waste, no products") << 5.0 << 5.0 << 2.0 << QList<double>{} << true;
    QTest::newRow("no products, no waste") << 5.0 << 0.0 << 2.0 << QList<double>{} << false;
}

void tst_stock_note_rules::weightBalance()
{
    QFETCH(double, quantity);
    QFETCH(double, waste);
    QFETCH(double, weight);
    QFETCH(QList<double>, products);
    QFETCH(bool, balanced);
    StockNote n;
    n.kind = ConversionNote;
    n.number = 1;
    n.headItemId = 1;
    n.headQuantity = quantity;
    n.waste = waste;
    n.headUnitWeight = weight;
    // The list holds pairs, so the step is two and an unpaired last value is ignored. The ids 100,
    // 102 and 104 differ, which keeps RepeatedItem out of a case about the balance.
    for (int i = 0; i + 1 < products.size(); i += 2)
        n.lines.append({100 + i, products.at(i), products.at(i + 1)});
    QCOMPARE(ConversionWeights(n).balanced(), balanced);
    // The rows without products also show that a conversion is not refused with NoLines: it passes
    // when balanced and is Unbalanced otherwise.
    QCOMPARE(CheckNote(n).refusal, balanced ? NoteRefusal::None : NoteRefusal::Unbalanced);
}

void tst_stock_note_rules::checks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("waste");
    QTest::addColumn<QList<qint64>>("lineItems");
    QTest::addColumn<int>("refusal");
    const auto r = [](NoteRefusal why) { return int(why); };
    QTest::newRow("sound conversion") << 1 << qint64(1) << 1.0 << 0.0 << QList<qint64>{2, 3} << r(NoteRefusal::None);
    QTest::newRow("other kind") << 3 << qint64(1) << 1.0 << 0.0 << QList<qint64>{2} << r(NoteRefusal::BadKind);
    QTest::newRow("number 0") << 1 << qint64(0) << 1.0 << 0.0 << QList<qint64>{2} << r(NoteRefusal::BadNumber);
    // The line gets the same weight as the head, so 0 balances 0 here and only the check of the
    // weight itself can refuse the note.
    QTest::newRow("raw weight 0") << 1 << qint64(1) << 0.0 << 0.0 << QList<qint64>{2} << r(NoteRefusal::BadWeight);
    QTest::newRow("raw weight below 0") << 1 << qint64(1) << -1.0 << 0.0 << QList<qint64>{2}
                                        << r(NoteRefusal::BadWeight);
    QTest::newRow("waste above quantity")
        << 1 << qint64(1) << 1.0 << 9.0 << QList<qint64>{2} << r(NoteRefusal::NoQuantity);
    QTest::newRow("repeated product") << 1 << qint64(1) << 1.0 << 0.0 << QList<qint64>{2, 2}
                                      << r(NoteRefusal::RepeatedItem);
    QTest::newRow("no item on a line") << 1 << qint64(1) << 1.0 << 0.0 << QList<qint64>{0, 3} << r(NoteRefusal::NoItem);
    QTest::newRow("production") << 2 << qint64(1) << 0.0 << 0.0 << QList<qint64>{2, 2} << r(NoteRefusal::None);
    QTest::newRow("production without lines")
        << 2 << qint64(1) << 0.0 << 0.0 << QList<qint64>{} << r(NoteRefusal::NoLines);
}

void tst_stock_note_rules::checks()
{
    QFETCH(int, kind);
    QFETCH(qint64, number);
    QFETCH(double, weight);
    QFETCH(double, waste);
    QFETCH(QList<qint64>, lineItems);
    QFETCH(int, refusal);
    StockNote n;
    n.kind = kind;
    n.number = number;
    n.headItemId = 1;
    // Each line has quantity 2 at the head's weight, so twice the number of lines balances when
    // there is no waste: two lines give 4. The lower bound leaves a note without lines a sound
    // quantity.
    n.headQuantity = qMax(2, 2 * int(lineItems.size()));
    n.waste = waste;
    n.headUnitWeight = weight;
    for (const qint64 item : lineItems)
        n.lines.append({item, 2, weight});
    QCOMPARE(int(CheckNote(n).refusal), refusal);
    // A quantity below 0.001 is refused; 0.001 passes.
    n.number = 1;
    n.headQuantity = 0.0005;
    QCOMPARE(CheckNote(n).refusal, n.kind == 1 || n.kind == 2 ? NoteRefusal::NoQuantity : NoteRefusal::BadKind);
}

using Rows = QList<NotePostingRow>;
using Lines = QList<AutoLine>;
Q_DECLARE_METATYPE(NotePostingRow)
Q_DECLARE_METATYPE(AutoLine)

namespace {
// Inventory accounts 10 (warehouse A) and 20 (warehouse B), waste 11 and 21;
// project 5 for warehouse B.
NotePostingRow out(double q, double cost, double waste, bool b = false)
{
    return {NoteOut, q, cost, waste, b ? 20 : 10, 0, b ? 21 : 11, 0, b ? 5 : 0};
}
NotePostingRow in(double q, double cost, bool b = false)
{
    return {NoteIn, q, cost, 0, b ? 20 : 10, 0, b ? 21 : 11, 0, b ? 5 : 0};
}
AutoLine dr(qint64 account, qint64 amount, qint64 project = 0)
{
    return {account, 0, project, 0, amount, 0};
}
AutoLine cr(qint64 account, qint64 amount, qint64 project = 0)
{
    return {account, 0, project, 0, 0, amount};
}
// As text, a failed comparison can be read in the test's output. Only account, project, debit and
// credit enter it; the other fields of a line are not compared.
QStringList shown(const Lines &lines)
{
    QStringList s;
    for (const AutoLine &l : lines)
        s << QStringLiteral("%1/%2 %3 %4").arg(l.accountId).arg(l.projectId).arg(l.debit).arg(l.credit);
    return s;
}
} // namespace

void tst_stock_note_rules::voucherLines_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Lines>("expected");
    // Conversion: 10 units at 1,000 rials, 2 of them waste, products by weight.
    QTest::newRow("conversion with waste") << Rows{out(10, 1000, 2), in(4, 1000), in(4, 1000, true)}
                                           << Lines{dr(10, 4000), dr(20, 4000, 5), dr(11, 2000), cr(10, 10000)};
    QTest::newRow("conversion without waste")
        << Rows{out(3, 700, 0), in(3, 700, true)} << Lines{dr(20, 2100, 5), cr(10, 2100)};
    QTest::newRow("all waste, no products") << Rows{out(5, 333, 5)} << Lines{dr(11, 1665), cr(10, 1665)};
    // One unit at 1,000 makes three products of 333.33 each: the last
    // warehouse takes the complement of the credit.
    QTest::newRow("thirds balance") << Rows{out(1, 1000, 0), in(1, 1000.0 / 3), in(1, 1000.0 / 3, true),
                                            in(1, 1000.0 / 3)}
                                    << Lines{dr(10, 667), dr(20, 333, 5), cr(10, 1000)};
    // Production: two materials from both warehouses, the product in A.
    QTest::newRow("production") << Rows{out(10, 1200, 0), out(5, 800, 0, true), in(4, 4000)}
                                << Lines{dr(10, 16000), cr(20, 4000, 5), cr(10, 12000)};
    // Credits rounded per warehouse; the product takes exactly their sum.
    QTest::newRow("production rounding") << Rows{out(0.5, 1001, 0), out(0.5, 1001, 0, true), in(3, 1001.0 / 3)}
                                         << Lines{dr(10, 1002), cr(10, 501), cr(20, 501, 5)};
    QTest::newRow("cost zero writes nothing") << Rows{out(2, 0, 0), in(2, 0)} << Lines{};
    // 0.4 rounds to 0, and an amount of 0 gives no line at all instead of a line of zeros.
    QTest::newRow("below half a rial") << Rows{out(1, 0.4, 0), in(1, 0.4)} << Lines{};
}

void tst_stock_note_rules::voucherLines()
{
    QFETCH(Rows, rows);
    QFETCH(Lines, expected);
    const Lines got = NoteVoucherLines(rows);
    QCOMPARE(shown(got), shown(expected));
    qint64 debit = 0, credit = 0;
    for (const AutoLine &l : got) {
        debit += l.debit;
        credit += l.credit;
    }
    QCOMPARE(debit, credit);
}

void tst_stock_note_rules::codes()
{
    // The code is the digit of the kind followed by the number without padding. Reading it back
    // drops that first digit, so "112" is number 12 of kind 1.
    QCOMPARE(NoteCode(ConversionNote, 7), QStringLiteral("17"));
    QCOMPARE(NoteCode(ProductionNote, 7), QStringLiteral("27"));
    QCOMPARE(NoteCode(ConversionNote, 1000), QStringLiteral("11000"));
    QCOMPARE(NoteNumberOfCode(QStringLiteral("112")), qint64(12));
    QCOMPARE(NoteLineText(ConversionNote, 12, QStringLiteral("شرح")), QStringLiteral("حواله شماره 12 شرح"));
    // The limit of 100 characters includes the words put in front, and a longer text is cut to
    // fit.
    QCOMPARE(NoteLineText(ProductionNote, 3, QString(200, QLatin1Char('x'))).size(), 100);
}

void tst_stock_note_rules::expansion_data()
{
    QTest::addColumn<QList<double>>("formula");
    QTest::addColumn<double>("produced");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("half a unit for 3") << QList<double>{0.5} << 3.0 << QList<double>{1.5};
    QTest::newRow("4 units for 2.5") << QList<double>{4, 1} << 2.5 << QList<double>{10, 2.5};
    QTest::newRow("four places") << QList<double>{0.3333} << 3.0 << QList<double>{0.9999};
    // The formula's quantity is brought to 0.3333 before it is multiplied: 3 x 0.3333 = 0.9999.
    // Rounding only the product, 0.99999, would give 1.
    QTest::newRow("stored to four places") << QList<double>{0.33333} << 3.0 << QList<double>{0.9999};
    // 0.0001 x 0.5 = 0.00005 lies halfway between two values of four places and goes up, so the
    // item does not vanish.
    QTest::newRow("product kept to four places") << QList<double>{0.0001} << 0.5 << QList<double>{0.0001};
    QTest::newRow("repeats stay") << QList<double>{1, 1} << 2.0 << QList<double>{2, 2};
}

void tst_stock_note_rules::expansion()
{
    QFETCH(QList<double>, formula);
    QFETCH(double, produced);
    QFETCH(QList<double>, expected);
    QList<FormulaItemRow> rows;
    for (int i = 0; i < formula.size(); ++i)
        rows.append({i + 1, QString::number(i), QStringLiteral("كالا"), QStringLiteral("عدد"), formula.at(i)});
    const QList<FormulaItemRow> got = ExpandFormula(rows, produced);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).itemId, rows.at(i).itemId);
        // Comparing in millionths keeps the noise of multiplying doubles out of the result.
        QCOMPARE(NoteMath::Micro(got.at(i).quantity), NoteMath::Micro(expected.at(i)));
    }
}

QTEST_APPLESS_MAIN(tst_stock_note_rules)
#include "tst_stock_note_rules.moc"
