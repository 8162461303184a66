#pragma once

#include <QList>
#include <QString>

class Database;

// The chart of the invoice benchmarks on an empty period database: two
// account levels, one warehouse posting purchases, sales and cost of sales,
// `items` items in one group, one party and the invoice settings with the
// discount, tax and duty accounts (rates 9 and 3).
struct InvoiceBenchChart
{
    QList<qint64> items;
    qint64 party = 0;
};
bool PrepareInvoiceBenchChart(Database &db, int items, InvoiceBenchChart *chart, QString *error);
