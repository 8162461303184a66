/*
 * Checks RoundAmount with a table of numbers, texts and a null, and its refusal of a value that is
 * too large.
 */
#include "core/Amount.h"

#include <QtTest>
#include <stdexcept>

// The rounding every engine stores amounts by.
class TstAmount : public QObject
{
    Q_OBJECT
private slots:
    void roundAmount_data();
    void roundAmount();
    void roundAmountOverflow();
};

void TstAmount::roundAmount_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("amount");
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    QTest::newRow("2.5") << QVariant(2.5) << qint64(3);
    QTest::newRow("-2.5") << QVariant(-2.5) << qint64(-3);
    QTest::newRow("1234.49") << QVariant(1234.49) << qint64(1234);
    QTest::newRow("0.3") << QVariant(0.3) << qint64(0);
    QTest::newRow("-0.3") << QVariant(-0.3) << qint64(0);
    QTest::newRow("null") << QVariant() << qint64(0);
    // Commas in a text are read as thousands separators; a text that is no number gives 0, as null
    // does.
    QTest::newRow("text 1,234") << QVariant(QStringLiteral("1,234")) << qint64(1234);
    QTest::newRow("text 99.5") << QVariant(QStringLiteral("99.5")) << qint64(100);
    QTest::newRow("text abc") << QVariant(QStringLiteral("abc")) << qint64(0);
    QTest::newRow("negative text") << QVariant(QStringLiteral("-1,500,000")) << qint64(-1500000);
}

void TstAmount::roundAmount()
{
    QFETCH(QVariant, value);
    QFETCH(qint64, amount);
    QCOMPARE(RoundAmount(value), amount);
}

void TstAmount::roundAmountOverflow()
{
    // 10 to the 18th would still fit a qint64, so the limit met here is RoundAmount's own.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, RoundAmount(QVariant(QStringLiteral("1000000000000000000"))));
}

QTEST_GUILESS_MAIN(TstAmount)
#include "tst_amount.moc"
