#include "ui/AmountFormat.h"

#include <QtTest>
#include <stdexcept>

class TstAmountFormat : public QObject
{
    Q_OBJECT
private slots:
    void formatAmount_data();
    void formatAmount();
    void roundAmount_data();
    void roundAmount();
    void roundAmountOverflow();
};

void TstAmountFormat::formatAmount_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    const QString c = QStringLiteral(",");
    QTest::newRow("zero") << QVariant(0) << c << "";
    QTest::newRow("text zero") << QVariant(QStringLiteral("0")) << c << "";
    QTest::newRow("empty text") << QVariant(QString()) << c << "";
    QTest::newRow("null") << QVariant() << c << "";
    QTest::newRow("0.4 shows nothing") << QVariant(0.4) << c << "";
    QTest::newRow("0.5 gives 1") << QVariant(0.5) << c << "1";
    QTest::newRow("1234.5") << QVariant(1234.5) << c << "1,235";
    QTest::newRow("-1234.5") << QVariant(-1234.5) << c << "-1,235";
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << c << "";
    QTest::newRow("1234567") << QVariant(qint64(1234567)) << c << "1,234,567";
    QTest::newRow("1000") << QVariant(1000) << c << "1,000";
    QTest::newRow("123") << QVariant(123) << c << "123";
    QTest::newRow("-1234567") << QVariant(-1234567) << c << "-1,234,567";
    QTest::newRow("grouped text") << QVariant(QStringLiteral("1,234,567")) << c << "1,234,567";
    QTest::newRow("digits text") << QVariant(QStringLiteral("1500000")) << c << "1,500,000";
    QTest::newRow("largest rial amount") << QVariant(qint64(922337203685477LL)) << c << "922,337,203,685,477";
    QTest::newRow("blank separator") << QVariant(1234567) << " " << "    1 234 567";
    QTest::newRow("blank separator 100") << QVariant(100) << " " << "      100";
}

void TstAmountFormat::formatAmount()
{
    QFETCH(QVariant, value);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(FormatAmount(value, separator), text);
}

void TstAmountFormat::roundAmount_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("2.5") << QVariant(2.5) << qint64(3);
    QTest::newRow("-2.5") << QVariant(-2.5) << qint64(-3);
    QTest::newRow("1234.49") << QVariant(1234.49) << qint64(1234);
    QTest::newRow("0.3") << QVariant(0.3) << qint64(0);
    QTest::newRow("-0.3") << QVariant(-0.3) << qint64(0);
    QTest::newRow("null") << QVariant() << qint64(0);
    QTest::newRow("text 1,234") << QVariant(QStringLiteral("1,234")) << qint64(1234);
    QTest::newRow("text 99.5") << QVariant(QStringLiteral("99.5")) << qint64(100);
    QTest::newRow("text abc") << QVariant(QStringLiteral("abc")) << qint64(0);
    QTest::newRow("negative text") << QVariant(QStringLiteral("-1,500,000")) << qint64(-1500000);
}

void TstAmountFormat::roundAmount()
{
    QFETCH(QVariant, value);
    QFETCH(qint64, amount);
    QCOMPARE(RoundAmount(value), amount);
}

void TstAmountFormat::roundAmountOverflow()
{
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, RoundAmount(QVariant(QStringLiteral("1000000000000000000"))));
}

QTEST_GUILESS_MAIN(TstAmountFormat)
#include "tst_amountformat.moc"
