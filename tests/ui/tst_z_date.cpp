/*
 * Drives a three-box date field by key presses and focus changes in a shown window, and checks the
 * text, focus, messages and signals that follow. Each test row gets a new window from init and
 * loses it in cleanup, while the current date is fixed once for the whole run. The tests go from
 * completing a short year, month or day, through moving between the boxes, to refusing a day that
 * the month lacks. Completion and the final check of the day happen when a box is left or Enter is
 * pressed, so most tests end by moving the focus.
 */
#include "core/WorkingState.h"
#include "support/ScriptedMessages.h"
#include "ui/Z_Date.h"
#include "ui/Z_Texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// The second box is there to take the focus, since leaving the date field is what sets off
// completion and the check of the day.
struct DateHost : QWidget
{
    Z_Date *date = new Z_Date(this);
    QLineEdit *next = new QLineEdit(this);
    DateHost()
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(date);
        l->addWidget(next);
    }
};

class TstZDate : public QObject
{
    Q_OBJECT
    DateHost *host = nullptr;
    // Index 0 is the year, 1 the month and 2 the day. It works only between init and cleanup,
    // while host exists.
    QLineEdit *box(int i) { return host->date->box(i); }

private slots:
    // A fixed current date keeps the results the same in any year: a year that is too early or
    // typed as "05" must come out as 1405.
    void initTestCase() { Today = QStringLiteral("1405/03/10"); }

    // Qt Test calls this before every data row, not just once for each function, so no text or
    // focus carries over.
    void init()
    {
        host = new DateHost;
        host->show();
        QApplication::setActiveWindow(host);
        QVERIFY(QTest::qWaitForWindowActive(host));
    }
    // Runs after a failed test too. The field and the extra box are children of host and go with
    // it.
    void cleanup() { delete host; }

