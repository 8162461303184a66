/*
 * Runs the save, delete, load and check functions for users, workstations and shortcut buttons
 * against a real database, comparing both the result returned and the rows left behind. A new
 * database with the main schema is made before each test function and each data row, so counts
 * start from zero and no test leans on another. A save fills in the id of a new record, so saving
 * the same variable again updates its row. The race test goes further: it slips a second
 * connection's insert between the check and the write of a save.
 */
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "shell/UserRules.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The rules of the users editor, the workstations list and the shortcut
// bar, on the engine the environment names.
class TestUserRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Dereferences m_db, so it can be called only between init() and cleanup().
    Database &db() { return m_db->db(); }

    // Builds a record that is not yet in the database, with the repeat equal to the password so
    // that the mismatch rule stays quiet. Tests that want a refusal overwrite single fields
    // afterwards.
    static UserRecord user(const QString &code, const QString &password, bool mayEditUsers)
    {
        UserRecord u;
        u.code = code;
        u.name = QStringLiteral("كاربر ") + code;
        u.password = password;
        u.repeat = password;
        // This fills the administration string too, so that one has to be replaced after the loop;
        // set before it, mayEditUsers would be lost.
        for (QString &r : u.rights)
            r = Save_S_BIN({true, true});
        QList<bool> admin(11, false);
        // RightUsers counts from 1 and the list from 0, hence the minus one. The other ten flags
        // stay false, so mayEditUsers alone decides whether the record passes for an administrator
        // in these tests.
        admin[RightUsers - 1] = mayEditUsers;
        u.rights[RightsAdmin] = Save_S_BIN(admin);
        return u;
    }
    // Reads the first column of the first row as a number, so it serves for single stored values
    // as well as for COUNT(*). The fallback of -1 can't be mistaken for a real count, not even an
    // expected 0.
    int count(const QString &sql, const QVariantList &values = {})
    {
        return int(Sql::first(db(), sql, values).toInt(0, -1));
    }

