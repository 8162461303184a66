/*
 * Runs the masters engine against real period databases, from storing a small tree of warehouse,
 * groups and items to refusing changes that would break it. Most tests build a tree with
 * MastersFixture, take a picture of the rows, try forbidden changes and compare the picture again.
 * The engine is installed once before the first test, because its registrations and the level
 * cache are shared by the whole process and not tied to one database. Each test function or data
 * row makes its own fixture, so stored rows do not carry over.
 */
#include "MastersFixture.h"

#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/MastersEngine.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Periods.h"
#include "support/BookBuilder.h"

// The masters engine on the test engine: levels, units, warehouses with
// their accounts, groups, items, the views, and every refusal leaving the
// stored rows as they were.
class TstMastersEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void treeAndViews();
    void levelCache();
    void levelRefusals();
    void uniqueCodesAndSegments();
    void deletesInUse();
    void itemUnitResolves();
    void warehouseAccounts_data();
    void warehouseAccounts();
    void proposals();
};

// Qt Test runs this once, before the other tests. It also checks what the installation registers
// with the ledger side.
void TstMastersEngine::initTestCase()
{
    InstallMastersEngine();
    QVERIFY(SharedPeriodTables().contains(QStringLiteral("A_Kala")));
    // Items refer to groups, so the group table has to come before the item table in the shared
    // list.
    QVERIFY(SharedPeriodTables().indexOf(QStringLiteral("A_Groh")) <
            SharedPeriodTables().indexOf(QStringLiteral("A_Kala")));
    // The registered column ties accounts to warehouses; warehouseAccounts() shows the effect when
    // it tries to delete an account that a warehouse uses.
    QVERIFY(AccountReferences().contains(QStringLiteral("A_TAnbar.ID_H_Baha")));
}

void TstMastersEngine::treeAndViews()
{
    MastersFixture f;
    QVERIFY(f.ok);
    // With lengths 2 and 3 an item code has 2+2+3+3=10 digits, which the expected codes below
    // follow.
    f.levels({2, 3});
    const qint64 w = f.warehouse(QStringLiteral("01"), QStringLiteral("انبار مركزي"));
    const qint64 g1 = f.group(1, w, QStringLiteral("12"), QStringLiteral("لوازم"));
    const qint64 g2 = f.group(2, g1, QStringLiteral("003"), QStringLiteral("پيچ"));
    const qint64 u = f.unit(QStringLiteral("عدد"));
    const qint64 k = f.item(g2, QStringLiteral("045"), QStringLiteral("پيچ ده"), u);
    QVERIFY(k > 0);

    const DbResult g =
        Sql::first(f.db(), QStringLiteral("SELECT Code_G, Code_GG, Code_AN FROM A_Groh WHERE ID_G = ?"), {g2});
    // A group stores its full code and not just its segment: 01, 12 and 003 give 0112003. Beside
    // it stand the code of the group above and that of the warehouse.
    QCOMPARE(g.value(0).toString(), QStringLiteral("0112003"));
    QCOMPARE(g.value(1).toString(), QStringLiteral("0112"));
    QCOMPARE(g.value(2).toString(), QStringLiteral("01"));

    const DbResult r = Sql::first(
        f.db(), QStringLiteral("SELECT Code_K, Name_Kol, Name_VH, Num_K, Name_VH_J, BGN FROM AN_Kala WHERE ID_K = ?"),
        {k});
    QVERIFY(r.found);
    QCOMPARE(r.value(0).toString(), QStringLiteral("0112003045"));
    // The comparison is exact down to the spacing, which is not the same between two groups as
    // around the warehouse and the item.
    QCOMPARE(r.value(1).toString(), QStringLiteral("انبار مركزي / لوازم/ پيچ / پيچ ده"));
    QCOMPARE(r.value(2).toString(), QStringLiteral("عدد"));
    QCOMPARE(r.value(3).toDouble(), 0.0);
    // The item was stored without a package unit. The view still returns its row, with a null in
    // this column.
    QVERIFY(r.isNull(4));
    QCOMPARE(r.toInt(5), 0);

    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Name_G FROM Groh_Name WHERE Code_G = '0112'")).value().toString(),
        QStringLiteral("لوازم"));
    // The tree holds one group on each level, so level 2 yields g2 alone.
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT COUNT(*) FROM AN_G_Sath WHERE Code_SG = 2")).toInt(), 1);
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Name_AN_Gr FROM AN_Anbar_Groh WHERE ID_G = ?"), {g2})
                 .value()
                 .toString(),
             QStringLiteral("انبار مركزي / لوازم/ پيچ"));

    // Editing the item keeps its id and rewrites its code from the group.
    ItemInput edit;
    // An id that is set makes SaveItem change that row instead of adding one. Only the segment and
    // the name differ from the stored item, so the new code keeps 0112003 and ends in 046.
    edit.id = k;
    edit.groupId = g2;
    edit.segment = QStringLiteral("046");
    edit.name = QStringLiteral("پيچ دوازده");
    edit.unitId = u;
    QCOMPARE(SaveItem(f.db(), edit), MasterSaveResult::Saved);
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {k}).value().toString(),
             QStringLiteral("0112003046"));
}

