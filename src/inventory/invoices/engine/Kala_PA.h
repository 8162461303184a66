#pragma once

#include "core/Sql.h"

#include <QHash>
#include <QList>
#include <QString>

class Database;

// The moving-average cost price of an item at a date, over the stock
// movements (invoice lines and stock-note lines) dated up to that date:
// value on hand / quantity on hand, rounded half away from zero.
//  - The invoice `excludeInvoice` and the note `excludeNote` are left out as
//    a whole (the document being saved); 0 leaves none out.
//  - Sales dated exactly `date` do not count: every sale of a day is valued
//    at the average after the day's other movements.
//  - Pro-forma lines never count.
//  - When the quantity on hand is zero or less, or the value negative, the
//    cost is the item's last positive average (taken at the end of each
//    date, in date order), 0 when there was none.
// Bound queries over the item's movement lines along their date indexes,
// never joined to the documents: O(N) in the item's lines up to the date.
struct MovingAverage
{
    bool ok = false;
    qint64 cost = 0;
    double quantity = 0; // quantity on hand at the date, as counted here
    qint64 value = 0;    // value on hand, rounded
    DbResult failure;
    explicit operator bool() const { return ok; }
};
MovingAverage Kala_PA(Database &db, qint64 itemId, qint64 excludeInvoice, qint64 excludeNote, const QString &date);

// The quantity on hand of an item over every movement of every date
// (the rule of the view Kala_MJ); `ok` false when the read failed.
struct StockOnHand
{
    bool ok = false;
    double quantity = 0;
    DbResult failure;
};
StockOnHand Kala_MJ(Database &db, qint64 itemId);

// What the save of a sale or purchase return needs of its items: per item
// the quantity on hand (as Kala_MJ), what the invoice `invoiceId` holds of
// it now (what its stored lines took off the stock on hand), and the
// moving average's quantity and value at `date` without that invoice (as
// Kala_PA). Read from the stored movement sums (MovementSums.h) and the
// invoice's own lines: a bounded number of rows per item, however many
// lines it has. An item without any movement has no entry (all zero).
struct SaleItemFigures
{
    double onHand = 0;
    double held = 0;
    double quantity = 0;
    long double value = 0;
};
struct SaleFiguresRead
{
    bool ok = false;
    QHash<qint64, SaleItemFigures> items;
    DbResult failure;
};
SaleFiguresRead ReadSaleFigures(Database &db, const QList<qint64> &items, qint64 invoiceId, const QString &date);
// Kala_PA from those figures; the walk by date (Kala_PA itself) only when
// there is no stock or the value is negative.
MovingAverage SaleCost(Database &db, qint64 itemId, const SaleItemFigures &figures, qint64 invoiceId,
                       const QString &date);

// Quantities held as doubles: below this they count as none.
constexpr double QuantityEpsilon = 1e-9;