    // Two digits mean a year at most 50 ahead of this one, otherwise the century before: from
    // 1405, 55 gives 1455, but 56 would be 51 ahead and gives 1356.
    void yearCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("thisYear");
        QTest::addColumn<QString>("year");
        QTest::newRow("two digits of this century") << "05" << 1405 << "1405";
        QTest::newRow("two digits of the last decades") << "93" << 1405 << "1393";
        QTest::newRow("two digits ahead within half a century") << "55" << 1405 << "1455";
        QTest::newRow("two digits beyond half a century ahead") << "56" << 1405 << "1356";
        // 1389 is four years from 1393 and 1399 is six, so the earlier one wins.
        QTest::newRow("one digit, the nearest year") << "9" << 1393 << "1389";
        QTest::newRow("one digit of this decade") << "4" << 1405 << "1404";
        QTest::newRow("three digits") << "393" << 1405 << "1393";
        QTest::newRow("empty is this year") << "" << 1405 << "1405";
        QTest::newRow("too early is this year") << "0999" << 1405 << "1405";
        QTest::newRow("four digits kept") << "1390" << 1405 << "1390";
    }
    void yearCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(int, thisYear);
        // CompleteYear is static and is handed the current year, so these rows do not depend on
        // Today.
        QTEST(Z_Date::CompleteYear(typed, thisYear), "year");
    }

    void leavingTheYearBoxCompletesFromToday()
    {
        box(0)->setFocus();
        box(0)->clear();
        QTest::keyClicks(box(0), QStringLiteral("05"));
        host->next->setFocus();
        QCOMPARE(box(0)->text(), QStringLiteral("1405"));
        QVERIFY(host->next->hasFocus());
    }

    void typingMovesAndClamps()
    {
        host->date->SetText(QStringLiteral("1393/08/01"));
        box(0)->setFocus();
        // Entering the year box selects only its last two digits. Typing 94 over them makes 1394,
        // and with four digits in place the focus moves on.
        QCOMPARE(box(0)->selectedText(), QStringLiteral("93"));
        QTest::keyClicks(box(0), QStringLiteral("94"));
        QCOMPARE(box(0)->text(), QStringLiteral("1394"));
        QVERIFY(box(1)->hasFocus());
        // The 3 would make month 13, so the box is brought down to 12 and, being full, passes the
        // focus on.
        QTest::keyClicks(box(1), QStringLiteral("13"));
        QCOMPARE(box(1)->text(), QStringLiteral("12"));
        QVERIFY(box(2)->hasFocus());
        // No month has a 45th day: the key is refused, and said.
        ScriptedMessages messages;
        QTest::keyClicks(box(2), QStringLiteral("45"));
        QCOMPARE(box(2)->text(), QStringLiteral("4"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastPrompt(), ZText::DateDayMissing);
        QVERIFY(box(2)->hasFocus());
    }

    void monthAndDayCompletion_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        QTest::newRow("month 5") << 1 << "5"
                                 << "05";
        QTest::newRow("month 0") << 1 << "0"
                                 << "01";
        QTest::newRow("month empty") << 1 << ""
                                     << "01";
        QTest::newRow("day 00") << 2 << "00"
                                << "01";
        QTest::newRow("day 7") << 2 << "7"
                               << "07";
    }
    void monthAndDayCompletion()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        box(index)->setFocus();
        box(index)->clear();
        // For the empty row no key is sent, so the box is left blank and must still become 01.
        QTest::keyClicks(box(index), typed);
        host->next->setFocus();
        QTEST(box(index)->text(), "completed");
    }

    void settingText_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("text");
        // The two parts are corrected differently: month 13 drops to the last month, while day 45
        // goes back to 01 and not to the month's last day.
        QTest::newRow("month and day beyond range") << "1393/13/45"
                                                    << "1393/12/01";
        QTest::newRow("month zero") << "1393/00/10"
                                    << "1393/01/10";
        QTest::newRow("year too early") << "1200/05/05"
                                        << "1405/05/05";
        QTest::newRow("plain") << "1393/08/01"
                               << "1393/08/01";
    }
    void settingText()
    {
        QFETCH(QString, set);
        host->date->SetText(set);
        QTEST(host->date->Text(), "text");
    }

    void enterMovesThenRaisesKeyLost()
    {
        host->date->SetText(QStringLiteral("1393/08/01"));
        // Enter in the year or month box only moves on; KeyLost comes once, from the day box, when
        // the date is valid.
        QSignalSpy lost(host->date, &Z_Date::KeyLost);
        box(0)->setFocus();
        QTest::keyClick(box(0), Qt::Key_Return);
        QVERIFY(box(1)->hasFocus());
        QCOMPARE(lost.count(), 0);
        QTest::keyClick(box(1), Qt::Key_Return);
        QVERIFY(box(2)->hasFocus());
        QCOMPARE(lost.count(), 0);
        QTest::keyClick(box(2), Qt::Key_Return);
        QCOMPARE(lost.count(), 1);
    }

    void onlyDigitsAreTyped()
    {
        box(2)->setFocus();
        box(2)->clear();
        QTest::keyClicks(box(2), QStringLiteral("a/-1"));
        QCOMPARE(box(2)->text(), QStringLiteral("1"));
    }

    void arrowsMoveBetweenBoxes()
    {
        host->date->SetText(QStringLiteral("1393/08/01"));
        box(2)->setFocus();
        // The cursor stands at the end of "01", yet one press of Left is enough to go from the day
        // to the month. Right does the same from the start of the year box.
        box(2)->setCursorPosition(2);
        QTest::keyClick(box(2), Qt::Key_Left);
        QVERIFY(box(1)->hasFocus());
        box(0)->setFocus();
        box(0)->setCursorPosition(0);
        QTest::keyClick(box(0), Qt::Key_Right);
        QVERIFY(box(1)->hasFocus());
    }

    // Months 1 to 6 have 31 days, 7 to 11 have 30, and Esfand has 29, or 30 in a leap year such as
    // 1395.
    void dayTheMonthLacksIsRefused_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("valid");
        QTest::newRow("31 of Mehr") << "1393/07/31" << false;
        QTest::newRow("30 of Esfand, common year") << "1393/12/30" << false;
        QTest::newRow("30 of Esfand, leap year") << "1395/12/30" << true;
        QTest::newRow("31 of Shahrivar") << "1393/06/31" << true;
    }
    void dayTheMonthLacksIsRefused()
    {
        QFETCH(QString, date);
        QFETCH(bool, valid);
        ScriptedMessages messages;
        host->date->SetText(date);
        QSignalSpy lost(host->date, &Z_Date::KeyLost);
        box(2)->setFocus();
        QTest::keyClick(box(2), Qt::Key_Return);
        // A wrong day holds KeyLost back and raises one message instead; a valid one does the
        // reverse.
        QCOMPARE(lost.count(), valid ? 1 : 0);
        QCOMPARE(messages.count(), valid ? 0 : 1);
        if (!valid) {
            QCOMPARE(messages.lastPrompt(), ZText::DateDayMissing);
            QVERIFY(box(2)->hasFocus());
            // Leaving the field with the wrong day asks again and brings the focus back.
            host->next->setFocus();
            // Gives the field its turn to take the focus back before the checks.
            QCoreApplication::processEvents();
            QCOMPARE(messages.count(), 2);
            QVERIFY(box(2)->hasFocus());
        }
        QCOMPARE(host->date->IsValidDate(), valid);
    }
};

QTEST_MAIN(TstZDate)
#include "tst_z_date.moc"
