/*
 * Exercises guards that return a yes or no to their caller and may put a message to the user on
 * the way. Before each test a new period database gets one voucher with a balanced pair of lines,
 * and the guards reach it through the shared FiscalConnection(). Scripted answers stand in for the
 * user, and a fault injector makes chosen SQL statements fail. The connections, the injector, the
 * session and EditAutoSabt outlive a single test, so tests set what they depend on and put shared
 * state back.
 */
#include "core/Connections.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The guards other windows call, with their messages answered by a script,
// on the period connection of a fresh database.
class tst_VoucherGuards : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    qint64 m_voucher = 0;

    qint64 count(const QString &sql, const QVariantList &v = {})
    {
        return Sql::first(FiscalConnection(), sql, v).toInt(0, -1);
    }
    // Snapshot of the voucher lines as text, ordered by ID_SS so that two snapshots compare equal
    // exactly when these five columns are unchanged.
    QStringList lines()
    {
        QStringList out;
        Sql::forEach(FiscalConnection(),
                     QStringLiteral("SELECT ID_SS, ID_S, Bed, Bes, Mach FROM SSanad ORDER BY ID_SS"), {},
                     [&](const QSqlQuery &q) {
                         out << QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         q.value(3).toString(), q.value(4).toString());
                         return true;
                     });
        return out;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        QVERIFY(BuildSchema(m_db->db(), SchemaKind::Period));
        // The connection is shared by all tests, so it is closed before being pointed at this
        // test's database.
        FiscalConnection().close();
        QVERIFY(FiscalConnection().open(m_db->settings()));
        Database &db = FiscalConnection();
        BookBuilder build(db);
        build.level(1, 1, QStringLiteral("k"));
        const qint64 acc = build.account(QString(), QStringLiteral("1"), 1, QStringLiteral("a"));
        QVERIFY(build.ok());
        QVERIFY(Sql::exec(db, QStringLiteral(
                                  "INSERT INTO Sanad (Code_S, Date_S, BGN, Source) VALUES (4, '1390/01/02', 2, 90)"))
                    .ok);
        m_voucher = count(QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = 4"));
        // The pair carries the numbers 30 and 8, by which DeleteAutoSanad(8, 30, ...) finds it
        // later. Both lines use one account, with 5 on opposite sides, so the voucher balances.
        QVERIFY(AddSanadLinePair(db, m_voucher, 30, QStringLiteral("f"), 8, {acc, 0, 0, 0, 5, 0}, {acc, 0, 0, 0, 0, 5})
                    .ok);
    }
    void cleanup()
    {
        // Qt Test calls this even after a failed check, which leaves a test early; an injector
        // still set would then break the SQL of the next test. The connection is closed before its
        // database is destroyed.
        Sql::SetFaultInjector({});
        FiscalConnection().close();
        m_db.reset();
    }

    // The right to edit vouchers is the logged-in user's, at position 11 of
    // his administration string. Users are "code|EN_S|password"; the logins
    // are tried in order ("code|password"), the last one is the session.
    void editRightIsTheLoggedInUsers_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<bool>("allowed");
        // Positions count from 1: ten ones, then a 0 at position 11.
        const QString denied = QStringLiteral("11111111110");
        QTest::newRow("master after a refused user")
            << QStringList{"12|" + denied + "|a"} << QStringList{"12|wrong", "836|MW\\PLT"} << true;
        // Twelve characters with the 0 at 11 and a 1 at 12; the row further down swaps them.
        // Together they prove that position 11 is read and not the last character.
        QTest::newRow("position 11 denies, the last allows")
            << QStringList{"7|111111111101|a"} << QStringList{"7|a"} << false;
        // Only ten characters: a missing position counts as denied.
        QTest::newRow("no position 11") << QStringList{"7|1111111111|a"} << QStringList{"7|a"} << false;
        QTest::newRow("position 11 allows, the last denies")
            << QStringList{"7|111111111110|a"} << QStringList{"7|a"} << true;
    }
    void editRightIsTheLoggedInUsers()
    {
        QFETCH(QStringList, users);
        QFETCH(QStringList, logins);
        QFETCH(bool, allowed);
        MainConnection().close();
        QVERIFY(MainConnection().open(m_db->extraDatabase(QStringLiteral("main"))));
        QVERIFY(BuildSchema(MainConnection(), SchemaKind::Main));
        for (const QString &u : std::as_const(users)) {
            const QStringList f = u.split(QLatin1Char('|'));
            QVERIFY(Sql::exec(MainConnection(),
                              QStringLiteral("INSERT INTO PUser (Code_U, Name_U, EN_S, ID_S) VALUES (?, 'u', ?, ?)"),
                              {f.at(0).toInt(), f.at(1), HashPassword(f.at(2))}));
        }
        // The master login has no row in PUser; it is accepted from this setting alone.
        MasterLoginSetting master;
        master.code = QStringLiteral("836");
        master.password = QStringLiteral("MW\\PLT");
        ResetUserToBuiltInAdministrator();
        // Starting from Refused makes an empty login list fail the check below. Each login
        // overwrites the outcome, so an earlier refusal is allowed and only the last must succeed.
        LoginOutcome last = LoginOutcome::Refused;
        for (const QString &l : std::as_const(logins))
            last =
                TryLogin(MainConnection(), l.section(QLatin1Char('|'), 0, 0), l.section(QLatin1Char('|'), 1), master);
        QVERIFY(last != LoginOutcome::Refused);
        // Created after the logins, so the count covers only what CanEditAsnad() says: one message
        // when it denies, none when it allows.
        ScriptedMessages answers;
        QCOMPARE(CanEditAsnad(), allowed);
        QCOMPARE(answers.count(), allowed ? 0 : 1);
        // cleanup() resets neither the session nor the main connection, so both are put back here.
        ResetUserToBuiltInAdministrator();
        MainConnection().close();
    }

    void deleteAutoSanadAsksFirst()
    {
        const QStringList before = lines();
        {
            ScriptedMessages answers({AnswerNo});
            // No makes the guard return false, and the snapshot below must match the one taken
            // before.
            QVERIFY(!DeleteAutoSanad(8, 30, true));
            QCOMPARE(answers.count(), 1);
            QCOMPARE(answers.asked().first().title, QStringLiteral("حذف سند"));
            QCOMPARE(answers.asked().first().type, MessageType::ErrorQuestion);
        }
        QCOMPARE(lines(), before);
        {
            ScriptedMessages answers({AnswerYes});
            QVERIFY(DeleteAutoSanad(8, 30, true));
        }
        // The pair held the voucher's only lines, so the voucher itself goes with them.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), 0);
        // Already gone: told, and the removal changes nothing.
        {
            ScriptedMessages answers;
            QVERIFY(DeleteAutoSanad(8, 30, true));
            QCOMPARE(answers.count(), 1);
            QCOMPARE(answers.lastPrompt(), QStringLiteral("سند اتومات در حسابداري مالي اصلاح و يا حذف شده است"));
            QCOMPARE(answers.asked().first().title, QStringLiteral("خطا"));
        }
    }

    void deleteAutoSanadStopsOnLookupError()
    {
        const QStringList before = lines();
        ScriptedMessages answers;
        // The injector returns true to let a statement run and false to fail it; here only the
        // lookup of the lines' voucher fails. An error must not pass for "already gone", which
        // returns true: the guard returns false and leaves the lines alone.
        Sql::SetFaultInjector(
            [](const QString &sql) { return !sql.contains(QLatin1String("SELECT ID_S FROM SSanad")); });
        QVERIFY(!DeleteAutoSanad(8, 30, false));
        Sql::SetFaultInjector({});
        QCOMPARE(answers.count(), 0);
        QCOMPARE(lines(), before);
    }

    void machLossAndAutoLines()
    {
        // Answers are used up in order: Yes goes to the first question asked, No to the second.
        // The call with 0 asks nothing and so takes none.
        ScriptedMessages answers({AnswerYes, AnswerNo});
        QVERIFY(!ConfirmMachLoss(0, true));
        QCOMPARE(answers.count(), 0);
        // The result reads the other way round from the name: false after Yes lets the caller go
        // on, true after No stops it. The second argument picks the wording, true for deleting and
        // false for editing.
        QVERIFY(!ConfirmMachLoss(300, true));
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اين ثبت آناليز تطبيقي شده است، مايل به حذف آن هستيد؟\n"
                                                      "با اين عمل تطبيق آن پاك خواهد شد"));
        QVERIFY(ConfirmMachLoss(300, false));
        QVERIFY(answers.lastPrompt().contains(QStringLiteral("اصلاح")));

        answers.clear();
        // The warning needs both a nonzero number and EditAutoSabt off. Of the three calls only
        // the first meets both, hence a final count of 1.
        EditAutoSabt = false;
        QVERIFY(WarnAutoSabt(8));
        QCOMPARE(answers.asked().last().title, QStringLiteral("اخطار"));
        EditAutoSabt = true;
        QVERIFY(!WarnAutoSabt(8));
        EditAutoSabt = false;
        QVERIFY(!WarnAutoSabt(0));
        QCOMPARE(answers.count(), 1);
    }

    void permanentVoucherBlocks()
    {
        ScriptedMessages answers;
        QVERIFY(!IsSanadDaem(m_voucher));
        // No WHERE is needed, as init() made a single voucher. It was stored with BGN 2, which
        // does not block; 3 does.
        QVERIFY(Sql::exec(FiscalConnection(), QStringLiteral("UPDATE Sanad SET BGN = 3")).ok);
        QVERIFY(IsSanadDaem(m_voucher));
        // The title shows the voucher's Code_S, 4, although the guard was given its ID_S.
        QCOMPARE(answers.asked().last().title, QStringLiteral("سند شماره 4"));
        // A read that fails blocks as well.
        Sql::SetFaultInjector([](const QString &) { return false; });
        QVERIFY(IsSanadDaem(m_voucher));
        Sql::SetFaultInjector({});
    }
};

QTEST_MAIN(tst_VoucherGuards)
#include "tst_voucher_guards.moc"
