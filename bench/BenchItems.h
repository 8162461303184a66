#pragma once

#include "core/Sql.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/engine/MastersEngine.h"

// One warehouse ("01"), one group of the first level under it and one
// unit, through the masters engine. False when the warehouse was not made.
struct BenchItemHome
{
    qint64 warehouse = 0, group = 0, unit = 0;
};
inline bool MakeBenchItemHome(Database &db, BenchItemHome *home)
{
    InstallMastersEngine();
    Sql::exec(db, QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) VALUES (1, 's', 2)"));
    WarehouseInput w;
    w.code = QStringLiteral("01");
    w.name = QStringLiteral("w");
    if (SaveWarehouse(db, w, &home->warehouse) != MasterSaveResult::Saved)
        return false;
    GroupInput g;
    g.level = 1;
    g.warehouseId = home->warehouse;
    g.segment = QStringLiteral("01");
    g.name = QStringLiteral("g");
    SaveGroup(db, g, &home->group);
    SaveUnit(db, 0, QStringLiteral("u"), &home->unit);
    return true;
}

// `count` items of that home, made by one statement, with five-digit codes
// after the group's; every tenth has an order point of 1,000,000. Answers
// the first item's id (0 on failure).
inline qint64 AddBenchItems(Database &db, int count)
{
    BenchItemHome home;
    if (!MakeBenchItemHome(db, &home))
        return 0;
    const QString code =
        Sql::first(db, QStringLiteral("SELECT Code_G FROM A_Groh WHERE ID_G = ?"), {home.group}).value().toString();
    const QString items =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO A_Kala (Code_K, Code_KT, Name_K, ID_VH, ID_G, Code_G, Had) "
                       "SELECT ? || SUBSTR(CAST(100000 + i AS VARCHAR(6)), 2, 5), '001', 'item ' || CAST(i AS "
                       "VARCHAR(6)), ?, ?, ?, CASE WHEN i % 10 = 0 THEN 1000000 ELSE 0 END FROM n")
            .arg(count);
    if (!Sql::exec(db, items, {code, home.unit, home.group, code}))
        return 0;
    return Sql::first(db, QStringLiteral("SELECT MIN(ID_K) FROM A_Kala")).toInt();
}