void TstMastersEngine::levelCache()
{
    MastersFixture f;
    QVERIFY(f.ok);
    f.levels({2, 3});
    // The cache is filled only on request, from the database given here; ItemLevels() then reads
    // it without one.
    QVERIFY(LoadSathGroh(f.db()));
    QCOMPARE(ItemLevels().SathGrohCount, 2);
    // Warehouse 2, levels 2 and 3, item 3: ten digits in all.
    QCOMPARE(ItemLevels().KalaCodeLen, 10);
    QCOMPARE(ItemLevels().SathGrohList.at(1).Len_SG, 3);

    // A period without levels leaves nothing of the one before.
    MastersFixture empty;
    QVERIFY(empty.ok);
    // Loading has to replace the cached levels and not add to them, otherwise the two levels of
    // the first period would still be counted.
    QVERIFY(LoadSathGroh(empty.db()));
    QCOMPARE(ItemLevels().SathGrohCount, 0);
    // Zero and not 5: the cache gives no item code length for a period without levels, unlike
    // ItemCodeLayout, which counts warehouse and item even then.
    QCOMPARE(ItemLevels().KalaCodeLen, 0);
}

void TstMastersEngine::levelRefusals()
{
    MastersFixture f;
    QVERIFY(f.ok);
    // Without groups the levels are free, and renumbered 1..n.
    int a = 0, b = 0;
    QCOMPARE(SaveItemLevel(f.db(), {0, 1, QStringLiteral("گروه"), 2, 0}, &a), ItemLevelSaveResult::Saved);
    // The level asks for number 5 but becomes 2, the next free one, so the numbers stay without
    // gaps.
    QCOMPARE(SaveItemLevel(f.db(), {0, 5, QStringLiteral("زيرگروه"), 3, 0}, &b), ItemLevelSaveResult::Saved);
    QCOMPARE(Sql::first(f.db(), QStringLiteral("SELECT Code_SG FROM A_SathGroh WHERE ID_SG = ?"), {b}).toInt(), 2);
    // A segment of length 0 would add nothing to the code, so the level is refused.
    QCOMPARE(SaveItemLevel(f.db(), {0, 1, QStringLiteral("x"), 0, 0}), ItemLevelSaveResult::Invalid);

    // Nine levels at most.
    MastersFixture nine;
    QVERIFY(nine.ok);
    nine.levels({1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The new level is fine in itself; the count of nine is the only reason to refuse it.
    QCOMPARE(SaveItemLevel(nine.db(), {0, 10, QStringLiteral("دهم"), 1, 0}), ItemLevelSaveResult::TooMany);

    const qint64 w = f.warehouse(QStringLiteral("01"), QStringLiteral("انبار"));
    const qint64 g1 = f.group(1, w, QStringLiteral("10"), QStringLiteral("الف"));
    const QStringList before = f.all();
    // The three refusals differ: a longer segment for level 1, level 2 moved to the first place,
    // and a new level put before the others. Each would change how the stored group codes are
    // read.
    QCOMPARE(SaveItemLevel(f.db(), {a, 1, QStringLiteral("گروه"), 3, 0}), ItemLevelSaveResult::GroupsExist);
    QCOMPARE(SaveItemLevel(f.db(), {b, 1, QStringLiteral("زيرگروه"), 3, 0}), ItemLevelSaveResult::GroupsExist);
    QCOMPARE(SaveItemLevel(f.db(), {0, 1, QStringLiteral("جديد"), 1, 0}), ItemLevelSaveResult::GroupsExist);
    // Level 1 holds the group, hence InUse and not GroupsExist, which is the answer for the empty
    // middle level further down.
    QCOMPARE(DeleteItemLevel(f.db(), a), ItemLevelDeleteResult::InUse);
    QCOMPARE(f.all(), before);

    // A name change and a new last level are allowed; the new last level
    // can go again while it holds no group.
    QCOMPARE(SaveItemLevel(f.db(), {a, 1, QStringLiteral("گروه اصلي"), 2, 0}), ItemLevelSaveResult::Saved);
    int c = 0;
    QCOMPARE(SaveItemLevel(f.db(), {0, 3, QStringLiteral("سوم"), 1, 0}, &c), ItemLevelSaveResult::Saved);
    // Level 2 has no group of its own yet, but level 3 follows it and groups exist, so removing it
    // would renumber. Only the last level may go, as the next line shows.
    QCOMPARE(DeleteItemLevel(f.db(), b), ItemLevelDeleteResult::GroupsExist);
    QCOMPARE(DeleteItemLevel(f.db(), c), ItemLevelDeleteResult::Deleted);

    // With items stored, no new last level either.
    const qint64 g2 = f.group(2, g1, QStringLiteral("001"), QStringLiteral("ب"));
    f.item(g2, QStringLiteral("001"), QStringLiteral("كالا"), f.unit(QStringLiteral("عدد")));
    const QStringList withItems = f.all();
    // Items hang from groups of the last level. A level 3 would leave the stored item under a
    // group that is no longer on the last one.
    QCOMPARE(SaveItemLevel(f.db(), {0, 3, QStringLiteral("سوم"), 1, 0}), ItemLevelSaveResult::ItemsExist);
    QCOMPARE(f.all(), withItems);
}

void TstMastersEngine::uniqueCodesAndSegments()
{
    MastersFixture f;
    QVERIFY(f.ok);
    f.levels({2, 3});
    const qint64 w = f.warehouse(QStringLiteral("01"), QStringLiteral("انبار"));
    const qint64 w2 = f.warehouse(QStringLiteral("02"), QStringLiteral("انبار دو"));
    const qint64 g1 = f.group(1, w, QStringLiteral("10"), QStringLiteral("الف"));
    const qint64 g2 = f.group(2, g1, QStringLiteral("001"), QStringLiteral("ب"));
    const qint64 u = f.unit(QStringLiteral("عدد"));
    const qint64 k = f.item(g2, QStringLiteral("001"), QStringLiteral("كالا"), u);
    QVERIFY(k > 0);
    // Taken before the refused saves. The one group added after it is filtered out again at the
    // end.
    const QStringList before = f.all();

    WarehouseInput dupW;
    dupW.code = QStringLiteral("01");
    dupW.name = QStringLiteral("ديگر");
    QCOMPARE(SaveWarehouse(f.db(), dupW), MasterSaveResult::DuplicateCode);
    // Two digits as required, but 00 is not accepted as a code.
    dupW.code = QStringLiteral("00");
    QCOMPARE(SaveWarehouse(f.db(), dupW), MasterSaveResult::BadSegment);
    WarehouseInput moveW;
    moveW.id = w;
    moveW.code = QStringLiteral("03");
    moveW.name = QStringLiteral("انبار");
    // The codes of the groups and items below begin with the warehouse code, so it is fixed once
    // something hangs from it.
    QCOMPARE(SaveWarehouse(f.db(), moveW), MasterSaveResult::SegmentInUse);

    // The fields are id, level, warehouse, group above, segment and name. An id of 0 makes a new
    // group, and level 1 fills the warehouse field where deeper levels fill the one after it.
    GroupInput dupG{0, 1, w, 0, QStringLiteral("10"), QStringLiteral("تكرار")};
    QCOMPARE(SaveGroup(f.db(), dupG), MasterSaveResult::DuplicateCode);
    GroupInput shortG{0, 1, w, 0, QStringLiteral("1"), QStringLiteral("كوتاه")};
    QCOMPARE(SaveGroup(f.db(), shortG), MasterSaveResult::BadSegment);
    GroupInput orphan{0, 2, 0, 999, QStringLiteral("002"), QStringLiteral("بي پدر")};
    QCOMPARE(SaveGroup(f.db(), orphan), MasterSaveResult::ParentMissing);
    // The group above exists, but g2 is on level 2 itself and cannot carry another group of level
    // 2.
    GroupInput wrongLevel{0, 2, 0, g2, QStringLiteral("002"), QStringLiteral("سطح غلط")};
    QCOMPARE(SaveGroup(f.db(), wrongLevel), MasterSaveResult::ParentMissing);
    // The segment of a group with children or items stays.
    GroupInput moveParent{g1, 1, w, 0, QStringLiteral("11"), QStringLiteral("الف")};
    // g1 is held by the group below it, and g2 in the next case by its item. Both new segments are
    // free, so a duplicate is not the reason.
    QCOMPARE(SaveGroup(f.db(), moveParent), MasterSaveResult::SegmentInUse);
    GroupInput moveLeaf{g2, 2, 0, g1, QStringLiteral("002"), QStringLiteral("ب")};
    QCOMPARE(SaveGroup(f.db(), moveLeaf), MasterSaveResult::SegmentInUse);
    // Another warehouse's group of the same segment is another code.
    QVERIFY(f.group(1, w2, QStringLiteral("10"), QStringLiteral("الف دو")) > 0);

    ItemInput dupK;
    dupK.groupId = g2;
    dupK.segment = QStringLiteral("001");
    dupK.name = QStringLiteral("تكرار");
    dupK.unitId = u;
    QCOMPARE(SaveItem(f.db(), dupK), MasterSaveResult::DuplicateCode);
    // The segment changes along with the group, so that the level of g1 is the only thing wrong:
    // it is on level 1 of 2, and items belong to the last one.
    dupK.groupId = g1;
    dupK.segment = QStringLiteral("009");
    QCOMPARE(SaveItem(f.db(), dupK), MasterSaveResult::NotLastLevel);

    // Spaces around a unit's name do not make it another name, and a name of nothing but spaces
    // counts as empty.
    QCOMPARE(SaveUnit(f.db(), 0, QStringLiteral(" عدد ")), MasterSaveResult::DuplicateCode);
    QCOMPARE(SaveUnit(f.db(), 0, QStringLiteral("  ")), MasterSaveResult::Invalid);

    // Renaming keeps the rows apart from the name.
    QStringList now = f.all();
    // Drops the row of the group added in the second warehouse, the one stored change since the
    // picture was taken. What remains must equal it exactly.
    now.removeIf([](const QString &r) { return r.contains(QStringLiteral("الف دو")); });
    QCOMPARE(now, before);
}

void TstMastersEngine::deletesInUse()
{
    MastersFixture f;
    QVERIFY(f.ok);
    f.levels({2, 3});
    const qint64 w = f.warehouse(QStringLiteral("01"), QStringLiteral("انبار"));
    const qint64 g1 = f.group(1, w, QStringLiteral("10"), QStringLiteral("الف"));
    const qint64 g2 = f.group(2, g1, QStringLiteral("001"), QStringLiteral("ب"));
    const qint64 u = f.unit(QStringLiteral("عدد"));
    const qint64 pack = f.unit(QStringLiteral("كارتن"));
    // Filled by hand because the fixture's item() takes no package unit, and the test needs a unit
    // that is used in that role only.
    ItemInput in;
    in.groupId = g2;
    in.segment = QStringLiteral("001");
    in.name = QStringLiteral("كالا");
    in.unitId = u;
    in.packageUnitId = pack;
    qint64 k = 0;
    QCOMPARE(SaveItem(f.db(), in, &k), MasterSaveResult::Saved);

    // A later module's line table refers to the item.
    QVERIFY(Sql::exec(f.db(), QStringLiteral("CREATE TABLE T_Line (ID_K INTEGER)")));
    QVERIFY(Sql::exec(f.db(), QStringLiteral("INSERT INTO T_Line (ID_K) VALUES (?)"), {k}));
    RegisterItemReference(QStringLiteral("T_Line"), QStringLiteral("ID_K"));
    // A reference may name a table that the database does not have. The deletes further down must
    // still succeed with it registered.
    RegisterItemReference(QStringLiteral("Not_There"), QStringLiteral("ID_K"));

    const QStringList before = f.all();
    // Each row is held by something else: the warehouse by g1, g1 by g2, g2 by the item, the two
    // units by the item's unit and package unit, and the item by the line in T_Line.
    QCOMPARE(DeleteWarehouse(f.db(), w), MasterDeleteResult::InUse);
    QCOMPARE(DeleteGroup(f.db(), g1), MasterDeleteResult::InUse);
    QCOMPARE(DeleteGroup(f.db(), g2), MasterDeleteResult::InUse);
    QCOMPARE(DeleteUnit(f.db(), u), MasterDeleteResult::InUse);
    QCOMPARE(DeleteUnit(f.db(), pack), MasterDeleteResult::InUse);
    QCOMPARE(DeleteItem(f.db(), k), MasterDeleteResult::InUse);
    QCOMPARE(f.all(), before);

    // Once the line is gone the tree can be taken down from the bottom. The order matters: each
    // delete removes what held the next row.
    QVERIFY(Sql::exec(f.db(), QStringLiteral("DELETE FROM T_Line")));
    QCOMPARE(DeleteItem(f.db(), k), MasterDeleteResult::Deleted);
    QCOMPARE(DeleteUnit(f.db(), pack), MasterDeleteResult::Deleted);
    QCOMPARE(DeleteGroup(f.db(), g2), MasterDeleteResult::Deleted);
    QCOMPARE(DeleteGroup(f.db(), g1), MasterDeleteResult::Deleted);
    QCOMPARE(DeleteWarehouse(f.db(), w), MasterDeleteResult::Deleted);
    // Deleting the same item again reports NotFound, so a caller can tell it from a row that was
    // just deleted.
    QCOMPARE(DeleteItem(f.db(), k), MasterDeleteResult::NotFound);
    QVERIFY(Sql::exec(f.db(), QStringLiteral("DROP TABLE T_Line")));
}

void TstMastersEngine::itemUnitResolves()
{
    MastersFixture f;
    QVERIFY(f.ok);
    f.levels({2});
    const qint64 w = f.warehouse(QStringLiteral("01"), QStringLiteral("انبار"));
    const qint64 g = f.group(1, w, QStringLiteral("10"), QStringLiteral("الف"));
    const QStringList before = f.all();
    ItemInput k;
    k.groupId = g;
    k.segment = QStringLiteral("001");
    k.name = QStringLiteral("كالا");
    // No unit at all is refused in the same way as the unknown id 77 below: an item must have an
    // existing unit.
    k.unitId = 0;
    QCOMPARE(SaveItem(f.db(), k), MasterSaveResult::ParentMissing);
    k.unitId = 77;
    QCOMPARE(SaveItem(f.db(), k), MasterSaveResult::ParentMissing);
    k.unitId = f.unit(QStringLiteral("عدد"));
    // The main unit is valid by now, so the unknown package unit is the cause of this refusal.
    // Leaving the package unit out is allowed, giving a wrong one is not.
    k.packageUnitId = 78;
    QCOMPARE(SaveItem(f.db(), k), MasterSaveResult::ParentMissing);
    QCOMPARE(f.rows(QStringLiteral("A_Kala"), QStringLiteral("ID_K")), QStringList());
    QCOMPARE(UnitIdOfName(f.db(), QStringLiteral("عدد")), k.unitId);
    // The name is looked up as a plain value, so quotes and SQL words in it match no unit and give
    // 0, the same as any unknown name.
    QCOMPARE(UnitIdOfName(f.db(), QStringLiteral("' OR 1=1 --")), 0);
    Q_UNUSED(before);
}

void TstMastersEngine::warehouseAccounts_data()
{
    QTest::addColumn<int>("pairIndex");
    QTest::addColumn<QString>("account"); // code, or "" for none
    QTest::addColumn<QString>("link");    // "own", "other", "none"
    QTest::addColumn<bool>("accepted");

    // The chart has 101 as a group account, 10101 with headings and 10102 without. An account must
    // be a leaf, and it needs one of its own headings exactly when it has headings.
    QTest::newRow("leaf without headings") << 2 << "10102"
                                           << "none" << true;
    QTest::newRow("group account") << 0 << "101"
                                   << "none" << false;
    QTest::newRow("leaf with headings, none given") << 3 << "10101"
                                                    << "none" << false;
    QTest::newRow("leaf with its heading") << 3 << "10101"
                                           << "own" << true;
    QTest::newRow("heading of another account") << 4 << "10102"
                                                << "other" << false;
    // A heading cannot stand alone, but a pair with neither account nor heading is accepted, as
    // the last row shows.
    QTest::newRow("heading without account") << 1 << ""
                                             << "own" << false;
    QTest::newRow("nothing") << 1 << ""
                             << "none" << true;
}

void TstMastersEngine::warehouseAccounts()
{
    QFETCH(int, pairIndex);
    QFETCH(QString, account);
    QFETCH(QString, link);
    QFETCH(bool, accepted);

    MastersFixture f;
    QVERIFY(f.ok);
    BookBuilder build(f.db());
    const BookBuilder::HeadedChart c = build.headedChart();
    QVERIFY(build.ok());
    // The one heading used here belongs to account 10101, so it is right for that account and
    // wrong for 10102.
    const qint64 own = c.ownLink;
    const QHash<QString, qint64> ids{
        {QStringLiteral("101"), c.group}, {QStringLiteral("10101"), c.withHeadings}, {QStringLiteral("10102"), c.plain}};

    WarehouseInput w;
    w.code = QStringLiteral("01");
    w.name = QStringLiteral("انبار");
    AccountPair &p = w.accounts[size_t(pairIndex)];
    // An empty account code is not in the table, so value() gives 0, which stands for no account.
    p.ID_H = ids.value(account);
    // Both "own" and "other" use the same heading; "other" differs by pairing it with the plain
    // account just below.
    p.ID_SFH = link == QLatin1String("none") ? 0 : own;
    if (link == QLatin1String("other"))
        p.ID_H = c.plain;
    // Starts at -1, which is no pair, so the comparison further down passes only if the save
    // reports the pair it refused.
    int bad = -1;
    qint64 id = 0;
    const MasterSaveResult r = SaveWarehouse(f.db(), w, &id, &bad);
    if (!accepted) {
        QCOMPARE(r, MasterSaveResult::BadAccount);
        QCOMPARE(bad, pairIndex);
        // A bad account refuses the whole warehouse; it is not stored without that pair.
        QCOMPARE(f.rows(QStringLiteral("A_TAnbar"), QStringLiteral("ID_AN")), QStringList());
        return;
    }
    QCOMPARE(r, MasterSaveResult::Saved);
    // Column names cannot be bound as values, so they are put into the text from the engine's own
    // functions, while the id is bound.
    const DbResult stored = Sql::first(
        f.db(),
        QStringLiteral("SELECT %1, %2 FROM A_TAnbar WHERE ID_AN = ?")
            .arg(QLatin1String(WarehouseAccountColumn(pairIndex)), QLatin1String(WarehouseSarfaslColumn(pairIndex))),
        {id});
    QCOMPARE(stored.toInt(0), p.ID_H);
    QCOMPARE(stored.toInt(1), p.ID_SFH);
    // A missing account is stored as NULL and not as 0. Reading it as a number gives 0 either way,
    // so the null has to be checked apart.
    QCOMPARE(stored.isNull(0), p.ID_H == 0);
    // Only the Baha pair counts as cost of sales, and only with an account in it.
    QCOMPARE(WarehouseHasCostOfSales(f.db(), id), pairIndex == Baha && p.ID_H > 0);
    if (p.ID_H > 0) {
        // The account it posts to is now in use.
        QCOMPARE(DeleteAccount(f.db(), p.ID_H), AccountDeleteResult::InUse);
    }
}

void TstMastersEngine::proposals()
{
    MastersFixture f;
    QVERIFY(f.ok);
    f.levels({2, 3});
    const qint64 w = f.warehouse(QStringLiteral("01"), QStringLiteral("انبار"));
    // The arguments after the database are the code above, the level and the segment length. With
    // no group there yet, the first proposal is 1 padded to two digits.
    QCOMPARE(NextGroupSegment(f.db(), QStringLiteral("01"), 1, 2), QStringLiteral("01"));
    const qint64 g1 = f.group(1, w, QStringLiteral("09"), QStringLiteral("الف"));
    // One more than the highest segment: 09 gives 10, still two digits wide.
    QCOMPARE(NextGroupSegment(f.db(), QStringLiteral("01"), 1, 2), QStringLiteral("10"));
    // Numbering starts again under each parent and takes the length of its own level, here three
    // digits.
    QCOMPARE(NextGroupSegment(f.db(), QStringLiteral("0109"), 2, 3), QStringLiteral("001"));
    f.group(1, w, QStringLiteral("99"), QStringLiteral("ب"));
    // After 99 comes 100, which does not fit in two digits, so nothing is proposed, although 01 to
    // 08 are still free. Gaps are not filled.
    QVERIFY(NextGroupSegment(f.db(), QStringLiteral("01"), 1, 2).isEmpty());
    const qint64 g2 = f.group(2, g1, QStringLiteral("001"), QStringLiteral("ج"));
    QCOMPARE(NextItemSegment(f.db(), g2), QStringLiteral("001"));
    f.item(g2, QStringLiteral("041"), QStringLiteral("كالا"), f.unit(QStringLiteral("عدد")));
    // Items follow the same rule with their fixed three digits: after 041 comes 042, and not the
    // free 001.
    QCOMPARE(NextItemSegment(f.db(), g2), QStringLiteral("042"));
}

// The tests need no window, so a core application without a GUI is enough for the database work.
QTEST_GUILESS_MAIN(TstMastersEngine)
#include "tst_masters_engine.moc"
