#pragma once

#include <QString>
#include <QStringList>
#include <array>

class Database;

// Saves and deletes of units, warehouses, item groups and items. Each runs
// on the given connection in one transaction and says quietly what it did;
// the window shows what the answer means. Checks that read the code layout
// read the levels stored in the same database.

enum class MasterSaveResult {
    Saved,
    Invalid,       // a required field is empty or out of form
    BadSegment,    // not exactly the level's length of digits
    DuplicateCode, // code or unit name taken
    ParentMissing, // warehouse, parent group or unit is not stored
    NotLastLevel,  // an item's group is not on the last level
    SegmentInUse,  // a code that children or items begin with
    BadAccount,    // an account pair of a warehouse (see accountIndex)
    NotFound,
    Failed
};

enum class MasterDeleteResult { Deleted, InUse, NotFound, Failed };

// ---- Units
MasterSaveResult SaveUnit(Database &db, qint64 id, const QString &name, qint64 *savedId = nullptr,
                          QString *error = nullptr);
MasterDeleteResult DeleteUnit(Database &db, qint64 id, QString *error = nullptr);
// The unit of that exact name; 0 when none.
qint64 UnitIdOfName(Database &db, const QString &name);

// ---- Warehouses
// The pairs the warehouse window keeps, by picker index: purchases and
// their returns, cost of sales, sales and their returns, and the sales
// income, waste and purchase-cost pairs the invoices and stock notes read.
enum WarehouseAccount {
    Kharid = 0,
    K_Takhfif = 1,
    Baha = 2,
    Forosh = 3,
    F_Takhfif = 4,
    F_Daramad = 5,
    Zayeat = 6,
    K_Hazine = 7,
    WarehouseAccountCount = 8
};
// Account and sub-heading column of each pair, by picker index.
const char *WarehouseAccountColumn(int index);
const char *WarehouseSarfaslColumn(int index);

struct AccountPair
{
    qint64 ID_H = 0;   // 0: none
    qint64 ID_SFH = 0; // 0: none
};

struct WarehouseInput
{
    qint64 id = 0; // 0: a new warehouse
    QString code;  // two digits, not "00"
    QString name;
    qint64 projectId = 0;
    std::array<AccountPair, WarehouseAccountCount> accounts{};
};

// Every filled pair must name a last-level account, with one of its own
// sub-heading links when the account has any; a link without its account
// is refused too. `accountIndex` receives the picker index of the first
// bad pair. A warehouse's code does not change while it has groups.
MasterSaveResult SaveWarehouse(Database &db, const WarehouseInput &w, qint64 *savedId = nullptr,
                               int *accountIndex = nullptr, QString *error = nullptr);
// Refused while any group belongs to the warehouse.
MasterDeleteResult DeleteWarehouse(Database &db, qint64 id, QString *error = nullptr);

// Whether a sale may post from the warehouse: its cost-of-sales account is
// set. False also when the warehouse is not found or the read failed.
bool WarehouseHasCostOfSales(Database &db, qint64 warehouseId);

// ---- Groups
struct GroupInput
{
    qint64 id = 0;          // 0: a new group
    int level = 0;          // 1..levels (Code_SG)
    qint64 warehouseId = 0; // level 1: the owning warehouse
    qint64 parentId = 0;    // deeper levels: the parent group
    QString segment;        // Code_GT
    QString name;
};
// Stores Code_G, Code_GG, Code_AN, ID_SG and ID_AN from the parent. The
// segment of a group with sub-groups or items does not change.
MasterSaveResult SaveGroup(Database &db, const GroupInput &g, qint64 *savedId = nullptr, QString *error = nullptr);
// Refused while the group has sub-groups or items.
MasterDeleteResult DeleteGroup(Database &db, qint64 id, QString *error = nullptr);

// ---- Items
struct ItemInput
{
    qint64 id = 0; // 0: a new item
    qint64 groupId = 0;
    QString segment; // Code_KT, three digits
    QString serial;
    QString name;
    QString notes;
    qint64 unitId = 0;
    double perPackage = 0;
    qint64 packageUnitId = 0; // 0: none
    double orderPoint = 0;
    qint64 price1 = 0, price2 = 0, price3 = 0;
    double weight = 0;
};
MasterSaveResult SaveItem(Database &db, const ItemInput &k, qint64 *savedId = nullptr, QString *error = nullptr);
// Refused while a registered reference holds the item.
MasterDeleteResult DeleteItem(Database &db, qint64 id, QString *error = nullptr);

// Columns of other tables (invoice lines, stock-note lines, formulas) that
// hold an item id; registered by their modules. A table the period does not
// have is skipped.
void RegisterItemReference(const QString &table, const QString &column);

// The segment after the largest sibling segment, zero-padded to `length`;
// the first one ("1" padded) when there are none; empty when it would not
// fit. The parent is a warehouse code for level 1, a Code_G otherwise.
QString NextGroupSegment(Database &db, const QString &parentCode, int level, int length);
QString NextItemSegment(Database &db, qint64 groupId);
