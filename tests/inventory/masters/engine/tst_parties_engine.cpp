/*
 * Calls the save, delete and find functions for persons, agents and cost types directly against a
 * database, without a window. Each test builds its own MastersFixture, puts a small account chart
 * in it and then calls the engine; what the tests share is the registration done once in
 * initTestCase. A refusal is checked by the result value and, in the main cases, by comparing a
 * dump of the party tables from before the call with one from after it. A slot with a _data
 * partner runs once for each row of that partner and reads the row with QFETCH.
 */
#include "MastersFixture.h"

#include "inventory/masters/engine/MastersEngine.h"
#include "inventory/masters/engine/Parties.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Periods.h"
#include "support/BookBuilder.h"

#include <functional>

// Persons, sales agents and invoice cost types on the test engine: codes
// unique and taken inside the save, accounts that must be last-level ones
// with their own sub-heading, rows in use that stay, and the look-ups the
// pickers make.
class TstPartiesEngine : public QObject
{
    Q_OBJECT

    // A chart of three levels: "1" > "101" > "10101" (with a heading) and
    // "10102" (without), and a heading linked to "10101".
    using Chart = BookBuilder::HeadedChart;
    // The ids in the result are rows of this fixture's database, so a chart cannot be carried over
    // from one test to another.
    static Chart chart(MastersFixture &f) { return BookBuilder(f.db()).headedChart(); }

    // One list over four tables, so a single comparison shows that a refused call left them all
    // alone. A_FHazine is among them because a new cost type code is also written to the invoices'
    // lines. Empty tables add nothing to the list, which lets personName compare with an empty
    // one.
    static QStringList partyRows(MastersFixture &f)
    {
        return f.rows(QStringLiteral("H_TNorek"), QStringLiteral("ID_HT")) +
               f.rows(QStringLiteral("A_Vizitor"), QStringLiteral("ID_HV")) +
               f.rows(QStringLiteral("A_Hazine"), QStringLiteral("Code_HF")) +
               f.rows(QStringLiteral("A_FHazine"), QStringLiteral("ID_HF"));
    }

    // Leaves id and proposedCode as they are by default. A test that means an edit sets id
    // afterwards, and one about proposals sets proposedCode.
    static PersonInput person(qint64 code, const QString &name, const AccountPair &account)
    {
        PersonInput p;
        p.code = code;
        p.name = name;
        p.account = account;
        p.startDate = QStringLiteral("1393/08/01");
        return p;
    }

private slots:
    void initTestCase()
    {
        // Comes before the checks because they read what it registers. Qt Test runs initTestCase
        // once ahead of the other tests, so the registrations serve those too.
        InstallMastersEngine();
        const QStringList shared = SharedPeriodTables();
        // indexOf gives -1 for a missing name, so this fails both when a party table stands before
        // H_Sarfasl_H and when it is not in the list at all.
        for (const char *t : {"H_TNorek", "A_Vizitor", "A_Hazine"})
            QVERIFY2(shared.indexOf(QLatin1String(t)) > shared.indexOf(QStringLiteral("H_Sarfasl_H")), t);
        // One column stands for each registry: the second account of an agent and the heading link
        // of a person.
        QVERIFY(AccountReferences().contains(QStringLiteral("A_Vizitor.ID_H2")));
        QVERIFY(SarfaslLinkReferences().contains(QStringLiteral("H_TNorek.ID_SFH")));
    }

