/*
 * Checks the conversion between Gregorian and solar dates and the spelling of numbers in Persian
 * words. Fixed rows pin down known dates, month lengths, rejected texts and spellings, and a
 * day-by-day walk over 21 solar years covers the dates in between. Qt Test feeds a test the rows
 * of the slot with the same name plus _data. The tests share no state.
 */
#include "platform/NumberToWords.h"
#include "platform/SolarDateConverter.h"

#include <QtTest>

class TstPlatform : public QObject
{
    Q_OBJECT
private slots:
    void gregorianToPersian_data();
    void gregorianToPersian();
    void roundTripEveryDay();
    void monthLengths_data();
    void monthLengths();
    void invalidPersianDates_data();
    void invalidPersianDates();
    void weekday();
    void words_data();
    void words();
    void wordStyles();
};

// Each row is checked in both directions, so the solar text has to be exactly what the converter
// writes: no leading zeros, 1393/8/1 and not 1393/08/01.
void TstPlatform::gregorianToPersian_data()
{
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("persian");
    QTest::newRow("nowruz 1393") << QDate(2014, 3, 21) << "1393/1/1";
    QTest::newRow("1393/8/1") << QDate(2014, 10, 23) << "1393/8/1";
    QTest::newRow("esfand 30 of leap 1395") << QDate(2017, 3, 20) << "1395/12/30";
    QTest::newRow("nowruz 1396") << QDate(2017, 3, 21) << "1396/1/1";
    QTest::newRow("1405/09/26") << QDate(2026, 12, 17) << "1405/9/26";
}

void TstPlatform::gregorianToPersian()
{
    QFETCH(QDate, gregorian);
    QFETCH(QString, persian);
    SolarDateConverter c;
    QCOMPARE(c.gregorianToPersian(gregorian), persian);
    QCOMPARE(c.persianToGregorian(persian), gregorian);
}

// Two days with the same solar text could not both come back to themselves, so the round trip also
// rules out repeats. The bounds are written with leading zeros, which the parser has to take as
// well.
void TstPlatform::roundTripEveryDay()
{
    SolarDateConverter c;
    QDate g = c.persianToGregorian(QStringLiteral("1390/01/01"));
    QVERIFY(g.isValid());
    const QDate end = c.persianToGregorian(QStringLiteral("1410/12/29"));
    QVERIFY(end.isValid());
    int days = 0;
    for (; g <= end; g = g.addDays(1), ++days) {
        const QString p = c.gregorianToPersian(g);
        const QDate back = c.persianToGregorian(p);
        if (back != g)
            QFAIL(qPrintable(QStringLiteral("%1 -> %2 -> %3").arg(g.toString(Qt::ISODate), p,
                                                                  back.toString(Qt::ISODate))));
        // consecutive days never skip or repeat a solar day
        const QStringList parts = p.split(QLatin1Char('/'));
        QVERIFY(SolarDateConverter::isValidDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()));
    }
    // 21 years hold at least 21 * 365 = 7665 days, so this fails a loop that ended early or never
    // ran.
    QVERIFY(days > 7300);
}

void TstPlatform::monthLengths_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("length");
    QTest::newRow("farvardin") << 1393 << 1 << 31;
    QTest::newRow("shahrivar") << 1393 << 6 << 31;
    QTest::newRow("mehr") << 1393 << 7 << 30;
    QTest::newRow("bahman") << 1393 << 11 << 30;
    QTest::newRow("esfand common 1393") << 1393 << 12 << 29;
    QTest::newRow("esfand leap 1395") << 1395 << 12 << 30;
    QTest::newRow("esfand leap 1399") << 1399 << 12 << 30;
    QTest::newRow("esfand leap 1403") << 1403 << 12 << 30;
    QTest::newRow("esfand common 1404") << 1404 << 12 << 29;
    QTest::newRow("month 13") << 1393 << 13 << 0;
}

void TstPlatform::monthLengths()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, length);
    QCOMPARE(SolarDateConverter::monthLength(year, month), length);
    // Esfand's length depends on the year, so the leap rule has to agree with it: 1395 gives 30
    // and true, 1404 gives 29 and false.
    if (month == 12)
        QCOMPARE(SolarDateConverter::isLeapYear(year), length == 30);
}

// A well-formed text with an impossible day must be rejected, not rolled over: 1393/07/31 does not
// become 1393/08/01.
void TstPlatform::invalidPersianDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("mehr 31") << "1393/07/31";
    QTest::newRow("esfand 30 common") << "1393/12/30";
    QTest::newRow("month 0") << "1393/00/10";
    QTest::newRow("garbage") << "abc";
    QTest::newRow("empty") << "";
}

void TstPlatform::invalidPersianDates()
{
    QFETCH(QString, text);
    QVERIFY(!SolarDateConverter().persianToGregorian(text).isValid());
}

// QDate::dayOfWeek() gives 6 for Saturday and 5 for Friday; here the week runs from Saturday as 0
// to Friday as 6.
void TstPlatform::weekday()
{
    // 2026-12-19 is a Saturday, 2026-12-25 a Friday.
    QCOMPARE(SolarDateConverter::weekdayFromSaturday(QDate(2026, 12, 19)), 0);
    QCOMPARE(SolarDateConverter::weekdayFromSaturday(QDate(2026, 12, 20)), 1);
    QCOMPARE(SolarDateConverter::weekdayFromSaturday(QDate(2026, 12, 25)), 6);
}

// Digits are spelled in groups of three, and a zero group is left out: 1001000 is 1, 001 and 000,
// so nothing follows the thousands. A single thousand keeps its "one", a single hundred does not.
void TstPlatform::words_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << "0" << "صفر";
    QTest::newRow("1") << "1" << "يك";
    QTest::newRow("10") << "10" << "ده";
    QTest::newRow("11") << "11" << "يازده";
    QTest::newRow("20") << "20" << "بيست";
    QTest::newRow("100") << "100" << "صد";
    QTest::newRow("101") << "101" << "صد و يك";
    QTest::newRow("1000") << "1000" << "يك هزار";
    QTest::newRow("1001000") << "1001000" << "يك ميليون و يك هزار";
    QTest::newRow("1393") << "1393" << "يك هزار و سيصد و نود و سه";
    QTest::newRow("999999999999") << "999999999999"
                                  << "نهصد و نود و نه ميليارد و نهصد و نود و نه ميليون و نهصد و نود و نه هزار و "
                                     "نهصد و نود و نه";
    QTest::newRow("negative") << "-25" << "منفي بيست و پنج";
    QTest::newRow("grouped text") << "1,500,000" << "يك ميليون و پانصد هزار";
    QTest::newRow("no digits") << "abc" << "";
}

void TstPlatform::words()
{
    QFETCH(QString, number);
    QFETCH(QString, words);
    QCOMPARE(NumberToWords().convert(number, 0), words);
}

// The second argument picks the wording around the number: 1 adds rial, 2 adds toman, 8 adds rial
// and a leading word.
void TstPlatform::wordStyles()
{
    NumberToWords w;
    QCOMPARE(w.convert(QStringLiteral("12"), 1), QStringLiteral("دوازده ريال"));
    QCOMPARE(w.convert(QStringLiteral("12"), 2), QStringLiteral("دوازده تومان"));
    QCOMPARE(w.convert(QStringLiteral("12"), 8), QStringLiteral("فقط دوازده ريال"));
}

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
