/*
 * Runs the bank, settings, counter and calendar functions of the checks engine against a database
 * and compares both the codes they return and the rows they leave. Tests that need a database
 * build their own TreasuryFixture and stop at once when f.ok is false, so they do not build on
 * rows of an earlier test. The _data methods supply the rows for the test of the same name.
 * CompanyName stands outside that separation: it is a global that LoadKSetting writes, so the two
 * tests that check it set it before their first load.
 */
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/engine/Accounts.h"
#include "platform/SolarDateConverter.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/engine/Banks.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehSanad.h"
#include "treasury/checks/engine/Taghvim.h"
#include "treasury/checks/engine/TreasurySettings.h"

#include <QSet>
#include <QtTest>
#include <thread>

// Bank names and accounts with their refusals, the treasury settings with
// the security code, and the calendar's totals.
class tst_treasury_masters : public QObject
{
    Q_OBJECT

private:
    // Gives an input that SaveBankAccount accepts as a new account, for tests to spoil or change.
    // A pair is an account id and a heading id, with 0 for no heading. The memorandum pair stays
    // unset, which is allowed, and id keeps its default, so a test that wants an edit has to set
    // it.
    static BankAccountInput account(TreasuryFixture &f)
    {
        BankAccountInput a;
        a.number = QStringLiteral("555.1");
        a.bankId = f.bankName;
        a.branch = QStringLiteral("ونك");
        // This account cannot go without a heading: the headingMissing case sets the heading to 0
        // and gets BadAccount.
        a.pairs[BankBalance] = {f.accounts[0], f.heading};
        a.pairs[BankPayable] = {f.accounts[1], 0};
        a.pairs[BankCollection] = {f.accounts[2], 0};
        return a;
    }

private slots:
    // Qt Test calls this once before the first test function, so the engine is installed for all
    // of them.
    void initTestCase() { InstallChecksEngine(); }

    void bankNames();
    void bankAccountRefusals_data();
    void bankAccountRefusals();
    void bankAccountSavedAndListed();
    void bankAccountDeleteRefusedWhileUsed();
    void accountsOfTreasuryRowsAreNotDeleted();

    void loadResetsBeforeReading();
    void saveAddsTheRowAndKeepsTheCounter();
    void securityText_data();
    void securityText();
    void counterFromTwoConnectionsNeverRepeats();

    void calendarMonthAbove32Bits();
    void calendarLayout_data();
    void calendarLayout();
};

// Takes a bank name through insert, rename and delete. Id 0 asks SaveBankName for a new row and a
// non-zero id for a rename, so 9999, which has no row, gives NotFound and not an insert. The last
// argument receives the new id and may be null on a rename.
void tst_treasury_masters::bankNames()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    qint64 id = 0;
    // A name made of blanks counts as empty.
    QCOMPARE(SaveBankName(f.db(), 0, QStringLiteral("  "), &id), TreasurySaveResult::Invalid);
    QCOMPARE(SaveBankName(f.db(), 0, QStringLiteral("ملت"), &id), TreasurySaveResult::Saved);
    QVERIFY(id > f.bankName);
    // Two banks of one name are allowed: lists carry ids.
    qint64 twin = 0;
    QCOMPARE(SaveBankName(f.db(), 0, QStringLiteral("ملت"), &twin), TreasurySaveResult::Saved);
    QVERIFY(twin != id);
    QCOMPARE(SaveBankName(f.db(), id, QStringLiteral("تجارت"), nullptr), TreasurySaveResult::Saved);
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Name_TB FROM K_TBank WHERE ID_TB = ?"), {id}).value().toString(),
             QStringLiteral("تجارت"));
    QCOMPARE(SaveBankName(f.db(), 9999, QStringLiteral("x"), nullptr), TreasurySaveResult::NotFound);

    // The fixture's bank has an account: refused. A received check names it
    // too once the account is gone.
    QCOMPARE(DeleteBankName(f.db(), f.bankName), TreasuryDeleteResult::InUse);
    // This bank gets no account, so the received check inserted next is what makes the delete come
    // back as InUse.
    const qint64 used = f.value(QStringLiteral("INSERT INTO K_TBank (Name_TB) VALUES ('سپه') RETURNING ID_TB"));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_VCheck (ID_TB, Date_S, Price, ID_NC, Date_SR) "
                                  "VALUES (?, '1393/01/01', 1, 11, '1393/01/02')"),
                   {used}));
    QCOMPARE(DeleteBankName(f.db(), used), TreasuryDeleteResult::InUse);
    QCOMPARE(DeleteBankName(f.db(), id), TreasuryDeleteResult::Deleted);
    // The row went with the call above. A repeated delete is told apart from a refused one.
    QCOMPARE(DeleteBankName(f.db(), id), TreasuryDeleteResult::NotFound);
}

