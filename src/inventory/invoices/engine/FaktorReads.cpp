/*
 * Reads prices, item labels and cost names straight from the tables for the invoice windows. The
 * reads are independent of each other and show no message: KalaPrices carries a failure in its
 * result, the others hand it out through an optional pointer.
 */
#include "inventory/invoices/engine/FaktorReads.h"

#include "core/Amount.h"
#include "core/Database.h"

#include <QSqlQuery>

KalaPriceList KalaPrices(Database &db, qint64 itemId)
{
    KalaPriceList out;
    // The newest purchase by invoice date; among lines of that date the
    // latest entered.
    const DbResult r =
        Sql::first(db,
                   QStringLiteral("SELECT k.ID_K, k.Price_1, k.Price_2, k.Price_3, (SELECT l.Price FROM A_FFaktor l "
                                  "JOIN A_Faktor f ON f.ID_F = l.ID_F WHERE l.Noe_FF = 1 AND l.ID_K = k.ID_K ORDER BY "
                                  "f.Date_F DESC, l.ID_FF DESC LIMIT 1) FROM A_Kala k WHERE k.ID_K = ?"),
                   {itemId});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    out.found = r.found && r.toInt(0) > 0;
    // Column 0 is the item's id, so the prices start at column 1: prices 0 to 2 are the list
    // prices and price 3 is the newest purchase. For an unknown item all stay 0.
    if (out.found)
        for (int i = 0; i < 4; ++i)
            out.prices[i] = RoundAmount(r.value(i + 1));
    return out;
}

QHash<qint64, ItemLabel> ItemLabels(Database &db, const QList<qint64> &items, DbResult *failure)
{
    QHash<qint64, ItemLabel> out;
    for (const qint64 id : items) {
        if (out.contains(id))
            continue;
        // Read from the tables, not the item view: it counts the stock.
        const DbResult r = Sql::first(db,
                                      QStringLiteral("SELECT v.Name_VH, COALESCE(ag.Name_AN_Gr || ' / ' || k.Name_K, "
                                                     "k.Name_K) FROM A_Kala k JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH "
                                                     "LEFT JOIN AN_Anbar_Groh ag ON ag.ID_G = k.ID_G WHERE k.ID_K = ?"),
                                      {id});
        if (!r) {
            if (failure)
                *failure = r;
            // The labels read so far are returned, so only the failure result tells a partial
            // answer from a full one.
            return out;
        }
        // Joining text to a NULL group name gives NULL in SQL, so COALESCE falls back to the bare
        // item name for an item without a group.
        out.insert(id, {r.value(0).toString(), r.value(1).toString()});
    }
    // Only the flag is set on success, which also covers an empty list, where no query runs.
    if (failure)
        failure->ok = true;
    return out;
}

QHash<int, QString> CostKindNames(Database &db, DbResult *failure)
{
    QHash<int, QString> out;
    const DbResult r =
        Sql::forEach(db, QStringLiteral("SELECT Code_HF, Name_HF FROM A_Hazine"), {}, [&](const QSqlQuery &q) {
            out.insert(q.value(0).toInt(), q.value(1).toString());
            return true;
        });
    if (failure)
        *failure = r;
    return out;
}
