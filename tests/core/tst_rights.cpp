/*
 * Checks how a user's rights are read from strings in which each position, counted from 1, holds
 * one right. RightAllows and CanDeleteAndEditWith are tried on strings handed to them, while
 * UserHasRight and UserMayDeleteAndEdit read the logged-in user's strings in the global
 * UserRights. Those globals carry over from one test to the next, so each test that depends on
 * them sets them first.
 */
#include "core/UserRights.h"

#include <QtTest>

class TestRights : public QObject
{
    Q_OBJECT

private slots:
    void positions_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("one allows") << "10" << 1 << true;
        QTest::newRow("zero denies") << "10" << 2 << false;
        QTest::newRow("two allows like one") << "2" << 1 << true;
        QTest::newRow("nine allows") << "9" << 1 << true;
        QTest::newRow("letter denies") << "a" << 1 << false;
        QTest::newRow("blank denies") << "1 1" << 2 << false;
        // A digit to QChar::isDigit, but not one of the Latin digits that grant a right.
        QTest::newRow("persian digit denies") << QStringLiteral("۱") << 1 << false;
        QTest::newRow("past the end denies") << "111" << 4 << false;
        QTest::newRow("empty string denies") << "" << 1 << false;
        // Positions start at 1, so 0 and below would point in front of the string and are denied.
        QTest::newRow("position zero denies") << "111" << 0 << false;
        QTest::newRow("negative position denies") << "111" << -1 << false;
        QTest::newRow("long string, last of 31") << QString(31, QLatin1Char('1')) << 31 << true;
        // The only 1 stands at the very end; position 5 reads a 0.
        QTest::newRow("long string, extra ignored") << "0000000000000000000000000000001" << 5 << false;
    }
    void positions()
    {
        QFETCH(QString, rights);
        QFETCH(int, position);
        QFETCH(bool, allowed);
        QCOMPARE(RightAllows(rights, position), allowed);
    }

    // Read at position 11 exactly, never "the last character".
    void deleteAndEdit_data()
    {
        QTest::addColumn<QString>("adminRights");
        QTest::addColumn<bool>("allowed");

        // The two literals join before the +, giving 11 characters and then 19 blanks. Position 10
        // is 0 and position 11 is 1, the reverse of the next row, so a read that is off by one
        // place fails both rows.
        QTest::newRow("editor string, 11 allows") << "1111111110"
                                                     "1" +
                                                         QString(19, QLatin1Char(' '))
                                                  << true;
        QTest::newRow("editor string, 11 denies") << "1111111111"
                                                     "0" +
                                                         QString(19, QLatin1Char(' '))
                                                  << false;
        QTest::newRow("eight characters deny") << "11111111" << false;
        QTest::newRow("ten characters deny") << "1111111111" << false;
        // Position 11 is the blank and the 1 after it is position 12, so neither trimming nor
        // reading the last character may grant the right.
        QTest::newRow("blank at 11 denies") << "1111111111 1" << false;
        QTest::newRow("letter at 11 denies") << "1111111111x" << false;
        QTest::newRow("only 11 set") << "00000000001" << true;
        QTest::newRow("built-in administrator") << FullRightsString() << true;
        QTest::newRow("empty denies") << "" << false;
    }
    void deleteAndEdit()
    {
        QFETCH(QString, adminRights);
        QFETCH(bool, allowed);
        QCOMPARE(CanDeleteAndEditWith(adminRights), allowed);
    }

    // Starts from another user's leavings (an id, a code, empty strings, both flags set), so a
    // field the reset forgets shows up.
    void builtInAdministrator()
    {
        UserId = 7;
        UserCode = 3;
        UserRights.fill(QString());
        UserLoaded = true;
        MasterLogin = true;
        ResetUserToBuiltInAdministrator();
        QCOMPARE(UserId, 0);
        QCOMPARE(UserCode, 100);
        QCOMPARE(UserName, QStringLiteral("مدير"));
        QVERIFY(!UserLoaded);
        QVERIFY(!MasterLogin);
        for (const QString &s : UserRights)
            QCOMPARE(s, QString(31, QLatin1Char('1')));
        QVERIFY(UserHasRight(RightsCashReports, 6));
        QVERIFY(UserMayDeleteAndEdit());
    }

    void userChecksReadOwnStrings()
    {
        UserRights.fill(QString());
        // Ten ones, then 0 at position 11: position 10 allows and 11 denies within the same
        // string.
        UserRights[RightsInventory] = QStringLiteral("1111111111011");
        QVERIFY(UserHasRight(RightsInventory, 10));
        QVERIFY(!UserHasRight(RightsInventory, 11));
        QVERIFY(!UserHasRight(RightsLedger, 1));
        // Eight columns are listed in columnsInOrder, at indexes 0 to 7, so family 8 lies past the
        // last and has to be denied.
        QVERIFY(!UserHasRight(static_cast<RightsFamily>(8), 1));
        // The administration string is still empty, and rights held in the inventory string do not
        // make up for it.
        QVERIFY(!UserMayDeleteAndEdit());
    }

    // Compares by index, so two swapped columns fail even though the set of names is the same. A
    // new family needs its name added to the list, or expected.at(i) runs past the end.
    void columnsInOrder()
    {
        const QStringList expected = {"EN_S", "EN_H", "EN_K", "EN_A", "EN_D", "EN_R", "EN_B", "EN_G"};
        for (int i = 0; i < RightsFamilyCount; ++i)
            QCOMPARE(QString::fromLatin1(RightsColumns()[i]), expected.at(i));
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