// The pair column is the index into pairs that the refusal must blame: 0 balance, 1 payable, 2
// collection, 3 memorandum. It is -1 when no pair is to blame, as with a missing number or a
// successful save. The result travels as int, so the column needs no metatype for the enum.
void tst_treasury_masters::bankAccountRefusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pair");
    using R = TreasurySaveResult;
    QTest::newRow("no number") << "number" << int(R::Invalid) << -1;
    QTest::newRow("no branch") << "branch" << int(R::Invalid) << -1;
    QTest::newRow("no bank") << "bank" << int(R::Invalid) << -1;
    QTest::newRow("bank gone") << "bankGone" << int(R::NoBank) << -1;
    QTest::newRow("balance empty") << "balanceEmpty" << int(R::BadAccount) << 0;
    QTest::newRow("balance without its heading") << "headingMissing" << int(R::BadAccount) << 0;
    QTest::newRow("heading of another account") << "foreignHeading" << int(R::BadAccount) << 1;
    QTest::newRow("group account") << "group" << int(R::BadAccount) << 2;
    QTest::newRow("memorandum may be empty") << "noMemorandum" << int(R::Saved) << -1;
    QTest::newRow("memorandum must be a leaf") << "memorandumGroup" << int(R::BadAccount) << 3;
}

// Starts from a full input, applies the one change named by what, and expects the matching result
// and pair index. For foreignHeading the payable pair gets the heading that goes with accounts[0],
// so the save returns BadAccount and sets bad to 1.
void tst_treasury_masters::bankAccountRefusals()
{
    QFETCH(QString, what);
    QFETCH(int, result);
    QFETCH(int, pair);
    TreasuryFixture f;
    QVERIFY(f.ok);
    BankAccountInput a = account(f);
    a.pairs[BankMemorandum] = {f.accounts[3], 0};
    // The account with code '1' is a group, so its id exists but a pair that names it is refused.
    const qint64 group = f.value(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '1'"));
    if (what == QLatin1String("number"))
        a.number = QStringLiteral(" ");
    else if (what == QLatin1String("branch"))
        a.branch.clear();
    else if (what == QLatin1String("bank"))
        a.bankId = 0;
    else if (what == QLatin1String("bankGone"))
        a.bankId = 9999;
    else if (what == QLatin1String("balanceEmpty"))
        a.pairs[BankBalance] = {};
    else if (what == QLatin1String("headingMissing"))
        a.pairs[BankBalance].ID_SFH = 0;
    else if (what == QLatin1String("foreignHeading"))
        a.pairs[BankPayable].ID_SFH = f.heading;
    else if (what == QLatin1String("group"))
        a.pairs[BankCollection].ID_H = group;
    else if (what == QLatin1String("noMemorandum"))
        a.pairs[BankMemorandum] = {};
    else if (what == QLatin1String("memorandumGroup"))
        a.pairs[BankMemorandum].ID_H = group;
    // Taken just before the save, so a refused save that still added or altered a row shows up as
    // a difference.
    const QStringList before = f.rows(QStringLiteral("K_Bank"), QStringLiteral("ID_B"));
    // The start value equals what the rows expect when no pair is blamed, so the check holds
    // whether SaveBankAccount leaves it untouched or writes -1.
    int bad = -1;
    QCOMPARE(int(SaveBankAccount(f.db(), a, nullptr, &bad)), result);
    QCOMPARE(bad, pair);
    if (result != int(TreasurySaveResult::Saved))
        QCOMPARE(f.rows(QStringLiteral("K_Bank"), QStringLiteral("ID_B")), before);
}

// Saves a new account, reads it back from K_Bank and from CH_Bank, then edits it under its own id.
void tst_treasury_masters::bankAccountSavedAndListed()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    qint64 id = 0;
    QString error;
    const TreasurySaveResult saved = SaveBankAccount(f.db(), account(f), &id, nullptr, &error);
    QVERIFY2(saved == TreasurySaveResult::Saved, qPrintable(error));
    // Without a memorandum pair: nulls, and listed normally.
    const DbResult row = Sql::first(
        f.db(), QStringLiteral("SELECT ID_H_E, ID_SFH_E, ID_SFH_P, Tel, Noe_B FROM K_Bank WHERE ID_B = ?"), {id});
    QVERIFY(row.isNull(0) && row.isNull(1) && row.isNull(2));
    // QString treats null and empty as equal, so this accepts either form of an unset Tel.
    QCOMPARE(row.value(3).toString(), QString());
    QCOMPARE(row.toInt(4), 0);
    const DbResult view = Sql::first(
        f.db(), QStringLiteral("SELECT Bank, NNorek, Code_H, Code_SF, Name_TB FROM CH_Bank WHERE ID_B = ?"), {id});
    QVERIFY(view.found);
    // The title is put together from the bank's name, the word شعبه and the branch given by
    // account().
    QCOMPARE(view.value(0).toString(), QStringLiteral("ملي شعبه ونك"));
    QCOMPARE(view.value(1).toString(), QStringLiteral("555.1"));
    QCOMPARE(view.value(2).toString(), QStringLiteral("101"));
    QCOMPARE(view.value(3).toString(), QStringLiteral("0001"));

    BankAccountInput edit = account(f);
    edit.id = id;
    edit.tel = QStringLiteral("021");
    // accounts[4] is accepted without a heading, unlike accounts[0]. The edit therefore has to
    // clear the heading stored by the first save, which the null Code_SF below confirms.
    edit.pairs[BankBalance] = {f.accounts[4], 0};
    QCOMPARE(SaveBankAccount(f.db(), edit), TreasurySaveResult::Saved);
    QCOMPARE(f.value(QStringLiteral("SELECT ID_H FROM K_Bank WHERE ID_B = ?"), {id}), f.accounts[4]);
    QVERIFY(Sql::first(f.db(), QStringLiteral("SELECT Code_SF FROM CH_Bank WHERE ID_B = ?"), {id}).isNull());
    // An edit of an id without a row must not turn into an insert.
    edit.id = 9999;
    QCOMPARE(SaveBankAccount(f.db(), edit), TreasurySaveResult::NotFound);
}

