/*
 * Tests the chart-of-accounts engine on new period databases: full names, the level cache, changes
 * of levels, saves and deletes of accounts, the leaf test, and headings with their links. Most
 * tests lay out the same five accounts directly, bypassing the engine's checks, then call the
 * engine and read the tables back. Refusals are judged by the returned enum and, in most cases, by
 * comparing pictures of the rows from before and after the call. The level cache and the fault
 * injector lie outside the fixture and outlive it, so the tests that use them reset them.
 */
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/ChartFixture.h"
#include "ledger/accounts/engine/Sarfasl.h"

// The chart of accounts on both engines: the views, the level cache, and
// every refused change leaving the stored rows as they were.
class TstAccountsEngine : public QObject
{
    Q_OBJECT
private slots:
    void viewsGiveFullNamesAndLinks();
    void levelCacheFollowsThePeriod();
    void levelChangesWhileAccountsExist_data();
    void levelChangesWhileAccountsExist();
    void levelsWithoutAccountsRenumber();
    void accountSaves_data();
    void accountSaves();
    void segmentChangeMovesTheSubTree();
    void failedSubTreeMoveChangesNothing();
    void accountDeletes_data();
    void accountDeletes();
    void leafTest_data();
    void leafTest();
    void headingsAndLinks();

private:
    // Levels 1, 2, 3 of lengths 1, 2, 2 and the accounts
    // 1 (kind 1) > 101 > 10101, 10102; 2 (kind 6).
    static void threeLevelChart(ChartFixture &f)
    {
        // Levels go in first, because an account row carries the id of its level in ID_ST.
        f.levels({1, 2, 2});
        f.account(QString(), QStringLiteral("1"), QStringLiteral("دارايي"), 1, 1);
        // No kind is given below level 1, and the fixture then stores NULL for it.
        f.account(QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("صندوق"), 2);
        f.account(QStringLiteral("101"), QStringLiteral("01"), QStringLiteral("صندوق مركزي"), 3);
        f.account(QStringLiteral("101"), QStringLiteral("02"), QStringLiteral("تنخواه"), 3);
        f.account(QString(), QStringLiteral("2"), QStringLiteral("درآمد"), 1, 6);
    }
    // Borrows count(), which simply reads the first cell as a number. It falls back to -1, so a
    // code that no account has does not turn into a usable id.
    static qint64 idOf(ChartFixture &f, const QString &code)
    {
        return f.count(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = ?"), {code});
    }
};

void TstAccountsEngine::viewsGiveFullNamesAndLinks()
{
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    // The name is put together from level 1 downwards, here from accounts 1, 101 and 10102, with "
    // - " between the parts.
    QCOMPARE(Norek_Name(f.db(), QStringLiteral("10102")), QStringLiteral("دارايي - صندوق - تنخواه"));
    QCOMPARE(Norek_Name(f.db(), QStringLiteral("2")), QStringLiteral("درآمد"));
    // An unknown code gives an empty name and not an error text.
    QVERIFY(Norek_Name(f.db(), QStringLiteral("9")).isEmpty());

    const DbResult load =
        Sql::first(f.db(), QStringLiteral("SELECT Code_ST, Name_Noe, Code_GH FROM H_Norek_Load WHERE Code_H = ?"),
                   {QStringLiteral("1")});
    QCOMPARE(load.toInt(0), 1);
    QCOMPARE(load.value(1).toString(), QStringLiteral("دارايي هاي جاري"));
    // An account of level 1 has no parent. Comparing as text accepts both NULL and an empty string
    // in the parent column.
    QCOMPARE(load.value(2).toString(), QString());

    // RETURNING hands back the new id as the first cell of the statement's result, which is what
    // count() reads.
    const qint64 heading =
        f.count(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('12', 'پروژه الف') RETURNING ID_SF"));
    qint64 link = 0;
    // The last argument receives the id of the link row, which is neither the heading's id nor the
    // account's.
    QCOMPARE(LinkSarfasl(f.db(), heading, idOf(f, QStringLiteral("10101")), &link), SarfaslLinkResult::Linked);
    // The list dialog reads the first three columns by position.
    const DbResult row = Sql::first(f.db(), QStringLiteral("SELECT * FROM H_Sarfasl_Norek WHERE ID_SFH = ?"), {link});
    QVERIFY(row.found);
    QCOMPARE(row.toInt(0), link);
    QCOMPARE(row.value(1).toString(), QStringLiteral("12"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("پروژه الف"));
    // These columns are asked for by name, so their place in the view does not matter here.
    const DbResult named = Sql::first(
        f.db(), QStringLiteral("SELECT Code_H, Name_Kol, ID_SF FROM H_Sarfasl_Norek WHERE ID_SFH = ?"), {link});
    QCOMPARE(named.value(0).toString(), QStringLiteral("10101"));
    QCOMPARE(named.value(1).toString(), QStringLiteral("دارايي - صندوق - صندوق مركزي"));
    QCOMPARE(named.toInt(2), heading);
    // The placeholder heading is there and keeps its id.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl WHERE ID_SF = 0")), 1);
}

void TstAccountsEngine::levelCacheFollowsThePeriod()
{
    ChartFixture f;
    QVERIFY(f.ok);
    int heard = 0;
    AddLevelCacheListener([&heard] { ++heard; });
    // The cache belongs to the process and not to a database, so levels loaded by an earlier test
    // could still be in it.
    ResetLevelCache();
    f.levels({1, 2, 3});
    QVERIFY(LoadSotoh(f.db()));
    QCOMPARE(AccountLevels().SotohCount, 3);
    // The length of a complete code is the sum of the level lengths: 1 + 2 + 3.
    QCOMPARE(AccountLevels().NorekCodeLength, 6);
    // The list counts from 0 while levels count from 1, so index 1 is level 2.
    QCOMPARE(AccountLevels().Sotoh.at(1).Len_ST, 2);
    // 105 has 1 + 2 digits and therefore ends at level 2.
    QCOMPARE(AccountLevels().rules().levelOf(QStringLiteral("105")), 2);

    // An empty table leaves the cache as it was; a new period resets it.
    ChartFixture other;
    QVERIFY(other.ok);
    // The load succeeds without finding a level, and the old length of 6 survives it.
    QVERIFY(LoadSotoh(other.db()));
    QCOMPARE(AccountLevels().NorekCodeLength, 6);
    // Without this reset, moving to a period that has no levels yet would leave the code lengths
    // of the previous period in force.
    ResetLevelCache();
    QVERIFY(LoadSotoh(other.db()));
    QCOMPARE(AccountLevels().SotohCount, 0);
    QCOMPARE(AccountLevels().NorekCodeLength, 0);
    // A lower bound, so that further notifications do not fail the test.
    QVERIFY(heard >= 3);
}

void TstAccountsEngine::levelChangesWhileAccountsExist_data()
{
    // A small command that the test reads word by word: "new 2 4" adds a level numbered 2 of
    // length 4, "edit 2 length 3" alters level 2, and "delete 2" removes it. More than one length
    // after "new" adds several levels in turn.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("new level between 1 and 2") << "new 2 4" << false;
    QTest::newRow("new level with the last number") << "new 3 4" << false;
    // A level after the last leaves the stored codes split as they were, and 5 + 4 = 9 digits stay
    // within the limit of 25.
    QTest::newRow("new last level") << "new 4 4" << true;
    QTest::newRow("new last level too long for the tables") << "new 4 9 9 9 9" << false;
    QTest::newRow("level number changed") << "edit 2 number 3" << false;
    QTest::newRow("level length changed") << "edit 2 length 3" << false;
    // Neither name nor colour has a part in the codes, so this edit is open while accounts exist.
    QTest::newRow("level name and colour changed") << "edit 2 name" << true;
    QTest::newRow("delete a used level") << "delete 2" << false;
    QTest::newRow("delete the used last level") << "delete 3" << false;
}

void TstAccountsEngine::levelChangesWhileAccountsExist()
{
    QFETCH(QString, change);
    QFETCH(bool, allowed);
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    // Ordered by level number, so level n is found at index n - 1.
    const QList<int> ids = {int(f.count(QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = 1"))),
                            int(f.count(QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = 2"))),
                            int(f.count(QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = 3")))};
    const QStringList levelsBefore = f.rows(QStringLiteral("H_Sath"), QStringLiteral("ID_ST"));
    // The account rows are pictured apart from the levels, because an allowed change may alter
    // H_Sath but has to leave Norek alone.
    const QStringList chartBefore = f.chart();

    const QStringList w = change.split(QLatin1Char(' '));
    bool done = false;
    if (w[0] == QLatin1String("new")) {
        // "new 4 9 9 9 9": first a level of 9 is fine (5 + 9), then one more breaks 25.
        for (int i = 2; i < w.size(); ++i) {
            // Id 0 asks for a new level. The number rises with each length: in "new 4 9 9 9 9" the
            // index 2 gives level 4, index 3 level 5 and index 4 level 6.
            LevelInput in{0, w[1].toInt() + i - 2, QStringLiteral("سطح جديد"), w[i].toInt(), 0};
            const LevelSaveResult r = SaveLevel(f.db(), in);
            done = r == LevelSaveResult::Saved;
            if (!done) {
                // The data has several lengths just in the row that is too long, so their number
                // tells which refusal to expect.
                QCOMPARE(r, w.size() > 3 ? LevelSaveResult::TooLong : LevelSaveResult::ChangesStoredCodes);
                break;
            }
        }
        // The chart's 5 digits and two levels of 9 make 23. A third would make 32, so the loop
        // stops there with two levels added. The table has really changed by then, and the
        // comparison with levelsBefore further down would not hold.
        if (w.size() > 3) {
            QVERIFY(!done);
            QCOMPARE(f.count(QStringLiteral("SELECT SUM(Len_ST) FROM H_Sath")), 23);
            return;
        }
    } else if (w[0] == QLatin1String("edit")) {
        const int id = ids[w[1].toInt() - 1];
        // Number and length start from the values stored for level 2. Besides the name and colour,
        // the edit then changes just what the command names.
        LevelInput in{id, w[1].toInt(), QStringLiteral("سطح معين"), 2, 255};
        if (w[2] == QLatin1String("number"))
            in.code = w[3].toInt();
        if (w[2] == QLatin1String("length"))
            in.length = w[3].toInt();
        const LevelSaveResult r = SaveLevel(f.db(), in);
        done = r == LevelSaveResult::Saved;
        if (!allowed)
            QCOMPARE(r, LevelSaveResult::ChangesStoredCodes);
    } else {
        const LevelDeleteResult r = DeleteLevel(f.db(), ids[w[1].toInt() - 1]);
        done = r == LevelDeleteResult::Deleted;
        // The level is both used and part of the stored codes, so either reason is accepted.
        if (!allowed)
            QVERIFY(r == LevelDeleteResult::ChangesStoredCodes || r == LevelDeleteResult::InUse);
    }
    QCOMPARE(done, allowed);
    // Compared for allowed changes as well: a new last level or a new name must not touch an
    // account.
    QCOMPARE(f.chart(), chartBefore);
    if (!allowed)
        QCOMPARE(f.rows(QStringLiteral("H_Sath"), QStringLiteral("ID_ST")), levelsBefore);
}

void TstAccountsEngine::levelsWithoutAccountsRenumber()
{
    ChartFixture f;
    QVERIFY(f.ok);
    const QList<int> ids = f.levels({1, 2, 3});
    // Deleting level 2 closes the numbers up.
    QCOMPARE(DeleteLevel(f.db(), ids[1]), LevelDeleteResult::Deleted);
    // The level of length 3 keeps its id and moves from number 3 to number 2.
    QCOMPARE(f.count(QStringLiteral("SELECT Code_ST FROM H_Sath WHERE ID_ST = ?"), {ids[2]}), 2);
    // A new level typed with number 1 lands next to the old first.
    int id = 0;
    // Number 1 is already taken, and without accounts that is no ground for refusal: the levels
    // are numbered again to make room.
    QCOMPARE(SaveLevel(f.db(), {0, 1, QStringLiteral("كل"), 2, 0}, &id), LevelSaveResult::Saved);
    // Three levels with a highest number of 3, so the renumbering has left no gap at the end.
    QCOMPARE(f.count(QStringLiteral("SELECT MAX(Code_ST) FROM H_Sath")), 3);
    // Whether the new level comes before or after the old first one is left open.
    QVERIFY(f.count(QStringLiteral("SELECT Code_ST FROM H_Sath WHERE ID_ST = ?"), {id}) <= 2);
    // The next free number is one past the highest, 3 + 1.
    QCOMPARE(NextLevelCode(f.db()), 4);
    // Too long for the tables even without accounts.
    // Lengths 1, 3 and 2 so far: two levels of 9 make 24, one more of 2 would make 26.
    QCOMPARE(SaveLevel(f.db(), {0, 4, QStringLiteral("x"), 9, 0}), LevelSaveResult::Saved);
    QCOMPARE(SaveLevel(f.db(), {0, 5, QStringLiteral("y"), 9, 0}), LevelSaveResult::Saved);
    QCOMPARE(SaveLevel(f.db(), {0, 6, QStringLiteral("z"), 2, 0}), LevelSaveResult::TooLong);
    // 1 + 3 + 2 + 9 + 9 = 24, so the refused sixth level has added nothing.
    QCOMPARE(f.count(QStringLiteral("SELECT SUM(Len_ST) FROM H_Sath")), 24);
    // A level without digits could not tell its accounts apart, so length 0 is refused whatever
    // the total is.
    QCOMPARE(SaveLevel(f.db(), {0, 5, QStringLiteral("y"), 0, 0}), LevelSaveResult::Invalid);
}

void TstAccountsEngine::accountSaves_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("segment");
    // 0 stands for no kind. Level 1 needs one, while the level-3 rows pass 0 and can still be
    // saved.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("new level-1 account") << 1 << ""
                                         << "3" << 2 << int(AccountSaveResult::Saved);
    QTest::newRow("new level-3 account") << 3 << "101"
                                         << "07" << 0 << int(AccountSaveResult::Saved);
    // 101 with 02 gives 10102, which the chart already has.
    QTest::newRow("segment used under the parent") << 3 << "101"
                                                   << "02" << 0 << int(AccountSaveResult::DuplicateCode);
    QTest::newRow("segment one short") << 3 << "101"
                                       << "7" << 0 << int(AccountSaveResult::BadSegment);
    QTest::newRow("segment with a letter") << 3 << "101"
                                           << "0a" << 0 << int(AccountSaveResult::BadSegment);
    // 109 has the right length for a level-2 code, so the refusal comes from the absent account
    // and not from the form of the code.
    QTest::newRow("parent that does not exist") << 3 << "109"
                                                << "01" << 0 << int(AccountSaveResult::ParentMissing);
    QTest::newRow("level-1 account without kind") << 1 << ""
                                                  << "4" << 0 << int(AccountSaveResult::NoKind);
}

void TstAccountsEngine::accountSaves()
{
    QFETCH(int, level);
    QFETCH(QString, parent);
    QFETCH(QString, segment);
    QFETCH(int, kind);
    QFETCH(int, result);
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    // The engine takes the rules from its caller, so they have to repeat the lengths that
    // threeLevelChart() stores.
    const AccountCodeRules rules({1, 2, 2});
    const QStringList before = f.chart();
    qint64 id = 0;
    // Id 0 asks for a new account. The spaces around the name are there to show that it is trimmed
    // before it is stored.
    AccountInput in{0, level, parent, segment, QStringLiteral("  حساب نو  "), kind};
    QCOMPARE(int(SaveAccount(f.db(), rules, in, &id)), result);
    if (result != int(AccountSaveResult::Saved)) {
        QCOMPARE(f.chart(), before);
        return;
    }
    const DbResult row = Sql::first(
        f.db(), QStringLiteral("SELECT Code_H, Code_HT, Name_H, Code_GH, ID_Noe FROM Norek WHERE ID_H = ?"), {id});
    // The full code is the parent's code followed by the segment, 101 and 07 giving 10107. At
    // level 1 the parent is empty and the two codes are equal.
    QCOMPARE(row.value(0).toString(), parent + segment);
    QCOMPARE(row.value(1).toString(), segment);
    QCOMPARE(row.value(2).toString(), QStringLiteral("حساب نو"));
    QCOMPARE(row.value(3).toString(), parent);
    // The kind is stored at level 1 and is NULL below it.
    QCOMPARE(row.isNull(4), level > 1);
    // Unique codes hold in the table itself too.
    QVERIFY(!Sql::exec(f.db(),
                       QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                      "SELECT Code_H, Code_HT, Name_H, Code_GH, ID_ST FROM Norek WHERE ID_H = ?"),
                       {id}));
}

void TstAccountsEngine::segmentChangeMovesTheSubTree()
{
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    const AccountCodeRules rules({1, 2, 2});
    const qint64 id = idOf(f, QStringLiteral("101"));
    // The whole account is passed, with the segment as the one changed value: 101 becomes 105, and
    // 10101 and 10102 have to follow as 10501 and 10502.
    QCOMPARE(SaveAccount(f.db(), rules, {id, 2, QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("صندوق"), 0}),
             AccountSaveResult::Saved);
    // The pattern finds the account itself and its two sub-accounts.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Norek WHERE Code_H LIKE '105%'")), 3);
    // Sub-accounts also store their parent's code, which has to move along or they would hang
    // under an account that is gone.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Norek WHERE Code_GH = '105'")), 2);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Norek WHERE Code_H LIKE '101%' OR Code_GH = '101'")), 0);
    // The full name is found through the codes, so it comes out right just when codes and parent
    // codes were moved together.
    QCOMPARE(Norek_Name(f.db(), QStringLiteral("10502")), QStringLiteral("دارايي - صندوق - تنخواه"));

    // Moving a level-1 account moves two levels below it; onto a used code
    // is refused.
    const qint64 top = idOf(f, QStringLiteral("1"));
    const QStringList before = f.chart();
    // Code 2 is the other account of level 1.
    QCOMPARE(SaveAccount(f.db(), rules, {top, 1, QString(), QStringLiteral("2"), QStringLiteral("دارايي"), 1}),
             AccountSaveResult::DuplicateCode);
    QCOMPARE(f.chart(), before);
    QCOMPARE(SaveAccount(f.db(), rules, {top, 1, QString(), QStringLiteral("7"), QStringLiteral("دارايي"), 1}),
             AccountSaveResult::Saved);
    // The first digit changes in four rows: 1, 105, 10501 and 10502, the codes left by the first
    // move.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Norek WHERE Code_H IN ('7', '705', '70501', '70502')")), 4);
    // The parent code has to change two levels below the moved account as well, from 105 to 705.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Norek WHERE Code_GH = '705'")), 2);
}

void TstAccountsEngine::failedSubTreeMoveChangesNothing()
{
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    const QStringList before = f.chart();
    // Statements that contain SUBSTR fail and others go through. Whatever the move wrote before
    // the failing statement therefore has to be undone.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("SUBSTR")); });
    const AccountSaveResult r = SaveAccount(
        f.db(), AccountCodeRules({1, 2, 2}),
        {idOf(f, QStringLiteral("101")), 2, QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("صندوق"), 0});
    // Lifted before the first QCOMPARE, since a failing one leaves the function at once and would
    // let the fault reach later tests.
    Sql::SetFaultInjector({});
    QCOMPARE(r, AccountSaveResult::Failed);
    QCOMPARE(f.chart(), before);
}

void TstAccountsEngine::accountDeletes_data()
{
    QTest::addColumn<QString>("code");
    // What refers to the account when it is to be deleted: a voucher line, a heading link, a row
    // of another table, or nothing if empty.
    QTest::addColumn<QString>("use");
    QTest::addColumn<int>("result");
    QTest::newRow("leaf nothing refers to") << "10102"
                                            << "" << int(AccountDeleteResult::Deleted);
    // Refused for its sub-accounts alone, as this row adds no other use.
    QTest::newRow("account with sub-accounts") << "101"
                                               << "" << int(AccountDeleteResult::HasChildren);
    QTest::newRow("account on a stored voucher line") << "10102"
                                                      << "line" << int(AccountDeleteResult::InUse);
    QTest::newRow("account with a sub-heading link") << "10102"
                                                     << "link" << int(AccountDeleteResult::InUse);
    QTest::newRow("account of a registered table") << "10102"
                                                   << "other" << int(AccountDeleteResult::InUse);
}

void TstAccountsEngine::accountDeletes()
{
    QFETCH(QString, code);
    QFETCH(QString, use);
    QFETCH(int, result);
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    const qint64 id = idOf(f, code);
    // A voucher for the lines, and a stand-in for another module's table.
    QVERIFY(Sql::exec(
        f.db(),
        QStringLiteral("INSERT INTO Sanad (ID_S, Code_S, Date_S, BGN, Source) VALUES (1, 1, '1390/01/01', 1, 90)")));
    QVERIFY(Sql::exec(f.db(), QStringLiteral("CREATE TABLE Tst_Bank (ID_B INTEGER, ID_H INTEGER)")));
    // Registered whatever the use is, so the row that deletes its account also shows that a
    // registered table without a matching row does not stand in the way.
    RegisterAccountReference(QStringLiteral("Tst_Bank"), QStringLiteral("ID_H"));
    if (use == QLatin1String("line"))
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, ID_SFH) VALUES (1, ?, NULL)"), {id}));
    if (use == QLatin1String("other"))
        QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO Tst_Bank VALUES (1, ?)"), {id}));
    // The heading has to be stored first, because the link needs its id. The account is 10102,
    // which has no sub-accounts and so can take a link.
    if (use == QLatin1String("link")) {
        qint64 h = 0;
        QCOMPARE(SaveSarfasl(f.db(), {0, QStringLiteral("5"), QStringLiteral("سرفصل"), QString()}, &h),
                 SarfaslSaveResult::Saved);
        QCOMPARE(LinkSarfasl(f.db(), h, id), SarfaslLinkResult::Linked);
    }
    // Taken after the references are in place, so the comparison covers the delete alone.
    const QStringList before = f.chart();
    QCOMPARE(int(DeleteAccount(f.db(), id)), result);
    if (result == int(AccountDeleteResult::Deleted))
        QCOMPARE(f.chart().size(), before.size() - 1);
    else
        QCOMPARE(f.chart(), before);
    QCOMPARE(DeleteAccount(f.db(), 9999), AccountDeleteResult::NotFound);
}

void TstAccountsEngine::leafTest_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("answer");
    QTest::newRow("last-level account") << "10101" << int(NorekLeaf::Leaf);
    // A leaf is an account without sub-accounts, at whatever level: 2 stands at level 1 and still
    // counts as one.
    QTest::newRow("level-1 account without children") << "2" << int(NorekLeaf::Leaf);
    QTest::newRow("group account") << "101" << int(NorekLeaf::Group);
    // The code has the full length and its parent 101 exists, but there is no such row.
    QTest::newRow("code of no account") << "10109" << int(NorekLeaf::NotFound);
    // The empty code stands for the root above level 1, which has the accounts 1 and 2 below it.
    QTest::newRow("empty code: the level-1 group") << "" << int(NorekLeaf::Group);
}

void TstAccountsEngine::leafTest()
{
    QFETCH(QString, code);
    QFETCH(int, answer);
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    QCOMPARE(int(IsLeafNorek(f.db(), code)), answer);
}

void TstAccountsEngine::headingsAndLinks()
{
    ChartFixture f;
    QVERIFY(f.ok);
    threeLevelChart(f);
    // The voucher that the line inserted further down belongs to.
    QVERIFY(Sql::exec(
        f.db(),
        QStringLiteral("INSERT INTO Sanad (ID_S, Code_S, Date_S, BGN, Source) VALUES (1, 1, '1390/01/01', 1, 90)")));
    qint64 a = 0, b = 0;
    QCOMPARE(SaveSarfasl(f.db(), {0, QStringLiteral("12"), QStringLiteral("پروژه الف"), QString()}, &a),
             SarfaslSaveResult::Saved);
    QCOMPARE(SaveSarfasl(f.db(), {0, QStringLiteral("13"), QStringLiteral("پروژه ب"), QString()}, &b),
             SarfaslSaveResult::Saved);
    // Pictured once both headings are stored, so the two refusals that follow can be checked with
    // one comparison.
    const QStringList headings = f.rows(QStringLiteral("H_Sarfasl"), QStringLiteral("ID_SF"));
    // A code taken by another heading, new or edited.
    QCOMPARE(SaveSarfasl(f.db(), {0, QStringLiteral("12"), QStringLiteral("ديگر"), QString()}),
             SarfaslSaveResult::DuplicateCode);
    // Heading b has code 13 and asks for the code of heading a. An edit is held to the same rule
    // as a new heading.
    QCOMPARE(SaveSarfasl(f.db(), {b, QStringLiteral("12"), QStringLiteral("پروژه ب"), QString()}),
             SarfaslSaveResult::DuplicateCode);
    QCOMPARE(f.rows(QStringLiteral("H_Sarfasl"), QStringLiteral("ID_SF")), headings);

    const qint64 leaf = idOf(f, QStringLiteral("10101"));
    qint64 link = 0;
    QCOMPARE(LinkSarfasl(f.db(), a, leaf, &link), SarfaslLinkResult::Linked);
    const QStringList links = f.rows(QStringLiteral("H_Sarfasl_H"), QStringLiteral("ID_SFH"));
    QCOMPARE(LinkSarfasl(f.db(), a, leaf), SarfaslLinkResult::Duplicate);
    // 101 has sub-accounts, and links are made to leaves alone.
    QCOMPARE(LinkSarfasl(f.db(), a, idOf(f, QStringLiteral("101"))), SarfaslLinkResult::NotLeaf);
    QCOMPARE(LinkSarfasl(f.db(), a, 9999), SarfaslLinkResult::NoAccount);
    // A row with id 0 does exist as the placeholder heading, yet a link to it is refused as if
    // there were no heading.
    QCOMPARE(LinkSarfasl(f.db(), 0, leaf), SarfaslLinkResult::NoHeading);
    // One comparison serves the four refusals above, since a row added by one of them would still
    // be there.
    QCOMPARE(f.rows(QStringLiteral("H_Sarfasl_H"), QStringLiteral("ID_SFH")), links);
    // The table refuses a second link by itself too.
    QVERIFY(!Sql::exec(f.db(), QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?)"), {a, leaf}));

    // A heading with a link, and a link on a voucher line, stay.
    QCOMPARE(DeleteSarfasl(f.db(), a), SarfaslDeleteResult::InUse);
    // The line names both the account and the link, and it is the link id in ID_SFH that holds the
    // link in place.
    QVERIFY(
        Sql::exec(f.db(), QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, ID_SFH) VALUES (1, ?, ?)"), {leaf, link}));
    QCOMPARE(DeleteSarfaslLink(f.db(), link), SarfaslDeleteResult::InUse);
    QCOMPARE(f.rows(QStringLiteral("H_Sarfasl_H"), QStringLiteral("ID_SFH")), links);
    QCOMPARE(f.rows(QStringLiteral("H_Sarfasl"), QStringLiteral("ID_SF")), headings);

    // What refers goes before what it refers to: the voucher line, then the link, then the
    // heading. The same two deletes were refused above while their references stood.
    QVERIFY(Sql::exec(f.db(), QStringLiteral("DELETE FROM SSanad")));
    QCOMPARE(DeleteSarfaslLink(f.db(), link), SarfaslDeleteResult::Deleted);
    QCOMPARE(DeleteSarfasl(f.db(), a), SarfaslDeleteResult::Deleted);
    // The placeholder heading is reported as not found, so it cannot be deleted this way although
    // its row exists.
    QCOMPARE(DeleteSarfasl(f.db(), 0), SarfaslDeleteResult::NotFound);
}

QTEST_GUILESS_MAIN(TstAccountsEngine)
#include "tst_accountsengine.moc"