private slots:
    // Qt Test calls this before each data row as well as before each plain test. When a check
    // fails here the test itself is not run, so tests may take an open database with its tables
    // for granted.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        QVERIFY(BuildSchema(db(), SchemaKind::Main));
    }
    void cleanup() { m_db.reset(); }

    // A rights string holds one character per checkbox and is padded with blanks to 30. Loading
    // takes the number of boxes wanted: asking for 4 from "101" plus blanks gives true, false,
    // true, false, the last one from a blank.
    void rightsStringsRoundTrip()
    {
        const QString s = Save_S_BIN({true, false, true});
        QCOMPARE(s, QStringLiteral("101").leftJustified(30, QLatin1Char(' ')));
        QCOMPARE(Load_S_BIN(s, 4), (QList<bool>{true, false, true, false}));
        // Blanks and a short string read as unchecked.
        QCOMPARE(Load_S_BIN(QStringLiteral("1 1"), 5), (QList<bool>{true, false, true, false, false}));
        // Forty flags give 30 characters, not 40: the width is fixed, so flags past the thirtieth
        // are not kept.
        QCOMPARE(Save_S_BIN(QList<bool>(40, true)).size(), 30);
    }

    // Follows one user through three saves: the first inserts and sets u.id, the other two update
    // that row. The checks go through FindUserByPassword, which takes the code the user types (5)
    // and returns the row id, or 0 when nothing matches.
    void passwordIsStoredAsHashAndLogsIn()
    {
        UserRecord u = user(QStringLiteral("5"), QStringLiteral("gol-e-sorkh"), true);
        QCOMPARE(SaveUser(db(), u, 0), UserSaveResult::Saved);
        QVERIFY(u.id > 0);
        const QString stored =
            Sql::first(db(), QStringLiteral("SELECT ID_S FROM PUser WHERE ID_U = ?"), {u.id}).value(0).toString();
        // Pins the scheme prefix of the stored text, so a change of format shows up here, and the
        // next line makes sure the typed password is not part of it.
        QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
        QVERIFY(!stored.contains(QLatin1String("gol")));
        QCOMPARE(FindUserByPassword(db(), 5, QStringLiteral("gol-e-sorkh")), u.id);

        // Saving without a password keeps it; a new one replaces it.
        u.password.clear();
        u.repeat.clear();
        u.name = QStringLiteral("نام ديگر");
        QCOMPARE(SaveUser(db(), u, 0), UserSaveResult::Saved);
        QCOMPARE(FindUserByPassword(db(), 5, QStringLiteral("gol-e-sorkh")), u.id);
        u.password = u.repeat = QStringLiteral("new one");
        QCOMPARE(SaveUser(db(), u, 0), UserSaveResult::Saved);
        // Checking the old password matters as much as checking the new one: a save that left both
        // usable would pass the next line alone.
        QCOMPARE(FindUserByPassword(db(), 5, QStringLiteral("gol-e-sorkh")), 0);
        QCOMPARE(FindUserByPassword(db(), 5, QStringLiteral("new one")), u.id);
    }

    // The columns are code, name, password and repeat, then the expected result as an int. Each
    // row breaks a single rule and keeps the other fields valid, so the result does not depend on
    // the order in which SaveUser checks them.
    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<int>("expected");
        QTest::newRow("code not a number") << "12ab"
                                           << "x"
                                           << "p"
                                           << "p" << int(UserSaveResult::BadCode);
        QTest::newRow("code zero") << "0"
                                   << "x"
                                   << "p"
                                   << "p" << int(UserSaveResult::BadCode);
        // The name is one blank, not an empty string, so it has to be trimmed before the test for
        // emptiness.
        QTest::newRow("empty name") << "3"
                                    << " "
                                    << "p"
                                    << "p" << int(UserSaveResult::EmptyName);
        // An empty password is refused only for a new row; for a stored user it means that the old
        // password stays, as passwordIsStoredAsHashAndLogsIn() shows.
        QTest::newRow("new user without password") << "3"
                                                   << "x"
                                                   << ""
                                                   << "" << int(UserSaveResult::EmptyPassword);
        QTest::newRow("repeat differs by case") << "3"
                                                << "x"
                                                << "Pass"
                                                << "pass" << int(UserSaveResult::PasswordMismatch);
        QTest::newRow("code taken") << "7"
                                    << "x"
                                    << "p"
                                    << "p" << int(UserSaveResult::DuplicateCode);
        // Codes typed or pasted in the other digit scripts are the same numbers.
        QTest::newRow("Persian code taken") << "۷"
                                            << "x"
                                            << "p"
                                            << "p" << int(UserSaveResult::DuplicateCode);
        // A right-to-left mark, the digit seven and a trailing blank: once mark and blank are
        // dropped and the digit is converted, this is 7, the code already taken.
        QTest::newRow("Arabic-Indic code in marks taken") << "\u200F٧ "
                                                          << "x"
                                                          << "p"
                                                          << "p" << int(UserSaveResult::DuplicateCode);
        // Shows that the digits are converted before the range check, since a zero in another
        // script gets the same BadCode as "0".
        QTest::newRow("Persian code zero") << "۰"
                                           << "x"
                                           << "p"
                                           << "p" << int(UserSaveResult::BadCode);
    }
    // Code 7 is stored first so that the duplicate rows have something to collide with; the other
    // rows simply leave it alone.
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(int, expected);
        UserRecord taken = user(QStringLiteral("7"), QStringLiteral("p"), true);
        QCOMPARE(SaveUser(db(), taken, 0), UserSaveResult::Saved);
        UserRecord u = user(code, password, false);
        // user() has set its own name and a repeat equal to the password, so the values of the
        // data row must be put in after it.
        u.name = name;
        u.repeat = repeat;
        QCOMPARE(int(SaveUser(db(), u, 0)), expected);
        // Only the user saved at the start may be there; a second row would mean that a refused
        // save had still written.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PUser")), 1);
    }

    // The steps build on each other: first one administrator and one clerk, then two
    // administrators, then the clerk alone. Each refusal must leave the table as it was for the
    // next step to mean anything.
    void lastAdministratorIsKept()
    {
        UserRecord admin = user(QStringLiteral("1"), QStringLiteral("a"), true);
        UserRecord clerk = user(QStringLiteral("2"), QStringLiteral("b"), false);
        QCOMPARE(SaveUser(db(), admin, 0), UserSaveResult::Saved);
        QCOMPARE(SaveUser(db(), clerk, 0), UserSaveResult::Saved);

        // The only one who may edit users keeps that right and his row.
        UserRecord demoted = admin;
        // The copy was taken after the save and so carries the admin's id and typed password.
        // Emptying both password fields keeps the stored one, which leaves the rights as the only
        // change being judged.
        demoted.password.clear();
        demoted.repeat.clear();
        demoted.rights[RightsAdmin] = Save_S_BIN(QList<bool>(11, false));
        QCOMPARE(SaveUser(db(), demoted, 0), UserSaveResult::LastAdministrator);
        // The last argument is the user who does the deleting. Here it is the clerk, so the
        // own-row rule can't be what refuses.
        QCOMPARE(DeleteUser(db(), admin.id, clerk.id), UserDeleteResult::LastAdministrator);
        // Nobody deletes his own row.
        QCOMPARE(DeleteUser(db(), clerk.id, clerk.id), UserDeleteResult::OwnRow);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PUser")), 2);

        // With a second administrator both become possible.
        clerk.rights[RightsAdmin] = admin.rights[RightsAdmin];
        // The clerk is promoted by an update of his row; with the passwords empty the save touches
        // his rights without replacing his password.
        clerk.password.clear();
        clerk.repeat.clear();
        QCOMPARE(SaveUser(db(), clerk, 0), UserSaveResult::Saved);
        QCOMPARE(SaveUser(db(), demoted, 0), UserSaveResult::Saved);
        // By now the admin has been demoted and the clerk is the one administrator left, so this
        // deletes an ordinary row and leaves somebody who may edit users.
        QCOMPARE(DeleteUser(db(), admin.id, clerk.id), UserDeleteResult::Deleted);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PUser")), 1);
        QVERIFY(!HasNoUsers(db()));
    }

    // Both hours are inclusive and run from 0 to 23. A range can't pass midnight: 18 to 8 is
    // refused as FirstAfterLast, not read as a night shift.
    void hours_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole day") << "0"
                                   << "23" << int(WorkstationSaveResult::Saved);
        QTest::newRow("office") << "8"
                                << "17" << int(WorkstationSaveResult::Saved);
        QTest::newRow("24 is no hour") << "8"
                                       << "24" << int(WorkstationSaveResult::BadHour);
        QTest::newRow("negative") << "-1"
                                  << "5" << int(WorkstationSaveResult::BadHour);
        QTest::newRow("not a number") << "8a"
                                      << "9" << int(WorkstationSaveResult::BadHour);
        // The two fields use different digit scripts, one with a leading direction mark and one
        // with a trailing blank, and read as 8 and 17.
        QTest::newRow("Persian digits in marks") << "\u200F۸"
                                                 << "١٧ " << int(WorkstationSaveResult::Saved);
        QTest::newRow("first after last") << "18"
                                          << "8" << int(WorkstationSaveResult::FirstAfterLast);
    }
    void hours()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, expected);
        // Id 0 marks a new row. The name and department are valid, so the hours alone decide the
        // result.
        WorkstationRecord w{0, QStringLiteral(" acc-01 "), QStringLiteral("مالي"), from, to};
        QCOMPARE(int(SaveWorkstation(db(), w)), expected);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sysclient")),
                 expected == int(WorkstationSaveResult::Saved) ? 1 : 0);
    }

    // Registers a computer for all hours, so the first check does not depend on when the test
    // runs, then narrows the hours and checks again.
    void workstationCheck()
    {
        WorkstationRecord w{0, QStringLiteral(" acc-01 "), QStringLiteral("مالي"), QStringLiteral("0"),
                            QStringLiteral("23")};
        QCOMPARE(SaveWorkstation(db(), w), WorkstationSaveResult::Saved);
        const int hour = ServerHour(db());
        QVERIFY(hour >= 0 && hour <= 23);
        // The name was saved in lower case with blanks around it and is looked up in capitals;
        // both have to come down to the same key for the row to be found.
        const ClientCheck known = Check_Client(db(), WorkstationNameKey(QStringLiteral("ACC-01")));
        const ClientCheck unknown = Check_Client(db(), WorkstationNameKey(QStringLiteral("other")));
        if (db().dialect() == Dialect::SQLite) {
            // One computer: nothing to check.
            QCOMPARE(known.outcome, ClientCheck::Moot);
            QCOMPARE(unknown.outcome, ClientCheck::Moot);
            return;
        }
        QCOMPARE(known.outcome, ClientCheck::Allowed);
        QCOMPARE(known.sysid, w.id);
        QCOMPARE(unknown.outcome, ClientCheck::Unregistered);
        // Hours that leave out the server's present hour refuse.
        w.timeMin = w.timeMax = QString::number((hour + 12) % 24);
        // The range is now one hour, twelve away from the present: at 15 it is (15 + 12) % 24 = 3,
        // so 3 to 3. Twelve hours is as far as the clock allows, so the result holds even if the
        // hour changes during the test.
        QCOMPARE(SaveWorkstation(db(), w), WorkstationSaveResult::Saved);
        QCOMPARE(Check_Client(db(), WorkstationNameKey(QStringLiteral("acc-01"))).outcome, ClientCheck::OutsideHours);
    }

    // Covers one after another what raceLoserIsTold() covers at once: repeats among new rows,
    // repeats made by editing a row, and the cases that only look like repeats.
    void repeatsAreRefused()
    {
        UserRecord one = user(QStringLiteral("1"), QStringLiteral("a"), true);
        UserRecord two = user(QStringLiteral("2"), QStringLiteral("b"), true);
        QCOMPARE(SaveUser(db(), one, 0), UserSaveResult::Saved);
        QCOMPARE(SaveUser(db(), two, 0), UserSaveResult::Saved);
        two.code = QStringLiteral("1");
        QCOMPARE(SaveUser(db(), two, 0), UserSaveResult::DuplicateCode);
        // Reads the code itself, not a number of rows: it must still be 2, although the record in
        // memory now says 1.
        QCOMPARE(count(QStringLiteral("SELECT Code_U FROM PUser WHERE ID_U = ?"), {two.id}), 2);

        // A computer is one row, whatever the case and blanks it is typed in.
        WorkstationRecord first{0, QStringLiteral("acc-01"), QStringLiteral("مالي"), QStringLiteral("8"),
                                QStringLiteral("17")};
        WorkstationRecord second{0, QStringLiteral("acc-02"), QStringLiteral("مالي"), QStringLiteral("8"),
                                 QStringLiteral("17")};
        QCOMPARE(SaveWorkstation(db(), first), WorkstationSaveResult::Saved);
        QCOMPARE(SaveWorkstation(db(), second), WorkstationSaveResult::Saved);
        WorkstationRecord again{0, QStringLiteral(" ACC-01 "), QStringLiteral("ديگر"), QStringLiteral("0"),
                                QStringLiteral("23")};
        // This record has id 0, so the clash is with an insert; the next one has the id of a
        // stored row, so the clash is with an update.
        QCOMPARE(SaveWorkstation(db(), again), WorkstationSaveResult::DuplicateName);
        second.name = QStringLiteral("Acc-01");
        QCOMPARE(SaveWorkstation(db(), second), WorkstationSaveResult::DuplicateName);
        // A row saved again under its own name is no repeat.
        first.timeMax = QStringLiteral("18");
        QCOMPARE(SaveWorkstation(db(), first), WorkstationSaveResult::Saved);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sysclient")), 2);
        // The count before it shows that no row was added; this shows that the new last hour
        // reached the existing row.
        QCOMPARE(count(QStringLiteral("SELECT TimeMax FROM Sysclient WHERE sysid = ?"), {first.id}), 18);
        // A computer deleted frees its name for a new row.
        QVERIFY(DeleteWorkstation(db(), first.id).ok);
        QCOMPARE(SaveWorkstation(db(), again), WorkstationSaveResult::Saved);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sysclient")), 2);
    }

    // Two workstations save the same code or computer at once: the one that
    // comes second is told so in the program's words, and nothing of its
    // save is stored. The other workstation writes between this one's look
    // and its write.
    void raceLoserIsTold_data()
    {
        QTest::addColumn<bool>("workstation");
        QTest::addColumn<bool>("existing");
        QTest::newRow("new user") << false << false;
        QTest::newRow("user's new code") << false << true;
        QTest::newRow("new computer") << true << false;
        QTest::newRow("computer's new name") << true << true;
    }
    void raceLoserIsTold()
    {
        // Skipped where the engine can't produce the interleaving that the injector sets up below.
        if (db().dialect() == Dialect::SQLite)
            QSKIP("SQLite writers take the write lock at the begin: the second waits and then sees the first's row");
        QFETCH(bool, workstation);
        QFETCH(bool, existing);
        // A second connection to the same database. Its insert is outside whatever transaction the
        // save on db() has open.
        Database other(QStringLiteral("other workstation"));
        QVERIFY(other.open(m_db->settings()));

        UserRecord mine = user(QStringLiteral("2"), QStringLiteral("b"), true);
        WorkstationRecord station{0, QStringLiteral("acc-02"), QStringLiteral("مالي"), QStringLiteral("8"),
                                  QStringLiteral("17")};
        // Done before the injector is set, so these inserts can't set off the race themselves.
        // They also give the records their ids, which turns the later save into an UPDATE.
        if (existing) {
            QCOMPARE(SaveUser(db(), mine, 0), UserSaveResult::Saved);
            QCOMPARE(SaveWorkstation(db(), station), WorkstationSaveResult::Saved);
        }
        // The start of the statement that the save under test will send for its own row. The
        // lookup before it does not match, so the rival row appears only after that lookup has
        // found the code or name free.
        const QString write =
            workstation ? (existing ? QStringLiteral("UPDATE Sysclient") : QStringLiteral("INSERT INTO Sysclient"))
                        : (existing ? QStringLiteral("UPDATE PUser") : QStringLiteral("INSERT INTO PUser"));
        bool raced = false;
        // The lambda is handed the text of a statement before it is run. It captures locals by
        // reference, so it must not stay set after this function returns.
        Sql::SetFaultInjector([&](const QString &sql) {
            if (!raced && sql.startsWith(write)) {
                raced = true;
                // A plain QSqlQuery on the other connection, so this insert does not pass through
                // the Sql functions and their injector.
                QSqlQuery q(other.sql());
                const bool stored =
                    workstation ? q.exec(QStringLiteral("INSERT INTO Sysclient (sysCom, Vahed, TimeMin, TimeMax) "
                                                        "VALUES ('%1', 'other', 0, 23)")
                                             .arg(WorkstationNameKey(QStringLiteral("acc-09"))))
                                : q.exec(QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (9, 'other')"));
                if (!stored)
                    qWarning() << q.lastError().text();
            }
            // Lets every statement go on, so the save fails on the rival's row and not on an
            // injected fault.
            return true;
        });
        // The result is kept and compared later, because a failing QCOMPARE returns at once and
        // would leave the injector set.
        int result = 0;
        if (workstation) {
            station.name = QStringLiteral("acc-09");
            result = int(SaveWorkstation(db(), station));
        } else {
            mine.code = QStringLiteral("9");
            result = int(SaveUser(db(), mine, 0));
        }
        // Has to come before the checks, both for that early return and because count() sends its
        // statements through Sql too.
        Sql::SetFaultInjector({});
        // Without this the test could pass or fail for the wrong reason if the save's statement no
        // longer began with the expected text.
        QVERIFY(raced);
        QCOMPARE(result, workstation ? int(WorkstationSaveResult::DuplicateName) : int(UserSaveResult::DuplicateCode));
        if (workstation) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sysclient WHERE sysCom = ?"),
                           {WorkstationNameKey(QStringLiteral("acc-09"))}),
                     1);
            // For an existing row there are two, the own row under its old name and the rival's;
            // for a new one only the rival's, since the losing insert must leave nothing.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sysclient")), existing ? 2 : 1);
        } else {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PUser WHERE Code_U = 9")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PUser")), existing ? 2 : 1);
        }
    }

    // A button is identified by user and index, here 9 and 3, so saving it again replaces its
    // caption instead of adding a row.
    void shortcutsOneRowPerButton()
    {
        ShortcutRecord s{3, QStringLiteral("كاربران"), QStringLiteral("تعريف"), QStringLiteral("frmTUser")};
        QCOMPARE(SaveShortcut(db(), 9, s), ShortcutSaveResult::Saved);
        s.caption = QStringLiteral("ديگر");
        QCOMPARE(SaveShortcut(db(), 9, s), ShortcutSaveResult::Saved);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM User_SC WHERE ID_U = 9")), 1);
        const QList<ShortcutRecord> list = Load_SC(db(), 9);
        QCOMPARE(list.size(), 1);
        // The caption shown is the stored one with a hyphen and the button's index added.
        QCOMPARE(ShortcutButtonCaption(list.first()), QStringLiteral("ديگر-3"));
        QCOMPARE(list.first().formName, QStringLiteral("frmTUser"));

        // The key refuses a second row even from outside the editor.
        QVERIFY(
            !Sql::exec(db(), QStringLiteral("INSERT INTO User_SC (ID_U, Index_Sc, Caption) VALUES (9, 3, 'x')")).ok);

        // The refused saves use buttons 18 and 4, never 3. If one of them were stored after all,
        // the list would not be empty after button 3 is deleted at the end.
        QCOMPARE(SaveShortcut(db(), 9, {18, QStringLiteral("x"), {}, QStringLiteral("frmTUser")}),
                 ShortcutSaveResult::BadIndex);
        QCOMPARE(SaveShortcut(db(), 9, {4, QStringLiteral(" "), {}, QStringLiteral("frmTUser")}),
                 ShortcutSaveResult::EmptyCaption);
        QCOMPARE(SaveShortcut(db(), 9, {4, QStringLiteral("x"), {}, QStringLiteral("no such window")}),
                 ShortcutSaveResult::UnknownTarget);
        QVERIFY(DeleteShortcut(db(), 9, 3));
        QVERIFY(Load_SC(db(), 9).isEmpty());
    }
};

// Supplies main(). As the class with Q_OBJECT is defined in this .cpp, its moc output has to be
// included after it.
QTEST_MAIN(TestUserRules)
#include "tst_userrules.moc"