// Puts one holder after another on the same account and removes it again, so that each InUse has a
// single cause. The order matters: a holder left behind would hide whether the next one works.
void tst_treasury_masters::bankAccountDeleteRefusedWhileUsed()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    qint64 id = 0;
    QCOMPARE(SaveBankAccount(f.db(), account(f), &id), TreasurySaveResult::Saved);

    // A treasury line of a bank kind holds it.
    KhazanehEvent e;
    e.treasuryId = id;
    e.kind = 200;
    e.amount = 1;
    e.counter = {f.accounts[7], 0};
    e.today = e.date = QStringLiteral("1393/01/01");
    const KhazanehResult deposit = WriteKhazanehSanad(f.db(), e);
    QVERIFY(deposit.ok);
    QCOMPARE(DeleteBankAccount(f.db(), id), TreasuryDeleteResult::InUse);
    // Without this the bank line would still hold the account in the steps that follow.
    QVERIFY(DeleteKhazanehSanad(f.db(), deposit.sanadId).ok);

    // A cash-box line whose box has the same id does not.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Sandogh (ID_SB, Code_SB, Onvan_SB, ID_H, ID_H_D, ID_H_E) "
                                  "VALUES (?, 2, 'دوم', ?, ?, ?)"),
                   {id, f.accounts[4], f.accounts[5], f.accounts[6]}));
    // Box and bank ids come from separate tables and may coincide, so the kind of the line has to
    // decide which table treasuryId refers to.
    e.treasuryId = id;
    e.kind = 101;
    QVERIFY(WriteKhazanehSanad(f.db(), e).ok);

    // A registered reference (a check book's) holds it; one whose table
    // the period lacks is skipped.
    RegisterBankAccountReference(QStringLiteral("T_Book"), QStringLiteral("ID_B"));
    RegisterBankAccountReference(QStringLiteral("T_Missing"), QStringLiteral("ID_B"));
    // The table is created after its registration, so whether it exists has to be judged at delete
    // time. T_Missing is not created at all and must not make the delete fail.
    QVERIFY(f.exec(QStringLiteral("CREATE TABLE T_Book (ID_D INTEGER, ID_B INTEGER)")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO T_Book VALUES (1, ?)"), {id}));
    QCOMPARE(DeleteBankAccount(f.db(), id), TreasuryDeleteResult::InUse);
    QVERIFY(f.exec(QStringLiteral("DELETE FROM T_Book")));

    // The kind 101 line is still stored here, so this success is also the proof that a cash-box
    // line with the same id does not hold the bank account.
    QCOMPARE(DeleteBankAccount(f.db(), id), TreasuryDeleteResult::Deleted);
    QCOMPARE(DeleteBankAccount(f.db(), id), TreasuryDeleteResult::NotFound);
}

void tst_treasury_masters::accountsOfTreasuryRowsAreNotDeleted()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // The memorandum account of the fixture's bank and a received check's
    // payer account (the cash boxes' accounts are the cash engine's).
    bool ok = false;
    QVERIFY(IsAccountReferenced(f.db(), f.accounts[3], &ok));
    QVERIFY(ok);
    QVERIFY(IsSarfaslLinkReferenced(f.db(), f.heading));
    // Asked before and after the check is added: accounts[7] is free here and referenced below, so
    // the check's row is what makes the difference.
    QVERIFY(!IsAccountReferenced(f.db(), f.accounts[7]));
    f.receivedCheck(11, 1, QStringLiteral("1393/01/01"));
    QVERIFY(IsAccountReferenced(f.db(), f.accounts[7]));
}

