#include "inventory/stock/engine/StockCard.h"

#include "core/Database.h"
#include "inventory/stock/engine/StockTexts.h"
#include "reports/engine/ReportData.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Quantities are kept to four decimals, so that 0.1 + 0.2 leaves 0.3.
double keepQuantity(double q)
{
    return std::round(q * 10000.0) / 10000.0;
}

bool inside(double v, double from, double to)
{
    return v >= from && v <= to;
}

} // namespace

qint64 RoundRial(double value)
{
    // Six decimals first, as RoundAmount reads a double: 1.15 x 10 is
    // 11.5 rials, not the 11.4999... the product holds.
    return std::llround(std::round(value * 1e6) / 1e6);
}

DbResult BuildStockCard(Database &db, qint64 itemId, const StockCardFilter &filter, StockCard *card)
{
    StockCard out;
    QString sql = QStringLiteral("SELECT ID_FF, ID_F, Noe_FF, Code_F, Date_F, Matn, Num_S, M_S, Num_B, M_B "
                                 "FROM AN_Kartex_Pish WHERE ID_K = ?");
    QVariantList values{itemId};
    const QString dateTo = filter.dateTo.isEmpty() ? filter.dateFrom : filter.dateTo;
    if (filter.byDate) {
        if (filter.dateFrom > dateTo) {
            // Nothing lies between: an empty card.
            *card = out;
            DbResult none;
            none.ok = true;
            return none;
        }
        sql += QStringLiteral(" AND Date_F <= ?");
        values << dateTo;
    }
    sql += QStringLiteral(" ORDER BY Date_F, Noe_FF, Code_F, ID_FF");

    double quantity = 0;
    qint64 value = 0;
    bool opening = false;
    const auto average = [&] { return quantity > 0 ? RoundRial(double(value) / quantity) : qint64(0); };
    const DbResult r = Sql::forEach(db, sql, values, [&](const QSqlQuery &q) {
        const double inQuantity = q.value(6).toDouble();
        const qint64 inCost = q.value(7).toLongLong();
        const double outQuantity = q.value(8).toDouble();
        const qint64 outCost = q.value(9).toLongLong();
        const qint64 inValue = RoundRial(inQuantity * inCost);
        const qint64 outValue = RoundRial(outQuantity * outCost);
        const QString date = q.value(4).toString();
        if (filter.byDate && date < filter.dateFrom) {
            // Brought forward: every earlier movement, whatever the ranges.
            value += inValue - outValue;
            quantity = keepQuantity(quantity + inQuantity - outQuantity);
            opening = true;
            return true;
        }
        if (filter.byQuantity && !inside(inQuantity + outQuantity, filter.quantityFrom, filter.quantityTo))
            return true;
        if (filter.byAmount && !inside(double(inValue + outValue), double(filter.amountFrom), double(filter.amountTo)))
            return true;
        if (opening && out.rows.isEmpty()) {
            StockCardRow o;
            o.date = filter.dateFrom;
            o.text = StockReportTexts::Opening;
            o.quantity = quantity;
            o.value = value;
            o.average = average();
            out.rows.append(o);
            out.hasOpening = true;
        }
        StockCardRow row;
        row.rowNo = out.rows.size() + (out.hasOpening ? 0 : 1);
        row.lineId = q.value(0).toLongLong();
        row.documentId = q.value(1).toLongLong();
        row.movement = q.value(2).toInt();
        row.number = q.value(3).toLongLong();
        row.date = date;
        row.text = q.value(5).toString();
        row.inQuantity = inQuantity;
        row.inCost = inCost;
        row.inValue = inValue;
        row.outQuantity = outQuantity;
        row.outCost = outCost;
        row.outValue = outValue;
        value += inValue - outValue;
        quantity = keepQuantity(quantity + inQuantity - outQuantity);
        row.quantity = quantity;
        row.value = value;
        row.average = average();
        out.rows.append(row);
        return true;
    });
    if (!r)
        return r;
    if (opening && out.rows.isEmpty()) {
        // Only earlier movements: the card is the balance brought forward.
        StockCardRow o;
        o.date = filter.dateFrom;
        o.text = StockReportTexts::Opening;
        o.quantity = quantity;
        o.value = value;
        o.average = average();
        out.rows.append(o);
        out.hasOpening = true;
    }
    *card = out;
    return r;
}

QStringList StockCardGridColumns()
{
    return {QStringLiteral("ID_F"),    QStringLiteral("M_Price"), QStringLiteral("M_AVG"), QStringLiteral("M_Num"),
            QStringLiteral("S_Jame"),  QStringLiteral("S_Price"), QStringLiteral("S_Num"), QStringLiteral("V_Jame"),
            QStringLiteral("V_Price"), QStringLiteral("V_Num"),   QStringLiteral("Matn"),  QStringLiteral("Date_F"),
            QStringLiteral("Code_F"),  QStringLiteral("Noe_F"),   QStringLiteral("ID_KX")};
}

QList<QVariantList> StockCardGridRows(const StockCard &card)
{
    QList<QVariantList> rows;
    rows.reserve(card.rows.size());
    for (const StockCardRow &r : card.rows) {
        const bool movement = r.movement != 0;
        const auto shown = [movement](const QVariant &v) { return movement ? v : QVariant(); };
        rows.append(QVariantList{r.documentId, r.value, r.average, r.quantity, shown(r.outValue), shown(r.outCost),
                                 shown(r.outQuantity), shown(r.inValue), shown(r.inCost), shown(r.inQuantity), r.text,
                                 r.date, shown(r.number), r.movement, shown(r.rowNo)});
    }
    return rows;
}

ReportDataset StockCardDataset(const StockCard &card)
{
    ReportDataset data;
    data.columns = StockCardGridColumns();
    data.rows = StockCardGridRows(card);
    return data;
}