    void personsSaveAndFind()
    {
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // With no persons stored the proposal starts at 1.
        QCOMPARE(NextPersonCode(f.db()), 1);

        // The largest ten-digit code, which does not fit in 32 bits, and a name with two blanks on
        // each side that must be stored without them.
        PersonInput p = person(9999999999LL, QStringLiteral("  علي رضايي  "), {c.withHeadings, c.ownLink});
        p.tel = QStringLiteral("021");
        qint64 id = 0, code = 0;
        QCOMPARE(SavePerson(f.db(), p, &id, &code), PartySaveResult::Saved);
        QCOMPARE(code, 9999999999LL);
        // One past the stored code. It has eleven digits, which a save would refuse as BadCode, so
        // the proposal itself is not held to the range.
        QCOMPARE(NextPersonCode(f.db()), 10000000000LL);

        // The view the dialog and the picker read: columns 0 to 6 by
        // position, the codes of account and heading by name.
        const DbResult v = Sql::first(f.db(), QStringLiteral("SELECT * FROM H_T_Norek WHERE ID_HT = ?"), {id});
        QCOMPARE(v.toInt(1), 9999999999LL);
        QCOMPARE(v.value(2).toString(), QStringLiteral("علي رضايي"));
        QCOMPARE(v.value(3).toString(), QStringLiteral("021"));
        QCOMPARE(v.value(4).toString(), QString(""));
        QVERIFY(!v.isNull(4)); // typed text, not null
        const DbResult codes =
            Sql::first(f.db(), QStringLiteral("SELECT Code_H, Code_SF, Date_S FROM H_T_Norek WHERE ID_HT = ?"), {id});
        QCOMPARE(codes.value(0).toString(), QStringLiteral("10101"));
        QCOMPARE(codes.value(1).toString(), QStringLiteral("12"));
        QCOMPARE(codes.value(2).toString(), QStringLiteral("1393/08/01"));

        // The marker texts show that a miss writes nothing: for code 0 and for the unknown 77 the
        // function returns 0 and leaves both variables alone. On a hit it returns the account and
        // fills in the key and the heading link.
        QVariant key = QStringLiteral("untouched"), sfh = QStringLiteral("untouched");
        QCOMPARE(FindPersonByCode(f.db(), 0, &key, &sfh), 0);
        QCOMPARE(FindPersonByCode(f.db(), 77, &key, &sfh), 0);
        QCOMPARE(key.toString(), QStringLiteral("untouched"));
        QCOMPARE(sfh.toString(), QStringLiteral("untouched"));
        QCOMPARE(FindPersonByCode(f.db(), 9999999999LL, &key, &sfh), c.withHeadings);
        QCOMPARE(key.toLongLong(), id);
        QCOMPARE(sfh.toLongLong(), c.ownLink);

        // An edit keeps the key; an account without headings leaves the link null.
        p.id = id;
        p.code = 5;
        p.account = {c.plain, 0};
        QCOMPARE(SavePerson(f.db(), p, &id), PartySaveResult::Saved);
        QCOMPARE(FindPersonByCode(f.db(), 5, &key, &sfh), c.plain);
        QCOMPARE(key.toLongLong(), id);
        QVERIFY(sfh.isNull());
        // Still one row after two saves, so the edit changed the row and did not add another.
        QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM H_TNorek")).toInt(), 1);
    }