// Loads three times into the same record: from an empty table, from a filled row, and from another
// period's empty table. A false return means that no row was read, yet the record must still have
// been reset.
void tst_treasury_masters::loadResetsBeforeReading()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    TreasurySettingsRecord settings;
    CompanyName = QStringLiteral("شركت");
    // An empty table: false, defaults.
    settings.Harf = QStringLiteral("old");
    // The record goes in with Harf set to "old", so an empty Harf afterwards shows that the reset
    // does not depend on finding a row.
    QVERIFY(!LoadKSetting(f.db(), &settings));
    QCOMPARE(settings.Harf, QString());
    QCOMPARE(CompanyName, QStringLiteral("شركت"));

    QVERIFY(
        f.exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, Tozih, Babat, Adad, Harf, Skin, FSec, TSec, BYad) "
                              "VALUES ('خزانه', NULL, '#', '*', '=', 's', 4, 41, 1)")));
    QVERIFY(LoadKSetting(f.db(), &settings));
    QCOMPARE(CompanyName, QStringLiteral("خزانه"));
    // QCOMPARE wants both sides of one type, hence the qint16 cast for FSec.
    QCOMPARE(settings.FSec, qint16(4));
    QCOMPARE(settings.TSec, 41);
    QCOMPARE(settings.Babat, QStringLiteral("#"));
    QCOMPARE(settings.Tozih, QString()); // null: the default
    QVERIFY(settings.BYad);

    // Another period with no row: nothing of the one before survives, and
    // the company's own title comes back.
    TreasuryFixture other;
    QVERIFY(other.ok);
    // On entry the record still holds the first period's values and CompanyName its row's title.
    // LoadKSetting must have kept the title from before that row to be able to put it back.
    QVERIFY(!LoadKSetting(other.db(), &settings));
    QCOMPARE(CompanyName, QStringLiteral("شركت"));
    QCOMPARE(settings.FSec, qint16(0));
    QCOMPARE(settings.TSec, 0);
    QVERIFY(!settings.BYad);
    QCOMPARE(settings.Babat, QString());
}

// The first save inserts the missing row and later ones update it, so the count stays at 1. TSec
// is written while FSec is SecFixed and left alone once it is SecCounter.
void tst_treasury_masters::saveAddsTheRowAndKeepsTheCounter()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    TreasurySettingsRecord settings;
    CompanyName = QStringLiteral("عنوان");
    LoadKSetting(f.db(), &settings);
    settings.FSec = SecFixed;
    settings.TSec = 125;
    settings.BYad = true;
    QVERIFY(SaveKSetting(f.db(), &settings));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Setting")), qint64(1));
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(125));
    QCOMPARE(f.value(QStringLiteral("SELECT BYad FROM K_Setting")), qint64(1));

    // A running counter is never written back from memory: another
    // workstation may have moved it.
    settings.FSec = SecCounter;
    QVERIFY(SaveKSetting(f.db(), &settings));
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Setting SET TSec = 300")));
    // 7 stands for an outdated copy in memory. Had the save written TSec, the next check would
    // read 7 and not 300.
    settings.TSec = 7;
    QVERIFY(SaveKSetting(f.db(), &settings));
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(300));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Setting")), qint64(1));
    QVERIFY(LoadKSetting(f.db(), &settings));
    QCOMPARE(settings.TSec, 300);
    QCOMPARE(CompanyName, QStringLiteral("عنوان"));
}

