/*
 * Takes a main database back to the state before its unique keys, stores repeated rows, runs the
 * real upgrade and compares what is left with what went in. A second test makes one statement of
 * that upgrade fail and expects codes, version date and missing key to be as before. The last
 * builds new databases in two ways and tries repeats on them. Every test opens its own
 * TestDatabase, while the home folder is shared by the class and has to be in the environment
 * before an upgrade writes its log there.
 */
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "core/UserSession.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>

// The main database's "at most one" keys (a user per login code, a row per
// workstation, one company row): an older database that stored repeats is
// settled by its upgrade without losing a user, and afterwards the keys
// refuse a repeat; a new database has them from the start.
class TstMainKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    // Only success or failure comes back, not the reason. A test that expects a refusal therefore
    // needs a statement that is valid apart from the repeat.
    static bool run(Database &db, const QString &sql, const QVariantList &values = {})
    {
        return Sql::exec(db, sql, values).ok;
    }
    // The fallback is -1 rather than 0, so a missing value cannot pass for a count of zero.
    static qint64 one(Database &db, const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db, sql, values).toInt(0, -1);
    }
    // RETURNING hands back the new ID_U from the insert itself; 0 stands for a failed insert,
    // which the caller's a > 0 check catches. The rights go into both EN_S and EN_H so that a
    // later comparison can cover both columns.
    static int addUser(Database &db, int code, const QString &password, const QString &rights)
    {
        return int(Sql::exec(db,
                             QStringLiteral("INSERT INTO PUser (Code_U, Name_U, ID_S, EN_S, EN_H) "
                                            "VALUES (?, ?, ?, ?, ?) RETURNING ID_U"),
                             {code, QStringLiteral("كاربر ") + password, HashPassword(password), rights, rights})
                       .toInt(0, 0));
    }
    // The date of the catalogue step before the one that adds the keys: an
    // older database stands there.
    static QString dateBeforeTheKeys() { return DateBeforeStep(QStringLiteral("Settle_Main_Keys")); }
    // A repeat of each kind, as the raw statements would store it.
    static void verifyKeysRefuse(Database &db)
    {
        // Code 5, workstation 'X' and a company row must already be stored, or these inserts would
        // succeed and the checks fail. The other values differ from the stored ones, so it is the
        // code or sysCom alone that collides.
        QVERIFY(!run(db, QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (5, 'again')")));
        QVERIFY(!run(db, QStringLiteral("INSERT INTO Sysclient (sysCom, Vahed, TimeMin, TimeMax) "
                                        "VALUES ('X', 'again', 1, 2)")));
        // No stored company is called 'again': a second row is refused whatever its name.
        QVERIFY(!run(db, QStringLiteral("INSERT INTO Setting (Name_Company) VALUES ('again')")));
    }

private slots:
    // Qt Test calls this once, ahead of the first test.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    }

    void upgradeSettlesRepeatsAndAddsTheKeys()
    {
        TestDatabase t;
        QVERIFY(t.isOpen());
        Database &db = t.db();
        QVERIFY(BuildSchema(db, SchemaKind::Main));
        // The database as it was before the step: no keys, and repeats stored.
        for (const char *index : {"IX_PUser_Code_U", "IX_Sysclient_sysCom", "IX_Setting_One"})
            QVERIFY(run(db, QStringLiteral("DROP INDEX ") + QLatin1String(index)));
        const QString before = dateBeforeTheKeys();
        QVERIFY(!before.isEmpty());
        // The built schema is already up to date; setting the date back is what makes Update_DB
        // run the step again.
        QVERIFY(run(db, QStringLiteral("UPDATE Version SET Date_Up = ?"), {before}));

        const int a = addUser(db, 5, QStringLiteral("pa"), QStringLiteral("1"));
        const int b = addUser(db, 5, QStringLiteral("pb"), QStringLiteral("101"));
        // Code 7 sits between the repeats on purpose. With 7 as the largest, b must become 8 and c
        // 9; a renumbering that filled the gap at 6 would be caught.
        const int seven = addUser(db, 7, QStringLiteral("p7"), QStringLiteral("0"));
        const int c = addUser(db, 5, QStringLiteral("pc"), QStringLiteral("011"));
        QVERIFY(a > 0 && b > a && seven > b && c > seven);
        QVERIFY(run(db,
                    QStringLiteral("INSERT INTO User_SC (ID_U, Index_Sc, Caption, Name_Form) "
                                   "VALUES (?, 2, 'b', 'frmTUser')"),
                    {b}));
        // "first" and "second" both become sysCom 'X', "other" becomes 'Y'. The hours differ, so a
        // row mixed from two would show.
        for (const auto &[unit, from, to] :
             {std::tuple{"first", 8, 17}, std::tuple{"second", 0, 23}, std::tuple{"other", 1, 2}}) {
            QVERIFY(run(db,
                        QStringLiteral("INSERT INTO Sysclient (sysCom, Vahed, TimeMin, TimeMax) VALUES (?, ?, ?, ?)"),
                        {QLatin1String(unit) == QLatin1String("other") ? QStringLiteral("Y") : QStringLiteral("X"),
                         QLatin1String(unit), from, to}));
        }
        // Read before the upgrade, while both 'X' rows still exist; the survivor must carry this
        // number.
        const qint64 firstStation = one(db, QStringLiteral("SELECT MIN(sysid) FROM Sysclient WHERE sysCom = 'X'"));
        QVERIFY(
            run(db, QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore, Auto_Back) VALUES ('read', 3, 1)")));
        QVERIFY(
            run(db, QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore, Auto_Back) VALUES ('unread', 4, 0)")));

        // No answers are supplied, because settling repeats is expected to finish without asking
        // the user.
        ScriptedMessages messages;
        QCOMPARE(Update_DB(db, SchemaKind::Main), UpgradeResult::Upgraded);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(ReadVersionRow(db).date, LastUpgradeDate(UpgradeCatalogue()));

        // Every user is there and logs in: the oldest keeps the code, the
        // others take the codes after the largest, in the order they came.
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM PUser")), 4);
        // Four rows and four distinct codes together mean that nobody was dropped and no code is
        // still shared.
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(DISTINCT Code_U) FROM PUser")), 4);
        const QList<std::tuple<int, int, QString, QString>> users{{a, 5, QStringLiteral("pa"), QStringLiteral("1")},
                                                                  {seven, 7, QStringLiteral("p7"), QStringLiteral("0")},
                                                                  {b, 8, QStringLiteral("pb"), QStringLiteral("101")},
                                                                  {c, 9, QStringLiteral("pc"), QStringLiteral("011")}};
        for (const auto &[id, code, password, rights] : users) {
            QCOMPARE(one(db, QStringLiteral("SELECT Code_U FROM PUser WHERE ID_U = ?"), {id}), code);
            // The stored hash was made from the password alone, so b logs in with 8 and the old
            // "pb".
            QCOMPARE(FindUserByPassword(db, code, password), id);
            const DbResult r = Sql::first(db, QStringLiteral("SELECT EN_S, EN_H FROM PUser WHERE ID_U = ?"), {id});
            QCOMPARE(r.value(0).toString(), rights);
            QCOMPARE(r.value(1).toString(), rights);
        }
        // This row refers to b by ID_U, which must stay the same while the code moves from 5 to 8.
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM User_SC WHERE ID_U = ?"), {b}), 1);

        // The workstation keeps the row the check reads: its number and hours.
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM Sysclient")), 2);
        const DbResult x = Sql::first(db, QStringLiteral("SELECT sysid, Vahed, TimeMin, TimeMax FROM Sysclient "
                                                         "WHERE sysCom = 'X'"));
        QCOMPARE(x.toInt(0), firstStation);
        QCOMPARE(x.value(1).toString(), QStringLiteral("first"));
        QCOMPARE(x.toInt(2), 8);
        QCOMPARE(x.toInt(3), 17);
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM Sysclient WHERE sysCom = 'Y'")), 1);

        // The company row the program read is the one left, whole.
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM Setting")), 1);
        const DbResult s = Sql::first(db, QStringLiteral("SELECT Name_Company, ID_Dore, Auto_Back FROM Setting"));
        QCOMPARE(s.value(0).toString(), QStringLiteral("read"));
        QCOMPARE(s.toInt(1), 3);
        QCOMPARE(s.toInt(2), 1);

        verifyKeysRefuse(db);
        // What changed is in the log.
        QFile log(m_home.path() + QStringLiteral("/Error/Log.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(QStringLiteral("login code 5 was repeated, now 8")));
        QVERIFY(logged.contains(QLatin1String("SettleMainKeys")));
    }

    void failedSettlingLeavesTheDatabaseAsItWas()
    {
        TestDatabase t;
        QVERIFY(t.isOpen());
        Database &db = t.db();
        QVERIFY(BuildSchema(db, SchemaKind::Main));
        // Only the user key is dropped, as this test repeats nothing but a login code.
        QVERIFY(run(db, QStringLiteral("DROP INDEX IX_PUser_Code_U")));
        const QString before = dateBeforeTheKeys();
        QVERIFY(run(db, QStringLiteral("UPDATE Version SET Date_Up = ?"), {before}));
        addUser(db, 5, QStringLiteral("pa"), QStringLiteral("1"));
        const int b = addUser(db, 5, QStringLiteral("pb"), QStringLiteral("1"));

        // The renumbering fails: the step stops whole, the codes stay.
        Sql::SetFaultInjector([](const QString &sql) { return !sql.startsWith(QLatin1String("UPDATE PUser")); });
        ScriptedMessages messages({AnswerCancel, AnswerCancel});
        const UpgradeResult result = Update_DB(db, SchemaKind::Main);
        // Cleared before the first check: a failing QCOMPARE leaves the function at once, and the
        // injector would then go on failing statements in later tests.
        Sql::SetFaultInjector({});
        QCOMPARE(result, UpgradeResult::Failed);
        QCOMPARE(ReadVersionRow(db).date, before);
        QCOMPARE(one(db, QStringLiteral("SELECT Code_U FROM PUser WHERE ID_U = ?"), {b}), 5);
        // A third user with code 5 is accepted, which shows that the unique index was not created
        // either.
        QVERIFY(run(db, QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (5, 'no key yet')")));
    }

    void newDatabaseHasTheKeys_data()
    {
        QTest::addColumn<bool>("templateOnly");
        QTest::newRow("template") << true;
        QTest::newRow("template and upgrade") << false;
    }
    void newDatabaseHasTheKeys()
    {
        QFETCH(bool, templateOnly);
        TestDatabase t;
        QVERIFY(t.isOpen());
        Database &db = t.db();
        // The template is also tried alone, since after BuildSchema the keys could have come from
        // the upgrade steps.
        QVERIFY(templateOnly ? LoadTemplateSchema(db, SchemaKind::Main) : BuildSchema(db, SchemaKind::Main));
        // One row of each kind goes in first, to give verifyKeysRefuse something to repeat.
        QVERIFY(run(db, QStringLiteral("INSERT INTO PUser (Code_U, Name_U) VALUES (5, 'first')")));
        QVERIFY(
            run(db, QStringLiteral("INSERT INTO Sysclient (sysCom, Vahed, TimeMin, TimeMax) VALUES ('X', 'u', 1, 2)")));
        QVERIFY(run(db, QStringLiteral("INSERT INTO Setting (Name_Company) VALUES ('first')")));
        verifyKeysRefuse(db);
        // A second company row is kept out quietly by the program's insert.
        const DbResult r = Sql::exec(
            db, QStringLiteral("INSERT INTO Setting (Name_Company) VALUES ('second') ON CONFLICT DO NOTHING"));
        QVERIFY(r.ok);
        // The insert above reports success even when it stores nothing, so only the count tells
        // that the second row stayed out.
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM Setting")), 1);
    }
};

QTEST_MAIN(TstMainKeys)
#include "tst_mainkeys.moc"
