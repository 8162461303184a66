/*
 * Checks FormatAmount against a table of values, separators and expected texts, one data row at a
 * time. Zero, null and text that is not a number all have to come out empty.
 */
#include "ui/AmountFormat.h"

#include <QtTest>

class TstAmountFormat : public QObject
{
    Q_OBJECT
private slots:
    void formatAmount_data();
    void formatAmount();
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
    // Halves round away from zero: 0.5 gives 1, 1234.5 gives 1,235 and -1234.5 gives -1,235.
    QTest::newRow("0.5 gives 1") << QVariant(0.5) << c << "1";
    QTest::newRow("1234.5") << QVariant(1234.5) << c << "1,235";
    QTest::newRow("-1234.5") << QVariant(-1234.5) << c << "-1,235";
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << c << "";
    QTest::newRow("1234567") << QVariant(qint64(1234567)) << c << "1,234,567";
    QTest::newRow("1000") << QVariant(1000) << c << "1,000";
    QTest::newRow("123") << QVariant(123) << c << "123";
    QTest::newRow("-1234567") << QVariant(-1234567) << c << "-1,234,567";
    // Text that is already grouped is accepted, so a formatted amount can be formatted again
    // unchanged.
    QTest::newRow("grouped text") << QVariant(QStringLiteral("1,234,567")) << c << "1,234,567";
    QTest::newRow("digits text") << QVariant(QStringLiteral("1500000")) << c << "1,500,000";
    QTest::newRow("largest rial amount") << QVariant(qint64(922337203685477LL)) << c << "922,337,203,685,477";
    // A blank separator also brings leading blanks, four before 1 234 567 and six before 100, so
    // the lengths are 13 and 9.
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

// No widget is created, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstAmountFormat)
#include "tst_amountformat.moc"