// One row per value of FSec, with TSec at 125 throughout. The user's code 4711 shows up for kind 1
// alone, and kinds 6 and 7 give an empty text.
void tst_treasury_masters::securityText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0 time") << 0 << "09:04:07";
    QTest::newRow("1 code and time") << 1 << "4711 09:04:07";
    QTest::newRow("2 fixed") << 2 << "125";
    QTest::newRow("3 fixed and time") << 3 << "125 09:04:07";
    QTest::newRow("4 counter") << 4 << "125";
    QTest::newRow("5 counter and time") << 5 << "125 09:04:07";
    QTest::newRow("6 amount") << 6 << "";
    QTest::newRow("7 unknown") << 7 << "";
}

void tst_treasury_masters::securityText()
{
    TreasurySettingsRecord settings;
    QFETCH(int, kind);
    QFETCH(QString, expected);
    settings.FSec = qint16(kind);
    settings.TSec = 125;
    // The time is passed in, so the result does not hang on the clock; 9, 4 and 7 are single
    // digits to show the zero padding.
    QCOMPARE(MakeTSecText(settings, QStringLiteral("4711"), QTime(9, 4, 7)), expected);
}

// Checks the counter in three stages: on one connection, on two connections in turn, and from two
// threads at once. The number taken must come from the stored row and not from the caller's
// record.
void tst_treasury_masters::counterFromTwoConnectionsNeverRepeats()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    TreasurySettingsRecord settings;
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Setting (Company_Name, FSec, TSec) VALUES ('x', 1, 41)")));
    QVERIFY(LoadKSetting(f.db(), &settings));
    // Kinds 0 to 3 and 6 neither write nor count.
    QVERIFY(IncrementTSec(f.db(), &settings));
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(41));
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Setting SET FSec = 4")));
    // The change of FSec was made in the table, so the record has to be reloaded before
    // IncrementTSec can see that the kind now counts.
    QVERIFY(LoadKSetting(f.db(), &settings));
    QVERIFY(IncrementTSec(f.db(), &settings));
    QCOMPARE(settings.TSec, 42);
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(42));

    // A second workstation holds its own copy read at its period load; both
    // advance the stored counter and read back what they took.
    Database second(QStringLiteral("second_station"));
    QVERIFY(second.open(f.t.settings()));
    QSet<qint32> seen;
    for (int i = 0; i < 20; ++i) {
        Database &db = i % 2 ? second : f.db();
        const qint32 stale = settings.TSec - (i % 2 ? 1 : 0); // the other station's older copy
        // Had the increment worked from memory, round 0 would turn 42 into 43 and round 1, handed
        // 42 again, would give 43 a second time. Working from the row, round 1 gets 44.
        settings.TSec = stale;
        QVERIFY(IncrementTSec(db, &settings));
        QVERIFY2(!seen.contains(settings.TSec), qPrintable(QString::number(settings.TSec)));
        seen.insert(settings.TSec);
    }
    // The loop starts at 42 and adds 20, ten from each connection.
    QCOMPARE(f.value(QStringLiteral("SELECT TSec FROM K_Setting")), qint64(62));

    // At once, from two threads on two connections.
    const int rounds = 25;
    // One list per thread: each thread appends to its own element, so no lock is needed.
    QList<qint32> taken[2];
    auto run = [&](int station) {
        // Qt's SQL connections belong to the thread that created them, so each thread opens its
        // own inside the lambda.
        Database db(QStringLiteral("station_%1").arg(station));
        if (!db.open(f.t.settings()))
            return;
        for (int i = 0; i < rounds; ++i) {
            // Increment and read-back are one statement, so the other station cannot get in
            // between and take the same number.
            const DbResult r = Sql::first(db,
                                          QStringLiteral("UPDATE K_Setting SET TSec = TSec + 1 WHERE ID_KS = ? "
                                                         "RETURNING TSec"),
                                          {settings.row});
            if (r.found)
                taken[station] << qint32(r.toInt());
        }
    };
    std::thread a(run, 0), b(run, 1);
    // Both joins must come before taken is read, and before the locals that run captures by
    // reference go out of scope.
    a.join();
    b.join();
    QSet<qint32> all;
    for (const auto &list : taken)
        for (qint32 v : list)
            all.insert(v);
    // A failed open or update adds nothing to its list, so the sum of 50 shows that every round
    // got a number; 50 distinct values in the set then show that none was given twice.
    QCOMPARE(taken[0].size() + taken[1].size(), 2 * rounds);
    QCOMPARE(all.size(), 2 * rounds);
}

