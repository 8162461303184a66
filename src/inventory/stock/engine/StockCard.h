#pragma once

#include "core/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;
class QSqlQuery;
class ReportDataset;

// The stock card of one item: every movement (AN_Kartex_Pish) in date
// order, on one date by movement code (1 purchase, 2 note in, 3 note out,
// 5 sale, 6 purchase return, 7 sales return), then by document number and
// line, with the running quantity, the running value and the average after
// each. Worked out here from one bound, ordered read, so nothing is shared
// between workstations and each request gets its own card.
//
// Each movement adds R(quantity in x cost in) - R(quantity out x cost out)
// to the value (R rounds half away from zero), its quantity to the running
// quantity (kept to four decimals); the average is R(value / quantity)
// while the quantity is above 0, else 0. A movement out is valued at its
// own stored cost, so the value need not be quantity x average.

// The user's conditions. An empty to-date is the from-date. A card limited
// by date starts from the balance brought forward: every movement before
// the from-date counted into an opening row. The quantity and amount
// ranges keep only the movements whose quantity or value (R(quantity x
// cost)) lies inside them; what they leave out counts in no running total.
struct StockCardFilter
{
    bool byDate = false;
    QString dateFrom, dateTo;
    bool byQuantity = false;
    double quantityFrom = 0, quantityTo = 0;
    bool byAmount = false;
    qint64 amountFrom = 0, amountTo = 0;
};

struct StockCardRow
{
    int rowNo = 0; // 1 for the first movement; 0 on the opening row
    qint64 lineId = 0;
    qint64 documentId = 0;
    int movement = 0; // 0 on the opening row
    qint64 number = 0;
    QString date;
    QString text;
    double inQuantity = 0;
    double inCost = 0; // unit costs as stored: a note's has four decimals
    qint64 inValue = 0;
    double outQuantity = 0;
    double outCost = 0;
    qint64 outValue = 0;
    double quantity = 0; // running
    qint64 value = 0;    // running
    qint64 average = 0;
};

struct StockCard
{
    // The opening row of a card limited by date, when anything came before.
    bool hasOpening = false;
    QList<StockCardRow> rows; // the opening row first, when there is one
};

// The one read of a card: the item's movements from the from-date up to
// the to-date in card order, with bound values (ID_FF, ID_F, Noe_FF, Code_F, Date_F, Matn, Num_S, M_S,
// Num_B, M_B). A from-date after the to-date reads nothing. Each line table
// is read along its (item, date) index, sorted within a date only, and the
// two are merged, so the first page costs a page, not the item's history;
// how each line finds its document's number and text is the engine's
// (`dialect`).
struct StockCardQuery
{
    QString sql;
    QVariantList values;
};
StockCardQuery StockCardStatement(Dialect dialect, qint64 itemId, const StockCardFilter &filter);

// What a card limited by date brings forward: every movement before the
// from-date, whatever the ranges, summed as the walk sums them.
struct StockCardOpening
{
    bool any = false; // there was a movement before the from-date
    double quantity = 0;
    qint64 value = 0;
};
DbResult StockCardBroughtForward(Database &db, qint64 itemId, const StockCardFilter &filter, StockCardOpening *opening);

// The value of a line, R(quantity x cost), as SQL over the two column
// expressions: the product to millionths, then half away from zero to the
// rial in whole numbers, as RoundRial does it.
QString RoundedValueSql(const QString &quantity, const QString &cost);

// The walk over that read, one movement at a time, so that the grid can
// show the card page by page as it reads: each movement gives no row (left
// out by a range), one, or two (the opening row before the first movement
// shown, when something was brought forward). finish() gives the opening
// row of a range that holds no movement.
class StockCardWalk
{
public:
    explicit StockCardWalk(const StockCardFilter &filter, const StockCardOpening &opening = StockCardOpening());
    void take(const QSqlQuery &row, QList<StockCardRow> *out);
    void finish(QList<StockCardRow> *out);

private:
    StockCardRow opening() const;
    qint64 average() const;

    StockCardFilter m_filter;
    double m_quantity = 0;
    qint64 m_value = 0;
    bool m_broughtForward = false;
    bool m_openingShown = false;
    int m_rows = 0;
};

DbResult BuildStockCard(Database &db, qint64 itemId, const StockCardFilter &filter, StockCard *card);

// Rounds an amount half away from zero, as the program's amounts do.
qint64 RoundRial(double value);

// The card as the report grid shows it, one list per row: ID_F, M_Price,
// M_AVG, M_Num, S_Jame, S_Price, S_Num, V_Jame, V_Price, V_Num, Matn,
// Date_F, Code_F, Noe_F, ID_KX.
QList<QVariantList> StockCardGridRows(const QList<StockCardRow> &rows);
inline QList<QVariantList> StockCardGridRows(const StockCard &card)
{
    return StockCardGridRows(card.rows);
}
QStringList StockCardGridColumns();
// The same rows as the print's dataset (columns named as above).
ReportDataset StockCardDataset(const StockCard &card);
