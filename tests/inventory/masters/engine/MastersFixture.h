/*
 * Gives each masters test its own period database and short calls to fill it. Levels are written
 * with plain SQL, while warehouses, groups, units and items go through the engine's save
 * functions, so the tree must be built from the top: levels, warehouse, groups by level, then
 * items with a unit. The returned ids link one step to the next, and all() captures the stored
 * rows before and after a refused change.
 */
#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "support/SchemaFixture.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

// A period of the current schema with helpers to lay out item levels and a
// small tree directly, and to take a picture of a table's rows so that a
// refused change can be shown to have left them as they were.
class MastersFixture
{
public:
    // The schema is built only if the database opened. Tests check ok first, as a constructor
    // cannot fail a test by itself.
    MastersFixture() { ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Period); }

    Database &db() { return t.db(); }

    // Levels are numbered from 1 in list order, so {2, 3} stores level 1 with length 2 and level 2
    // with length 3. Going past SaveItemLevel lets a test lay out nine levels without its checks.
    QList<int> levels(const QList<int> &lengths)
    {
        QList<int> ids;
        for (int i = 0; i < lengths.size(); ++i) {
            const DbResult r =
                Sql::first(db(),
                           QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) VALUES (?, ?, ?) "
                                          "RETURNING ID_SG"),
                           {i + 1, QStringLiteral("سطح %1").arg(i + 1), lengths[i]});
            ids << int(r.toInt());
        }
        return ids;
    }

    qint64 warehouse(const QString &code, const QString &name)
    {
        WarehouseInput w;
        w.code = code;
        w.name = name;
        qint64 id = 0;
        if (SaveWarehouse(db(), w, &id) != MasterSaveResult::Saved)
            qWarning("warehouse not stored");
        return id;
    }

    // The meaning of parent depends on the level: a warehouse id for level 1, the id of the group
    // above for deeper levels. The other field keeps its default.
    qint64 group(int level, qint64 parent, const QString &segment, const QString &name)
    {
        GroupInput g;
        g.level = level;
        (level == 1 ? g.warehouseId : g.parentId) = parent;
        g.segment = segment;
        g.name = name;
        qint64 id = 0;
        if (SaveGroup(db(), g, &id) != MasterSaveResult::Saved)
            qWarning("group not stored");
        return id;
    }

    qint64 unit(const QString &name)
    {
        qint64 id = 0;
        SaveUnit(db(), 0, name, &id);
        return id;
    }

    // Sets no package unit; a test that needs one fills an ItemInput itself. A refused save only
    // warns, so callers check the id where it matters.
    qint64 item(qint64 group, const QString &segment, const QString &name, qint64 unit)
    {
        ItemInput k;
        k.groupId = group;
        k.segment = segment;
        k.name = name;
        k.unitId = unit;
        qint64 id = 0;
        if (SaveItem(db(), k, &id) != MasterSaveResult::Saved)
            qWarning("item not stored");
        return id;
    }

    QStringList rows(const QString &table, const QString &key) { return TableRows(db(), table, key); }

    // Every master table, for "nothing changed".
    QStringList all()
    {
        // The tables come in a fixed order, so two results can be compared as plain lists.
        return rows(QStringLiteral("A_SathGroh"), QStringLiteral("ID_SG")) +
               rows(QStringLiteral("A_T_Vahed"), QStringLiteral("ID_Vh")) +
               rows(QStringLiteral("A_TAnbar"), QStringLiteral("ID_AN")) +
               rows(QStringLiteral("A_Groh"), QStringLiteral("ID_G")) +
               rows(QStringLiteral("A_Kala"), QStringLiteral("ID_K"));
    }

    TestDatabase t{SchemaKind::Period};
    bool ok = false;
};
