/*
 * Exercises the saving of code-table rows and heading links on a database with the picker tables,
 * then the copying of shared tables from one period database to the next. The engine's install
 * runs once before the tests, because the last of them reads the list of shared tables that it
 * declares. A save answers with an outcome, the row's id and, on failure, the error with its SQL
 * statement. The tests compare these answers with what is then found in the tables.
 */
#include "core/Database.h"
#include "core/PeriodNaming.h"
#include "ledger/accounts/PeriodFixture.h"
#include "core/Sql.h"
#include "ledger/accounts/engine/AccountsEngine.h"
#include "ledger/accounts/engine/CodeTables.h"
#include "ledger/accounts/engine/Periods.h"
#include "support/BookBuilder.h"
#include "support/PickerFixture.h"
#include "support/TestDatabase.h"

#include <QtTest>

using PickerFixture::exec;
using PickerFixture::value;

// The accounts engine headless: the code-table saves of the row editor and
// the shared tables its install declares.
class TstAccountsEngine : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    // Reads the test's own database. The period test works on other databases and calls value()
    // with them directly.
    int count(const QString &sql, const QVariantList &values = {}) { return value(tdb->db(), sql, values).toInt(); }

private slots:
    void initTestCase() { InstallAccountsEngine(); }
    void init()
    {
        // Made anew for each data row too, so code 7 is free again when the next code table is
        // tried.
        tdb = std::make_unique<TestDatabase>();
        QVERIFY(tdb->isOpen());
        QVERIFY(PickerFixture::createTables(tdb->db()));
    }
    void cleanup() { tdb.reset(); }

    void codeRowsKeepTheirCodesUnique_data()
    {
        QTest::addColumn<int>("table");
        // Reads the name stored under code 7, which tells whose save is in the table.
        QTest::addColumn<QString>("select");
        QTest::newRow("projects") << int(CodeTable::Project) << "SELECT Name_Pr FROM H_Project WHERE Code_Pr = 7";
        QTest::newRow("cost centres") << int(CodeTable::Hazine) << "SELECT Name_Hz FROM H_Hazine WHERE Code_Hz = 7";
        // The code of a sub-heading is compared as text, those of projects and cost centres as
        // numbers.
        QTest::newRow("sub-headings") << int(CodeTable::Sarfasl) << "SELECT Name_SF FROM H_Sarfasl WHERE Code_SF = '7'";
    }
    void codeRowsKeepTheirCodesUnique()
    {
        QFETCH(int, table);
        QFETCH(QString, select);
        Database &db = tdb->db();
        const auto t = CodeTable(table);

        // Id 0 asks for a new row. The later call that passes first.id edits this one.
        const CodeRowSave first = SaveCodeRow(db, t, 0, {QStringLiteral("7"), QStringLiteral("one"), QString()});
        QCOMPARE(int(first.outcome), int(CodeRowOutcome::Saved));
        QVERIFY(first.id > 0);
        QCOMPARE(value(db, select).toString(), QStringLiteral("one"));

        // Another row may not take the code; nothing is written.
        const CodeRowSave second = SaveCodeRow(db, t, 0, {QStringLiteral("7"), QStringLiteral("two"), QString()});
        QCOMPARE(int(second.outcome), int(CodeRowOutcome::DuplicateCode));
        QCOMPARE(value(db, select).toString(), QStringLiteral("one"));

        // The row itself keeps its code when it is edited.
        const CodeRowSave edited =
            SaveCodeRow(db, t, first.id, {QStringLiteral("7"), QStringLiteral("three"), QStringLiteral("d")});
        QCOMPARE(int(edited.outcome), int(CodeRowOutcome::Saved));
        // An edit answers with the id that it was given, so the row was changed in place and not
        // added again.
        QCOMPARE(edited.id, first.id);
        QCOMPARE(value(db, select).toString(), QStringLiteral("three"));
    }

    // A new sub-heading goes with its link to the account, or not at all.
    void newHeadingGoesWithItsLink()
    {
        Database &db = tdb->db();
        // The last argument is the account to link, here 12. The saves without it make the row
        // alone.
        const CodeRowSave linked =
            SaveCodeRow(db, CodeTable::Sarfasl, 0, {QStringLiteral("401"), QStringLiteral("a"), QString()}, 12);
        QCOMPARE(int(linked.outcome), int(CodeRowOutcome::Saved));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H WHERE ID_SF = ? AND ID_H = 12"), {linked.id}),
                 1);

        // The link table is replaced by one that refuses accounts from id 1000 up. Doc_Use and the
        // view are dropped first so that nothing built on the link table stands in the way.
        QVERIFY(exec(db, QStringLiteral("DROP TABLE Doc_Use")));
        QVERIFY(exec(db, QStringLiteral("DROP VIEW H_Sarfasl_Norek")));
        QVERIFY(exec(db, QStringLiteral("DROP TABLE H_Sarfasl_H")));
        QVERIFY(exec(db, QStringLiteral("CREATE TABLE H_Sarfasl_H (ID_SFH %1, ID_SF BIGINT NOT NULL, "
                                        "ID_H BIGINT NOT NULL CHECK (ID_H < 1000))")
                             .arg(db.identityKey())));
        // The heading by itself would be accepted. Its link to account 5000 breaks the CHECK, so
        // the save fails on the link.
        const CodeRowSave refused =
            SaveCodeRow(db, CodeTable::Sarfasl, 0, {QStringLiteral("402"), QStringLiteral("b"), QString()}, 5000);
        QCOMPARE(int(refused.outcome), int(CodeRowOutcome::Failed));
        QVERIFY(refused.failure.error.isValid());
        // The failure carries the statement that broke, which shows that the link was the cause
        // and not the heading.
        QVERIFY(refused.failure.sql.contains(QLatin1String("H_Sarfasl_H")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl WHERE Code_SF = '402'")), 0);
        // The link of heading 401 went with the dropped table, so a count of zero here speaks for
        // the refused link alone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H")), 0);
    }

    void anExistingHeadingIsLinkedOnce()
    {
        Database &db = tdb->db();
        const CodeRowSave heading =
            SaveCodeRow(db, CodeTable::Sarfasl, 0, {QStringLiteral("501"), QStringLiteral("c"), QString()});
        QCOMPARE(int(LinkSarfasl(db, heading.id, 30).outcome), int(CodeRowOutcome::Saved));
        // The repeated call reports Saved, not a duplicate, because the wanted link is in place.
        // The count below shows that no second row was added.
        QCOMPARE(int(LinkSarfasl(db, heading.id, 30).outcome), int(CodeRowOutcome::Saved));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H WHERE ID_SF = ?"), {heading.id}), 1);
    }

    // The tables the module's install declares travel to a new period, with
    // their ids; parents are declared before their children.
    void declaredTablesTravelToANewPeriod()
    {
        const QStringList shared = SharedPeriodTables();
        QVERIFY(shared.contains(QStringLiteral("Norek")));
        QVERIFY(shared.indexOf(QStringLiteral("H_Sarfasl")) < shared.indexOf(QStringLiteral("H_Sarfasl_H")));

        PeriodFixture f;
        QVERIFY(f.ok);
        // This replaces the schema builder set by the fixture's constructor, so it has to come
        // after f is made. New periods then have the picker tables, and the fixture's destructor
        // takes the builder away again.
        SetPeriodSchemaBuilder([](Database &db, QString *error) {
            return BuildDatabaseSchema(db, SchemaKind::Period, error) && PickerFixture::createTables(db);
        });
        // No working period is open yet, so 93 is made from nothing. 94 is made further down with
        // 93 open, and gets its shared rows from there.
        QVERIFY(f.create(93) > 0);
        QVERIFY(f.fiscal().open(PeriodConnectionSettings(f.where, 93)));
        // The account the heading links to.
        BookBuilder chart(f.fiscal());
        // Level 1 has two digits, which the segment 10 of the account below fits.
        chart.level(1, 2, QStringLiteral("a"));
        const qint64 account = chart.account(QString(), QStringLiteral("10"), 1, QStringLiteral("b"));
        QVERIFY(chart.ok());
        const CodeRowSave heading = SaveCodeRow(f.fiscal(), CodeTable::Sarfasl, 0,
                                                {QStringLiteral("601"), QStringLiteral("d"), QString()}, account);
        QCOMPARE(int(heading.outcome), int(CodeRowOutcome::Saved));

        // The heading, its link and the account have to be stored before this call, since it
        // copies what the working period holds at that moment.
        QVERIFY(f.create(94) > 0);
        // A separate connection leaves the fixture's working connection on period 93.
        Database next;
        QVERIFY(next.open(PeriodConnectionSettings(f.where, 94)));
        // The search uses the id given in 93. Link rows refer to headings and accounts by id, so
        // rows numbered afresh in 94 would leave the links pointing elsewhere.
        QCOMPARE(value(next, QStringLiteral("SELECT Name_SF FROM H_Sarfasl WHERE ID_SF = ?"), {heading.id}).toString(),
                 QStringLiteral("d"));
        QCOMPARE(value(next, QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H WHERE ID_SF = ? AND ID_H = ?"),
                       {heading.id, account})
                     .toInt(),
                 1);
        // The fixture drops the period databases when it goes, and PostgreSQL refuses to drop a
        // database that still has a connection.
        next.close();
    }
};

QTEST_GUILESS_MAIN(TstAccountsEngine)
#include "tst_accounts_engine.moc"
