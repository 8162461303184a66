/*
 * Operates the real windows by clicking named buttons, filling boxes found by index and reading
 * the outcome from grids and tables. init gives each test a new database, fresh item levels and
 * full rights, and cleanup takes the database down; tests that need items begin with buildTree. A
 * handler for a window opened during a pick is set with whenShown before the call that opens it,
 * because that call returns only after the window has closed. Questions and refusals go to a
 * ScriptedMessages object that lives as long as its scope, and its count and last prompt tell what
 * the user would have seen.
 */
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "inventory/masters/Frm_A_Sotoh.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/SelectKala.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/frm_A_Find_Kala.h"
#include "inventory/masters/frm_A_SelKala.h"
#include "inventory/masters/frm_A_TAnbar.h"
#include "inventory/masters/frm_A_TGroh.h"
#include "inventory/masters/frm_A_TVahed.h"
#include "inventory/masters/frm_A_Tkala.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/NorekState.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Drive::click;
using Drive::whenShown;

// The master windows driven offscreen: a warehouse, two group levels and
// items built through them, picks by tree and by list, and the refusals.
using namespace MastersTexts;

class TstMasterWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildThroughTheWindows();
    void pickByListAndTree();
    void pickRoadsNeedTheItemsRights_data();
    void pickRoadsNeedTheItemsRights();
    void refusalsKeepTheRows();
    void itemInputsAndRefusals();
    void editorsStayOpenForTheNext();
    void levelColourButton();
    void proposedLevelCodeIsTypedOver();
    void warehouseInputsAndRefusals_data();
    void warehouseInputsAndRefusals();

private:
    // Usable only between init and cleanup, since m_t is made anew for each test.
    Database &db() { return m_t->db(); }
    // Reads the first value of the first row, as a count or as a key. The fallback of -1 keeps a
    // query without a result apart from a real 0, so a key can be checked with "> 0".
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    // The same index means another field in each window: box 0 is the code of a warehouse but the
    // name of a unit. The cast gives null when the control is missing or is no line edit.
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    // Warehouse 01, levels 2 and 3, groups 0110 > 0110001, unit, two items.
    void buildTree();

    // Belongs to the test object, so all tests share one home folder, and it is removed when the
    // object goes.
    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_t;
};

void TstMasterWindows::init()
{
    // Set first, so that whatever reads this variable from here on finds the temporary folder and
    // not a real one.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_t = std::make_unique<TestDatabase>();
    QVERIFY(m_t->isOpen());
    QVERIFY(BuildSchema(db(), SchemaKind::Period));
    // The pickers reach the database through this shared pointer, so it must be set again for each
    // new database.
    PickerData::setConnection(&db());
    InstallAccountsModule();
    InstallMastersModule();
    // The levels are kept in memory outside the database. Without this call a test could still
    // work with the code lengths of the one before it.
    QVERIFY(ReloadItemLevels(db()));
    // Done for each test, so rights narrowed by one do not carry over to the next.
    GrantAllRights();
}

void TstMasterWindows::cleanup()
{
    // Cleared before the database is destroyed, so that the pickers never hold a pointer to a dead
    // object.
    PickerData::setConnection(nullptr);
    m_t.reset();
}

