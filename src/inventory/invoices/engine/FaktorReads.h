#pragma once

#include "core/Sql.h"

#include <QHash>
#include <QList>
#include <QString>

class Database;

// Reads the invoice windows show beside the invoice itself.

// The four prices offered for an item line: the item's three list prices
// and the unit price of its newest purchase (0 when never bought).
struct KalaPriceList
{
    bool ok = false;
    bool found = false; // the item exists
    qint64 prices[4] = {};
    DbResult failure;
};
KalaPriceList KalaPrices(Database &db, qint64 itemId);

// What a line grid shows of its items beyond code and name.
struct ItemLabel
{
    QString unit;     // Name_VH
    QString fullName; // Name_Kol: warehouse and group with the name
};
// The labels of `items`; `ok` false when the read failed.
QHash<qint64, ItemLabel> ItemLabels(Database &db, const QList<qint64> &items, DbResult *failure = nullptr);

// The names of the cost kinds (A_Hazine) by code.
QHash<int, QString> CostKindNames(Database &db, DbResult *failure = nullptr);
