#pragma once

// Checks of the stored movement sums: the sums as kept equal a rebuild from
// the lines, and a sale's figures from the sums equal the same figures
// summed over every line of the item.

#include "core/Database.h"
#include "core/Sql.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "support/TableSnapshot.h"

#include <QSqlQuery>
#include <cmath>

// "" when both sum tables hold what a rebuild from the lines makes; else
// the tables as kept and as rebuilt. The book is left as it was.
inline QString MovementSumsDrift(Database &db)
{
    const QList<std::pair<QString, QString>> tables = {{QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")},
                                                       {QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM")}};
    const QStringList kept = TableSnapshot(db, tables);
    Transaction tx(db);
    if (!RebuildMovementSums(db))
        return QStringLiteral("rebuild failed");
    const QStringList rebuilt = TableSnapshot(db, tables);
    tx.rollback();
    if (kept == rebuilt)
        return QString();
    return QStringLiteral("kept:\n") + kept.join(QLatin1Char('\n')) + QStringLiteral("\nrebuilt:\n") +
           rebuilt.join(QLatin1Char('\n'));
}

// The sale figures summed over every line of each item (both line tables
// along their card indexes): on hand, what `invoiceId`'s lines took off
// it, and the average's quantity and value at `date` without that invoice.
inline SaleFiguresRead SaleFiguresFromLines(Database &db, const QList<qint64> &items, qint64 invoiceId,
                                            const QString &date)
{
    SaleFiguresRead out;
    out.ok = true;
    for (const qint64 item : items) {
        const DbResult r = Sql::forEach(
            db,
            QStringLiteral(
                "SELECT m.k, SUM(m.h), SUM(m.e), SUM(m.q), SUM(m.v) FROM ("
                " SELECT ID_K AS k, SUM(CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END) AS h, 0 AS e,"
                "  SUM(CASE WHEN ID_F = ? OR Date_FF > ? OR (Noe_FF = 2 AND Date_FF = ?) THEN 0"
                "   WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END) AS q,"
                "  SUM(CASE WHEN ID_F = ? OR Date_FF > ? OR (Noe_FF = 2 AND Date_FF = ?) THEN 0"
                "   WHEN Noe_FF IN (1, 7) THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4)"
                "   ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END) AS v"
                " FROM A_FFaktor WHERE ID_K = ? AND Date_FF >= '' AND Noe_FF IN (1, 2, 6, 7) GROUP BY ID_K"
                " UNION ALL"
                " SELECT ID_K, 0, SUM(CASE WHEN Noe_FF IN (1, 7) THEN -Num_K ELSE Num_K END), 0, 0 FROM A_FFaktor"
                "  WHERE ID_F = ? AND Noe_FF IN (1, 2, 6, 7) AND ID_K = ?"
                "  GROUP BY ID_K"
                " UNION ALL"
                " SELECT ID_K, SUM(CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END), 0,"
                "  SUM(CASE WHEN Date_SAH > ? THEN 0 WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END),"
                "  SUM(CASE WHEN Date_SAH > ? THEN 0 WHEN Noe_AH = 2 THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4)"
                "   ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END)"
                " FROM A_HavaleS WHERE ID_K = ? AND Date_SAH >= '' AND Noe_AH IN (1, 2) GROUP BY ID_K"
                ") m GROUP BY m.k"),
            {invoiceId, date, date, invoiceId, date, date, item, invoiceId, item, date, date, item},
            [&](const QSqlQuery &q) {
                out.items.insert(item, SaleItemFigures{q.value(1).toDouble(), q.value(2).toDouble(),
                                                       q.value(3).toDouble(), q.value(4).toDouble()});
                return true;
            });
        if (!r) {
            out.ok = false;
            out.failure = r;
        }
    }
    return out;
}

// "" when the figures of `items` read from the sums equal those summed over
// the lines, to the four decimals they are kept to; else the first item
// that differs.
inline QString SaleFiguresDrift(Database &db, const QList<qint64> &items, qint64 invoiceId, const QString &date)
{
    const SaleFiguresRead sums = ReadSaleFigures(db, items, invoiceId, date);
    const SaleFiguresRead lines = SaleFiguresFromLines(db, items, invoiceId, date);
    if (!sums.ok || !lines.ok)
        return QStringLiteral("read failed");
    for (const qint64 item : items) {
        const SaleItemFigures a = sums.items.value(item), b = lines.items.value(item);
        const auto scaled = [](long double x) { return std::llround(x * 10000.0L); };
        if (scaled(a.onHand) != scaled(b.onHand) || scaled(a.held) != scaled(b.held) ||
            scaled(a.quantity) != scaled(b.quantity) || scaled(a.value) != scaled(b.value))
            return QStringLiteral("item %1 invoice %2 at %3: sums %4 %5 %6 %7, lines %8 %9 %10 %11")
                .arg(item)
                .arg(invoiceId)
                .arg(date)
                .arg(a.onHand)
                .arg(a.held)
                .arg(a.quantity)
                .arg(double(a.value))
                .arg(b.onHand)
                .arg(b.held)
                .arg(b.quantity)
                .arg(double(b.value));
    }
    return QString();
}

// "" when no item's stock, summed over its movement lines date by date, is
// below zero at the end of any date; else the first such item and date.
inline QString StockBelowZero(Database &db)
{
    QString below;
    qint64 item = 0;
    double stock = 0;
    const DbResult r = Sql::forEach(
        db,
        QStringLiteral("SELECT m.k, m.d, SUM(m.q) FROM (SELECT ID_K AS k, Date_FF AS d, ") +
            QLatin1String(InvoiceLineQuantity) +
            QStringLiteral(" AS q FROM A_FFaktor WHERE Noe_FF IN (1, 2, 6, 7) UNION ALL SELECT ID_K, Date_SAH, ") +
            QLatin1String(NoteLineQuantity) +
            QStringLiteral(" FROM A_HavaleS WHERE Noe_AH IN (1, 2)) m GROUP BY m.k, m.d ORDER BY m.k, m.d"),
        {}, [&](const QSqlQuery &q) {
            if (q.value(0).toLongLong() != item) {
                item = q.value(0).toLongLong();
                stock = 0;
            }
            stock += q.value(2).toDouble();
            if (stock < -1e-6 && below.isEmpty())
                below = QStringLiteral("item %1 at %2: %3").arg(item).arg(q.value(1).toString()).arg(stock);
            return true;
        });
    return r ? below : QStringLiteral("read failed");
}
