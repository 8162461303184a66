/*
 * Checks Persian calendar dates kept as year/month/day text: zero padding, spelling a date out in
 * words, adding months, and refreshing the shared Today and TodayLong. Most cases are table rows
 * with fixed answers. Two tests instead compare against the date converter, one to prove that
 * month arithmetic yields real dates and one to match Today with the converted day. The order of
 * the slots matters, since RefreshToday changes state that the first test expects to be empty.
 */
#include "core/PersianDate.h"
#include "platform/SolarDateConverter.h"
#include "core/WorkingState.h"

#include <QtTest>

class TstPersianDate : public QObject
{
    Q_OBJECT
private slots:
    // Must stay first: QtTest runs slots in the order they are declared, and the RefreshToday
    // calls further down fill both strings.
    void todayEmptyBeforeStartUp();
    void normalizeDate_data();
    void normalizeDate();
    void longDateText_data();
    void longDateText();
    void addMonths_data();
    void addMonths();
    void addMonthsAlwaysExists();
    void todayLongStartsWithWeekday_data();
    void todayLongStartsWithWeekday();
    void refreshTodayWritesStatusOnlyWhenNotQuiet();
};

void TstPersianDate::todayEmptyBeforeStartUp()
{
    QVERIFY(Today.isEmpty());
    QVERIFY(TodayLong.isEmpty());
}

void TstPersianDate::normalizeDate_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Single-digit months and days gain a zero, whichever of the two lacks it, and two-digit parts
    // stay as they are.
    QTest::newRow("1393/8/1") << "1393/8/1" << "1393/08/01";
    QTest::newRow("1393/12/29 unchanged") << "1393/12/29" << "1393/12/29";
    QTest::newRow("1393/1/5") << "1393/1/5" << "1393/01/05";
    QTest::newRow("1393/01/5") << "1393/01/5" << "1393/01/05";
    QTest::newRow("1393/1/05") << "1393/1/05" << "1393/01/05";
    QTest::newRow("1393/10/5") << "1393/10/5" << "1393/10/05";
}

void TstPersianDate::normalizeDate()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(NormalizeDate(in, QStringLiteral("/")), out);
}

void TstPersianDate::longDateText_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("text");
    // Weekday 99 lies outside 0 to 6 and yields no day name, yet the text still begins with a
    // space.
    QTest::newRow("no weekday") << "1393/08/01" << 99 << " يك آبان ماه سال يك هزار و سيصد و نود و سه";
    // Weekdays count from Saturday as 0 to Friday as 6.
    QTest::newRow("saturday") << "1393/08/03" << 0 << " شنبه سه آبان ماه سال يك هزار و سيصد و نود و سه";
    QTest::newRow("friday esfand") << "1395/12/30" << 6 << " جمعه سي اسفند ماه سال يك هزار و سيصد و نود و پنج";
}

void TstPersianDate::longDateText()
{
    QFETCH(QString, date);
    QFETCH(int, weekday);
    QFETCH(QString, text);
    QCOMPARE(LongDateText(date, weekday), text);
}

void TstPersianDate::addMonths_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("result");
    // A day the target month lacks becomes that month's last day: month 6 has 31 days and month 7
    // has 30, so 31 turns into 30.
    QTest::newRow("31 shahrivar to mehr") << "1393/06/31" << 1 << "1393/07/30";
    QTest::newRow("over the year end") << "1393/12/15" << 1 << "1394/01/15";
    // The last month has 29 days in 1393 but 30 in 1395, so the same start day gives two different
    // results.
    QTest::newRow("bahman 30 to esfand common") << "1393/11/30" << 1 << "1393/12/29";
    QTest::newRow("bahman 30 to esfand leap") << "1395/11/30" << 1 << "1395/12/30";
    QTest::newRow("31 farvardin to ordibehesht") << "1393/01/31" << 1 << "1393/02/31";
    QTest::newRow("31 farvardin to mehr") << "1393/01/31" << 6 << "1393/07/30";
    // Month 12 plus 13 is 25, which is month 1 two years on, so 1393 becomes 1395.
    QTest::newRow("two carries") << "1393/12/10" << 13 << "1395/01/10";
    QTest::newRow("zero months") << "1393/05/05" << 0 << "1393/05/05";
}

void TstPersianDate::addMonths()
{
    QFETCH(QString, date);
    QFETCH(int, months);
    QFETCH(QString, result);
    QCOMPARE(AddMonths(date, months), result);
}

void TstPersianDate::addMonthsAlwaysExists()
{
    // From the last day of every month of 1390..1410, one to twelve months on.
    for (int y = 1390; y <= 1410; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int k = 1; k <= 12; ++k) {
                // Month ends are the starts most likely to land on a missing day. The parts are
                // joined without padding, so NormalizeDate brings them to the usual form first.
                const QString from = NormalizeDate(
                    QStringLiteral("%1/%2/%3").arg(y).arg(m).arg(SolarDateConverter::monthLength(y, m)));
                const QString to = AddMonths(from, k);
                QVERIFY2(DateConverter().persianToGregorian(to).isValid(), qPrintable(from + " + " + to));
            }
}

void TstPersianDate::todayLongStartsWithWeekday_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("start");
    // This day is a Saturday, so adding i days walks through the names in the order of the array.
    const QDate saturday(2026, 12, 19);
    const char16_t *names[] = {u" شنبه", u" يكشنبه", u" دوشنبه", u" سه شنبه", u" چهارشنبه", u" پنج شنبه", u" جمعه"};
    for (int i = 0; i < 7; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << saturday.addDays(i) << QString::fromUtf16(names[i]);
}

void TstPersianDate::todayLongStartsWithWeekday()
{
    QFETCH(QDate, day);
    QFETCH(QString, start);
    RefreshToday(true, day);
    // The added space makes the name match as a whole word and not as the beginning of a longer
    // one.
    QVERIFY2(TodayLong.startsWith(start + QLatin1Char(' ')), qPrintable(TodayLong));
    QCOMPARE(Today, NormalizeDate(DateConverter().gregorianToPersian(day)));
}

void TstPersianDate::refreshTodayWritesStatusOnlyWhenNotQuiet()
{
    int calls = 0;
    QString seen;
    // The writer captures local variables by reference, so it must be cleared before this function
    // returns.
    TodayStatusWriter = [&](const QString &today, const QString &) {
        ++calls;
        seen = today;
    };
    // The quiet call must leave the counter at 0; the same day without quiet raises it to 1.
    RefreshToday(true, QDate(2026, 12, 17));
    QCOMPARE(calls, 0);
    RefreshToday(false, QDate(2026, 12, 17));
    QCOMPARE(calls, 1);
    QCOMPARE(seen, QStringLiteral("1405/09/26"));
    TodayStatusWriter = nullptr;
}

QTEST_GUILESS_MAIN(TstPersianDate)
#include "tst_persiandate.moc"