    // The edit of a row another workstation deleted is refused, not stored
    // again under a new key.
    void editOfARowDeletedElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("person") << QStringLiteral("person");
        QTest::newRow("agent") << QStringLiteral("agent");
        QTest::newRow("cost type") << QStringLiteral("costType");
    }

    void editOfARowDeletedElsewhereIsRefused()
    {
        QFETCH(QString, kind);
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        const AccountPair account{c.plain, 0};
        // The three kinds have different input types, so each branch leaves behind a call of one
        // common signature and the checks below are written once. The input is captured by value
        // because it ends with its branch, while f lives until the slot returns.
        std::function<PartySaveResult()> saveEdit;
        if (kind == QLatin1String("person")) {
            PersonInput p = person(5, QStringLiteral("مريم"), account);
            // The new key goes back into the same input, which makes p an edit of that row from
            // then on. Once the row is deleted, p.id names a row that no longer exists.
            QCOMPARE(SavePerson(f.db(), p, &p.id), PartySaveResult::Saved);
            QCOMPARE(DeletePerson(f.db(), p.id), MasterDeleteResult::Deleted);
            saveEdit = [&f, p] { return SavePerson(f.db(), p); };
        } else if (kind == QLatin1String("agent")) {
            VizitorInput v;
            v.code = 5;
            v.payable = v.cost = account;
            QCOMPARE(SaveVizitor(f.db(), v, &v.id), PartySaveResult::Saved);
            QCOMPARE(DeleteVizitor(f.db(), v.id), MasterDeleteResult::Deleted);
            saveEdit = [&f, v] { return SaveVizitor(f.db(), v); };
        } else {
            CostTypeInput ct;
            ct.code = 5;
            ct.name = QStringLiteral("حمل");
            ct.account = account;
            QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::Saved);
            QCOMPARE(DeleteCostType(f.db(), 5), MasterDeleteResult::Deleted);
            // A cost type is addressed by its code: oldCode names the stored row and code what it
            // shall become, here 5 to 6. With oldCode left at 0 the same input would be stored as
            // a new cost type.
            ct.oldCode = 5;
            ct.code = 6;
            saveEdit = [&f, ct] { return SaveCostType(f.db(), ct); };
        }
        // Taken after the deletion, so equal dumps mean that the refused edit did not bring the
        // row back.
        const QStringList before = partyRows(f);
        QCOMPARE(saveEdit(), PartySaveResult::NotFound);
        QCOMPARE(partyRows(f), before);
    }

    void personCodes_data()
    {
        // The slot stores code 1 first. A code equal to the proposal counts as a proposal the user
        // kept, so 1 with proposal 1 moves on to 2. A code that differs was typed, so 1 with
        // proposal 2 is refused and not renumbered. For refusals the last column is not read.
        QTest::addColumn<qint64>("code");
        QTest::addColumn<qint64>("proposed");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint64>("stored");

        // Code 1 is taken by another workstation after the proposal was shown.
        QTest::newRow("kept proposal taken meanwhile")
            << qint64(1) << qint64(1) << int(PartySaveResult::Saved) << qint64(2);
        QTest::newRow("typed code taken") << qint64(1) << qint64(2) << int(PartySaveResult::DuplicateCode) << qint64(0);
        QTest::newRow("typed free code") << qint64(40) << qint64(2) << int(PartySaveResult::Saved) << qint64(40);
        QTest::newRow("zero") << qint64(0) << qint64(0) << int(PartySaveResult::BadCode) << qint64(0);
        // The smallest number with more than ten digits.
        QTest::newRow("eleven digits") << qint64(10000000000LL) << qint64(0) << int(PartySaveResult::BadCode)
                                       << qint64(0);
    }

    void personCodes()
    {
        QFETCH(qint64, code);
        QFETCH(qint64, proposed);
        QFETCH(int, result);
        QFETCH(qint64, stored);
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // Plain SQL plays the other workstation and takes code 1 without going through SavePerson.
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (1, 'x', ?)"),
                          {c.plain}));
        const QStringList before = partyRows(f);
        PersonInput p = person(code, QStringLiteral("مريم"), {c.plain, 0});
        p.proposedCode = proposed;
        qint64 id = 0, savedCode = 0;
        // The enum travels through the data table as int, hence the casts on both sides.
        QCOMPARE(int(SavePerson(f.db(), p, &id, &savedCode)), result);
        if (result != int(PartySaveResult::Saved)) {
            QCOMPARE(partyRows(f), before);
            return;
        }
        // The caller learns the code that was really stored: in the first row it sent 1 and gets 2
        // back.
        QCOMPARE(savedCode, stored);
        QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Code_HT FROM H_TNorek WHERE ID_HT = ?"), {id}).toInt(),
                 stored);
    }

    void personName()
    {
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // A name made of blanks counts as no name. The chart's tables are not in the dump, so the
        // empty list means that no party row was written.
        QCOMPARE(SavePerson(f.db(), person(3, QStringLiteral("   "), {c.plain, 0})), PartySaveResult::NoName);
        QCOMPARE(partyRows(f), QStringList());
    }

    // Every account of a person, an agent and a cost type: an existing
    // last-level account, with its own heading where it has headings.
    void accounts_data()
    {
        QTest::addColumn<QString>("kind"); // person, payable, cost, costType
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("link"); // own, other, none
        QTest::addColumn<bool>("accepted");

        // Seven rows for each of four kinds, 28 in all. The kind goes in front of the row name, as
        // in "payable group account". Because n is a QByteArray, the plus sign joins the two texts
        // and does not add pointers.
        for (const char *kind : {"person", "payable", "cost", "costType"}) {
            const QByteArray n(kind);
            const QString k = QString::fromLatin1(kind);
            // Account and link are carried as words because their ids exist only after the slot
            // has built its chart.
            const auto row = [&](const char *name, const char *account, const char *link, bool accepted) {
                QTest::newRow(n + name) << k << QString::fromLatin1(account) << QString::fromLatin1(link) << accepted;
            };
            row(" leaf without headings", "plain", "none", true);
            row(" leaf with its heading", "headings", "own", true);
            row(" group account", "group", "none", false);
            // Account and heading are judged as a pair. An account with headings needs one of
            // them, and in the next row an account without headings is refused one that belongs to
            // 10101.
            row(" headings, none chosen", "headings", "none", false);
            row(" heading of another account", "plain", "other", false);
            row(" no account", "", "none", false);
            row(" unknown account", "unknown", "none", false);
        }
    }

    void accounts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, account);
        QFETCH(QString, link);
        QFETCH(bool, accepted);
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // The empty word is not in this table, so value() gives 0 for it, which means no account.
        // 9999 is an id that the small chart does not reach.
        const QHash<QString, qint64> ids{{QStringLiteral("plain"), c.plain},
                                         {QStringLiteral("headings"), c.withHeadings},
                                         {QStringLiteral("group"), c.group},
                                         {QStringLiteral("unknown"), 9999}};
        // "own" and "other" pass the same link. Beside withHeadings it is the account's own,
        // beside plain it belongs to another account.
        const AccountPair tested{ids.value(account), link == QLatin1String("none") ? 0 : c.ownLink};
        // The agent's pair that is not being tested stays valid, so a refusal can come only from
        // the tested one.
        const AccountPair sound{c.plain, 0};
        const QStringList before = partyRows(f);

        // No row expects Failed, and -1 is not the number of a pair, so a value that was never set
        // cannot pass for a right answer.
        PartySaveResult r = PartySaveResult::Failed;
        int bad = -1;
        if (kind == QLatin1String("person")) {
            r = SavePerson(f.db(), person(1, QStringLiteral("مريم"), tested));
        } else if (kind == QLatin1String("costType")) {
            CostTypeInput ct;
            ct.code = 7;
            ct.name = QStringLiteral("حمل");
            ct.account = tested;
            r = SaveCostType(f.db(), ct);
        } else {
            VizitorInput v;
            v.code = 3;
            v.payable = kind == QLatin1String("payable") ? tested : sound;
            v.cost = kind == QLatin1String("cost") ? tested : sound;
            r = SaveVizitor(f.db(), v, nullptr, &bad);
        }
        if (!accepted) {
            QCOMPARE(r, PartySaveResult::BadAccount);
            // SaveVizitor also reports which pair it refused, 0 for payable and 1 for cost. The
            // other two kinds have a single account and leave bad at -1.
            if (kind == QLatin1String("payable") || kind == QLatin1String("cost"))
                QCOMPARE(bad, kind == QLatin1String("payable") ? 0 : 1);
            QCOMPARE(partyRows(f), before);
            return;
        }
        QCOMPARE(r, PartySaveResult::Saved);
        // The account is in use now.
        QCOMPARE(DeleteAccount(f.db(), tested.ID_H), AccountDeleteResult::InUse);
    }

    void agents()
    {
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // One input is changed step by step: saved as new, sent again twice without its id and
        // refused, then given the id, which turns it into an edit.
        VizitorInput v;
        v.code = 12;
        v.payable = {c.withHeadings, c.ownLink};
        v.cost = {c.plain, 0};
        qint64 id = 0;
        QCOMPARE(SaveVizitor(f.db(), v, &id), PartySaveResult::Saved);
        const DbResult row =
            Sql::first(f.db(), QStringLiteral("SELECT Name_HV, BGN FROM A_Vizitor WHERE ID_HV = ?"), {id});
        QVERIFY(!row.isNull(0)); // an agent without a name keeps empty text
        QCOMPARE(row.toInt(1), 0);

        // sfh2 starts as text so that isNull proves the function wrote a null into it, the cost
        // account having no heading. The return value is the payable account, and h2 receives the
        // cost account.
        QVariant key = 0, sfh = 0, h2 = 0, sfh2 = QStringLiteral("x");
        QCOMPARE(FindVizitorByCode(f.db(), 12, &key, &sfh, &h2, &sfh2), c.withHeadings);
        QCOMPARE(key.toLongLong(), id);
        QCOMPARE(sfh.toLongLong(), c.ownLink);
        QCOMPARE(h2.toLongLong(), c.plain);
        QVERIFY(sfh2.isNull());
        QVariant untouched = QStringLiteral("u");
        QCOMPARE(FindVizitorByCode(f.db(), 13, &untouched, nullptr, nullptr, nullptr), 0);
        QCOMPARE(untouched.toString(), QStringLiteral("u"));

        const QStringList before = partyRows(f);
        v.name = QStringLiteral("ديگري");
        // v still has no id, so this asks for a second agent with code 12.
        QCOMPARE(SaveVizitor(f.db(), v), PartySaveResult::DuplicateCode);
        v.code = 0;
        QCOMPARE(SaveVizitor(f.db(), v), PartySaveResult::BadCode);
        QCOMPARE(partyRows(f), before);

        // With the id set, the stored row moves from code 12 to 14 and takes the name that was
        // refused above.
        v.id = id;
        v.code = 14;
        QCOMPARE(SaveVizitor(f.db(), v), PartySaveResult::Saved);
        QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Code_HV, Name_HV FROM A_Vizitor")).value(1).toString(),
                 QStringLiteral("ديگري"));
        QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM A_Vizitor")).toInt(), 1);
    }

    void costTypes()
    {
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // RETURNING hands back the new key from the insert itself, so no second query is needed.
        const qint64 project =
            Sql::first(f.db(),
                       QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (4, 'پ') RETURNING ID_Pr"))
                .toInt();
        CostTypeInput ct;
        ct.code = 7;
        ct.name = QStringLiteral("حمل");
        ct.account = {c.plain, 0};
        ct.projectId = project;
        QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::Saved);
        // The heading and ID_Hz were not given and must be stored as null, not as 0.
        const DbResult stored =
            Sql::first(f.db(), QStringLiteral("SELECT ID_H, ID_SFH, ID_Pr, ID_Hz FROM A_Hazine WHERE Code_HF = 7"));
        QCOMPARE(stored.toInt(0), c.plain);
        QVERIFY(stored.isNull(1));
        QCOMPARE(stored.toInt(2), project);
        QVERIFY(stored.isNull(3));

        // A new cost type never rewrites a stored one; codes stay in range.
        const QStringList before = partyRows(f);
        ct.name = QStringLiteral("بسته بندي");
        QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::DuplicateCode);
        // 0 and 32768, which is one more than a signed 16-bit number can hold.
        for (qint64 code : {qint64(0), qint64(32768)}) {
            ct.code = code;
            QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::BadCode);
        }
        QCOMPARE(partyRows(f), before);

        // A new code carries the invoices' cost lines along.
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (99, 'x')")));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) "
                                                 "SELECT 1, '1393/01/01', ID_HT, 2 FROM H_TNorek WHERE Code_HT = 99")));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO A_FHazine (Code_HF, ID_F, Sharh, Price) "
                                                 "SELECT 7, ID_F, 'x', -500 FROM A_Faktor")));
        // ct still holds the name refused above. The edit writes that name and turns 7 into 9 both
        // in the cost type and in the invoice line.
        ct.oldCode = 7;
        ct.code = 9;
        QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::Saved);
        QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Code_HF FROM A_FHazine")).toInt(), 9);
        QCOMPARE(
            Sql::first(f.db(), QStringLiteral("SELECT Name_HF FROM A_Hazine WHERE Code_HF = 9")).value().toString(),
            QStringLiteral("بسته بندي"));
        // The row was renumbered and not copied.
        QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM A_Hazine")).toInt(), 1);

        // Another cost type cannot take that code by an edit.
        ct.oldCode = 0;
        ct.code = 8;
        QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::Saved);
        ct.oldCode = 8;
        ct.code = 9;
        QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::DuplicateCode);
    }

    // A row that something refers to stays, whether the reference is
    // registered by its module or held by a key of the database.
    void deletesInUse()
    {
        MastersFixture f;
        QVERIFY(f.ok);
        const Chart c = chart(f);
        // personId gets references below and freePerson gets none, so DeletePerson is seen both
        // refusing and deleting.
        qint64 personId = 0, agentId = 0, freePerson = 0;
        QCOMPARE(SavePerson(f.db(), person(1, QStringLiteral("الف"), {c.plain, 0}), &personId), PartySaveResult::Saved);
        QCOMPARE(SavePerson(f.db(), person(2, QStringLiteral("ب"), {c.plain, 0}), &freePerson), PartySaveResult::Saved);
        VizitorInput v;
        v.code = 1;
        v.payable = v.cost = {c.plain, 0};
        QCOMPARE(SaveVizitor(f.db(), v, &agentId), PartySaveResult::Saved);
        CostTypeInput ct;
        ct.code = 7;
        ct.name = QStringLiteral("حمل");
        ct.account = {c.plain, 0};
        QCOMPARE(SaveCostType(f.db(), ct), PartySaveResult::Saved);

        // A cost line of an invoice; an invoice naming the person (a
        // registered column); a document whose key holds the agent.
        QVERIFY(Sql::exec(f.db(),
                          QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) "
                                         "VALUES (1, '1393/01/01', ?, 2)"),
                          {personId}));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO A_FHazine (Code_HF, ID_F, Sharh, Price) "
                                                 "SELECT 7, ID_F, 'x', 10 FROM A_Faktor")));
        // Two tables try the two ways a row can be held. Tst_Invoice declares no key, so it counts
        // only through its registration. Tst_Service is not registered here and holds the agent by
        // a foreign key.
        QVERIFY(Sql::exec(f.db(), QStringLiteral("CREATE TABLE Tst_Invoice (ID_F INTEGER, ID_HT INTEGER)")));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO Tst_Invoice VALUES (1, ?)"), {personId}));
        RegisterPartyReference(PartyRef::Person, QStringLiteral("Tst_Invoice"), QStringLiteral("ID_HT"));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("CREATE TABLE Tst_Service (ID_KH INTEGER, "
                                                 "ID_HV INTEGER REFERENCES A_Vizitor (ID_HV))")));
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO Tst_Service VALUES (1, ?)"), {agentId}));

        const QStringList before = partyRows(f);
        QCOMPARE(DeleteCostType(f.db(), 7), MasterDeleteResult::InUse);
        QCOMPARE(DeletePerson(f.db(), personId), MasterDeleteResult::InUse);
        QCOMPARE(DeleteVizitor(f.db(), agentId), MasterDeleteResult::InUse);
        QCOMPARE(partyRows(f), before);

        QCOMPARE(DeletePerson(f.db(), freePerson), MasterDeleteResult::Deleted);
        // The second call with the same key finds no row and says so, which differs from having
        // deleted one.
        QCOMPARE(DeletePerson(f.db(), freePerson), MasterDeleteResult::NotFound);
        // Each reference is taken away before its delete is tried again, which shows that the
        // reference was the cause of the refusal.
        QVERIFY(Sql::exec(f.db(), QStringLiteral("DELETE FROM A_FHazine")));
        QCOMPARE(DeleteCostType(f.db(), 7), MasterDeleteResult::Deleted);
        QVERIFY(Sql::exec(f.db(), QStringLiteral("DELETE FROM Tst_Service")));
        QCOMPARE(DeleteVizitor(f.db(), agentId), MasterDeleteResult::Deleted);
    }
};

// No widget is used, so an application without a GUI is enough. The moc file is included because
// the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TstPartiesEngine)
#include "tst_parties_engine.moc"