// The order follows what the rows depend on: level lengths before any group code, warehouse before
// groups, unit and groups before items. The first item's code is 01, 10, 001 and 001 joined,
// 0110001001, and the second ends in 002. Tests compare with these codes literally, so a change
// here reaches them.
void TstMasterWindows::buildTree()
{
    ScriptedMessages answers({}, AnswerYes);
    // Levels through the level window (its warning answered Yes).
    Frm_A_Sotoh levels(db(), nullptr);
    levels.show();
    // Box 1 takes the name and box 2 the number of digits; the level code in box 0 stays as the
    // window proposed it.
    for (const auto &l : {QPair<QString, QString>{QStringLiteral("گروه اصلي"), QStringLiteral("2")},
                          QPair<QString, QString>{QStringLiteral("گروه فرعي"), QStringLiteral("3")}}) {
        click(&levels, "cmdNew");
        box(&levels, 1)->setText(l.first);
        box(&levels, 2)->setText(l.second);
        click(&levels, "cmdSave");
    }
    levels.close();
    // Two digits of warehouse, 2 and 3 digits of group and 3 of item make 10. Saving in the window
    // must refresh the levels in memory, and the global KalaCodeLen must follow them.
    QCOMPARE(ItemLevels().KalaCodeLen, 10);
    QCOMPARE(KalaCodeLen, 10);

    // The warehouse.
    frm_A_TAnbar anbar(db(), nullptr);
    anbar.show();
    click(&anbar, "cmdNew");
    box(&anbar, 0)->setText(QStringLiteral("01"));
    box(&anbar, 1)->setText(QStringLiteral("انبار مركزي"));
    click(&anbar, "cmdSave");
    // A refused save would leave the window in its edit state, so leaving that state is the sign
    // of success.
    QVERIFY(!anbar.isEditing());
    const qint64 w = count(QStringLiteral("SELECT ID_AN FROM A_TAnbar WHERE Code_AN = '01'"));
    QVERIFY(w > 0);

    // The unit.
    frm_A_TVahed units(db(), nullptr);
    units.show();
    click(&units, "cmdNew");
    box(&units, 0)->setText(QStringLiteral("عدد"));
    click(&units, "cmdSave");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_T_Vahed")), 1);
    {
        // Opened again, the list's columns fill its width exactly: none is
        // pushed out of sight, whatever width the window opens at.
        frm_A_TVahed again(db(), nullptr);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(Drive::columnsFillTheWidth(again.grid()));
    }

    // Groups and items through their editors.
    GroupEditContext c1;
    // A group of level 1 hangs on a warehouse and gets warehouseId, one of level 2 hangs on a
    // group and gets parentId. parentCode is the prefix: 01 with segment 10 becomes 0110.
    c1.level = 1;
    c1.warehouseId = w;
    c1.parentCode = QStringLiteral("01");
    frm_A_TGroh g1(db(), c1);
    QCOMPARE(box(&g1, 0)->text(), QStringLiteral("01")); // the proposed segment
    box(&g1, 0)->setText(QStringLiteral("10"));
    box(&g1, 1)->setText(QStringLiteral("لوازم"));
    click(&g1, "cmdSave");
    QVERIFY(g1.saved());
    const qint64 gid1 = count(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0110'"));
    GroupEditContext c2;
    c2.level = 2;
    c2.parentId = gid1;
    c2.parentCode = QStringLiteral("0110");
    frm_A_TGroh g2(db(), c2);
    // The segment keeps its proposal, 001 at a level of three digits, which makes the code
    // 0110001.
    box(&g2, 1)->setText(QStringLiteral("پيچ"));
    click(&g2, "cmdSave");
    QVERIFY(g2.saved());
    const qint64 gid2 = count(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0110001'"));
    QVERIFY(gid2 > 0);
    // An item id of 0 opens the editor for a new item. Both items keep the proposed segment and so
    // become 001 and 002.
    for (const QString &name : {QStringLiteral("پيچ ده"), QStringLiteral("مهره ده")}) {
        frm_A_Tkala k(db(), gid2, 0);
        QCOMPARE(k.windowTitle(), QStringLiteral("گروه: پيچ"));
        box(&k, 2)->setText(name);
        box(&k, 3)->setText(QStringLiteral("12"));
        // Entry 0 of both unit lists stands for no unit, entry 1 is the unit saved above. Both
        // have to be chosen, or the save is refused.
        for (int c = 0; c < 2; ++c)
            qobject_cast<QComboBox *>(FindControlElement(&k, QStringLiteral("Combox"), c))->setCurrentIndex(1);
        click(&k, "cmdSave");
        QVERIFY(k.saved());
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AN_Kala")), 2);
}

void TstMasterWindows::buildThroughTheWindows()
{
    buildTree();
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE Name_K = ?"), {QStringLiteral("مهره ده")})
                 .value()
                 .toString(),
             QStringLiteral("0110001002"));

    // The tree shows the warehouse, walks down by Enter, and up by Backspace.
    // Each level is captioned with the warehouse or group it shows; the
    // window opens wide enough for its grid.
    frm_A_SelKala tree(db(), nullptr);
    QCOMPARE(tree.windowTitle(), QStringLiteral("انتخاب كالا"));
    QVERIFY(tree.width() >= 500);
    tree.show();
    // Level 0 lists the warehouses, and there is one.
    QCOMPARE(tree.grid()->rowCount(), 1);
    const QStringList captions{QStringLiteral("انبار مركزي"), QStringLiteral("لوازم"), QStringLiteral("پيچ")};
    // K_Sath counts the steps down: 1 shows the main groups of the warehouse, 2 the groups below
    // 0110, 3 the items. The captions are indexed from 0, hence level - 1.
    for (int level = 1; level <= 3; ++level) {
        QTest::keyClick(tree.grid(), Qt::Key_Return);
        QCOMPARE(tree.K_Sath(), level);
        QCOMPARE(tree.windowTitle(), captions.at(level - 1));
    }
    QCOMPARE(tree.grid()->rowCount(), 2);
    const QString shot = QDir(QString::fromLocal8Bit(qgetenv("MV_SHOT_DIR"))).filePath(QStringLiteral("item_tree.png"));
    // A picture for a person to look at, written only when the variable is set. The path worked
    // out above is not used otherwise.
    if (qEnvironmentVariableIsSet("MV_SHOT_DIR"))
        QVERIFY(tree.grab().save(shot));
    // grid() returns the grid of the level on show, so the name tells which one it is: MSHK for
    // items, MSH_1 and MSH_2 for the groups.
    QCOMPARE(tree.grid()->objectName(), QStringLiteral("MSHK"));
    // A group added meanwhile: going up shows the level as it was left,
    // without reading it again, in its own grid.
    GroupInput more;
    more.level = 2;
    more.parentId = count(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0110'"));
    more.segment = QStringLiteral("009");
    more.name = QStringLiteral("واشر");
    // Saved through the engine, so the open tree window takes no part in it.
    QCOMPARE(SaveGroup(db(), more), MasterSaveResult::Saved);
    QTest::keyClick(tree.grid(), Qt::Key_Backspace);
    QCOMPARE(tree.K_Sath(), 2);
    QCOMPARE(tree.grid()->objectName(), QStringLiteral("MSH_2"));
    // Still one row, although 0110 now has the groups 001 and 009 in the database.
    QCOMPARE(tree.grid()->rowCount(), 1);
    QCOMPARE(tree.grid()->currentRow(), 0);
    QCOMPARE(tree.findChild<QTableWidget *>(QStringLiteral("MSHK"))->isVisible(), false);
    // Going down and up again reads the level below afresh only.
    QCOMPARE(tree.windowTitle(), QStringLiteral("لوازم"));
    QTest::keyClick(tree.grid(), Qt::Key_Backspace);
    QCOMPARE(tree.grid()->objectName(), QStringLiteral("MSH_1"));
    QCOMPARE(tree.windowTitle(), QStringLiteral("انبار مركزي"));
    QTest::keyClick(tree.grid(), Qt::Key_Return);
    // Enter reads the level again, so 009 appears beside 001.
    QCOMPARE(tree.grid()->rowCount(), 2);
    QTest::keyClick(tree.grid(), Qt::Key_Backspace);
    QTest::keyClick(tree.grid(), Qt::Key_Backspace);
    QCOMPARE(tree.K_Sath(), 0);
    QCOMPARE(tree.windowTitle(), QStringLiteral("انبارها"));
}

void TstMasterWindows::pickByListAndTree()
{
    buildTree();
    // Start values that match no item, so that a pick is seen to overwrite both.
    QString code = QStringLiteral("9");
    QVariant id = 55;

    // The list: the warehouse filter by id, then Select on the second item.
    whenShown<frm_A_Find_Kala>([](frm_A_Find_Kala *list) {
        QCOMPARE(list->grid()->rowCount(), 2);
        // Every column is in sight, its heading whole.
        FitGridColumnsNow(list->grid());
        QCOMPARE(list->grid()->horizontalScrollBar()->maximum(), 0);
        auto *combo = qobject_cast<QComboBox *>(FindControlElement(list, QStringLiteral("Combox"), 0));
        // The one warehouse, and before it the entry that filters nothing.
        QCOMPARE(combo->count(), 2);
        list->grid()->setCurrentCell(1, 2);
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    // The last argument chooses the window: -1 opens the search list and 0 the tree. The result is
    // -1 when an item was picked and 0 when none was.
    QCOMPARE(SelectKala(nullptr, code, id, -1), -1);
    QCOMPARE(code, QStringLiteral("0110001002"));
    QCOMPARE(id.toLongLong(), count(QStringLiteral("SELECT ID_K FROM A_Kala WHERE Code_K = '0110001002'")));

    // A name filter, then Exit: nothing picked, the arguments unchanged.
    whenShown<frm_A_Find_Kala>([](frm_A_Find_Kala *list) {
        box(list, 0)->setText(QStringLiteral("مهره"));
        QCOMPARE(list->grid()->rowCount(), 1);
        click(list, "cmdExit");
    });
    QCOMPARE(SelectKala(nullptr, code, id, -1), 0);
    QCOMPARE(code, QStringLiteral("0110001002"));

    // The tree positions itself on the caller's code; Select picks it.
    code = QStringLiteral("0110001001");
    whenShown<frm_A_SelKala>([](frm_A_SelKala *tree) {
        QCOMPARE(tree->K_Sath(), 3);
        // Column 2 holds the full code. The tree opened at level 3 on the row of the code passed
        // in, without any key pressed.
        QCOMPARE(tree->grid()->item(tree->grid()->currentRow(), 2)->text(), QStringLiteral("0110001001"));
        click(tree, "cmdSelect");
    });
    QCOMPARE(SelectKala(nullptr, code, id, 0), -1);
    QCOMPARE(code, QStringLiteral("0110001001"));

    // Editing an item during a pick and closing never becomes the pick.
    whenShown<frm_A_Find_Kala>([this](frm_A_Find_Kala *list) {
        // The editor opens from within the click on cmdEdit, so the handler that closes it has to
        // be waiting before that click.
        whenShown<frm_A_Tkala>([](frm_A_Tkala *editor) { click(editor, "cmdExit"); });
        click(list, "cmdEdit");
        // The zero timer fires once control is back in an event loop, so the list is closed from
        // there and not in the middle of this handler.
        QTimer::singleShot(0, list, [list] { click(list, "cmdExit"); });
        Q_UNUSED(this);
    });
    QCOMPARE(SelectKala(nullptr, code, id, -1), 0);

    // A second warehouse whose name begins with the first one's: the
    // warehouse filter goes by id and lists only its own items.
    WarehouseInput w2;
    w2.code = QStringLiteral("02");
    w2.name = QStringLiteral("انبار مركزي دو");
    qint64 w2id = 0;
    QCOMPARE(SaveWarehouse(db(), w2, &w2id), MasterSaveResult::Saved);
    // The values go by position: id 0 for a new group, level, warehouse, parent, segment, name.
    // The level 1 group names its warehouse and no parent, the level 2 group below names its
    // parent and no warehouse.
    GroupInput a{0, 1, w2id, 0, QStringLiteral("10"), QStringLiteral("الف")};
    qint64 aid = 0;
    QCOMPARE(SaveGroup(db(), a, &aid), MasterSaveResult::Saved);
    GroupInput b{0, 2, 0, aid, QStringLiteral("001"), QStringLiteral("ب")};
    qint64 bid = 0;
    QCOMPARE(SaveGroup(db(), b, &bid), MasterSaveResult::Saved);
    ItemInput k;
    k.groupId = bid;
    k.segment = QStringLiteral("001");
    k.name = QStringLiteral("پيچ دو");
    k.unitId = count(QStringLiteral("SELECT ID_Vh FROM A_T_Vahed"));
    QCOMPARE(SaveItem(db(), k), MasterSaveResult::Saved);
    whenShown<frm_A_Find_Kala>([](frm_A_Find_Kala *list) {
        QCOMPARE(list->grid()->rowCount(), 3);
        auto *combo = qobject_cast<QComboBox *>(FindControlElement(list, QStringLiteral("Combox"), 0));
        combo->setCurrentIndex(1);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to set the filter off.
        emit combo->activated(1);
        // Three rows become two because the item of warehouse 02 drops out. A filter on how the
        // name begins would have kept it, since the second warehouse's name starts with the whole
        // first name.
        QCOMPARE(list->grid()->rowCount(), 2);
        // Typing a full code in the list moves to that row.
        QTest::keyClicks(list->grid(), QStringLiteral("0110001002"));
        QCOMPARE(list->grid()->currentRow(), 1);
        click(list, "cmdSelect");
    });
    QCOMPARE(SelectKala(nullptr, code, id, -1), -1);
    QCOMPARE(code, QStringLiteral("0110001002"));

    // The picker's service is this module's.
    QVERIFY(bool(Inventory().SelectKala));
}

// During a pick the search list and the tree change items only with the
// items window's right, and delete only with the delete-and-edit right too.
void TstMasterWindows::pickRoadsNeedTheItemsRights_data()
{
    QTest::addColumn<QString>("inventory"); // EN_A: the items window is position 2
    QTest::addColumn<QString>("admin");     // EN_S: delete-and-edit is position 11
    QTest::addColumn<bool>("mayEdit");
    QTest::addColumn<bool>("mayDelete");
    QTest::newRow("every right denied") << "00000"
                                        << "00000000000" << false << false;
    // The rights string for EN_S has ten characters here, so position 11 does not exist; a right
    // past the end of the string counts as denied.
    QTest::newRow("items without delete-and-edit") << "01"
                                                   << "1111111111" << true << false;
    QTest::newRow("both rights") << "01"
                                 << "00000000001" << true << true;
}

void TstMasterWindows::pickRoadsNeedTheItemsRights()
{
    QFETCH(QString, inventory);
    QFETCH(QString, admin);
    QFETCH(bool, mayEdit);
    QFETCH(bool, mayDelete);
    buildTree();
    // Narrowed only after buildTree, so the windows that build the data run with full rights.
    UserRights[RightsInventory] = inventory;
    UserRights[RightsAdmin] = admin;
    ScriptedMessages answers({}, AnswerYes);
    QObject scope; // a watch for an editor that never came ends here
    int editors = 0;
    QString code;
    QVariant id;
    // Tries edit, delete and exit in one visit, on the row of the first item, 0110001001.
    whenShown<frm_A_Find_Kala>([&](frm_A_Find_Kala *list) {
        list->grid()->setCurrentCell(0, 2);
        whenShown<frm_A_Tkala>(
            [&editors](frm_A_Tkala *editor) {
                ++editors;
                click(editor, "cmdExit");
            },
            Drive::Look::Wait, &scope);
        click(list, "cmdEdit");
        click(list, "cmdDelete");
        click(list, "cmdExit");
    });
    SelectKala(nullptr, code, id, -1);
    // Leads the tree to the second item. With both rights the list has deleted the first and the
    // tree deletes this one, which leaves 0 rows; otherwise both stay.
    code = QStringLiteral("0110001002");
    whenShown<frm_A_SelKala>([](frm_A_SelKala *tree) {
        click(tree, "cmdDelete");
        click(tree, "cmdExit");
    });
    SelectKala(nullptr, code, id, 0);
    QCOMPARE(editors, mayEdit ? 1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_Kala")), mayDelete ? 0 : 2);
    // Two delete questions, or two refusals; one refusal of the edit.
    QCOMPARE(answers.count(), (mayEdit ? 0 : 1) + 2);
    if (!mayDelete)
        QCOMPARE(answers.lastPrompt(), ZText::NoRight);
}

void TstMasterWindows::refusalsKeepTheRows()
{
    buildTree();
    // A change of level length leaves the row counts as they are, so the lengths are added to the
    // dump.
    auto snapshot = [this] {
        QStringList out;
        for (const char *t : {"A_SathGroh", "A_T_Vahed", "A_TAnbar", "A_Groh", "A_Kala"})
            out << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))));
        Sql::forEach(db(), QStringLiteral("SELECT Len_SG FROM A_SathGroh ORDER BY Code_SG"), {},
                     [&](const QSqlQuery &q) {
                         out << q.value(0).toString();
                         // true asks forEach to go on to the next row.
                         return true;
                     });
        return out;
    };
    const QStringList before = snapshot();
    ScriptedMessages answers({}, AnswerYes);

    // A level length change with groups stored.
    Frm_A_Sotoh levels(db(), nullptr);
    levels.show();
    click(&levels, "cmdEdit");
    box(&levels, 2)->setText(QStringLiteral("4"));
    click(&levels, "cmdSave");
    // A refused save leaves the window in its edit state. Cancel brings it out of that before the
    // delete is tried.
    QVERIFY(levels.isEditing());
    click(&levels, "cmdCancel");
    // Deleting a level with groups.
    click(&levels, "cmdDelete");
    levels.close();

    // A unit in use, a warehouse with groups, a duplicate unit name.
    frm_A_TVahed units(db(), nullptr);
    units.show();
    click(&units, "cmdDelete");
    click(&units, "cmdNew");
    box(&units, 0)->setText(QStringLiteral("عدد"));
    click(&units, "cmdSave");
    QVERIFY(units.isEditing());
    click(&units, "cmdCancel");
    frm_A_TAnbar anbar(db(), nullptr);
    anbar.show();
    click(&anbar, "cmdDelete");

    // A group with items, through the tree.
    frm_A_SelKala tree(db(), nullptr);
    tree.show();
    // One Enter leads from the warehouse into its groups, where the current row is 0110. The items
    // hang below that group's own subgroup.
    QTest::keyClick(tree.grid(), Qt::Key_Return);
    click(&tree, "cmdDelete");

    QCOMPARE(snapshot(), before);
    // Six refusals are expected: the length change and the deletes of level, unit, warehouse and
    // group, and the duplicate unit name. Questions asked before a delete may add to the number,
    // hence "at least".
    QVERIFY(answers.count() >= 6);
}

void TstMasterWindows::itemInputsAndRefusals()
{
    buildTree();
    const qint64 group = count(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0110001'"));
    const qint64 item = count(QStringLiteral("SELECT ID_K FROM A_Kala WHERE Code_K = '0110001001'"));
    auto combo = [](QWidget *w, int i) {
        return qobject_cast<QComboBox *>(FindControlElement(w, QStringLiteral("Combox"), i));
    };
    auto price = [](QWidget *w, int i) {
        return qobject_cast<Z_Price *>(FindControlElement(w, QStringLiteral("Z_Price"), i));
    };
    ScriptedMessages answers({}, AnswerYes);

    // Units per package, order point, weight and prices are stored and shown again.
    {
        // With an item id as the third argument the editor opens on that item and its stored
        // values.
        frm_A_Tkala k(db(), group, item);
        QCOMPARE(box(&k, 2)->text(), QStringLiteral("پيچ ده"));
        QCOMPARE(box(&k, 3)->text(), QStringLiteral("12"));
        box(&k, 3)->clear();
        // Typed key by key because a line edit's validator judges typing but not setText. The x is
        // dropped and 2.5 stays.
        QTest::keyClicks(box(&k, 3), QStringLiteral("2.5x"));
        QCOMPARE(box(&k, 3)->text(), QStringLiteral("2.5")); // decimals only
        box(&k, 4)->setText(QStringLiteral("40"));
        box(&k, 6)->setText(QStringLiteral("0.75"));
        // Three different amounts, 1000, 2000 and 3000, so that a price stored in the wrong column
        // would show.
        for (int i = 0; i < 3; ++i)
            price(&k, i)->SetPrice(1000.0 * (i + 1));
        click(&k, "cmdSave");
        QVERIFY(k.saved());
    }
    const DbResult r = Sql::first(
        db(), QStringLiteral("SELECT Num_J, Had, Vazn, Price_1, Price_2, Price_3 FROM A_Kala WHERE ID_K = ?"), {item});
    QCOMPARE(r.value(0).toDouble(), 2.5);
    QCOMPARE(r.value(1).toDouble(), 40.0);
    QCOMPARE(r.value(2).toDouble(), 0.75);
    QCOMPARE(r.toInt(3), 1000);
    QCOMPARE(r.toInt(5), 3000);
    {
        // A second editor reads the row from the database, so the values shown cannot be left over
        // from the first one.
        frm_A_Tkala k(db(), group, item);
        QCOMPARE(box(&k, 3)->text(), QStringLiteral("2.5"));
        QCOMPARE(box(&k, 6)->text(), QStringLiteral("0.75"));
        QCOMPARE(price(&k, 1)->amount(), 2000);
    }

    // Refusals: each keeps the editor open and the rows as they were.
    const QStringList before = {
        QString::number(count(QStringLiteral("SELECT COUNT(*) FROM A_Kala"))),
        Sql::first(db(), QStringLiteral("SELECT Name_K FROM A_Kala WHERE ID_K = ?"), {item}).value().toString()};
    // packUnit is the entry chosen in the second unit list, 0 for none, and message is the prompt
    // the refusal must end with.
    struct Case
    {
        QString segment, perPackage;
        int packUnit;
        QString message;
    };
    // Each case is wrong in one place only, so the message can be tied to its cause: 01 has two
    // digits where three are needed, 003 is the next free segment, and 002 already belongs to the
    // second item.
    const Case cases[] = {
        {QStringLiteral("01"), QStringLiteral("1"), 1, SegmentLength},
        {QStringLiteral("003"), QString(), 1, CoreTexts::FillAllFields},
        {QStringLiteral("003"), QStringLiteral("1"), 0, UnitMissing},
        {QStringLiteral("002"), QStringLiteral("1"), 1, CoreTexts::DuplicateCode},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that a prompt left from the one before cannot pass for this
        // one.
        answers.clear();
        frm_A_Tkala k(db(), group, 0);
        box(&k, 0)->setText(c.segment);
        box(&k, 2)->setText(QStringLiteral("واشر"));
        box(&k, 3)->setText(c.perPackage);
        combo(&k, 0)->setCurrentIndex(1);
        combo(&k, 1)->setCurrentIndex(c.packUnit);
        click(&k, "cmdSave");
        QVERIFY(!k.saved());
        QCOMPARE(answers.lastPrompt(), c.message);
    }
    QCOMPARE(
        (QStringList{
            QString::number(count(QStringLiteral("SELECT COUNT(*) FROM A_Kala"))),
            Sql::first(db(), QStringLiteral("SELECT Name_K FROM A_Kala WHERE ID_K = ?"), {item}).value().toString()}),
        before);
}

// After a save the group and item editors stay open on a new record under
// the same parent; the item editor's unit finder brings new units in.
void TstMasterWindows::editorsStayOpenForTheNext()
{
    buildTree();
    ScriptedMessages answers({}, AnswerYes);
    const qint64 parent = count(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0110'"));
    GroupEditContext c;
    c.level = 2;
    c.parentId = parent;
    c.parentCode = QStringLiteral("0110");
    int groupSaves = 0;
    frm_A_TGroh g(db(), c);
    // Called after a save while the editor stays open, which lets its opener follow along; the
    // counter shows how often it ran.
    g.afterSave = [&groupSaves] { ++groupSaves; };
    // 001 was used by buildTree. After each save the proposal moves on by one, so the two saves
    // make 002 and 003.
    QCOMPARE(box(&g, 0)->text(), QStringLiteral("002"));
    box(&g, 1)->setText(QStringLiteral("مهره"));
    click(&g, "cmdSave");
    QCOMPARE(groupSaves, 1);
    QCOMPARE(box(&g, 0)->text(), QStringLiteral("003"));
    QVERIFY(box(&g, 1)->text().isEmpty());
    box(&g, 1)->setText(QStringLiteral("واشر"));
    click(&g, "cmdSave");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_Groh WHERE Code_G IN ('0110002', '0110003')")), 2);

    const qint64 group = count(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0110001'"));
    auto unitList = [](QWidget *w, int i) {
        return qobject_cast<QComboBox *>(FindControlElement(w, QStringLiteral("Combox"), i));
    };
    int itemSaves = 0;
    frm_A_Tkala k(db(), group, 0);
    k.afterSave = [&itemSaves] { ++itemSaves; };
    QCOMPARE(box(&k, 0)->text(), QStringLiteral("003"));
    for (const QString &name : {QStringLiteral("پيچ بيست"), QStringLiteral("پيچ سي")}) {
        box(&k, 2)->setText(name);
        box(&k, 3)->setText(QStringLiteral("1"));
        unitList(&k, 0)->setCurrentIndex(1);
        unitList(&k, 1)->setCurrentIndex(1);
        click(&k, "cmdSave");
        // An emptied name box is the sign that the save went through and a new record has begun. A
        // refused save would keep what was typed.
        QVERIFY(box(&k, 2)->text().isEmpty());
    }
    QCOMPARE(itemSaves, 2);
    // Items 001 and 002 were there before and 003 and 004 have just been added.
    QCOMPARE(box(&k, 0)->text(), QStringLiteral("005"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM A_Kala WHERE ID_G = ? AND Code_KT IN ('003', '004')"), {group}),
             2);

    // A unit is chosen first, so that the return to entry 0 after the unit window closes can be
    // seen.
    unitList(&k, 0)->setCurrentIndex(1);
    whenShown<frm_A_TVahed>([this](frm_A_TVahed *units) {
        // Inserted while the unit window is open, to stand for a unit the user adds there.
        QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO A_T_Vahed (Name_VH) VALUES (?)"), {QStringLiteral("جعبه")}));
        click(units, "cmdExit");
    });
    click(&k, "CmdFindB_0");
    // The finder button belongs to the first list, yet both lists must be filled again, because
    // they offer the same units.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(unitList(&k, i)->count(), 3); // none, the first unit, the new one
        QCOMPARE(unitList(&k, i)->currentIndex(), 0);
    }
}

void TstMasterWindows::levelColourButton()
{
    Frm_A_Sotoh levels(db(), nullptr);
    levels.show();
    auto *colour = qobject_cast<QPushButton *>(FindControl(&levels, QStringLiteral("ColorBoton")));
    QVERIFY(colour);
    QVERIFY(!colour->isEnabled()); // an input: only in the edit state
    click(&levels, "cmdNew");
    QVERIFY(colour->isEnabled());
    // The hook answers in place of the colour dialog, which would otherwise wait for a user. It is
    // global, so it is set back to null right after the click.
    ColorDialogHook = [](QWidget *, const QColor &) { return QColor(0x12, 0x34, 0x56); };
    QTest::mouseClick(colour, Qt::LeftButton);
    ColorDialogHook = nullptr;
    // The three parts 12, 34 and 56 in hexadecimal appear in the button's style as #123456.
    QVERIFY(colour->styleSheet().contains(QStringLiteral("#123456")));
    click(&levels, "cmdCancel");
    QVERIFY(!colour->isEnabled());
}

// The proposed code is selected when New is pressed: a digit typed, in any
// script, replaces it.
void TstMasterWindows::proposedLevelCodeIsTypedOver()
{
    // One stored level with code 1 makes the window propose 2.
    Sql::exec(db(), QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) VALUES (1, 'سطح', 2)"));
    Frm_A_Sotoh levels(db(), nullptr);
    levels.show();
    // The focus check below needs an active window, so the window is activated before New is
    // clicked.
    Drive::activate(&levels);
    click(&levels, "cmdNew");
    QVERIFY(box(&levels, 0)->hasFocus());
    QCOMPARE(box(&levels, 0)->selectedText(), QStringLiteral("2"));
    // The Persian digit five must arrive as a plain 5 and alone. Had the proposal not been
    // selected, the 2 would still be in the box.
    Drive::typeOn(box(&levels, 0), QStringLiteral("۵"));
    QCOMPARE(box(&levels, 0)->text(), QStringLiteral("5"));
    click(&levels, "cmdCancel");
}

void TstMasterWindows::warehouseInputsAndRefusals_data()
{
    QTest::addColumn<QString>("code");
    // The index of the account picker to fill, given by names such as Zayeat. Rows that are about
    // the code only pass 0 with an empty account, and then no picker is touched.
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("message"); // empty: saved

    QTest::newRow("project and waste account") << "02" << int(Zayeat) << "10102" << QString();
    QTest::newRow("one digit") << "2" << 0 << "" << SegmentLength;
    QTest::newRow("code 00") << "00" << 0 << "" << CoreTexts::ValueTooSmall;
    QTest::newRow("code taken") << "01" << 0 << "" << CoreTexts::DuplicateCode;
    QTest::newRow("cost of sales not last level") << "02" << int(Baha) << "101" << LastLevelOnly;
    // 10155 has the full five digits but is not in the chart, so the look-up has to fail and not
    // the length.
    QTest::newRow("unknown account") << "02" << int(K_Hazine) << "10155" << CoreTexts::CodeNotFound;
    // 10101 is the account with headings, and none is chosen for it here.
    QTest::newRow("heading needed") << "02" << int(Forosh) << "10101" << ZText::SarfaslRequired;
}

void TstMasterWindows::warehouseInputsAndRefusals()
{
    QFETCH(QString, code);
    QFETCH(int, pair);
    QFETCH(QString, account);
    QFETCH(QString, message);
    // A chart "1" > "101" > "10101" (with a heading) and "10102", a project.
    BookBuilder build(db());
    build.headedChart();
    QVERIFY(build.ok());
    const qint64 project =
        count(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (4, 'پروژه') RETURNING ID_Pr"));
    // The last-level accounts of the chart have five digits, and the global length is set by hand
    // to match them.
    NorekCodeLength = 5;
    // Takes code 01 through the engine, which gives the row "code taken" something to collide
    // with.
    WarehouseInput first;
    first.code = QStringLiteral("01");
    first.name = QStringLiteral("انبار");
    QCOMPARE(SaveWarehouse(db(), first), MasterSaveResult::Saved);
    // Reads every column of every warehouse, so a change to any single value shows in the
    // comparison.
    auto table = [this] {
        QStringList out;
        Sql::forEach(db(), QStringLiteral("SELECT * FROM A_TAnbar ORDER BY ID_AN"), {}, [&](const QSqlQuery &q) {
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
            return true;
        });
        return out;
    };
    const QStringList before = table();

    ScriptedMessages answers({}, AnswerYes);
    frm_A_TAnbar w(db(), nullptr);
    w.show();
    click(&w, "cmdNew");
    // A two-digit code gets a 9 typed after it: 029 must end up as 02. The single digit 2 is typed
    // alone, since with a 9 behind it the box would hold 29, which has the right length.
    QTest::keyClicks(box(&w, 0), code.size() == 2 ? code + QStringLiteral("9") : code);
    QCOMPARE(box(&w, 0)->text(), code); // two digits at most
    box(&w, 1)->setText(QStringLiteral("انبار دو"));
    // Enter from the name goes to the project while projects exist.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    box(&w, 1)->setFocus();
    QTest::keyClick(box(&w, 1), Qt::Key_Return);
    auto *projectPicker = qobject_cast<Z_Project *>(FindControlElement(&w, QStringLiteral("Z_Project"), 0));
    QCOMPARE(QApplication::focusWidget(), projectPicker->codeBox());
    projectPicker->SetCode_Pr(4);
    auto *accountPicker = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), pair));
    QVERIFY(accountPicker);
    // With no account named, the picker keeps its empty state and the save must not complain about
    // it.
    if (!account.isEmpty())
        accountPicker->SetCode_H(account);
    click(&w, "cmdSave");
    // For a refusal the window must still be editing, show the expected text last and have changed
    // nothing in the table.
    if (!message.isEmpty()) {
        QVERIFY(w.isEditing());
        QCOMPARE(answers.lastPrompt(), message);
        QCOMPARE(table(), before);
        return;
    }
    QVERIFY(!w.isEditing());
    // A good save shows no message at all.
    QCOMPARE(answers.count(), 0);
    const DbResult stored =
        Sql::first(db(), QStringLiteral("SELECT ID_Pr, ID_H_Zayeat, ID_H_Kharid FROM A_TAnbar WHERE Code_AN = '02'"));
    QCOMPARE(stored.toInt(0), project);
    QCOMPARE(stored.toInt(1), count(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '10102'")));
    QVERIFY(stored.isNull(2)); // an empty pair stays empty
    // Shown again with its project and account.
    w.grid()->setCurrentCell(1, 2);
    QCOMPARE(projectPicker->ID_Pr().toLongLong(), project);
    QCOMPARE(accountPicker->Code_H(), QStringLiteral("10102"));
}

// These tests create widgets, so they need a full QApplication.
QTEST_MAIN(TstMasterWindows)
#include "tst_masterwindows.moc"