void tst_treasury_masters::calendarMonthAbove32Bits()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    QVERIFY(f.ensureIssuedChecks());
    // One amount still fits a signed 32-bit integer, but two make 3,000,000,000, above its limit
    // of 2,147,483,647.
    const qint64 big = 1'500'000'000LL;
    // Received: two checks due on the 5th sum above 2^31 on one day; one
    // handed over (21) counts nowhere; one of the next month neither.
    f.receivedCheck(11, big, QStringLiteral("1393/07/05"));
    f.receivedCheck(31, big, QStringLiteral("1393/07/05"));
    f.receivedCheck(21, big, QStringLiteral("1393/07/05"));
    f.receivedCheck(12, 7, QStringLiteral("1393/07/30"));
    f.receivedCheck(11, 9, QStringLiteral("1393/08/01"));
    // Issued: any state counts.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, Price, Date_V) VALUES "
                                  "(?, 1, 1, ?, '1393/07/01'), (?, 2, 5, ?, '1393/07/01'), (?, 3, 0, ?, '1393/07/29')"),
                   {f.issuedBook, big, f.issuedBook, big, f.issuedBook, big}));
    const TaghvimMonth m = ReadTaghvimMonth(f.db(), 1393, 7);
    QVERIFY(m.ok);
    QCOMPARE(m.length, 30);
    // 3,000,000,007: both checks of the 5th and the 7 of the 30th, without the check in state 21
    // and the 9 due in month 8.
    QCOMPARE(m.receivedTotal, 2 * big + 7);
    QCOMPARE(m.receivedByDay.value(5), 2 * big);
    QCOMPARE(m.receivedByDay.value(30), qint64(7));
    // 4,500,000,000 goes beyond an unsigned 32-bit integer as well.
    QCOMPARE(m.issuedTotal, 3 * big);
    QCOMPARE(m.issuedByDay.value(1), 2 * big);
    QCOMPARE(m.issuedByDay.value(29), big);
    QCOMPARE(m.issuedByDay.value(2), qint64(0));
}

// start counts from 1 for Saturday to 7 for Friday, while weekdayFromSaturday counts from 0, hence
// the + 1. In the two rows for month 12 the point is the length, 30 days in the leap year against
// 29.
void tst_treasury_masters::calendarLayout_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // 1393/07/01 was a Tuesday (the 4th day counting from Saturday);
    // 1393/01/01 a Friday; 1395 is a leap year.
    QTest::newRow("1393/07") << 1393 << 7 << 4 << 30;
    QTest::newRow("1393/01 starts on a Friday") << 1393 << 1 << 7 << 31;
    QTest::newRow("1395/12 leap") << 1395 << 12
                                  << SolarDateConverter::weekdayFromSaturday(
                                         SolarDateConverter().persianToGregorian(QStringLiteral("1395/12/01"))) +
                                         1
                                  << 30;
    QTest::newRow("1394/12") << 1394 << 12
                             << SolarDateConverter::weekdayFromSaturday(
                                    SolarDateConverter().persianToGregorian(QStringLiteral("1394/12/01"))) +
                                    1
                             << 29;
}

void tst_treasury_masters::calendarLayout()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, start);
    QFETCH(int, length);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const TaghvimMonth m = ReadTaghvimMonth(f.db(), year, month);
    QVERIFY(m.ok);
    QCOMPARE(m.startWeekday, start);
    QCOMPARE(m.length, length);
    // ensureIssuedChecks is not called in this test, and the month must still read as ok with
    // nothing issued.
    QCOMPARE(m.issuedTotal, qint64(0));
    // The last day stays inside the 38 cells.
    QVERIFY(TaghvimCellOfDay(length, start) <= 37);
    // The month's name carries a leading space, which is part of the expected text. A number past
    // 12 gives an empty string.
    QCOMPARE(M_Name_Mah(7), QStringLiteral(" مهر"));
    QCOMPARE(M_Name_Mah(13), QString());
}

QTEST_GUILESS_MAIN(tst_treasury_masters)
#include "tst_treasury_masters.moc"
